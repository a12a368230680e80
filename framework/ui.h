// The console routines every program uses: screens with the title line, boxes,
// the message box, the ENTER wait, the line editor and the number and choice
// inputs built on it, pop-ups and the yes/no box. Colours come from the colour
// table by the current screen kind.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/shared_state.h"
#include "platform/console.h"

namespace zor {

// Screen kinds (rows of the colour table).
namespace kind {
inline constexpr int kMainMenu = 0;
inline constexpr int kModuleMenus = 1;
inline constexpr int kOutputMenus = 2;
inline constexpr int kNewEntry = 3;
inline constexpr int kEditData = 4;
inline constexpr int kEditingMenus = 5;
inline constexpr int kMiscMessages = 6;
}  // namespace kind

// How clearScreenWithTitle sets the colours after the title.
enum class TitleStyle {
  Standard,  // Messages colour after the title
  Entry,     // Misc. colour after the title (problem set-up)
  Files,     // kind 4: border in the Background colour, title on that background
};

// How a choice or a line is read.
enum class LineStyle {
  Editor,    // readLine with its blinking mark
  Platform,  // the platform's line input ("? " and echo), 10 columns blanked
};

// Characters and attributes under a pop-up, to put back afterwards.
struct PopUp {
  int top = 0;
  int left = 0;
  int rows = 0;
  int callerKind = 0;
  bool restoresKind = false;
  std::vector<Cell> cells;
};

// A string of n copies of a code page 437 character.
std::string rep(int code, int n);
std::string chr(int code);
std::string blanks(int n);

class Ui {
 public:
  Ui(Console& con, SharedState& s) : con_(con), s_(s) {}

  int kind = 0;  // the current screen kind

  Console& con() { return con_; }
  SharedState& state() { return s_; }

  // Colour roles of the current kind.
  int bg() const { return s_.background[kind]; }
  int borderColor() const { return s_.border[kind]; }
  int messageColor() const { return s_.messageColor[kind]; }
  int miscColor() const { return s_.miscColor[kind]; }
  int inputColor() const { return s_.inputColor[kind]; }
  // Foreground of a role on the kind's background.
  void useMessage() { con_.color(messageColor(), bg()); }
  void useMisc() { con_.color(miscColor(), bg()); }
  void useInput() { con_.color(inputColor(), bg()); }
  void useBorder() { con_.color(borderColor(), bg()); }

  void printAt(int row, int col, std::string_view text) { con_.printAt(row, col, text); }
  // Prints text centred on a row: column = round((80 - length) / 2).
  void printCentred(int row, std::string_view text);
  static int centreColumn(std::string_view text);

  void clearScreenWithTitle(TitleStyle style = TitleStyle::Standard);
  // A box of frame character f from the cursor row: columns left to 79 - left,
  // inner height rows.
  void drawBlockBox(int left, int frame, int height);
  // Message 6 (insert the program disk) or 7 (the data disk) until ENTER.
  void messageBox(int m);
  // The table editor's form of message 6: frame of "%" without a block box.
  void tableMessageBox();
  // Prints promptSuffix at column 35 of the row (the cursor row when 0) and
  // waits for ENTER; other keys are ignored.
  void waitForEnter(int row = 0);

  // The line editor: "? " then typed text with a blinking mark.
  std::string readLine();
  // How the line editor ended: the text, and ENTER or the key that stopped it.
  struct LineEnd {
    std::string text;
    Key key;
  };
  // The line editor offering a text (a form's current value): ENTER keeps
  // it, Backspace edits it, the first character typed replaces it. Any key of
  // stopKeys ends the line at once, as ENTER does.
  LineEnd editLine(std::string_view initial, std::initializer_list<Key> stopKeys);
  // The platform's line input: "? " then the typed text echoed.
  std::string lineInput();
  // A number within lo..hi; refused answers are blanked and read again.
  float readNumber(float lo, float hi);
  // The same answer as readNumber (checked in single precision as it is),
  // given as the double nearest the typed text, for values that go into
  // calculations in double.
  double readValue(float lo, float hi);
  // readNumber for a form: the current value offered as typed text, and keys
  // that end the input at once without a value. Gives the accepted text
  // (commas removed) with ENTER, or the stop key.
  LineEnd readNumberField(float lo, float hi, std::string_view offered, std::initializer_list<Key> stopKeys);
  // "Enter " + what + " and " + promptSuffix, then readNumber at the column.
  float promptNumber(std::string_view what, int answerColumn, float lo, float hi);
  // The same answer as the double nearest the typed text (readValue).
  double promptValue(std::string_view what, int answerColumn, float lo, float hi);
  // One of the allowed answers (upper case).
  char readChoice(std::string_view allowed, LineStyle style = LineStyle::Editor);
  // readNumber and readChoice for a question that Esc leaves: nothing then.
  std::optional<float> readNumberOrEsc(float lo, float hi);
  std::optional<char> readChoiceOrEsc(std::string_view allowed);
  // readChoice for a form, as readNumberField: the accepted answer (one upper
  // case character) with ENTER, or the stop key.
  LineEnd readChoiceField(std::string_view allowed, std::string_view offered, std::initializer_list<Key> stopKeys,
                          LineStyle style = LineStyle::Editor);
  // Moves to the answer column, or to that column of the next row when the
  // question already reaches it.
  void toAnswerColumn(int column);
  // Blanks an answer field before it is read again: width columns, or all
  // that the last answer took ("? " and its text) when that was more, never
  // past column 79. The cursor is left at the field.
  void blankAnswer(int row, int col, int width, std::string_view lastAnswer = {});

  // Saves the cells under a pop-up starting on the cursor row (rows r to
  // r + height + 1, columns left to 80 - left) and draws its box in the given
  // kind (the current kind when negative).
  PopUp savePopUp(int left, int frame, int height, int popKind = -1);
  void restorePopUp(const PopUp& p);

  // The wait box: screen kind 6, a solid box from row 12 (columns left to
  // 79 - left, inner height rows) with messages[3] at row 14, column 28 in
  // the Misc. colour.
  void showWaitBox(int left, int height);

  // "Want " + q + "?" in a box on rows 18-23; returns 'Y' or 'N'.
  char askYesNoBox(std::string_view question);

  void pause(int count) { con_.pause(count); }
  void beep() { con_.beep(); }

 private:
  // promptNumber's question and answer: the accepted text.
  std::string textOfPromptedNumber(std::string_view what, int answerColumn, float lo, float hi);

  Console& con_;
  SharedState& s_;
};

}  // namespace zor
