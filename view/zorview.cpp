// ZORVIEW: the output menu and the report driver: the information-entered
// section, then the results section of the module's pages.
#include "view/zorview.h"

#include <memory>

#include "framework/programs.h"
#include "view/pages.h"

namespace zor {

namespace view {

ZorView::ZorView(Context& ctx) : Program(ctx), out_(ui, ctx.machine) {}

void ZorView::run() {
  out_.runOutputMenu([this] { produceReport(); }, [this](ProgramName name) { handOverWithRetry(name); });
}

void ZorView::produceReport() {
  // Whatever the report exchanges or fills in for display is put back.
  StateRestore restore(s);
  const ModulePages& pages = pagesFor(moduleOf(s));
  Report r(ui, s, machine, out_);
  ui.kind = kind::kEditData;
  out_.printedLineCount = 5;
  out_.copyLastRow = 0;
  std::string title = "Information Entered";
  if (pages.informationSuffix) title += pages.informationSuffix(s);
  r.drawReportHeading();
  ui.printCentred(3, title);
  out_.copyFirstRow = 1;
  con.locate(6, 1);
  r.printProblemBlock();
  r.printDataListing();
  r.copyPage();
  if (s.dataState != 2) return;

  title = "Results";
  if (pages.resultsSuffix) title += pages.resultsSuffix(s);
  r.newPageTitled(title);
  r.resetSettings();
  pages.results(r);
}

}  // namespace view

void registerZorView(Registry& r) {
  r.add(Programs::ZORVIEW, [](Context& ctx) { return std::make_unique<view::ZorView>(ctx); });
}

}  // namespace zor
