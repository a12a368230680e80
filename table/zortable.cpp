// ZORTABLE: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorTable(Registry& r) {
  r.add("ZORTABLE", [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, "ZORTABLE", "ZORFULL"); });
}

}  // namespace zor
