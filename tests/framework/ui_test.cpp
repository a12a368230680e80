#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "framework/ui.h"
#include "platform/failure.h"
#include "tests/support/routine.h"

namespace zor::test {
namespace {

// Reads numbers with the given bounds until the script ends; returns them.
std::vector<float> readNumbers(const std::string& keys, float lo, float hi) {
  TestMachine m;
  m.keys(keys);
  std::vector<float> got;
  runRoutine(m, [&](RoutineProgram& p) {
    p.ui.kind = kind::kNewEntry;
    // The loop needs no exit: when the keys run out, the waiting readNumber ends the run before
    // push_back is reached, so got holds accepted answers only.
    for (;;) {
      p.con.locate(10, 60);
      got.push_back(p.ui.readNumber(lo, hi));
    }
  });
  return got;
}

// Both bounds are accepted values. Zero is taken when typed as "0", but the spellings "0.0" and
// "00" are refused although their value lies in the range.
TEST(ReadNumber, BoundsZeroToOne) {
  EXPECT_EQ(readNumbers("0\n", 0, 1), std::vector<float>{0.0f});
  EXPECT_EQ(readNumbers(".05\n", 0, 1), std::vector<float>{0.05f});
  EXPECT_EQ(readNumbers("1\n", 0, 1), std::vector<float>{1.0f});
  // 0.0, 1.5, an empty answer and letters are refused; the next good one counts.
  EXPECT_EQ(readNumbers("0.0\n1.5\n\nabc\n00\n.5\n", 0, 1), std::vector<float>{0.5f});
}

// Commas are dropped before the range is checked: "2,0" counts as 20 and is refused above 10,
// where stopping at the comma would have let 2 through. "1,250" becomes 1250.
TEST(ReadNumber, BoundsTwoToTenAndCommas) {
  EXPECT_EQ(readNumbers("1\n11\n2,0\n7\n", 2, 10), std::vector<float>{7.0f});
  EXPECT_EQ(readNumbers("1,250\n", 0, 2000), std::vector<float>{1250.0f});
}

// Once an answer is accepted, the "? " prompt turns into two blanks and the text stays as typed,
// so "12x" passes as a number and still shows its letter. In the second case 1234567890123456 is
// over 100 and refused; the 30 cells compared run from column 50 to 79.
TEST(ReadNumber, TheAcceptedAnswerReplacesTheField) {
  struct Case {
    std::string keys;
    int column;
    std::string field;
  };
  // A refused answer longer than the ten blanked columns is blanked over all
  // the columns it took: nothing of it stays beside the next one.
  for (const Case& c :
       {Case{"12x\n", 60, "  12x       "}, Case{"1234567890123456\n5\n", 50, "  5" + std::string(27, ' ')}}) {
    TestMachine m;
    m.keys(c.keys);
    runRoutine(m, [&](RoutineProgram& p) {
      p.ui.kind = kind::kNewEntry;
      p.con.locate(10, c.column);
      p.ui.readNumber(0, 100);
      p.endRun();
    });
    EXPECT_EQ(m.text(10, c.column, static_cast<int>(c.field.size())), c.field) << c.keys;
    // The answer starts two columns after the prompt position, and kNewEntry draws it in the input
    // colour at index 3.
    EXPECT_EQ(m.fg(10, c.column + 2), m.state.inputColor[3]);
  }
}

// Letters and 2E+11, which is above the upper bound, are refused and asked again, so four answers
// give two values.
TEST(ReadValue, TheTypedValueInDoubleWithReadNumbersRefusals) {
  TestMachine m;
  m.keys("abc\n2E+11\n100154.123\n1,985.37\n");
  std::vector<double> got;
  runRoutine(m, [&](RoutineProgram& p) {
    p.ui.kind = kind::kEditData;
    for (;;) {
      p.con.locate(8, 35);
      got.push_back(p.ui.readValue(-1E+11f, 1E+11f));
    }
  });
  // 100154.123 in single precision would be 100154.125.
  EXPECT_EQ(got, (std::vector<double>{100154.123, 1985.37}));
}

// Works like readNumbers: the script running out ends the loop, and refused answers leave no entry
// in the result.
std::vector<char> readChoices(const std::string& keys, const std::string& allowed) {
  TestMachine m;
  m.keys(keys);
  std::vector<char> got;
  runRoutine(m, [&](RoutineProgram& p) {
    for (;;) {
      p.con.locate(5, 10);
      got.push_back(p.ui.readChoice(allowed));
    }
  });
  return got;
}

// Only the first character counts, so "Yes" gives Y. The empty answer and "x" are refused, and the
// prompt waits for the next line.
TEST(ReadChoice, FirstCharacterUpperCased) {
  EXPECT_EQ(readChoices("y\nYes\n\nx\nN\n", "YN"), (std::vector<char>{'Y', 'Y', 'N'}));
  EXPECT_EQ(readChoices("q\n", "YNQ"), std::vector<char>{'Q'});
}

TEST(ReadChoice, ALongAnswerLeavesOnlyTheChoiceInTheField) {
  struct Case {
    std::string keys;
    LineStyle style;
  };
  // The first answer of each case starts with M and is refused; the second is accepted. Both are
  // longer than one letter, so leftovers of either would show in the 25 columns compared: two
  // blanks, the choice, 22 blanks.
  for (const Case& c : {Case{"maybe so\nyes please\n", LineStyle::Editor},
                        Case{"maybe so not\nno thanks at all\n", LineStyle::Platform}}) {
    TestMachine m;
    m.keys(c.keys);
    runRoutine(m, [&](RoutineProgram& p) {
      p.con.locate(5, 10);
      p.ui.readChoice("YN", c.style);
      p.endRun();
    });
    const std::string answer = c.style == LineStyle::Editor ? "Y" : "N";
    EXPECT_EQ(m.text(5, 10, 25), "  " + answer + std::string(22, ' ')) << c.keys;
  }
}

TEST(ReadChoice, PlatformLineInputVariant) {
  TestMachine m;
  m.keys("n\n");
  std::optional<char> got;
  runRoutine(m, [&](RoutineProgram& p) {
    p.con.locate(20, 70);
    got = p.ui.readChoice("YN", LineStyle::Platform);
    p.endRun();
  });
  EXPECT_EQ(got, 'N');
  EXPECT_EQ(m.text(20, 70, 8), "  N     ");
}

// There is no ENTER in the script, so the run ends inside readLine with the typing marks still on
// screen. The two leading backspaces do nothing, and "ab", backspace, "c" leaves "ac": the prompt
// fills columns 1 and 2, a is in column 3, c in column 4 and the underscore in column 5.
TEST(ReadLine, BackspaceOnEmptyTextAndTheBlinkingMark) {
  TestMachine m;
  m.keys("{BS}{BS}ab{BS}c");
  runRoutine(m, [&](RoutineProgram& p) {
    p.ui.kind = kind::kMainMenu;
    p.con.color(7, 0);
    p.con.locate(3, 1);
    p.ui.readLine();
  });
  // While the text was "ac" the mark is the last character, blinking, with an
  // underscore after it.
  EXPECT_EQ(m.text(3, 1, 5), "? ac_");
  EXPECT_TRUE(m.blinks(3, 4));
  EXPECT_TRUE(m.blinks(3, 5));
  EXPECT_EQ(m.fg(3, 4), m.state.inputColor[0]);
  EXPECT_FALSE(m.blinks(3, 3));
}

TEST(ReadLine, EmptyTextShowsABlockOnTheBlankOfThePrompt) {
  TestMachine m;
  runRoutine(m, [&](RoutineProgram& p) {
    p.con.locate(3, 1);
    p.ui.readLine();
  });
  EXPECT_EQ(m.text(3, 1, 3), "?\u2588 ");
  EXPECT_TRUE(m.blinks(3, 2));
}

// ESC and TAB add nothing to the text. Of the 100 letters the last 23 are dropped, and ENTER still
// ends the line.
TEST(ReadLine, ControlCharactersAndColumn80AreRefused) {
  TestMachine m;
  std::string keys = "{ESC}{TAB}" + std::string(100, 'x') + "\n";
  m.keys(keys);
  std::string got;
  runRoutine(m, [&](RoutineProgram& p) {
    p.con.locate(3, 1);
    got = p.ui.readLine();
    p.endRun();
  });
  EXPECT_EQ(got, std::string(77, 'x'));  // columns 3 to 79
  EXPECT_EQ(m.ch(3, 80), ' ');
}

TEST(EditLine, StartsFromTheGivenTextAndStopsAtOnceOnAStopKey) {
  const struct {
    std::string keys;
    std::string text;
    Key key;
  } cases[] = {
      {"\n", "12.5", Key::character(13)},                         // ENTER keeps the text offered
      {"{BS}{BS}{BS}{BS}7\n", "7", Key::character(13)},            // the offered text can be erased
      {"{BS}3{DOWN}", "12.3", Key::extended(key::kDown)},         // a stop key needs no ENTER
      {"3\n", "3", Key::character(13)},                          // typing replaces the offered text
      {"f", "12.5", Key::character('f')},
      {"{UP}", "12.5", Key::extended(key::kUp)},
      {"{RIGHT}{LEFT}x\n", "12.x", Key::character(13)},           // other extended keys are ignored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    TestMachine m;
    m.keys(c.keys);
    Ui::LineEnd got;
    runRoutine(m, [&](RoutineProgram& p) {
      p.con.locate(7, 53);
      // A stop character ends the edit without joining the text, so "f" returns "12.5" unchanged.
      got = p.ui.editLine("12.5", {Key::extended(key::kUp), Key::extended(key::kDown), Key::character('F'),
                                   Key::character('f')});
      p.endRun();
    });
    EXPECT_EQ(got.text, c.text);
    // The key that ended the edit is returned with the text, which lets a caller tell ENTER from a
    // stop key.
    EXPECT_EQ(got.key, c.key);
    // Unlike an accepted readNumber answer, the prompt stays in front of the text.
    EXPECT_EQ(m.text(7, 53, 2 + static_cast<int>(c.text.size())), "? " + c.text);
  }
}

// The top row comes from the cursor, the left column from the argument. Height 4 counts the rows
// inside, so with top and bottom edges the box fills rows 10 to 15. Each side wall is two columns
// wide, leaving columns 23 to 56 as the interior.
TEST(DrawBlockBox, LeftColumn21HeightFourCoversColumns21To58AndSixRows) {
  TestMachine m;
  runRoutine(m, [&](RoutineProgram& p) {
    p.ui.kind = kind::kMiscMessages;
    p.con.color(7, 0);
    p.con.cls();
    p.con.locate(10, 1);
    p.ui.drawBlockBox(21, 178, 4);
    p.endRun();
  });
  for (int r = 10; r <= 15; ++r) {
    EXPECT_EQ(m.ch(r, 20), ' ') << r;
    EXPECT_EQ(m.ch(r, 21), 178) << r;
    EXPECT_EQ(m.ch(r, 22), 178) << r;
    EXPECT_EQ(m.ch(r, 57), 178) << r;
    EXPECT_EQ(m.ch(r, 58), 178) << r;
    EXPECT_EQ(m.ch(r, 59), ' ') << r;
    EXPECT_EQ(m.attr(r, 21), Screen::makeAttribute(m.state.border[6], m.state.background[6]));
  }
  EXPECT_EQ(m.ch(11, 23), ' ');
  EXPECT_EQ(m.bg(11, 23), m.state.background[6]);
  EXPECT_EQ(m.ch(9, 21), ' ');
  EXPECT_EQ(m.ch(16, 21), ' ');
}

// With colorMonitor "N" the box exchanges background 0 and border 7 at index 6 while it draws. The
// exchange must be undone before messageBox returns, or later boxes would be drawn with the
// colours swapped.
TEST(MessageBox, MonochromeShowsReverseVideoAndLeavesTheTableAsItWas) {
  TestMachine m;
  m.state.colorMonitor = "N";
  m.state.background[6] = 0;
  m.state.border[6] = 7;
  m.keys("x\n");
  runRoutine(m, [&](RoutineProgram& p) {
    p.ui.messageBox(7);
    p.endRun();
  });
  EXPECT_EQ(m.state.background[6], 0);
  EXPECT_EQ(m.state.border[6], 7);
  EXPECT_EQ(m.text(12, 24, 27), "Insert DATA disk in drive B");
  EXPECT_EQ(m.bg(12, 24), 7);  // text on the exchanged background
  EXPECT_EQ(m.fg(12, 24), 0);
  EXPECT_EQ(m.text(13, 35, 10), "hit ENTER ");
}

// No key here is ENTER, so the script runs out inside messageBox and the flag is never set.
TEST(MessageBox, WaitsForEnterOnly) {
  TestMachine m;
  m.keys("abc{ESC}");
  bool returned = false;
  runRoutine(m, [&](RoutineProgram& p) {
    p.ui.messageBox(6);
    returned = true;
  });
  EXPECT_FALSE(returned);
  EXPECT_EQ(m.text(12, 24, 30), "Insert PROGRAM disk in drive A");
}

// The title uses the border colour as its background, while the rest of row 1 keeps the normal
// one. The cursor is left at row 2, column 1, in the misc colour, so the next print starts there.
TEST(ClearScreenWithTitle, TitleOnRow1InTheBorderColour) {
  TestMachine m;
  runRoutine(m, [&](RoutineProgram& p) {
    p.ui.kind = kind::kNewEntry;
    p.ui.clearScreenWithTitle(TitleStyle::Entry);
    p.con.print("x");
    p.endRun();
  });
  const auto& s = m.state;
  EXPECT_EQ(m.row(1).substr(0, 8), " Z.O.R. ");
  EXPECT_EQ(m.attr(1, 2), Screen::makeAttribute(s.titleColor, s.border[3]));
  EXPECT_EQ(m.attr(1, 79), Screen::makeAttribute(s.messageColor[3], s.background[3]));
  EXPECT_EQ(m.ch(2, 1), 'x');
  EXPECT_EQ(m.fg(2, 1), s.miscColor[3]);
  EXPECT_EQ(m.console.screen().border(), s.border[3]);
}

TEST(PopUp, RestoresCellsAndAttributesExactly) {
  TestMachine m;
  m.keys("y\n");
  std::optional<char> answer;
  std::string before;
  std::string attrsBefore;
  runRoutine(m, [&](RoutineProgram& p) {
    p.ui.kind = kind::kEditData;
    p.con.color(14 + 16, 1);  // blinking cells must come back blinking
    // Each row gets its own letter, B on row 1 to Z on row 25, so a row restored to the wrong
    // place would show up in the comparison.
    for (int r = 1; r <= 25; ++r) p.con.printAt(r, 1, std::string(80, static_cast<char>('A' + r % 26)));
    before = screenText(p.con.screen());
    attrsBefore = attributeText(p.con.screen());
    answer = p.ui.askYesNoBox("Residual Analysis");
    // The pop-up must also give back the caller's kind, which chooses the colours of what is drawn
    // next.
    EXPECT_EQ(p.ui.kind, kind::kEditData);
    p.endRun();
  });
  EXPECT_EQ(answer, 'Y');
  EXPECT_EQ(m.screen(), before);
  EXPECT_EQ(attributeText(m.console.screen()), attrsBefore);
}

// With no keys queued the run ends while the box waits, so it is still on screen. It covers rows
// 18 to 23, and its text starts three columns right of the left edge.
TEST(AskYesNoBox, TextAndPlace) {
  TestMachine m;
  runRoutine(m, [&](RoutineProgram& p) {
    p.ui.askYesNoBox("Residual Analysis");
  });
  // "Want Residual Analysis?" is 23 long: (80 - 23 - 6) / 2 = 25.5 rounds to 26, at most 21.
  EXPECT_EQ(m.ch(18, 21), 176);
  EXPECT_EQ(m.ch(18, 58), 176);
  EXPECT_EQ(m.ch(18, 59), ' ');
  EXPECT_EQ(m.ch(23, 21), 176);
  EXPECT_EQ(m.text(20, 24, 23), "Want Residual Analysis?");
  EXPECT_EQ(m.text(21, 24, 22), "Enter Y/N & hit ENTER ");
  EXPECT_EQ(m.fg(20, 24), m.state.messageColor[2]);
}

TEST(HandOver, RetriesWithTheSameNameUntilTheProgramIsThere) {
  TestMachine m;
  std::filesystem::remove(m.drivePath('A') / "ZORMENU.EXE");
  m.keys("\n\n");
  RunResult r = runRoutine(m, [&](RoutineProgram& p) { p.handOverWithRetry(Programs::ZORMENU); });
  // Two ENTERs, three attempts: the box is up again after every ENTER.
  EXPECT_EQ(r.how, RunEnd::ScriptEnded);
  EXPECT_EQ(m.text(12, 24, 30), "Insert PROGRAM disk in drive A");
  EXPECT_EQ(m.face.keysUsed(), 2);

  TestMachine m2;
  std::filesystem::remove(m2.drivePath('A') / "ZORMENU.EXE");
  m2.keys("\n");
  int attempts = 0;
  RunResult r2 = runRoutine(m2, [&](RoutineProgram& p) {
    ++attempts;
    // The file is put back before the hand-over, so the first try succeeds. Unregistered is the
    // successful ending here: the program was found, but this registry has no routine for it.
    std::ofstream(m2.drivePath('A') / "ZORMENU.EXE") << "back";
    p.handOverWithRetry(Programs::ZORMENU);
  });
  EXPECT_EQ(r2.how, RunEnd::Unregistered);
  EXPECT_EQ(m2.lastProgram(), "ZORMENU");
  EXPECT_EQ(attempts, 1);
}

// A drive that is not ready is handled like a missing program file, and the letter in the message
// follows programDrive. One ENTER makes one more attempt, which fails again and brings the box
// back.
TEST(HandOver, ADriveThatIsNotReadyAsksForTheProgramDisk) {
  TestMachine m;
  m.state.programDrive = "C";
  m.keys("\n");
  RunResult r = runRoutine(m, [&](RoutineProgram& p) { p.handOverWithRetry(Programs::ZORMENU); });
  EXPECT_EQ(r.how, RunEnd::ScriptEnded);
  EXPECT_EQ(m.text(12, 24, 30), "Insert PROGRAM disk in drive C");
}

// A program disk whose folder fails while it is read, or may not be read, is
// asked for again like a missing one; the hand-over goes on once it answers.
TEST(HandOver, AProgramDiskThatFailsIsAskedForAgain) {
  for (const Fault& f : {Fault{FileOp::ProgramCheck, "ZORMENU", failure::kDeviceIO},
                         Fault{FileOp::ProgramCheck, "ZORMENU", failure::kWriteProtected},
                         Fault{FileOp::ProgramCheck, "ZORMENU", failure::kMediaError}}) {
    TestMachine m;
    m.faults.add(f);
    m.keys("\n");
    RunResult r = runRoutine(m, [&](RoutineProgram& p) { p.handOverWithRetry(Programs::ZORMENU); });
    EXPECT_EQ(r.how, RunEnd::Unregistered) << f.code;
    EXPECT_EQ(m.lastProgram(), "ZORMENU") << f.code;
    EXPECT_EQ(m.face.keysUsed(), 1) << f.code;
  }
  // Also when the folder is read for a program file in another case.
  TestMachine m;
  std::filesystem::rename(m.drivePath('A') / "ZORMENU.EXE", m.drivePath('A') / "zormenu.exe");
  m.faults.add({FileOp::ReadFolder, "A", failure::kDeviceIO});
  m.keys("\n");
  RunResult r = runRoutine(m, [&](RoutineProgram& p) { p.handOverWithRetry(Programs::ZORMENU); });
  EXPECT_EQ(r.how, RunEnd::Unregistered);
  EXPECT_EQ(m.face.keysUsed(), 1);
}

TEST(HandOver, OtherFailuresAreTheErrorStop) {
  TestMachine m;
  m.faults.add({FileOp::ProgramCheck, "ZORMENU", failure::kTooManyFiles});
  RunResult r = runRoutine(m, [&](RoutineProgram& p) { p.handOverWithRetry(Programs::ZORMENU); });
  EXPECT_EQ(r.how, RunEnd::ErrorStop);
  EXPECT_EQ(r.error.code, failure::kTooManyFiles);
}

}  // namespace
}  // namespace zor::test
