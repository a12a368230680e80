// ZORDBAS: the menu of the data base module. Creating, viewing, editing,
// reshaping and erasing files are handed to the programs that do the work
// (the problem set-up, the data file program); the catalogue of the data
// disk, the quick-review viewer and the edit sub-menu run here.
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "dbas/module_map.h"
#include "framework/data_table.h"
#include "framework/file_names.h"
#include "framework/guard.h"
#include "framework/numbers.h"
#include "framework/options_menu.h"
#include "framework/program.h"
#include "framework/programs.h"
#include "framework/screen_art.h"
#include "platform/failure.h"
#include "platform/glyphs.h"

namespace zor {

namespace {

// Index into the colour tables of the shared state. The catalogue switches ui.kind to another
// kind, so each screen of this menu sets it back to this one before drawing.
constexpr int kKind = kind::kEditingMenus;

// Statement numbers of the guarded operations.
constexpr int kCatalogStatement = 4100;
constexpr int kReviewStatement = 4200;

// The number of strings loadQuickReviews reads. A module's review stretch must end within it,
// because showQuickReview indexes the list without a range check.
constexpr int kReviewItems = 177;

// The menu's choices; the edit sub-menu's are 11 to 14.
enum Choice {
  // The values 1 to 10 are the numbers typed at the menu, and kMenuItems holds the label of choice
  // i at position i - 1, so both lists must change together.
  kCreate = 1,
  kView,
  kEdit,
  kErase,
  kCatalog,
  kSetUp,
  kQuickReviews,
  kCharts,
  kMainMenu,
  kQuit,
  // Must stay 11: readEditChoice adds 10 to the number typed, so a new entry in the main menu also
  // means changing that offset.
  kEditValues,
  kRestructure,
  kMerge,
  kSkipEdit,
};

constexpr std::array<const char*, 10> kMenuItems = {
    "Create Data File",  "View File",          "Edit Data File", "Erase File",          "Catalog Data Disk",
    "Disk I/O Set Up",   "View Quick Reviews", "View Charts",    "Return to Main Menu", "Quit",
};

constexpr std::array<const char*, 4> kEditItems = {
    "Edit Data Values",
    "Restructure File",
    "Merge Two Files",
    "Skip Edit",
};

std::string fill(int n) { return glyph::text({{glyph::doubleCross, n}}); }
std::string line(int n) { return glyph::text({{glyph::singleHorizontal, n}}); }

// The menu window in the field of crosses, rows 3 to 21 (row 2 is drawn on
// its own: its background is the kind's border colour).
const ScreenArt& menuArt() {
  using namespace glyph;
  // Built on the first call and kept for later ones. Later pieces overprint earlier ones, so the
  // frames with their blank insides must come before the texts that stand in them.
  static const ScreenArt art = [] {
    ScreenArt a;
    for (int r : {3, 4}) a.push_back({r, 1, pen::border, fill(80)});
    a.push_back({5, 1, pen::border, fill(27)});
    // The three pieces of a row add up to the full 80 columns, here 27 + 25 + 28.
    a.push_back({5, 28, pen::misc, " " + text({singleTopLeft, {singleHorizontal, 21}, singleTopRight}) + " "});
    a.push_back({5, 53, pen::border, fill(28)});
    a.push_back({6, 1, pen::border, fill(27)});
    a.push_back({6, 28, pen::misc, " " + text({singleVertical}) + blanks(21) + text({singleVertical}) + " "});
    a.push_back({6, 36, pen::message, "DBAS MENU"});
    a.push_back({6, 53, pen::border, fill(28)});
    a.push_back({7, 1, pen::border, fill(19)});
    // The two tees fall on columns 29 and 51, where they meet the sides of the heading box above.
    a.push_back({7, 20, pen::misc,
                 " " +
                     text({singleTopLeft, {singleHorizontal, 7}, singleBottomTee, {singleHorizontal, 21},
                           singleBottomTee, {singleHorizontal, 7}, singleTopRight}) +
                     " "});
    a.push_back({7, 61, pen::border, fill(20)});
    // Choice i stands on row i + 7, so rows 8 to 17. skipEdit redraws the items with the same rows
    // and columns, so a change here must be made there too.
    for (int i = 1; i <= 10; ++i) {
      const int r = i + 7;
      a.push_back({r, 1, pen::border, fill(19)});
      a.push_back({r, 20, pen::misc, " " + text({singleVertical}) + blanks(37) + text({singleVertical}) + " "});
      a.push_back({r, 28, pen::input, formatUsing("##", i)});
      a.push_back({r, 30, pen::message, std::string("  =  ") + kMenuItems[static_cast<std::size_t>(i - 1)]});
      a.push_back({r, 61, pen::border, fill(20)});
    }
    a.push_back({18, 1, pen::border, fill(19)});
    a.push_back({18, 20, pen::misc, " " + text({singleBottomLeft, {singleHorizontal, 37}, singleBottomRight}) + " "});
    a.push_back({18, 61, pen::border, fill(20)});
    for (int r : {19, 20}) a.push_back({r, 1, pen::border, fill(80)});
    a.push_back({21, 1, pen::misc, line(80)});
    return a;
  }();
  return art;
}

// The program loops in run: it draws the menu, reads a choice and either serves it here, coming
// back to the loop, or passes it to startChoice, which leaves the program for good. The shared
// state carries the request to the next program.
class ZorDbas : public Program {
 public:
  explicit ZorDbas(Context& ctx) : Program(ctx) {}

