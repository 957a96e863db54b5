// Moved to core/memory.h; this forwarding header goes once every includer follows.
#include "core/memory.h"
