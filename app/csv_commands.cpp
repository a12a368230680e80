/*
 * Turns the words of an import or export command into a data file written from CSV or CSV written
 * from a data file, and gives back an exit status. The words are first parsed into one CommandLine
 * value, which the chosen run function then only reads. Anything that ends a command early is
 * thrown as a Stop and caught at the single entry point, which prints its text and returns its
 * status. Import finishes reading and checking the CSV before it touches the home folder, and
 * export builds all its lines before it opens the output, so bad input leaves the target as it
 * was.
 */
#include "app/csv_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

#include "app/csv_data.h"
#include "app/csv_import.h"
#include "app/install.h"
#include "app/launcher.h"
#include "files/data_file.h"
#include "framework/file_names.h"
#include "platform/cp437.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace fs = std::filesystem;

namespace zor {
namespace {

constexpr int kDone = 0;
constexpr int kRefused = 1;
constexpr int kBadCommandLine = 2;

constexpr std::string_view kConfigFile = "A:ZORDDDA.DAT";
constexpr char kDefaultDataDrive = 'B';

// The largest CSV file import reads: far more rows than any class data set
// has (a million rows of three numbers), of which --first or --sample take
// what the data table holds.
constexpr long long kLargestCsvFile = 16LL << 20;

struct CommandLine {
  std::string command;
  std::vector<std::string> operands;
  std::optional<fs::path> home;
  // Holds A to F once --drive was given. While it is empty, the run functions ask the
  // configuration file instead.
  std::optional<char> drive;
  bool force = false;
  ImportOptions import;  // the options only import takes
  // Tells a typed seed from the one import.seed holds by default, so that runImport knows when to
  // draw its own.
  bool seedGiven = false;
};

// A one-line message: the command stops with it.
struct Stop {
  int status;
  // May quote file names and arguments exactly as typed: the text is made printable where the Stop
  // is caught, so the places that throw need not escape anything.
  std::string text;
};

std::string seeUsage() { return " (see zor --help)"; }

// The items of a list such as "waiting,eruptions".
std::vector<std::string> splitList(const std::string& list) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = list.find(',', start);
    items.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

// Returns a count of at least 1 or throws. The whole text has to be used up by the number, so
// "12a" is refused along with "0", "-3", "+5" and a number too large for an int.
int rowCount(const CommandLine& c, const std::string& option, const std::string& text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 1) {
    throw Stop{kBadCommandLine, "zor " + c.command + ": " + option + " wants a number of rows (1 or more), not \"" +
                                    text + "\""};
  }
  return n;
}

// A line of a message as the terminal may show it: a control character, a
// byte that is not UTF-8 or a very long line never reaches it raw (a tab is
// \t, a NUL \0, other bytes \xNN).
std::string printable(std::string_view line) {
  std::string out;
  for (std::size_t pos = 0; pos < line.size();) {
    const std::size_t at = pos;
    const char32_t cp = cp437::decodeUtf8(line, pos);
    // The decoder's U+FFFD can mean bad bytes or a genuine replacement character in the text.
    // Comparing the bytes it consumed with the UTF-8 form of U+FFFD tells them apart, so a genuine
    // one is shown as it is.
    const bool broken = cp == 0xFFFD && line.substr(at, pos - at) != "\xEF\xBF\xBD";
    if (cp == U'\t') {
      out += "\\t";
    } else if (cp == U'\n') {
      out += "\\n";
    } else if (cp == U'\r') {
      out += "\\r";
    } else if (cp == 0) {
      out += "\\0";
    } else if (broken || cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) {
      for (std::size_t i = at; i < pos; ++i) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(line[i]));
        out += hex;
      }
    } else {
      out.append(line.substr(at, pos - at));
    }
  }
  return out;
}

std::string megabytes(long long bytes) {
  // Divides by 1,048,576 and keeps one decimal, so 1,572,864 bytes read as "1.5 MB".
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
  return text;
}

// The words of a host failure: the system's own failure text where it has
// one, else the host's.
std::string reasonOf(int err) {
  const int code = failureFromErrno(err);
  return code == failure::kPathAccess ? std::string(std::strerror(err)) : failureText(code);
}

