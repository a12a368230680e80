// ZORMENU: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorMenu(Registry& r) {
  r.add("ZORMENU", [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, "ZORMENU", "ZORMENU"); });
}

}  // namespace zor
