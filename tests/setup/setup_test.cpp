#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/programs.h"
#include "framework/start_texts.h"
#include "platform/failure.h"
#include "tests/platform/unusual_files.h"
#include "tests/support/test_machine.h"

namespace zor::test {
namespace {

namespace fs = std::filesystem;

// A configuration file: the five strings, the title colour and the 35
// colours kind by kind, each line ended as asked.
std::string configText(const std::vector<std::string>& strings, int title, const std::vector<int>& colors,
                       const std::string& end = "\r\n") {
  std::string t;
  for (const auto& s : strings) t += s + end;
  t += " " + std::to_string(title) + " " + end;
  for (int c : colors) t += " " + std::to_string(c) + " " + end;
  return t;
}

std::vector<int> colorDefaults() {
  SharedState s;
  loadColorDefaults(s);
  std::vector<int> v;
  for (int k = 0; k <= 6; ++k) {
    for (int c : {s.background[k], s.border[k], s.messageColor[k], s.miscColor[k], s.inputColor[k]}) v.push_back(c);
  }
  return v;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2) {
    out.push_back(text.substr(start, p - start));
  }
  EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
  return out;
}

// A machine at start-up, with the configuration file of the program disk.
struct StartUp {
  TestMachine m;
  explicit StartUp(const std::string& config = "") {
    m.use({registerZorSetdd});
    m.state.entryMode = "ZORCHART";
    // As the start step leaves it: nothing read yet.
    m.state.driveCount.clear();
    m.state.programDrive.clear();
    m.state.dataDrive.clear();
    m.state.colorMonitor.clear();
    if (!config.empty()) m.writeFile('A', "ZORDDDA.DAT", config);
  }
  RunResult run(const std::string& keys) {
    m.keys(keys);
    return m.run("ZORSETDD");
  }
  std::string config() const { return m.readFile('A', "ZORDDDA.DAT"); }
};

// Keys of a Y answer that keeps every field and does not open the colour editor.
const char* kKeepEverything = "Y\n\n\n\n\n\n";

TEST(SetUpMenu, ScreenTextsAndColours) {
  StartUp t;
  EXPECT_EQ(t.run("").how, RunEnd::ScriptEnded);
  TestMachine& m = t.m;
  EXPECT_EQ(m.text(1, 1, 50), " Z.O.R.  -  Statistics for the Introductory Course");
  EXPECT_EQ(m.fg(1, 2), 14);
  EXPECT_EQ(m.bg(1, 2), 0);
  EXPECT_EQ(m.ch(5, 1), 218);
  EXPECT_EQ(m.ch(5, 2), 196);
  EXPECT_EQ(m.ch(5, 80), 191);
  EXPECT_EQ(m.ch(9, 1), 179);
  EXPECT_EQ(m.ch(9, 80), 179);
  EXPECT_EQ(m.ch(14, 1), 192);
  EXPECT_EQ(m.ch(14, 80), 217);
  EXPECT_EQ(m.fg(5, 2), 11);
  EXPECT_EQ(m.text(5, 27, 26), " INPUT/OUTPUT SET UP MENU ");
  EXPECT_EQ(m.fg(5, 30), 14);
  EXPECT_EQ(m.text(8, 3, 24), "Number of Disk Drives: 2");
  EXPECT_EQ(m.text(8, 32, 21), "Program Disk Drive: A");
  EXPECT_EQ(m.text(8, 59, 18), "Data Disk Drive: B");
  EXPECT_EQ(m.fg(8, 76), 11);
  EXPECT_EQ(m.text(10, 3, 52), "Default Directory will be used on specified drive(s)");
  EXPECT_EQ(m.fg(10, 3), 3);
  EXPECT_EQ(m.text(12, 3, 24), "Color Monitor  (Y/N):  Y");
  EXPECT_EQ(m.ch(12, 26), 'Y');
  const std::string prompt = "Want to change drives, monitor, colors?  Enter Y or N or Q and hit ENTER ";
  EXPECT_EQ(m.text(20, 1, static_cast<int>(prompt.size()) + 2), prompt + "? ");
  EXPECT_EQ(m.fg(20, 1), 11);
  EXPECT_EQ(m.fg(20, 74), 14);
  EXPECT_EQ(m.state.titleColor, 14);
}

TEST(SetUpMenu, NAtOnceWritesNothingAndGoesOnToTheNotices) {
  // Lines ended by LF alone: a rewritten file would end them with CR LF.
  const std::string file = configText({"2", "A", "B", "spare", "Y"}, 14, colorDefaults(), "\n");
  StartUp t(file);
  RunResult r = t.run("x\nN\nN\n");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_EQ(t.m.lastProgram(), "ZORMENU");
  EXPECT_EQ(t.config(), file);
  EXPECT_EQ(t.m.state.entryMode, "ZORMENU");
  EXPECT_EQ(t.m.state.spareConfig, "");
  EXPECT_EQ(t.m.state.driveCount, "2");
  EXPECT_EQ(t.m.state.dataDrive, "B");
}

TEST(SetUpMenu, QEndsTheRunWithoutClearingTheScreen) {
  StartUp t;
  RunResult r = t.run("q\n");
  EXPECT_EQ(r.how, RunEnd::Ended);
  EXPECT_EQ(r.programs, std::vector<std::string>{"ZORSETDD"});
  EXPECT_EQ(t.m.text(5, 27, 26), " INPUT/OUTPUT SET UP MENU ");
}

TEST(SetUpMenu, FromTheDataBaseMenuNoNoticesAndBackToIt) {
  StartUp t;
  t.m.state.entryMode = "ZORDBAS";
  t.m.state.spareConfig = "x";
  RunResult r = t.run("N\n");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_EQ(t.m.lastProgram(), "ZORDBAS");
  EXPECT_EQ(t.m.state.entryMode, "ZORDBAS");
  EXPECT_EQ(t.m.state.spareConfig, "");
  EXPECT_FALSE(t.m.shows("P L E A S E"));
}

TEST(SetUpMenu, TheChartAnswerChoosesTheNextProgram) {
  for (auto [answer, next] : {std::pair{"y", "ZORCHART"}, std::pair{"N", "ZORMENU"}}) {
    StartUp t;
    RunResult r = t.run(std::string("N\n") + answer + "\n");
    EXPECT_EQ(r.how, RunEnd::Unregistered);
    EXPECT_EQ(t.m.lastProgram(), next);
    // The chart viewer returns to the main menu.
    EXPECT_EQ(t.m.state.entryMode, "ZORMENU");
  }
}

TEST(FieldEditing, OneDriveMakesTheDataDriveTheProgramDrive) {
  StartUp t;
  // Drive count 1; the data drive follows at once.
  t.run("Y\n1\n");
  EXPECT_EQ(t.m.state.dataDrive, "A");
  EXPECT_EQ(t.m.ch(8, 76), 'A');
  EXPECT_EQ(t.m.fg(8, 76), 14);
  EXPECT_EQ(t.m.ch(8, 26), '1');
  EXPECT_EQ(t.m.fg(8, 26), 14);
  // The program drive field blinks in cyan while it waits.
  EXPECT_EQ(t.m.fg(8, 52), 3);
  EXPECT_TRUE(t.m.blinks(8, 52));

  // A new program drive with one drive takes the data drive along; the data
  // drive field is not asked.
  StartUp u;
  fs::create_directories(u.m.drivePath('C'));
  writeTestProgramDisk(u.m.drivePath('C'));
  RunResult r = u.run("Y\n1\nc\n\n\nN\nN\n");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_EQ(u.m.state.driveCount, "1");
  EXPECT_EQ(u.m.state.programDrive, "C");
  EXPECT_EQ(u.m.state.dataDrive, "C");
  EXPECT_EQ(lines(u.config())[2], "C");
}

TEST(FieldEditing, TheSameLetterForBothDrivesMeansOneDrive) {
  StartUp t;
  t.run("Y\n\n\na\n");
  EXPECT_EQ(t.m.state.driveCount, "1");
  EXPECT_EQ(t.m.state.dataDrive, "A");
  EXPECT_EQ(t.m.ch(8, 26), '1');
  // The monitor field is next.
  EXPECT_TRUE(t.m.blinks(12, 26));
}

TEST(FieldEditing, LettersOutsideAToFAreRefused) {
  StartUp t;
  t.run("Y\n3x\n\ngZ1{F1}{DOWN}");
  EXPECT_EQ(t.m.state.driveCount, "2");
  EXPECT_EQ(t.m.state.dataDrive, "B");
  EXPECT_EQ(t.m.ch(8, 76), 'B');
  EXPECT_TRUE(t.m.blinks(8, 76));
  StartUp u;
  u.run("Y\n\ngZ1{F1}e\n");
  EXPECT_EQ(u.m.state.programDrive, "E");
  EXPECT_EQ(u.m.state.dataDrive, "B");
  EXPECT_EQ(u.m.ch(8, 52), 'E');
  EXPECT_FALSE(u.m.blinks(8, 52));
  EXPECT_TRUE(u.m.blinks(8, 76));
}

TEST(FieldEditing, MonitorTypeAndTheColourQuestion) {
  StartUp t;
  t.run("Y\n\n\n\ny\n");
  EXPECT_EQ(t.m.text(12, 32, 22), "Change Colors (Y/N): N");
  EXPECT_EQ(t.m.fg(12, 32), 11);
  EXPECT_TRUE(t.m.blinks(12, 53));
  // A monochrome monitor is not asked about colours: the menu comes again.
  StartUp u;
  u.run("Y\n\n\n\nn\n");
  EXPECT_EQ(u.m.state.colorMonitor, "N");
  EXPECT_FALSE(u.m.shows("Change Colors"));
  EXPECT_EQ(u.m.ch(12, 26), 'N');
  EXPECT_TRUE(u.m.shows("Want to change drives"));
}

TEST(Monochrome, TheFileColoursAreAlwaysReplaced) {
  std::vector<int> colors(35, 4);
  for (int k = 0; k < 7; ++k) colors[static_cast<std::size_t>(5 * k)] = 2;  // backgrounds
  const std::string file = configText({"2", "A", "B", "", "N"}, 12, colors);
  {
    // N at once: the colours in memory are replaced, the file is not written.
    StartUp t(file);
    t.run("N\n");
    SharedState mono;
    loadMonochromeDefaults(mono);
    EXPECT_EQ(t.m.state.background, mono.background);
    EXPECT_EQ(t.m.state.border, mono.border);
    EXPECT_EQ(t.m.state.messageColor, mono.messageColor);
    EXPECT_EQ(t.m.state.miscColor, mono.miscColor);
    EXPECT_EQ(t.m.state.inputColor, mono.inputColor);
    EXPECT_EQ(t.m.state.titleColor, 7);
    EXPECT_EQ(t.config(), file);
    // The notices screen marks "Do Not" in colour 1 on a monochrome monitor.
    EXPECT_EQ(t.m.fg(8, 20), 1);
    EXPECT_EQ(t.m.fg(12, 20), 1);
  }
  {
    // Once anything is changed, the file keeps the replaced colours.
    StartUp t(file);
    t.run(std::string("Y\n\n\n\n\n") + "N\nN\n");
    std::vector<std::string> l = lines(t.config());
    ASSERT_EQ(l.size(), 41u);
    EXPECT_EQ(l[4], "N");
    EXPECT_EQ(l[5], " 7 ");
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(l[6 + 5 * k], " 0 ");
      EXPECT_EQ(l[7 + 5 * k], " 7 ");
      EXPECT_EQ(l[8 + 5 * k], " 7 ");
      EXPECT_EQ(l[9 + 5 * k], " 15 ");
      EXPECT_EQ(l[10 + 5 * k], " 7 ");
    }
  }
}

