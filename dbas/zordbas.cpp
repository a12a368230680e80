// ZORDBAS: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorDbas(Registry& r) {
  r.add(Programs::ZORDBAS, [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, Programs::ZORDBAS, Programs::ZORMENU); });
}

}  // namespace zor
