#include "mreg/mreg_stats.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "framework/statistics.h"

namespace zor::mreg {
namespace {

// Marks a statistic that can't be computed. It spreads through later arithmetic, and every ordered
// comparison with it is false, which the significance test in automaticStepwise relies on.
constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// A pivot at or below this share of the variable's own variance is taken as 0.
constexpr double kNegligiblePivot = 1e-10;
// An error sum of squares below this share of the total is the rounding of an
// exact fit, and is 0.
constexpr double kExactFit = 1e-12;
// Stepwise criteria that agree to this share are equal.
constexpr double kEqualCriteria = 1e-12;

// Fills the standard deviations from the sums of squares: N - 1, 0 without spread.
std::vector<double> deviationsOf(const std::vector<double>& squares, int observations) {
  std::vector<double> sd(squares.size(), 0.0);
  for (std::size_t v = 0; v < squares.size(); ++v) {
    // Skipping zero sums also avoids 0 / 0 for a single observation, whose centred squares are all
    // 0.
    if (squares[v] != 0) sd[v] = std::sqrt(squares[v] / (observations - 1));
  }
  return sd;
}

// The tableau eliminated on the variables of a model, in their order.
Tableau eliminatedOn(const Problem& problem, const std::vector<int>& model) {
  // Starts again from the correlations, so a removed variable leaves no trace in the tableau.
  Tableau a(problem.correlation);
  for (int v : model) a.eliminate(v);
  return a;
}

std::vector<int> modelOf(const std::vector<int>& positions) {
  std::vector<int> model;
  for (int v : positions) {
    if (v != 0) model.push_back(v);
  }
  return model;
}

// Order counts: a fit on 1, 2 is not the same as a model 2, 1.
bool sameVariables(const Fit& fit, const std::vector<int>& model) {
  if (fit.coefficients.size() != model.size()) return false;
  for (std::size_t i = 0; i < model.size(); ++i) {
    if (fit.coefficients[i].variable != model[i]) return false;
  }
  return true;
}

// The error sum of squares from the residuals, in centred form:
// (y - mean y) - sum of b (x - mean x) over the model.
double residualSquares(const Problem& p, const std::vector<Coefficient>& coefficients) {
  const std::vector<double>& y = p.raw[static_cast<std::size_t>(p.dependent() - 1)];
  const double my = p.mean[static_cast<std::size_t>(p.dependent() - 1)];
  double sum = 0;
  for (std::size_t j = 0; j < y.size(); ++j) {
    // Centring replaces the intercept, which is mean y less the sum of b times mean x, so e is
    // still actual minus predicted.
    double e = y[j] - my;
    for (const Coefficient& c : coefficients) {
      const auto v = static_cast<std::size_t>(c.variable - 1);
      e -= c.b * (p.raw[v][j] - p.mean[v]);
    }
    sum += e * e;
  }
  return sum;
}

}  // namespace

Matrix::Matrix(int size) : size_(size), cells_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0.0) {}

std::size_t Matrix::index(int i, int j) const {
  // Row by row from 1-based subscripts: in a matrix of size 4, cell (2, 3) is at 1 * 4 + 2 = 6.
  // Subscripts are not checked.
  return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(j - 1);
}

// The columns must be equally long, because the cross products index both columns by the length of
// one. Only the lower triangle is summed; the upper one mirrors it.
Problem fromRawData(std::vector<std::vector<double>> columns) {
  Problem p;
  const int n = static_cast<int>(columns.size());
  p.observations = n > 0 ? static_cast<int>(columns[0].size()) : 0;
  for (const auto& column : columns) p.mean.push_back(meanOf(column));
  Matrix s(n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= i; ++j) {
      const auto& x = columns[static_cast<std::size_t>(i - 1)];
      const auto& z = columns[static_cast<std::size_t>(j - 1)];
      const double mx = p.mean[static_cast<std::size_t>(i - 1)];
      const double mz = p.mean[static_cast<std::size_t>(j - 1)];
      double sum = 0;
      for (std::size_t k = 0; k < x.size(); ++k) sum += (x[k] - mx) * (z[k] - mz);
      s(i, j) = s(j, i) = sum;
    }
  }
  for (int v = 1; v <= n; ++v) p.squares.push_back(s(v, v));
  p.deviation = deviationsOf(p.squares, p.observations);
  p.correlation = Matrix(n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j < i; ++j) {
      const double product = s(i, i) * s(j, j);
      // A column without spread gets correlation 0 with the others, while its diagonal stays 1.
      const double r = product == 0 ? 0 : s(i, j) / std::sqrt(std::fabs(product));
      p.correlation(i, j) = p.correlation(j, i) = r;
    }
    p.correlation(i, i) = 1;
  }
  // Moved last, because the loops above still read the columns.
  p.raw = std::move(columns);
  return p;
}

