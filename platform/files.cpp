#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/failure.h"
#include "platform/numeric.h"
#include "platform/temp_files.h"

namespace fs = std::filesystem;

namespace zor {

// ---------------------------------------------------------------- TextReader

TextReader::TextReader(std::string content) : text_(std::move(content)) {}

bool TextReader::atLineEnd() const {
  return pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r';
}

void TextReader::skipBlanks() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

void TextReader::skipLineEnd() {
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

// After a number: blanks, then a comma or the line end, which is consumed.
// Anything else on the line is the next item: a number ends at a blank, so
// "4 5 6" is three items, as "4,5,6" is.
void TextReader::finishNumber() {
  skipBlanks();
  if (pos_ < text_.size() && text_[pos_] == ',') {
    ++pos_;
    return;
  }
  if (atLineEnd()) skipLineEnd();
}

bool TextReader::atEnd() const {
  const std::size_t next = text_.find_first_not_of(" \t\r\n", pos_);
  return next == std::string::npos || text_[next] == '\x1a';
}

bool TextReader::linesLeft() const { return pos_ < text_.size() && text_[pos_] != '\x1a'; }

double TextReader::readNumber() {
  for (;;) {
    skipBlanks();
    if (pos_ >= text_.size() || text_[pos_] == '\x1a') throw DeviceError(failure::kInputPastEnd);
    if (!atLineEnd()) break;
    skipLineEnd();
  }
  std::size_t length = 0;
  auto value = parseNumberPrefix(std::string_view(text_).substr(pos_), length);
  if (!value) throw DeviceError(failure::kTypeMismatch);
  pos_ += length;
  if (pos_ < text_.size() && !atLineEnd() && text_[pos_] != ' ' && text_[pos_] != '\t' &&
      text_[pos_] != ',') {
    throw DeviceError(failure::kTypeMismatch);
  }
  finishNumber();
  return *value;
}

int TextReader::readInteger() {
  double v = readNumber();
  if (!std::isfinite(v) || v < -32768.5 || v >= 32767.5) throw DeviceError(failure::kOverflow);
  return static_cast<int>(std::nearbyint(v));
}

std::string TextReader::readString() {
  skipBlanks();
  if (pos_ >= text_.size() || text_[pos_] == '\x1a') throw DeviceError(failure::kInputPastEnd);
  std::string item;
  if (text_[pos_] == '"') {
    // A quoted item runs to its closing quote (or the line end); two quotes
    // inside it stand for one.
    ++pos_;
    while (!atLineEnd()) {
      if (text_[pos_] == '"') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
          item += '"';
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      item += text_[pos_++];
    }
    // Anything after the closing quote up to the separator is dropped.
    while (!atLineEnd() && text_[pos_] != ',') ++pos_;
  } else {
    while (!atLineEnd() && text_[pos_] != ',') item += text_[pos_++];
  }
  lastItemCut_ = pos_ >= text_.size();
  if (pos_ < text_.size() && text_[pos_] == ',') {
    ++pos_;
  } else {
    skipLineEnd();
  }
  return item;
}

std::string TextReader::readLine() {
  if (pos_ >= text_.size()) throw DeviceError(failure::kInputPastEnd);
  std::string line;
  while (!atLineEnd()) line += text_[pos_++];
  skipLineEnd();
  return line;
}

std::string stringItem(std::string_view text) {
  bool quote = !text.empty() && (text[0] == ' ' || text[0] == '\t' || text[0] == '"');
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == ',' || u < 32 || u == 127) quote = true;
  }
  if (!quote) return std::string(text);
  std::string item = "\"";
  for (char c : text) {
    if (c == '"') {
      item += "\"\"";
    } else if (c == '\r' || c == '\n') {
      item += ' ';  // a line cannot hold a line end
    } else {
      item += c;
    }
  }
  return item + "\"";
}

// ---------------------------------------------------------------- TextWriter

namespace {

std::atomic<unsigned> tempCounter{0};

// Writes data from its start; what was written is taken off the front, also
// when a write fails. midLine tells afterwards whether the file ends inside
// a line.
void writeOut(int fd, std::string& data, bool& midLine) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      if (done > 0) midLine = data[done - 1] != '\n';
      data.erase(0, done);
      throw DeviceError(failureFromErrno(err));
    }
    done += static_cast<std::size_t>(n);
  }
  if (done > 0) midLine = data[done - 1] != '\n';
  data.clear();
}

}  // namespace

TextWriter::TextWriter(fs::path target, std::string dosName, FaultPlan* faults)
    : target_(std::move(target)), dosName_(std::move(dosName)), faults_(faults) {
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    temp_ = target_.parent_path() / temp_files::name(tempCounter++);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0 && errno != EEXIST) throw DeviceError(failureFromErrno(errno));
  }
  if (fd_ < 0) throw DeviceError(failure::kPathAccess);
  temp_files::track(temp_);
}

