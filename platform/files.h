// Drives A-F as folders of the home folder, and the text files on them.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dosname.h"
#include "platform/faults.h"

namespace zor {

// A text file opened for sequential input. Items are separated by commas or
// line ends; leading blanks of an item are skipped. Lines may end in CR LF or LF.
class TextReader {
 public:
  explicit TextReader(std::string content);
  // A number item; it ends at a blank, a comma or the line end, so numbers
  // may stand side by side on a line ("4 5 6"). Empty lines before it are
  // skipped. E and D exponents are accepted. Fails with 62 at the end of the
  // file and with 13 when the item is not a number (also "12abc").
  double readNumber();
  // A number item that must be a whole number in the 16-bit range (6 otherwise).
  int readInteger();
  // A string item: leading blanks dropped, up to the next comma or the line end.
  // An item that starts with a quote runs to the closing quote and may hold
  // commas; two quotes inside it are one. An empty line gives "". 62 at the
  // end (a Ctrl-Z ends the file).
  std::string readString();
  // True when the string item read last ran into the end of the file, with
  // no comma or line end after it: the file may have been cut inside it.
  bool lastItemCut() const { return lastItemCut_; }
  // The rest of the current line, whole.
  std::string readLine();
  // True when no item is left: only blanks and line ends remain, up to the
  // end or a Ctrl-Z.
  bool atEnd() const;
  // True while readLine has a line to give: any character is left before
  // the end or a Ctrl-Z, an empty line or a line of blanks included.
  bool linesLeft() const;

 private:
  bool atLineEnd() const;
  void skipBlanks();
  void skipLineEnd();
  void finishNumber();

  std::string text_;
  std::size_t pos_ = 0;
  bool lastItemCut_ = false;
};

// The line that readString takes back as text: the text as it stands when it
// reads back so, else in quotes (a comma, a leading blank or quote, a control
// character), with a quote inside doubled. A line end, which no line can
// hold, is written as a blank.
std::string stringItem(std::string_view text);

// A text file opened for output. Lines end with CR LF. The file appears under
// its name only when closed: it is written to a temporary file beside it and
// renamed, so a failure never leaves half a file where a good one was. A
// failed flush or close loses nothing: calling it again goes on where it
// stopped.
class TextWriter {
 public:
  TextWriter(std::filesystem::path target, std::string dosName, FaultPlan* faults);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Adds a line to what is to be written.
  void writeLine(std::string_view line);
  // Adds bytes as they stand (a file that is not text, such as a picture).
  void writeBytes(std::string_view bytes);
  // Writes what is buffered to the disk (failures surface here).
  void flush();
  // Flushes, then puts the file in place of the old one.
  void close();
  // Drops the temporary file; the old file stays as it was.
  void abandon();
  // Drops what the disk refused: the rest of a flush that failed; lines
  // added since the last flush stay to be written. When the disk took part
  // of a line, a line end is what is left to write, so that the next line
  // starts on a line of its own.
  void dropRefused();
  bool isOpen() const { return fd_ >= 0 || renamePending_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::string dosName_;
  FaultPlan* faults_;
  std::string buffer_;
  int fd_ = -1;
  bool renamePending_ = false;  // written and closed, not yet in place
  bool midLine_ = false;        // the file written so far ends inside a line
  bool flushFailed_ = false;    // the last flush failed
  int lostCode_ = 0;            // the failure that lost the file at its close
};

class Drives {
 public:
  explicit Drives(std::filesystem::path home, FaultPlan* faults = nullptr);

  const std::filesystem::path& home() const { return home_; }
  std::filesystem::path folder(char drive) const;
  bool ready(char drive) const;
  // The drive a name without a drive letter refers to.
  char currentDrive() const { return current_; }
  void setCurrentDrive(char d) { current_ = d; }

  // Every name is "X:NAME.EXT" or "NAME.EXT" (on the current drive). A name
  // that holds something other than a plain file (a folder, a pipe, a device)
  // can be neither read nor replaced, nor erased when it is a folder; a file
  // far too large cannot be read. Each fails with 70, as permission refused.
  std::unique_ptr<TextReader> openRead(std::string_view name) const;
  std::unique_ptr<TextWriter> openWrite(std::string_view name) const;
  void remove(std::string_view name) const;
  bool exists(std::string_view name) const;
  // The file names on a drive that match a DOS pattern ("B:O-*.*"), sorted.
  // Fails with 53 when none matches.
  std::vector<std::string> list(std::string_view pattern) const;
  // Succeeds when the program file NAME (or NAME.EXE) is on the drive: 71 when
  // the drive is not ready, 53 when the file is missing.
  void checkProgram(std::string_view name) const;

  FaultPlan* faults() const { return faults_; }

 private:
  struct Resolved {
    char drive;
    std::string name;  // upper-case DOS name
    std::filesystem::path folder;
  };
  Resolved resolve(std::string_view name) const;
  // The entries of a drive's folder (its every read goes through here).
  std::vector<std::filesystem::directory_entry> folderEntries(char drive) const;
  // The entry of the folder that holds the DOS name, matched case-insensitively.
  std::filesystem::path findEntry(const Resolved& r) const;
  void inject(FileOp op, std::string_view name) const;

  std::filesystem::path home_;
  FaultPlan* faults_;
  char current_ = 'A';
  mutable std::array<bool, 6> swept_{};  // drives A-F cleared of stale temporary files
};

// Larger than any text file of the system.
inline constexpr long long kLargestTextFile = 16LL << 20;

// Reads a whole host file (not through the drives); throws DeviceError. What
// is not a plain file (a folder, a pipe, a device) or is larger than
// kLargestTextFile fails with 70, as a file that may not be read, with the
// reason why; opening never waits.
std::string readHostFile(const std::filesystem::path& path);

// The reasons of those refusals: what is there is no text file of the
// system, which is not the same as a file that may not be read.
namespace refusal {
inline constexpr std::string_view kNotAPlainFile = "not a plain file";
inline constexpr std::string_view kTooLarge = "larger than any file of the system";
}  // namespace refusal
bool isNoTextFile(std::string_view reason);

}  // namespace zor
