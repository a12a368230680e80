/*
 * Shapes the shared data table for random numbers, and readies the same state for saving them as a
 * file.
 */
#include "framework/modules/rand.h"

#include "framework/names.h"
#include "framework/numbers.h"

namespace zor::rand {

std::string tableColumnName(int k) { return "X" + textInteger(k); }

void setUpRandomTable(SharedState& s, int rows) {
  s.columnCount = kTableColumns;
  s.levelCount = 1;
  for (int k = 1; k <= kTableColumns; ++k) {
    s.pointCount[k] = rows;
    s.columnName[k] = tableColumnName(k);
  }
}

void prepareSave(SharedState& s) {
  s.dataState = 1;
  // Emptied so that an earlier problem's file name does not carry over to this table.
  s.currentFileName.clear();
  s.actionCode = file_action::kSaveAsName;
  s.levelCount = 1;
}

}  // namespace zor::rand