// Needs at least the command word in args, as at(0) throws on an empty list. Operands and options
// may be mixed in any order; a repeated option overwrites its earlier value, while operands add up
// and are counted by the run functions.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  c.command = args.at(0);
  bool operandsOnly = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string arg = args[i];
    // A lone "-" is an operand because it stands for standard input or output. After "--" every
    // word is an operand, which lets a file name begin with a dash.
    if (operandsOnly || arg == "-" || !arg.starts_with("-")) {
      c.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      operandsOnly = true;
      continue;
    }
    std::optional<std::string> value;
    // Only the first equals sign splits the word, so "--home=/a=b" gives the option --home and the
    // value "/a=b". The option name is cut down in arg, while args[i] keeps the word as typed.
    if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    // Gives the option's value from after the equals sign or else from the next word, moving i on
    // so that the loop doesn't read that word again. The next word is taken whatever it looks
    // like: in "--first --force" the value is "--force", which rowCount then refuses.
    auto take = [&]() -> std::string {
      if (!value) {
        if (i + 1 >= args.size()) throw Stop{kBadCommandLine, "zor " + c.command + ": option " + arg + " needs a value" + seeUsage()};
        value = args[++i];
      }
      if (value->empty()) throw Stop{kBadCommandLine, "zor " + c.command + ": option " + arg + " needs a value" + seeUsage()};
      return *value;
    };
    if (arg == "--home") {
      c.home = take();
    } else if (arg == "--drive") {
      const std::string d = take();
      // Lower case is accepted, so "c" becomes C. Text of another length than one gives 0, which
      // the range test below refuses.
      const char letter = d.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(d[0]))) : 0;
      if (letter < 'A' || letter > 'F') {
        throw Stop{kBadCommandLine, "zor " + c.command + ": --drive wants a drive letter A to F, not \"" + d + "\""};
      }
      // An option that takes no value matches only when none was attached, so "--force=yes" falls
      // through to the unknown option message.
      c.drive = letter;
    } else if (arg == "--force" && !value) {
      // The options from here on are tested together with the command word, so export answers
      // "--columns" as an unknown option.
      c.force = true;
    } else if (c.command == "import" && arg == "--columns") {
      c.import.columns = splitList(take());
    } else if (c.command == "import" && arg == "--by") {
      c.import.groups = take();
    } else if (c.command == "import" && arg == "--complete" && !value) {
      c.import.complete = true;
    } else if (c.command == "import" && arg == "--first") {
      c.import.first = rowCount(c, arg, take());
    } else if (c.command == "import" && arg == "--sample") {
      c.import.sample = rowCount(c, arg, take());
    } else if (c.command == "import" && arg == "--seed") {
      const std::string seed = take();
      const auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), c.import.seed);
      if (ec != std::errc() || end != seed.data() + seed.size()) {
        throw Stop{kBadCommandLine, "zor import: --seed wants a whole number from 0 to 18446744073709551615, not \"" +
                                        seed + "\""};
      }
      c.seedGiven = true;
    } else {
      throw Stop{kBadCommandLine, "zor " + c.command + ": unknown option " + args[i] + seeUsage()};
    }
  }
  // Tested after the loop, when every word has been seen, so the order in which the options were
  // typed doesn't matter.
  if (c.import.first && c.import.sample) {
    throw Stop{kBadCommandLine, "zor import: --first and --sample are two ways to take rows: give one of them"};
  }
  if (c.seedGiven && !c.import.sample) {
    throw Stop{kBadCommandLine, "zor import: --seed goes with --sample, the rows taken at random"};
  }
  return c;
}

// The typed part of the data file name, by the rule of the file-name dialogs.
std::string dataFileName(const CommandLine& c, const std::string& typed) {
  std::optional<std::string> name = acceptedFileName(typed);
  if (!name) {
    throw Stop{kBadCommandLine, "zor " + c.command + ": \"" + typed +
                                    "\" is not a data file name (1 to 6 characters, or up to 6, a point and up to 3)"};
  }
  return *name;
}

