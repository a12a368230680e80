/*
 * Draws screens, boxes and pop-ups and reads typed answers through the console, with colours
 * looked up in the shared state by the current kind. Answers come from one of two line readers,
 * editLine or lineInput; readNumberField and readChoiceField loop round them until an answer is
 * accepted or a stop key ends the line, and the other number and choice readers wrap those two.
 * Boxes and answer fields start at the cursor, so it must be placed first. messageBox and
 * showWaitBox leave kind changed, while restoring a pop-up gives the caller's kind back.
 */
#include "framework/ui.h"

#include <algorithm>
#include <cmath>

#include "framework/numbers.h"

namespace zor {

std::string rep(int code, int n) {
  return n > 0 ? std::string(static_cast<std::size_t>(n), static_cast<char>(code)) : std::string();
}
std::string chr(int code) { return std::string(1, static_cast<char>(code)); }
std::string blanks(int n) { return rep(' ', n); }

int Ui::centreColumn(std::string_view text) {
  // In the default rounding mode halves go to the even column: 75 characters give 2.5 and column
  // 2, 73 give 3.5 and column 4.
  int col = static_cast<int>(std::nearbyint((80.0 - static_cast<double>(text.size())) / 2.0));
  return std::max(col, 1);
}

void Ui::printCentred(int row, std::string_view text) { printAt(row, centreColumn(text), text); }

void Ui::clearScreenWithTitle(TitleStyle style) {
  con_.color(messageColor(), bg());
  con_.border(style == TitleStyle::Files ? bg() : borderColor());
  con_.cls();
  if (style == TitleStyle::Files) {
    con_.color(s_.titleColor);
  } else {
    con_.color(s_.titleColor, borderColor());
  }
  con_.printLine(s_.screenTitle);
  con_.color(style == TitleStyle::Entry ? miscColor() : messageColor(), bg());
}

// The width shrinks by two for each step of left: left 21 gives 38, columns 21 to 58, over height
// + 2 rows. The border colours stay in effect, so callers choose their own before printing inside.
void Ui::drawBlockBox(int left, int frame, int height) {
  int r = con_.row();
  useBorder();
  const int width = (40 - left) * 2;
  con_.printAt(r, left, rep(frame, width));
  for (int i = 1; i <= height; ++i) {
    con_.printAt(r + i, left, rep(frame, 2) + blanks(width - 4) + rep(frame, 2));
  }
  con_.printAt(r + height + 1, left, rep(frame, width));
}

void Ui::messageBox(int m) {
  const bool mono = s_.colorMonitor == "N";
  // In monochrome the box is drawn with its two colours exchanged. The colour table is shared
  // state, so the same swap at the end must be reached to put it back.
  if (mono) std::swap(s_.background[6], s_.border[6]);
  kind = kind::kMiscMessages;
  con_.locate(10, 1);
  drawBlockBox(21, 178, 4);
  if (s_.colorMonitor == "Y") con_.color(s_.messageColor[6]);
  // The offset pairs message 6 with configString(1), the program drive, and message 7 with
  // configString(2), the data drive.
  con_.printAt(12, 24, s_.messages[m] + s_.configString(m - 5));
  con_.locate(13, 1);
  waitForEnter();
  if (mono) std::swap(s_.background[6], s_.border[6]);
}

void Ui::tableMessageBox() {
  const bool mono = s_.colorMonitor == "N";
  if (mono) {
    con_.color(0, 1);
  } else {
    con_.color(s_.miscColor[6], s_.background[6]);
  }
  con_.printAt(11, 21, rep('%', 39));
  con_.printAt(14, 21, rep('%', 39));
  for (int r : {12, 13}) {
    con_.printAt(r, 21, "%%");
    con_.printAt(r, 58, "%%");
  }
  if (!mono) con_.color(s_.messageColor[6]);
  con_.printAt(12, 24, s_.messages[6] + s_.programDrive);
  con_.locate(13, 1);
  waitForEnter();
}

void Ui::waitForEnter(int row) {
  con_.printAt(row > 0 ? row : con_.row(), 35, s_.promptSuffix);
  for (;;) {
    if (con_.waitKey().is(13)) return;
  }
}

namespace {

// Writes one character at a cell in the given foreground on the current
// background, leaving the cursor where it is.
void putCell(Console& con, int row, int col, std::uint8_t ch, int fg) {
  con.screen().poke(row, col, Cell{ch, Screen::makeAttribute(fg, con.backgroundColor())});
}

}  // namespace

std::string Ui::readLine() { return editLine({}, {}).text; }

Ui::LineEnd Ui::editLine(std::string_view initial, std::initializer_list<Key> stopKeys) {
  con_.print("? ");
  const int r = con_.row();
  const int start = con_.col();
  std::string text(initial.substr(0, static_cast<std::size_t>(std::max(0, 80 - start))));
  con_.color(inputColor());
  con_.print(text);
  bool offered = !text.empty();  // the offered text, not yet touched
  for (;;) {
    const int after = start + static_cast<int>(text.size());  // where the next character goes
    const int markAt = after - 1;
    const std::uint8_t under = con_.charAt(r, markAt);
    // The mark sits on the cell before the typing position. A blank there, such as the one after
    // the question mark, shows glyph 219; a character blinks itself and an underscore follows it.
    const bool block = under == ' ';
    putCell(con_, r, markAt, block ? 219 : under, inputColor() + 16);
    if (!block) putCell(con_, r, after, '_', inputColor() + 16);
    con_.locate(r, after);
    Key k = con_.waitKey();
    // The mark comes off before the key is acted on, or it would stay behind in the finished
    // answer.
    putCell(con_, r, markAt, under, inputColor());
    if (!block) putCell(con_, r, after, ' ', inputColor());
    con_.color(inputColor());
    if (k.is(13) || std::find(stopKeys.begin(), stopKeys.end(), k) != stopKeys.end()) {
      con_.locate(r, after);
      return {text, k};
    }
    if (k.is(8) || k.isExt(75)) {
      // Editing keeps the offered text: with 12.5 offered, Backspace then 7 gives 12.7, while 7
      // typed first gives just 7.
      offered = false;
      if (!text.empty()) {
        putCell(con_, r, after - 1, ' ', inputColor());
        text.pop_back();
      }
      continue;
    }
    if (k.isExtended() || k.ch < 32) continue;  // other extended and control keys
    if (offered) {
      // Typing over an offered text replaces it.
      offered = false;
      for (int c = start; c < after; ++c) putCell(con_, r, c, ' ', inputColor());
      text.clear();
    }
    if (start + static_cast<int>(text.size()) > 79) continue;  // nothing passes column 79
    putCell(con_, r, start + static_cast<int>(text.size()), k.ch, inputColor());
    text += static_cast<char>(k.ch);
  }
}

// Shows the platform cursor instead of a drawn mark and types in the current foreground. ENTER
// alone ends it, through the one break, so the cursor is hidden again.
std::string Ui::lineInput() {
  std::string text;
  con_.print("? ");
  const int r = con_.row();
  const int start = con_.col();
  con_.screen().showCursor(true);
  for (;;) {
    const int after = start + static_cast<int>(text.size());
    con_.locate(r, after);
    Key k = con_.waitKey();
    if (k.is(13)) break;
    if (k.is(8) || k.isExt(75)) {
      if (!text.empty()) {
        text.pop_back();
        putCell(con_, r, after - 1, ' ', con_.foreground());
      }
      continue;
    }
    if (k.isExtended() || k.ch < 32 || after > 79) continue;
    putCell(con_, r, after, k.ch, con_.foreground());
    text += static_cast<char>(k.ch);
  }
  con_.screen().showCursor(false);
  con_.locate(r, start + static_cast<int>(text.size()));
  return text;
}

float Ui::readNumber(float lo, float hi) { return valSingle(readNumberField(lo, hi, {}, {}).text); }

double Ui::readValue(float lo, float hi) { return val(readNumberField(lo, hi, {}, {}).text); }

void Ui::blankAnswer(int row, int col, int width, std::string_view lastAnswer) {
  const int typed = 2 + static_cast<int>(lastAnswer.size());
  con_.printAt(row, col, blanks(std::min(std::max(width, typed), 80 - col)));
  con_.locate(row, col);
}

Ui::LineEnd Ui::readNumberField(float lo, float hi, std::string_view offered, std::initializer_list<Key> stopKeys) {
  con_.color(inputColor());
  const int r = con_.row();
  const int c = con_.col();
  std::string last;
  for (;;) {
    blankAnswer(r, c, 10, last);
    // A refused answer changed nothing: the value in memory is offered again.
    LineEnd line = editLine(offered, stopKeys);
    last = line.text;
    // A stop key hands back the text unchecked and leaves the input colour on, so callers must
    // look at the key first.
    if (!line.key.is(13)) return line;
    std::string& text = line.text;
    text.erase(std::remove(text.begin(), text.end(), ','), text.end());
    float v = valSingle(text);
    // Zero counts when the text is exactly 0, so another text that reads as zero, such as 0.0, is
    // asked again.
    if (v == 0 && text != "0") continue;
    // Written as a negation so that not a number is refused too.
    if (!(v >= lo && v <= hi)) continue;
    // Rewrites the field without commas: 1,250 becomes two blanks over the question mark, then
    // 1250, then five blanks that cover the leftover tail.
    con_.printAt(r, c, "  " + text + blanks(5));
    con_.color(messageColor());
    return line;
  }
}

void Ui::toAnswerColumn(int column) {
  if (con_.col() >= column) {
    con_.locate(con_.row(), 1);
    con_.newLine();
  }
  con_.locate(con_.row(), column);
}

float Ui::promptNumber(std::string_view what, int answerColumn, float lo, float hi) {
  return valSingle(textOfPromptedNumber(what, answerColumn, lo, hi));
}

double Ui::promptValue(std::string_view what, int answerColumn, float lo, float hi) {
  return val(textOfPromptedNumber(what, answerColumn, lo, hi));
}

std::string Ui::textOfPromptedNumber(std::string_view what, int answerColumn, float lo, float hi) {
  con_.print("Enter " + std::string(what) + " and " + s_.promptSuffix);
  toAnswerColumn(answerColumn);
  return readNumberField(lo, hi, {}, {}).text;
}

char Ui::readChoice(std::string_view allowed, LineStyle style) {
  return readChoiceField(allowed, {}, {}, style).text[0];
}

std::optional<float> Ui::readNumberOrEsc(float lo, float hi) {
  const LineEnd line = readNumberField(lo, hi, {}, {Key::character(key::kEsc)});
  if (!line.key.is(key::kEnter)) return std::nullopt;
  return valSingle(line.text);
}

std::optional<char> Ui::readChoiceOrEsc(std::string_view allowed) {
  const LineEnd line = readChoiceField(allowed, {}, {Key::character(key::kEsc)});
  if (!line.key.is(key::kEnter)) return std::nullopt;
  return line.text[0];
}

Ui::LineEnd Ui::readChoiceField(std::string_view allowed, std::string_view offered,
                                std::initializer_list<Key> stopKeys, LineStyle style) {
  const int r = con_.row();
  const int c = con_.col();
  const int width = style == LineStyle::Editor ? 5 : 10;
  std::string offer(offered);
  std::string last;
  for (;;) {
    blankAnswer(r, c, width, last);
    // The platform style takes neither the offer nor the stop keys, and its ENTER is filled in by
    // hand.
    LineEnd line = style == LineStyle::Editor ? editLine(offer, stopKeys) : LineEnd{lineInput(), Key::character(13)};
    offer.clear();
    last = line.text;
    if (!line.key.is(13)) return line;
    if (line.text.empty()) continue;
    auto a = static_cast<unsigned char>(line.text[0]);
    if (a > 96) a = static_cast<unsigned char>(a - 32);
    if (allowed.find(static_cast<char>(a)) != std::string_view::npos) {
      // The answer alone stays in the field, however long the typed text was.
      blankAnswer(r, c, 8, last);
      con_.print("  " + chr(a) + blanks(5));
      return {chr(a), line.key};
    }
  }
}

PopUp Ui::savePopUp(int left, int frame, int height, int popKind) {
  PopUp p;
  p.top = con_.row();
  p.left = left;
  p.rows = height + 2;
  p.callerKind = kind;
  p.restoresKind = popKind >= 0;
  const int right = 80 - left;
  for (int r = p.top; r < p.top + p.rows; ++r) {
    // One column more than the box is saved: left 21 and height 4 give columns 21 to 59 on 6 rows,
    // 234 cells. This must run before the box is drawn over them.
    for (int c = left; c <= right; ++c) p.cells.push_back(con_.screen().cell(r, c));
  }
  if (popKind >= 0) kind = popKind;
  con_.locate(p.top, 1);
  drawBlockBox(left, frame, height);
  return p;
}

// Walks the cells in the order savePopUp stored them. Overlapping pop-ups must be restored last
// first, or the later one puts the earlier box back on the screen. The colours in use are not put
// back.
void Ui::restorePopUp(const PopUp& p) {
  const int right = 80 - p.left;
  std::size_t i = 0;
  for (int r = p.top; r < p.top + p.rows; ++r) {
    for (int c = p.left; c <= right; ++c) {
      if (i < p.cells.size()) con_.screen().poke(r, c, p.cells[i++]);
    }
  }
  if (p.restoresKind) kind = p.callerKind;
  con_.locate(p.top, 1);
}

void Ui::showWaitBox(int left, int height) {
  kind = kind::kMiscMessages;
  con_.locate(12, 1);
  drawBlockBox(left, 219, height);
  useMisc();
  con_.printAt(14, 28, s_.messages[3]);
}

char Ui::askYesNoBox(std::string_view question) {
  std::string text = "Want " + std::string(question) + "?";
  // The 6 is room for two frame columns and one blank on each side: 50 characters give left 12, a
  // box to column 67 and text in 15 to 64. The limit of 21 keeps the box at least 38 columns wide.
  int left = static_cast<int>(std::nearbyint((80.0 - static_cast<double>(text.size()) - 6.0) / 2.0));
  left = std::clamp(left, 1, 21);
  con_.locate(18, 1);
  PopUp p = savePopUp(left, 176, 4, kind::kOutputMenus);
  useMessage();
  con_.printAt(20, left + 3, text);
  useInput();
  con_.printAt(21, left + 3, "Enter Y/N & " + s_.promptSuffix);
  char answer = readChoice("YN");
  con_.locate(18, 1);
  restorePopUp(p);
  return answer;
}

}  // namespace zor
