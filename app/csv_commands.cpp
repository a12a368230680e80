/*
 * Carries out the import and export commands from argument list to exit status. parseCommandLine
 * turns the arguments into a CommandLine, and runImport or runExport works through it with the
 * small helpers above them. A helper or command that can't go on throws a Stop, which
 * runDataFileCommand turns into one line on the error stream and the exit status. Both commands
 * finish reading and converting their input before they open the output, so bad input leaves an
 * existing target as it was.
 */
#include "app/csv_commands.h"

#include <iostream>
#include <iterator>
#include <optional>

#include "app/csv_data.h"
#include "app/install.h"
#include "app/launcher.h"
#include "files/data_file.h"
#include "framework/file_names.h"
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

// An empty home or drive means the option was not given, and the commands then fall back to
// defaultHome and configuredDataDrive. A drive that is set is an upper-case letter from A to F.
struct CommandLine {
  std::string command;
  std::vector<std::string> operands;
  std::optional<fs::path> home;
  std::optional<char> drive;
  bool force = false;
};

// A one-line message: the command stops with it.
struct Stop {
  int status;
  std::string text;
};

std::string seeUsage() { return " (see zor --help)"; }

// Needs at least one argument, since the command name is taken from args[0]. Options and operands
// may be mixed in any order, and a repeated option keeps its last value.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine c;
  c.command = args.at(0);
  bool operandsOnly = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string arg = args[i];
    // A lone "-" must count as an operand, because it stands for standard input or output. After
    // "--" everything is an operand, which lets a file name begin with a dash.
    if (operandsOnly || arg == "-" || !arg.starts_with("-")) {
      c.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      operandsOnly = true;
      continue;
    }
    std::optional<std::string> value;
    // Splits at the first equals sign, so "--home=a=b" gives the option "--home" and the value
    // "a=b".
    if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    // Uses the value after the equals sign, else consumes the next argument by advancing i, so the
    // loop does not see that argument again. An empty value such as "--home=" is refused.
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
      // "b" becomes 'B', while a text of any other length becomes 0, which lies below 'A' and so
      // fails the same range test. The cast to unsigned char is needed because toupper is
      // undefined for negative values.
      const char letter = d.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(d[0]))) : 0;
      if (letter < 'A' || letter > 'F') {
        throw Stop{kBadCommandLine, "zor " + c.command + ": --drive wants a drive letter A to F, not \"" + d + "\""};
      }
      c.drive = letter;
    } else if (arg == "--force" && !value) {
      c.force = true;
    } else {
      // args[i] still holds the whole argument as typed, so "--force=yes", which ends up here
      // because --force takes no value, is shown in full.
      throw Stop{kBadCommandLine, "zor " + c.command + ": unknown option " + args[i] + seeUsage()};
    }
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
    // The drive is the third string of the file, so the two before it have to be read first.
    // Anything but a single capital A to F, a lower-case "c" for instance, leads to the default as
    // well.
    std::unique_ptr<TextReader> in = drives.openRead(kConfigFile);
    in->readString();
    in->readString();
    const std::string d = in->readString();
    if (d.size() == 1 && d[0] >= 'A' && d[0] <= 'F') return d[0];
  } catch (const DeviceError&) {
  }
  return kDefaultDataDrive;
}

// Drive 'B' and name "EX1" give "B:I-EX1".
std::string dataFilePath(char drive, const std::string& name) { return std::string(1, drive) + ":I-" + name; }

void requireReady(const Drives& drives, char drive, const CommandLine& c) {
  if (!drives.ready(drive)) {
    throw Stop{kRefused, "zor " + c.command + ": drive " + std::string(1, drive) + " is not ready (there is no folder " +
                             drives.folder(drive).string() + ")"};
  }
}

// Turns a read failure into a Stop, which passes through runImport's handler for CsvError
// untouched, so the two kinds of failure keep their own messages.
std::string readInput(const CommandLine& c, const std::string& file) {
  if (file == "-") {
    std::string text(std::istreambuf_iterator<char>(std::cin), {});
    if (std::cin.bad()) throw Stop{kRefused, "zor " + c.command + ": can't read standard input"};
    return text;
  }
  try {
    return readHostFile(file);
  } catch (const DeviceError& e) {
    throw Stop{kRefused, "zor " + c.command + ": can't read " + file + " (" + failureText(e.code()) + ")"};
  }
}

