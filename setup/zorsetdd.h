// ZORSETDD: the first program of a run and the I/O set-up of the data base
// menu. It reads the configuration file, lets the user change the drives, the
// monitor type and the colours, checks that the program disk is in the chosen
// drive, writes the file back when something changed, shows the notices at
// start-up and hands over.
#pragma once

#include <optional>
#include <string>

#include "framework/guard.h"
#include "framework/program.h"
#include "platform/files.h"

namespace zor {

class ZorSetdd : public Program {
 public:
  explicit ZorSetdd(Context& ctx) : Program(ctx) {}
  void run() override;

 protected:
  // The full-screen form of the insert-program-disk message.
  void showProgramDiskMessage() override;

 private:
  // The configuration file.
  void readConfigFile();
  std::optional<std::string> readConfigString(TextReader& in, int statement);
  std::optional<int> readConfigInteger(TextReader& in, int statement);
  void takeConfigString(std::string& field, const std::optional<std::string>& item,
                        bool (*valid)(const std::string&), const char* fallback);
  void takeConfigColor(int& field, const std::optional<int>& item, int highest, int fallback);
  void writeConfigFile();
  void showNotSavedMessage(int code);

  // The I/O set-up menu.
  void drawSetUpMenu();
  void runSetUpDialogue();
  void editDriveCount();
  void editDriveLetter(std::string& field, int col);
  void editMonitorType();
  void showFieldValue(int row, int col, const std::string& value, int color);
  void copyProgramDriveToDataDrive();
  bool checkProgramDisk();

  // The notices and the chart question.
  void showNotices();

  // The colour editor.
  void runColorEditor();
  void drawColorEditor();
  void askRestoreColors();
  void showCellValues();
  void showCellValue(int kind, int role, bool blinking);
  void showSamplePage(int kind);
  void showSampleWord(int kind, int role);
  int& colorOf(int kind, int role);

  bool changed_ = false;    // the configuration is to be written
  int retryCounter_ = 0;    // of the program-disk check
  bool readEnded_ = false;  // the configuration file ended before its 41 items
  int editKind_ = 0;        // colour editor cursor: screen kind 0-6
  int editRole_ = 0;        // and role 0-4
};

}  // namespace zor
