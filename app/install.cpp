/*
 * Sets up the folders that serve as drives A and B. An existing folder A is taken as the sign that
 * set-up was done, so installDrives leaves a home with one untouched and otherwise has
 * writeProgramDisk fill the new folder with program links and shipped files.
 */
#include "app/install.h"

#include <fstream>
#include <system_error>

#include "app/disk_files.h"
#include "framework/programs.h"

namespace fs = std::filesystem;

namespace zor {

// An unknown name gives an empty view.
std::string_view shippedDiskFile(std::string_view name) {
  for (const auto& f : kDiskFiles) {
    if (f.name == name) return f.content;
  }
  return {};
}

void writeProgramDisk(const fs::path& folder, const fs::path& executable) {
  for (std::string_view name : kProgramNames) {
    fs::path link = folder / (std::string(name) + ".EXE");
    std::error_code ec;
    // create_symlink fails when the name exists, so an old entry goes first; its error code is
    // then overwritten.
    fs::remove(link, ec);
    fs::create_symlink(executable, link, ec);
    if (ec) {
      // A disk that can't hold links gets a plain marker file instead.
      std::ofstream marker(link);
      marker << "Z.O.R. program file: start the suite with zor\n";
    }
  }
  for (const auto& f : kDiskFiles) {
    std::ofstream out(folder / std::string(f.name), std::ios::binary);
    out << f.content;
    if (!out) throw fs::filesystem_error("can't write", folder / std::string(f.name),
                                         std::make_error_code(std::errc::io_error));
  }
}

void installDrives(const fs::path& home, const fs::path& executable) {
  fs::path a = home / "A";
  if (fs::is_directory(a)) return;
  fs::create_directories(a);
  writeProgramDisk(a, executable);
  fs::create_directories(home / "B");
}

}  // namespace zor
