// The printer: a line device. Lines go to a file (appended) when one is given,
// else to a page sink when one is set (the cell stream), else to the system's
// print spooler (lp) when it is installed. A printer that can't be reached is
// failure 68.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/faults.h"

namespace zor {

class Printer {
 public:
  Printer(std::optional<std::filesystem::path> file, FaultPlan* faults);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  void open();
  void writeLine(std::string_view line);  // ends the line with CR LF
  // Sends what is written so far on its way. A failed flush or close loses
  // nothing: calling it again goes on where it stopped.
  void flush();
  void close();  // the job goes to the spooler here
  // Drops what the printer refused: the rest of a send (flush) that failed,
  // or a job the spooler did not take; lines written since the last send
  // stay to go out. The printer stays open. When the printer took part of a
  // line, a line end is what is left to send, so that the next line starts
  // on a line of its own.
  void dropRefused();
  // Drops what was not sent; the printer is closed.
  void abandon();
  bool isOpen() const { return open_; }
  // Without a printer file, each flushed stretch of printer output goes to
  // sink, as it was written (CR LF line ends).
  void sendPagesTo(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }

 private:
  std::optional<std::filesystem::path> file_;
  FaultPlan* faults_;
  std::function<void(std::string_view)> sink_;
  bool open_ = false;
  std::string pending_;  // lines not yet written
  std::string job_;      // a spooler job collects its lines until close
  bool midLine_ = false;     // the printer file took part of a line
  bool sendFailed_ = false;  // the last send to the printer file failed
  bool jobRefused_ = false;  // the spooler did not take the job
};

// The full path of an executable on PATH, or empty.
std::filesystem::path findOnPath(std::string_view program);

}  // namespace zor
