// Moved to core/format.h; this forwarding header goes once every includer follows.
#include "core/format.h"