  void run() override {
    s.beforeSetUp.reset();  // a set-up that came back here has ended
    // False for one round after skipEdit, which has already repaired the part of the window the
    // sub-menu covered.
    bool drawMenu = true;
    for (;;) {
      if (drawMenu) showDataBaseMenu();
      drawMenu = true;
      int choice = readMenuChoice();
      // kEdit itself never reaches the switch; the sub-menu replaces it with a value from 11 to
      // 14.
      if (choice == kEdit) choice = readEditChoice();
      switch (choice) {
        case kSkipEdit:
          skipEdit();
          drawMenu = false;
          break;
        case kCatalog:
          showDataDiskCatalog();
          break;
        case kQuickReviews:
          viewQuickReviews();
          break;
        default:
          startChoice(choice);
      }
    }
  }

 private:
  // ---------------------------------------------------------- the menu

  void showDataBaseMenu() {
    ui.kind = kKind;
    ui.clearScreenWithTitle();
    con.color(s.miscColor[kKind], s.border[kKind]);
    con.printAt(2, 1, line(80));
    drawArt(ui, menuArt());
  }

  int readMenuChoice() {
    ui.useMessage();
    con.printAt(22, 5, "Enter a number (1-10) for selection from DBAS Menu & " + s.promptSuffix);
    // Rounding down turns any fraction into a whole choice, 2.5 into 2, and the lower limit of 1
    // keeps the result from becoming 0.
    return floorInt(ui.readNumber(1, 10));
  }

  // The sub-menu over the menu window; its choices are 11 to 14.
  int readEditChoice() {
    using namespace glyph;
    ui.useMisc();
    con.printAt(11, 25, text({doubleTopLeft, {doubleHorizontal, 29}, doubleTopRight}));
    for (int i = 1; i <= 4; ++i) {
      const int r = 11 + i;
      ui.useMisc();
      con.printAt(r, 25, text({doubleVertical}) + blanks(3));
      ui.useMessage();
      con.print(plainInteger(i));
      ui.useInput();
      std::string item = std::string("= ") + kEditItems[static_cast<std::size_t>(i - 1)];
      // Padding to 23 characters fills columns 32 to 54, just short of the frame at 55. "= Merge
      // Two Files" has 17 characters and gets 6 blanks.
      con.print(item + blanks(23 - static_cast<int>(item.size())));  // up to the frame
      ui.useMisc();
      con.printAt(r, 55, text({doubleVertical}));
    }
    con.printAt(16, 25, text({doubleBottomLeft, {doubleHorizontal, 29}, doubleBottomRight}));
    // The main menu's prompt is longer than the one that follows, so its tail would stay on the
    // row without this.
    con.printAt(22, 5, blanks(75));
    ui.useInput();
    con.printAt(22, 5, "Enter a number (1-4) for type of editing & " + s.promptSuffix);
    // Typing 1 gives 11 (kEditValues) and typing 4 gives 14 (kSkipEdit).
    return 10 + floorInt(ui.readNumber(1, 4));
  }

  // The sub-menu goes; the items are drawn again over it.
  void skipEdit() {
    con.printAt(22, 5, blanks(75));
    ui.useMessage();
    con.printAt(6, 36, "DBAS MENU");
    for (int i = 1; i <= 10; ++i) {
      ui.useInput();
      // The seven characters cover columns 25 to 31, which puts the number back on columns 28 and
      // 29 and wipes the sub-menu's left frame.
      con.printAt(i + 7, 25, formatUsing("   ##  ", i));
      ui.useMessage();
      const std::string item = std::string("=  ") + kMenuItems[static_cast<std::size_t>(i - 1)];
      // Pads to 25 characters, columns 32 to 56, which wipes the sub-menu's right frame at column
      // 55. "=  View File" has 12 characters and gets 13 blanks.
      con.print(item + blanks(56 - 32 + 1 - static_cast<int>(item.size())));
    }
  }

