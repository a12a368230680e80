// ZORVIEW: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorView(Registry& r) {
  r.add("ZORVIEW", [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, "ZORVIEW", "ZORFULL"); });
}

}  // namespace zor
