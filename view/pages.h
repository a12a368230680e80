// The report pages of each module: what ZORVIEW prints for it in the
// information-entered section and in the results section. Each module's
// pages are in view/<module>_pages.cpp; a module that adds a calculation adds
// its pages there.
#pragma once

#include <string>

#include "framework/modules.h"
#include "view/report.h"

namespace zor::view {

// The column listing of the data table (the listing of most modules).
void printColumnListingPage(Report& r);
// The standard results: the result lines, then the result table when the
// record has one and the user asks for it.
void printStandardResults(Report& r);

struct ModulePages {
  // The problem's description (none: the section starts with the listing).
  void (*problemBlock)(Report& r) = nullptr;
  // The listing of the data table.
  void (*dataListing)(Report& r) = printColumnListingPage;
  // The results section, on the page the driver titled.
  void (*results)(Report& r) = printStandardResults;
  // The section titles: "Information Entered" and "Results", each followed
  // by what this returns for the problem.
  std::string (*informationSuffix)(const SharedState& s) = nullptr;
  std::string (*resultsSuffix)(const SharedState& s) = nullptr;
};

const ModulePages& pagesFor(Module m);

// The pages of the modules, one source each.
const ModulePages& dstaPages();
const ModulePages& hyptPages();
const ModulePages& chisPages();
const ModulePages& sregPages();
const ModulePages& mregPages();
const ModulePages& anovPages();
const ModulePages& nparPages();
const ModulePages& timsPages();
const ModulePages& dbasPages();

}  // namespace zor::view
