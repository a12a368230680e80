#include "platform/temp_files.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <system_error>

namespace zor::temp_files {

namespace {

constexpr std::string_view kPrefix = ".zor-";
constexpr std::string_view kSuffix = ".tmp";

// The files being written, for the signal handlers: a slot's path is complete
// before its flag says it is in use.
constexpr int kSlots = 32;
char gPaths[kSlots][PATH_MAX];
volatile sig_atomic_t gInUse[kSlots];

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

void onSignal(int sig) {
  removeTracked();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace

std::string name(unsigned number) {
  return std::string(kPrefix) + std::to_string(::getpid()) + "-" + std::to_string(number) + std::string(kSuffix);
}

std::optional<long> writerOf(std::string_view fileName) {
  if (fileName.size() <= kPrefix.size() + kSuffix.size()) return std::nullopt;
  if (fileName.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  if (fileName.substr(fileName.size() - kSuffix.size()) != kSuffix) return std::nullopt;
  std::string_view middle = fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kSuffix.size());
  const std::size_t dash = middle.find('-');
  if (dash == std::string_view::npos || !allDigits(middle.substr(0, dash)) || !allDigits(middle.substr(dash + 1))) {
    return std::nullopt;
  }
  if (dash > 9) return std::nullopt;  // no process number is that long
  return std::stol(std::string(middle.substr(0, dash)));
}

void track(const std::filesystem::path& path) {
  const std::string& p = path.native();
  if (p.size() >= PATH_MAX) return;  // left to the sweep of a later run
  for (int i = 0; i < kSlots; ++i) {
    if (gInUse[i]) continue;
    std::memcpy(gPaths[i], p.c_str(), p.size() + 1);
    gInUse[i] = 1;
    return;
  }
}

void untrack(const std::filesystem::path& path) {
  for (int i = 0; i < kSlots; ++i) {
    if (gInUse[i] && path.native() == gPaths[i]) {
      gInUse[i] = 0;
      return;
    }
  }
}

void removeTracked() {
  const int saved = errno;
  for (int i = 0; i < kSlots; ++i) {
    if (gInUse[i]) {
      ::unlink(gPaths[i]);
      gInUse[i] = 0;
    }
  }
  errno = saved;
}

void removeOnSignals() {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    struct sigaction old{};
    ::sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // ignored by whoever started us (nohup): it stays so
    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    ::sigaction(sig, &sa, nullptr);
  }
}

bool sweepStale(const std::filesystem::path& folder) {
  // The iterator is advanced with an error code: one that throws when a read
  // fails part way would end the run.
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::filesystem::directory_entry& entry = *it;
    const std::string fileName = entry.path().filename().string();
    const std::optional<long> writer = writerOf(fileName);
    if (!writer || *writer == ::getpid()) continue;
    // A process that runs, or one we may not signal, may still be writing it.
    if (*writer <= 0 || ::kill(static_cast<pid_t>(*writer), 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    std::filesystem::remove(entry.path(), ignored);
  }
  return !ec;
}

}  // namespace zor::temp_files
