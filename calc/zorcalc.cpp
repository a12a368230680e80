// ZORCALC: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorCalc(Registry& r) {
  r.add("ZORCALC", [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, "ZORCALC", "ZORFULL"); });
}

}  // namespace zor