TEST(ConfigurationFile, WrittenWhole41LinesAfterAChange) {
  std::vector<int> colors = colorDefaults();
  colors[0] = 2;  // Main Menu background
  StartUp t(configText({"2", "A", "B", "spare", "Y"}, 13, colors));
  RunResult r = t.run(std::string(kKeepEverything) + "N\nN\n");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  std::vector<std::string> l = lines(t.config());
  ASSERT_EQ(l.size(), 41u);
  EXPECT_EQ(l[0], "2");
  EXPECT_EQ(l[1], "A");
  EXPECT_EQ(l[2], "B");
  EXPECT_EQ(l[3], "spare");  // written as read, emptied in memory afterwards
  EXPECT_EQ(l[4], "Y");
  EXPECT_EQ(l[5], " 13 ");
  EXPECT_EQ(l[6], " 2 ");
  EXPECT_EQ(l[7], " 9 ");
  EXPECT_EQ(l[40], " 14 ");
  EXPECT_EQ(t.m.state.spareConfig, "");
  // No temporary file is left beside it.
  for (const auto& e : fs::directory_iterator(t.m.drivePath('A'))) {
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  }
}

TEST(ConfigurationFile, InvalidValuesTakeTheDefaultAndAreWrittenBack) {
  std::vector<std::string> l = {"7", "Z", "b", "", "maybe", " 99 "};
  for (int c : colorDefaults()) l.push_back(" " + std::to_string(c) + " ");
  l[6] = " 9 ";    // Main Menu background above 7
  l[12] = "abc";   // Module Menus border: text where a number belongs
  l[13] = " 12 ";  // Module Menus messages, a good value after it
  l[18] = " 16 ";  // Output Menus messages above 15
  l[40] = " -1 ";  // Misc Messages input
  std::string file;
  for (const auto& line : l) file += line + "\r\n";
  StartUp t(file);
  RunResult r = t.run("N\nN\n");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  SharedState d;
  loadColorDefaults(d);
  EXPECT_EQ(t.m.state.driveCount, "2");
  EXPECT_EQ(t.m.state.programDrive, "A");
  EXPECT_EQ(t.m.state.dataDrive, "B");
  EXPECT_EQ(t.m.state.colorMonitor, "Y");
  EXPECT_EQ(t.m.state.titleColor, 14);
  EXPECT_EQ(t.m.state.background[0], 3);
  EXPECT_EQ(t.m.state.border[1], 15);
  EXPECT_EQ(t.m.state.messageColor[1], 12);
  EXPECT_EQ(t.m.state.messageColor[2], 11);
  EXPECT_EQ(t.m.state.inputColor[6], 14);
  // Corrected in the file, although the user answered N at once.
  std::vector<std::string> w = lines(t.config());
  ASSERT_EQ(w.size(), 41u);
  EXPECT_EQ(w[0], "2");
  EXPECT_EQ(w[1], "A");
  EXPECT_EQ(w[2], "B");
  EXPECT_EQ(w[4], "Y");
  EXPECT_EQ(w[5], " 14 ");
  EXPECT_EQ(w[6], " 3 ");
  EXPECT_EQ(w[12], " 15 ");
  EXPECT_EQ(w[13], " 12 ");
  EXPECT_EQ(w[18], " 11 ");
  EXPECT_EQ(w[40], " 14 ");
}

