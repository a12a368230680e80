#include "framework/report_pager.h"

#include <algorithm>

namespace zor {

ReportPager::ReportPager(Ui& ui, OutputRun& out, std::function<void()> heading)
    : ui_(ui), con_(ui.con()), out_(out), heading_(std::move(heading)) {}

// The last row only grows until copyScreenPage resets it to 0.
void ReportPager::touchRow(int row) { out_.copyLastRow = std::max(out_.copyLastRow, std::clamp(row, 0, 25)); }

void ReportPager::checkAborted() const {
  if (out_.outputAborted) throw ReportAborted{};
}

void ReportPager::copyRows() {
  out_.copyScreenPage();
  checkAborted();
}

void ReportPager::copyPage() {
  // A cursor in column 1 has written nothing on its row: at row 12, column 1 copies through row
  // 11, column 5 through row 12.
  touchRow(con_.col() > 1 ? con_.row() : con_.row() - 1);
  copyRows();
}

void ReportPager::pageBreak() {
  copyPage();
  heading_();
}

void ReportPager::lineEnd() {
  if (con_.row() >= 24) {
    pageBreak();
    return;
  }
  con_.newLine();
}

LineReport::LineReport(Ui& ui, OutputRun& out) : con_(ui.con()), out_(out) {}

void LineReport::checkAborted() const {
  if (out_.outputAborted) throw ReportAborted{};
}

void LineReport::print(std::string_view text) {
  if (toScreen()) {
    con_.print(text);
  } else {
    pending_ += text;
  }
}

void LineReport::endLine() {
  if (toScreen()) {
    con_.newLine();
    return;
  }
  // Each line is sent on its way as it ends, so that a printer failure is met
  // at the line it strikes and Skip stops the report there.
  out_.writeLine(pending_);
  out_.flush();
  pending_.clear();
  checkAborted();
}

}  // namespace zor
