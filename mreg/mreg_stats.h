// Multiple regression as plain functions over plain data: the sums and
// correlations of a problem, the Gauss-Jordan tableau on the correlation
// matrix, the statistics of one model, and the three regression types (the
// full model, a stepping sequence given by the user, automatic stepwise
// selection with removal). Everything is computed in double, so that
// ill-conditioned data keep their digits; a value a formula cannot give (a
// model without degrees of freedom for its error) is a NaN, which the reports
// show as "undefined".
//
// Variables are numbered from 1 as on the screens; the dependent variable is
// the last one. Vectors indexed by variable hold variable v at [v - 1].
#pragma once

#include <array>
#include <functional>
#include <vector>

namespace zor::mreg {

// A square matrix of doubles, indexed from 1.
class Matrix {
 public:
  Matrix() = default;
  explicit Matrix(int size);
  int size() const { return size_; }
  double& operator()(int i, int j) { return cells_[index(i, j)]; }
  double operator()(int i, int j) const { return cells_[index(i, j)]; }

 private:
  std::size_t index(int i, int j) const;
  int size_ = 0;
  std::vector<double> cells_;
};

// What the regression needs of a problem of n variables, the dependent last.
struct Problem {
  int observations = 0;                  // N
  std::vector<double> mean;              // mean(v)
  std::vector<double> deviation;         // sd(v), 0 for a variable without spread
  std::vector<double> squares;           // S(v, v), the sum of squared deviations
  Matrix correlation;                    // r(i, j), 1 on the diagonal
  std::vector<std::vector<double>> raw;  // the observations of each variable; empty for correlation input

  int variables() const { return correlation.size(); }
  int dependent() const { return correlation.size(); }
};

// The sums of raw data (columns of equal length, the dependent column last):
// means refined by the mean deviation, centred sums of squares and products,
// standard deviations with N - 1, correlations (0 with a variable without
// spread).
Problem fromRawData(std::vector<std::vector<double>> columns);

// A problem entered as a correlation matrix with the means and standard
// deviations: S(v, v) = sd(v)^2 (N - 1).
Problem fromCorrelations(const Matrix& correlation, std::vector<double> mean, std::vector<double> deviation,
                         int observations);

// The Gauss-Jordan tableau of (2n - 1) x (2n - 1) cells: the correlation
// matrix with an identity beside the independent variables' rows and its
// negative below their columns. After the elimination on a set of variables,
// A(d, d) is 1 - R^2 of the model, A(v, d) the standardised coefficient of v
// and A(v, n + v) the diagonal of the inverse of the model's correlations.
class Tableau {
 public:
  explicit Tableau(const Matrix& correlation);
  int variables() const { return variables_; }
  double operator()(int i, int j) const { return cells_(i, j); }
  // One elimination step on variable p; a pivot of 0 clears the whole tableau.
  void eliminate(int p);

 private:
  int variables_ = 0;
  Matrix cells_;
};

// Whether variable p can enter the model of the tableau: its pivot (the part
// of its variance that the variables already in the model leave unexplained)
// must be above 1E-10 of its own variance. A pivot of about 0 means the
// variable is collinear with the model; a pivot clearly below 0, or a model
// with p that would explain more than all of the dependent variable's
// variance, comes only from correlations that no data can have.
enum class Pivot { Sound, Collinear, Inconsistent };
Pivot checkPivot(const Problem& problem, const Tableau& tableau, int p);

struct Coefficient {
  int variable = 0;
  double b = 0;     // the coefficient
  double beta = 0;  // the standardised coefficient
  double se = 0;    // the standard error of b
  double t = 0;     // b / se
};

// The statistics of one model. Degrees of freedom of the error of 0 or less
// leave the mean square error, the standard error of the estimate, the
// adjusted R^2, F and every standard error and t value undefined. The standard
// error of the estimate is 0.001 and the mean square error 0.0001 when the fit
// is exact: an error sum below 1E-12 of the total is the rounding of one, and
// is 0. A dependent variable without spread leaves R^2, the adjusted R^2 and
// the multiple correlation undefined.
struct Fit {
  std::vector<Coefficient> coefficients;  // in the order the variables entered
  double intercept = 0;
  double ssRegression = 0;
  double ssError = 0;
  double ssTotal = 0;
  double msRegression = 0;
  double msError = 0;
  double rSquared = 0;
  double adjustedRSquared = 0;
  double multipleR = 0;
  int dfRegression = 0;
  int dfError = 0;
  double standardError = 0;
  double f = 0;
};

// The fit of the model of the given variables (in step order) on a tableau
// eliminated on exactly those variables. For raw data the error sum of
// squares is summed from the residuals of the fitted coefficients, which
// keeps its digits when R^2 is close to 1; for correlation input it is
// (1 - R^2) SST.
Fit fitModel(const Problem& problem, const Tableau& tableau, const std::vector<int>& model);

// The thirteen statistics of an iteration in the order of the results lines:
// SSR, SSE, SST, MSR, MSE, R^2, adjusted R^2, R, df regression, df error, the
// standard error of the estimate, F and the critical F.
std::array<double, 13> statisticLines(const Fit& fit, double criticalF);

// The iterations of a run, numbered from 1, and why it ended before its last
// step: a variable whose pivot was not sound. A full model that meets such a
// variable has no iterations; a stepwise run keeps those before it.
struct Run {
  std::vector<Fit> iterations;
  Pivot stop = Pivot::Sound;
  int stopVariable = 0;
};

// Told the number of every step before its elimination (the wait box shows it).
using StepShown = std::function<void(int step)>;

// All independent variables, entered in the order of their numbers.
Run fullModel(const Problem& problem, const StepShown& shown = {});

// The variables entered one by one in the given order; an iteration per step.
Run selfStepwise(const Problem& problem, const std::vector<int>& order, const StepShown& shown = {});

// At every step the variable that most reduces the error enters (the largest
// A(d, v)^2 / A(v, v); among ones equal to 1E-12 of their size the highest
// number); then every
// variable of the model whose |t| is not above the critical value is removed,
// and the model of the remaining variables is eliminated afresh. The run ends
// when a variable that has been in the model wins the selection, or when no
// variable is left. A step whose entering variable is removed at once stores
// nothing; the stored iterations are numbered without gaps.
Run automaticStepwise(const Problem& problem, double criticalT, const StepShown& shown = {});

struct Residual {
  double actual = 0;
  double predicted = 0;
  double residual = 0;
};

// The residuals of raw data under a fitted model.
std::vector<Residual> residuals(const Problem& problem, const Fit& fit);

}  // namespace zor::mreg
