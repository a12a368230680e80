// A problem fetched from a data file: the file's columns are listed, the
// user picks the column of each population, the chosen columns move to
// columns 1 and 2, and the data are checked. A file that can't be a
// hypothesis problem is refused and another file asked for.
#include <algorithm>

#include "framework/data_table.h"
#include "framework/numbers.h"
#include "hypothesis/zorhypt.h"
#include "platform/glyphs.h"

namespace zor {

void ZorHypt::refuseFile(const std::vector<std::string>& reason) {
  ui.kind = kind::kNewEntry;
  ui.clearScreenWithTitle(TitleStyle::Entry);
  ui.useInput();
  int row = 10 - static_cast<int>(reason.size()) + 1;
  for (const auto& line : reason) ui.printCentred(row++, line);
  con.printAt(12, 23, "YOU WILL HAVE TO USE ANOTHER FILE");
  ui.waitForEnter(24);
  s.currentFileName.clear();
  s.dataState = 0;
  s.entryMode = entry_mode::kData;
  s.actionCode = file_action::kFetch;
  handOverWithRetry(Programs::ZORDFOPP);
}

// Refusals that need no answer of the form.
void ZorHypt::refuseUnfitFile() {
  if (s.levelCount > 1) refuseFile({"TWO-FACTOR ANALYSIS OF VARIANCE DATA", "CAN ONLY BE USED WITH ANOV"});
  if (fileColumns_ < 1) refuseFile({"THE FILE HOLDS NO DATA COLUMNS"});
}

// The first ten columns of the file, five to a block: the name and the first
// two values of each.
void ZorHypt::listFileColumns() {
  ui.useMessage();
  const int shown = std::min(fileColumns_, 10);
  for (int first = 1, top = 3; first <= shown; first += 5, top += 4) {
    std::string header;
    std::string value1;
    std::string value2;
    for (int k = first; k <= std::min(first + 4, shown); ++k) {
      std::string h = "Var" + textInteger(k) + " " + s.columnName[k];
      h = h.substr(0, 13);
      header += blanks(13 - static_cast<int>(h.size())) + h + " ";
      value1 += s.pointCount[k] >= 1 ? formatUsing(" ########.### ", s.dataTable[k][1]) : blanks(14);
      value2 += s.pointCount[k] >= 2 ? formatUsing(" ########.### ", s.dataTable[k][2]) : blanks(14);
    }
    con.printAt(top, 1, header);
    con.printAt(top + 1, 1, value1);
    con.printAt(top + 2, 1, value2);
  }
  ui.useBorder();
  con.printAt(11, 1, glyph::text({{glyph::identical, 79}}));
}

void ZorHypt::moveDataIntoPosition() {
  ui.useMisc();
  con.printAt(24, 20, "moving data into position - please wait");
  std::vector<int> chosen = {s.setupList[hypt::setup::kFirstColumn]};
  if (s.columnCount == 2) chosen.push_back(s.setupList[hypt::setup::kSecondColumn]);
  const int populations = s.columnCount;
  s.columnCount = fileColumns_;
  // A table reduced to the chosen columns is no longer the file it came
  // from: a later save asks for a name.
  if (moveColumns(s, chosen, true)) s.currentFileName.clear();
  s.columnCount = populations;
  con.printAt(24, 20, blanks(50));
}

// Proportions are data of 0 (no) and 1 (yes); other values make the problem
// one of means.
void ZorHypt::checkProportionValues() {
  if (!proportions()) return;
  for (int k = 1; k <= s.columnCount; ++k) {
    const auto values = columnValues(s, k);
    if (std::all_of(values.begin(), values.end(), [](double v) { return v == 0 || v == 1; })) continue;
    ui.clearScreenWithTitle();
    ui.useInput();
    con.printAt(8, 10, "Proportion data values are in the form 0=no, 1=yes.");
    con.printAt(10, 10, "Your data contains values outside of that range.");
    con.printAt(12, 10, "Problem type has been changed to Means.");
    con.printAt(14, 10, "Use edit mode to correct the null hypothesis, etc.");
    ui.waitForEnter(24);
    s.problemOption2 = hypt::kMeans;
    return;
  }
}

void ZorHypt::chooseDataColumns() {
  ui.kind = kind::kNewEntry;
  const int populations = s.columnCount;
  if (fileColumns_ > 1) {
    ui.clearScreenWithTitle();
    listFileColumns();
    for (int g = 1; g <= populations; ++g) {
      ui.useMessage();
      const std::string what = populations == 1 ? "Data" : "Group " + std::to_string(g);
      con.printAt(12 + 2 * g, 5, "Enter Variable # for " + what + " and " + s.promptSuffix);
      ui.toAnswerColumn(60);
      s.setupList[g] = floorInt(ui.readNumber(1, static_cast<float>(fileColumns_)));
    }
  } else {
    s.setupList[hypt::setup::kFirstColumn] = 1;
    s.setupList[hypt::setup::kSecondColumn] = 1;
  }
  if (fileColumns_ > 1 || populations == 2) moveDataIntoPosition();
  s.columnCount = populations;
  if (s.pointCount[1] < 2 || (populations == 2 && s.pointCount[2] < 2)) {
    refuseFile({"HYPOTHESIS TESTING REQUIRES AT LEAST", "2 DATA POINTS IN EVERY SAMPLE"});
  }
  if (hypt::isMatched(s) && s.pointCount[1] != s.pointCount[2]) {
    refuseFile({"MATCHED SAMPLES MUST HAVE", "THE SAME NUMBER OF POINTS"});
  }
  checkProportionValues();
}

}  // namespace zor
