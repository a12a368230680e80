// ZORSETDD: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorSetdd(Registry& r) {
  r.add("ZORSETDD", [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, "ZORSETDD", "ZORMENU"); });
}

}  // namespace zor
