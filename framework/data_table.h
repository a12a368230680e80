// The data table of the shared state block as plain data: a column's values
// for the statistics, and the clearing of working areas.
#pragma once

#include <span>
#include <vector>

#include "framework/shared_state.h"

namespace zor {

inline constexpr int kTableColumns = 25;  // columns 1-25 in use
inline constexpr int kTablePoints = 100;  // points 1-100 in use

// A column of the data table as a span of its first n values (points 1..n,
// n held within 0..100); empty for a column outside the table.
std::span<const double> columnValues(const SharedState& s, int column, int n);
// The same for its pointCount values.
std::span<const double> columnValues(const SharedState& s, int column);

// Moves the chosen file columns to columns 1..m (m = chosen.size()), with
// their names. keepOwnCounts: each column keeps its own count, otherwise every
// column gets the largest count among the chosen. Values past the new counts
// and the columns beyond m are cleared; columnCount := m. Returns true when the
// table changed shape (columns dropped or put in another order).
bool moveColumns(SharedState& s, const std::vector<int>& chosen, bool keepOwnCounts);

// The three columns of a point listing (residual analysis, time series).
inline constexpr int kListingFirstColumn = 21;
inline constexpr int kListingLastColumn = 23;

// The title, column headings and pictures of the residual listing of the
// regression modules (actual, predicted and residual in columns 21-23).
void setResidualListing(ResultsRecord& r);

// Zeroes columns c1..c2, points p1..p2 (held within the table); a column
// cleared from point 1 also loses its count and its name.
void clearTableRange(SharedState& s, int c1, int c2, int p1, int p2);

// setupList 1-10 back to 0.
void clearSetupList(SharedState& s);

}  // namespace zor
