// Something other than a plain file where a file of the system belongs: a
// folder, a named pipe with no writer (opening it for reading would wait for
// ever) and a file far larger than any of the system's (sparse, so that it
// takes no room on the test machine's disk).
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace zor::test {

enum class Unusual { Folder, Fifo, Huge };

struct UnusualCase {
  Unusual kind;
  const char* what;
};

inline constexpr UnusualCase kUnusualFiles[] = {
    {Unusual::Folder, "a folder"},
    {Unusual::Fifo, "a named pipe"},
    {Unusual::Huge, "a 70 MB file"},
};

inline void putUnusual(const std::filesystem::path& p, Unusual kind) {
  std::filesystem::remove_all(p);
  switch (kind) {
    case Unusual::Folder:
      std::filesystem::create_directory(p);
      break;
    case Unusual::Fifo:
      if (::mkfifo(p.c_str(), 0644) != 0) throw std::runtime_error("mkfifo failed");
      break;
    case Unusual::Huge:
      std::ofstream(p, std::ios::binary) << " 1 \r\n 1 \r\n 1 \r\n 5 \r\nX\r\n";
      std::filesystem::resize_file(p, 70u << 20);
      break;
  }
}

}  // namespace zor::test
