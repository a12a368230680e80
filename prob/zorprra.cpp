#include "prob/zorprra.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/modules/prob.h"
#include "framework/modules/rand.h"
#include "framework/numbers.h"
#include "framework/programs.h"
#include "prob/prob_stats.h"
#include "platform/glyphs.h"

namespace zor {

namespace {

// Statement numbers of the guarded operations.
constexpr int kQuickReviewStatement = 14100;

const OptionsMenuLayout& probabilityMenu() {
  static const OptionsMenuLayout layout = [] {
    OptionsMenuLayout l;
    l.items = {"  =  BINOMIAL ",     "  =  POISSON",           "  =  STANDARD NORMAL",
               "  =  QUICK REVIEW", "  =  RETURN TO MAIN MENU", "  =  QUIT"};
    return l;
  }();
  return layout;
}

const OptionsMenuLayout& randomSamplingMenu() {
  static const OptionsMenuLayout layout = [] {
    OptionsMenuLayout l;
    l.items = {"  =  GENERATE RANDOM NUMBERS", "  =  SAMPLING DISTRIBUTIONS", "  =  DETERMINE SAMPLE SIZE",
               "  =  QUICK REVIEW",            "  =  RETURN TO MAIN MENU",   "  =  QUIT"};
    return l;
  }();
  return layout;
}

// Both menus: six items from row 9 in a frame of rows 6 to 16 drawn in the
// Misc colour, the description lines in the Border colour, the name centred
// above the frame, the choice read as a number.
OptionsMenuLayout programMenu(const OptionsMenuLayout& items) {
  OptionsMenuLayout l = items;
  l.firstItemRow = 9;
  l.frameTop = 6;
  l.frameBottom = 16;
  l.nameRow = 5;
  l.frameRole = OptionsMenuLayout::Role::Misc;
  l.descriptionRole = OptionsMenuLayout::Role::Border;
  l.prompt = "Enter a number (1-6) for your selection from this menu & ";
  l.nameShift = 0.0;
  l.choice = OptionsMenuLayout::Choice::Number;
  return l;
}

}  // namespace

std::string printerCopyLine(const Console& con, int row, int lastColumn) {
  std::string line;
  for (int c = 1; c <= lastColumn; ++c) {
    const std::uint8_t ch = con.charAt(row, c);
    char out = static_cast<char>(ch);
    switch (ch) {
      case glyph::fullBlock:
      case glyph::lowerHalfBlock:
        out = 'X';
        break;
      // Frame lines become underscores below, so an underscore on the screen is blanked. The
      // quarter mark that drawBar sets therefore leaves no trace on paper.
      case '_':
        out = ' ';
        break;
      case glyph::singleTopLeft:
      case glyph::singleHorizontal:
      case glyph::singleTopRight:
      case glyph::singleBottomLeft:
      case glyph::singleBottomRight:
        out = '_';
        break;
      case glyph::singleVertical:
        out = '|';
        break;
      case glyph::bullet:
        out = '.';
        break;
      case glyph::sun:
        out = '*';
        break;
      default:
        // Any other graphic character has no place on a text printer.
        if (ch < 32 || ch > 127) out = '*';
        break;
    }
    line += out;
  }
  return line;
}

void ZorPrra::run() {
  // Seeded once, before the first menu, so repeated functions carry on in one random sequence
  // instead of starting it again.
  seedFromClock();
  for (;;) {
    drawOptionsMenu(ui, menuLayout());
    const int choice = readOptionChoice(ui, menuLayout(), {});
    s.actionCode = choice;
    switch (choice) {
      // This case and the next have no break: each relies on its last call not coming back.
      case prob::choice::kQuit:
        con.cls();
        endRun();
      case prob::choice::kMainMenu:
        handOverWithRetry(Programs::ZORMENU);
      case prob::choice::kQuickReview:
        showQuickReview();
        break;
      default:
        if (isRand()) {
          runRandomSampling(choice);
        } else {
          runDistribution(choice);
        }
        break;
    }
  }
}

// Noon on 1 January 2024 gives 120000 + 10124 = 130124, less three times 32767, so the seed is
// 31823. Two starts within the same second draw the same numbers.
void ZorPrra::seedFromClock() { machine.random.seed(static_cast<unsigned long long>(rand::clockSeed(machine.clock.now()))); }

bool ZorPrra::isRand() const { return isModule(s, rand::kModule); }

// Both layouts are built on the first call and kept, so the returned reference stays valid; which
// one is returned is decided anew at each call.
const OptionsMenuLayout& ZorPrra::menuLayout() const {
  static const OptionsMenuLayout probability = programMenu(probabilityMenu());
  static const OptionsMenuLayout randomSampling = programMenu(randomSamplingMenu());
  return isRand() ? randomSampling : probability;
}

void ZorPrra::showQuickReview() {
  ui.kind = kind::kModuleMenus;
  con.color(ui.inputColor(), ui.bg());
  con.border(ui.bg());
  con.cls();
  con.newLine();
  printQuickReview(ui, machine, moduleInfo(moduleOf(s)).review, kQuickReviewStatement);
  con.locate(24, 1);
  ui.waitForEnter();
}

void ZorPrra::runRandomSampling(int choice) {
  for (;;) {
    OutputRun out(ui, machine, MenuForm::Reduced);
    out.reportLayout = ReportLayout::ErrorStop;
    out.errorBox = ErrorBox::Line;
    if (out.showOutputMenu() == 'R') return;
    // Skipping at the ready prompt goes back to the output menu with a fresh OutputRun.
    if (out.toPrinter() && printerReadyPrompt(ui) == 'S') continue;
    // A printer that can't be opened and is skipped leaves the function to
    // run on the screen; nothing is sent.
    if (out.toPrinter()) out.openOutput();
    // The member points at a local of this loop, so it is valid only while the function below runs
    // and is set back to null before the run is closed.
    output = &out;
    switch (choice) {
      case rand::choice::kRandomNumbers: generateRandomNumbers(); break;
      case rand::choice::kSamplingDemo: runSamplingDemo(); break;
      default: runSampleSize(); break;
    }
    output = nullptr;
    // Asked again rather than remembered, because a skipped printer turns the run into a screen
    // run.
    if (out.toPrinter()) out.closeOutput();
    // The save question comes after the printer is closed, as it belongs to the screen alone.
    if (choice == rand::choice::kRandomNumbers) askToSaveRandomNumbers();
    return;
  }
}

// ------------------------------------------------------------ shared pieces

void ZorPrra::drawChartFrame(int left, std::string_view title) {
  ui.kind = kind::kNewEntry;
  ui.useBorder();
  con.border(ui.borderColor());
  con.cls();
  // The number of line characters between the corners: with left at 8 it is 71, which puts the
  // corners in columns 8 and 80.
  const int width = 79 - left;
  con.printAt(1, left, glyph::text({glyph::singleTopLeft, {glyph::singleHorizontal, width}, glyph::singleTopRight}));
  for (int r = 2; r <= 20; ++r) {
    con.printAt(r, left, chr(glyph::singleVertical));
    con.printAt(r, 80, chr(glyph::singleVertical));
  }
  con.printAt(21, left,
              glyph::text({glyph::singleBottomLeft, {glyph::singleHorizontal, width}, glyph::singleBottomRight}));
  ui.useMisc();
  // The two blanks on each side are not counted. HISTOGRAM with left at 8 gives 39.5, so the
  // padded title starts in column 40.
  const double at = (80.0 - left - static_cast<double>(title.size())) * 0.5 + left;
  con.printAt(1, static_cast<int>(std::nearbyint(at)), "  " + std::string(title) + "  ");
}

void ZorPrra::blankRows(int first, int last) {
  ui.useMessage();
  for (int r = first; r <= last; ++r) con.printAt(r, 1, blanks(79));
}

int ZorPrra::barRows(float height) {
  // A height that is no number or below 0 is no bar; one beyond the frame is
  // held above it: never a NaN or an infinity made a row count.
  if (!(height > 0)) return 0;
  return static_cast<int>(std::floor(std::min(height, 21.0f)));
}

void ZorPrra::drawBar(int column, float height) {
  int t = barRows(height);
  const float part = height - static_cast<float>(t);  // no mark for no number
  int mark = part >= 0.5f ? 2 : (part >= 0.25f ? 1 : 0);
  if (t > 20) {
    t = 20;
    mark = 0;
  }
  for (int r = 20; r >= 21 - t; --r) con.printAt(r, column, chr(glyph::fullBlock));
  if (mark == 1) con.printAt(20 - t, column, "_");
  if (mark == 2) con.printAt(20 - t, column, chr(glyph::lowerHalfBlock));
}

// Erasing visits the same cells as drawing, so a curve crossing this one loses the shared cells
// too. The colour is the caller's to set beforehand.
void ZorPrra::drawCurve(prob::Shape shape, bool erase) {
  for (const prob::CurveCell& c : prob::curveCells(shape)) con.printAt(c.row, c.column, erase ? " " : chr(c.ch));
}

void ZorPrra::showStandby() {
  ui.useMisc();
  con.printAt(25, 31, "please standby... ");
}

void ZorPrra::clearStandby() {
  ui.useMessage();
  con.printAt(25, 31, blanks(30));
}

// Carries on at the cursor, closing a bracket the caller has already printed. A p of 0.05 is shown
// with five decimals.
void ZorPrra::printResult(double p) {
  ui.useMessage();
  con.print(") is ");
  ui.useInput();
  con.print(formatUsing(prob::resultPicture(p), p));
}

double ZorPrra::askValue(int row, int column, const std::string& label, int answerColumn, float lo, float hi) {
  ui.useMessage();
  con.locate(row, column);
  return ui.promptValue(label, answerColumn, lo, hi);
}

std::vector<std::string> ZorPrra::screenCopy() const {
  std::vector<std::string> lines;
  // Row 25 holds the question that asked for the copy: only its first 44
  // columns belong to the picture.
  for (int r = 1; r <= 25; ++r) lines.push_back(printerCopyLine(con, r, r == 25 ? 44 : 80));
  return lines;
}

void ZorPrra::copyScreenToPrinter() {
  if (output) {
    // A random sampling function: the copy goes to the printer the output
    // menu opened, with the function's other printing.
    if (!output->toPrinter()) return;
    for (const std::string& line : screenCopy()) output->writeLine(line);
    output->flush();
    return;
  }
  // With no OutputRun active, the lines are sent to the machine's printer directly, under the same
  // error settings that runRandomSampling gives its runs.
  printLines(ui, machine.printer, screenCopy(), ReportLayout::ErrorStop, ErrorBox::Line);
}

void registerZorPrra(Registry& r) {
  r.add(Programs::ZORPRRA, [](Context& ctx) { return std::make_unique<ZorPrra>(ctx); });
}

}  // namespace zor
