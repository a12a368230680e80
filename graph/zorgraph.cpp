// ZORGRAPH's flow: the replace-with-group question of converted raw data,
// "Want Graphics?" when the module's results have a chart (graph/charts.h),
// the chart and its printer copy, the clean-up and the hand-over to the
// options menu.
#include "graph/zorgraph.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/modules/dsta.h"
#include "framework/output.h"
#include "framework/programs.h"
#include "graph/charts.h"

namespace zor {

void ZorGraph::run() {
  // Converted raw data keep their mark until their chart has been offered,
  // whatever the answer to the question: the chart is of the groups computed
  // for them. It is cleared before the hand-over, so the question is asked
  // only once.
  const bool converted = isModule(s, dsta::kModule) && dsta::isConverted(s);
  if (converted && askInBox("Want to replace raw data with group?", 22) == 'Y') replaceRawDataWithGroups();
  const graph::ModuleChart& chart = graph::chartFor(moduleOf(s));
  if (chart.exists && chart.exists(s) && askInBox("Want Graphics?", 24) == 'Y') {
    ui.kind = kind::kNewEntry;
    chart.draw(ui, s);
    copyScreenToPrinter();
  }
  if (converted) s.problemOption2 = 0;
  clearWorkAreas();
  handOverWithRetry(Programs::ZORFULL);
}

char ZorGraph::askInBox(std::string_view question, int column) {
  ui.kind = kind::kEditData;
  con.locate(18, 1);
  ui.drawBlockBox(20, 178, 4);
  ui.useInput();
  ui.printAt(20, column, question);
  ui.printAt(21, column, "Enter Y/N and " + s.promptSuffix);
  return ui.readChoice("YN");
}

void ZorGraph::replaceRawDataWithGroups() {
  // The classes come from the calculation's own columns, whatever a report
  // page did with the data columns while it printed.
  dsta::putClassesInDataColumns(s);
  // The table no longer holds what the data file holds: a later save asks
  // for a name instead of writing the groups over the raw data.
  s.currentFileName.clear();
}

std::string chartPrinterLine(const Console& con, int row) {
  std::string line;
  for (int c = 1; c <= 79; ++c) {
    const std::uint8_t ch = con.charAt(row, c);
    char out = static_cast<char>(ch);
    if (ch == 219 || ch == 177) {
      out = 'X';
    } else if (ch == 176) {
      out = 'O';
    } else if (ch == 254) {
      out = 'o';
    } else if (ch == 4) {
      out = 'v';
    } else if (ch < 32 || ch > 127) {
      out = '*';
    }
    line += out;
  }
  return line;
}

void ZorGraph::copyScreenToPrinter() {
  ui.useMisc();
  con.print("Send Copy to Printer (Y/N) ");
  if (ui.readChoice("YN") == 'N') return;
  // The prompt puts back the cells under its box, so the copy is the chart.
  if (printerReadyPrompt(ui) == 'S') return;
  std::vector<std::string> lines;
  for (int row = 1; row <= 24; ++row) lines.push_back(chartPrinterLine(con, row));
  printLines(ui, machine.printer, lines, ReportLayout::Viewer);
}

void ZorGraph::clearWorkAreas() {
  ui.showWaitBox(24, 3);
  zor::clearWorkAreas(s);
}

void registerZorGraph(Registry& r) {
  r.add(Programs::ZORGRAPH, [](Context& ctx) { return std::make_unique<ZorGraph>(ctx); });
}

}  // namespace zor
