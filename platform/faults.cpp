/*
 * Finds the first due fault in the order added, using up its counts on the way.
 */
#include "platform/faults.h"

#include "platform/dosname.h"
#include "platform/failure.h"

namespace zor {

void FaultPlan::check(FileOp op, std::string_view name) {
  if (const Fault* f = strike(op, name)) throw DeviceError(f->code);
}

const Fault* FaultPlan::strike(FileOp op, std::string_view name) {
  for (auto& f : faults_) {
    if (f.op != op || f.times == 0) continue;
    if (!f.pattern.empty() && !dos::matches(f.pattern, name)) continue;
    // With skip 2 and times 1, the third match strikes; a skipped fault leaves later ones their
    // turn.
    if (f.skip > 0) {
      --f.skip;
      continue;
    }
    if (f.times > 0) --f.times;
    return &f;
  }
  return nullptr;
}

}  // namespace zor
