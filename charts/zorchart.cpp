// ZORCHART: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorChart(Registry& r) {
  r.add(Programs::ZORCHART, [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, Programs::ZORCHART, std::nullopt); });
}

}  // namespace zor