int runImport(const CommandLine& c, std::ostream& out, std::ostream& err, const fs::path& executable) {
  if (c.operands.size() != 2) {
    throw Stop{kBadCommandLine, "zor import: wants a CSV file and a data file name" + seeUsage()};
  }
  const std::string& file = c.operands[0];
  const std::string name = dataFileName(c, c.operands[1]);
  const std::string shownFile = file == "-" ? "standard input" : file;

  // Converting comes before any work on the home folder, so a faulty CSV file does not cause a
  // home folder to be created.
  CsvImport imported;
  try {
    imported = dataSetFromCsv(readInput(c, file));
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
  // The drives are opened after installDrives, because configuredDataDrive reads its file from
  // drive A, which may have been laid down just now.
  Drives drives(home);
  const char drive = c.drive ? *c.drive : configuredDataDrive(drives);
  requireReady(drives, drive, c);
  const std::string path = dataFilePath(drive, name);
  try {
    if (drives.exists(path) && !c.force) {
      // This Stop is thrown inside the try block but is no DeviceError, so it leaves the function
      // with its own text.
      throw Stop{kRefused, "zor import: " + path + " already exists (--force replaces it)"};
    }
    std::unique_ptr<TextWriter> writer = drives.openWrite(path);
    for (const std::string& line : dataFileLines(imported.set)) writer->writeLine(line);
    // Closing explicitly inside the try lets a DeviceError raised at the close be reported as a
    // failed write.
    writer->close();
  } catch (const DeviceError& e) {
    throw Stop{kRefused, "zor import: can't write " + path + " (" + failureText(e.code()) + ")"};
  }

  // Notes and totals come after the close, so they appear for a finished import. Two columns of 3
  // and 2 values are reported as "2 columns, 5 values".
  for (const std::string& note : imported.notes) err << "zor import: " << shownFile << ": " << note << "\n";
  std::size_t values = 0;
  for (const DataColumn& col : imported.set.columns) values += col.values.size();
  out << "zor import: wrote " << path << " (" << imported.set.columns.size() << " columns, " << values
      << " values)\n";
  return kDone;
}

// Unlike runImport, this sets up no home folder: exporting needs a drive that is there already.
int runExport(const CommandLine& c, std::ostream& out) {
  if (c.operands.empty() || c.operands.size() > 2) {
    throw Stop{kBadCommandLine, "zor export: wants a data file name and at most one CSV file" + seeUsage()};
  }
  const std::string name = dataFileName(c, c.operands[0]);
  const std::string file = c.operands.size() == 2 ? c.operands[1] : "-";

  const fs::path home = c.home ? *c.home : defaultHome();
  Drives drives(home);
  const char drive = c.drive ? *c.drive : configuredDataDrive(drives);
  requireReady(drives, drive, c);
  const std::string path = dataFilePath(drive, name);
  DataSet set;
  try {
    // The temporary reader lives until the end of the full statement, long enough for readDataFile
    // to use it.
    set = readDataFile(*drives.openRead(path));
  } catch (const DeviceError& e) {
    if (e.code() == failure::kFileNotFound) throw Stop{kRefused, "zor export: there is no data file " + path};
    if (isDamagedFileCode(e.code())) {
      throw Stop{kRefused, "zor export: " + path + " is damaged or not a data file (" + failureText(e.code()) + ")"};
    }
    throw Stop{kRefused, "zor export: can't read " + path + " (" + failureText(e.code()) + ")"};
  }
  std::vector<std::string> lines;
  try {
    lines = csvLines(set);
  } catch (const CsvError& e) {
    throw Stop{kRefused, "zor export: " + path + ": " + e.what()};
  }

  if (file == "-") {
    for (const std::string& line : lines) out << line << "\r\n";
    // Flushing first brings buffered write errors to light while the status can still report them.
    out.flush();
    if (!out) throw Stop{kRefused, "zor export: can't write standard output"};
    return kDone;
  }
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone also counts as existing
  // and needs --force. With the error code given, a failed lookup does not throw but reads as not
  // existing, and the writer then meets the problem.
  if (fs::exists(fs::symlink_status(file, ec)) && !c.force) {
    throw Stop{kRefused, "zor export: " + file + " already exists (--force replaces it)"};
  }
  // Tested apart from the check above because --force must not get past a folder.
  if (fs::is_directory(file, ec)) throw Stop{kRefused, "zor export: " + file + " is a folder"};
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

// The match is exact and case-sensitive: "Import" is left to the launcher, which refuses it as an
// unknown option.
bool isDataFileCommand(std::string_view arg) { return arg == "import" || arg == "export"; }

std::string dataFileCommandsUsage() {
  return "\n"
         "       zor import FILE.csv NAME [--home DIR] [--drive X] [--force]\n"
         "       zor export NAME [FILE.csv] [--home DIR] [--drive X] [--force]\n"
         "\n"
         "  import           writes the data file I-NAME on the data drive from a CSV file\n"
         "                   (- for standard input)\n"
         "  export           writes the data file I-NAME as CSV (standard output without FILE)\n"
         "  --drive X        the data drive (default: the one the configuration names)\n"
         "  --force          replace an existing data file (import) or CSV file (export)\n";
}

// Whatever is not "import" is run as an export, so callers check the name with isDataFileCommand
// first. Exceptions other than Stop pass through to the caller.
int runDataFileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                       const fs::path& executable) {
  try {
    const CommandLine c = parseCommandLine(args);
    return c.command == "import" ? runImport(c, out, err, executable) : runExport(c, out);
  } catch (const Stop& stop) {
    err << stop.text << "\n";
    return stop.status;
  }
}

}  // namespace zor