// The data drive the configuration file names, B when it can't be read or
// names no drive.
char configuredDataDrive(const Drives& drives) {
  try {
    std::unique_ptr<TextReader> in = drives.openRead(kConfigFile);
    in->readString();
    in->readString();
    const std::string d = in->readString();
    if (d.size() == 1 && d[0] >= 'A' && d[0] <= 'F') return d[0];
  } catch (const DeviceError&) {
  }
  return kDefaultDataDrive;
}

// For drive B and the name GEYSER this gives "B:I-GEYSER", a path for Drives and not for the
// host's file system.
std::string dataFilePath(char drive, const std::string& name) { return std::string(1, drive) + ":I-" + name; }

void requireReady(const Drives& drives, char drive, const CommandLine& c) {
  if (!drives.ready(drive)) {
    throw Stop{kRefused, "zor " + c.command + ": drive " + std::string(1, drive) + " is not ready (there is no folder " +
                             drives.folder(drive).string() + ")"};
  }
}

// Reads what a descriptor gives up to its end, at most kLargestCsvFile bytes.
std::string readAll(int fd, const std::string& shown) {
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Stop{kRefused, "zor import: can't read " + shown + " (" + reasonOf(errno) + ")"};
    if (n == 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
    if (static_cast<long long>(text.size()) > kLargestCsvFile) {
      throw Stop{kRefused, "zor import: " + shown + " holds more than the " + megabytes(kLargestCsvFile) +
                               " a CSV file may have for import"};
    }
  }
}

// The text of the CSV file: a file, or a named pipe read to its end (as
// process substitution gives); a folder, a device or a file too large for a
// CSV file of class data is refused with its reason.
std::string readInput(const std::string& file) {
  if (file == "-") return readAll(0, "standard input");
  // A named pipe is opened as any reader of one opens it, waiting for its
  // writer; anything else is opened without waiting.
  struct stat st{};
  // If stat fails, pipe is false and the open below reports the reason.
  const bool pipe = ::stat(file.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | (pipe ? 0 : O_NONBLOCK));
  if (fd < 0) throw Stop{kRefused, "zor import: can't read " + file + " (" + reasonOf(errno) + ")"};
  // Closes the descriptor on every way out of the function, the throws below included.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::fstat(fd, &st) != 0) throw Stop{kRefused, "zor import: can't read " + file + " (" + reasonOf(errno) + ")"};
  if (S_ISDIR(st.st_mode)) throw Stop{kRefused, "zor import: " + file + " is a folder, not a CSV file"};
  // The type is judged again on the opened descriptor, since the path may have changed after the
  // first look. Clearing O_NONBLOCK makes reads wait for the pipe's writer instead of failing when
  // no bytes are ready.
  if (S_ISFIFO(st.st_mode)) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return readAll(fd, file);
  }
  if (!S_ISREG(st.st_mode)) throw Stop{kRefused, "zor import: " + file + " is a device, not a CSV file"};
  // Refuses a large file before reading any of it. readAll still counts the bytes, because a file
  // can grow after this test and a pipe has no size to ask for.
  if (st.st_size > kLargestCsvFile) {
    throw Stop{kRefused, "zor import: " + file + " is " + megabytes(st.st_size) + ", more than the " +
                             megabytes(kLargestCsvFile) + " a CSV file may have for import"};
  }
  return readAll(fd, file);
}

