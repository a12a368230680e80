#include "framework/modules.h"

namespace zor {

namespace {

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

void selectModule(SharedState& s, Module m) {
  const ModuleInfo& info = moduleInfo(m);
  s.moduleCode = info.code;
  s.moduleName = info.name;
  s.moduleDescription1 = info.description1;
  s.moduleDescription2 = info.description2;
}

}  // namespace zor