TEST(ConfigurationFile, ANumberTooLargeForItsFieldLeavesTheItemsAfterItInPlace) {
  // Colours unlike the defaults, so that a shifted item would show.
  std::vector<int> colors(35, 4);
  for (int k = 0; k < 7; ++k) colors[static_cast<std::size_t>(5 * k)] = 2;  // backgrounds
  colors[1] = 11;   // Main Menu border
  colors[34] = 12;  // Misc Messages input, the last item
  for (const char* big : {" 99999 ", " 1E+30 "}) {
    SCOPED_TRACE(big);
    std::vector<std::string> l = {"2", "A", "B", "", "Y", big};
    for (int c : colors) l.push_back(" " + std::to_string(c) + " ");
    std::string file;
    for (const auto& line : l) file += line + "\r\n";
    StartUp t(file);
    RunResult r = t.run("N\nN\n");
    EXPECT_EQ(r.how, RunEnd::Unregistered);
    EXPECT_EQ(t.m.state.titleColor, 14);
    EXPECT_EQ(t.m.state.background[0], 2);
    EXPECT_EQ(t.m.state.border[0], 11);
    EXPECT_EQ(t.m.state.messageColor[0], 4);
    EXPECT_EQ(t.m.state.background[6], 2);
    EXPECT_EQ(t.m.state.inputColor[6], 12);
    std::vector<std::string> w = lines(t.config());
    ASSERT_EQ(w.size(), 41u);
    EXPECT_EQ(w[5], " 14 ");
    EXPECT_EQ(w[6], " 2 ");
    EXPECT_EQ(w[7], " 11 ");
    EXPECT_EQ(w[40], " 12 ");
  }
}