// Recovers the sums of squares from the deviations, the reverse of deviationsOf. raw stays empty,
// which sends fitModel to the tableau for its error sum and leaves residuals with nothing to list.
Problem fromCorrelations(const Matrix& correlation, std::vector<double> mean, std::vector<double> deviation,
                         int observations) {
  Problem p;
  p.observations = observations;
  p.correlation = correlation;
  for (double sd : deviation) p.squares.push_back(sd * sd * (observations - 1));
  p.mean = std::move(mean);
  p.deviation = std::move(deviation);
  return p;
}

Tableau::Tableau(const Matrix& correlation) : variables_(correlation.size()), cells_(2 * correlation.size() - 1) {
  // Beside the n by n correlations stand n - 1 extra rows and columns, so 3 variables need size 5.
  // The 1 in cell (k, n + k) turns into the diagonal element of the inverse once k is eliminated.
  const int n = variables_;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) cells_(i, j) = correlation(i, j);
  }
  for (int k = 1; k < n; ++k) {
    cells_(n + k, k) = -1;
    cells_(k, n + k) = 1;
  }
}

// With x and y correlated 0.6, eliminating x leaves 0.6 in (x, y), the beta, and 1 - 0.6 * 0.6 =
// 0.64 in (y, y), the unexplained share. The result goes into a second matrix because each cell
// needs the old pivot row and column. A pivot of 0 leaves the whole tableau 0, hence checkPivot
// beforehand.
void Tableau::eliminate(int p) {
  const int size = cells_.size();
  const double pivot = cells_(p, p);
  Matrix next(size);
  if (pivot != 0) {
    for (int i = 1; i <= size; ++i) {
      for (int j = 1; j <= size; ++j) {
        next(i, j) = i == p ? cells_(i, j) / pivot : cells_(i, j) - cells_(i, p) * cells_(p, j) / pivot;
      }
    }
  }
  cells_ = std::move(next);
}

Pivot checkPivot(const Problem& problem, const Tableau& tableau, int p) {
  const double scale = std::fabs(problem.correlation(p, p));
  const double pivot = tableau(p, p);
  if (pivot < -kNegligiblePivot * scale) return Pivot::Inconsistent;
  if (pivot <= kNegligiblePivot * scale) return Pivot::Collinear;
  // What the model with p would leave unexplained of the dependent variable,
  // 1 - R^2: below 0 only for correlations no data can have (R^2 above 1).
  const int d = problem.dependent();
  const double unexplained = tableau(d, d) - tableau(d, p) * tableau(p, d) / pivot;
  if (unexplained < -kNegligiblePivot * std::fabs(problem.correlation(d, d))) return Pivot::Inconsistent;
  return Pivot::Sound;
}

Fit fitModel(const Problem& problem, const Tableau& a, const std::vector<int>& model) {
  const int n = problem.variables();
  const int d = problem.dependent();
  const auto at = [](const std::vector<double>& v, int i) { return v[static_cast<std::size_t>(i - 1)]; };
  const double sst = at(problem.squares, d);
  const int k = static_cast<int>(model.size());

  Fit fit;
  fit.ssTotal = sst;
  fit.dfRegression = k;
  fit.dfError = problem.observations - k - 1;
  fit.intercept = at(problem.mean, d);
  for (int v : model) {
    Coefficient c;
    c.variable = v;
    c.beta = a(v, d);
    const double svv = at(problem.squares, v);
    c.b = svv == 0 || sst == 0 ? 0 : c.beta * std::sqrt(sst / svv);
    fit.intercept -= c.b * at(problem.mean, v);
    fit.coefficients.push_back(c);
  }

  fit.ssError = problem.raw.empty() ? a(d, d) * sst : residualSquares(problem, fit.coefficients);
  if (std::fabs(fit.ssError) < kExactFit * sst) fit.ssError = 0;
  // A dependent variable without spread leaves nothing to explain: R^2 has no
  // value.
  fit.rSquared = sst > 0 ? 1 - fit.ssError / sst : kUndefined;
  fit.ssRegression = sst > 0 ? fit.rSquared * sst : 0;
  fit.msRegression = k > 0 ? fit.ssRegression / k : kUndefined;
  fit.multipleR = fit.rSquared >= 0 ? std::sqrt(fit.rSquared) : kUndefined;

  const double df = fit.dfError;
  double s = kUndefined;
  if (df > 0) {
    const double variance = fit.ssError / df;
    // The floors stand only for an exact fit; an error sum below 0 (from
    // correlations no data can have) has no standard error.
    fit.msError = variance == 0 ? 0.0001 : variance > 0 ? variance : kUndefined;
    s = variance == 0 ? 0.001 : std::sqrt(variance);
    fit.adjustedRSquared = 1 - (1 - fit.rSquared) * (problem.observations - 1) / df;
    fit.f = fit.msRegression / fit.msError;
  } else {
    fit.msError = fit.adjustedRSquared = fit.f = kUndefined;
  }
  fit.standardError = s;

  for (Coefficient& c : fit.coefficients) {
    const double svv = at(problem.squares, c.variable);
    const double inverse = a(c.variable, n + c.variable);
    c.se = svv == 0 || inverse == 0 ? 0 : s * std::sqrt(inverse / svv);
    c.t = c.se == 0 ? 0 : c.b / c.se;
  }
  return fit;
}

