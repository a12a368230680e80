#include "view/estimate.h"

#include <cmath>
#include <string>

#include "framework/numbers.h"

namespace zor::view {

namespace {

constexpr int kFirstColumn = 15;   // the form's labels and results
constexpr int kQuestionRow = 23;
constexpr int kQuestionColumn = 10;

// A line of the frame: the two ends and the double line between them.
void frameLine(Ui& ui, int row, int left, int width, int first, int last) {
  ui.printAt(row, left, chr(first) + rep(205, width) + chr(last));
}

}  // namespace

void drawEstimateFrame(Report& r, std::string_view header, std::string_view modelText, int left, int height) {
  Ui& ui = r.ui;
  r.drawReportHeading();
  const int right = 78 - left;
  const int width = 2 * (39 - left) - 1;
  const int bottom = height + 10;
  ui.useBorder();
  frameLine(ui, 3, left, width, 201, 187);
  for (int row = 4; row < bottom; ++row) {
    ui.printAt(row, left, chr(186));
    ui.printAt(row, right, chr(186));
  }
  frameLine(ui, bottom, left, width, 200, 188);
  frameLine(ui, 6, left, width, 204, 185);
  frameLine(ui, height + 8, left, width, 204, 185);
  ui.useMisc();
  ui.printCentred(3, header);
  ui.printAt(5, kFirstColumn, "Model:  ");
  ui.useMessage();
  r.con.print(modelText);
}

char askAnotherEstimate(Report& r) {
  Ui& ui = r.ui;
  ui.useMessage();
  ui.printAt(kQuestionRow, kQuestionColumn, "Develop another estimate? Y/N and " + r.s.promptSuffix);
  const char answer = ui.readChoice("YN");
  ui.printAt(kQuestionRow, kQuestionColumn, blanks(80 - kQuestionColumn));
  return answer;
}

double readEstimateValue(Report& r, int row, int column, int left) {
  r.con.locate(row, column);
  const double v = r.ui.readValue(-1E+11f, 1E+11f);
  // A long value, and the blanks after it, may have run over the frame's
  // right line: it is drawn again, and nothing stays to the right of it.
  const int right = 78 - left;
  const int fg = r.con.foreground();
  r.ui.useBorder();
  r.ui.printAt(row, right, chr(186) + blanks(79 - right));
  r.con.color(fg);
  return v;
}

void printEstimateResult(Report& r, int row, int left, std::string_view label, std::string_view value) {
  Ui& ui = r.ui;
  // The whole inside of the frame from the first column, so that nothing of
  // a longer result before it stays.
  ui.printAt(row, kFirstColumn, blanks(78 - left - kFirstColumn));
  ui.useMisc();
  ui.printAt(row, kFirstColumn, label);
  ui.useInput();
  r.con.print(value);
}

void copyEstimateForm(Report& r) {
  if (r.out.toScreen()) return;
  r.out.copyLastRow = r.con.row() + 1;
  r.pager.copyRows();
}

double roundedEstimate(double v) { return roundHalfUp(v, 3); }

std::string estimateText(double v) {
  const double shown = roundedEstimate(v);
  return std::isfinite(shown) ? plainDoubleExact(shown) : " undefined ";
}

}  // namespace zor::view
