// A headless machine for the fuzz targets that run a program: drives A to F
// in a folder of its own (made once per process, removed at its end), each
// with a file for every program, so that any drive letter a configuration
// names is ready and every hand-over ends the run cleanly at a program that
// is not registered.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dispatcher.h"
#include "framework/programs.h"
#include "framework/start_texts.h"
#include "platform/headless.h"
#include "platform/machine.h"

namespace zor::fuzz {

inline const std::filesystem::path& fuzzHome() {
  static const std::filesystem::path home = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zor-fuzz-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    std::filesystem::path p = buf.data();
    for (char d = 'A'; d <= 'F'; ++d) {
      std::filesystem::create_directory(p / std::string(1, d));
      for (std::string_view name : kProgramNames) {
        std::ofstream(p / std::string(1, d) / (std::string(name) + ".EXE")) << "program file\n";
      }
    }
    static struct Remove {
      std::filesystem::path p;
      ~Remove() {
        std::error_code ec;
        std::filesystem::remove_all(p, ec);
      }
    } remove{p};
    return p;
  }();
  return home;
}

// The folder of a drive of the fuzz home.
inline std::filesystem::path drive(char d) { return fuzzHome() / std::string(1, d); }

inline void writeHostFile(const std::filesystem::path& p, std::string_view content) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string readHostText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct FuzzMachine {
  FuzzMachine() : drives(fuzzHome(), &faults), printer(fuzzHome() / "printer.txt", &faults) {
    clock.freeze(*Clock::parse("2026-12-22 10:30:00"));
    prepareStartState(state);
    state.driveCount = "2";
    state.programDrive = "A";
    state.dataDrive = "B";
    state.colorMonitor = "Y";
    state.entryMode = "";
  }

  RunResult run(void (*registration)(Registry&), const std::string& first, std::string_view keys) {
    registration(registry);
    return run(first, keys);
  }
  // With the programs already in the registry.
  RunResult run(const std::string& first, std::string_view keys) {
    face.addKeys(parseKeyScript(keys));
    Context ctx{machine, state};
    return runPrograms(registry, ctx, first);
  }

  FaultPlan faults;  // none unless a target adds them
  HeadlessFace face;
  Console console{face};
  Drives drives;
  Printer printer;
  Clock clock;
  Random random{12345};
  Machine machine{console, drives, printer, clock, random};
  SharedState state;
  Registry registry;
};

}  // namespace zor::fuzz