TextWriter::~TextWriter() { abandon(); }

void TextWriter::writeLine(std::string_view line) {
  writeBytes(line);
  buffer_.append("\r\n");
}

void TextWriter::writeBytes(std::string_view bytes) {
  if (fd_ < 0) throw DeviceError(failure::kPathAccess);
  if (faults_) faults_->check(FileOp::Write, dosName_);
  buffer_.append(bytes);
}

void TextWriter::flush() {
  if (fd_ < 0) throw DeviceError(failure::kPathAccess);
  flushFailed_ = true;
  writeOut(fd_, buffer_, midLine_);
  flushFailed_ = false;
}

void TextWriter::close() {
  if (lostCode_ != 0) throw DeviceError(lostCode_);  // the file was lost at its close
  if (!isOpen()) throw DeviceError(failure::kPathAccess);
  if (faults_) faults_->check(FileOp::Close, dosName_);
  if (fd_ >= 0) {
    flush();
    if (::fsync(fd_) != 0 && errno != EINVAL) throw DeviceError(failureFromErrno(errno));
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
      // What the disk holds of the file is in doubt: the old file stays, and
      // trying again gives the same failure.
      lostCode_ = failureFromErrno(errno);
      ::unlink(temp_.c_str());
      temp_files::untrack(temp_);
      throw DeviceError(lostCode_);
    }
    renamePending_ = true;
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) throw DeviceError(failureFromErrno(errno));
  temp_files::untrack(temp_);
  renamePending_ = false;
}

void TextWriter::abandon() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    temp_files::untrack(temp_);
  }
  if (renamePending_) {
    ::unlink(temp_.c_str());
    temp_files::untrack(temp_);
    renamePending_ = false;
  }
  buffer_.clear();
}

void TextWriter::dropRefused() {
  if (flushFailed_) buffer_ = midLine_ ? "\r\n" : "";
  flushFailed_ = false;
}

// ---------------------------------------------------------------- Drives

Drives::Drives(fs::path home, FaultPlan* faults) : home_(std::move(home)), faults_(faults) {}

fs::path Drives::folder(char drive) const { return home_ / std::string(1, drive); }

bool Drives::ready(char drive) const {
  if (drive < 'A' || drive > 'F') return false;
  std::error_code ec;
  if (!fs::is_directory(folder(drive), ec)) return false;
  // The first use of a drive clears away what interrupted runs left on it.
  // A sweep that could not read the folder whole is tried again at the next
  // use: it is no failure of what the drive is used for.
  if (!swept_[static_cast<std::size_t>(drive - 'A')]) {
    swept_[static_cast<std::size_t>(drive - 'A')] = temp_files::sweepStale(folder(drive));
  }
  return true;
}

void Drives::inject(FileOp op, std::string_view name) const {
  if (faults_) faults_->check(op, name);
}

Drives::Resolved Drives::resolve(std::string_view name) const {
  dos::FileSpec fsSpec = dos::split(name);
  char drive = fsSpec.drive ? fsSpec.drive : current_;
  if (drive < 'A' || drive > 'F') throw DeviceError(failure::kDiskNotReady);
  if (!dos::isValidName(fsSpec.name)) throw DeviceError(failure::kBadFileName);
  if (!ready(drive)) throw DeviceError(failure::kDiskNotReady);
  return Resolved{drive, fsSpec.name, folder(drive)};
}

namespace {

// The entries of a folder, read whole. A folder iterator throws when a read
// fails part way unless it is advanced with an error code, so every read of a
// drive's folder goes through here: a failure is the DeviceError of the
// host's reason (57 for an input/output error, 70 for a folder that may not
// be read), for the dialogs of a disk that failed.
std::vector<fs::directory_entry> readFolder(const fs::path& folder) {
  std::vector<fs::directory_entry> entries;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) entries.push_back(*it);
  if (ec) throw DeviceError(failureFromErrno(ec.value()));
  return entries;
}

// True when something of that name is there (a link to nothing too), false
// when nothing is; any other answer of the host is its failure.
bool isThere(const fs::path& p) {
  struct stat st{};
  if (::lstat(p.c_str(), &st) == 0) return true;
  if (errno == ENOENT) return false;
  throw DeviceError(failureFromErrno(errno));
}

}  // namespace

std::vector<fs::directory_entry> Drives::folderEntries(char drive) const {
  inject(FileOp::ReadFolder, std::string(1, drive));
  return readFolder(folder(drive));
}

fs::path Drives::findEntry(const Resolved& r) const {
  fs::path exact = r.folder / r.name;
  if (isThere(exact)) return exact;
  for (const auto& entry : folderEntries(r.drive)) {
    std::string n = entry.path().filename().string();
    if (dos::canonical(n) == r.name) return entry.path();
  }
  return {};
}

