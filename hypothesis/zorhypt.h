// ZORHYPT: the hypothesis problem form. The attribute form (sides, limit,
// variance, means or proportions, populations, matched samples, equal
// variances, null hypothesis), the raw-or-summary question, the summary form,
// the choice of the data columns of a fetched file, the test statistics form
// and the save question of newly typed data.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/hypt.h"
#include "framework/program.h"

namespace zor {

class ZorHypt : public Program {
 public:
  explicit ZorHypt(Context& ctx) : Program(ctx) {}
  void run() override;

  // How an input of the forms ended: with a value, or by an arrow key or F.
  enum class Move { Value, Up, Down, Finish };

 private:
  // ---- the form's inputs (form_input.cpp)
  struct Choice {
    Move move = Move::Value;
    char answer = 0;
  };
  struct Number {
    Move move = Move::Value;
    double value = 0;  // the typed text's value
  };
  // The first character typed, upper-cased, one of allowed; the current
  // answer is offered as typed text. Refused answers are asked again.
  Choice formChoice(std::string_view allowed, char current);
  // A number within lo..hi (commas removed, 0 only as "0"); the current
  // value is offered as typed text.
  Number formNumber(float lo, float hi, const std::string& current);

  // ---- the attribute form (attribute_form.cpp)
  void attributeForm();
  void drawAttributeForm();
  void redrawAttributeItems();
  void drawItem(int item);
  void drawOriginalValues();
  std::string answerText(int item) const;
  bool itemBlanked(int item) const;
  bool itemSkipped(int item) const;
  int nextItem(int item, bool up) const;
  void showItemHelp(int item);
  void askItem(int item, Move& move);
  bool attributesValid();
  void showFormMessage(std::string_view line1, std::string_view line2);

  // ---- raw or summary data, the summary form (summary_form.cpp)
  void askRawOrSummary();
  void summaryForm();
  void drawSummaryForm();
  int summaryGroup(int item) const;
  std::string summaryValueText(int item) const;
  void drawSummaryItem(int item);
  void summaryItem(int item, Move& move);

  // ---- data from a data file (data_columns.cpp)
  void refuseUnfitFile();
  void chooseDataColumns();
  void listFileColumns();
  void moveDataIntoPosition();
  void checkProportionValues();
  [[noreturn]] void refuseFile(const std::vector<std::string>& reason);

  // ---- labels, the test statistics form, the save question (zorhypt.cpp, statistics_form.cpp)
  void buildLabels();
  void setStatisticLabel();
  std::string criticalValueAid() const;
  void testStatisticsForm();
  void askStatistic(int row, float lo, float hi, double& field);
  [[noreturn]] void saveQuestion();

  bool editing() const { return s.dataState == 1; }
  bool twoSided() const { return hypt::isTwoSided(s); }
  bool proportions() const { return hypt::isProportions(s); }
  bool twoUnmatched() const { return hypt::isTwoUnmatched(s); }

  // The answers of the attribute form as they were when editing began.
  std::array<std::string, 10> originalAnswers_{};
  // The summary statistics as they were when editing began, by item.
  std::array<std::string, 7> originalSummary_{};
  int fileColumns_ = 0;  // the columns of the fetched data file
};

}  // namespace zor
