// The soak: a few hundred random key scripts through the built zor in headless
// mode. Every session must end with status 0, print nothing on standard error
// (no sanitizer report, no uncaught exception), end within its time limit,
// write nothing outside its home folder and its printer file, end on a screen
// without an error stop or an unrecoverable-error report (a headless run ends
// with status 0 after those too), and leave every data file and the
// configuration on its drives readable.
//
// Sessions start in each module in turn (one in thirteen at the set-up). The
// keys are drawn from the weighted alphabet of tests/support/random_keys.h,
// made to get deep into the menus. A few sessions share a home,
// so that later ones find the files that earlier ones saved.
//
// ZOR_SOAK_SEED and ZOR_SOAK_SESSIONS change the seed and the number of
// sessions; ZOR_SOAK_SCREENS names a folder for each session's final screen
// (to see how deep the scripts get). A failure prints the seed, the session
// and its key script.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "files/data_file.h"
#include "platform/dosname.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "tests/support/random_keys.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// The whole soak stops starting sessions after this long; one session is
// killed after its own limit.
constexpr std::chrono::seconds kBudget{kSanitized ? 120 : 45};
constexpr std::chrono::seconds kSessionLimit{kSanitized ? 60 : 30};
constexpr int kSessionsPerHome = 4;

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  return end && *end == '\0' ? n : fallback;
}

std::string keyScript(std::mt19937& rng) {
  static const std::vector<WeightedKey> keys = randomKeyAlphabet();
  std::vector<double> weights;
  for (const WeightedKey& k : keys) weights.push_back(k.weight);
  std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
  const int length = std::uniform_int_distribution<int>(20, 400)(rng);
  std::string script;
  for (int i = 0; i < length; ++i) script += keys[pick(rng)].script;
  return script;
}

struct Outcome {
  int status = -1;  // exit status, or 128 + signal
  bool timedOut = false;
  std::string out;
  std::string err;
};

