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
#include "framework/output.h"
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

  // The data base functions, by entryMode (files/data_base.cpp).
  [[noreturn]] void runDataBaseFunction();
  // "VIEW an Input file or an Output file?": the prefix and fileKind.
  void askFileKind();
  // A data file for the viewer or the editor, or the data in memory.
  [[noreturn]] void fetchForViewing();
  // A results file listed on the screen or the printer.
  void listResultsFile();
  enum class ListingEnd { Complete, Retry, Abort };
  ListingEnd listResults(OutputRun& out, bool& started);
  void eraseFile();
  Resume eraseFailed(Failure f);
  // "Want to use current data in memory?": 'Y' or 'N'.
  char askUseDataInMemory();
  // The data in memory cleared: before a file fetched for viewing takes
  // their place, and when merged files are abandoned.
  void clearDataInMemory();
  // The name dialog and the file check, again after "go back"; false when
  // the user left the dialog or chose Abort.
  bool nameAndCheckFile();
  // The first file of a restructure or a merge, fetched or taken from
  // memory; the user leaving the dialogs ends in the data base menu.
  void getFirstFile(int action);
  void showReshapeRefusal(std::string_view firstLine);
  [[noreturn]] void restructure();
  void drawRestructureScreen();
  void printRestructureRow(int k);
  void addColumn(int k);
  void deleteColumn(int k);
  void changeColumnLength(int k);
  int askPointCount(int k, bool change);
  [[noreturn]] void saveRestructuredFile();
  [[noreturn]] void merge();
  // The second file read whole into its own data set; false when the user
  // gave up after a failure or the file was refused.
  bool readSecondFile(DataSet& second);
  void showMergeOverview(const DataSet& second);
  void printColumnBlocks(const std::vector<DataColumn>& columns, bool gap);
  void printColumnBlock(const std::vector<DataColumn>& columns, std::size_t from, std::size_t to);
  void mergeSideBySide(const DataSet& second);
  void mergeBelow(const DataSet& second);
  [[noreturn]] void saveMergedFiles();

  // Fetch or save, by actionCode: name, check, transfer, hand-over. When no
  // file is taken or written the problem in memory keeps nameIfNoFile.
  [[noreturn]] void fetchOrSave(const std::string& nameIfNoFile);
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
  // The data set fetched becomes the problem in memory.
  void commitFetched();
  bool saveDataSet();
  Resume transferFailed(Failure f, bool reading);
  void showStandbyBox();
  void showTransferDone(bool fetched);
  // The two-column check of MREG and ANOV, on the data fetched or saved;
  // false when it refused them.
  bool twoColumnCheck();

  [[noreturn]] void handOverAfterLeaving();
  [[noreturn]] void handOverAfterTransfer();

  // How the screens name a data set: by its file's name, or as the data in
  // memory when it is no file's.
  static std::string shownSetName(const std::string& name);
  // clearScreenWithTitle in the current kind; kind 4 in this program's variant.
  void clearScreen();
  bool isSave() const { return s.actionCode == file_action::kSaveAsName || s.actionCode == file_action::kSaveCurrent; }
  std::string fullPath() const { return s.dataDrive + ":" + filePrefix + s.currentFileName; }

  std::string filePrefix = "I-";  // "" when the user left the name dialog
  int fileStatus = kProceed;
  std::string firstFileName;  // the first file of a merge
  std::optional<DataSet> fetched_;  // read whole, not yet the problem in memory
  std::string nameBefore_;          // the name of the problem in memory when no file is taken or written
};

}  // namespace zor