TEST(ConfigurationFile, AShortFileIsCompletedFromTheDefaults) {
  StartUp t("1\r\nA\r\nA\r\n");
  RunResult r = t.run("N\nN\n");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_EQ(t.m.state.driveCount, "1");
  EXPECT_EQ(t.m.state.dataDrive, "A");
  EXPECT_EQ(t.m.state.colorMonitor, "Y");
  EXPECT_EQ(t.m.state.background[6], 6);
  std::vector<std::string> l = lines(t.config());
  ASSERT_EQ(l.size(), 41u);
  EXPECT_EQ(l[0], "1");
  EXPECT_EQ(l[3], "");
  EXPECT_EQ(l[40], " 14 ");
}

TEST(ConfigurationFile, MissingAtStartUpAsksForTheProgramDiskInTheBootDrive) {
  StartUp t;
  fs::remove(t.m.drivePath('A') / "ZORDDDA.DAT");
  RunResult r = t.run("x\n\n");
  EXPECT_EQ(r.how, RunEnd::ScriptEnded);
  EXPECT_EQ(t.m.text(20, 17, 46), "Program Disk must be in Boot Drive to continue");
  EXPECT_EQ(t.m.fg(20, 17), t.m.state.miscColor[4]);
  EXPECT_EQ(t.m.text(24, 35, 10), "hit ENTER ");
  EXPECT_EQ(t.m.beeps(), 3);  // once per attempt, without limit

  StartUp u;
  u.m.faults.add({FileOp::OpenRead, "ZORDDDA.DAT", 71});
  u.run("\n");
  EXPECT_EQ(u.m.beeps(), 1);
  EXPECT_TRUE(u.m.shows("INPUT/OUTPUT SET UP MENU"));
}

