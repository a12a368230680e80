// ZORVIEW: the output menu, the report driver and the page heading.
#include "view/zorview.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/numbers.h"
#include "framework/programs.h"

namespace zor {

namespace view {

std::string pictureOrUndefined(std::string_view picture, double v) {
  if (std::isfinite(v)) return formatUsing(picture, v);
  const std::string word = "undefined";
  const std::size_t width = formatUsing(picture, 0.0).size();
  return width > word.size() ? blanks(static_cast<int>(width - word.size())) + word : word;
}

std::string plainOrUndefined(float v) { return std::isfinite(v) ? plainSingle(v) : " undefined "; }

bool nearlyWhole(double x, double limit) { return std::fabs(x - std::floor(x)) < limit; }

int listingDecimals(double x) {
  // Worked in single precision, as the listing has always done.
  const float f = static_cast<float>(std::fabs(x - std::floor(x)));
  if (f < 0.001f) return 0;
  int d = 1;
  const float tenths = std::floor(10.0f * f + 0.05f) / 10.0f;
  if (f - tenths > 0.0099f) d = 2;
  if (d == 2) {
    const float hundredths = std::floor(100.0f * f + 0.005f) / 100.0f;
    if (f - hundredths > 0.00099f) d = 3;
  }
  return d;
}

StateRestore::StateRestore(SharedState& s)
    : s_(s),
      columnCount_(s.columnCount),
      levelCount_(s.levelCount),
      problemOption1_(s.problemOption1),
      problemOption2_(s.problemOption2),
      pointCount_(s.pointCount),
      columnName_(s.columnName),
      dataTable_(s.dataTable),
      results_(s.results) {}

StateRestore::~StateRestore() {
  s_.columnCount = columnCount_;
  s_.levelCount = levelCount_;
  s_.problemOption1 = problemOption1_;
  s_.problemOption2 = problemOption2_;
  s_.pointCount = pointCount_;
  s_.columnName = columnName_;
  s_.dataTable = dataTable_;
  s_.results = results_;
}

ZorView::ZorView(Context& ctx) : Program(ctx), out_(ui, ctx.machine) {}

void ZorView::run() {
  out_.runOutputMenu([this] { produceReport(); }, [this](ProgramName name) { handOverWithRetry(name); });
}

void ZorView::touchRow(int row) { out_.copyLastRow = std::max(out_.copyLastRow, std::clamp(row, 0, 25)); }

void ZorView::copyPage() {
  touchRow(con.col() > 1 ? con.row() : con.row() - 1);
  out_.copyScreenPage();
}

bool ZorView::pageBreak() {
  copyPage();
  if (aborted()) return false;
  drawReportHeading();
  return true;
}

void ZorView::lineEnd() {
  if (con.row() >= 24) {
    pageBreak();
    return;
  }
  con.newLine();
}

void ZorView::newPageTitled(std::string_view title) {
  drawReportHeading();
  ui.printCentred(3, title);
  con.locate(6, 1);
}

void ZorView::drawReportHeading() {
  ui.kind = kind::kEditData;
  ui.useMessage();
  con.border(ui.borderColor());
  con.cls();
  con.color(s.titleColor, ui.borderColor());
  con.printAt(1, 1, "ZOR-" + s.moduleName);
  if (!s.currentFileName.empty()) con.printAt(1, 34, "I-" + s.currentFileName);
  if (out_.toDisk()) con.printAt(1, 47, "O-" + out_.resultsBaseName);
  con.printAt(1, 59, machine.clock.dateText() + " - " + machine.clock.timeText() + " ");
  con.locate(3, 1);
  out_.copyFirstRow = 3;
  ui.useMisc();
}

void ZorView::produceReport() {
  // Whatever the report exchanges or fills in for display is put back.
  StateRestore restore(s);
  ui.kind = kind::kEditData;
  out_.printedLineCount = 5;
  out_.copyLastRow = 0;
  reportTitle_ = "Information Entered";
  if (isModule(s, Module::CHIS) && s.problemOption1 == 0) reportTitle_ += " - Observations";
  drawReportHeading();
  ui.printCentred(3, reportTitle_);
  out_.copyFirstRow = 1;
  con.locate(6, 1);
  if (!isModule(s, Module::DBAS)) {
    printProblemBlock();
    if (aborted()) return;
  }
  if (!(isModule(s, Module::HYPT) && s.problemOption1 == 1)) {
    printDataListing();
    if (aborted()) return;
  }
  copyPage();
  if (aborted() || s.dataState != 2) return;

  reportTitle_ = "Results";
  if (isModule(s, Module::MREG) && s.problemOption2 > 0) reportTitle_ += " - Iteration 1";
  if (isModule(s, Module::CHIS) && s.problemOption1 == 0) reportTitle_ += " - Expectations";
  newPageTitled(reportTitle_);
  printResults();
}

}  // namespace view

void registerZorView(Registry& r) {
  r.add(Programs::ZORVIEW, [](Context& ctx) { return std::make_unique<view::ZorView>(ctx); });
}

}  // namespace zor
