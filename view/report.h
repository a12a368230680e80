// ZORVIEW's report: the page bookkeeping, the page heading and the generic
// printers of the results record (labelled result lines, the decision
// banner, the result table, the point listing, the optional pages offered
// with a yes/no box) and the column listing of the data table. A module's own
// pages (view/<module>_pages.cpp, looked up through view/pages.h) are written
// with these.
//
// A report is straight-line code: a printer that fills the screen copies the
// page and starts the next one; when the output run is aborted the pager
// throws ReportAborted, which ends the report (framework/report_pager.h).
#pragma once

#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "framework/output.h"
#include "framework/report_pager.h"
#include "framework/shared_state.h"
#include "framework/ui.h"
#include "platform/machine.h"

namespace zor::view {

// A value's text for a picture; a result no formula could give (not a finite
// number) is the word "undefined", right-aligned in the picture's width.
std::string pictureOrUndefined(std::string_view picture, double v);
// The plain number form of a typed value (its typed digits), or "undefined".
std::string plainOrUndefined(double v);
// The number of decimals (0-3) a value of the data listing needs.
int listingDecimals(double x);

// The pictures of a data listing, from the widest whole part (integerDigits)
// and the most decimals (0-3) of its values: each value takes width columns.
struct ListingLayout {
  int width = 6;
  std::string whole;    // a whole value
  std::string decimal;  // any other
  std::string name;     // a column's name above its values
  int columnsPerBlock = 1;
};
ListingLayout makeListingLayout(int integerDigits, int decimals);

// The dependent variable of a regression problem: "#", its number, "- " and
// its name.
std::string dependentVariableText(const SharedState& s);

// Puts the problem and the results record back as they were when the guard
// was made, on every way out of a section: the exchanges of columns and
// points made for printing never outlive it, aborted output and error stops
// included.
class StateRestore {
 public:
  explicit StateRestore(SharedState& s);
  ~StateRestore();
  StateRestore(const StateRestore&) = delete;
  StateRestore& operator=(const StateRestore&) = delete;

 private:
  SharedState& s_;
  int columnCount_;
  int levelCount_;
  int problemOption1_;
  int problemOption2_;
  Array<int, 25> pointCount_;
  Array<std::string, 25> columnName_;
  Array<Array<double, 100>, 25> dataTable_;
  ResultsRecord results_;
};

class Report {
 public:
  Report(Ui& ui, SharedState& s, Machine& machine, OutputRun& out);

  // ---- pages
  void touchRow(int row) { pager.touchRow(row); }
  void copyPage() { pager.copyPage(); }
  void pageBreak() { pager.pageBreak(); }
  void lineEnd() { pager.lineEnd(); }
  // The heading of a page: module, file names, date and time on row 1; the
  // cursor on row 3.
  void drawReportHeading();
  // A new page with its title centred on row 3; the cursor on row 6.
  void newPageTitled(std::string_view title);

  // ---- information entered
  // The module's problem description (nothing for a module without one).
  void printProblemBlock();
  // A line of the problem description: label at column 5, value at 45.
  void problemLine(std::string_view label, std::string_view value);
  // The module's listing of its data table.
  void printDataListing();
  // The data table column by column, in blocks side by side; totalRow: the
  // last point of each column is a total.
  void printColumnListing(bool totalRow);

  // ---- the generic printers of the results record
  // Lines first..last with the settings below.
  void printLabelledValues(int first, int last);
  // The decision, unless a line it stands on is not a number: the lines
  // named, or every line of the record.
  void printDecisionBanner(std::initializer_list<int> decidingLines = {});
  // shorterLastRows: the last two rows print one and two columns fewer (the
  // analysis-of-variance table). rowPValues: with the aids on, each row's
  // p-value beside it (row r's is rowPValues[r - 1]).
  void printResultTable(bool shorterLastRows = false, std::span<const double> rowPValues = {});
  // Columns 21-23 for every point; quarterly: the numbers are years and
  // quarters, and the first and last two periods have no moving averages.
  void printPointListing(bool quarterly = false);
  // Asks for the result table by its title; on Y a new page with the table
  // (the caller copies it). True when it was shown.
  bool offerTable();
  // Asks for the residual listing; on Y a new page with it, copied.
  void offerResidualAnalysis();
  // Lines 1..resultCount, double-spaced when they fit (single-spaced when
  // asked or when they would not); banner: an empty line and the decision,
  // and with the aids on the test's p-value on that empty line.
  void printStandardList(bool banner, bool singleSpaced = false,
                         double pValue = std::numeric_limits<double>::quiet_NaN());
  // With the aids on, the p-value of a test ("p = 0.00283") on the cursor's
  // row, a row the page leaves free, ending where the values of
  // printLabelledValues end; the cursor stays. Nothing for a p-value that is
  // not a number.
  void printPValue(double p);
  // With the aids on, a p-value beside the text of a row: from column 69, or
  // two blanks after the row's text when that reaches further; left out when
  // it would not fit in the 79 columns a page copies.
  void printPValueBeside(int row, double p);
  // The settings of printLabelledValues back to their standard values.
  void resetSettings();

  Ui& ui;
  Console& con;
  SharedState& s;
  Machine& machine;
  OutputRun& out;
  ReportPager pager;

  // Settings of printLabelledValues.
  int labelColumn = 5;
  int valueColumn = 45;
  int labelOffset = 0;
  int spacing = 1;
  std::string wholePicture = "###,###,###,###";
  std::string decimalPicture = "###,###,###,###.####";

 private:
  // Prints in the Input colour at the row and column, keeping the cursor and
  // the colours as they were.
  void printAside(int row, int column, std::string_view text);
};

}  // namespace zor::view
