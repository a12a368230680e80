// The drives on first use: drive A is the program disk (the fifteen program
// files, the configuration file, the example and quick-review files) and drive
// B an empty data disk.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zor {

// The files of the program disk as the project ships them.
std::string_view shippedDiskFile(std::string_view name);  // "ZORDDDA.DAT", "ZOR-EX1", "ZOR-QUI"

// Lays down drive A (and B when missing) unless the home folder has a drive A
// already. Throws std::filesystem::filesystem_error when it can't.
void installDrives(const std::filesystem::path& home, const std::filesystem::path& executable);

// Writes the program disk's files into an existing folder (used by tests too).
void writeProgramDisk(const std::filesystem::path& folder, const std::filesystem::path& executable);

}  // namespace zor