std::array<double, 13> statisticLines(const Fit& f, double criticalF) {
  return {f.ssRegression,
          f.ssError,
          f.ssTotal,
          f.msRegression,
          f.msError,
          f.rSquared,
          f.adjustedRSquared,
          f.multipleR,
          static_cast<double>(f.dfRegression),
          static_cast<double>(f.dfError),
          f.standardError,
          f.f,
          criticalF};
}

// Enters the variables in their numbered order and keeps only the last fit. After a failure stop
// and stopVariable still tell which variable was refused and why.
Run fullModel(const Problem& problem, const StepShown& shown) {
  std::vector<int> order;
  for (int v = 1; v < problem.variables(); ++v) order.push_back(v);
  Run run = selfStepwise(problem, order, shown);
  // One model of all the variables, or none when one of them could not enter.
  if (run.stop != Pivot::Sound) {
    run.iterations.clear();
  } else if (!run.iterations.empty()) {
    run.iterations.erase(run.iterations.begin(), run.iterations.end() - 1);
  }
  return run;
}

// Fits a model after each entry; a refused variable ends the run but the earlier fits remain. The
// order must name each variable once, since an entered variable has pivot 1 and would pass the
// check again.
Run selfStepwise(const Problem& problem, const std::vector<int>& order, const StepShown& shown) {
  Run run;
  Tableau a(problem.correlation);
  std::vector<int> model;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const int v = order[i];
    if (shown) shown(static_cast<int>(i) + 1);
    run.stop = checkPivot(problem, a, v);
    if (run.stop != Pivot::Sound) {
      run.stopVariable = v;
      return run;
    }
    a.eliminate(v);
    model.push_back(v);
    run.iterations.push_back(fitModel(problem, a, model));
  }
  return run;
}

Run automaticStepwise(const Problem& problem, double criticalT, const StepShown& shown) {
  const int n = problem.variables();
  const int d = problem.dependent();
  Run run;
  Tableau a(problem.correlation);
  std::vector<int> positions;  // the variable of each step, 0 once removed
  std::vector<bool> entered(static_cast<std::size_t>(n), false);

  for (int step = 1; step < n; ++step) {
    if (shown) shown(step);
    // A candidate collinear with the model counts as explaining nothing, as
    // one without any variance left does.
    // Criteria equal but for rounding are equal: the higher number wins.
    int chosen = 0;
    double best = -1;
    for (int v = 1; v < n; ++v) {
      const double c = checkPivot(problem, a, v) == Pivot::Sound ? a(d, v) * a(d, v) / a(v, v) : 0;
      if (c >= best - kEqualCriteria * std::fabs(best)) {
        best = std::max(best, c);
        chosen = v;
      }
    }
    if (chosen == 0 || entered[static_cast<std::size_t>(chosen - 1)]) break;
    run.stop = checkPivot(problem, a, chosen);
    if (run.stop != Pivot::Sound) {
      run.stopVariable = chosen;
      break;
    }
    entered[static_cast<std::size_t>(chosen - 1)] = true;
    positions.push_back(chosen);
    a.eliminate(chosen);

    // A variable whose t can't be computed has not shown significance either.
    const Fit fit = fitModel(problem, a, modelOf(positions));
    bool removedAny = false;
    bool removedNew = false;
    for (const Coefficient& c : fit.coefficients) {
      if (std::fabs(c.t) > criticalT) continue;
      std::replace(positions.begin(), positions.end(), c.variable, 0);
      removedAny = true;
      removedNew = removedNew || c.variable == chosen;
    }
    const std::vector<int> model = modelOf(positions);
    if (model.empty()) break;
    if (removedAny) a = eliminatedOn(problem, model);
    if (removedNew) continue;
    if (!run.iterations.empty() && sameVariables(run.iterations.back(), model)) continue;
    run.iterations.push_back(removedAny ? fitModel(problem, a, model) : fit);
  }
  return run;
}

std::vector<Residual> residuals(const Problem& p, const Fit& fit) {
  std::vector<Residual> out;
  if (p.raw.empty()) return out;
  const auto d = static_cast<std::size_t>(p.dependent() - 1);
  for (std::size_t j = 0; j < p.raw[d].size(); ++j) {
    // Starting from the mean of y and adding centred terms gives the same value as the intercept
    // plus the sum of b times x.
    double predicted = p.mean[d];
    for (const Coefficient& c : fit.coefficients) {
      const auto v = static_cast<std::size_t>(c.variable - 1);
      predicted += c.b * (p.raw[v][j] - p.mean[v]);
    }
    const double actual = p.raw[d][j];
    out.push_back({actual, predicted, actual - predicted});
  }
  return out;
}

}  // namespace zor::mreg
