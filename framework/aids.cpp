#include "framework/aids.h"

#include <algorithm>
#include <cmath>

#include "framework/distributions.h"
#include "framework/numbers.h"

namespace zor::aids {

namespace {

// A typed value or a number of degrees of freedom: ".05", "9".
std::string bare(double v) { return withoutSignBlank(textDoubleExact(v)); }

std::string alphaText(double alpha, const char* sides) { return "alpha " + bare(alpha) + sides; }

const char* sidesText(bool twoSided) { return twoSided ? " two sided" : " one sided"; }

// Three decimals; a value of eleven digits or more (an alpha of 1E-12) in the
// exponent form, so that the line stays on its row.
std::string valueText(double v) {
  if (!std::isfinite(v)) return "undefined";
  if (std::fabs(v) >= 1e10) return withoutSignBlank(textRounded(v, 7));
  return (v < 0 ? "-" : "") + fixedDigits(std::fabs(v), 3);
}

}  // namespace

std::string tLine(double alpha, double dof, bool twoSided) {
  return "t, " + bare(dof) + " DOF, " + alphaText(alpha, sidesText(twoSided)) + ": " +
         valueText(dist::tCritical(alpha, dof, twoSided));
}

std::string fLine(double alpha, double numeratorDof, double denominatorDof) {
  return "F, " + bare(numeratorDof) + " and " + bare(denominatorDof) + " DOF, " + alphaText(alpha, "") + ": " +
         valueText(dist::fCritical(alpha, numeratorDof, denominatorDof));
}

std::string chiSquareLine(double alpha, double dof) {
  return "chi-square, " + bare(dof) + " DOF, " + alphaText(alpha, "") + ": " +
         valueText(dist::chiSquareCritical(alpha, dof));
}

std::string zLine(double alpha, bool twoSided) {
  return "z, " + alphaText(alpha, sidesText(twoSided)) + ": " + valueText(dist::zCritical(alpha, twoSided));
}

std::string zAlphaBothSidesLine(double alpha) {
  return "z, " + alphaText(alpha, "") + ": one sided " + valueText(dist::zCritical(alpha, false)) + ", two sided " +
         valueText(dist::zCritical(alpha, true));
}

std::string zBetaLine(double beta) { return "z, beta " + bare(beta) + ": " + valueText(dist::zCritical(beta, false)); }

std::string pValueText(double p) {
  if (std::isnan(p)) return "";
  if (p < 0.00001) return "p < 0.00001";
  return "p = " + fixedDigits(p, 5);
}

void showPromptAid(Ui& ui, int row, int column, std::string_view line) {
  if (!on(ui.state())) return;
  Console& con = ui.con();
  const int keepRow = con.row();
  const int keepCol = con.col();
  const int keepFg = con.foreground();
  const int keepBg = con.backgroundColor();
  ui.useMessage();
  // Never into column 80, which would wrap to the next row.
  con.printAt(row, column, line.substr(0, static_cast<std::size_t>(std::max(0, 80 - column))));
  con.color(keepFg, keepBg);
  con.locate(keepRow, keepCol);
}

}  // namespace zor::aids
