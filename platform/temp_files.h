// The temporary files of atomic replaces: ".zor-PID-N.tmp" beside the file
// they are to replace, PID the process that writes them. Nothing is left of
// them when a run ends by a signal, and those of runs that no longer exist
// are removed when their drive is first used.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zor::temp_files {

// The temporary file name of this process with the given number.
std::string name(unsigned number);
// The process that wrote a temporary file of that name, if it is one.
std::optional<long> writerOf(std::string_view fileName);

// A temporary file being written, and one that is gone (renamed or removed).
void track(const std::filesystem::path& path);
void untrack(const std::filesystem::path& path);
// Removes every temporary file being written. Safe inside a signal handler.
void removeTracked();
// INT, TERM, HUP and QUIT remove the temporary files being written, then take
// their ordinary course (for runs without the terminal face, whose own
// handlers do the same).
void removeOnSignals();

// Removes the temporary files in the folder whose process no longer runs;
// false when the folder could not be read whole (the sweep is to be tried
// again), never a failure.
bool sweepStale(const std::filesystem::path& folder);

}  // namespace zor::temp_files
