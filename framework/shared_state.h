// The shared state block: the one record that survives every hand-over and is
// the only channel between the programs.
#pragma once

#include <array>
#include <memory>
#include <string>

namespace zor {

// A zero-based array that includes the upper bound given (index 0..Upper).
template <typename T, std::size_t Upper>
using Array = std::array<T, Upper + 1>;

// Results of the calculation programs, read by the viewer and the charts.
// Values are kept in double, so that every digit a report prints is the
// value the formula gives.
struct ResultsRecord {
  Array<std::string, 20> resultLabel{};
  Array<double, 20> resultValue{};
  Array<Array<double, 3>, 20> resultTable{};  // [row 0-20][column 0-3]
  Array<std::string, 20> tableRowLabel{};
  Array<std::string, 1> tableFormat{};  // (0) whole values, (1) others
  Array<std::string, 3> tableTitle{};   // (0) centred title, (1-3) header lines
  Array<std::string, 1> listFormat{};
  std::string listNumberFormat;
  std::string listYearFormat;
  std::string listBlankText;
  Array<std::string, 2> listTitle{};
  int nullDecision = 0;  // 0 reject the null hypothesis, otherwise accept
  int resultCount = 0;
  int tableRows = 0;
  int tableColumns = 0;  // highest column index printed
};

// Colour roles by screen kind (0-6).
using ColorRow = Array<int, 6>;

struct SharedState {
  // The five configuration strings (configuration string 0-4).
  std::string driveCount;
  std::string programDrive;
  std::string dataDrive;
  std::string spareConfig;
  std::string colorMonitor;
  // The five module strings.
  std::string entryMode;
  std::string moduleCode;
  std::string moduleName;
  std::string moduleDescription1;
  std::string moduleDescription2;

  Array<std::string, 15> messages{};

  ColorRow background{};
  ColorRow border{};
  ColorRow messageColor{};
  ColorRow miscColor{};
  ColorRow inputColor{};

  int actionCode = 0;
  int dataState = 0;  // 0 no problem data, 1 data in memory, 2 results computed
  int fileKind = 0;   // 1 data file, 2 results file
  std::string currentFileName;
  std::string screenTitle;
  std::string promptSuffix;
  int titleColor = 0;
  // The teacher's aids of zor --aids (framework/aids.h): the critical value
  // under each prompt for one, the p-value in each report of a test.
  bool aids = false;

  int levelCount = 0;
  int columnCount = 0;
  Array<int, 25> pointCount{};
  Array<std::string, 25> columnName{};
  Array<Array<double, 100>, 25> dataTable{};  // [column 0-25][point 0-100]

  Array<Array<float, 12>, 10> summaryMatrix{};  // [variable 0-10][entry 0-12]
  Array<std::string, 11> formLabels{};
  int problemOption1 = 0;
  int problemOption2 = 0;
  int problemOption3 = 0;
  Array<int, 10> setupList{};
  // The typed values of the problem: each the double nearest the text typed
  // (a single field whose typed digits are kept).
  double alphaError = 0;
  float degreesOfFreedom = 0;
  int dependentVariable = 0;
  double criticalF = 0;
  double criticalValue = 0;
  int observationCount = 0;

  ResultsRecord results;

  // The state as it stood before a keyboard set-up cleared the problem, so
  // that leaving the set-up at its first question (Esc) puts it back; empty
  // outside a set-up.
  std::shared_ptr<const SharedState> beforeSetUp;

  // Configuration string k (0-4): drive count, program drive, data drive,
  // spare, colour monitor.
  std::string& configString(int k);
  const std::string& configString(int k) const;
};

// A readable listing of every field that is not empty or zero.
std::string dump(const SharedState& s);

// Keeps the state as it is, before a keyboard set-up clears the problem.
void keepStateBeforeSetUp(SharedState& s);
// Puts back the state kept before the set-up (the problem in memory as it
// was); the state stays as it is when none was kept.
void restoreStateBeforeSetUp(SharedState& s);

}  // namespace zor