// A disk that fails while the configuration is read: the run goes on with
// the defaults, and the file, which may hold good settings, is not written
// over, whether the start read or the program-disk check failed.
TEST(ConfigurationFile, ADiskThatFailsWhileItIsReadGivesTheDefaultsAndKeepsTheFile) {
  std::vector<int> colors = colorDefaults();
  colors[0] = 2;
  const std::string own = configText({"1", "A", "A", "", "Y"}, 12, colors);
  for (const Fault& f : {Fault{FileOp::OpenRead, "ZORDDDA.DAT", failure::kDeviceIO},
                         Fault{FileOp::OpenRead, "ZORDDDA.DAT", failure::kDeviceIO, -1},
                         Fault{FileOp::OpenRead, "ZORDDDA.DAT", failure::kMediaError, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << f.code << " after " << f.skip << ", " << f.times << " times");
    StartUp t(own);
    t.m.faults.add(f);
    RunResult r = t.run("N\nN\n");
    EXPECT_EQ(r.how, RunEnd::Unregistered) << t.m.screen();
    EXPECT_EQ(t.m.lastProgram(), "ZORMENU");
    if (f.skip == 0) {
      EXPECT_EQ(t.m.state.driveCount, "2");
      EXPECT_EQ(t.m.state.background[0], 3);
      EXPECT_EQ(t.m.state.titleColor, 14);
    } else {
      EXPECT_EQ(t.m.state.background[0], 2);  // read at the start; only the check failed
    }
    EXPECT_EQ(t.config(), own);
  }
  // The settings changed in the set-up are written as ever.
  StartUp t(own);
  t.m.faults.add({FileOp::OpenRead, "ZORDDDA.DAT", failure::kDeviceIO});
  t.run("Y\n\n\nd\n\n\nN\nN\n");
  EXPECT_EQ(lines(t.config())[2], "D");
}

TEST(ConfigurationFile, OtherReadFailuresStopTheProgram) {
  StartUp t;
  t.m.faults.add({FileOp::OpenRead, "ZORDDDA.DAT", failure::kTooManyFiles});
  RunResult r = t.run("");
  EXPECT_EQ(r.how, RunEnd::ErrorStop);
  EXPECT_EQ(r.error.code, failure::kTooManyFiles);
  EXPECT_EQ(r.error.statement, 1000);
}

TEST(ConfigurationFile, AFullWriteProtectedOrFailingDiskKeepsTheOldFileAndTheRunGoesOn) {
  struct Case {
    FileOp op;
    int code;
    const char* text;
  };
  for (const Case& c : {Case{FileOp::Write, 61, "The program disk is full - the new settings are not saved."},
                        Case{FileOp::OpenWrite, 70, "The program disk is write protected - new settings not saved."},
                        Case{FileOp::Close, 61, "The program disk is full - the new settings are not saved."},
                        Case{FileOp::Close, 57, "The program disk failed - the new settings are not saved."},
                        Case{FileOp::Write, 72, "The program disk failed - the new settings are not saved."}}) {
    StartUp t(configText({"2", "A", "B", "", "Y"}, 14, colorDefaults()));
    const std::string before = t.config();
    t.m.faults.add({c.op, "ZORDDDA.DAT", c.code});
    // Change the data drive, then N; the message waits for ENTER.
    RunResult r = t.run("Y\n\n\nd\n\n\nN\n");
    EXPECT_EQ(r.how, RunEnd::ScriptEnded);
    EXPECT_EQ(t.m.text(12, 10, static_cast<int>(std::string(c.text).size())), c.text) << c.code;
    EXPECT_EQ(t.m.text(24, 35, 10), "hit ENTER ");
    EXPECT_EQ(t.config(), before);
  }
  // ENTER: the notices and the hand-over follow with the new settings.
  StartUp t(configText({"2", "A", "B", "", "Y"}, 14, colorDefaults()));
  const std::string before = t.config();
  t.m.faults.add({FileOp::Write, "ZORDDDA.DAT", 61});
  RunResult r = t.run("Y\n\n\nd\n\n\nN\n\nN\n");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_EQ(t.m.lastProgram(), "ZORMENU");
  EXPECT_EQ(t.m.state.dataDrive, "D");
  EXPECT_EQ(t.config(), before);
}

// A folder, a pipe or a huge file in place of the configuration: the defaults
// are taken and the run goes on. The huge file is replaced by a sound one; the
// others cannot be, which the run says before it goes on.
TEST(ConfigurationFile, WhatIsNotAPlainFileGivesTheDefaults) {
  for (const UnusualCase& u : kUnusualFiles) {
    SCOPED_TRACE(u.what);
    StartUp t;
    putUnusual(t.m.drivePath('A') / "ZORDDDA.DAT", u.kind);
    RunResult r = t.run(u.kind == Unusual::Huge ? "N\nN\n" : "N\n\nN\n");
    EXPECT_EQ(r.how, RunEnd::Unregistered) << t.m.screen();
    EXPECT_EQ(t.m.lastProgram(), "ZORMENU");
    EXPECT_EQ(t.m.state.driveCount, "2");
    EXPECT_EQ(t.m.state.dataDrive, "B");
    EXPECT_EQ(t.m.state.background[6], 6);
    if (u.kind == Unusual::Huge) {
      EXPECT_EQ(lines(t.config()).size(), 41u);
    } else {
      StartUp again;
      putUnusual(again.m.drivePath('A') / "ZORDDDA.DAT", u.kind);
      again.run("N\n");
      const std::string text = "The program disk is write protected - new settings not saved.";
      EXPECT_EQ(again.m.text(12, 10, static_cast<int>(text.size())), text) << again.m.screen();
    }
  }
}

// The spare item may hold anything a line can: it is written so that the next
// start reads it, and every colour after it, as they were.
TEST(ConfigurationFile, TheSpareItemReadsBackAsItWas) {
  std::vector<int> colors = colorDefaults();
  colors[0] = 2;
  for (const std::string spare : {"\"A,B\"", "\" lead\"", "\"\"\"Q\"", "plain text"}) {
    SCOPED_TRACE(spare);
    StartUp t(configText({"2", "A", "B", spare, "Y"}, 13, colors));
    t.run(std::string(kKeepEverything) + "N\nN\n");
    EXPECT_EQ(lines(t.config()).at(3), spare);
    StartUp next(t.config());
    next.run("N\nN\n");
    EXPECT_EQ(next.m.state.titleColor, 13);
    EXPECT_EQ(next.m.state.background[0], 2);
    EXPECT_EQ(next.m.state.inputColor[6], 14);
    EXPECT_EQ(next.config(), t.config()) << "nothing was invalid, nothing written";
  }
}

TEST(ConfigurationFile, AMissingDiskWhileWritingAsksForItAndWritesAgain) {
  StartUp t(configText({"2", "A", "B", "", "Y"}, 14, colorDefaults()));
  t.m.faults.add({FileOp::OpenWrite, "ZORDDDA.DAT", 71});
  RunResult r = t.run("Y\n\n\nd\n\n\nN\n");
  EXPECT_EQ(r.how, RunEnd::ScriptEnded);
  EXPECT_EQ(t.m.text(12, 10, 30), "Insert PROGRAM disk in drive A");
  EXPECT_EQ(t.m.text(2, 1, 50), " Z.O.R.  -  Statistics for the Introductory Course");
  EXPECT_EQ(t.m.fg(12, 10), 14);
  EXPECT_EQ(t.m.bg(12, 10), 0);
  StartUp u(configText({"2", "A", "B", "", "Y"}, 14, colorDefaults()));
  u.m.faults.add({FileOp::OpenWrite, "ZORDDDA.DAT", 71});
  r = u.run("Y\n\n\nd\n\n\nN\n\nN\n");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_EQ(lines(u.config())[2], "D");
}

TEST(ProgramDiskCheck, OnceTheFullScreenMessageThenBackToTheMenu) {
  // The file names drive C, which is not there.
  StartUp t(configText({"2", "C", "B", "", "Y"}, 14, colorDefaults()));
  t.run("N\n");
  EXPECT_EQ(t.m.text(12, 10, 30), "Insert PROGRAM disk in drive C");
  EXPECT_EQ(t.m.text(24, 35, 10), "hit ENTER ");
  EXPECT_EQ(t.m.ch(1, 2), ' ');
  EXPECT_EQ(t.m.beeps(), 0);

  // ENTER: still missing, so the second message, a beep and the menu again;
  // there the user points the program drive at A.
  StartUp u(configText({"2", "C", "B", "", "Y"}, 14, colorDefaults()));
  RunResult r = u.run("N\n\n");
  EXPECT_EQ(r.how, RunEnd::ScriptEnded);
  EXPECT_EQ(u.m.beeps(), 1);
  EXPECT_TRUE(u.m.shows("INPUT/OUTPUT SET UP MENU"));
  StartUp v(configText({"2", "C", "B", "", "Y"}, 14, colorDefaults()));
  r = v.run("N\n\nY\n\na\n\n\n\nN\nN\n");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_EQ(v.m.lastProgram(), "ZORMENU");
  EXPECT_EQ(lines(v.config())[1], "A");
}

TEST(HandOver, AMissingProgramShowsTheFullScreenMessage) {
  StartUp t;
  fs::remove(t.m.drivePath('A') / "ZORMENU.EXE");
  RunResult r = t.run("N\nN\n\n");
  EXPECT_EQ(r.how, RunEnd::ScriptEnded);
  EXPECT_EQ(t.m.text(12, 10, 30), "Insert PROGRAM disk in drive A");
  EXPECT_EQ(t.m.text(2, 1, 7), " Z.O.R.");
}

struct NoticesCase {
  const char* drives;
  const char* monitor;
  std::vector<std::pair<int, std::string>> rows;  // row, text from column 20
  int keyboardRow;
  int ruleRow;
};

TEST(Notices, OneAndTwoDriveForms) {
  const std::vector<NoticesCase> cases = {
      {"1", "Y",
       {{11, "Z.O.R. will prompt you for ALL diskette changes."},
        {12, "Do Not swap diskettes UNLESS a change is requested."}},
       14, 17},
      {"2", "Y",
       {{11, "Make sure both program disk & data disk are in place now."},
        {12, "Do Not swap diskettes during program operation."},
        {13, "(If you need to change data disks, make the swap BEFORE"},
        {14, " you request a data disk operation.)"}},
       16, 19},
  };
  for (const auto& c : cases) {
    StartUp t(configText({c.drives, "A", c.drives[0] == '1' ? "A" : "B", "", c.monitor}, 14, colorDefaults()));
    t.run("N\n");
    TestMachine& m = t.m;
    EXPECT_EQ(m.text(1, 1, 7), " Z.O.R.");
    EXPECT_EQ(m.ch(6, 1), 205);
    EXPECT_EQ(m.ch(6, 80), 205);
    EXPECT_EQ(m.text(8, 1, 14), "P L E A S E:  ");
    EXPECT_EQ(m.fg(8, 1), 15);
    EXPECT_EQ(m.text(8, 20, 41), "Do Not Save Data on the Program Diskette.");
    EXPECT_EQ(m.fg(8, 20), 12);
    EXPECT_EQ(m.fg(8, 30), 12);
    EXPECT_EQ(m.text(9, 20, 40), "(use a separate, preformatted data disk)");
    EXPECT_EQ(m.fg(9, 20), 7);
    for (const auto& [row, text] : c.rows) {
      EXPECT_EQ(m.text(row, 20, static_cast<int>(text.size())), text) << c.drives << " row " << row;
    }
    EXPECT_EQ(m.fg(11, 20), 11);
    EXPECT_EQ(m.fg(12, 20), 10);
    EXPECT_EQ(m.fg(12, 30), 10);
    EXPECT_EQ(m.text(c.keyboardRow, 20, 53), "If you are using a keyboard without a separate cursor");
    EXPECT_EQ(m.text(c.keyboardRow + 1, 20, 55), "pad, set [Num Lock] to enable arrow keys on 10-key pad.");
    EXPECT_EQ(m.fg(c.keyboardRow, 20), 15);
    EXPECT_EQ(m.ch(c.ruleRow, 1), 205);
    EXPECT_EQ(m.ch(c.ruleRow, 80), 205);
    EXPECT_EQ(m.fg(c.ruleRow, 1), 14);
    EXPECT_EQ(m.text(22, 10, 58), "Want to view Z.O.R. Structure Charts? (Y/N) & hit ENTER ? ");
  }
}

// ---------------------------------------------------------------- colour editor

// Keys to the colour editor from the start-up menu, the restore question answered.
std::string toColorEditor(const char* restore = "N") { return std::string("Y\n\n\n\n\ny\n") + restore + "\n"; }

TEST(ColorEditor, ScreenLayout) {
  StartUp t;
  t.run(toColorEditor());
  TestMachine& m = t.m;
  EXPECT_EQ(m.text(1, 3, 6), "Z.O.R.");
  EXPECT_EQ(m.text(2, 6, 6), "change");
  EXPECT_EQ(m.text(3, 9, 6), "colors");
  EXPECT_EQ(m.fg(1, 3), 14);
  EXPECT_EQ(m.bg(1, 3), 1);
  EXPECT_EQ(m.text(2, 20, 4), "Main");
  EXPECT_EQ(m.fg(2, 20), 15);
  EXPECT_EQ(m.bg(2, 20), 5);
  EXPECT_NE(m.row(3).find("Messages"), std::string::npos);
  EXPECT_EQ(m.ch(1, 17), ' ');
  EXPECT_EQ(m.ch(1, 18), 201);
  EXPECT_EQ(m.ch(1, 25), 209);
  EXPECT_EQ(m.ch(1, 30), 205);
  EXPECT_EQ(m.ch(1, 79), 187);
  EXPECT_EQ(m.ch(2, 18), 186);
  EXPECT_EQ(m.ch(2, 34), 179);
  EXPECT_EQ(m.ch(4, 18), 200);
  EXPECT_EQ(m.ch(4, 43), 216);
  EXPECT_EQ(m.ch(4, 79), 185);
  EXPECT_EQ(m.fg(4, 43), 0);
  EXPECT_EQ(m.bg(4, 43), 5);
  // Role labels and their frame.
  EXPECT_EQ(m.text(10, 3, 13), " Messages    ");
  EXPECT_EQ(m.ch(5, 2), 201);
  EXPECT_EQ(m.ch(5, 16), 187);
  EXPECT_EQ(m.ch(6, 2), 186);
  EXPECT_EQ(m.ch(6, 16), 186);
  EXPECT_EQ(m.ch(7, 2), 199);
  EXPECT_EQ(m.ch(7, 16), 215);
  EXPECT_EQ(m.ch(7, 17), 196);
  EXPECT_EQ(m.ch(15, 16), 202);
  // The grid.
  EXPECT_EQ(m.ch(7, 18), 196);
  EXPECT_EQ(m.ch(7, 25), 197);
  EXPECT_EQ(m.ch(7, 79), 182);
  EXPECT_EQ(m.ch(8, 68), 179);
  EXPECT_EQ(m.ch(8, 79), 186);
  EXPECT_EQ(m.ch(15, 58), 207);
  EXPECT_EQ(m.ch(15, 79), 188);
  EXPECT_EQ(m.fg(7, 30), 5);
  EXPECT_EQ(m.bg(7, 30), 0);
  // Values: kind k in column position(k + 1) + 4, role r in row 6 + 2r.
  EXPECT_EQ(m.ch(8, 29), 'F');   // Module Menus border 15
  EXPECT_EQ(m.fg(8, 29), 15);
  EXPECT_EQ(m.ch(10, 47), 'F');  // New Entry messages 15
  EXPECT_EQ(m.ch(10, 55), 'B');  // Edit Data messages 11
  EXPECT_EQ(m.fg(10, 55), 11);
  EXPECT_EQ(m.ch(6, 38), '0');   // Output Menus background 0, shown in gray
  EXPECT_EQ(m.fg(6, 38), 8);
  EXPECT_EQ(m.ch(12, 72), '0');  // Misc Messages misc. 0
  EXPECT_EQ(m.fg(12, 72), 8);
  // Operation line and legend.
  EXPECT_EQ(m.text(16, 1, 17), "   Operation:    ");
  EXPECT_EQ(m.bg(16, 5), 5);
  EXPECT_EQ(m.text(16, 27, 22), " to move around table,");
  EXPECT_EQ(m.ch(16, 20), 24);
  EXPECT_EQ(m.ch(16, 26), 27);
  EXPECT_EQ(m.bg(16, 30), 0);
  EXPECT_EQ(m.ch(17, 1), 223);
  EXPECT_EQ(m.fg(17, 1), 5);
  EXPECT_EQ(m.fg(17, 40), 0);
  EXPECT_EQ(m.text(19, 43, 8), "1 = Blue");
  EXPECT_EQ(m.fg(19, 43), 9);
  EXPECT_EQ(m.text(25, 43, 9), "7 = White");
  EXPECT_EQ(m.text(25, 58, 15), "F = Light White");
  EXPECT_EQ(m.text(23, 58, 17), "D = Light Magenta");
  EXPECT_EQ(m.fg(23, 58), 13);
  EXPECT_EQ(m.bg(23, 58), 1);
  // The cursor on Main Menu Background, and its sample page.
  EXPECT_EQ(m.ch(6, 20), 16);
  EXPECT_EQ(m.fg(6, 20), 14);
  EXPECT_TRUE(m.blinks(6, 20));
  EXPECT_TRUE(m.blinks(6, 22));
  EXPECT_EQ(m.ch(18, 1), 219);
  EXPECT_EQ(m.fg(18, 1), 9);
  EXPECT_EQ(m.bg(18, 1), 3);
  EXPECT_EQ(m.ch(19, 27), 219);
  EXPECT_EQ(m.text(20, 5, 19), "--- Sample Page ---");
  EXPECT_EQ(m.text(22, 9, 13), "Miscellaneous");
  EXPECT_EQ(m.fg(22, 9), 1);
  EXPECT_EQ(m.bg(22, 9), 3);
  EXPECT_EQ(m.fg(23, 9), 14);
}

TEST(ColorEditor, RefusalsOfBackgroundsAboveSevenAndOfTheBackgroundColour) {
  StartUp t;
  // Background of Main Menu: 8 and F refused, 5 taken; then Border 5 and
  // Messages 5 refused (they equal the background), Messages a taken.
  t.run(toColorEditor() + "8F5{DOWN}5{DOWN}5a");
  EXPECT_EQ(t.m.state.background[0], 5);
  EXPECT_EQ(t.m.state.border[0], 9);
  EXPECT_EQ(t.m.state.messageColor[0], 10);
  EXPECT_EQ(t.m.ch(6, 22), '5');
  EXPECT_EQ(t.m.ch(8, 22), '9');
  EXPECT_EQ(t.m.ch(10, 22), 'A');
  // The sample page shows the new background, the sample word its new colour.
  EXPECT_EQ(t.m.bg(19, 5), 5);
  EXPECT_EQ(t.m.text(21, 9, 8), "Messages");
  EXPECT_EQ(t.m.fg(21, 9), 10);
  EXPECT_EQ(t.m.bg(21, 9), 5);
}

TEST(ColorEditor, CursorMovesWrapAround) {
  StartUp t;
  // Left from Main Menu goes to Misc Messages, up from Background to Input.
  t.run(toColorEditor() + "{LEFT}{UP}");
  EXPECT_EQ(t.m.ch(14, 70), 16);
  EXPECT_TRUE(t.m.blinks(14, 72));
  EXPECT_EQ(t.m.ch(6, 20), ' ');
  // The sample page of Misc Messages: border 7 on brown.
  EXPECT_EQ(t.m.fg(18, 1), 7);
  EXPECT_EQ(t.m.bg(18, 1), 6);
  StartUp u;
  u.run(toColorEditor() + "{LEFT}{RIGHT}{RIGHT}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}");
  EXPECT_EQ(u.m.ch(6, 27), 16);  // Module Menus, back on Background
  StartUp v;
  // Black is shown in gray, also blinking under the cursor.
  v.run(toColorEditor() + "{LEFT}{UP}{UP}");
  EXPECT_EQ(v.m.ch(12, 72), '0');
  EXPECT_EQ(v.m.fg(12, 72), 8);
  EXPECT_TRUE(v.m.blinks(12, 72));
}

TEST(ColorEditor, RestoringTheDefaultsAlsoSetsTheTitleColour) {
  std::vector<int> colors(35, 4);
  for (int k = 0; k < 7; ++k) colors[static_cast<std::size_t>(5 * k)] = 2;
  StartUp t(configText({"2", "A", "B", "", "Y"}, 12, colors));
  t.run(toColorEditor("Y"));
  SharedState d;
  loadColorDefaults(d);
  EXPECT_EQ(t.m.state.titleColor, 14);
  EXPECT_EQ(t.m.state.background, d.background);
  EXPECT_EQ(t.m.state.inputColor, d.inputColor);
  EXPECT_EQ(t.m.ch(6, 22), '3');
  EXPECT_EQ(t.m.ch(8, 29), 'F');
  EXPECT_FALSE(t.m.shows("Restore Original Colors"));
}

TEST(ColorEditor, XReturnsToTheMenuAndTheColoursAreWritten) {
  StartUp t;
  RunResult r = t.run(toColorEditor() + "{RIGHT}2xN\nN\n");
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_EQ(t.m.state.background[1], 2);
  std::vector<std::string> l = lines(t.config());
  ASSERT_EQ(l.size(), 41u);
  EXPECT_EQ(l[11], " 2 ");  // Module Menus background
}

// ---------------------------------------------------------------- restart

TEST(Restart, ChangesSurviveTheNextStart) {
  fs::path saved;
  std::string file;
  {
    StartUp t;
    // Data drive C, Main Menu background 5.
    RunResult r = t.run("Y\n\n\nc\n\ny\nN\n5xN\nN\n");
    EXPECT_EQ(r.how, RunEnd::Unregistered);
    file = t.config();
  }
  StartUp next(file);
  next.run("");
  EXPECT_EQ(next.m.state.dataDrive, "C");
  EXPECT_EQ(next.m.state.background[0], 5);
  EXPECT_EQ(next.m.ch(8, 76), 'C');
}

TEST(Restart, TwoRunsOfZorOnTheSameHome) {
  TempDir dir;
  const fs::path home = dir.path() / "home";
  const fs::path screen = dir.path() / "screen.txt";
  // First run: data drive D and the Module Menus background 2, then the
  // main menu's Exit; the second run shows the set-up menu and stops.
  ASSERT_EQ(runZor({"--home", home.string(), "--keys", "-"}, nullptr, nullptr,
                   "Y\n\n\nd\n\ny\nN\n{RIGHT}2xN\nN\n13\n"),
            0);
  ASSERT_EQ(runZor({"--home", home.string(), "--keys", "-", "--screen", screen.string()}, nullptr, nullptr, ""), 0);
  std::ifstream in(screen);
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<std::string> rows;
  for (std::string line; std::getline(ss, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_NE(rows[7].find("Data Disk Drive: D"), std::string::npos) << rows[7];
  std::ifstream cfg(home / "A" / "ZORDDDA.DAT", std::ios::binary);
  std::stringstream cs;
  cs << cfg.rdbuf();
  std::vector<std::string> l = lines(cs.str());
  ASSERT_EQ(l.size(), 41u);
  EXPECT_EQ(l[2], "D");
  EXPECT_EQ(l[11], " 2 ");
}

}  // namespace
}  // namespace zor::test
