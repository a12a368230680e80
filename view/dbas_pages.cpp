// ZORVIEW: a data file of the data base module is listed as it stands, with
// no problem description and no results.
#include "view/pages.h"

namespace zor::view {

const ModulePages& dbasPages() {
  static const ModulePages pages{};
  return pages;
}

}  // namespace zor::view
