// The forms of the estimate dialogs that follow a regression's results (the
// interval estimate of bi-variate regression, the forecast of multiple
// regression): each estimate is worked in a double frame on a page of its
// own; the user types values of the independent variables on the form and
// the estimate appears on it. For the printer and the data disk every
// answered form is copied as a page; on the screen the form stays between
// estimates. The dialog repeats while the user wants another estimate.
//
// A dialog is written with these routines:
//
//   drawEstimateFrame(r, header, modelText, left, height);
//   ... the labels of the form ...
//   do {
//     const double x = readEstimateValue(r, row, column, left);
//     printEstimateResult(r, resultRow, left, label, estimateText(y));
//     copyEstimateForm(r);
//   } while (askAnotherEstimate(r) == 'Y');
#pragma once

#include <string>
#include <string_view>

#include "view/report.h"

namespace zor::view {

// A new page (the report heading) with the frame of a form in the Border
// colour: a double line from the left column to column 78 - left, rows 3 to
// height + 10, with dividers on row 6 and on row height + 8; the header
// centred on the top line in the Misc. colour; "Model:  " on row 5 from
// column 15 and the model text after it in the Messages colour.
void drawEstimateFrame(Report& r, std::string_view header, std::string_view modelText, int left, int height);

// "Develop another estimate? Y/N and " + promptSuffix on row 23 from column 10
// in the Messages colour and the answer; the row is blanked again from column
// 10. Returns 'Y' or 'N'.
char askAnotherEstimate(Report& r);

// A value typed on the form at row, column: the bounded number input with the
// bounds -1E+11 and 1E+11, the value as typed (in double). The right line of
// the frame drawn from the left column is drawn again on the row afterwards.
double readEstimateValue(Report& r, int row, int column, int left);

// The result line of a form on its row: the frame's inside from column 15
// blanked, the label from column 15 in the Misc. colour and the value text
// after it in the Input colour.
void printEstimateResult(Report& r, int row, int left, std::string_view label, std::string_view value);

// The answered form as a page of the printer or the data disk: the rows from
// the top of the frame to the row under the cursor's. Nothing on the screen,
// where the form stays. An aborted output ends the report (ReportAborted).
void copyEstimateForm(Report& r);

// An estimate as the forms show it: rounded to three decimals, halves up on
// its decimal value (51.8995 shows 51.9).
double roundedEstimate(double v);
// Its text: the rounded value in the plain number form with no more digits
// than it has (73.9, not 73.90000000000001), or "undefined".
std::string estimateText(double v);

}  // namespace zor::view
