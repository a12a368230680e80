/*
 * Gives tests two ways to run the programs: inside the test process on a TestMachine, or as the
 * built executable in a child process. For the first, a test registers programs, queues keys and
 * calls run, then reads the screen, the state and the files in the temporary home. Successive runs
 * on one machine go on with the same state, drives and registry. For the second, runZor passes
 * through runZorUnder, which ties the child's standard streams to temporary files and returns its
 * status.
 */
#include "tests/support/test_machine.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "framework/programs.h"
#include "framework/start_texts.h"
#include "platform/cp437.h"

namespace fs = std::filesystem;

namespace zor::test {

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/zor-test-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable buffer ending in a null
  // character.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
}

TempDir::~TempDir() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

// home_ and faults are declared before drives and printer, so the folder already exists when these
// two are built; both share the one fault plan.
TestMachine::TestMachine()
    : drives(home_.path(), &faults), printer(home_.path() / "printer.txt", &faults) {
  // The folders must exist before the program disk is laid down, because opening an output file
  // does not create its folder.
  fs::create_directories(drivePath('A'));
  fs::create_directories(drivePath('B'));
  writeTestProgramDisk(drivePath('A'));
  clock.freeze(*Clock::parse("2026-12-22 10:30:00"));
  prepareStartState(state);
  // Set after prepareStartState, so these values stand whatever it put there.
  state.driveCount = "2";
  state.programDrive = "A";
  state.dataDrive = "B";
  state.colorMonitor = "Y";
  state.entryMode = "";
}

void TestMachine::keys(std::string_view script) { face.addKeys(parseKeyScript(script)); }

void TestMachine::use(std::initializer_list<void (*)(Registry&)> registrations) {
  for (auto r : registrations) r(registry);
}

RunResult TestMachine::run(const std::string& first) {
  Context ctx{machine, state};
  result_ = runPrograms(registry, ctx, first);
  return result_;
}

std::vector<Screen> runKeepingPauses(TestMachine& t, std::string_view keys, const std::string& first) {
  // Only the face and console are new here. Files and state changed by the run can be read through
  // t afterwards, but keys queued with t.keys are not used.
  PauseFace face;
  face.addKeys(parseKeyScript(keys));
  Console console(face);
  Machine machine{console, t.drives, t.printer, t.clock, t.random};
  Context ctx{machine, t.state};
  runPrograms(t.registry, ctx, first);
  return face.pauses;
}

std::string TestMachine::row(int r) const { return rowText(console.screen(), r); }

std::string TestMachine::text(int r, int c, int length) const {
  std::string out;
  // Stops at column 80: from column 78 a length of 5 gives three cells. The result may have more
  // bytes than cells, as each CP437 byte becomes a UTF-8 character.
  for (int i = 0; i < length && c + i <= 80; ++i) cp437::appendUtf8(out, cp437::kToUnicode[ch(r, c + i)]);
  return out;
}

std::string TestMachine::screen() const { return screenText(console.screen()); }

bool TestMachine::shows(std::string_view t) const { return screen().find(t) != std::string::npos; }

// A file that cannot be opened reads as "", the same as an empty one; fileExists tells them apart.
// Binary mode keeps the CR LF line ends.
std::string TestMachine::readFile(char drive, const std::string& name) const {
  std::ifstream in(drivePath(drive) / name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void TestMachine::writeFile(char drive, const std::string& name, std::string_view content) const {
  std::ofstream out(drivePath(drive) / name, std::ios::binary | std::ios::trunc);
  out << content;
}

bool TestMachine::fileExists(char drive, const std::string& name) const {
  return fs::exists(drivePath(drive) / name);
}

std::string TestMachine::printerOutput() const {
  std::ifstream in(home_.path() / "printer.txt", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

fs::path testDataDir() { return fs::path(ZOR_TEST_DATA_DIR); }

fs::path sourceDir() { return fs::path(ZOR_SOURCE_DIR); }

void writeTestProgramDisk(const fs::path& folder) {
  for (std::string_view name : kProgramNames) {
    std::ofstream(folder / (std::string(name) + ".EXE")) << "program file\n";
  }
  for (const auto& entry : fs::directory_iterator(sourceDir() / "disk")) {
    // Overwriting lets a file of disk/ replace one written above under the same name, and lets the
    // disk be laid into the same folder again.
    fs::copy_file(entry.path(), folder / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
}

namespace {

std::string slurp(int fd) {
  std::string data;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) data.append(buf, static_cast<std::size_t>(n));
  return data;
}

}  // namespace

int runZor(const std::vector<std::string>& args, std::string* out, std::string* err, const std::string& stdinText) {
  return runZorUnder({}, args, out, err, stdinText);
}

int runZorUnder(const std::vector<std::string>& tool, const std::vector<std::string>& args, std::string* out,
                std::string* err, const std::string& stdinText) {
  // Files take the child's output, so it can print any amount without waiting for the parent to
  // read.
  TempDir io;
  fs::path inPath = io.path() / "stdin";
  fs::path outPath = io.path() / "stdout";
  fs::path errPath = io.path() / "stderr";
  {
    // The inner block closes the file, so all the input is written out before the child opens it.
    std::ofstream f(inPath, std::ios::binary);
    f << stdinText;
  }
  pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    std::freopen(inPath.c_str(), "rb", stdin);
    std::freopen(outPath.c_str(), "wb", stdout);
    std::freopen(errPath.c_str(), "wb", stderr);
    std::vector<std::string> all = tool;
    all.push_back(ZOR_BINARY);
    all.insert(all.end(), args.begin(), args.end());
    // The pointers lead into the strings of all, which must not change from here on. With a tool,
    // its words come first, then zor, then the arguments.
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    // Reached only when the exec failed. _Exit skips exit handlers and the flushing of buffers
    // copied from the parent, and 127 is the shell's status for a command not found.
    std::_Exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Read only after waitpid, when the child has ended.
  if (out) {
    std::ifstream f(outPath, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    *out = ss.str();
  }
  if (err) {
    std::ifstream f(errPath, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    *err = ss.str();
  }
  (void)slurp;
  // A child ended by a signal gives 128 plus its number, as in a shell: signal 9 gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace zor::test
