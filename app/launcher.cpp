/*
 * Turns a command line into one run of the package and an exit status. The arguments are parsed
 * into LaunchOptions, and the key script and picture folders are checked before the home folder is
 * set up, so a run refused for one of these leaves the drives untouched. Then the drives, printer,
 * clock and random numbers are built around one face (key script, cell stream or terminal), and
 * the programs run from ZORSETDD. Output files such as the screen text and the picture are written
 * from the console's final screen once the programs have ended.
 */
#include "app/launcher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/csv_commands.h"
#include "app/install.h"
#include "app/version.h"
#include "framework/dispatcher.h"
#include "framework/programs.h"
#include "framework/start_texts.h"
#include "platform/cell_stream.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/key_recorder.h"
#include "platform/picture.h"
#include "platform/temp_files.h"
#include "platform/terminal.h"

namespace fs = std::filesystem;

namespace zor {

// The text is built at each call because it names the default home folder of the current
// environment, so two users can see different paths in it.
std::string usageText() {
  return "usage: zor [--home DIR] [--printer FILE] [--keys FILE] [--screen FILE] [--attrs FILE]\n"
         "           [--trace FILE] [--png FILE] [--png-trace DIR] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
         "           [--record FILE [--replace]] [--cells] [--aids] [--help] [--version]\n"
         "\n"
         "  --home DIR       the folder that holds drives A-F (default $XDG_DATA_HOME/zor\n"
         "                   or ~/.local/share/zor)\n"
         "  --printer FILE   printer output is appended to FILE instead of going to lp\n"
         "  --keys FILE      headless run: keystrokes from FILE (- for standard input)\n"
         "  --screen FILE    write the final screen as text\n"
         "  --attrs FILE     write the final screen's colour attributes\n"
         "  --trace FILE     write every screen that waited for a key\n"
         "  --png FILE       write the final screen as a picture (PNG, 640 x 400)\n"
         "  --png-trace DIR  write a picture of every screen that waited for a key into\n"
         "                   the folder DIR, key-N.png as --trace numbers them (key-0017.png)\n"
         "  --clock TIME     the clock stands still at TIME\n"
         "  --record FILE    write every key of the session to FILE as a key script that\n"
         "                   zor --keys FILE replays (with the same drives and printer);\n"
         "                   the clock stands still at the session's start. An existing\n"
         "                   FILE is refused: add --replace to write over it. A recording\n"
         "                   is one whole session and is never appended to: record the\n"
         "                   next session to a new FILE\n"
         "  --replace        --record may write over an existing FILE\n"
         "  --cells          the screen as JSON lines on standard output, keys as lines\n"
         "                   of key script on standard input (the classroom server)\n"
         "  --aids           the teacher's aids: under each prompt for a critical value\n"
         "                   the value the test would use, and in each report of a test\n"
         "                   the p-value of its statistic (the student still types the\n"
         "                   critical value)\n"
         "  --help           this text\n"
         "  --version        the version\n"
         "\n"
         "The drives are the folders A to F of the home folder, here " + defaultHome().string() + ":\n"
         "A is the program disk and B, as first set up, the data disk that the data files\n"
         "(I-...) and results files (O-...) are saved on.\n" +
         dataFileCommandsUsage();
}

// ZOR_VERSION has to be a string literal macro, since it is joined to its neighbours when
// compiled.
std::string versionText() { return "Z.O.R. statistics package " ZOR_VERSION "\n"; }

fs::path defaultHome() {
  // A variable that is set but empty counts as not set. With XDG_DATA_HOME empty and HOME=/home/u
  // the result is /home/u/.local/share/zor.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "zor";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "zor";
  }
  // With neither variable the home is relative, so it depends on the folder zor is started in.
  return fs::path(".zor");
}

