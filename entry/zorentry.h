// ZORENTRY: problem set-up for keyboard entry, the checks of a problem typed
// in the table editor or fetched from the data disk, and the edit menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/program.h"

namespace zor {

class ZorEntry : public Program {
 public:
  explicit ZorEntry(Context& ctx) : Program(ctx) {}
  void run() override;

  // The two modes of the entry form.
  enum class FormMode { Names, Counts };

 private:
  // ---- the entry dispatch and the new-problem sequence
  void newProblemSequence();
  void reportUnknownMode();
  // The first question of a keyboard set-up also takes Esc, which leaves the
  // set-up with the problem in memory as it was before it.
  char readSetUpChoice(std::string_view allowed);
  float readSetUpNumber(float lo, float hi);
  [[noreturn]] void leaveSetUp();
  bool firstQuestion_ = false;  // the set-up's first question is being asked

  // ---- question routines
  void askModuleOptions();
  void askAnalysisMethod(bool classical);
  void askColumnCount();
  void askGroupCounts();
  void askPointCount();
  void entryForm(FormMode mode, int lo = 1, int hi = 100);
  struct FormShape;
  void drawEntryForm(const FormShape& form);
  void editEntryForm(const FormShape& form);
  void showFormField(const FormShape& form, int k);
  void showFormLimits(const FormShape& form);
  void askSingleName();
  void askAlpha();
  void computeDegreesOfFreedom();
  void askCriticalValue();
  void askCriticalF();
  void askSetupConfirmation();

  // ---- completing and checking
  void fetchedProblemSequence();
  void typedProblemSequence();
  void showFileData();
  void selectColumns();
  void moveColumnsIntoPlace();
  void categorizeData();
  void checkPointRange();
  void checkGroupIntervals();
  void checkPercentTotals();
  void checkRegressionData();
  void askRegressionSetup(bool statisticsToo);
  void askSteppingSequence();
  [[noreturn]] void rejectProblem();
  [[noreturn]] void refuseFile(const std::vector<std::string>& reason);
  [[noreturn]] void sendBackForAnotherFile();
  [[noreturn]] void saveQuestion();

  // ---- the edit menu
  void editSequence();
  struct EditItem {
    std::string text;
    std::string code;
  };
  std::vector<EditItem> editItems() const;
  int showEditMenu(const std::vector<EditItem>& items);
  void editTestStatistics();
  void editAnalysisType();
  void alphaEdit(int row);

  // ---- screen helpers
  void entryClear();
  void atIndent(std::string_view text);
  void atColumn(int column, std::string_view text);
  void lineEnds(int k);
  void toAnswer();
  void blankRows(int from, int to);
  bool is(Module module) const { return isModule(s, module); }
  bool isAny(std::initializer_list<Module> modules) const;

  static constexpr int kIndent = 5;
  static constexpr int kAnswerColumn = 60;
};

}  // namespace zor
