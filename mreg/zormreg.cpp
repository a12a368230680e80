// ZORMREG: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorMreg(Registry& r) {
  r.add(Programs::ZORMREG, [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, Programs::ZORMREG, Programs::ZORFULL); });
}

}  // namespace zor
