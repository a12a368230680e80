#include "files/data_file.h"

#include <algorithm>
#include <cmath>

#include "framework/numbers.h"
#include "platform/failure.h"

namespace zor {
namespace {

// A name is written so that it reads back as it was: as it stands, or quoted
// when the reader would trim it, split it at a comma or take it for the end of
// the file.
std::string nameLine(const std::string& name) { return stringItem(name); }

// A count is a whole number from lowest to highest.
int readCount(TextReader& in, int lowest, int highest) {
  const double n = in.readNumber();
  if (n != std::floor(n)) throw DeviceError(failure::kTypeMismatch);
  if (n < lowest || n > highest) throw DeviceError(kSubscriptOutOfRange);
  return static_cast<int>(n);
}

}  // namespace

std::vector<std::string> dataFileLines(const DataSet& set) {
  std::vector<std::string> lines;
  lines.push_back(plainInteger(set.levelCount));
  lines.push_back(plainInteger(static_cast<int>(set.columns.size())));
  for (const DataColumn& c : set.columns) lines.push_back(plainInteger(static_cast<int>(c.values.size())));
  for (const DataColumn& c : set.columns) {
    for (double v : c.values) lines.push_back(plainDoubleExact(v));
  }
  for (const DataColumn& c : set.columns) lines.push_back(nameLine(c.name));
  return lines;
}

DataSet readDataFile(TextReader& in) {
  DataSet set;
  // A level line of 0 is no data file's: every file has at least one level.
  set.levelCount = readCount(in, 1, kMaxDataColumns);
  const int columns = readCount(in, 0, kMaxDataColumns);
  // Two-factor data hold every row group's columns: a count that is no
  // multiple of the groups would not come back as it was.
  if (set.levelCount > 1 && columns % set.levelCount != 0) throw DeviceError(failure::kTypeMismatch);
  set.columns.resize(static_cast<std::size_t>(columns));
  for (DataColumn& c : set.columns) c.values.resize(static_cast<std::size_t>(readCount(in, 0, kMaxDataPoints)));
  for (DataColumn& c : set.columns) {
    for (double& v : c.values) {
      v = in.readNumber();
      if (!std::isfinite(v)) throw DeviceError(failure::kOverflow);
    }
  }
  for (DataColumn& c : set.columns) c.name = in.readString();
  // The last name ends with its line end: a file cut inside it would give
  // the name shortened.
  if (!set.columns.empty() && in.lastItemCut()) throw DeviceError(failure::kInputPastEnd);
  // The last name ends the file: anything after it means that a line was
  // added, lost or repeated, and the items above are not what they seem.
  if (!in.atEnd()) throw DeviceError(failure::kTypeMismatch);
  return set;
}

DataSet readDataFile(std::string content) {
  TextReader in(std::move(content));
  return readDataFile(in);
}

bool isDamagedFileCode(int code) {
  switch (code) {
    case failure::kOverflow:
    case kSubscriptOutOfRange:
    case failure::kTypeMismatch:
    case failure::kInputPastEnd:
    case failure::kPathAccess:
      return true;
    default:
      return false;
  }
}

DataSet dataSetFromState(const SharedState& s) {
  DataSet set;
  // A problem set up without levels (0) is one level, as a file holds it.
  set.levelCount = std::max(s.levelCount, 1);
  int c = s.levelCount > 1 ? s.columnCount * s.levelCount : s.columnCount;
  c = std::clamp(c, 0, kMaxDataColumns);
  set.columns.resize(static_cast<std::size_t>(c));
  for (int k = 1; k <= c; ++k) {
    DataColumn& col = set.columns[static_cast<std::size_t>(k - 1)];
    col.name = s.columnName[k];
    const int n = std::clamp(s.pointCount[k], 0, kMaxDataPoints);
    col.values.assign(s.dataTable[k].begin() + 1, s.dataTable[k].begin() + 1 + n);
  }
  return set;
}

int columnCountOf(const DataSet& set) {
  const int c = std::min(static_cast<int>(set.columns.size()), kMaxDataColumns);
  return set.levelCount > 1 ? roundInt(static_cast<double>(c) / set.levelCount) : c;
}

void storeDataSet(SharedState& s, const DataSet& set) {
  for (int k = 1; k <= kMaxDataColumns; ++k) {
    s.pointCount[k] = 0;
    s.columnName[k].clear();
    std::fill(s.dataTable[k].begin() + 1, s.dataTable[k].end(), 0.0);
  }
  const int c = std::min(static_cast<int>(set.columns.size()), kMaxDataColumns);
  for (int k = 1; k <= c; ++k) {
    const DataColumn& col = set.columns[static_cast<std::size_t>(k - 1)];
    const int n = std::min(static_cast<int>(col.values.size()), kMaxDataPoints);
    s.pointCount[k] = n;
    s.columnName[k] = col.name;
    std::copy(col.values.begin(), col.values.begin() + n, s.dataTable[k].begin() + 1);
  }
  s.levelCount = set.levelCount;
  s.columnCount = columnCountOf(set);
}

}  // namespace zor
