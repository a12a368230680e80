// ZORHYPT: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorHypt(Registry& r) {
  r.add(Programs::ZORHYPT, [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, Programs::ZORHYPT, Programs::ZORFULL); });
}

}  // namespace zor
