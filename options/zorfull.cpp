// ZORFULL: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorFull(Registry& r) {
  r.add("ZORFULL", [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, "ZORFULL", "ZORMENU"); });
}

}  // namespace zor
