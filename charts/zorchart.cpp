// ZORCHART: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorChart(Registry& r) {
  r.add("ZORCHART", [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, "ZORCHART", ""); });
}

}  // namespace zor
