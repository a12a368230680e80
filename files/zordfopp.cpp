// ZORDFOPP: not yet available.
#include <memory>

#include "framework/placeholder.h"
#include "framework/programs.h"

namespace zor {

void registerZorDfopp(Registry& r) {
  r.add("ZORDFOPP", [](Context& ctx) { return std::make_unique<PlaceholderProgram>(ctx, "ZORDFOPP", "ZORFULL"); });
}

}  // namespace zor