namespace {

// Something of that name that is not a plain file (a folder, a pipe, a device)
// is a file that may be neither read nor replaced.
void refuseUnlessPlainFile(const fs::path& p) {
  struct stat st{};
  if (::stat(p.c_str(), &st) != 0) return;  // gone, or a link to nothing: no file yet
  if (!S_ISREG(st.st_mode)) throw DeviceError(failure::kWriteProtected);
}

}  // namespace

std::unique_ptr<TextReader> Drives::openRead(std::string_view name) const {
  Resolved r = resolve(name);
  inject(FileOp::OpenRead, r.name);
  fs::path p = findEntry(r);
  if (p.empty()) throw DeviceError(failure::kFileNotFound);
  return std::make_unique<TextReader>(readHostFile(p));
}

std::unique_ptr<TextWriter> Drives::openWrite(std::string_view name) const {
  Resolved r = resolve(name);
  inject(FileOp::OpenWrite, r.name);
  fs::path p = findEntry(r);
  if (!p.empty()) refuseUnlessPlainFile(p);
  if (p.empty()) p = r.folder / r.name;
  if (::access(r.folder.c_str(), W_OK) != 0) throw DeviceError(failureFromErrno(errno));
  return std::make_unique<TextWriter>(p, r.name, faults_);
}

void Drives::remove(std::string_view name) const {
  Resolved r = resolve(name);
  inject(FileOp::Remove, r.name);
  fs::path p = findEntry(r);
  if (p.empty()) throw DeviceError(failure::kFileNotFound);
  std::error_code ec;
  if (fs::is_directory(p, ec)) throw DeviceError(failure::kWriteProtected);
  if (::unlink(p.c_str()) != 0) throw DeviceError(failureFromErrno(errno));
}

bool Drives::exists(std::string_view name) const {
  Resolved r = resolve(name);
  return !findEntry(r).empty();
}

std::vector<std::string> Drives::list(std::string_view pattern) const {
  dos::FileSpec p = dos::split(pattern);
  char drive = p.drive ? p.drive : current_;
  if (drive < 'A' || drive > 'F' || !ready(drive)) throw DeviceError(failure::kDiskNotReady);
  inject(FileOp::List, p.name);
  std::vector<std::string> names;
  for (const auto& entry : folderEntries(drive)) {
    std::error_code e2;
    if (entry.is_directory(e2)) continue;
    std::string n = entry.path().filename().string();
    if (!dos::isValidName(n)) continue;  // host files a DOS disk could not hold
    std::string u = dos::canonical(n);
    if (dos::matches(p.name, u)) names.push_back(u);
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  if (names.empty()) throw DeviceError(failure::kFileNotFound);
  return names;
}

void Drives::checkProgram(std::string_view name) const {
  dos::FileSpec p = dos::split(name);
  char drive = p.drive ? p.drive : current_;
  if (drive < 'A' || drive > 'F' || !ready(drive)) throw DeviceError(failure::kDiskNotReady);
  inject(FileOp::ProgramCheck, p.name);
  // The program files the start step lays down are NAME.EXE, so that name is
  // looked for first, as written; the folder is read (for another case) only
  // when neither name is there as written.
  const fs::path dir = folder(drive);
  const std::string names[] = {p.name + ".EXE", p.name};
  for (const std::string& n : names) {
    if (isThere(dir / n)) return;
  }
  for (const auto& entry : folderEntries(drive)) {
    const std::string u = dos::upper(entry.path().filename().string());
    if (u == names[0] || u == names[1]) return;
  }
  throw DeviceError(failure::kFileNotFound);
}

std::string readHostFile(const fs::path& path) {
  // Opening never waits (a pipe with no writer would hold the run), and only
  // a plain file of a size the system's files can have is read.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw DeviceError(failureFromErrno(errno));
  auto refuse = [fd](int code, std::string_view reason = {}) {
    ::close(fd);
    if (reason.empty()) throw DeviceError(code);
    throw DeviceError(code, std::string(reason));
  };
  struct stat st{};
  if (::fstat(fd, &st) != 0) refuse(failureFromErrno(errno));
  if (!S_ISREG(st.st_mode)) refuse(failure::kWriteProtected, refusal::kNotAPlainFile);
  if (st.st_size > kLargestTextFile) refuse(failure::kWriteProtected, refusal::kTooLarge);
  std::string data;
  data.reserve(static_cast<std::size_t>(st.st_size));
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      refuse(failureFromErrno(errno));
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
    if (data.size() > static_cast<std::size_t>(kLargestTextFile)) {
      refuse(failure::kWriteProtected, refusal::kTooLarge);  // it grew
    }
  }
  ::close(fd);
  return data;
}

bool isNoTextFile(std::string_view reason) {
  return reason == refusal::kNotAPlainFile || reason == refusal::kTooLarge;
}

}  // namespace zor
