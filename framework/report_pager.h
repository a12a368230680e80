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
#include <string>
#include <string_view>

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

// A report written a line at a time instead of composed on the screen: on
// the screen each piece is printed at the cursor in the colours the caller
// chose; on the printer or a results file the pieces of a line are gathered
// and the line is sent to the device when it ends (colours do not travel).
// Paging is the report's own (each program counts its lines as it must).
// Once the output run is aborted, ending a line throws ReportAborted.
class LineReport {
 public:
  LineReport(Ui& ui, OutputRun& out);

  bool toScreen() const { return out_.toScreen(); }
  // Prints without ending the line.
  void print(std::string_view text);
  // Ends the line.
  void endLine();
  void printLine(std::string_view text) {
    print(text);
    endLine();
  }
  // Throws ReportAborted when the output run was aborted.
  void checkAborted() const;

  OutputRun& out() { return out_; }

 private:
  Console& con_;
  OutputRun& out_;
  std::string pending_;  // the line being gathered for the device
};

}  // namespace zor
