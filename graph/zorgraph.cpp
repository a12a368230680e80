// ZORGRAPH: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorGraph(Registry& r) {
  r.add("ZORGRAPH", [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, "ZORGRAPH", "ZORFULL"); });
}

}  // namespace zor
