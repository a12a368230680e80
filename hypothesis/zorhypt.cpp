// ZORHYPT: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorHypt(Registry& r) {
  r.add("ZORHYPT", [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, "ZORHYPT", "ZORFULL"); });
}

}  // namespace zor
