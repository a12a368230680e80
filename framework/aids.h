// The teacher's aids, turned on for a session with zor --aids: under every
// prompt for a critical value a line gives the value the package would use
// and what it is for, and every report of a test gives the p-value of its
// statistic. The student still types the critical value. Without --aids none
// of this is shown, and every screen, report and file is as it always was.
// The values come from framework/distributions.h.
#pragma once

#include <string>
#include <string_view>

#include "framework/shared_state.h"
#include "framework/ui.h"

namespace zor::aids {

inline bool on(const SharedState& s) { return s.aids; }

// The aid line of a critical-value prompt: the distribution, its degrees of
// freedom, alpha as typed and the value to three decimals ("t, 9 DOF, alpha
// .05 two sided: 2.262", "F, 2 and 27 DOF, alpha .05: 3.354"); "undefined"
// in place of a value that does not exist (alpha 0, no degrees of freedom).
std::string tLine(double alpha, double dof, bool twoSided);
std::string fLine(double alpha, double numeratorDof, double denominatorDof);
std::string chiSquareLine(double alpha, double dof);
std::string zLine(double alpha, bool twoSided);
// The sample size's critical z values, where the screen does not say whether
// the test is one or two sided: both for alpha ("z, alpha .05: one sided
// 1.645, two sided 1.960"), and beta's, which is one sided ("z, beta .2:
// 0.842").
std::string zAlphaBothSidesLine(double alpha);
std::string zBetaLine(double beta);

// The p-value as a report prints it: "p = 0.00283", and "p < 0.00001" below
// that; empty for a p-value that is not a number (the statistic is
// undefined, and so is its decision).
std::string pValueText(double p);

// With the aids on, shows a prompt's aid line at the row and column in the
// prompt's colours (the Messages colour of the screen kind), and leaves the
// cursor and the colours where they were, at the answer.
void showPromptAid(Ui& ui, int row, int column, std::string_view line);

}  // namespace zor::aids