// Stops at the first bad option and returns nullopt with error set. An option that takes a value
// may be written --name VALUE or --name=VALUE, and when one is given twice the last value wins.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    std::string value;
    bool hasValue = false;
    // Only an argument that starts with -- is split, and at its first equals sign, so a value may
    // contain more of them: --keys=a=b gives the option --keys and the value a=b.
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    // Stores the option's value in field, which is generic because the fields are optional paths
    // or optional strings. Without an equals sign it moves i on to the next argument, so the loop
    // doesn't read the value as an option of its own; that argument is taken whatever it looks
    // like.
    auto take = [&](auto& field) -> bool {
      if (!hasValue) {
        if (i + 1 >= args.size()) {
          error = "zor: option " + arg + " needs a value (see zor --help)";
          return false;
        }
        value = args[++i];
      }
      // Catches both --home= and an empty argument after --home, so a field that is set is never
      // empty.
      if (value.empty()) {
        error = "zor: option " + arg + " needs a value (see zor --help)";
        return false;
      }
      field = value;
      return true;
    };
    bool ok = true;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--home") {
      ok = take(o.home);
    } else if (arg == "--printer") {
      ok = take(o.printer);
    } else if (arg == "--keys") {
      ok = take(o.keys);
    } else if (arg == "--screen") {
      ok = take(o.screen);
    } else if (arg == "--attrs") {
      ok = take(o.attrs);
    } else if (arg == "--trace") {
      ok = take(o.trace);
    } else if (arg == "--png") {
      ok = take(o.png);
    } else if (arg == "--png-trace") {
      ok = take(o.pngTrace);
    } else if (arg == "--record") {
      ok = take(o.record);
    } else if (arg == "--replace") {
      o.replace = true;
    } else if (arg == "--cells") {
      o.cells = true;
    } else if (arg == "--aids") {
      o.aids = true;
    } else if (arg == "--clock") {
      ok = take(o.clock);
      // A time that does not parse is refused here, which lets launch dereference the parsed
      // result without a test.
      if (ok && !Clock::parse(*o.clock)) {
        error = "zor: --clock wants \"YYYY-MM-DD HH:MM:SS\", not \"" + *o.clock + "\"";
        ok = false;
      }
    } else {
      // Shows args[i] rather than arg, because arg has lost its =value part by now.
      error = "zor: unknown option " + args[i] + " (see zor --help)";
      ok = false;
    }
    if (!ok) return std::nullopt;
  }
  // Options that depend on each other are compared after the loop, so their order on the command
  // line doesn't matter.
  if (o.replace && !o.record) {
    error = "zor: --replace goes with --record FILE (see zor --help)";
    return std::nullopt;
  }
  if (o.cells && o.keys) {
    error = "zor: --cells reads its keys from standard input, so it goes without --keys";
    return std::nullopt;
  }
  return o;
}

namespace {

// The key script, read whole from a file, a pipe or standard input ("-"). A
// read that fails (an input/output error) makes the key file unreadable, as
// does a folder or a stream without end (/dev/zero: more than any file of
// the system); it never ends the run by an exception.
bool readKeyText(const std::string& source, std::string& text) {
  const bool standardInput = source == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  // A folder can be opened for reading, so it is ruled out here, before the first read.
  bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // A read interrupted by a signal has delivered nothing and is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Zero bytes is the normal end of the input; a negative count is a real error and fails the
      // whole read.
      ok = n == 0;
      break;
    }
    text.append(buf, static_cast<std::size_t>(n));
    // The size is tested after each piece, so text can pass the limit by at most one buffer before
    // the loop ends with a failure.
    ok = text.size() <= static_cast<std::size_t>(kLargestTextFile);
  }
  // Standard input was not opened here and stays open.
  if (!standardInput) ::close(fd);
  return ok;
}

bool writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing before the test flushes the buffer, so a full disk that shows up only at the last
  // write is still reported as a failure.
  out.close();
  return static_cast<bool>(out);
}

// What stops a picture option before the run: a folder that is not there.
std::optional<std::string> missingPictureFolder(const LaunchOptions& o) {
  // With an error code is_directory doesn't throw; a folder that can't be examined counts as not
  // there.
  std::error_code ec;
  if (o.png) {
    // A bare name such as shot.png has no parent path, so the current folder is the one tested.
    const fs::path folder = o.png->has_parent_path() ? o.png->parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) {
      return "can't write the picture " + o.png->string() + ": the folder " + folder.string() + " does not exist";
    }
  }
  if (o.pngTrace && !fs::is_directory(*o.pngTrace, ec)) {
    return "the folder " + o.pngTrace->string() + " for the pictures of --png-trace does not exist";
  }
  return std::nullopt;
}

// The programs' own name: the executable started as ZORMENU, ZORMENU.EXE, ...
bool startedAsProgram(const char* argv0, std::string& name) {
  // A null argv0 gives an empty name, which is then compared like any other.
  std::string base = fs::path(argv0 ? argv0 : "").filename().string();
  std::string upper;
  for (char c : base) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The ending is dropped only when something stands before it: /bin/zormenu.exe becomes ZORMENU,
  // while a file called just .exe keeps its name.
  if (upper.size() > 4 && upper.substr(upper.size() - 4) == ".EXE") upper.resize(upper.size() - 4);
  for (auto p : kProgramNames) {
    if (upper == p) {
      name = upper;
      return true;
    }
  }
  return false;
}

