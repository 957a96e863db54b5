// The edition being run.
#include "session/edition.h"

const Edition *CurrentEdition = nullptr;
