// What the start step puts into the shared state block before the first
// program runs: the title line, the prompt suffix, the message table and the
// colours in effect until the configuration file has been read.
#pragma once

#include "framework/shared_state.h"

namespace zor {

// The colour defaults of a colour monitor and of a monochrome one.
void loadColorDefaults(SharedState& s);
void loadMonochromeDefaults(SharedState& s);

// Title, prompt suffix, messages, the colour defaults and entryMode ZORCHART.
void prepareStartState(SharedState& s);

}  // namespace zor
