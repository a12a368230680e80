// The test statistics form: the alpha error and the critical value of the
// test statistic, which for more than 30 values and the usual alpha errors is
// taken from the normal table.
#include "framework/aids.h"
#include "framework/numbers.h"
#include "hypothesis/zorhypt.h"
#include "platform/glyphs.h"

namespace zor {

namespace {

// The normal table's critical value for alpha .01, .05 or .1 (compared in
// single precision); 0 for another alpha.
double tableCriticalValue(double typedAlpha, bool twoSided) {
  const float alpha = static_cast<float>(typedAlpha);
  if (alpha == 0.01f) return twoSided ? 2.58 : 2.33;
  if (alpha == 0.05f) return twoSided ? 1.96 : 1.645;
  if (alpha == 0.1f) return twoSided ? 1.645 : 1.28;
  return 0;
}

}  // namespace

// The critical value the label asks for: t with the form's degrees of
// freedom, or z.
std::string ZorHypt::criticalValueAid() const {
  return hypt::isTStatistic(s) ? aids::tLine(s.alphaError, s.degreesOfFreedom, twoSided())
                                : aids::zLine(s.alphaError, twoSided());
}

// The label of the critical value and the degrees of freedom, from the
// sample sizes as they are now.
void ZorHypt::setStatisticLabel() {
  s.formLabels[hypt::label::kCriticalValue] =
      std::string("Test Statistic (Critical ") + hypt::statisticLetter(s) + "-value)";
  const int n1 = s.pointCount[1];
  s.degreesOfFreedom = static_cast<float>(twoUnmatched() ? n1 + s.pointCount[2] - 2 : n1 - 1);
}

// A number at column 60 of the row: Up and F ask again; Down keeps the
// current value when editing.
void ZorHypt::askStatistic(int row, float lo, float hi, double& field) {
  for (;;) {
    con.locate(row, 60);
    const Number n = formNumber(lo, hi, std::string());
    if (n.move == Move::Value) {
      field = n.value;
      return;
    }
    if (n.move == Move::Down && editing()) return;
  }
}

void ZorHypt::testStatisticsForm() {
  ui.kind = editing() ? kind::kEditData : kind::kNewEntry;
  ui.clearScreenWithTitle();
  ui.useMisc();
  ui.printCentred(3, s.moduleName + " - " + (editing() ? "Edit Test Statistics" : "Enter Test Statistics"));
  ui.useInput();
  con.printAt(6, 5, "Degrees of Freedom: " + plainSingle(s.degreesOfFreedom));
  if (editing()) {
    con.printAt(23, 18, "Use " + glyph::text({glyph::arrowDown}) + " to skip over entry (keep current value).");
    ui.useMisc();
    con.printAt(10, 5, "Current Alpha Error: " + plainDoubleExact(s.alphaError));
  }
  ui.useMessage();
  con.printAt(12, 5, "Enter Alpha Error (0-1) and " + s.promptSuffix);
  askStatistic(12, 0, 1, s.alphaError);
  ui.useInput();
  con.printAt(12, 60, formatUsing("  #####.### ", s.alphaError));
  if (editing()) {
    ui.useMisc();
    con.printAt(16, 5, "Current " + s.formLabels[hypt::label::kCriticalValue] + plainDoubleExact(s.criticalValue));
  }
  const double table = s.pointCount[1] > 30 ? tableCriticalValue(s.alphaError, twoSided()) : 0.0;
  if (table != 0) {
    s.criticalValue = table;
    ui.useMessage();
    con.printAt(18, 5, s.formLabels[hypt::label::kCriticalValue] + plainDoubleExact(s.criticalValue));
  } else {
    ui.useMessage();
    con.printAt(18, 5, "Enter " + s.formLabels[hypt::label::kCriticalValue] + " and " + s.promptSuffix);
    aids::showPromptAid(ui, 19, 5, criticalValueAid());
    askStatistic(18, -1e10f, 1e10f, s.criticalValue);
  }
  ui.pause(3000);
}

}  // namespace zor
