/*
 * Gives access by number to the configuration strings, keeps one snapshot of the whole state for a
 * set-up that is left early, and lists the state as text. The snapshot hangs on the state it
 * copies, so it must be kept before the problem is cleared, and restoring uses it up. For the
 * listing, each value goes through a small writer that drops the empty and zero ones.
 */
#include "framework/shared_state.h"

#include <sstream>

#include "framework/numbers.h"

namespace zor {

// Gives a reference to the field itself, so assigning to the result changes the state. Any k other
// than 0 to 3, negative ones included, falls to colorMonitor.
std::string& SharedState::configString(int k) {
  switch (k) {
    case 0: return driveCount;
    case 1: return programDrive;
    case 2: return dataDrive;
    case 3: return spareConfig;
    default: return colorMonitor;
  }
}

const std::string& SharedState::configString(int k) const {
  // The cast removes const just to share the switch above: that overload picks a member and writes
  // nothing, and the result goes out as const again.
  return const_cast<SharedState*>(this)->configString(k);
}

namespace {

class Dumper {
 public:
  void text(const std::string& name, const std::string& v) {
    if (!v.empty()) out_ << name << " = \"" << v << "\"\n";
  }
  void number(const std::string& name, double v) {
    if (v != 0) out_ << name << " =" << plainDouble(v) << "\n";
  }
  void single(const std::string& name, float v) {
    if (v != 0) out_ << name << " =" << plainSingle(v) << "\n";
  }
  void integer(const std::string& name, int v) {
    if (v != 0) out_ << name << " =" << plainInteger(v) << "\n";
  }
  template <typename A>
  void texts(const std::string& name, const A& a) {
    for (std::size_t i = 0; i < a.size(); ++i) text(name + "(" + std::to_string(i) + ")", a[i]);
  }
  template <typename A>
  void integers(const std::string& name, const A& a) {
    for (std::size_t i = 0; i < a.size(); ++i) integer(name + "(" + std::to_string(i) + ")", a[i]);
  }
  std::string str() const { return out_.str(); }

  std::ostringstream out_;
};

}  // namespace

void keepStateBeforeSetUp(SharedState& s) {
  // Dropping the older snapshot first keeps it out of the copy; otherwise each snapshot would hold
  // the one before it, in a growing chain.
  s.beforeSetUp.reset();
  s.beforeSetUp = std::make_shared<const SharedState>(s);
}

void restoreStateBeforeSetUp(SharedState& s) {
  if (!s.beforeSetUp) return;
  // This second owner keeps the snapshot alive through the assignment, which overwrites
  // s.beforeSetUp, the state's own hold on it. The snapshot was copied with an empty beforeSetUp,
  // so the state ends with none and a second restore does nothing.
  const std::shared_ptr<const SharedState> kept = s.beforeSetUp;
  s = *kept;
}

// Fields are named here by hand, so one added to the state shows up when a line for it is added
// too; beforeSetUp is not listed.
std::string dump(const SharedState& s) {
  Dumper d;
  d.text("driveCount", s.driveCount);
  d.text("programDrive", s.programDrive);
  d.text("dataDrive", s.dataDrive);
  d.text("spareConfig", s.spareConfig);
  d.text("colorMonitor", s.colorMonitor);
  d.text("entryMode", s.entryMode);
  d.text("moduleCode", s.moduleCode);
  d.text("moduleName", s.moduleName);
  d.text("moduleDescription1", s.moduleDescription1);
  d.text("moduleDescription2", s.moduleDescription2);
  d.texts("messages", s.messages);
  d.integers("background", s.background);
  d.integers("border", s.border);
  d.integers("messageColor", s.messageColor);
  d.integers("miscColor", s.miscColor);
  d.integers("inputColor", s.inputColor);
  d.integer("actionCode", s.actionCode);
  d.integer("dataState", s.dataState);
  d.integer("fileKind", s.fileKind);
  d.text("currentFileName", s.currentFileName);
  d.text("screenTitle", s.screenTitle);
  d.text("promptSuffix", s.promptSuffix);
  d.integer("titleColor", s.titleColor);
  d.integer("aids", s.aids ? 1 : 0);
  d.integer("levelCount", s.levelCount);
  d.integer("columnCount", s.columnCount);
  d.integers("pointCount", s.pointCount);
  d.texts("columnName", s.columnName);
  for (int k = 0; k <= 25; ++k) {
    for (int j = 0; j <= 100; ++j) {
      d.number("dataTable(" + std::to_string(k) + "," + std::to_string(j) + ")", s.dataTable[k][j]);
    }
  }
  for (int i = 0; i <= 10; ++i) {
    for (int j = 0; j <= 12; ++j) {
      d.single("summaryMatrix(" + std::to_string(i) + "," + std::to_string(j) + ")",
               s.summaryMatrix[i][j]);
    }
  }
  d.texts("formLabels", s.formLabels);
  d.integer("problemOption1", s.problemOption1);
  d.integer("problemOption2", s.problemOption2);
  d.integer("problemOption3", s.problemOption3);
  d.integers("setupList", s.setupList);
  d.number("alphaError", s.alphaError);
  d.single("degreesOfFreedom", s.degreesOfFreedom);
  d.integer("dependentVariable", s.dependentVariable);
  d.number("criticalF", s.criticalF);
  d.number("criticalValue", s.criticalValue);
  d.integer("observationCount", s.observationCount);
  const ResultsRecord& r = s.results;
  d.texts("resultLabel", r.resultLabel);
  // The call narrows the stored double to float, so a result such as 1e-50 becomes zero and is
  // left out.
  for (int k = 0; k <= 20; ++k) d.single("resultValue(" + std::to_string(k) + ")", r.resultValue[k]);
  for (int i = 0; i <= 20; ++i) {
    for (int j = 0; j <= 3; ++j) {
      d.single("resultTable(" + std::to_string(i) + "," + std::to_string(j) + ")", r.resultTable[i][j]);
    }
  }
  d.texts("tableRowLabel", r.tableRowLabel);
  d.texts("tableFormat", r.tableFormat);
  d.texts("tableTitle", r.tableTitle);
  d.texts("listFormat", r.listFormat);
  d.text("listNumberFormat", r.listNumberFormat);
  d.text("listYearFormat", r.listYearFormat);
  d.text("listBlankText", r.listBlankText);
  d.texts("listTitle", r.listTitle);
  d.integer("nullDecision", r.nullDecision);
  d.integer("resultCount", r.resultCount);
  d.integer("tableRows", r.tableRows);
  d.integer("tableColumns", r.tableColumns);
  return d.str();
}

}  // namespace zor
