// ZORCHART: the three structure charts, paged with the cursor keys; paging
// forward from the last one hands over to the program named in entryMode.
#include <memory>

#include "charts/chart_tables.h"
#include "framework/program.h"
#include "framework/programs.h"
#include "platform/glyphs.h"

namespace zor {

namespace {

using charts::ChartBox;
using charts::ChartDefinition;
using charts::Connector;

// Index into the colour tables of s: each colour this program sets is looked up with it.
constexpr int kKind = kind::kNewEntry;

class ZorChart : public Program {
 public:
  explicit ZorChart(Context& ctx) : Program(ctx) {}

  void run() override { showStructureCharts(); }

 private:
  // The chart number moves only by what waitForPageKey returns: one up or one down. After chart 2
  // the right key gives 3, the size of the table, so the loop ends and the handover follows; the
  // handover must not come back, as the method is marked noreturn.
  [[noreturn]] void showStructureCharts() {
    ui.kind = kKind;
    const auto& charts = charts::structureCharts();
    int chart = 0;
    while (chart < static_cast<int>(charts.size())) {
      const ChartDefinition& c = charts[static_cast<std::size_t>(chart)];
      drawStructureChart(c);
      // The last box drawn may have left a text colour set, so the border colour is chosen again.
      // The connectors' tees replace frame characters already on the screen and would be lost if
      // the boxes came later.
      con.color(s.border[kKind]);
      for (const Connector& k : c.connectors) drawConnector(k);
      chart = waitForPageKey(c, chart);
    }
    // An empty return name would only ever ask for a program that does not exist.
    handOverToProgramNamed(s.entryMode.empty() ? Programs::ZORMENU.text() : std::string_view(s.entryMode));
  }

  void drawStructureChart(const ChartDefinition& c) {
    con.color(s.inputColor[kKind], s.background[kKind]);
    con.cls();
    con.printAt(1, 1, c.title);
    for (std::size_t b = 0; b < c.boxes.size(); ++b) {
      // Set again for each box, because drawChartBox changes to text colours once its frame
      // stands.
      con.color(s.border[kKind]);
      drawChartBox(c, b);
    }
  }

  void drawChartBox(const ChartDefinition& c, std::size_t index) {
    using namespace glyph;
    const ChartBox& b = c.boxes[index];
    const int inner = b.width - 2;
    // Both frame lines count in the width: a box at column 10 with width 5 has its right line in
    // column 14 and 3 columns inside.
    const int right = b.col + b.width - 1;
    const int bottom = b.row + b.height - 1;
    // The inside is not cleared: the screen was cleared for the chart.
    con.printAt(b.row, b.col, text({singleTopLeft, {singleHorizontal, inner}}));
    putAt(b.row, right, singleTopRight);
    for (int r = b.row + 1; r < bottom; ++r) {
      con.printAt(r, b.col, text({singleVertical}));
      putAt(r, right, singleVertical);
    }
    con.printAt(bottom, b.col, text({singleBottomLeft, {singleHorizontal, inner}}));
    putAt(bottom, right, singleBottomRight);

    const int first = index == 0 ? c.firstBoxTextRow : 1;
    for (std::size_t l = 0; l < b.lines.size(); ++l) {
      int fg = index == 0 ? s.messageColor[kKind] : s.inputColor[kKind];
      // The heading colour wins over the colour chosen above, in box 0 as well.
      if (b.heading && l <= 1) fg = s.miscColor[kKind];
      con.color(fg);
      con.printAt(b.row + first + static_cast<int>(l), b.col + 1, b.lines[l]);
    }
  }

  void drawConnector(const Connector& k) {
    using namespace glyph;
    switch (k.kind) {
      case Connector::Kind::Vertical:
        putAt(k.row, k.col, singleTopTee);
        // The bars fill what the two tees leave: with row 5 and n 4 the tees stand in rows 5 and 8
        // and the bars in 6 and 7. With n 2 the loop draws nothing.
        for (int r = k.row + 1; r <= k.row + k.n - 2; ++r) putAt(r, k.col, singleVertical);
        putAt(k.row + k.n - 1, k.col, singleBottomTee);
        break;
      case Connector::Kind::Horizontal:
        con.printAt(k.row, k.col, text({singleLeftTee, {singleHorizontal, k.n - 2}}));
        putAt(k.row, k.col + k.n - 1, singleRightTee);
        break;
      case Connector::Kind::Glyphs:
        con.printAt(k.row, k.col, k.text);
        break;
    }
  }

  void putAt(int row, int col, std::uint8_t code) { con.putCharAt(row, col, code); }

  // The paging hint on row 25, then the keys until one changes the chart.
  int waitForPageKey(const ChartDefinition& c, int chart) {
    using namespace glyph;
    con.color(s.miscColor[kKind]);
    con.locate(25, c.hintColumn);
    // Chart 0 has nothing before it, so it shows no hint for going back, and the left key is
    // ignored below; the index can't become negative.
    if (chart > 0) con.print(text({pointerLeft}) + "- to go back, ");
    con.print("-" + text({pointerRight}) + " to " + c.onward);
    for (;;) {
      const Key k = con.waitKey();
      if (k.isExt(key::kRight)) return chart + 1;
      if (k.isExt(key::kLeft) && chart > 0) return chart - 1;
    }
  }
};

}  // namespace

void registerZorChart(Registry& r) {
  r.add(Programs::ZORCHART, [](Context& ctx) { return std::make_unique<ZorChart>(ctx); });
}

}  // namespace zor
