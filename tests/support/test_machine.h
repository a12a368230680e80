// A test machine: a headless console fed by a key script, temporary drive
// folders with the program disk on A, a printer file, a clock that stands
// still, and a shared state block set up as after start-up. Tests run the
// programs from a chosen one until the script is used up and then look at the
// screen, the shared state and the files.
#pragma once

#include <filesystem>
#include <vector>
#include <initializer_list>
#include <string>
#include <string_view>

#include "framework/dispatcher.h"
#include "framework/shared_state.h"
#include "platform/headless.h"
#include "platform/machine.h"

namespace zor::test {

// A temporary folder, removed with its contents at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class TestMachine {
 public:
  TestMachine();

  // Appends keys in key script notation.
  void keys(std::string_view script);
  // Runs only the programs registered here; a hand-over to any other ends
  // the run (RunEnd::Unregistered) with its name last in programs.
  void use(std::initializer_list<void (*)(Registry&)> registrations);
  RunResult run(const std::string& first);
  // The program the run ended in or handed over to last.
  const std::string& lastProgram() const { return result_.programs.back(); }
  const RunResult& result() const { return result_; }

  // The screen: row text as UTF-8 (80 characters), a stretch of it, the byte
  // and attribute of a cell, the whole screen in --screen form.
  std::string row(int r) const;
  std::string text(int r, int c, int length) const;
  std::uint8_t ch(int r, int c) const { return console.charAt(r, c); }
  std::uint8_t attr(int r, int c) const { return console.attrAt(r, c); }
  int fg(int r, int c) const { return attr(r, c) & 0x0F; }
  int bg(int r, int c) const { return (attr(r, c) >> 4) & 0x07; }
  bool blinks(int r, int c) const { return (attr(r, c) & 0x80) != 0; }
  std::string screen() const;
  // True when the text is anywhere on the screen.
  bool shows(std::string_view text) const;

  // Files on the drives (host files of the drive folders).
  std::filesystem::path drivePath(char drive) const { return home_.path() / std::string(1, drive); }
  std::string readFile(char drive, const std::string& name) const;
  void writeFile(char drive, const std::string& name, std::string_view content) const;
  bool fileExists(char drive, const std::string& name) const;
  std::string printerOutput() const;
  int beeps() const { return face.beeps(); }

  TempDir home_;
  FaultPlan faults;
  HeadlessFace face;
  Console console{face};
  Drives drives;
  Printer printer;
  Clock clock;
  Random random{12345};
  Machine machine{console, drives, printer, clock, random};
  SharedState state;
  Registry registry;

 private:
  RunResult result_;
};

// A headless face that keeps the screen of every pause: what a program shows
// only while it pauses can be read from it.
class PauseFace : public HeadlessFace {
 public:
  void sleepFor(std::chrono::milliseconds, const Screen& screen) override { pauses.push_back(screen); }
  void setPasteMarks(bool on) override {
    pasteMarkCalls.push_back(on);
    HeadlessFace::setPasteMarks(on);
  }
  std::vector<Screen> pauses;
  std::vector<bool> pasteMarkCalls;
};

// Runs the machine's programs from the first one on the keys, on a face that
// keeps the screen of every pause (the machine's own console is not used);
// returns those screens.
std::vector<Screen> runKeepingPauses(TestMachine& t, std::string_view keys, const std::string& first);

// The test data carried by the project (reference cases, mapping files).
std::filesystem::path testDataDir();
// The project's source folder (the files of disk/).
std::filesystem::path sourceDir();
// Lays the program disk into a folder: a file for each of the fifteen
// programs and the files of disk/.
void writeTestProgramDisk(const std::filesystem::path& folder);

// Runs the built zor executable; returns its exit status and fills what it
// printed on standard output and standard error.
int runZor(const std::vector<std::string>& args, std::string* out = nullptr, std::string* err = nullptr,
           const std::string& stdinText = "");
// The same, with zor run by another program found on the PATH (tool: its
// name and options, such as strace and the faults it injects).
int runZorUnder(const std::vector<std::string>& tool, const std::vector<std::string>& args,
                std::string* out = nullptr, std::string* err = nullptr, const std::string& stdinText = "");

}  // namespace zor::test
