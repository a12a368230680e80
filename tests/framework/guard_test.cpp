/*
 * Runs statements that fail and programs that hand over on a test machine, then checks what the
 * handler, the screen and the run result show. A guarded statement passes its failure, with error
 * code and statement number, to a handler that chooses to repeat it, to go on, or to end the run
 * with a report. The dispatcher starts programs by name over one shared state until one of them
 * ends the run or a failure gets past them. The last test checks the text dump of that state.
 */
#include <gtest/gtest.h>

#include "framework/dispatcher.h"
#include "framework/guard.h"
#include "tests/support/routine.h"

namespace zor::test {
namespace {

TEST(Guard, RetryRepeatsTheStatementAndNextGoesOn) {
  int calls = 0;
  std::vector<Failure> seen;
  // The handler asks for a retry each time, so calls 1 and 2 fail with 61 and call 3 succeeds.
  // That gives three calls but two recorded failures, and a true result.
  bool ok = guarded(
      120,
      [&] {
        if (++calls < 3) throw DeviceError(61);
      },
      [&](Failure f) {
        seen.push_back(f);
        return Resume::Retry;
      });
  EXPECT_TRUE(ok);
  EXPECT_EQ(calls, 3);
  // ASSERT is needed here because the next lines index into the list.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].code, 61);
  EXPECT_EQ(seen[0].statement, 120);

  // Going on after a failure swallows it, so the false result is the caller's one sign that the
  // statement was not carried out.
  bool done = guarded(
      130, [] { throw DeviceError(53); }, [](Failure) { return Resume::Next; });
  EXPECT_FALSE(done);
}

TEST(Guard, UnrecoverableReportOfTheDataFileProgram) {
  TestMachine m;
  RunResult r = runRoutine(m, [](RoutineProgram& p) {
    guarded(
        9120, [] { throw DeviceError(75); },
        [&](Failure f) -> Resume { reportUnrecoverableError(p.ui, f, ReportLayout::DataFiles); });
  });
  EXPECT_EQ(r.how, RunEnd::ErrorStop);
  EXPECT_EQ(r.error.code, 75);
  EXPECT_EQ(r.error.statement, 9120);
  // Each number carries a blank for its sign and one after it, which gives the double spaces
  // between the parts.
  EXPECT_EQ(m.text(1, 1, 46), "An unrecoverable error has occured:  75  9120 ");
  EXPECT_EQ(m.text(2, 1, 69), "Please record these numbers and report this situation to the authors.");
  // The platform's own error stop follows.
  EXPECT_EQ(m.text(3, 1, 30), "Path/File access error in 9120");
}

TEST(Guard, UnrecoverableReportOfTheViewer) {
  TestMachine m;
  // No guard is involved: the failure is built by hand, and the layout alone moves the report to
  // row 10, column 5, with other wording.
  RunResult r = runRoutine(m, [](RoutineProgram& p) {
    reportUnrecoverableError(p.ui, Failure{57, 12040}, ReportLayout::Viewer);
  });
  EXPECT_EQ(r.how, RunEnd::ErrorStop);
  EXPECT_EQ(m.text(10, 5, 47), "An unrecoverable error has occured:  57  12040 ");
  EXPECT_EQ(m.text(12, 5, 48), "Please report these circumstances to the authors");
}

TEST(Guard, AbortOrRetryScreen) {
  TestMachine m;
  // The x is no valid answer and the question is asked again. The small r is then accepted and
  // returned as a capital.
  m.keys("x\nr\n");
  char answer = 0;
  runRoutine(m, [&](RoutineProgram& p) {
    answer = askAbortOrRetry(p.ui, "Unable to complete data disk action - disk is full");
    p.endRun();
  });
  EXPECT_EQ(answer, 'R');
  // (80 - 50) / 2 = 15
  EXPECT_EQ(m.text(12, 15, 50), "Unable to complete data disk action - disk is full");
  EXPECT_EQ(m.text(20, 5, 61), "Enter an 'A' to Abort action or a 'R' to retry and hit ENTER ");
  EXPECT_EQ(m.bg(12, 15), m.state.background[6]);
  // The code keeps the blank for its sign but has no blank after it, unlike the numbers in the
  // reports above.
  EXPECT_EQ(codeText(71), " 71");
}

// The first program leaves 7 in one field and the second copies it to another, so the final value
// proves that both worked on the same state.
TEST(Dispatcher, ProgramsHandOverWithTheSameStateUntilOneEndsTheRun) {
  TestMachine m;
  m.registry.add("ONE", [](Context& ctx) {
    return std::make_unique<RoutineProgram>(ctx, [](RoutineProgram& p) {
      p.s.actionCode = 7;
      p.handOverWithRetry(Programs::ZORMENU);
    });
  });
  m.registry.add("ZORMENU", [](Context& ctx) {
    return std::make_unique<RoutineProgram>(ctx, [](RoutineProgram& p) {
      p.s.dataState = p.s.actionCode;
      p.endRun();
    });
  });
  RunResult r = m.run("ONE");
  EXPECT_EQ(r.how, RunEnd::Ended);
  EXPECT_EQ(r.programs, (std::vector<std::string>{"ONE", "ZORMENU"}));
  EXPECT_EQ(m.state.dataState, 7);
}

TEST(Dispatcher, ALongSessionKeepsOnlyTheLastProgramsStarted) {
  TestMachine m;
  // ZORMENU and ZORFULL hand over to each other 1000 times.
  auto pingPong = [](ProgramName other) {
    return [other](Context& ctx) {
      return std::make_unique<RoutineProgram>(ctx, [other](RoutineProgram& p) {
        // Ending the run must leave the routine at once. If it returned, the line below would hand
        // over again and the count would pass 1000.
        if (++p.s.actionCode == 1000) p.endRun();
        p.handOverWithRetry(other);
      });
    };
  };
  m.registry.add("ZORMENU", pingPong(Programs::ZORFULL));
  m.registry.add("ZORFULL", pingPong(Programs::ZORMENU));
  m.state.actionCode = 0;
  RunResult r = m.run("ZORMENU");
  EXPECT_EQ(r.how, RunEnd::Ended);
  EXPECT_EQ(m.state.actionCode, 1000);
  // Of the 1000 starts only the last few names are kept, so the history does not grow with the
  // session. Odd starts are ZORMENU and even ones ZORFULL, which makes the 1000th ZORFULL.
  ASSERT_EQ(r.programs.size(), RunResult::kProgramHistory);
  EXPECT_EQ(r.programs.back(), "ZORFULL") << "the 1000th start";
  EXPECT_EQ(r.programs[r.programs.size() - 2], "ZORMENU");
}

// With no guard around it, the failure leaves the program and becomes the result of the run, while
// the platform's message is put on the screen.
TEST(Dispatcher, AnUnguardedFailureIsTheErrorStop) {
  TestMachine m;
  RunResult r = runRoutine(m, [](RoutineProgram& p) { p.machine.drives.openRead("B:NOTHERE"); });
  EXPECT_EQ(r.how, RunEnd::ErrorStop);
  EXPECT_EQ(r.error.code, 53);
  EXPECT_TRUE(m.shows("File not found"));
}

TEST(SharedStateDump, ListsWhatIsSet) {
  SharedState s;
  s.moduleCode = "DSTA";
  s.pointCount[1] = 3;
  s.dataTable[1][2] = 0.5;
  s.results.resultValue[1] = 2.5f;
  std::string d = dump(s);
  EXPECT_NE(d.find("moduleCode = \"DSTA\""), std::string::npos);
  EXPECT_NE(d.find("pointCount(1) = 3"), std::string::npos);
  EXPECT_NE(d.find("dataTable(1,2) = .5"), std::string::npos);
  EXPECT_NE(d.find("resultValue(1) = 2.5"), std::string::npos);
  // A field still at its starting value is left out, so the dump stays short enough to read.
  EXPECT_EQ(d.find("columnCount"), std::string::npos);
}

}  // namespace
}  // namespace zor::test
