// Raw or summary data, and the summary form: the sample sizes, means (or
// proportions) and standard deviations of the groups, one item per statistic
// label, each group's values in its own cells of the data table.
#include <cmath>

#include "framework/numbers.h"
#include "hypothesis/form_art.h"
#include "hypothesis/zorhypt.h"
#include "platform/glyphs.h"

namespace zor {

namespace {

constexpr int kBoxLeft = 5;
constexpr int kLabelColumn = 7;
constexpr int kDivider = 44;
constexpr int kCursorColumn = 45;
constexpr int kAnswerColumn = 46;
constexpr int kRightBorderNew = 61;
constexpr int kOriginalColumn = 63;
constexpr int kRightBorderEditing = 79;
// The help lines at column 38 are 41 characters wide.
constexpr std::size_t kHelpWidth = 41;

int itemRow(int item) { return 5 + 2 * item; }

bool contains(const std::string& label, const char* part) { return label.find(part) != std::string::npos; }

// The label of statistic item k of the summary form.
const std::string& statisticLabel(const SharedState& s, int item) {
  return s.formLabels[static_cast<std::size_t>(hypt::label::kFirstStatistic - 1 + item)];
}

}  // namespace

void ZorHypt::askRawOrSummary() {
  if (hypt::isMatched(s)) {
    // Matched samples are tested on the differences of their pairs: they need the values.
    s.problemOption1 = hypt::kRawData;
  } else {
    ui.useMisc();
    for (int r = 21; r <= 25; ++r) con.printAt(r, 1, blanks(r >= 24 ? 79 : 80));
    ui.useMisc();
    con.printAt(23, 17, "Raw or Summary Data? R or S and " + s.promptSuffix);
    s.problemOption1 = ui.readChoice("RS") == 'R' ? hypt::kRawData : hypt::kSummaryData;
  }
  if (!hypt::isSummaryData(s)) handOverWithRetry(Programs::ZORENTRY);
}

// The group of a statistic: the second when its label names group 2.
int ZorHypt::summaryGroup(int item) const {
  return contains(statisticLabel(s, item), "2") ? 2 : 1;
}

// A statistic's value as the form shows and offers it; nothing while it is 0.
std::string ZorHypt::summaryValueText(int item) const {
  const std::string& label = statisticLabel(s, item);
  const int g = summaryGroup(item);
  if (contains(label, "ize")) return s.pointCount[g] > 0 ? plainInteger(s.pointCount[g]) : std::string();
  const double v = s.dataTable[g + 2][contains(label, "eviation") ? 2 : 1];
  return v != 0 ? plainDoubleExact(v) : std::string();
}

void ZorHypt::drawSummaryForm() {
  ui.kind = editing() ? kind::kEditData : kind::kNewEntry;
  ui.clearScreenWithTitle();
  ui.printCentred(3, s.moduleName + " - " + (editing() ? "Edit Summary Data" : "Enter Summary Data"));
  const int items = s.setupList[hypt::setup::kLabelCount];
  std::vector<int> separators;
  for (int k = 1; k < items; ++k) separators.push_back(itemRow(k) + 1);
  const FormBox box{6, itemRow(items) + 1, kBoxLeft, kDivider, kRightBorderNew, kRightBorderEditing};
  drawArt(ui, formBoxArt(box, editing(), separators));
  for (int k = 1; k <= items; ++k) drawSummaryItem(k);
  ui.useInput();
  con.printAt(22, 38, "Enter a numeric value for each statistic.");
  if (proportions()) {
    con.printAt(23, 38, "Proportions are entered in decimal form  ");
    con.printAt(24, 38, "(i.e. 0-1). Sample size must be > one.   ");
  } else {
    con.printAt(23, 38, "Naturally, sample sizes must be > one    ");
    con.printAt(24, 38, "and standard deviations must be " + glyph::text({glyph::greaterOrEqual}) + " zero.  ");
  }
}

// An item's row inside the box: its label, its value and, when editing, the
// value before editing.
void ZorHypt::drawSummaryItem(int item) {
  const int row = itemRow(item);
  const int right = editing() ? kRightBorderEditing : kRightBorderNew;
  ui.useMessage();
  con.printAt(row, kBoxLeft + 1, blanks(kDivider - kBoxLeft - 1));
  con.printAt(row, kLabelColumn, statisticLabel(s, item));
  con.printAt(row, kCursorColumn, blanks(kRightBorderNew - kCursorColumn));
  con.printAt(row, kAnswerColumn, summaryValueText(item));
  if (editing()) {
    con.printAt(row, kRightBorderNew + 1, blanks(right - kRightBorderNew - 1));
    con.printAt(row, kOriginalColumn, originalSummary_[static_cast<std::size_t>(item)]);
  }
  ui.useBorder();
  const std::string line = glyph::text({glyph::singleVertical});
  con.printAt(row, kDivider, line);
  if (editing()) con.printAt(row, kRightBorderNew, line);
  con.printAt(row, right, line);
}

// Reads one statistic into its cell, or how the input ended without a value.
void ZorHypt::summaryItem(int item, Move& move) {
  const std::string& label = statisticLabel(s, item);
  const int g = summaryGroup(item);
  std::string offered = withoutSignBlank(summaryValueText(item));
  if (!offered.empty() && offered.back() == ' ') offered.pop_back();
  for (;;) {
    con.locate(itemRow(item), kCursorColumn);
    Number n;
    if (contains(label, "ize")) {
      n = formNumber(2, 32767, offered);
      // A sample size is a whole number; the size in memory is offered again.
      if (n.move == Move::Value && std::floor(n.value) != n.value) continue;
      if (n.move == Move::Value) s.pointCount[g] = static_cast<int>(n.value);
    } else if (contains(label, "eviation")) {
      n = formNumber(0, 1e10f, offered);
      if (n.move == Move::Value) s.dataTable[g + 2][2] = n.value;
    } else {
      n = proportions() ? formNumber(0, 1, offered) : formNumber(-1e10f, 1e10f, offered);
      if (n.move == Move::Value) s.dataTable[g + 2][1] = n.value;
    }
    move = n.move;
    // Left with a value or without: the item shows its value, not the field.
    drawSummaryItem(item);
    return;
  }
}

void ZorHypt::summaryForm() {
  const int items = s.setupList[hypt::setup::kLabelCount];
  if (editing()) {
    for (int k = 1; k <= items; ++k) originalSummary_[static_cast<std::size_t>(k)] = summaryValueText(k);
  }
  for (;;) {
    drawSummaryForm();
    int item = 1;
    for (;;) {
      Move move = Move::Value;
      summaryItem(item, move);
      if (move == Move::Finish) break;
      item += move == Move::Up ? -1 : 1;
      if (item < 1) item = items;
      if (item > items) item = 1;
    }
    if (hypt::isMatched(s)) s.pointCount[2] = s.pointCount[1];
    if (s.pointCount[1] >= 2 && (s.columnCount != 2 || s.pointCount[2] >= 2)) return;
    ui.useMisc();
    // Over the whole of the longer help line.
    std::string message = "Sample size must be greater than one !!!";
    message.resize(kHelpWidth, ' ');
    con.printAt(22, 38, message);
    ui.beep();
    ui.pause(3000);
  }
}

}  // namespace zor
