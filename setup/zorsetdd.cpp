// ZORSETDD: configuration file, I/O set-up menu, program-disk check, notices
// and the hand-over. Its screens use fixed colour numbers: the colour scheme is
// what this program loads.
#include "setup/zorsetdd.h"

#include <memory>
#include <string_view>

#include "framework/guard.h"
#include "framework/numbers.h"
#include "framework/programs.h"
#include "framework/screen_art.h"
#include "framework/start_texts.h"
#include "platform/failure.h"
#include "platform/glyphs.h"

namespace zor {

namespace {

// The configuration file lives on the drive the system was started from; it
// is read from there and written back there, so what is written is what the
// next start reads.
constexpr std::string_view kConfigFile = "ZORDDDA.DAT";

// Answer columns of the three drive fields on row 8.
constexpr int kDriveCountColumn = 26;
constexpr int kProgramDriveColumn = 52;
constexpr int kDataDriveColumn = 76;
// And of the monitor field on row 12.
constexpr int kMonitorColumn = 26;

// The I/O set-up menu's box and labels; the values are printed after it, in
// the labels' colour.
const ScreenArt& setUpMenuArt() {
  using namespace glyph;
  static const ScreenArt art = {
      {5, 1, pen::fixed(11), text({singleTopLeft, {singleHorizontal, 78}, singleTopRight})},
      {6, 1, pen::fixed(11), text({singleVertical}), 8},
      {6, 80, pen::fixed(11), text({singleVertical}), 8},
      {14, 1, pen::fixed(11), text({singleBottomLeft, {singleHorizontal, 78}, singleBottomRight})},
      {5, 27, pen::fixed(14), " INPUT/OUTPUT SET UP MENU "},
      {8, 3, pen::fixed(11), "Number of Disk Drives: "},
      {8, 32, pen::fixed(11), "Program Disk Drive: "},
      {8, 59, pen::fixed(11), "Data Disk Drive: "},
      {10, 3, pen::fixed(3), "Default Directory will be used on specified drive(s)"},
      {12, 3, pen::fixed(11), "Color Monitor  (Y/N): "},
  };
  return art;
}


std::string trimmedRight(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

bool validDriveCount(const std::string& v) { return v == "1" || v == "2"; }
bool validDriveLetter(const std::string& v) { return v.size() == 1 && v[0] >= 'A' && v[0] <= 'F'; }
bool validMonitor(const std::string& v) { return v == "Y" || v == "N"; }

// A one-letter field: shown blinking cyan while keys are read, the allowed
// letters (lower case raised) replace the value, ENTER ends it in yellow.
void editLetterField(Console& con, int row, int col, std::string& value, std::string_view allowed) {
  for (;;) {
    con.color(19, 0);
    con.printAt(row, col, value);
    Key k = con.waitKey();
    if (k.is(key::kEnter)) break;
    if (k.isExtended()) continue;
    int c = k.ch;
    if (c > 96) c -= 32;
    if (allowed.find(static_cast<char>(c)) != std::string_view::npos) value = std::string(1, static_cast<char>(c));
  }
  con.color(14, 0);
  con.printAt(row, col, value);
}

}  // namespace

// ---------------------------------------------------------------- main sequence

void ZorSetdd::run() {
  readConfigFile();
  do {
    runSetUpDialogue();
  } while (!checkProgramDisk());
  if (s.colorMonitor == "N") loadMonochromeDefaults(s);
  if (changed_) writeConfigFile();
  s.spareConfig.clear();
  const bool startUp = s.entryMode == Programs::ZORCHART.text();
  if (startUp) showNotices();
  // An empty return name would only ever ask for a program that does not exist.
  const std::string next = s.entryMode.empty() ? std::string(Programs::ZORMENU.text()) : s.entryMode;
  if (startUp) s.entryMode = Programs::ZORMENU.text();
  handOverToProgramNamed(next);
}

void ZorSetdd::showProgramDiskMessage() {
  con.color(14, 0);
  con.border(0);
  con.cls();
  con.newLine();
  con.printLine(s.screenTitle);
  con.printAt(12, 10, s.messages[6] + s.programDrive);
  ui.waitForEnter(24);
}

// ---------------------------------------------------------------- configuration file

std::optional<std::string> ZorSetdd::readConfigString(TextReader& in, int statement) {
  if (readEnded_) return std::nullopt;
  std::string item;
  bool ok = guarded(
      statement, [&] { item = in.readString(); },
      [&](Failure f) -> Resume {
        if (f.code == failure::kInputPastEnd) {
          readEnded_ = true;
          return Resume::Next;
        }
        errorStop(f);
      });
  if (!ok) return std::nullopt;
  return item;
}

std::optional<int> ZorSetdd::readConfigInteger(TextReader& in, int statement) {
  if (readEnded_) return std::nullopt;
  int value = 0;
  bool unreadable = false;
  bool ok = guarded(
      statement, [&] { value = in.readInteger(); },
      [&](Failure f) -> Resume {
        if (f.code == failure::kInputPastEnd) {
          readEnded_ = true;
          return Resume::Next;
        }
        // A number too large for its field was read whole; text where a
        // number belongs is still there.
        if (f.code == failure::kOverflow) return Resume::Next;
        if (f.code == failure::kTypeMismatch) {
          unreadable = true;
          return Resume::Next;
        }
        errorStop(f);
      });
  if (ok) return value;
  // Text where a number belongs: step over the item so the ones after it keep their places.
  if (unreadable) readConfigString(in, statement + 1);
  return std::nullopt;
}

void ZorSetdd::takeConfigString(std::string& field, const std::optional<std::string>& item,
                                bool (*valid)(const std::string&), const char* fallback) {
  if (item && valid(trimmedRight(*item))) {
    field = trimmedRight(*item);
    return;
  }
  field = fallback;
  changed_ = true;
}

void ZorSetdd::takeConfigColor(int& field, const std::optional<int>& item, int highest, int fallback) {
  if (item && *item >= 0 && *item <= highest) {
    field = *item;
    return;
  }
  field = fallback;
  changed_ = true;
}

void ZorSetdd::readConfigFile() {
  std::unique_ptr<TextReader> in;
  bool diskFailed = false;
  guarded(
      1000, [&] { in = machine.drives.openRead(kConfigFile); },
      [&](Failure f) -> Resume {
        if (isDiskMissing(f.code)) {
          con.color(s.miscColor[4]);
          con.printAt(20, 17, "Program Disk must be in Boot Drive to continue");
          con.beep();
          ui.waitForEnter(24);
          return Resume::Retry;
        }
        // Something is there that may not be read (no permission, a folder,
        // a pipe, a file far too large): it is read as an empty file.
        if (f.code == failure::kWriteProtected) return Resume::Next;
        // A disk that fails while the file is read: the defaults are used,
        // and the file, which may hold good settings, stays as it is.
        if (isDiskFailure(f.code)) {
          diskFailed = true;
          return Resume::Next;
        }
        errorStop(f);
      });
  if (!in) in = std::make_unique<TextReader>("");

  // Every value is checked; one that is missing or out of its range takes the
  // default, and the file is written back corrected.
  readEnded_ = false;
  takeConfigString(s.driveCount, readConfigString(*in, 1010), validDriveCount, "2");
  takeConfigString(s.programDrive, readConfigString(*in, 1010), validDriveLetter, "A");
  takeConfigString(s.dataDrive, readConfigString(*in, 1010), validDriveLetter, "B");
  if (auto spare = readConfigString(*in, 1010)) {
    s.spareConfig = *spare;
  } else {
    s.spareConfig.clear();
    changed_ = true;
  }
  takeConfigString(s.colorMonitor, readConfigString(*in, 1010), validMonitor, "Y");

  SharedState defaults;
  loadColorDefaults(defaults);
  takeConfigColor(s.titleColor, readConfigInteger(*in, 1020), 15, defaults.titleColor);
  for (int k = 0; k <= 6; ++k) {
    takeConfigColor(s.background[k], readConfigInteger(*in, 1020), 7, defaults.background[k]);
    takeConfigColor(s.border[k], readConfigInteger(*in, 1020), 15, defaults.border[k]);
    takeConfigColor(s.messageColor[k], readConfigInteger(*in, 1020), 15, defaults.messageColor[k]);
    takeConfigColor(s.miscColor[k], readConfigInteger(*in, 1020), 15, defaults.miscColor[k]);
    takeConfigColor(s.inputColor[k], readConfigInteger(*in, 1020), 15, defaults.inputColor[k]);
  }
  if (diskFailed) changed_ = false;
}

void ZorSetdd::writeConfigFile() {
  // The spare item is the one string that may hold anything: it is written so
  // that it reads back as it was.
  std::vector<std::string> lines = {s.driveCount,    s.programDrive, s.dataDrive, stringItem(s.spareConfig),
                                    s.colorMonitor, plainInteger(s.titleColor)};
  for (int k = 0; k <= 6; ++k) {
    for (int v : {s.background[k], s.border[k], s.messageColor[k], s.miscColor[k], s.inputColor[k]}) {
      lines.push_back(plainInteger(v));
    }
  }
  // The file is written beside the old one and put in its place when complete:
  // a failure keeps the old file whole.
  for (;;) {
    bool diskMissing = false;
    int refused = 0;
    auto handle = [&](Failure f) -> Resume {
      if (isDiskMissing(f.code)) {
        diskMissing = true;
        return Resume::Next;
      }
      if (f.code == failure::kDiskFull || f.code == failure::kWriteProtected || isDiskFailure(f.code)) {
        refused = f.code;
        return Resume::Next;
      }
      errorStop(f);
    };
    std::unique_ptr<TextWriter> out;
    if (guarded(1200, [&] { out = machine.drives.openWrite(kConfigFile); }, handle) &&
        guarded(1210, [&] { for (const auto& line : lines) out->writeLine(line); }, handle) &&
        guarded(1220, [&] { out->close(); }, handle)) {
      return;
    }
    out.reset();
    if (diskMissing) {
      showProgramDiskMessage();
      continue;
    }
    showNotSavedMessage(refused);
    return;
  }
}

void ZorSetdd::showNotSavedMessage(int code) {
  con.color(14, 0);
  con.border(0);
  con.cls();
  con.newLine();
  con.printLine(s.screenTitle);
  std::string_view why = "The program disk failed - the new settings are not saved.";
  if (code == failure::kDiskFull) why = "The program disk is full - the new settings are not saved.";
  if (code == failure::kWriteProtected) why = "The program disk is write protected - new settings not saved.";
  con.printAt(12, 10, why);
  con.printAt(14, 10, "They are used until you leave Z.O.R.");
  ui.waitForEnter(24);
}

// ---------------------------------------------------------------- I/O set-up menu

void ZorSetdd::drawSetUpMenu() {
  con.color(14, 0);
  con.border(0);
  con.cls();
  con.printAt(1, 1, s.screenTitle);
  drawArt(ui, setUpMenuArt());
  con.printAt(8, kDriveCountColumn, s.driveCount);
  con.printAt(8, kProgramDriveColumn, s.programDrive);
  con.printAt(8, kDataDriveColumn, s.dataDrive);
  con.printAt(12, kMonitorColumn, s.colorMonitor);
}

void ZorSetdd::runSetUpDialogue() {
  for (;;) {
    drawSetUpMenu();
    con.color(11, 0);
    con.printAt(20, 1, "Want to change drives, monitor, colors?  Enter Y or N or Q and " + s.promptSuffix);
    con.color(14);
    const char answer = ui.readChoice("YNQ", LineStyle::Platform);
    if (answer == 'Q') endRun();
    con.printAt(20, 1, blanks(80));
    if (answer == 'N') return;
    changed_ = true;
    editDriveCount();
    editDriveLetter(s.programDrive, kProgramDriveColumn);
    if (s.driveCount == "2") editDriveLetter(s.dataDrive, kDataDriveColumn);
    if (s.dataDrive == s.programDrive) {
      s.driveCount = "1";
      showFieldValue(8, kDriveCountColumn, s.driveCount, 14);
    }
    editMonitorType();
  }
}

void ZorSetdd::showFieldValue(int row, int col, const std::string& value, int color) {
  con.color(color, 0);
  con.printAt(row, col, value);
}

void ZorSetdd::copyProgramDriveToDataDrive() {
  if (s.driveCount != "1") return;
  s.dataDrive = s.programDrive;
  showFieldValue(8, kDataDriveColumn, s.dataDrive, 14);
}

void ZorSetdd::editDriveCount() {
  editLetterField(con, 8, kDriveCountColumn, s.driveCount, "12");
  copyProgramDriveToDataDrive();
}

void ZorSetdd::editDriveLetter(std::string& field, int col) {
  editLetterField(con, 8, col, field, "ABCDEF");
  copyProgramDriveToDataDrive();
}

void ZorSetdd::editMonitorType() {
  editLetterField(con, 12, kMonitorColumn, s.colorMonitor, "YN");
  if (s.colorMonitor == "N") return;
  con.color(11, 0);
  con.printAt(12, 32, "Change Colors (Y/N): ");
  std::string answer = "N";
  editLetterField(con, 12, 53, answer, "YN");
  if (answer == "Y") runColorEditor();
}

bool ZorSetdd::checkProgramDisk() {
  retryCounter_ = 0;
  for (;;) {
    bool missing = false;
    guarded(
        1100, [&] { machine.drives.openRead(s.programDrive + ":" + std::string(kConfigFile)); },
        [&](Failure f) -> Resume {
          if (isDiskMissing(f.code)) {
            missing = true;
            return Resume::Next;
          }
          // The file is there, though it may not be read or the disk fails
          // while it is read: the disk is in the drive.
          if (f.code == failure::kWriteProtected || isDiskFailure(f.code)) return Resume::Next;
          errorStop(f);
        });
    if (!missing) return true;
    if (retryCounter_ == 0) {
      retryCounter_ = 1;
      showProgramDiskMessage();
      continue;
    }
    con.color(15);
    con.printAt(20, 14, "Program disk must be in designated drive to continue");
    con.beep();
    ui.pause(3000);
    return false;
  }
}

// ---------------------------------------------------------------- notices

void ZorSetdd::showNotices() {
  const bool mono = s.colorMonitor == "N";
  con.color(14, 0);
  con.border(0);
  con.cls();
  con.printLine(s.screenTitle);
  con.printAt(6, 1, rep(glyph::doubleHorizontal, 80));
  con.color(15);
  con.printAt(8, 1, "P L E A S E:  ");
  con.color(mono ? 1 : 12);
  con.printAt(8, 20, "Do Not");
  con.color(12);
  con.printLine(" Save Data on the Program Diskette.");
  con.color(7);
  con.printAt(9, 20, "(use a separate, preformatted data disk)");
  con.newLine();
  if (s.driveCount == "1") {
    con.color(11);
    con.printAt(11, 20, "Z.O.R. will prompt you for ALL diskette changes.");
    con.newLine();
    con.color(mono ? 1 : 10);
    con.printAt(12, 20, "Do Not");
    con.color(10);
    con.printLine(" swap diskettes UNLESS a change is requested.");
  } else {
    con.color(11);
    con.printAt(11, 20, "Make sure both program disk & data disk are in place now.");
    con.newLine();
    con.color(mono ? 1 : 10);
    con.printAt(12, 20, "Do Not");
    con.color(10);
    con.printLine(" swap diskettes during program operation.");
    con.color(7);
    con.printAt(13, 20, "(If you need to change data disks, make the swap BEFORE");
    con.newLine();
    con.printAt(14, 20, " you request a data disk operation.)");
    con.newLine();
  }
  con.color(15);
  con.newLine();
  con.printAt(con.row(), 20, "If you are using a keyboard without a separate cursor");
  con.newLine();
  con.printAt(con.row(), 20, "pad, set [Num Lock] to enable arrow keys on 10-key pad.");
  con.newLine();
  con.color(14);
  con.newLine();
  con.printLine(rep(glyph::doubleHorizontal, 80));
  con.printAt(22, 10, "Want to view Z.O.R. Structure Charts? (Y/N) & " + s.promptSuffix);
  if (ui.readChoice("YN", LineStyle::Platform) == 'N') s.entryMode = Programs::ZORMENU.text();
}

void registerZorSetdd(Registry& r) {
  r.add(Programs::ZORSETDD, [](Context& ctx) { return std::make_unique<ZorSetdd>(ctx); });
}

}  // namespace zor
