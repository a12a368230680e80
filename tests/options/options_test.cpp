/*
 * Drives the options menu with scripted keys and checks the screen cells, the shared state it
 * leaves and the program it hands over to. Each test builds an Options for a module code, may
 * change its state, files or faults, and then runs a key script; how the run ended tells whether
 * the menu was still waiting, had handed over or had quit. Loaded examples go through
 * checkProblem, which compares their stored critical values with ones computed here from the t, F
 * and chi-square distributions. The quick-review tests compare the screen with the item file read
 * separately by reviewItems. The last tests walk from the start-up program through the main menu,
 * once in process and once through the zor command.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framework/programs.h"
#include "platform/failure.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

// The description strings carry a blank at each end. Those blanks count in the centring: the first
// DSTA line is 58 characters with them, hence its start in column (80 - 58) / 2 = 11.
struct Module {
  const char* code;
  const char* name;
  const char* description1;
  const char* description2;
};

const std::vector<Module>& problemModules() {
  // Built once, on the first call, and kept until the program ends, so the reference that module()
  // returns into it stays valid.
  static const std::vector<Module> modules = {
      {"DSTA", "Descriptive Statistics", " THIS PROGRAM COMPUTES A NUMBER OF STATISTICAL PARAMETERS ",
       " FOR BOTH RAW AND GROUP DATA "},
      {"HYPT", "Hypothesis Testing", " THIS PROGRAM PERFORMS HYPOTHESIS TESTING FOR ONE OR TWO POPULATIONS ",
       " WITH SMALL OR LARGE SAMPLES "},
      {"CHIS", "Chi-Square Analysis", " THIS PROGRAM PERFORM CHI-SQUARE ANALYSIS FOR BOTH ",
       " GOODNESS OF FIT AND TESTS FOR INDEPENDENCE "},
      {"SREG", "Bi-Variate Analysis", " THIS PROGRAM DEVELOPS A REGRESSION LINE ",
       " FOR A SINGLE INDEPENDENT VARIABLE "},
      {"MREG", "Multiple Variable Regression", " THIS PROGRAM DEVELOPS A REGRESSION LINE ",
       " FOR TWO TO NINE INDEPENDENT VARIABLES "},
      {"ANOV", "Analysis of Variance", " THIS PROGRAM PERFORMS AN ANALYSIS OF VARIANCE ",
       " FOR ONE OR TWO INDEPENDENT VARIABLES "},
      {"NPAR", "Non-Parametric Statistics",
       " THIS PROGRAM CONTAINS SEVERAL STATISTICAL PROCEDURES FOR ANALYZING ",
       " DISTRIBUTION FREE APPLICATIONS, INCLUDING RANK ORDER PROBLEMS "},
      {"TIMS", "Time Series Analysis", " THIS PROGRAM DEVELOPS A TIME SERIES MODEL USING MOVING AVERAGES, ",
       " EXPONENTIAL SMOOTHING, AND REGRESSION TECHNIQUES "},
  };
  return modules;
}

const Module& module(const std::string& code) {
  for (const auto& m : problemModules()) {
    if (code == m.code) return m;
  }
  // A mistyped code in a test stops here by exception instead of running the menu with empty
  // names.
  throw std::runtime_error("no module " + code);
}

// The options menu of a module, entered as from the main menu.
struct Options {
  // Open to the tests, which set state, files and faults after construction and before run(), and
  // read the screen and the state afterwards.
  TestMachine m;
  explicit Options(const std::string& code) {
    // Only the menu program is registered. A choice that hands over to another program therefore
    // ends the run as Unregistered, with lastProgram() naming the target and the state as the menu
    // left it.
    m.use({registerZorFull});
    const Module& mod = module(code);
    m.state.moduleCode = mod.code;
    m.state.moduleName = mod.name;
    m.state.moduleDescription1 = mod.description1;
    m.state.moduleDescription2 = mod.description2;
  }
  // With an empty script the menu is drawn and the run ends as ScriptEnded at its first question,
  // which leaves the whole menu on the screen to be examined.
  RunResult run(const std::string& keys) {
    m.keys(keys);
    return m.run("ZORFULL");
  }
};

std::string slurp(const fs::path& p) {
  // Binary mode keeps carriage returns, so callers see the bytes as stored. A file that cannot be
  // opened yields an empty string, not an error.
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The items of the quick-review file as shipped, read here on their own:
// one item a line, a quoted item loses its quotes.
std::vector<std::string> reviewItems() {
  std::vector<std::string> items;
  std::istringstream in(slurp(sourceDir() / "disk" / "ZOR-QUI"));
  for (std::string line; std::getline(in, line);) {
    // The carriage return has to go before the quote test below; with it still at the end, the
    // closing quote would not be the last character and both quotes would stay.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The length test keeps a line of one single quote from counting as both opening and closing
    // quote, which would make size() - 2 wrap around.
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
    items.push_back(line);
  }
  return items;
}

// ---------------------------------------------------------------- critical values
// Worked out here from the distributions, independently of the program.

double logBeta(double a, double b) { return std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b); }

// Continued fraction of the regularised incomplete beta function.
double betaFraction(double a, double b, double x) {
  // Stands in for a denominator or numerator that comes out at zero, so that the divisions of the
  // Lentz scheme below stay finite.
  const double tiny = 1e-300;
  double c = 1, d = 1 - (a + b) * x / (a + 1);
  if (std::fabs(d) < tiny) d = tiny;
  d = 1 / d;
  double h = d;
  for (int m = 1; m <= 500; ++m) {
    // Each pass applies two coefficients of the fraction, the even one here and the odd one below.
    // For m = 1 this is (b - 1)x / ((a + 1)(a + 2)).
    double aa = m * (b - m) * x / ((a + 2 * m - 1) * (a + 2 * m));
    d = 1 + aa * d;
    if (std::fabs(d) < tiny) d = tiny;
    c = 1 + aa / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1 / d;
    h *= d * c;
    aa = -(a + m) * (a + b + m) * x / ((a + 2 * m) * (a + 2 * m + 1));
    d = 1 + aa * d;
    if (std::fabs(d) < tiny) d = tiny;
    c = 1 + aa / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1 / d;
    const double del = d * c;
    h *= del;
    // The last factor no longer changes the product in the digits that matter. If that never
    // happens, the value after 500 passes is returned as it stands.
    if (std::fabs(del - 1) < 1e-14) break;
  }
  return h;
}

double incompleteBeta(double a, double b, double x) {
  // The two ends are settled first because the logarithms below would be infinite there. The t
  // distribution reaches the upper one: t = 0 gives x = 1.
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  // x^a (1 - x)^b / B(a, b), formed in logarithms so that the powers and gamma functions cannot
  // overflow on their own.
  const double front = std::exp(a * std::log(x) + b * std::log(1 - x) - logBeta(a, b));
  // The fraction converges quickly only below this bound; above it the identity I_x(a, b) = 1 -
  // I_(1-x)(b, a) is used, and front serves both since it is the same under that swap. For t =
  // 2.228 with 10 degrees, a = 5 and b = 0.5 give a bound of 0.8, x is about 0.668, and the direct
  // form is taken.
  if (x < (a + 1) / (a + b + 2)) return front * betaFraction(a, b, x) / a;
  return 1 - front * betaFraction(b, a, 1 - x) / b;
}

double tCdf(double t, double df) {
  // The area beyond |t| on one side. At t = 0 the beta function is 1, the tail 0.5 and the result
  // 0.5; a negative t returns the tail itself.
  const double tail = 0.5 * incompleteBeta(df / 2, 0.5, df / (df + t * t));
  return t >= 0 ? 1 - tail : tail;
}

// Expects f of 0 or more. For f = 3.10 with 3 and 20 degrees, x = 9.3 / 29.3, about 0.317, with
// parameters 1.5 and 10.
double fCdf(double f, double d1, double d2) { return incompleteBeta(d1 / 2, d2 / 2, d1 * f / (d1 * f + d2)); }

// The regularised lower incomplete gamma function by its series.
double chiSquareCdf(double x, double df) {
  const double a = df / 2;
  const double z = x / 2;
  // The series is 1/a + z/(a(a+1)) + z^2/(a(a+1)(a+2)) and so on, each term made from the one
  // before. The sum grows roughly like e^z; the first midpoint of quantile, x = 500 and so z =
  // 250, still fits a double.
  double term = 1 / a;
  double sum = term;
  for (int n = 1; n < 1000; ++n) {
    term *= z / (a + n);
    sum += term;
    // The terms rise while a + n is below z and fall afterwards, so a relative test against the
    // sum is what ends the loop without stopping early.
    if (term < sum * 1e-16) break;
  }
  return sum * std::exp(-z + a * std::log(z) - std::lgamma(a));
}

double quantile(const std::function<double(double)>& cdf, double p) {
  // Bisection over 0 to 1000, for a cdf that rises with its argument. An answer outside that range
  // comes out as the nearer end: a t quantile for p below 0.5 would be 0, not negative.
  double lo = 0, hi = 1000;
  // Two hundred halvings are far more than the digits of a double can tell apart, so no tolerance
  // is needed.
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    (cdf(mid) < p ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// alpha2 is the area of one tail. A two-sided test at 0.05 passes 0.025, and with 10 degrees gets
// 2.228; a one-sided test passes its whole alpha.
double tCritical(double alpha2, double df) {
  return quantile([&](double t) { return tCdf(t, df); }, 1 - alpha2);
}
// alpha is the upper tail, d1 the numerator degrees and d2 the denominator degrees. Swapping them
// gives a different value.
double fCritical(double alpha, double d1, double d2) {
  return quantile([&](double f) { return fCdf(f, d1, d2); }, 1 - alpha);
}
double chiSquareCritical(double alpha, double df) {
  return quantile([&](double x) { return chiSquareCdf(x, df); }, 1 - alpha);
}

// Anchors the functions above to printed tables before other tests rely on them. Each tolerance is
// half a unit of the table's last digit: 0.0005 for 2.228, 0.005 for 3.10.
TEST(CriticalValues, TheWorkedOutValuesAgreeWithTheTables) {
  EXPECT_NEAR(tCritical(0.025, 10), 2.228, 0.0005);
  EXPECT_NEAR(tCritical(0.01, 19), 2.539, 0.0005);
  EXPECT_NEAR(fCritical(0.05, 3, 20), 3.10, 0.005);
  EXPECT_NEAR(chiSquareCritical(0.05, 3), 7.815, 0.0005);
}

// ---------------------------------------------------------------- module checks

// The checks a module makes of a problem before it can be run, written out on
// the shared state. Returns what failed, empty when the problem passes.
std::string checkProblem(const SharedState& s) {
  // Failures are collected rather than returned one by one, so a test message shows everything
  // wrong with a record at once.
  std::ostringstream why;
  const int c = s.columnCount;
  // Returns at once because the count indexes the column arrays in the loops below, whose marks in
  // fillWithMarks also end at column 25.
  if (c < 1 || c > 25) return "column count " + std::to_string(c);
  for (int k = 1; k <= c; ++k) {
    if (s.pointCount[k] < 1 || s.pointCount[k] > 100) why << "points of column " << k << "; ";
    if (s.columnName[k].empty() || s.columnName[k].size() > 5) why << "name of column " << k << "; ";
    // Cells past the count must be zero. The example test fills the table with marks before
    // loading, so a value found here was left by the earlier problem.
    for (int j = s.pointCount[k] + 1; j <= 100; ++j) {
      if (s.dataTable[k][j] != 0) why << "value beyond the count in column " << k << "; ";
    }
  }
  // Stops at column 20 because the reset keeps columns 21 to 25; going further would report marks
  // that are meant to survive.
  for (int k = c + 1; k <= 20; ++k) {
    if (s.pointCount[k] != 0 || !s.columnName[k].empty()) why << "column " << k << " not empty; ";
    for (int j = 1; j <= 100; ++j) {
      if (s.dataTable[k][j] != 0) why << "value in column " << k << "; ";
    }
  }
  // Written as a negated range so that a NaN, for which every comparison is false, is reported as
  // well.
  if (!(s.alphaError >= 0 && s.alphaError <= 1)) why << "alpha; ";
  if (s.levelCount != 1) why << "level count; ";
  // Column 1 stands for all columns from here on; branches that need equally long columns also
  // test equalCounts.
  const int n = s.pointCount[1];
  bool equalCounts = true;
  for (int k = 2; k <= c; ++k) equalCounts = equalCounts && s.pointCount[k] == n;
  // The tolerance of 0.01 lets a critical value taken from a table with two or three decimals
  // pass, such as 3.10 for F(3, 20) at 0.05.
  auto near = [&](double got, double want, const char* what) {
    if (std::fabs(got - want) > 0.01) why << what << " " << got << " instead of " << want << "; ";
  };
  const std::string& m = s.moduleCode;
  if (m == "DSTA") {
    if (s.problemOption1 != 0 || c != 1) why << "raw data in one column; ";
    if (n < 2) why << "points; ";
  } else if (m == "CHIS") {
    // Goodness of fit in percentages: observations and expectations total 100.
    if (s.problemOption1 != 1 || c != 2 || !equalCounts) why << "goodness of fit in two columns; ";
    if (n < 2 || n > 10) why << "rows; ";
    double o = 0, e = 0;
    for (int j = 1; j <= n; ++j) {
      o += s.dataTable[1][j];
      e += s.dataTable[2][j];
      // The expectation is the divisor in the chi-square sum, so zero is refused along with
      // negative values.
      if (s.dataTable[2][j] <= 0) why << "expectation " << j << "; ";
    }
    if (std::fabs(o - e) >= 0.001 || std::fabs(o - 100) >= 0.001) why << "totals " << o << " " << e << "; ";
    // Since the totals are fixed, one row fewer than n is free: five rows give 4 degrees.
    near(s.degreesOfFreedom, n - 1, "degrees of freedom");
    near(s.criticalValue, chiSquareCritical(s.alphaError, s.degreesOfFreedom), "critical chi-square");
  } else if (m == "SREG") {
    if (c != 2 || !equalCounts || n < 4) why << "pairs; ";
    if (s.dependentVariable != 2) why << "dependent variable; ";
    // The slope and the intercept each cost one degree of freedom, so the four pairs required
    // above leave at least 2.
    near(s.degreesOfFreedom, n - 2, "degrees of freedom");
    // The test is two-sided, hence half of alpha in each tail.
    near(s.criticalValue, tCritical(s.alphaError / 2, s.degreesOfFreedom), "critical t");
  } else if (m == "MREG") {
    // Raw data, the dependent variable last.
    if (s.problemOption1 != 0 || c < 3 || c > 10 || !equalCounts) why << "raw data; ";
    // c columns mean c - 1 slopes and an intercept, c coefficients in all. One point more leaves
    // at least one error degree: three columns need four points.
    if (n < c + 1) why << "points; ";
    if (s.observationCount != n) why << "observations; ";
    if (s.dependentVariable != c) why << "dependent variable not last; ";
    if (s.problemOption2 < 0 || s.problemOption2 > 2) why << "regression type; ";
    near(s.degreesOfFreedom, n - c, "error degrees of freedom");
    near(s.criticalValue, tCritical(s.alphaError / 2, n - c), "critical t");
    // The numerator has one degree for each independent variable, c - 1, and the denominator the
    // same n - c as the t value above.
    near(s.criticalF, fCritical(s.alphaError, c - 1, n - c), "critical F");
  } else if (m == "ANOV") {
    if (c < 2 || c > 5) why << "groups; ";
    int total = 0;
    for (int k = 1; k <= c; ++k) total += s.pointCount[k];
    // The groups may differ in size, so the points are added up and one degree is taken off for
    // each group mean.
    near(s.degreesOfFreedom, total - c, "error degrees of freedom");
    near(s.criticalF, fCritical(s.alphaError, c - 1, total - c), "critical F");
  } else if (m == "NPAR") {
    if (s.problemOption1 < 1 || s.problemOption1 > 4 || c != 2) why << "test; ";
    // Options 3 and 4 compare the two columns row by row and need equal counts; options 1 and 2
    // accept samples of different size.
    if (s.problemOption1 >= 3 && !equalCounts) why << "pairs; ";
    if (s.alphaError <= 0) why << "alpha; ";
  } else if (m == "TIMS") {
    // A trend problem.
    if (s.problemOption1 != 0 || s.problemOption2 < 1 || s.problemOption2 > 3 || c != 1) why << "trend; ";
    if (n < 3) why << "periods; ";
    if (s.dependentVariable != 1) why << "dependent variable; ";
    // With option 2, criticalValue is no test limit but has to lie strictly between 0 and 1.
    if (s.problemOption2 == 2 && !(s.criticalValue > 0 && s.criticalValue < 1)) why << "smoothing; ";
  } else {
    // HYPT ends up here too: its example is built in, and a test of its own checks it field by
    // field.
    why << "no example for " << m;
  }
  return why.str();
}

// ---------------------------------------------------------------- the menu

TEST(OptionsMenu, ScreenTextsAndColours) {
  Options t("DSTA");
  EXPECT_EQ(t.run("").how, RunEnd::ScriptEnded);
  TestMachine& m = t.m;
  const SharedState& s = m.state;
  EXPECT_EQ(m.console.screen().border(), s.background[1]);
  EXPECT_EQ(m.text(1, 1, 50), s.screenTitle);
  EXPECT_EQ(m.fg(1, 2), 14);
  EXPECT_EQ(m.bg(1, 2), s.background[1]);
  // The description lines centred on rows 24 and 25.
  EXPECT_EQ(m.text(24, 11, 58), " THIS PROGRAM COMPUTES A NUMBER OF STATISTICAL PARAMETERS ");
  // 29 characters give (80 - 29) / 2 = 25.5, taken as 26.
  EXPECT_EQ(m.text(25, 26, 29), " FOR BOTH RAW AND GROUP DATA ");
  EXPECT_EQ(m.fg(24, 12), s.miscColor[1]);
  EXPECT_EQ(m.fg(25, 27), s.miscColor[1]);
  // Names start one column further right than the description formula gives: (80 - 22) / 2 + 1 =
  // 30.
  EXPECT_EQ(m.text(3, 30, 22), "Descriptive Statistics");
  EXPECT_EQ(m.fg(3, 30), s.border[1]);
  EXPECT_EQ(m.text(4, 30, 22), " PROGRAM OPTIONS MENU ");
  // The frame spans rows 4 to 17 and columns 15 to 65. Its four corners have different codes,
  // while both sides share 179.
  EXPECT_EQ(m.ch(4, 15), 218);
  EXPECT_EQ(m.ch(4, 16), 196);
  EXPECT_EQ(m.ch(4, 65), 191);
  EXPECT_EQ(m.ch(10, 15), 179);
  EXPECT_EQ(m.ch(16, 65), 179);
  EXPECT_EQ(m.ch(17, 15), 192);
  EXPECT_EQ(m.ch(17, 65), 217);
  EXPECT_EQ(m.fg(17, 20), s.border[1]);
  const std::vector<std::string> items = {
      "  =  ENTER DATA FROM KEYBOARD", "  =  ENTER DATA FROM DATA DISK", "  =  ENTER EXAMPLE PROBLEM",
      "  =  VIEW CURRENT PROBLEM",     "  =  EDIT CURRENT PROBLEM",      "  =  QUICK REVIEW",
      "  =  RUN PROBLEM",              "  =  RETURN TO MAIN MENU",       "  =  QUIT",
  };
  for (int i = 0; i < 9; ++i) {
    // Row 7 + i carries choice i + 1. The extra width of 3 is the digit with a blank on either
    // side, columns 25 to 27, so the item text begins in column 28.
    EXPECT_EQ(m.text(7 + i, 25, 3 + static_cast<int>(items[i].size())), " " + std::to_string(i + 1) + " " + items[i]);
    EXPECT_EQ(m.fg(7 + i, 26), s.messageColor[1]);
    // Column 26 is the digit's cell and column 31 lies in the item text, so both parts are shown
    // to have the same colour.
    EXPECT_EQ(m.fg(7 + i, 31), s.messageColor[1]);
  }
  EXPECT_EQ(m.text(20, 9, 62), "Enter number (1-9) for your selection from menu & hit ENTER ? ");
  EXPECT_EQ(m.fg(20, 9), s.inputColor[1]);
}

TEST(OptionsMenu, NamesAndDescriptionsAreCentredHalvesToEven) {
  // "Chi-Square Analysis" has 19 characters: (80 - 19) / 2 + 1 = 31.5, taken as 32.
  Options t("CHIS");
  t.run("");
  EXPECT_EQ(t.m.text(3, 32, 19), "Chi-Square Analysis");
  EXPECT_EQ(t.m.ch(3, 31), ' ');
  // 51 characters: (80 - 51) / 2 = 14.5, taken as 14.
  EXPECT_EQ(t.m.text(24, 14, 51), " THIS PROGRAM PERFORM CHI-SQUARE ANALYSIS FOR BOTH ");
  // An empty second line prints nothing on row 25.
  Options u("DSTA");
  u.m.state.moduleDescription2.clear();
  u.run("");
  EXPECT_EQ(u.m.row(25), std::string(80, ' '));
}

TEST(OptionsMenu, ViewEditAndRunNeedAProblem) {
  Options t("DSTA");
  // No problem is loaded. 4, 5 and 7 are refused with a beep; 0, 10, x and an empty answer are
  // passed over silently; 8 finally leaves, which proves that the menu kept asking after each of
  // them.
  RunResult r = t.run("4\n5\n7\n0\n10\nx\n\n8\n");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_EQ(t.m.lastProgram(), "ZORMENU");
  EXPECT_EQ(t.m.beeps(), 3);  // the data flash for 4, 5 and 7 only
  // The flash is gone again and the field is blank for the next answer.
  EXPECT_EQ(t.m.text(22, 30, 30), std::string(30, ' '));
  EXPECT_EQ(t.m.state.actionCode, 8);
}

// One menu choice: the state set before the run (dataState, option1 for problemOption1), the keys,
// and then the program reached and the two state fields expected after it.
struct HandOverCase {
  const char* module;
  int dataState;
  int option1;
  const char* keys;
  const char* program;
  const char* entryMode;
  int actionCode;
};

TEST(OptionsMenu, ChoicesHandOverToTheirPrograms) {
  // Editing HYPT depends on problemOption1: 1 goes to its own program, 0 to the general entry.
  // Running goes to ZORMREG for MREG and to ZORCALC for ANOV, and is still accepted with dataState
  // 2.
  const std::vector<HandOverCase> cases = {
      {"DSTA", 0, 0, "1\n", "ZORENTRY", "", 1},
      {"HYPT", 0, 0, "1\n", "ZORHYPT", "", 1},
      {"SREG", 0, 0, "2\n", "ZORDFOPP", "DATA", 1},  // actionCode 1 although the user chose 2
      {"ANOV", 1, 0, "4\n", "ZORVIEW", "keep", 4},
      {"DSTA", 1, 0, "4.6\n", "ZORENTRY", "EDIT", 5},  // 4.6 is taken as 5
      {"HYPT", 1, 1, "5\n", "ZORHYPT", "EDIT", 5},
      {"HYPT", 1, 0, "5\n", "ZORENTRY", "EDIT", 5},
      {"MREG", 1, 0, "7\n", "ZORMREG", "keep", 7},
      {"ANOV", 2, 0, "7\n", "ZORCALC", "keep", 7},
      {"NPAR", 0, 0, "8\n", "ZORMENU", "keep", 8},
  };
  for (const auto& c : cases) {
    // A new machine for each case, so nothing set by one choice can help the next to pass.
    Options t(c.module);
    t.m.state.dataState = c.dataState;
    t.m.state.problemOption1 = c.option1;
    // A marker that shows whether the choice writes entryMode. Entering and editing replace it,
    // entering with an empty string for the keyboard; viewing, running and returning leave it
    // alone.
    t.m.state.entryMode = "keep";
    RunResult r = t.run(c.keys);
    EXPECT_EQ(r.how, RunEnd::Unregistered) << c.module << " " << c.keys;
    EXPECT_EQ(t.m.lastProgram(), c.program) << c.module << " " << c.keys;
    EXPECT_EQ(t.m.state.entryMode, c.entryMode) << c.module << " " << c.keys;
    EXPECT_EQ(t.m.state.actionCode, c.actionCode) << c.module << " " << c.keys;
  }
  Options d("CHIS");
  // Choice 2 also sets fileKind, which the table above has no field for.
  d.run("2\n");
  EXPECT_EQ(d.m.state.fileKind, 1);
}

TEST(OptionsMenu, QuitClearsTheScreenAndEndsTheRun) {
  Options t("TIMS");
  RunResult r = t.run("9\n");
  EXPECT_EQ(r.how, RunEnd::Ended);
  EXPECT_EQ(t.m.state.actionCode, 9);
  // Whole rows are compared, so one character left anywhere on the screen is found.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(t.m.row(row), std::string(80, ' ')) << row;
}

// ---------------------------------------------------------------- problem reset

void fillWithMarks(SharedState& s) {
  for (int k = 0; k <= 25; ++k) {
    s.pointCount[k] = 50 + k;
    s.columnName[k] = "C" + std::to_string(k);
    // Each cell's mark tells its place: column 3, point 7 holds 3007.5. The half keeps even column
    // 0, point 0 from being zero, so a cleared cell can always be told from an untouched one.
    for (int j = 0; j <= 100; ++j) s.dataTable[k][j] = k * 1000 + j + 0.5;
  }
  for (int i = 0; i <= 10; ++i) {
    s.setupList[i] = 7;
    // Row 0 and column 0 are marked as well, because the reset is expected to start at index 1 and
    // leave them.
    for (int j = 0; j <= 12; ++j) s.summaryMatrix[i][j] = 3.5f;
  }
  s.columnCount = 9;
  s.levelCount = 3;
  s.problemOption1 = s.problemOption2 = s.problemOption3 = 2;
  s.alphaError = 0.1;
  s.criticalValue = s.criticalF = s.degreesOfFreedom = 9;
  s.dependentVariable = 4;
  s.currentFileName = "OLD";
  s.dataState = 1;
  // The reset is expected to leave this count and the form label below untouched, unlike the other
  // single fields set here.
  s.observationCount = 33;
  s.formLabels[1] = "kept";
}

TEST(ProblemReset, ClearsColumnsOneToTwentyAndLeavesTheWorkingAreas) {
  // Two modules, because the reset leaves dependentVariable at 1 for TIMS and at 0 for SREG.
  for (const char* code : {"SREG", "TIMS"}) {
    Options t(code);
    fillWithMarks(t.m.state);
    // Choice 2 resets the problem and then hands over to a program that is not registered, so the
    // state can be read before anything else changes it.
    RunResult r = t.run("2\n");
    ASSERT_EQ(r.how, RunEnd::Unregistered);
    const SharedState& s = t.m.state;
    for (int k = 1; k <= 20; ++k) {
      EXPECT_EQ(s.pointCount[k], 0) << k;
      EXPECT_EQ(s.columnName[k], "") << k;
      // ASSERT ends the test at the first wrong cell; with EXPECT a failed reset would report up
      // to two thousand of them.
      for (int j = 1; j <= 100; ++j) ASSERT_EQ(s.dataTable[k][j], 0) << k << "," << j;
      EXPECT_EQ(s.dataTable[k][0], k * 1000 + 0.5) << "point 0 of column " << k;
    }
    // Column 0 and columns 21 to 25 keep their counts, names and points, point 0 included.
    for (int k : {0, 21, 22, 23, 24, 25}) {
      EXPECT_EQ(s.pointCount[k], 50 + k) << k;
      EXPECT_EQ(s.columnName[k], "C" + std::to_string(k)) << k;
      for (int j = 0; j <= 100; ++j) ASSERT_EQ(s.dataTable[k][j], k * 1000 + j + 0.5) << k << "," << j;
    }
    EXPECT_EQ(s.setupList[0], 7);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(s.setupList[i], 0);
    for (int i = 0; i <= 10; ++i) {
      for (int j = 0; j <= 12; ++j) {
        EXPECT_EQ(s.summaryMatrix[i][j], i == 0 || j == 0 ? 3.5f : 0.0f) << i << "," << j;
      }
    }
    EXPECT_EQ(s.columnCount, 0);
    EXPECT_EQ(s.levelCount, 1);
    EXPECT_EQ(s.problemOption1 + s.problemOption2 + s.problemOption3, 0);
    EXPECT_EQ(s.alphaError, 0);
    EXPECT_EQ(s.criticalValue, 0);
    EXPECT_EQ(s.criticalF, 0);
    EXPECT_EQ(s.degreesOfFreedom, 0);
    EXPECT_EQ(s.dependentVariable, std::string(code) == "TIMS" ? 1 : 0);
    EXPECT_EQ(s.currentFileName, "");
    EXPECT_EQ(s.dataState, 0);
    EXPECT_EQ(s.observationCount, 33);
    EXPECT_EQ(s.formLabels[1], "kept");
  }
}

TEST(ProblemReset, EscAtTheKeyboardSetUpsFirstQuestionBringsTheProblemBack) {
  // The example in memory, then keyboard entry, then Esc at "Raw or Group
  // Data": the options menu with the example as it was.
  Options loaded("DSTA");
  // A second machine that only loads the example gives the values to expect, so the test does not
  // repeat the contents of the record.
  loaded.run("3\n");
  Options t("DSTA");
  // The entry program has to be registered here; otherwise choice 1 would end the run before its
  // first question could be reached.
  t.m.use({registerZorFull, registerZorEntry});
  t.run("3\n1\n{ESC}");
  const SharedState& s = t.m.state;
  const SharedState& before = loaded.m.state;
  EXPECT_TRUE(t.m.shows("PROGRAM OPTIONS MENU")) << t.m.screen();
  EXPECT_EQ(t.m.lastProgram(), "ZORFULL");
  EXPECT_EQ(s.dataState, 1);
  EXPECT_EQ(s.columnCount, before.columnCount);
  EXPECT_EQ(s.pointCount[1], before.pointCount[1]);
  EXPECT_EQ(s.columnName[1], before.columnName[1]);
  EXPECT_EQ(s.dataTable[1], before.dataTable[1]);
  EXPECT_EQ(s.problemOption1, before.problemOption1);
  // Once the problem is back, beforeSetUp must no longer be set.
  EXPECT_FALSE(s.beforeSetUp);
}

// ---------------------------------------------------------------- examples

TEST(Examples, EveryModuleLoadsItsExampleAndItPassesTheModulesChecks) {
  for (const char* code : {"DSTA", "CHIS", "SREG", "MREG", "ANOV", "NPAR", "TIMS"}) {
    Options t(code);
    // Marks in every column, so that anything the loading neither clears nor overwrites shows up
    // in checkProblem.
    fillWithMarks(t.m.state);
    RunResult r = t.run("3\n");
    // Loading returns to the menu, which then waits for a key the script does not have.
    EXPECT_EQ(r.how, RunEnd::ScriptEnded) << code;
    EXPECT_EQ(t.m.state.dataState, 1) << code;
    EXPECT_EQ(checkProblem(t.m.state), "") << code;
    // Run is accepted now that a problem is there.
    Options u(code);
    r = u.run("3\n7\n");
    EXPECT_EQ(r.how, RunEnd::Unregistered) << code;
    EXPECT_EQ(u.m.lastProgram(), std::string(code) == "MREG" ? "ZORMREG" : "ZORCALC") << code;
    // A refused run would beep, as it does when no problem is in memory.
    EXPECT_EQ(u.m.beeps(), 0) << code;
  }
}

TEST(Examples, TheRecordsHoldTheirClassroomData) {
  // A few values per record, to show that each module got its own record.
  struct Case {
    const char* code;
    int column;
    int point;
    double value;
    const char* name;
  };
  for (const Case& c : {Case{"DSTA", 1, 1, 72, "Score"}, Case{"CHIS", 2, 1, 30, "Exp"},
                        Case{"SREG", 1, 10, 5, "Hours"}, Case{"MREG", 3, 12, 44, "Sales"},
                        Case{"ANOV", 3, 5, 86, "Team"}, Case{"NPAR", 2, 7, 14.0, "New"},
                        Case{"TIMS", 1, 12, 1700, "Enrol"}}) {
    Options t(c.code);
    t.run("3\n");
    // Exact comparison is sound because each value picked is a whole number, which a double holds
    // exactly.
    EXPECT_EQ(t.m.state.dataTable[c.column][c.point], c.value) << c.code;
    EXPECT_EQ(t.m.state.columnName[c.column], c.name) << c.code;
  }
}

TEST(Examples, TheMenuStaysAndThePopUpLeavesItAsItWas) {
  Options before("ANOV");
  before.run("");
  Options after("ANOV");
  after.run("3\n");
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(after.m.row(r), before.m.row(r)) << r;
    // The colours are compared too: a pop-up that restored only the characters would pass the row
    // test above.
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(after.m.attr(r, c), before.m.attr(r, c)) << r << "," << c;
  }
  // Just the 3 and its ENTER: the pop-up and the loaded message wait for no key.
  EXPECT_EQ(after.m.face.keysUsed(), 2);
}

TEST(Examples, TheWorkPopUpAndTheLoadedMessage) {
  // A missing example file holds the pop-up on the screen under the disk box;
  // the pop-up's texts can be read there.
  Options t("SREG");
  // The fault makes the open fail, and with no key left the run stops while box and pop-up are
  // both on the screen.
  t.m.faults.add({FileOp::OpenRead, "ZOR-EX1", 53});
  t.run("3\n");
  EXPECT_EQ(t.m.text(12, 24, 30), "Insert PROGRAM disk in drive A");
  EXPECT_EQ(t.m.ch(16, 22), 219);  // the pop-up's frame, below the box
  EXPECT_EQ(t.m.ch(20, 22), 219);
  // The pop-up is drawn with colour set 6, the menu with set 1.
  EXPECT_EQ(t.m.fg(20, 22), t.m.state.border[6]);
  EXPECT_EQ(t.m.text(16, 30, 20), "preparing work areas");
  EXPECT_EQ(t.m.fg(16, 30), t.m.state.messageColor[6]);
  // ENTER: the box goes, the file is read, the problem is there.
  Options u("SREG");
  u.m.faults.add({FileOp::OpenRead, "ZOR-EX1", 53});
  // The second ENTER answers the box. The fault strikes one open only, so the repeated read
  // succeeds.
  u.run("3\n\n");
  EXPECT_EQ(u.m.state.dataState, 1);
  EXPECT_EQ(u.m.state.columnName[1], "Hours");
  EXPECT_FALSE(u.m.shows("Insert PROGRAM disk"));
  EXPECT_TRUE(u.m.shows("PROGRAM OPTIONS MENU"));
}

// Seven records whose first six fill three columns with 99 and the name BAD.
std::string fixtureExamples(int records) {
  std::string t;
  for (int i = 1; i <= records; ++i) {
    // A record is a line of nine fields, the last of them the number of columns, then the point
    // counts, one line of values per column, the names, and one further number per column. The
    // first six have three columns and the seventh one, so a reader that skips by a fixed number
    // of lines or fields loses its place.
    if (i < 7) {
      t += "9,9,.9,9,9,9,9,9,3\r\n4,4,4\r\n99,99,99,99\r\n99,99,99,99\r\n99,99,99,99\r\nBAD,BAD,BAD\r\n9,9,9\r\n";
    } else {
      t += "0,1,0,0,0,1,0,0,1\r\n5\r\n10,20,30,40,50\r\nSeven\r\n1\r\n";
    }
  }
  return t;
}

TEST(Examples, TimsReadsSixRecordsBeforeTheSeventhAndKeepsNothingOfThem) {
  Options t("TIMS");
  t.m.writeFile('A', "ZOR-EX1", fixtureExamples(7));
  t.run("3\n");
  const SharedState& s = t.m.state;
  EXPECT_EQ(s.columnCount, 1);
  EXPECT_EQ(s.pointCount[1], 5);
  EXPECT_EQ(s.dataTable[1][5], 50);
  EXPECT_EQ(s.columnName[1], "Seven");
  EXPECT_EQ(s.problemOption1, 0);
  EXPECT_EQ(s.problemOption2, 1);
  EXPECT_EQ(s.dependentVariable, 1);
  EXPECT_EQ(s.alphaError, 0);
  // Columns 2 and 3 exist only in the six records passed over, so a value or name here would have
  // come from them.
  for (int k = 2; k <= 3; ++k) {
    EXPECT_EQ(s.pointCount[k], 0);
    EXPECT_EQ(s.columnName[k], "");
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(s.dataTable[k][j], 0);
  }
  // The closing line of the seventh record has one number, that of the others three, so a second
  // entry that is set would be left from an earlier record.
  EXPECT_EQ(s.setupList[2], 0);
  // DSTA takes the first record.
  Options d("DSTA");
  // The same file with another module shows that the record is chosen by module and that the bad
  // records can really be loaded.
  d.m.writeFile('A', "ZOR-EX1", fixtureExamples(7));
  d.run("3\n");
  EXPECT_EQ(d.m.state.columnName[3], "BAD");
}

TEST(Examples, AShortOrDamagedExampleFileAsksForTheProgramDiskAgain) {
  // Six records where TIMS needs the seventh; a field that is not a number in a line that breaks
  // off; and a column count of 30, above the limit of 25.
  for (const std::string& file : {fixtureExamples(6), std::string("0,0,x,0"), std::string("1,1,1,1,1,1,1,1,30\r\n")}) {
    Options t("TIMS");
    t.m.writeFile('A', "ZOR-EX1", file);
    RunResult r = t.run("3\n\n");
    // Not the end of the run: the box is up again after ENTER.
    EXPECT_EQ(r.how, RunEnd::ScriptEnded);
    EXPECT_EQ(t.m.text(12, 24, 30), "Insert PROGRAM disk in drive A");
    // The 3, its ENTER and the ENTER that answered the first box: the second box came from reading
    // the file again.
    EXPECT_EQ(t.m.face.keysUsed(), 3);
    // What was read before the failure must not stay behind as a half-loaded problem.
    EXPECT_EQ(t.m.state.dataState, 0);
    EXPECT_EQ(t.m.state.columnCount, 0);
  }
}

// A disk that fails while the example or quick-review file is read asks for
// the program disk, and the file is read again after ENTER.
TEST(Examples, ADiskThatFailsAsksForTheProgramDiskAgain) {
  for (const char* choice : {"3\n", "6\n"}) {
    SCOPED_TRACE(choice);
    Options t("DSTA");
    // The pattern covers both the example and the quick-review file, so one fault serves both
    // choices.
    t.m.faults.add({FileOp::OpenRead, "ZOR-*", failure::kDeviceIO});
    RunResult r = t.run(choice);
    EXPECT_EQ(r.how, RunEnd::ScriptEnded);
    EXPECT_EQ(t.m.text(12, 24, 30), "Insert PROGRAM disk in drive A");
    Options again("DSTA");
    again.m.faults.add({FileOp::OpenRead, "ZOR-*", failure::kMediaError});
    again.run(std::string(choice) + "\n");
    // Success looks different for the two: the example is seen in dataState, the review by its
    // prompt on row 24.
    if (choice[0] == '3') {
      EXPECT_EQ(again.m.state.dataState, 1);
    } else {
      EXPECT_EQ(again.m.text(24, 35, 10), "hit ENTER ") << again.m.screen();
    }
  }
}

TEST(Examples, OtherFailuresOfTheExampleFileStopTheProgram) {
  Options t("DSTA");
  // Another disk would not cure this failure, so no box is shown; the run stops and reports the
  // error code and the statement number.
  t.m.faults.add({FileOp::OpenRead, "ZOR-EX1", failure::kTooManyFiles});
  RunResult r = t.run("3\n");
  EXPECT_EQ(r.how, RunEnd::ErrorStop);
  EXPECT_EQ(r.error.code, failure::kTooManyFiles);
  EXPECT_EQ(r.error.statement, 5100);
}

TEST(Examples, TheBuiltInHypothesisExample) {
  Options t("HYPT");
  t.run("3\n");
  const SharedState& s = t.m.state;
  EXPECT_EQ(s.dataState, 1);
  EXPECT_EQ(s.problemOption1, 1);
  EXPECT_EQ(s.problemOption2, 1);
  EXPECT_EQ(s.columnCount, 1);
  EXPECT_EQ(s.pointCount[1], 20);
  EXPECT_EQ(s.setupList[3], 1);
  EXPECT_EQ(s.setupList[4], 1);
  EXPECT_EQ(s.setupList[5], 2);
  EXPECT_EQ(s.setupList[6], 0);
  EXPECT_EQ(s.setupList[7], 3);
  EXPECT_EQ(s.alphaError, 0.01);
  EXPECT_EQ(s.criticalValue, 2.539);
  // The whole alpha goes into one tail because the example is one-sided, and its 20 points leave
  // 19 degrees of freedom.
  EXPECT_NEAR(s.criticalValue, tCritical(s.alphaError, s.degreesOfFreedom), 0.0005);
  EXPECT_EQ(s.criticalF, 28000);
  EXPECT_EQ(s.dataTable[3][1], 26500);
  EXPECT_EQ(s.dataTable[3][2], 1000);
  EXPECT_EQ(s.degreesOfFreedom, 19);
  const std::vector<std::string> labels = {"Alpha Error:",         "Test Statistic (Critical T-value):",
                                           "Population Mean:",     "Test Procedure:",
                                           "One Sided, Lower Limit", "Sample Size:",
                                           "Sample Mean:",         "Standard Deviation:"};
  // formLabels counts from 1, the vector from 0.
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(s.formLabels[i], labels[static_cast<std::size_t>(i - 1)]);
  EXPECT_EQ(s.levelCount, 1);
}

// ---------------------------------------------------------------- quick reviews

struct ReviewCase {
  // skipped is the number of items in the file before the module's stretch, shown the number of
  // lines in it. Its first line goes on row 3.
  const char* code;
  int skipped;
  int shown;
  const char* heading;
};

const std::vector<ReviewCase>& reviewCases() {
  // The stretches do not all adjoin. DSTA ends at item 19 and HYPT begins at 47, NPAR ends at 142
  // and TIMS begins at 160; the items between have other headings. TIMS ends at 159 + 18 = 177,
  // the last item.
  static const std::vector<ReviewCase> cases = {
      {"DSTA", 0, 19, "DESCRIPTIVE STATISTICS"},   {"HYPT", 46, 15, "HYPOTHESIS TESTING"},
      {"CHIS", 61, 14, "CHI-SQUARE ANALYSIS"},     {"SREG", 75, 16, "BI-VARIATE REGRESSION"},
      {"MREG", 91, 16, "MULTIPLE VARIABLE REGRESSION"}, {"ANOV", 107, 17, "ANALYSIS OF VARIANCE"},
      {"NPAR", 124, 18, "NON-PARAMETRIC STATISTICS"}, {"TIMS", 159, 18, "TIME SERIES ANALYSIS"},
  };
  return cases;
}

TEST(QuickReview, EveryModuleShowsItsOwnStretch) {
  const std::vector<std::string> items = reviewItems();
  // Has to stop the test, since the loop below indexes up to item 159 + 17 = 176 without a check
  // of its own.
  ASSERT_EQ(items.size(), 177u);
  for (const auto& c : reviewCases()) {
    Options t(c.code);
    t.run("6\n");
    const SharedState& s = t.m.state;
    EXPECT_EQ(t.m.text(1, 1, 50), s.screenTitle);
    EXPECT_EQ(t.m.row(2), std::string(80, ' '));
    EXPECT_NE(t.m.row(3).find(c.heading), std::string::npos) << c.code << ": " << t.m.row(3);
    EXPECT_NE(t.m.row(3).find("QUICK REVIEW"), std::string::npos) << c.code;
    for (int i = 0; i < c.shown; ++i) {
      // The first character of an item, a dot, is not shown. The rest is padded to 80 so that the
      // comparison also proves the end of the row blank.
      std::string line = items[static_cast<std::size_t>(c.skipped + i)].substr(1);
      line.resize(80, ' ');
      EXPECT_EQ(t.m.row(3 + i), line) << c.code << " line " << i;
    }
    // The longest stretch, 19 lines, ends on row 21; the rows from the end of the stretch to 23
    // must be blank, with the prompt on row 24.
    for (int r = 3 + c.shown; r <= 23; ++r) EXPECT_EQ(t.m.row(r), std::string(80, ' ')) << c.code << " row " << r;
    EXPECT_EQ(t.m.fg(3, 25), s.inputColor[1]);
    EXPECT_EQ(t.m.bg(3, 25), s.background[1]);
    EXPECT_EQ(t.m.text(24, 35, 10), "hit ENTER ");
  }
}

TEST(QuickReview, ItemsFitTheScreenAndTheOtherModulesStretchesAreTheirs) {
  const std::vector<std::string> items = reviewItems();
  ASSERT_EQ(items.size(), 177u);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The limit includes the leading dot, so at most 78 characters reach the screen.
    EXPECT_LE(items[i].size(), 79u) << i + 1;
    EXPECT_EQ(items[i].substr(0, 1), ".") << i + 1;
    // reviewItems has removed the enclosing quotes, so a quote found here would be inside the text
    // or unpaired.
    EXPECT_EQ(items[i].find('"'), std::string::npos) << i + 1;
  }
  // The stretches of the data base viewer, the probability program and the
  // Bayesian program begin with their own headings.
  const std::map<int, std::string> headings = {{1, "DESCRIPTIVE STATISTICS"}, {20, "PROBABILITY FUNCTIONS"},
                                               {34, "RANDOM SAMPLING"},       {47, "HYPOTHESIS TESTING"},
                                               {62, "CHI-SQUARE"},            {76, "BI-VARIATE"},
                                               {92, "MULTIPLE VARIABLE"},     {108, "ANALYSIS OF VARIANCE"},
                                               {125, "NON-PARAMETRIC"},       {143, "BAYESIAN ANALYSIS"},
                                               {160, "TIME SERIES"}};
  int headingCount = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const bool isHeading = items[i].find("QUICK REVIEW") != std::string::npos;
    headingCount += isHeading;
    // The map counts items from 1, as the file's lines do: HYPT skips 46 items and its heading is
    // item 47.
    auto h = headings.find(static_cast<int>(i) + 1);
    if (h != headings.end()) {
      EXPECT_TRUE(isHeading) << i + 1;
      EXPECT_NE(items[i].find(h->second), std::string::npos) << i + 1;
    }
  }
  // As many headings as the map has entries; with the checks above, none can stand at a place the
  // map does not list.
  EXPECT_EQ(headingCount, 11);
}

TEST(QuickReview, EnterBringsTheMenuBack) {
  Options before("NPAR");
  before.run("");
  Options after("NPAR");
  // The x typed before ENTER must neither end the review early nor reach the menu as an answer.
  after.run("6\nx\n");
  EXPECT_EQ(after.m.screen(), before.m.screen());
}

TEST(QuickReview, AMissingOrShortFileAsksForTheProgramDisk) {
  Options t("CHIS");
  t.m.faults.add({FileOp::OpenRead, "ZOR-QUI", 71});
  t.run("6\n");
  EXPECT_EQ(t.m.text(12, 24, 30), "Insert PROGRAM disk in drive A");
  Options u("CHIS");
  u.m.faults.add({FileOp::OpenRead, "ZOR-QUI", 71});
  u.run("6\n\n");
  EXPECT_NE(u.m.row(3).find("CHI-SQUARE ANALYSIS"), std::string::npos);
  EXPECT_FALSE(u.m.shows("Insert PROGRAM disk"));
  // Too few items for the stretch: the box again after ENTER, not the end of the run.
  Options v("TIMS");
  // Two items cannot reach the TIMS stretch, which starts after 159, so reading again gives the
  // same result and the box returns.
  v.m.writeFile('A', "ZOR-QUI", ".one\r\n.two\r\n");
  RunResult r = v.run("6\n\n");
  EXPECT_EQ(r.how, RunEnd::ScriptEnded);
  EXPECT_EQ(v.m.text(12, 24, 30), "Insert PROGRAM disk in drive A");
  EXPECT_EQ(v.m.face.keysUsed(), 3);
}

// ---------------------------------------------------------------- the whole road

TEST(Road, FromTheStartEveryModuleMenuEveryExampleAndEveryReview) {
  TestMachine m;
  m.use({registerZorSetdd, registerZorMenu, registerZorFull});
  m.state.entryMode = "ZORCHART";
  std::ostringstream trace;
  // The final screen is blank after quitting, so the headings and names shown on the way can only
  // be looked for in the trace.
  m.face.setTrace(&trace);
  std::string keys = "N\nN\n";
  // For each module: choose it in the main menu, load the example, open the review, leave it with
  // an empty ENTER, and return with 8. The two N answers come before the first choice, and 13
  // afterwards ends the run.
  for (int choice : {2, 5, 6, 7, 8, 9, 10, 12}) keys += std::to_string(choice) + "\n3\n6\n\n8\n";
  keys += "13\n";
  m.keys(keys);
  RunResult r = m.run("ZORSETDD");
  EXPECT_EQ(r.how, RunEnd::Ended);
  int full = 0;
  // Each true comparison adds 1. Eight entries for eight modules show that example and review stay
  // inside the menu program instead of starting it again.
  for (const auto& p : r.programs) full += p == "ZORFULL";
  EXPECT_EQ(full, 8);
  const std::string t = trace.str();
  for (const auto& c : reviewCases()) EXPECT_NE(t.find(c.heading), std::string::npos) << c.code;
  for (const auto& mod : problemModules()) EXPECT_NE(t.find(mod.name), std::string::npos) << mod.code;
  EXPECT_EQ(m.state.dataState, 1);  // the last example stays loaded

  // The other modules are reached through their own programs.
  for (auto [choice, program] : {std::pair{1, "ZORDBAS"}, std::pair{3, "ZORPRRA"}, std::pair{4, "ZORPRRA"},
                                 std::pair{11, "ZORBAYN"}}) {
    // A new machine for each choice, because the run ends at the first program that is not
    // registered. Choices 3 and 4 lead to the same one.
    TestMachine n;
    n.use({registerZorSetdd, registerZorMenu, registerZorFull});
    n.state.entryMode = "ZORCHART";
    n.keys("N\nN\n" + std::to_string(choice) + "\n");
    EXPECT_EQ(n.run("ZORSETDD").how, RunEnd::Unregistered);
    EXPECT_EQ(n.lastProgram(), program);
  }
}

TEST(Road, TheZorCommandReachesEveryModuleMenuExampleAndReview) {
  TempDir dir;
  const fs::path home = dir.path() / "home";
  const fs::path trace = dir.path() / "trace.txt";
  std::string keys = "N\nN\n";
  for (int choice : {2, 5, 6, 7, 8, 9, 10, 12}) keys += std::to_string(choice) + "\n3\n6\n\n8\n";
  keys += "13\n";
  const fs::path screen = dir.path() / "screen.txt";
  // The same road as above, but through the command: with "-" for --keys the script is handed over
  // as the last argument, and trace and screen go to files that are read after it has finished.
  ASSERT_EQ(runZor({"--home", home.string(), "--keys", "-", "--trace", trace.string(), "--screen", screen.string()},
                   nullptr, nullptr, keys),
            0);
  const std::string t = slurp(trace);
  for (const auto& c : reviewCases()) EXPECT_NE(t.find(c.heading), std::string::npos) << c.code;
  for (const auto& mod : problemModules()) EXPECT_NE(t.find(mod.name), std::string::npos) << mod.code;
  // Exit clears the screen.
  const std::string last = slurp(screen);
  // Nothing but blanks and line ends may be left in the saved screen.
  EXPECT_EQ(last.find_first_not_of(" \n"), std::string::npos);
  EXPECT_NE(t.find("M A I N    M E N U"), std::string::npos);
}

}  // namespace
}  // namespace zor::test
