/*
 * Maps a module to its table of page routines; a value without a case of its own falls to
 * dbasPages(), so a caller gets a table either way.
 */
#include "view/pages.h"

namespace zor::view {

const ModulePages& pagesFor(Module m) {
  switch (m) {
    case Module::DSTA: return dstaPages();
    case Module::HYPT: return hyptPages();
    case Module::CHIS: return chisPages();
    case Module::SREG: return sregPages();
    case Module::MREG: return mregPages();
    case Module::ANOV: return anovPages();
    case Module::NPAR: return nparPages();
    case Module::TIMS: return timsPages();
    default: return dbasPages();
  }
}

}  // namespace zor::view
