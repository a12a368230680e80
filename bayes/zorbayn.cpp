// ZORBAYN: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorBayn(Registry& r) {
  r.add(Programs::ZORBAYN, [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, Programs::ZORBAYN, Programs::ZORMENU); });
}

}  // namespace zor
