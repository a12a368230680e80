#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/failure.h"

extern char** environ;

namespace zor {

namespace {

// SIGPIPE is held while the printer is written to: a reader that goes away
// (the spooler, a program reading a printer pipe) makes the write fail with
// EPIPE, a printer failure, instead of ending the run. A SIGPIPE that our
// write raised is taken before the mask is given back.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipeOnly_);
    sigaddset(&pipeOnly_, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeOnly_, &old_);
    sigpending(&before_);
  }
  ~PipeSignalHeld() {
    sigset_t after;
    sigpending(&after);
    if (broken_ && !sigismember(&before_, SIGPIPE) && sigismember(&after, SIGPIPE)) {
      int sig = 0;
      ::sigwait(&pipeOnly_, &sig);
    }
    ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;
  void brokenPipe() { broken_ = true; }

 private:
  sigset_t pipeOnly_;
  sigset_t old_;
  sigset_t before_;
  bool broken_ = false;
};

// Opens the printer file for appending. Opening never waits: a named pipe
// that nothing reads is a printer that is not ready, not a run that hangs.
// Writing then waits as for a printer that is slow.
int openPrinterFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    // Short enough, with any reason the system gives, for the inside of the
    // printer error box.
    if (errno == ENXIO) throw DeviceError(failure::kDeviceUnavailable, "printer file: a pipe that nothing reads");
    throw DeviceError(failure::kDeviceUnavailable, std::string("printer file: ") + std::strerror(errno));
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// Appends data to the printer file; what reached the file is taken off the
// front of data, also when a write fails. midLine tells afterwards whether
// the file ends inside a line.
void appendToFile(const std::filesystem::path& path, std::string& data, bool& midLine) {
  int fd = openPrinterFile(path);
  PipeSignalHeld held;
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      if (done > 0) midLine = data[done - 1] != '\n';
      data.erase(0, done);
      if (err == EPIPE) {
        held.brokenPipe();
        throw DeviceError(failure::kDeviceUnavailable, "printer file: what read the pipe stopped");
      }
      throw DeviceError(err == ENOSPC ? failure::kDiskFull : failure::kDeviceIO);
    }
    done += static_cast<std::size_t>(n);
  }
  if (done > 0) midLine = data[done - 1] != '\n';
  data.clear();
  if (::close(fd) != 0) throw DeviceError(failure::kDeviceIO);
}

// Sends a job to lp on its standard input; the arguments are fixed, nothing of
// the job reaches a command line.
void spool(const std::filesystem::path& lp, const std::string& job) {
  int pipefd[2];
  if (::pipe2(pipefd, O_CLOEXEC) != 0) throw DeviceError(failure::kDeviceUnavailable);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipefd[0], 0);
  int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devnull >= 0) {
    posix_spawn_file_actions_adddup2(&actions, devnull, 1);
    posix_spawn_file_actions_adddup2(&actions, devnull, 2);
  }
  std::string prog = lp.string();
  char arg0[] = "lp";
  char arg1[] = "-s";
  char* argv[] = {arg0, arg1, nullptr};
  pid_t pid = 0;
  int rc = posix_spawn(&pid, prog.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (devnull >= 0) ::close(devnull);
  ::close(pipefd[0]);
  if (rc != 0) {
    ::close(pipefd[1]);
    throw DeviceError(failure::kDeviceUnavailable);
  }
  bool failed = false;
  {
    PipeSignalHeld held;
    std::size_t done = 0;
    while (done < job.size()) {
      ssize_t n = ::write(pipefd[1], job.data() + done, job.size() - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        failed = true;
        if (errno == EPIPE) held.brokenPipe();
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    ::close(pipefd[1]);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw DeviceError(failure::kDeviceUnavailable, "the print spooler (lp) did not take the page");
  }
}

}  // namespace

// The first match in PATH order wins. Empty entries are skipped, so in /usr/bin::/bin the middle
// one does not stand for the current folder.
std::filesystem::path findOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string_view rest(path);
  while (!rest.empty()) {
    std::size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    if (!dir.empty()) {
      std::filesystem::path candidate = std::filesystem::path(std::string(dir)) / std::string(program);
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

Printer::Printer(std::optional<std::filesystem::path> file, FaultPlan* faults)
    : file_(std::move(file)), faults_(faults) {}

Printer::~Printer() {
  // Nothing is sent from here: lines that were not flushed or closed are lost with the object.
  open_ = false;
}

void Printer::open() {
  if (faults_) faults_->check(FileOp::PrinterOpen, "LPT1");
  if (!file_ && !sink_ && findOnPath("lp").empty()) {
    throw DeviceError(failure::kDeviceUnavailable, "no print spooler (lp): start zor with --printer FILE");
  }
  if (file_) ::close(openPrinterFile(*file_));
  pending_.clear();
  job_.clear();
  midLine_ = false;
  sendFailed_ = false;
  jobRefused_ = false;
  open_ = true;
}

void Printer::writeLine(std::string_view line) {
  if (!open_) throw DeviceError(failure::kDeviceUnavailable);
  if (faults_) faults_->check(FileOp::PrinterWrite, "LPT1");
  pending_.append(line);
  pending_.append("\r\n");
}

void Printer::flush() {
  if (!open_) throw DeviceError(failure::kDeviceUnavailable);
  if (pending_.empty()) return;
  if (file_) {
    sendFailed_ = true;
    if (const Fault* f = faults_ ? faults_->strike(FileOp::PrinterSend, "LPT1") : nullptr) {
      // A printer that takes part of what is sent, then fails.
      std::string part = pending_.substr(0, static_cast<std::size_t>(std::max(f->taken, 0)));
      const std::size_t n = part.size();
      appendToFile(*file_, part, midLine_);
      pending_.erase(0, n);
      throw DeviceError(f->code);
    }
    appendToFile(*file_, pending_, midLine_);
    sendFailed_ = false;
  } else if (sink_) {
    sink_(pending_);
    pending_.clear();
  } else {
    job_ += pending_;
    pending_.clear();
  }
}

void Printer::close() {
  if (!open_) return;
  flush();
  if (!file_ && !sink_ && !job_.empty()) {
    try {
      spool(findOnPath("lp"), job_);
    } catch (const DeviceError&) {
      jobRefused_ = true;
      throw;
    }
  }
  abandon();
}

void Printer::dropRefused() {
  if (sendFailed_) pending_ = midLine_ ? "\r\n" : "";
  if (jobRefused_) job_.clear();
  sendFailed_ = false;
  jobRefused_ = false;
}

void Printer::abandon() {
  open_ = false;
  pending_.clear();
  job_.clear();
}

}  // namespace zor
