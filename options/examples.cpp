/*
 * Parses one example problem from a text reader into a record, then copies a record into the
 * shared problem state. Fields have no markers, so a read must consume a whole record to leave the
 * reader at the next one. Reading fills only the local record, so a failure partway leaves the
 * shared state untouched.
 */
#include "options/examples.h"

#include <array>
#include <string_view>

#include "framework/numbers.h"
#include "platform/failure.h"

namespace zor {

namespace {

constexpr int kMostColumns = 25;
constexpr int kMostPoints = 100;
constexpr int kSetupListElements = 10;

float readSingle(TextReader& in) { return toSingle(in.readNumber()); }
// A single field's value as the file writes it; one beyond the single range
// fails as a single does.
double readTyped(TextReader& in) {
  const double v = in.readNumber();
  toSingle(v);
  return v;
}

}  // namespace

ExampleRecord readExampleRecord(TextReader& in) {
  ExampleRecord r;
  r.problemOption1 = in.readInteger();
  r.problemOption2 = in.readInteger();
  r.alphaError = readTyped(in);
  r.criticalValue = readTyped(in);
  r.criticalF = readTyped(in);
  r.dependentVariable = in.readInteger();
  r.degreesOfFreedom = readSingle(in);
  r.observationCount = in.readInteger();
  const int columns = in.readInteger();
  if (columns < 1 || columns > kMostColumns) throw DeviceError(failure::kTypeMismatch);
  for (int i = 0; i < columns; ++i) {
    const int n = in.readInteger();
    if (n < 0 || n > kMostPoints) throw DeviceError(failure::kTypeMismatch);
    r.pointCount.push_back(n);
  }
  // The values follow all the counts, column by column: counts 3, 0, 2 take five numbers and give
  // an empty second column.
  for (int i = 0; i < columns; ++i) {
    std::vector<double> column;
    for (int j = 0; j < r.pointCount[static_cast<std::size_t>(i)]; ++j) column.push_back(in.readNumber());
    r.values.push_back(std::move(column));
  }
  for (int i = 0; i < columns; ++i) r.columnName.push_back(in.readString());
  // One element per column is read, even past the ten kept later; stopping early would leave the
  // rest to be taken as the next record's fields.
  for (int i = 0; i < columns; ++i) r.setupList.push_back(in.readInteger());
  return r;
}

// Cells beyond the record's columns and points are not cleared here, so without the reset before
// it older data would remain.
void applyExampleRecord(const ExampleRecord& r, SharedState& s) {
  s.problemOption1 = r.problemOption1;
  s.problemOption2 = r.problemOption2;
  s.alphaError = r.alphaError;
  s.criticalValue = r.criticalValue;
  s.criticalF = r.criticalF;
  s.dependentVariable = r.dependentVariable;
  s.degreesOfFreedom = r.degreesOfFreedom;
  s.observationCount = r.observationCount;
  s.columnCount = static_cast<int>(r.pointCount.size());
  for (std::size_t i = 0; i < r.pointCount.size(); ++i) {
    // The record counts from 0, the shared arrays from 1: values[0][2] goes to dataTable[1][3].
    const std::size_t k = i + 1;
    s.pointCount[k] = r.pointCount[i];
    for (std::size_t j = 0; j < r.values[i].size(); ++j) s.dataTable[k][j + 1] = r.values[i][j];
    s.columnName[k] = r.columnName[i];
    // The set-up list has ten elements; a record of more columns keeps the first ten.
    if (k <= static_cast<std::size_t>(kSetupListElements)) s.setupList[k] = r.setupList[i];
  }
}

}  // namespace zor
