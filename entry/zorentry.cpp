// ZORENTRY: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorEntry(Registry& r) {
  r.add("ZORENTRY", [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, "ZORENTRY", "ZORFULL"); });
}

}  // namespace zor