int runImport(const CommandLine& c, std::ostream& out, std::ostream& err, const fs::path& executable) {
  if (c.operands.size() != 2) {
    throw Stop{kBadCommandLine, "zor import: wants a CSV file and a data file name" + seeUsage()};
  }
  const std::string& file = c.operands[0];
  const std::string name = dataFileName(c, c.operands[1]);
  const std::string shownFile = file == "-" ? "standard input" : file;

  ImportOptions options = c.import;
  // A typed seed is kept so that the same rows come out again; without one, each run draws a new
  // seed. The change is made in a copy because the parsed command line is const.
  if (options.sample && !c.seedGiven) options.seed = std::random_device{}();
  CsvImport imported;
  // Reading and converting come before the home folder is set up, so a refused CSV creates no
  // folders.
  try {
    imported = importCsv(readInput(file), options);
  } catch (const CsvError& e) {
    throw Stop{kRefused, "zor import: " + shownFile + ": " + e.what()};
  }

  // The home folder as the start step lays it down, so the file is there for
  // the next run.
  const fs::path home = c.home ? *c.home : defaultHome();
  try {
    fs::create_directories(home);
    installDrives(home, executable);
  } catch (const std::exception&) {
    throw Stop{kBadCommandLine, "zor import: can't set up the home folder " + home.string()};
  }
  Drives drives(home);
  const char drive = c.drive ? *c.drive : configuredDataDrive(drives);
  requireReady(drives, drive, c);
  const std::string path = dataFilePath(drive, name);
  try {
    // The Stop thrown here passes the handler below, which catches only DeviceError, and so
    // reaches runDataFileCommand unchanged.
    if (drives.exists(path) && !c.force) {
      throw Stop{kRefused, "zor import: " + path + " already exists (--force replaces it)"};
    }
    std::unique_ptr<TextWriter> writer = drives.openWrite(path);
    for (const std::string& line : dataFileLines(imported.set)) writer->writeLine(line);
    writer->close();
  } catch (const DeviceError& e) {
    throw Stop{kRefused, "zor import: can't write " + path + " (" + failureText(e.code()) + ")"};
  }

  // Notes are printed only once the file is written, so a failed write shows its one Stop line and
  // no notes. They may quote cells of the CSV, hence printable.
  for (const std::string& note : imported.notes) err << printable("zor import: " + shownFile + ": " + note) << "\n";
  // Adds up the column lengths, which may differ: columns of 3 and 5 values are reported as "2
  // columns" and "8 values".
  std::size_t values = 0;
  for (const DataColumn& col : imported.set.columns) values += col.values.size();
  out << "zor import: wrote " << path << " (" << counted(imported.set.columns.size(), "column") << ", "
      << counted(values, "value") << ")\n";
  return kDone;
}

int writeIntoDevice(const std::string& file, bool pipe, const std::vector<std::string>& lines) {
  // Opening never waits: a named pipe that nobody reads would hold the command.
  const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  // ENXIO is how the system answers a non-blocking open for writing on a pipe without a reader, so
  // it gets its own message.
  if (fd < 0 && pipe && errno == ENXIO) throw Stop{kRefused, "zor export: nothing reads the named pipe " + file};
  if (fd < 0) throw Stop{kRefused, "zor export: can't write " + file + " (" + reasonOf(errno) + ")"};
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  std::size_t done = 0;
  int failed = 0;
  // A write may accept only part of the text, so done moves on by what was taken and the next call
  // continues from there. An interrupted call is simply repeated.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // A close can report an error that the writes didn't show. The error of an earlier write is kept
  // in preference, and it was saved in failed because close may change errno.
  if (::close(fd) != 0 && failed == 0 && errno != EINTR) failed = errno;
  if (failed != 0) throw Stop{kRefused, "zor export: can't write " + file + " (" + reasonOf(failed) + ")"};
  return kDone;
}

