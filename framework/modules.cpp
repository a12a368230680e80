/*
 * Looks modules up in the kModules table and ties them to the shared state block, where the
 * current module is kept only as its code text. Selecting writes that text, and later calls turn
 * it back into the constant to pick the module's own clearing.
 */
#include "framework/modules.h"

#include "framework/data_table.h"
#include "framework/modules/anov.h"
#include "framework/modules/chis.h"
#include "framework/modules/dsta.h"
#include "framework/modules/hypt.h"
#include "framework/modules/mreg.h"
#include "framework/modules/npar.h"
#include "framework/modules/sreg.h"
#include "framework/modules/tims.h"

namespace zor {

namespace {

// Stands in when no row matches, so moduleInfo can return a reference that is valid for the whole
// run.
constexpr ModuleInfo kNone{Module::None, "", "", "", "", Programs::ZORMENU, 0, {}};

}  // namespace

const ModuleInfo& moduleInfo(Module m) {
  for (const ModuleInfo& info : kModules) {
    if (info.module == m) return info;
  }
  return kNone;
}

std::string_view moduleCodeOf(Module m) { return moduleInfo(m).code; }

Module moduleOf(const SharedState& s) {
  for (const ModuleInfo& info : kModules) {
    if (info.code == s.moduleCode) return info.module;
  }
  return Module::None;
}

// Module::None writes empty texts, and moduleOf then reads None again.
void selectModule(SharedState& s, Module m) {
  const ModuleInfo& info = moduleInfo(m);
  s.moduleCode = info.code;
  s.moduleName = info.name;
  s.moduleDescription1 = info.description1;
  s.moduleDescription2 = info.description2;
}

void clearWorkAreas(SharedState& s) {
  switch (moduleOf(s)) {
    case Module::DSTA: return dsta::clearWorkAreas(s);
    case Module::HYPT: return hypt::clearWorkAreas(s);
    case Module::CHIS: return chis::clearWorkAreas(s);
    case Module::SREG: return sreg::clearWorkAreas(s);
    case Module::MREG: return mreg::clearWorkAreas(s);
    case Module::ANOV: return anov::clearWorkAreas(s);
    case Module::NPAR: return npar::clearWorkAreas(s);
    case Module::TIMS: return tims::clearWorkAreas(s);
    // Reached by DBAS, PROB, RAND and BAYN, and by a code that matches no module.
    default: return clearSetupList(s);
  }
}

}  // namespace zor
