// The page bookkeeping of a report: a report is composed on the screen a page
// at a time and each finished page is copied to the output (the screen waits
// for ENTER, the printer and the results file get its rows). The pager notes
// the rows a page uses, copies the page, starts the next one with the
// report's heading, and ends a line without scrolling the heading away.
//
// When the user chooses Skip after a printer or disk error the output run is
// aborted: the pager then throws ReportAborted, which ends the report and is
// caught where the output run started it (OutputRun::performOutput), so a
// report is written as straight-line code without checks after every line.
// Whatever a report changes for display is put back by a scope guard (the
// viewer's StateRestore), whichever way it ends.
#pragma once

#include <functional>

#include "framework/output.h"
#include "framework/ui.h"

namespace zor {

// Thrown by the pager once the output run is aborted.
struct ReportAborted {};

class ReportPager {
 public:
  // heading draws a new page's heading and leaves the cursor where the page's
  // text starts (setting out.copyFirstRow).
  ReportPager(Ui& ui, OutputRun& out, std::function<void()> heading);

  // Notes a row that holds part of the page (held to 0-25).
  void touchRow(int row);
  // Copies the page drawn so far, up to the last row used (the cursor's row
  // when text stands on it, else the row above).
  void copyPage();
  // Copies the page and starts the next one with the heading.
  void pageBreak();
  // Ends the line; on the last scrolling row a new page is started instead,
  // so that nothing scrolls the heading away.
  void lineEnd();
  // Copies the rows set in the output run as they are (copyFirstRow to
  // copyLastRow).
  void copyRows();
  // Throws ReportAborted when the output run was aborted.
  void checkAborted() const;

  void drawHeading() { heading_(); }
  OutputRun& out() { return out_; }

 private:
  Ui& ui_;
  Console& con_;
  OutputRun& out_;
  std::function<void()> heading_;
};

}  // namespace zor
