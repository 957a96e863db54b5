// Moved to core/zel.h; this forwarding header goes once every includer follows.
#include "core/zel.h"
