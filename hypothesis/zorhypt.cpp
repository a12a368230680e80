// ZORHYPT's course by entry mode: "" a new problem from the keyboard, "NEW"
// raw data just typed in the table editor, "DATA" a problem fetched from a
// data file, "EDIT" a problem being edited.
#include "hypothesis/zorhypt.h"

#include <memory>

#include "framework/modules/hypt.h"
#include "framework/programs.h"
#include "framework/screen_art.h"
#include "platform/glyphs.h"

namespace zor {

void ZorHypt::run() {
  const std::string mode = s.entryMode;
  const bool fetched = mode == entry_mode::kData;
  if (fetched || mode == entry_mode::kNew) s.dataState = 0;
  if (fetched) {
    // The number of populations is asked of the form, not taken from the
    // file's column count.
    fileColumns_ = s.columnCount;
    refuseUnfitFile();
    s.columnCount = 0;
  }
  if (mode != entry_mode::kNew) attributeForm();
  if (fetched) chooseDataColumns();
  // After the data check, which may have made proportions means.
  buildLabels();
  if (mode == entry_mode::kNone && s.dataState == 0) {
    askRawOrSummary();
    summaryForm();
  } else if (mode == entry_mode::kEdit && hypt::isSummaryData(s)) {
    summaryForm();
  }
  setStatisticLabel();
  testStatisticsForm();
  s.dataState = 1;
  if (mode == entry_mode::kEdit && !hypt::isSummaryData(s)) handOverWithRetry(Programs::ZORENTRY);
  if (fetched || hypt::isSummaryData(s)) handOverWithRetry(Programs::ZORFULL);
  saveQuestion();
}

// The texts of the information report and the statistic labels of the
// summary form; afterwards the answers that do not apply are cleared.
void ZorHypt::buildLabels() {
  s.formLabels[hypt::label::kAlphaError] = "Alpha Error:";
  s.formLabels[hypt::label::kNullHypothesis] = "Population Mean:";
  s.formLabels[hypt::label::kProcedureTitle] = "Test Procedure:";
  if (twoSided()) {
    s.formLabels[hypt::label::kProcedure] = "Two Sided";
  } else {
    s.formLabels[hypt::label::kProcedure] = hypt::isLowerLimit(s) ? "One Sided - Lower Limit" : "One Sided - Upper Limit";
  }
  std::vector<std::string> labels;
  auto add = [&](const std::string& what, bool perGroup) {
    if (perGroup) {
      labels.push_back(what + " for Group 1:");
      labels.push_back(what + " for Group 2:");
    } else {
      labels.push_back(what + ":");
    }
  };
  add("Sample Size", twoUnmatched());
  add(proportions() ? "Sample Proportion" : "Sample Mean", hypt::isTwoPopulations(s));
  if (!proportions()) add("Standard Deviation", twoUnmatched());
  const std::size_t first = hypt::label::kFirstStatistic;
  for (std::size_t k = first; k < s.formLabels.size(); ++k) {
    s.formLabels[k] = k - first < labels.size() ? labels[k - first] : std::string();
  }
  s.setupList[hypt::setup::kLabelCount] = static_cast<int>(labels.size());
  if (twoSided()) s.setupList[hypt::setup::kTail] = 0;
  if (s.columnCount == 1) s.problemOption3 = hypt::kOnePopulation;
  if (s.columnCount == 1 || hypt::isMatched(s)) s.setupList[hypt::setup::kEqualVariances] = 0;
}

namespace {

const ScreenArt& saveQuestionArt() {
  using namespace glyph;
  static const ScreenArt art = {
      {21, 3, pen::misc, text({doubleTopLeft, {doubleHorizontal, 73}, doubleTopRight})},
      {22, 3, pen::misc, text({doubleVertical}) + std::string(73, ' ') + text({doubleVertical}), 2},
      {24, 3, pen::misc, text({doubleBottomLeft, {doubleHorizontal, 73}, doubleBottomRight})},
  };
  return art;
}

}  // namespace

// Newly typed raw data may be saved in a data file.
void ZorHypt::saveQuestion() {
  drawArt(ui, saveQuestionArt());
  ui.useMessage();
  const std::string question =
      s.entryMode == entry_mode::kEdit ? "Save edited data in a disk file? Y/N" : "Create a disk file with this new data? Y/N";
  con.printAt(22, 4, " Want to " + question + " & " + s.promptSuffix);
  const char answer = ui.readChoice("YN");
  s.entryMode.clear();
  if (answer == 'Y') {
    s.fileKind = 1;
    s.actionCode = file_action::kSaveAsName;
    handOverWithRetry(Programs::ZORDFOPP);
  }
  handOverWithRetry(Programs::ZORFULL);
}

void registerZorHypt(Registry& r) {
  r.add(Programs::ZORHYPT, [](Context& ctx) { return std::make_unique<ZorHypt>(ctx); });
}

}  // namespace zor
