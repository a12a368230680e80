// The attribute form: nine items in a box, each a choice between two
// bracketed characters or, for the null hypothesis, a number. Items that do
// not apply to the problem as set so far are blanked and skipped; when an
// existing problem is edited only the sides, the limit, the variance and the
// null hypothesis can be reached, with the values before editing beside them.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "framework/numbers.h"
#include "framework/screen_art.h"
#include "hypothesis/form_art.h"
#include "hypothesis/zorhypt.h"
#include "platform/glyphs.h"

namespace zor {

namespace {

// Rows of the box: index 0 the top border, 1..9 the items, 10 the bottom.
constexpr std::array<int, 11> kItemRow = {6, 7, 8, 10, 12, 13, 15, 16, 17, 19, 20};
constexpr int kLeftBorder = 2;
constexpr int kLabelColumn = 3;
constexpr int kOptionColumn = 15;
constexpr int kDivider = 52;
constexpr int kCursorColumn = 53;
constexpr int kAnswerColumn = 55;
constexpr int kRightBorderNew = 66;
constexpr int kOriginalColumn = 68;
constexpr int kRightBorderEditing = 79;
constexpr int kNullHypothesis = 9;
constexpr int kProportionNote = 5;

struct Item {
  const char* label;
  const char* option;
  const char* answers;  // the option characters for the values 1 and 2
};

constexpr std::array<Item, 10> kItems = {{
    {"", "", ""},
    {"Testing:", "[1]One Sided       [2]Two Sided", "12"},
    {"", "[L]Lower Limit     [U]Upper Limit", "LU"},
    {"Variance:", "[P]Population      [S]Sample", "PS"},
    {"Data Type:", "[M]Means           [P]Proportion", "MP"},
    {"Proportion data consists of values from 0 to 1.", "", ""},
    {"Population:", "[1]One Population  [2]Two Populations", "12"},
    {"", "[M]Matched Samples [U]Unmatched", "UM"},
    {"", "   Equal Variances [Y/N]", "YN"},
    {"Null Hypothesis: ", "", ""},
}};

// The field an option item sets: 1 or 2, 0 when not set.
template <typename State>
auto& itemField(State& s, int item) {
  switch (item) {
    case 1:
      return s.setupList[hypt::setup::kSides];
    case 2:
      return s.setupList[hypt::setup::kTail];
    case 3:
      return s.setupList[hypt::setup::kVariance];
    case 4:
      return s.problemOption2;
    case 6:
      return s.columnCount;
    case 7:
      return s.problemOption3;
    default:
      return s.setupList[hypt::setup::kEqualVariances];
  }
}

// The answer character of an option item, 0 when it is not set.
char answerChar(const SharedState& s, int item) {
  const int v = itemField(s, item);
  return v == 1 || v == 2 ? kItems[static_cast<std::size_t>(item)].answers[v - 1] : '\0';
}

constexpr std::size_t kNullHypothesisWidth = 11;  // columns 55 to 65

// The null hypothesis as the form shows it: whole, or with three decimals;
// the picture's last blank is left off so that the box's border stays. A
// value too wide for the picture ("%" and the value) gives up the blanks
// around it, and one still too wide for the 11 columns shows "%" and its
// exponent form with as many digits as fit (%-1.235E+09), never digits cut
// off at the border.
std::string nullHypothesisText(double v) {
  std::string t = formatUsing(wholeOrDecimal(v, "  #####     ", "  #####.### "), v);
  t.pop_back();  // the picture's last blank
  if (t.size() > kNullHypothesisWidth) {
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
  }
  for (int digits = 6; t.size() > kNullHypothesisWidth && digits >= 0; --digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*E", digits, v);
    std::string e = text;
    const std::size_t mark = e.find('E');
    std::string mantissa = e.substr(0, mark);
    if (mantissa.find('.') != std::string::npos) {
      mantissa.erase(mantissa.find_last_not_of('0') + 1);
      if (mantissa.back() == '.') mantissa.pop_back();
    }
    t = "%" + mantissa + e.substr(mark);
  }
  t.resize(kNullHypothesisWidth, ' ');
  return t;
}

}  // namespace

std::string ZorHypt::answerText(int item) const {
  if (item == kNullHypothesis) return nullHypothesisText(s.criticalF);
  const char a = answerChar(s, item);
  return a != 0 ? std::string(1, a) + "   " : blanks(4);
}

// Items that do not apply to the answers so far are shown blank.
bool ZorHypt::itemBlanked(int item) const {
  switch (item) {
    case 2:
      return twoSided();
    case 7:
      return s.columnCount == 1;
    case 8:
      return s.columnCount == 1 || s.problemOption3 == hypt::kMatched;
    default:
      return false;
  }
}

bool ZorHypt::itemSkipped(int item) const {
  return item == kProportionNote || itemBlanked(item) || (editing() && item >= 4 && item <= 8);
}

int ZorHypt::nextItem(int item, bool up) const {
  int k = item;
  do {
    k += up ? -1 : 1;
    if (k < 1) k = 9;
    if (k > 9) k = 1;
  } while (itemSkipped(k));
  return k;
}

namespace {

// The help panel under the box: three columns (how to move, to complete an
// entry, to finish) between border-coloured bars.
const ScreenArt& formPanelArt() {
  using namespace glyph;
  static const ScreenArt art = {
      {21, 1, pen::border,
       text({{upperHalfBlock, 9}, fullBlock, {upperHalfBlock, 13}, fullBlock, {upperHalfBlock, 11}, fullBlock,
             {upperHalfBlock, 44}})},
      {22, 1, pen::input, " Use " + text({arrowUp}) + " " + text({arrowDown})},
      {23, 1, pen::input, " to move"},
      {24, 1, pen::input, " cursor."},
      {22, 12, pen::input, "Press  " + enterKey() + " "},
      {23, 12, pen::input, "to complete"},
      {24, 12, pen::input, "each entry."},
      {22, 26, pen::input, "Enter  "},
      {22, 33, pen::misc, "F "},
      {23, 26, pen::input, "when all "},
      {24, 26, pen::input, "finished."},
      {22, 10, pen::border, text({fullBlock}), 4},
      {22, 24, pen::border, text({fullBlock}), 4},
      {22, 36, pen::border, text({fullBlock}), 4},
  };
  return art;
}

}  // namespace

void ZorHypt::drawItem(int item) {
  const int row = kItemRow[static_cast<std::size_t>(item)];
  const Item& it = kItems[static_cast<std::size_t>(item)];
  ui.useMessage();
  if (item == kProportionNote) {
    con.printAt(row, kLabelColumn, proportions() ? std::string(it.label) : blanks(48));
    return;
  }
  con.printAt(row, kLabelColumn, it.label);
  const std::string option(it.option);
  const bool blank = itemBlanked(item);
  con.printAt(row, kOptionColumn, blank ? blanks(static_cast<int>(option.size())) : option);
  con.printAt(row, kAnswerColumn, blank ? blanks(4) : answerText(item));
}

void ZorHypt::drawOriginalValues() {
  ui.useMisc();
  con.printAt(4, 70, "Original");
  con.printAt(5, 70, " Values");
  ui.useMessage();
  for (int item = 1; item <= 9; ++item) {
    if (item == kProportionNote) continue;
    con.printAt(kItemRow[static_cast<std::size_t>(item)], kOriginalColumn, originalAnswers_[static_cast<std::size_t>(item)]);
  }
}

void ZorHypt::drawAttributeForm() {
  ui.kind = editing() ? kind::kEditData : kind::kNewEntry;
  ui.clearScreenWithTitle();
  std::string title = s.moduleName + " - ";
  if (editing()) {
    title += "Edit Problem";
  } else {
    title += s.messages[12];
    if (s.entryMode.empty()) title += " for KeyBoard Entry";
  }
  ui.printCentred(3, title);
  redrawAttributeItems();
  drawArt(ui, formPanelArt());
}

// The box with every item and, when editing, the values before editing: a
// long answer typed into a field may have run over the box's lines.
void ZorHypt::redrawAttributeItems() {
  const FormBox box{kItemRow[0], kItemRow[10], kLeftBorder, kDivider, kRightBorderNew, kRightBorderEditing};
  drawArt(ui, formBoxArt(box, editing(), {9, 11, 14, 18}));
  for (int item = 1; item <= 9; ++item) drawItem(item);
  if (editing()) drawOriginalValues();
}

void ZorHypt::showItemHelp(int item) {
  ui.useInput();
  if (item == kNullHypothesis) {
    con.printAt(22, 40, "Enter a numeric value for statistic.");
    con.printAt(23, 40, blanks(36));
  } else {
    con.printAt(22, 40, "Type one of the bracketed characters");
    con.printAt(23, 40, "to set option for problem attribute.");
  }
}

void ZorHypt::askItem(int item, Move& move) {
  con.locate(kItemRow[static_cast<std::size_t>(item)], kCursorColumn);
  if (item == kNullHypothesis) {
    const std::string current = s.criticalF == 0 ? std::string() : withoutSignBlank(textDoubleExact(s.criticalF));
    const float lo = proportions() ? 0.0f : -1e10f;
    const float hi = proportions() ? 1.0f : 1e10f;
    const Number n = formNumber(lo, hi, current);
    move = n.move;
    if (move == Move::Value) s.criticalF = n.value;
  } else {
    const std::string answers = kItems[static_cast<std::size_t>(item)].answers;
    const Choice c = formChoice(answers, answerChar(s, item));
    move = c.move;
    if (move == Move::Value) itemField(s, item) = static_cast<int>(answers.find(c.answer)) + 1;
  }
  // The field shows the item's answer again.
  con.printAt(kItemRow[static_cast<std::size_t>(item)], kCursorColumn, blanks(kRightBorderNew - kCursorColumn));
  redrawAttributeItems();
}

void ZorHypt::showFormMessage(std::string_view line1, std::string_view line2) {
  ui.useMisc();
  ui.beep();
  con.printAt(22, 40, line1);
  con.printAt(23, 40, line2);
}

bool ZorHypt::attributesValid() {
  const bool allSet = s.setupList[hypt::setup::kSides] != 0 && (s.setupList[hypt::setup::kSides] != 1 || s.setupList[hypt::setup::kTail] != 0) && s.setupList[hypt::setup::kVariance] != 0 &&
                      s.problemOption2 != 0 && s.columnCount != 0 && (s.columnCount != 2 || s.problemOption3 != 0) &&
                      (!twoUnmatched() || s.setupList[hypt::setup::kEqualVariances] != 0);
  if (!allSet) {
    showFormMessage("You must set an option for all the  ", "problem attibutes shown in boxes.   ");
    ui.pause(2000);
    return false;
  }
  if (proportions() && (s.criticalF < 0 || s.criticalF > 1)) {
    showFormMessage("You changed data type to proportions", "& did not change the null hypothesis");
    ui.pause(2000);
    return false;
  }
  if (s.columnCount == 2 && s.setupList[hypt::setup::kSides] == 1) {
    showFormMessage("Testing for 2 populations normally  ", "is 2 sided. Proceed? Y/N:           ");
    con.locate(23, 66);
    return ui.readChoice("YN") == 'Y';
  }
  return true;
}

void ZorHypt::attributeForm() {
  if (editing()) {
    for (int item = 1; item <= 9; ++item) {
      originalAnswers_[static_cast<std::size_t>(item)] = itemBlanked(item) ? blanks(4) : answerText(item);
    }
  }
  drawAttributeForm();
  int item = 1;
  for (;;) {
    showItemHelp(item);
    Move move = Move::Value;
    askItem(item, move);
    if (move == Move::Finish) {
      if (attributesValid()) return;
      item = 1;
      continue;
    }
    item = nextItem(item, move == Move::Up);
  }
}

}  // namespace zor
