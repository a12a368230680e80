// ZORPRRA: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorPrra(Registry& r) {
  r.add(Programs::ZORPRRA, [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, Programs::ZORPRRA, Programs::ZORMENU); });
}

}  // namespace zor