// Runs zor with args in the folder cwd, TMPDIR and HOME pointing into it.
Outcome runSession(const std::vector<std::string>& args, const fs::path& cwd) {
  Outcome o;
  int outPipe[2];
  int errPipe[2];
  if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
    o.err = "no pipes";
    return o;
  }
  const std::string tmp = (cwd / "tmp").string();
  const std::string home = (cwd / "user-home").string();
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    if (::chdir(cwd.c_str()) != 0) ::_exit(120);
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    int devnull = ::open("/dev/null", O_RDONLY);
    ::dup2(devnull, 0);
    ::dup2(outPipe[1], 1);
    ::dup2(errPipe[1], 2);
    std::string bin = ZOR_BINARY;
    std::vector<std::string> all = {bin};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(bin.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  const auto deadline = SteadyClock::now() + kSessionLimit;
  auto msLeft = [&] {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
  };
  struct pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* sink[2] = {&o.out, &o.err};
  int open = 2;
  while (open > 0 && msLeft() > 0) {
    if (::poll(fds, 2, msLeft()) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buf[4096];
      ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        if (sink[i]->size() < 64 * 1024) sink[i]->append(buf, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  for (;;) {
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (msLeft() == 0) {
      o.timedOut = true;
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto& fd : fds) {
    if (fd.fd >= 0) ::close(fd.fd);
  }
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return o;
}

// Everything in root that is not the home folder's, the printer file or the
// (empty) temporary folder.
std::vector<std::string> strayFiles(const fs::path& root) {
  std::vector<std::string> stray;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (ec) break;
    const fs::path rel = fs::relative(it->path(), root, ec);
    const std::string first = rel.begin()->string();
    if (first == "home") {
      it.disable_recursion_pending();
      continue;
    }
    if (rel == "p.txt" || rel == "tmp") continue;
    stray.push_back(rel.string());
  }
  return stray;
}

std::string readWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string trimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// What on the final screen says that the run did not end as it should: the
// platform's error stop line ("Disk full in 9410", at column 1) or the
// unrecoverable-error report.
std::string endScreenProblem(const std::string& screen) {
  if (screen.find("An unrecoverable error has occured") != std::string::npos) {
    return "the unrecoverable-error report is on the final screen";
  }
  std::istringstream rows(screen);
  for (std::string row; std::getline(rows, row);) {
    row = trimmedRight(row);
    for (int code = 0; code < 256; ++code) {
      const std::string stop = failureText(code);
      if (row == stop) return "error stop on the final screen: " + row;
      if (row.rfind(stop + " in ", 0) == 0 &&
          row.find_first_not_of("0123456789", stop.size() + 4) == std::string::npos) {
        return "error stop on the final screen: " + row;
      }
    }
  }
  return "";
}

// The configuration as the set-up writes it: five strings, the title colour
// and the colour table, each value in its range, and nothing after them.
std::string configurationProblem(const std::string& content) {
  try {
    TextReader in(content);
    const std::string count = in.readString();
    const std::string program = in.readString();
    const std::string data = in.readString();
    in.readString();  // the spare item: anything
    const std::string monitor = in.readString();
    auto letter = [](const std::string& d) { return d.size() == 1 && d[0] >= 'A' && d[0] <= 'F'; };
    if (count != "1" && count != "2") return "drive count \"" + count + "\"";
    if (!letter(program) || !letter(data)) return "drive letters \"" + program + "\", \"" + data + "\"";
    if (monitor != "Y" && monitor != "N") return "monitor \"" + monitor + "\"";
    for (int i = 0; i < 36; ++i) {
      const int v = in.readInteger();
      const int highest = i >= 1 && (i - 1) % 5 == 0 ? 7 : 15;  // backgrounds 0-7
      if (v < 0 || v > highest) return "colour item " + std::to_string(i + 6) + " is " + std::to_string(v);
    }
    if (!in.atEnd()) return "text after the last colour";
  } catch (const DeviceError& e) {
    return "unreadable (" + std::to_string(e.code()) + ")";
  }
  return "";
}

// Every data file on the drives reads as a data file; the configuration on
// drive A is sound.
std::string filesProblem(const fs::path& home) {
  std::string problem;
  for (char drive = 'A'; drive <= 'F'; ++drive) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(home / std::string(1, drive), ec)) {
      if (!entry.is_regular_file()) continue;
      const std::string name = dos::canonical(entry.path().filename().string());
      if (name.rfind("I-", 0) == 0) {
        try {
          readDataFile(readWhole(entry.path()));
        } catch (const DeviceError& e) {
          problem += " " + std::string(1, drive) + ":" + name + " is malformed (" + std::to_string(e.code()) + ")";
        }
      }
      if (drive == 'A' && name == "ZORDDDA.DAT") {
        const std::string p = configurationProblem(readWhole(entry.path()));
        if (!p.empty()) problem += " A:ZORDDDA.DAT is malformed: " + p;
      }
    }
  }
  return problem;
}

TEST(Soak, TheChecksSeeWhatTheyLookFor) {
  std::string screen = std::string(80, ' ') + "\n";
  EXPECT_EQ(endScreenProblem(screen + "Disk full in 9410" + std::string(63, ' ') + "\n"),
            "error stop on the final screen: Disk full in 9410");
  EXPECT_EQ(endScreenProblem("Path/File access error\n"), "error stop on the final screen: Path/File access error");
  EXPECT_NE(endScreenProblem("   An unrecoverable error has occured:  75  20080\n"), "");
  EXPECT_EQ(endScreenProblem("  Disk full in 9410\n Z.O.R. main menu\n"), "");
  std::string config = "2\r\nA\r\nB\r\n\r\nY\r\n 14 \r\n";
  for (int i = 0; i < 35; ++i) config += i % 5 == 0 ? " 3 \r\n" : " 15 \r\n";
  EXPECT_EQ(configurationProblem(config), "");
  EXPECT_NE(configurationProblem(config + "extra\r\n"), "");
  EXPECT_NE(configurationProblem("2\r\nA\r\nB\r\nA,B\r\nY\r\n 14 \r\n"), "");
}

TEST(Soak, RandomKeyScriptsEndCleanly) {
  const long seed = envNumber("ZOR_SOAK_SEED", 20240601);
  const long sessions = envNumber("ZOR_SOAK_SESSIONS", 300);
  const auto start = SteadyClock::now();
  TempDir scripts;
  int ran = 0;
  int failures = 0;
  std::unique_ptr<TempDir> root;
  for (long n = 0; n < sessions && failures < 5; ++n) {
    if (SteadyClock::now() - start > kBudget) break;
    if (n % kSessionsPerHome == 0) {
      root = std::make_unique<TempDir>();
      fs::create_directory(root->path() / "tmp");
    }
    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed * 7919 + n));
    // Most sessions go past the start screens straight to a module, each of
    // the twelve in turn, so that every module is soaked alike; every
    // thirteenth types its random keys from the set-up on.
    const long module = n % 13;
    const std::string start = module < 12 ? "N\n\nN\n" + std::to_string(module + 1) + "\n" : "";
    const std::string script = start + keyScript(rng);
    const fs::path keys = scripts.path() / ("session-" + std::to_string(n) + ".keys");
    {
      std::ofstream f(keys, std::ios::binary);
      f << script;
    }
    const fs::path& dir = root->path();
    fs::path screenFile = scripts.path() / ("session-" + std::to_string(n) + ".screen");
    if (const char* screens = std::getenv("ZOR_SOAK_SCREENS"); screens && *screens) {
      screenFile = fs::path(screens) / ("session-" + std::to_string(n) + ".txt");
    }
    std::vector<std::string> args = {"--keys",    keys.string(),        "--home",  (dir / "home").string(),
                                     "--printer", (dir / "p.txt").string(), "--clock", "2024-03-01 10:00:00",
                                     "--screen",  screenFile.string()};
    Outcome o = runSession(args, dir);
    ++ran;
    std::string problem;
    if (o.timedOut) {
      problem = "did not end within " + std::to_string(kSessionLimit.count()) + " s";
    } else if (o.status != 0) {
      problem = "ended with status " + std::to_string(o.status);
    }
    if (!o.err.empty()) problem += (problem.empty() ? "" : "; ") + std::string("wrote on standard error:\n") + o.err.substr(0, 3000);
    if (!o.timedOut) {
      const std::string atEnd = endScreenProblem(readWhole(screenFile));
      if (!atEnd.empty()) problem += (problem.empty() ? "" : "; ") + atEnd;
      const std::string files = filesProblem(dir / "home");
      if (!files.empty()) problem += (problem.empty() ? "" : ";") + files;
    }
    std::vector<std::string> stray = strayFiles(dir);
    bool tmpUsed = fs::exists(dir / "tmp") && !fs::is_empty(dir / "tmp");
    if (!stray.empty() || tmpUsed) {
      problem += (problem.empty() ? "" : "; ") + std::string("wrote outside its home:");
      for (const auto& s : stray) problem += " " + s;
      if (tmpUsed) problem += " (files in TMPDIR)";
    }
    if (!problem.empty()) {
      ++failures;
      ADD_FAILURE() << "session " << n << " (ZOR_SOAK_SEED=" << seed << ") " << problem << "\nkey script:\n"
                    << script;
      // A fresh home for the next sessions.
      root.reset();
      n += kSessionsPerHome - 1 - n % kSessionsPerHome;
    }
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start).count() / 1000.0;
  std::printf("soak: %d sessions in %.1f s (seed %ld)\n", ran, seconds, seed);
  EXPECT_GE(ran, std::min<long>(sessions, 20)) << "the time budget ran out early";
}

}  // namespace
}  // namespace zor::test
