// ZORVIEW: the pages of descriptive statistics: the problem description, the
// statistics of raw or group data with their modes, the converted data and
// the relative frequency table.
#include <algorithm>
#include <cmath>

#include "framework/modules/dsta.h"
#include "framework/numbers.h"
#include "view/pages.h"

namespace zor::view {

namespace {

using namespace dsta;

void printProblem(Report& r) {
  const bool group = isGroupData(r.s);
  r.problemLine("Data Form:", group ? "Group" : "Raw");
  r.problemLine(group ? "Number of Groups:" : "Number of Data points:", plainInteger(r.s.pointCount[1]));
  r.lineEnd();
}

// The mode line of data without a mode: the label and "none".
void printNoMode(Report& r, const std::string& label) {
  // The row is kept because the label, the value and touchRow must all refer to the same line.
  const int row = r.con.row();
  r.ui.useMessage();
  r.con.printAt(row, 5, label);
  r.ui.useInput();
  r.con.printAt(row, 46, "none");
  r.touchRow(row);
  r.lineEnd();
  // Double spacing adds a blank line after the entry, but not once the cursor has reached row 24.
  if (r.spacing == 2 && r.con.row() < 24) r.con.newLine();
}

// Prints one line per mode, each with the same label, and picks the picture for each value
// separately, so a whole mode and a decimal one can follow each other in different forms.
void printRawModes(Report& r) {
  const ResultsRecord& rec = r.s.results;
  const std::string& label = rec.resultLabel[line::kModeCount];
  const int modes = modeCount(rec);
  if (modes == 0) {
    printNoMode(r, label);
    return;
  }
  for (int i = 1; i <= modes; ++i) {
    const int row = r.con.row();
    const double x = r.s.dataTable[column::kModes][i];
    r.ui.useMessage();
    r.con.printAt(row, 5, label);
    r.ui.useInput();
    r.con.printAt(row, 40,
                  pictureOrUndefined(wholeOrDecimal(x, "###,###,###,###", "###,###,###,###.####"), x));
    r.touchRow(row);
    r.lineEnd();
    if (r.spacing == 2 && r.con.row() < 24) r.con.newLine();
    // The page breaks only when another mode follows, so the last mode never leaves an empty page
    // behind it.
    if (i < modes && r.con.row() > 22) r.pageBreak();
  }
}

// Finds the modal classes by comparing each class count with the modal value; classes that tie
// each get a line with their lower and upper limits.
void printGroupModes(Report& r) {
  const ResultsRecord& rec = r.s.results;
  const std::string& label = rec.resultLabel[line::kModalCount];
  const double modal = rec.resultValue[line::kModalCount];
  const int classes = std::clamp(r.s.observationCount, 0, 100);
  bool shown = false;
  // A modal class value of 0 means no class holds more than one value.
  if (std::isfinite(modal) && modal != 0) {
    for (int i = 1; i <= classes; ++i) {
      if (r.s.dataTable[column::kClassCount][i] != modal) continue;
      // How many classes will match is not known in advance, so the break comes before a further
      // line instead of after the previous one.
      if (shown && r.con.row() > 22) r.pageBreak();
      const int row = r.con.row();
      const double lower = r.s.dataTable[column::kClassLower][i];
      const double upper = r.s.dataTable[column::kClassUpper][i];
      const std::string_view decimal = "  ######.###  ";
      // Both limits share one picture, and one limit that needs decimals is enough to choose the
      // decimal one: 10 and 12.5 print as 10.000 and 12.500, not as 10 and 12.500.
      const std::string_view picture = wholeOrDecimal(lower, "  #####      ", decimal) == decimal
                                           ? decimal
                                           : wholeOrDecimal(upper, "  #####      ", decimal);
      r.ui.useMessage();
      r.con.printAt(row, 5, label);
      r.ui.useInput();
      r.con.printAt(row, 40, pictureOrUndefined(picture, lower) + "-" + pictureOrUndefined(picture, upper));
      r.touchRow(row);
      r.lineEnd();
      if (r.spacing == 2 && r.con.row() < 24) r.con.newLine();
      shown = true;
    }
  }
  // Reached with nothing shown when the modal value is 0 or not finite, or when no class count
  // equals it.
  if (!shown) printNoMode(r, label);
}

// The form is an argument so that converted raw data can be printed with the group lines too. The
// modes are printed between the two ranges of result lines because they may take several lines.
void printLines(Report& r, bool group) {
  if (group) {
    r.printLabelledValues(line::kGroupMean, line::kGroupMedian);
    printGroupModes(r);
  } else {
    r.printLabelledValues(line::kMean, line::kMedian);
    printRawModes(r);
  }
  r.lineEnd();
  if (group) {
    r.printLabelledValues(line::kInterval, line::kGroupDeviation);
  } else {
    r.printLabelledValues(line::kRange, line::kDeviation);
  }
}

void printConvertedData(Report& r) {
  SharedState& s = r.s;
  // The classes shown as a group-data problem; the raw data come back when
  // the section ends, whichever way it ends.
  StateRestore restore(s);
  // Values, count and heading are swapped together so that each column keeps its own count and
  // name, and this is done before the classes are put in the data columns.
  std::swap(s.dataTable[column::kValues], s.dataTable[column::kSorted]);
  std::swap(s.pointCount[column::kValues], s.pointCount[column::kSorted]);
  std::swap(s.columnName[column::kValues], s.columnName[column::kSorted]);
  putClassesInDataColumns(s);

  r.drawReportHeading();
  r.ui.useMisc();
  r.con.printAt(3, 33, "Converted Data");
  r.con.locate(6, 1);
  r.printProblemBlock();
  r.printDataListing();
  r.copyPage();
  r.newPageTitled("Group Data Results");
  printLines(r, true);
  r.copyPage();
}

// The layout fields are set first because the mode printers read spacing, and valueColumn matches
// the column 40 they use themselves. Raw data that were converted get their group pages after the
// raw results.
void printResults(Report& r) {
  r.valueColumn = 40;
  r.wholePicture = "###,###,###";
  r.decimalPicture = "###,###,###.####";
  r.spacing = 2;
  printLines(r, isGroupData(r.s));
  r.copyPage();
  const bool converted = !isGroupData(r.s) && isConverted(r.s);
  if (converted) printConvertedData(r);
  // The table is offered only where classes exist, from group data or from a conversion. By then
  // printConvertedData has returned and the raw data are back in place.
  if (isGroupData(r.s) || converted) {
    if (r.offerTable()) r.copyPage();
  }
}

}  // namespace

const ModulePages& dstaPages() {
  static const ModulePages pages{.problemBlock = printProblem, .results = printResults};
  return pages;
}

}  // namespace zor::view
