// ZORGRAPH's flow: the replace-with-group question of converted raw data,
// "Want Graphics?" when the module's results have a chart, the chart and its
// printer copy, the clean-up and the hand-over to the options menu.
#include "graph/zorgraph.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/output.h"
#include "framework/programs.h"
#include "graph/frequency_chart.h"
#include "graph/work_areas.h"

namespace zor {

void ZorGraph::run() {
  if (isModule(s, Module::DSTA) && s.problemOption2 == 1) {
    // Cleared before the question, so that it is asked only once.
    s.problemOption2 = 0;
    if (askInBox("Want to replace raw data with group?", 22) == 'Y') replaceRawDataWithGroups();
  }
  if (chartExists() && askInBox("Want Graphics?", 24) == 'Y') {
    ui.kind = kind::kNewEntry;
    drawChart();
    copyScreenToPrinter();
  }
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
  // The classes come from the calculation's own columns 5-7, whatever a
  // report page did with columns 1 and 4 while it printed.
  auto& t = s.dataTable;
  const int groups = std::clamp(s.observationCount, 0, 100);
  for (int j = 1; j <= groups; ++j) {
    t[1][j] = t[5][j];
    t[2][j] = t[6][j];
    t[3][j] = t[7][j];
  }
  s.problemOption1 = 1;
  for (int k = 1; k <= 3; ++k) s.pointCount[k] = groups;
  s.columnName[1] = "Lower";
  s.columnName[2] = "Upper";
  s.columnName[3] = "Count";
  s.columnCount = 3;
  // The table no longer holds what the data file holds: a later save asks
  // for a name instead of writing the groups over the raw data.
  s.currentFileName.clear();
}

bool ZorGraph::chartExists() const {
  // The charts of the other modules come with their calculations.
  if (isModule(s, Module::DSTA)) return s.problemOption1 == 1 && s.results.tableRows > 0;
  return false;
}

void ZorGraph::drawChart() {
  if (isModule(s, Module::DSTA)) {
    std::vector<graph::FrequencyClass> classes;
    const int k = std::min(s.results.tableRows, 20);
    for (int i = 1; i <= k; ++i) {
      classes.push_back({s.dataTable[1][i], s.dataTable[2][i], s.results.resultTable[i][3]});
    }
    graph::drawRelativeFrequencyChart(ui, classes);
  }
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
  graph::clearCalculationAreas(s);
}

void registerZorGraph(Registry& r) {
  r.add(Programs::ZORGRAPH, [](Context& ctx) { return std::make_unique<ZorGraph>(ctx); });
}

}  // namespace zor
