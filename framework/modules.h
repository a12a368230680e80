// The twelve modules: their codes, names and description lines, in the order
// of the main menu. Programs compare the module by its constant, never by its
// code's text; the codes themselves stand only here.
#pragma once

#include <array>
#include <string_view>

#include "framework/names.h"
#include "framework/shared_state.h"

namespace zor {

enum class Module { None, DBAS, DSTA, PROB, RAND, HYPT, CHIS, SREG, MREG, ANOV, NPAR, BAYN, TIMS };

// The stretch of the quick-review text a module shows: items skipped, then
// items shown.
struct ReviewStretch {
  int skipped = 0;
  int shown = 0;
};

struct ModuleInfo {
  Module module;
  std::string_view code;  // the four capitals every screen shows
  std::string_view name;  // as the main menu shows it
  // The leading and trailing blanks of the description lines belong to them:
  // the options menu centres them.
  std::string_view description1;
  std::string_view description2;
  ProgramName program;  // the program the main menu starts for it
  int exampleRecord;    // its problem's record in the example file (1-7), 0 for none
  ReviewStretch review;
};

inline constexpr std::array<ModuleInfo, 12> kModules = {{
    {Module::DBAS, "DBAS", "Data Base Management", "", "", Programs::ZORDBAS, 0, {}},
    {Module::DSTA, "DSTA", "Descriptive Statistics", " THIS PROGRAM COMPUTES A NUMBER OF STATISTICAL PARAMETERS ",
     " FOR BOTH RAW AND GROUP DATA ", Programs::ZORFULL, 1, {0, 19}},
    {Module::PROB, "PROB", "Probability Functions", " THIS PROGRAM CALCULATES PROBABILITY VALUES ",
     " FOR SELECTED STATISTICAL FUNCTIONS ", Programs::ZORPRRA, 0, {19, 14}},
    {Module::RAND, "RAND", "Random Sampling", " THIS PROGRAM GENERATES MULTIPLE DIGIT RANDOM NUMBERS ",
     " AND ILLUSTRATES THE CENTRAL LIMIT THEOREM ", Programs::ZORPRRA, 0, {33, 13}},
    {Module::HYPT, "HYPT", "Hypothesis Testing",
     " THIS PROGRAM PERFORMS HYPOTHESIS TESTING FOR ONE OR TWO POPULATIONS ", " WITH SMALL OR LARGE SAMPLES ",
     Programs::ZORFULL, 0, {46, 15}},
    {Module::CHIS, "CHIS", "Chi-Square Analysis", " THIS PROGRAM PERFORM CHI-SQUARE ANALYSIS FOR BOTH ",
     " GOODNESS OF FIT AND TESTS FOR INDEPENDENCE ", Programs::ZORFULL, 2, {61, 14}},
    {Module::SREG, "SREG", "Bi-Variate Analysis", " THIS PROGRAM DEVELOPS A REGRESSION LINE ",
     " FOR A SINGLE INDEPENDENT VARIABLE ", Programs::ZORFULL, 3, {75, 16}},
    {Module::MREG, "MREG", "Multiple Variable Regression", " THIS PROGRAM DEVELOPS A REGRESSION LINE ",
     " FOR TWO TO NINE INDEPENDENT VARIABLES ", Programs::ZORFULL, 4, {91, 16}},
    {Module::ANOV, "ANOV", "Analysis of Variance", " THIS PROGRAM PERFORMS AN ANALYSIS OF VARIANCE ",
     " FOR ONE OR TWO INDEPENDENT VARIABLES ", Programs::ZORFULL, 5, {107, 17}},
    {Module::NPAR, "NPAR", "Non-Parametric Statistics",
     " THIS PROGRAM CONTAINS SEVERAL STATISTICAL PROCEDURES FOR ANALYZING ",
     " DISTRIBUTION FREE APPLICATIONS, INCLUDING RANK ORDER PROBLEMS ", Programs::ZORFULL, 6, {124, 18}},
    {Module::BAYN, "BAYN", "Bayesian Analysis",
     " THIS PROGRAM COMPUTES REVISED MARGINAL AND CONDITIONAL PROBABILITIES ", " FROM PRIOR PROBABILITY DATA ",
     Programs::ZORBAYN, 0, {142, 17}},
    {Module::TIMS, "TIMS", "Time Series Analysis",
     " THIS PROGRAM DEVELOPS A TIME SERIES MODEL USING MOVING AVERAGES, ",
     " EXPONENTIAL SMOOTHING, AND REGRESSION TECHNIQUES ", Programs::ZORFULL, 7, {159, 18}},
}};

// The module's row of the table (for None: empty texts and ZORMENU).
const ModuleInfo& moduleInfo(Module m);

// The four-letter code of a module ("" for None).
std::string_view moduleCodeOf(Module m);

// The module whose code moduleCode holds; None for any other text.
Module moduleOf(const SharedState& s);

inline bool isModule(const SharedState& s, Module m) { return moduleOf(s) == m; }

// Puts the module's code, name and description lines into the shared state
// block, as the main menu does on a module choice.
void selectModule(SharedState& s, Module m);

// Clears what the module's calculation wrote into the data table (its
// contract header says what), as the graphics program does before the
// options menu; the set-up list too, for every module but HYPT and MREG.
void clearWorkAreas(SharedState& s);

}  // namespace zor
