// ZORDFOPP, the data file program: fetches a problem's data set from the data
// disk and saves it there, and runs the data base functions on the disk's files.
// Other programs set actionCode, fileKind and entryMode and hand over; this
// program hands back when it is done.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/data_file.h"
#include "framework/guard.h"
#include "framework/program.h"

namespace zor {

class ZorDfopp : public Program {
 public:
  explicit ZorDfopp(Context& ctx) : Program(ctx) {}
  void run() override;

 private:
  // What became of the file check.
  static constexpr int kAbort = 0;
  static constexpr int kProceed = 1;
  static constexpr int kGoBack = 2;

  enum class Listing { Shown, Restart, Leave };

  // The data base functions, by entryMode.
  [[noreturn]] void runDataBaseFunction();

  // Fetch or save, by actionCode: name, check, transfer, hand-over.
  [[noreturn]] void fetchOrSave();
  // "Want to use current name (...)"; the answer, 'Y' or 'N'.
  char askUseCurrentName();
  // Asks for a file name; filePrefix is "" when the user left the dialog.
  void fileNameDialog();
  Listing listFiles();
  void showNamePrompt();
  void readFileName();
  // Sets fileStatus: kProceed, kAbort or kGoBack.
  void checkFile();
  char askCheckChoice(const std::string& message, bool offerProceed);
  // Reads or writes the whole file; fileStatus kAbort when the user gave up.
  void transfer();
  bool fetchDataSet();
  bool saveDataSet();
  Resume transferFailed(Failure f, bool reading);
  void showStandbyBox();
  void showTransferDone(bool fetched);
  // The two-column check of MREG and ANOV, on the data fetched or saved;
  // false when it refused them.
  bool twoColumnCheck();

  [[noreturn]] void handOverAfterLeaving();
  [[noreturn]] void handOverAfterTransfer();

  // clearScreenWithTitle in the current kind; kind 4 in this program's variant.
  void clearScreen();
  bool isSave() const { return s.actionCode == file_action::kSaveAsName || s.actionCode == file_action::kSaveCurrent; }
  std::string fullPath() const { return s.dataDrive + ":" + filePrefix + s.currentFileName; }

  std::string filePrefix = "I-";  // "" when the user left the name dialog
  int fileStatus = kProceed;
  std::string firstFileName;  // the first file of a merge
  std::optional<DataSet> fetched_;  // read whole, not yet the problem in memory
  std::string nameBefore_;          // the name of the problem in memory at the start
};

}  // namespace zor