int runExport(const CommandLine& c, std::ostream& out) {
  if (c.operands.empty() || c.operands.size() > 2) {
    throw Stop{kBadCommandLine, "zor export: wants a data file name and at most one CSV file" + seeUsage()};
  }
  const std::string name = dataFileName(c, c.operands[0]);
  // A missing FILE is turned into "-", so both ways of asking for standard output share one path
  // below.
  const std::string file = c.operands.size() == 2 ? c.operands[1] : "-";

  const fs::path home = c.home ? *c.home : defaultHome();
  Drives drives(home);
  const char drive = c.drive ? *c.drive : configuredDataDrive(drives);
  requireReady(drives, drive, c);
  const std::string path = dataFilePath(drive, name);
  DataSet set;
  try {
    set = readDataFile(*drives.openRead(path));
  } catch (const DeviceError& e) {
    // The missing file and the damaged one are picked out first; whatever other code is left gets
    // the general message.
    if (e.code() == failure::kFileNotFound) throw Stop{kRefused, "zor export: there is no data file " + path};
    if (isDamagedFileCode(e.code())) {
      throw Stop{kRefused, "zor export: " + path + " is damaged or not a data file (" + failureText(e.code()) + ")"};
    }
    throw Stop{kRefused, "zor export: can't read " + path + " (" + failureText(e.code()) + ")"};
  }
  // All lines are made before any output is opened, so a data set that csvLines refuses leaves an
  // existing CSV file untouched.
  std::vector<std::string> lines;
  try {
    lines = csvLines(set);
  } catch (const CsvError& e) {
    throw Stop{kRefused, "zor export: " + path + ": " + e.what()};
  }

  if (file == "-") {
    for (const std::string& line : lines) out << line << "\r\n";
    // The stream may hold text back in its buffer, so a full disk or a closed output may show only
    // after the flush. Testing the stream before it could miss that.
    out.flush();
    if (!out) throw Stop{kRefused, "zor export: can't write standard output"};
    return kDone;
  }
  // A named pipe or a character device (a terminal, /dev/null) is written
  // into as it is; it is never replaced, and nothing else that is not a file
  // is written over, whatever --force says.
  struct stat st{};
  // stat follows symbolic links, so a link to a pipe or a terminal is treated like its target.
  // When it fails, as for a new file, the checks inside are skipped.
  if (::stat(file.c_str(), &st) == 0) {
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return writeIntoDevice(file, S_ISFIFO(st.st_mode), lines);
    if (S_ISDIR(st.st_mode)) throw Stop{kRefused, "zor export: " + file + " is a folder"};
    if (!S_ISREG(st.st_mode)) {
      throw Stop{kRefused, "zor export: " + file + " is neither a file, a named pipe nor a character device"};
    }
  }
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // existing and needs --force, although stat above found nothing.
  if (fs::exists(fs::symlink_status(file, ec)) && !c.force) {
    throw Stop{kRefused, "zor export: " + file + " already exists (--force replaces it)"};
  }
  try {
    TextWriter writer(file, fs::path(file).filename().string(), nullptr);
    for (const std::string& line : lines) writer.writeLine(line);
    writer.close();
  } catch (const DeviceError& e) {
    throw Stop{kRefused, "zor export: can't write " + file + " (" + failureText(e.code()) + ")"};
  }
  return kDone;
}

}  // namespace

// Callers should ask this before runDataFileCommand, which runs any command word other than
// "import" as an export. The match is exact, so "Import" is not one.
bool isDataFileCommand(std::string_view arg) { return arg == "import" || arg == "export"; }

std::string dataFileCommandsUsage() {
  return "\n"
         "       zor import FILE.csv NAME [--columns LIST] [--by COLUMN] [--complete]\n"
         "                  [--first N | --sample N [--seed S]] [--home DIR] [--drive X] [--force]\n"
         "       zor export NAME [FILE.csv] [--home DIR] [--drive X] [--force]\n"
         "\n"
         "  import           writes the data file I-NAME on the data drive from a CSV file\n"
         "                   (- for standard input)\n"
         "  export           writes the data file I-NAME as CSV (standard output without FILE)\n"
         "  --columns LIST   the columns to take, in this order, by name or number\n"
         "                   (--columns waiting,eruptions or --columns 3,2); without it every\n"
         "                   column of numbers\n"
         "  --by COLUMN      long form: one column per group named in COLUMN, of the values\n"
         "                   of the column --columns names (or the only one of numbers)\n"
         "  --complete       leave out every row that lacks a value in a column taken\n"
         "                   (without it each column leaves out its own missing values)\n"
         "  --first N        the first N rows\n"
         "  --sample N       N rows at random, in the file's order\n"
         "  --seed S         the seed of --sample: the same seed takes the same rows\n"
         "  --drive X        the data drive (default: the one the configuration names)\n"
         "  --force          replace an existing data file (import) or CSV file (export)\n";
}

// Only a Stop is turned into a message and a status here; an exception of another type that the
// run functions don't convert goes on to the caller.
int runDataFileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const fs::path& executable) {
  try {
    const CommandLine c = parseCommandLine(args);
    return c.command == "import" ? runImport(c, out, err, executable) : runExport(c, out);
  } catch (const Stop& stop) {
    err << printable(stop.text) << "\n";
    return stop.status;
  }
}

}  // namespace zor