fs::path executablePath(const char* argv0) {
  std::error_code ec;
  // The link leads to the running file itself, even when zor was found through PATH or a symbolic
  // link. Where it can't be read, argv0 is made absolute against the current folder.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
  return fs::absolute(argv0 ? argv0 : "zor", ec);
}

}  // namespace

// Returns 2 for whatever is refused before the programs start. After the run it returns 0, or 2
// when the recording or one of the checked output files failed.
int launch(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::string programName;
  if (argc > 0 && startedAsProgram(argv[0], programName)) {
    err << programName << " is one of the programs of the Z.O.R. statistics package; "
        << "the package is started with zor\n";
    return 2;
  }
  // With argc 0 the range is empty, so argv[0] is not skipped when it isn't there.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Data file commands are recognised only as the first argument and bypass the option parser. A
  // first argument implies argc above 1, so argv[0] exists here.
  if (!args.empty() && isDataFileCommand(args[0])) {
    return runDataFileCommand(args, out, err, executablePath(argv[0]));
  }
  std::string error;
  auto opts = parseLaunchOptions(args, error);
  if (!opts) {
    err << error << "\n";
    return 2;
  }
  if (opts->help) {
    out << usageText();
    return 0;
  }
  if (opts->version) {
    out << versionText();
    return 0;
  }

  // Stays empty without --keys; its clock is still looked at further down.
  KeyScript script;
  if (opts->keys) {
    std::string text;
    if (!readKeyText(*opts->keys, text)) {
      err << "zor: can't read the key file " << *opts->keys << "\n";
      return 2;
    }
    try {
      script = readKeyScript(text);
    } catch (const KeyScriptError& e) {
      err << "zor: " << e.what() << "\n";
      return 2;
    }
    // Checked even when --clock will override it, and needed because the time is dereferenced
    // later without a test.
    if (script.clock && !Clock::parse(*script.clock)) {
      err << "zor: the key script's CLOCK line wants \"YYYY-MM-DD HH:MM:SS\", not \"" << *script.clock << "\"\n";
      return 2;
    }
  } else if (!opts->cells && (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))) {
    // An interactive run needs a terminal on both sides, for keys and for the screen; --cells is
    // exempt because it is meant for pipes.
    err << "zor: needs a terminal (or --keys FILE for a headless run)\n";
    return 2;
  }

  if (auto missing = missingPictureFolder(*opts)) {
    err << "zor: " << *missing << "\n";
    return 2;
  }

  fs::path home = opts->home ? *opts->home : defaultHome();
  try {
    fs::create_directories(home);
    installDrives(home, executablePath(argc > 0 ? argv[0] : nullptr));
  } catch (const std::exception& e) {
    err << "zor: can't set up the home folder " << home.string() << "\n";
    return 2;
  }

  // Declared before the face, which gets a plain pointer to it, so the stream is destroyed after
  // the face.
  std::unique_ptr<std::ofstream> traceFile;
  if (opts->trace) {
    traceFile = std::make_unique<std::ofstream>(*opts->trace, std::ios::binary | std::ios::trunc);
    if (!*traceFile) {
      err << "zor: can't write the trace file " << opts->trace->string() << "\n";
      return 2;
    }
  }

  // A run ended by a signal leaves no temporary file of a file being written.
  temp_files::removeOnSignals();
  // Drives and printer are given its address, so it has to be declared before them and outlive
  // them.
  FaultPlan faults;
  Drives drives(home, &faults);
  Printer printer(opts->printer, &faults);
  // The clock: --clock, else the key script's CLOCK line; a recorded session's
  // clock stands still at its start, so that its replay reads the same time.
  Clock clock;
  if (opts->clock) {
    clock.freeze(*Clock::parse(*opts->clock));
  } else if (script.clock) {
    clock.freeze(*Clock::parse(*script.clock));
  } else if (opts->record) {
    // With --record the clock is therefore frozen in each of the three cases, and the time handed
    // to the recorder below is the one the programs see.
    clock.freeze(clock.now());
  }
  // The seed is the time of day in milliseconds: 12:00:00 gives 43200 x 1000 = 43200000. A frozen
  // clock thus also fixes the seed, which a replay needs to draw the same numbers.
  Random random(static_cast<unsigned long long>(clock.secondsSinceMidnight() * 1000));

  std::unique_ptr<Face> face;
  if (opts->keys) {
    auto h = std::make_unique<HeadlessFace>(std::move(script.keys));
    h->setTrace(traceFile.get());
    if (opts->pngTrace) h->setPictureTrace(*opts->pngTrace);
    face = std::move(h);
  } else if (opts->cells) {
    auto c = std::make_unique<CellStreamFace>(STDIN_FILENO, STDOUT_FILENO);
    // Without --printer the pages go out through the cell stream. Moving the unique_ptr below
    // passes on ownership but leaves the object where it is, so the captured pointer stays good.
    if (!opts->printer) printer.sendPagesTo([f = c.get()](std::string_view text) { f->print(text); });
    face = std::move(c);
  } else {
    face = std::make_unique<TerminalFace>();
  }
  // The recorder is opened around the face and before the terminal is started, so a refusal is
  // printed on the ordinary screen.
  std::unique_ptr<KeyRecorder> recorder;
  if (opts->record) {
    int e = 0;
    recorder = KeyRecorder::open(*face, *opts->record, opts->replace, Clock::format(clock.now()), e);
    if (!recorder) {
      if (e == EEXIST) {
        err << "zor: the recording " << opts->record->string()
            << " is there already: add --replace to write over it, or record to another name\n";
      } else {
        err << "zor: can't write the recording " << opts->record->string() << ": " << std::strerror(e) << "\n";
      }
      return 2;
    }
  }
  // From a successful start on, the terminal has to be given back with stop, which is called right
  // after the programs end.
  if (auto* t = dynamic_cast<TerminalFace*>(face.get()); t && !t->start(err)) return 2;

  // With a recording the console talks to the recorder instead of the face. The casts further down
  // still ask face, since the recorder is a separate object around it.
  Console console(recorder ? static_cast<Face&>(*recorder) : *face);
  Machine machine{console, drives, printer, clock, random};
  SharedState state;
  prepareStartState(state);
  // Set after prepareStartState, so that the preparation can't overwrite the option.
  state.aids = opts->aids;
  Context ctx{machine, state};
  Registry registry = fullRegistry();
  RunResult result = runPrograms(registry, ctx, std::string(Programs::ZORSETDD.text()));
  if (auto* c = dynamic_cast<CellStreamFace*>(face.get())) c->end(console.screen());

  if (auto* t = dynamic_cast<TerminalFace*>(face.get())) {
    // The terminal is restored before anything is written to out or err, so the messages below
    // land on the normal screen.
    t->stop();
    if (result.how == RunEnd::ErrorStop) {
      // The screen is gone with the terminal's alternate screen: repeat what it said.
      for (int r = 1; r <= Screen::kRows; ++r) {
        std::string line = rowText(console.screen(), r);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        if (!line.empty()) out << line << "\n";
      }
    }
  }
  // From here on a failure sets the status and goes on, so one file that can't be written doesn't
  // cost the user the others.
  int status = 0;
  if (recorder && !recorder->failure().empty()) {
    err << "zor: the recording " << opts->record->string() << " ends before the session did: "
        << recorder->failure() << "; the run was ended there\n";
    status = 2;
  }
  if (opts->screen && !writeText(*opts->screen, screenText(console.screen()))) {
    err << "zor: can't write the screen file " << opts->screen->string() << "\n";
    status = 2;
  }
  if (opts->attrs && !writeText(*opts->attrs, attributeText(console.screen()))) {
    err << "zor: can't write the attribute file " << opts->attrs->string() << "\n";
    status = 2;
  }
  if (opts->png) {
    try {
      picture::write(console.screen(), *opts->png);
    } catch (const DeviceError& e) {
      err << "zor: can't write the picture " << opts->png->string() << " (" << failureText(e.code()) << ")\n";
      status = 2;
    }
  }
  // A picture of the trace that failed during the run is reported only now, from the failure the
  // face kept.
  if (auto* h = dynamic_cast<HeadlessFace*>(face.get()); h && !h->pictureFailure().empty()) {
    err << "zor: can't write the picture " << h->pictureFailure() << "\n";
    status = 2;
  }
  if (traceFile) traceFile->close();
  return status;
}

}  // namespace zor