  // The cases have no break because each ends in a call that does not come back; one that returned
  // would run on into the next case.
  [[noreturn]] void startChoice(int choice) {
    switch (choice) {
      case kCreate:
        // Esc at the set-up's first question gives back the data as they are.
        keepStateBeforeSetUp(s);
        // The state is overwritten from here on, so the copy has to be taken first.
        s.actionCode = file_action::kFetch;
        s.entryMode = entry_mode::kNone;
        s.fileKind = 1;
        prepareWorkAreas();
        handOverWithRetry(Programs::ZORENTRY);
      case kView:
        s.actionCode = file_action::kFetch;
        s.entryMode = entry_mode::kView;
        handOverWithRetry(Programs::ZORDFOPP);
      case kEditValues:
        s.entryMode = entry_mode::kEdit;
        handOverWithRetry(Programs::ZORDFOPP);
      case kRestructure:
        s.entryMode = entry_mode::kRestructure;
        handOverWithRetry(Programs::ZORDFOPP);
      case kMerge:
        s.entryMode = entry_mode::kMerge;
        handOverWithRetry(Programs::ZORDFOPP);
      case kErase:
        s.actionCode = file_action::kErase;
        s.entryMode = entry_mode::kErase;
        handOverWithRetry(Programs::ZORDFOPP);
      // For the set-up and the charts entryMode carries this program's own name instead of an
      // editing mode.
      case kSetUp:
        s.entryMode = Programs::ZORDBAS.text();
        handOverWithRetry(Programs::ZORSETDD);
      case kCharts:
        s.entryMode = Programs::ZORDBAS.text();
        handOverWithRetry(Programs::ZORCHART);
      case kQuit:
        con.cls();
        endRun();
      // Only kMainMenu arrives here; run or a case above takes every other choice.
      default:
        handOverWithRetry(Programs::ZORMENU);
    }
  }

  // A new data file starts from an empty problem.
  void prepareWorkAreas() {
    ui.showWaitBox(10, 6);
    ui.useMessage();
    con.printAt(16, 20, "p r e p a r i n g    w o r k    a r e a s");
    s.columnCount = 0;
    s.levelCount = 1;
    clearTableRange(s, 1, kTableColumns, 1, kTablePoints);
    // Without a file name the new data are not taken for the file that was loaded before.
    s.currentFileName.clear();
    s.dataState = 0;
  }

  // ---------------------------------------------------------- the catalogue

  void showDataDiskCatalog() {
    if (s.driveCount == "1") ui.messageBox(7);
    ui.kind = kind::kMiscMessages;
    ui.clearScreenWithTitle();
    ui.useMisc();
    con.printAt(3, 29, "all files on data disk");
    con.newLine();
    con.newLine();
    ui.useInput();
    // Declared outside the guarded call so that it is still there, and empty, when the listing
    // fails and the handler carries on with the next statement.
    std::vector<std::string> names;
    guarded(
        kCatalogStatement, [&] { names = machine.drives.list(s.dataDrive + ":*.*"); },
        [&](Failure f) {
          if (f.code == failure::kFileNotFound) {
            con.printLine("No files in directory");
          } else if (isUnreadableFolder(f.code)) {
            con.printAt(10, 5, "unable to read directory on data disk");
          } else {
            con.cls();
            con.print("unrecoverable error " + plainInteger(f.code) + plainInteger(f.statement));
            errorStop(f);
          }
          return Resume::Next;
        });
    for (const std::string& l : directoryLines(names)) con.printLine(l);
    con.locate(25, 1);
    ui.waitForEnter();
  }

  // ---------------------------------------------------------- quick reviews

  void viewQuickReviews() {
    drawModuleMap();
    // The map is already on the screen while the texts are read; later visits in the same run find
    // them loaded.
    if (!reviewsLoaded_) loadQuickReviews();
    int current = dbas::kExitBox;
    drawMapBox(current, true);
    for (;;) {
      const Key k = con.waitKey();
      if (k.is(key::kEnter)) {
        // The only way out of the loop; run then draws the menu again. The exit box is marked at
        // the start, so Enter pressed at once leaves.
        if (current == dbas::kExitBox) return;
        showQuickReview(current);
      } else if (k.isExt(key::kRight) || k.isExt(key::kLeft)) {
        drawMapBox(current, false);
        // Moves round boxes 1 to 12 and never onto box 0. Right goes from 12 to 12 % 12 + 1 = 1;
        // left goes from 1 to 11 % 12 + 1 = 12 and from 5 to 15 % 12 + 1 = 4.
        current = k.isExt(key::kRight) ? current % 12 + 1 : (current + 10) % 12 + 1;
        drawMapBox(current, true);
      }
    }
  }

