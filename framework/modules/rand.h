// Random sampling (ZORPRRA): random digit tables, the sampling demo and the
// sample size. The random numbers are built in the data table, so that the
// data file program saves them as an ordinary data file (five columns named
// X 1 to X 5, column k holding numbers of k digits) and then returns to
// ZORPRRA. The sampling demo keeps its 100 sample means in column 1, over
// whatever problem data were there.
#pragma once

#include <string>

#include "framework/modules.h"
#include "framework/shared_state.h"

namespace zor::rand {

inline constexpr Module kModule = Module::RAND;

// The program options menu (actionCode).
namespace choice {
inline constexpr int kRandomNumbers = 1;
inline constexpr int kSamplingDemo = 2;
inline constexpr int kSampleSize = 3;
inline constexpr int kQuickReview = 4;
inline constexpr int kMainMenu = 5;
inline constexpr int kQuit = 6;
}  // namespace choice

// The random number table: 1 to 100 rows of five columns.
inline constexpr int kTableColumns = 5;
inline constexpr int kMaxRows = 100;

// Data-table columns.
namespace column {
inline constexpr int kSampleMeans = 1;
}  // namespace column

// "X 1" ... "X 5": X and the column's number with its sign blank.
std::string tableColumnName(int k);

// Makes the data table a table of random numbers of the given rows: five
// columns of that many values, named X 1 to X 5, one level. The values are
// written row by row as they are drawn.
void setUpRandomTable(SharedState& s, int rows);

// The fields the data file program saves the random numbers with: a problem
// in memory, no file name yet, save under a name to be asked.
void prepareSave(SharedState& s);

}  // namespace zor::rand
