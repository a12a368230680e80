// The printer: a line device. Lines go to a file (appended) when one is given,
// else to the system's print spooler (lp) when it is installed. A printer that
// can't be reached is failure 68.
#pragma once

#include <filesystem>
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
  // Drops what was not sent; the printer is closed.
  void abandon();
  bool isOpen() const { return open_; }

 private:
  std::optional<std::filesystem::path> file_;
  FaultPlan* faults_;
  bool open_ = false;
  std::string pending_;  // lines not yet written
  std::string job_;      // a spooler job collects its lines until close
};

// The full path of an executable on PATH, or empty.
std::filesystem::path findOnPath(std::string_view program);

}  // namespace zor
