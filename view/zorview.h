// ZORVIEW: the report of a problem, on the screen, the printer or a results
// file. The information-entered section shows what the user set up (it needs
// no calculation); when results exist the results section follows, laid out
// by module from the results record the calculation programs leave.
#pragma once

#include <string>
#include <string_view>

#include "framework/output.h"
#include "framework/program.h"

namespace zor::view {

// A value's text for a picture; a result no formula could give (not a finite
// number) is the word "undefined", right-aligned in the picture's width.
std::string pictureOrUndefined(std::string_view picture, double v);
// The plain number form, or "undefined".
std::string plainOrUndefined(float v);
// The whole-number tests of the printers: |x - int(x)| below the limit.
bool nearlyWhole(double x, double limit);
// The number of decimals (0-3) a value of the data listing needs.
int listingDecimals(double x);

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

class ZorView : public Program {
 public:
  explicit ZorView(Context& ctx);
  void run() override;

 private:
  // The report.
  void produceReport();
  void drawReportHeading();
  bool aborted() const { return out_.outputAborted; }
  // Notes a row that holds part of the page.
  void touchRow(int row);
  // Copies the page drawn so far (up to the last row used).
  void copyPage();
  // Copies the page and starts the next one with its heading; false when
  // the output was aborted.
  bool pageBreak();
  void newPageTitled(std::string_view title);
  // Ends the line; on the last scrolling row a new page is started instead,
  // so that nothing scrolls the heading away.
  void lineEnd();

  // Information entered.
  void printProblemBlock();
  void printHypothesisBlock();
  void problemLine(std::string_view label, std::string_view value);
  void printDataListing();
  void printColumnListing(bool totalRow);
  void printQuarterlyListing();
  void printCorrelationMatrix();

  // The generic printers of the results record.
  void printLabelledValues(int first, int last);
  void printDecisionBanner();
  void printResultTable();
  void printPointListing();
  bool offerTable();
  void offerResidualAnalysis();
  void printStandardList(bool banner);

  // Results by module.
  void printResults();
  void printDstaResults();
  void printDstaLines(bool group);
  void printRawModes();
  void printGroupModes();
  void printNoMode(const std::string& label);
  void printConvertedData();
  void printMregResults();
  void printInsignificanceBox(std::string_view text);
  void printAnovResults();
  void printTimsResults();
  void printChisResults();
  void printSregResults();

  OutputRun out_;
  std::string reportTitle_;
  // Settings of printLabelledValues.
  int labelColumn_ = 5;
  int valueColumn_ = 45;
  int labelOffset_ = 0;
  int spacing_ = 1;
  std::string wholePicture_ = "###,###,###,###";
  std::string decimalPicture_ = "###,###,###,###.####";
};

}  // namespace zor::view
