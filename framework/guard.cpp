/*
 * Sorts failure codes into the groups that handlings ask about, and shows the abort-or-retry
 * question and the final error report. Every report layout ends in errorStop, whose exception
 * leaves for the dispatcher, so nothing after such a call runs.
 */
#include "framework/guard.h"

#include <algorithm>
#include <cmath>

#include "framework/numbers.h"

namespace zor {

void errorStop(Failure f) { throw ErrorStop{f.code, f.statement}; }

std::string codeText(int code) { return textInteger(code); }

bool isDiskFailure(int code) {
  switch (code) {
    case failure::kDeviceTimeout:
    case failure::kDeviceFault:
    case failure::kDeviceIO:
    case failure::kDeviceUnavailable:
    case failure::kDiskNotReady:
    case failure::kMediaError:
      return true;
    default:
      return false;
  }
}

bool isUnreadableFolder(int code) { return isDiskFailure(code) || code == failure::kWriteProtected; }

// Disk not ready also counts in isDiskFailure, so a handling that treats the two groups
// differently must ask this one first.
bool isDiskMissing(int code) { return code == failure::kFileNotFound || code == failure::kDiskNotReady; }

void reportUnrecoverableError(Ui& ui, Failure f, ReportLayout layout) {
  // Throws before cls, so this layout leaves the screen as it was.
  if (layout == ReportLayout::ErrorStop) errorStop(f);
  Console& con = ui.con();
  const std::string numbers = plainInteger(f.code) + plainInteger(f.statement);
  con.cls();
  if (layout == ReportLayout::DataFiles) {
    con.locate(1, 1);
    con.printLine("An unrecoverable error has occured: " + numbers);
    con.printLine("Please record these numbers and report this situation to the authors.");
  } else {
    con.printAt(10, 5, "An unrecoverable error has occured: " + numbers);
    con.printAt(12, 5, "Please report these circumstances to the authors");
    con.newLine();
  }
  errorStop(f);
}

char askAbortOrRetry(Ui& ui, std::string_view text) {
  ui.kind = kind::kMiscMessages;
  ui.clearScreenWithTitle();
  ui.useMessage();
  // Centres on 80 columns: 30 characters start at column 25. A text of 80 or more gives 0 or less,
  // which max lifts to 1.
  int col = static_cast<int>(std::nearbyint((80.0 - static_cast<double>(text.size())) * 0.5));
  ui.printAt(12, std::max(col, 1), text);
  ui.printAt(20, 5, "Enter an 'A' to Abort action or a 'R' to retry and " + ui.state().promptSuffix);
  return ui.readChoice("AR");
}

}  // namespace zor
