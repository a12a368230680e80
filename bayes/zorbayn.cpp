// ZORBAYN: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorBayn(Registry& r) {
  r.add("ZORBAYN", [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, "ZORBAYN", "ZORMENU"); });
}

}  // namespace zor
