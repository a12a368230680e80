// The start step: the launcher options, the program disk laid down on first
// use, the shared state block prepared, and the programs run from ZORSETDD.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zor {

struct LaunchOptions {
  std::optional<std::filesystem::path> home;
  std::optional<std::filesystem::path> printer;
  std::optional<std::string> keys;  // a file, or "-" for standard input
  std::optional<std::filesystem::path> screen;
  std::optional<std::filesystem::path> attrs;
  std::optional<std::filesystem::path> trace;
  std::optional<std::filesystem::path> png;       // the final screen as a picture
  std::optional<std::filesystem::path> pngTrace;  // a folder: a picture of every screen that waited
  std::optional<std::string> clock;
  std::optional<std::filesystem::path> record;  // the session's keys are written to it
  bool replace = false;                          // the recording may write over an existing file
  bool cells = false;                            // the cell stream on standard input and output
  bool aids = false;                             // the teacher's aids (framework/aids.h)
  bool help = false;
  bool version = false;
};

// Parses the options; on a bad option sets error to a one-line message.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error);

std::string usageText();
std::string versionText();

// The home folder when none is given: $XDG_DATA_HOME/zor, else ~/.local/share/zor.
std::filesystem::path defaultHome();

// Runs the launcher; returns the exit status.
int launch(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace zor
