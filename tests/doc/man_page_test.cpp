// The man page: groff has nothing to warn about, it documents every option
// and command that the README's tables and command lines give, and it carries
// the project's version, as zor --version does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "platform/files.h"
#include "tests/support/test_machine.h"

namespace fs = std::filesystem;

namespace zor::test {
namespace {

// The man page as the build lays it down for installing (the version filled in).
fs::path builtManPage() { return fs::path(ZOR_BINARY).parent_path() / "man" / "zor.1"; }

std::string projectVersion() {
  std::smatch m;
  const std::string cmake = readHostFile(sourceDir() / "CMakeLists.txt");
  if (!std::regex_search(cmake, m, std::regex(R"(project\(zor VERSION ([0-9.]+))"))) return "";
  return m[1];
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> w;
  std::istringstream in(text);
  for (std::string word; in >> word;) w.push_back(word);
  return w;
}

// The options (--home) and commands (import) of a command line such as
// "zor import FILE.csv NAME [--home DIR] [--force]".
void addCommandLine(const std::string& line, std::set<std::string>& items) {
  const std::vector<std::string> w = words(line);
  for (std::size_t i = 0; i < w.size(); ++i) {
    std::smatch m;
    if (std::regex_search(w[i], m, std::regex("^\\[*(--[a-z][a-z0-9-]*)"))) {
      items.insert(m[1]);
    } else if (i == 1 && w[0] == "zor" && std::regex_match(w[i], std::regex("[a-z]+"))) {
      items.insert(w[i]);
    }
  }
}

// What the README offers a user: the first cells of its tables (`--home DIR`,
// `zor serve ...`) and the command lines of its code blocks that start with
// zor (lines that follow indented continue them; a # starts a comment).
std::set<std::string> readmeOptionsAndCommands(const std::string& readme) {
  std::set<std::string> items;
  std::istringstream in(readme);
  bool code = false;
  std::string command;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("```", 0) == 0) {
      code = !code;
    } else if (code && !command.empty() && !line.empty() && line[0] == ' ') {
      command += " " + line.substr(0, line.find('#'));
      continue;
    }
    if (!command.empty()) addCommandLine(command, items);
    command.clear();
    std::smatch m;
    if (code && std::regex_search(line, m, std::regex("^\\s*(zor .*)"))) {
      command = m[1].str().substr(0, m[1].str().find('#'));
    } else if (!code && std::regex_search(line, m, std::regex("^\\| `([^`]+)` \\|"))) {
      const std::string cell = m[1];
      if (cell.rfind("--", 0) == 0) items.insert(words(cell)[0]);
      if (cell.rfind("zor ", 0) == 0) addCommandLine(cell, items);
    }
  }
  return items;
}

// The words of the man page's item tags (the line after .TP) and subsection
// headings, without the font changes: "\fB\-\-home\fR" is "--home".
std::set<std::string> manPageTagWords(const std::string& page) {
  std::set<std::string> tags;
  std::istringstream in(page);
  bool tagNext = false;
  for (std::string line; std::getline(in, line);) {
    const bool heading = line.rfind(".SS", 0) == 0;
    if (tagNext || heading) {
      line = std::regex_replace(line, std::regex(R"(^\.[A-Z]+ ?)"), "");
      line = std::regex_replace(line, std::regex(R"(\\f[A-Z]|\\c|")"), "");
      line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
      for (std::string w : words(std::regex_replace(line, std::regex(R"([\[\],|])"), " "))) tags.insert(w);
    }
    tagNext = line.rfind(".TP", 0) == 0;
  }
  return tags;
}

TEST(ManPage, GroffHasNothingToWarnAbout) {
  if (std::system("command -v groff >/dev/null 2>&1") != 0) GTEST_SKIP() << "no groff (apt-get install groff-base)";
  ASSERT_TRUE(fs::exists(builtManPage()));
  TempDir dir;
  const fs::path log = dir.path() / "log";
  const std::string cmd = "groff -man -ww -z -Tutf8 '" + builtManPage().string() + "' >'" + log.string() + "' 2>&1";
  const int rc = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(rc), 0);
  EXPECT_EQ(readHostFile(log), "") << "groff -man -ww on doc/zor.1";
}

TEST(ManPage, DocumentsEveryOptionAndCommandOfTheReadme) {
  const std::set<std::string> readme = readmeOptionsAndCommands(readHostFile(sourceDir() / "README.md"));
  for (const char* known : {"--home", "--keys", "--record", "--replace", "--version", "import", "export", "--drive"}) {
    EXPECT_TRUE(readme.count(known)) << "the README's " << known << " was not found: the reading of the README is wrong";
  }
  const std::set<std::string> documented = manPageTagWords(readHostFile(sourceDir() / "doc" / "zor.1"));
  for (const std::string& item : readme) {
    EXPECT_TRUE(documented.count(item)) << "the README gives " << item
                                        << ", which the man page doc/zor.1 does not document: give it an item (.TP) "
                                           "under OPTIONS or COMMANDS";
  }
}

TEST(ManPage, AReadmeTableOrCommandLineOfANewOptionIsFound) {
  const std::set<std::string> items = readmeOptionsAndCommands(
      "| option | meaning |\n|---|---|\n| `--png FILE` | a picture |\n| `zor serve [--port N]` | the server |\n"
      "```\nzor import FILE.csv NAME [--columns A,B] # a comment --not\n    [--seed N]\n./zor --built\n```\n"
      "| `--outside-code` |\n");
  EXPECT_EQ(items, (std::set<std::string>{"--png", "serve", "--port", "import", "--columns", "--seed", "--outside-code"}));
}

TEST(Version, IsTheProjectVersionInZorAndTheManPage) {
  const std::string version = projectVersion();
  ASSERT_FALSE(version.empty()) << "no project(zor VERSION ...) in CMakeLists.txt";
  std::string out;
  ASSERT_EQ(runZor({"--version"}, &out), 0);
  EXPECT_EQ(out, "Z.O.R. statistics package " + version + "\n");
  const std::string page = readHostFile(builtManPage());
  EXPECT_NE(page.find(".TH ZOR 1 \"\" \"Z.O.R. " + version + "\""), std::string::npos) << page.substr(0, 80);
  EXPECT_FALSE(std::regex_search(page, std::regex("@[A-Z_]+@"))) << "every @NAME@ of doc/zor.1 is filled in";
}

}  // namespace
}  // namespace zor::test
