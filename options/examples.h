// The example problem file and the quick-review text of the program disk.
#pragma once

#include <string>
#include <vector>

#include "framework/shared_state.h"
#include "platform/files.h"

namespace zor {

// One problem record of the example file, in its reading order.
struct ExampleRecord {
  int problemOption1 = 0;
  int problemOption2 = 0;
  double alphaError = 0;  // as the file has them
  double criticalValue = 0;
  double criticalF = 0;
  int dependentVariable = 0;
  float degreesOfFreedom = 0;
  int observationCount = 0;
  std::vector<int> pointCount;               // per column 1..C
  std::vector<std::vector<double>> values;  // per column, its points
  std::vector<std::string> columnName;
  std::vector<int> setupList;
};

// Reads the next record. A record that ends early or holds text where a
// number belongs fails like the reading does (62, 13); a column count outside
// 1-25 or a point count outside 0-100 fails with 13: such a file is damaged.
ExampleRecord readExampleRecord(TextReader& in);

// Puts a record into the problem fields (after the problem reset).
void applyExampleRecord(const ExampleRecord& r, SharedState& s);


}  // namespace zor