  void drawModuleMap() {
    ui.kind = kKind;
    const bool colour = s.colorMonitor == "Y";
    con.color(s.titleColor, s.background[kKind]);
    con.border(s.border[kKind]);
    con.cls();
    if (colour) con.background(s.border[kKind]);
    std::string title = blanks(80);
    // Each replacement is exactly as long as the stretch it replaces, which keeps the title row at
    // 80 columns.
    title.replace(5, 8, "Veltrana");
    title.replace(56, 18, "View Quick Reviews");
    con.printAt(1, 1, title);
    if (colour) con.background(s.background[kKind]);
    // Every box is drawn unmarked; the caller then highlights the current one.
    for (int b = 0; b < dbas::kMapBoxes; ++b) drawMapBox(b, false);
  }

  // A box of the map in the normal or the highlight colours.
  void drawMapBox(int index, bool highlight) {
    using namespace glyph;
    const dbas::MapBox& b = map_[static_cast<std::size_t>(index)];
    const bool colour = s.colorMonitor == "Y";
    // f is the frame's colour, t the text's and g the background; a monochrome screen gets 15, 7
    // and 0.
    int f = colour ? s.inputColor[kKind] : 15;
    int t = colour ? s.messageColor[kKind] : 7;
    int g = colour ? s.background[kKind] : 0;
    if (highlight) {
      // Monochrome screens, and colour sets whose text and background numbers differ by 7, such as
      // 7 on 0, are marked with 0 on 7, frame included. Other sets swap text and background and
      // keep the frame colour.
      if (!colour || std::abs(s.messageColor[kKind] - s.background[kKind]) == 7) {
        g = 7;
        t = 0;
        f = 0;
      } else {
        g = s.messageColor[kKind];
        t = s.background[kKind];
        f = s.inputColor[kKind];
      }
    }
    con.color(f, g);
    con.printAt(b.row, b.col, text({singleTopLeft, {singleHorizontal, b.width - 2}, singleTopRight}));
    int r = b.row;
    for (const std::string& l : b.texts) {
      // Each text moves one row down, so the bottom line lands right below the last text. The
      // drawn height follows the number of texts, not the height field.
      con.printAt(++r, b.col, text({singleVertical}));
      // The instruction box, index 0, shows its texts in the frame colour.
      if (index > 0) con.color(t);
      con.print(l);
      con.color(f);
      con.print(text({singleVertical}));
    }
    con.printAt(++r, b.col, text({singleBottomLeft, {singleHorizontal, b.width - 2}, singleBottomRight}));
  }

  void showQuickReview(int index) {
    ui.kind = kKind;
    ui.clearScreenWithTitle();
    ui.useMessage();
    const ReviewStretch stretch = moduleInfo(map_[static_cast<std::size_t>(index)].module).review;
    con.locate(4, 1);
    // With skipped 10 and shown 5 this prints items 10 to 14, counted from 0.
    for (int i = 0; i < stretch.shown; ++i) con.printLine(reviews_[static_cast<std::size_t>(stretch.skipped + i)]);
    con.locate(24, 1);
    ui.waitForEnter();
    // The review has replaced the map, so the map is drawn again with the same box marked, and the
    // arrow keys go on from there.
    drawModuleMap();
    drawMapBox(index, true);
  }

  // The quick-review text of every module, read once while the program runs.
  // Every item carries one leading character that is not shown.
  void loadQuickReviews() {
    readProgramDiskFile(ui, machine, "ZOR-QUI", kReviewStatement, [&](TextReader& in) {
      // Collected in a local list and moved over only when complete, so a read that breaks off
      // leaves no partial list in reviews_.
      std::vector<std::string> items;
      for (int i = 0; i < kReviewItems; ++i) {
        std::string item = in.readString();
        if (!item.empty()) item.erase(0, 1);
        // Empty items are stored too, since the review stretches find their texts by position.
        items.push_back(std::move(item));
      }
      reviews_ = std::move(items);
    });
    reviewsLoaded_ = true;
  }

  // Built once with the object, from the prompt suffix as it stands then. It relies on the base
  // class, which provides s, being constructed first.
  const std::array<dbas::MapBox, dbas::kMapBoxes> map_ = dbas::moduleMap(s.promptSuffix);
  std::vector<std::string> reviews_;
  bool reviewsLoaded_ = false;
};

}  // namespace

void registerZorDbas(Registry& r) {
  // The factory makes a new object at each call, so the reviews are read again after the program
  // has been left and entered anew.
  r.add(Programs::ZORDBAS, [](Context& ctx) { return std::make_unique<ZorDbas>(ctx); });
}

}  // namespace zor
