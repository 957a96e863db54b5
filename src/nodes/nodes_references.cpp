#include "nodes/nodes_references.h"

#include "level/levels.h"
#include "level/swapmem.h"
#include "core/zel.h"

void CheckLevelReferences() {
  ObjectsNeeded(KIND_LINEDEF, KIND_SIDEDEF, 0);
  for (int32_t n = 0; n < NumLineDefs; n++) {
    const LineDef &ld = LineDefs[n];
    if (ld.start < 0 || ld.start >= NumVertexes || ld.end < 0 || ld.end >= NumVertexes)
      ProgError("LineDef #%ld refers to a vertex that does not exist", (long)n);
    if (ld.sidedef1 < -1 || ld.sidedef1 >= NumSideDefs || ld.sidedef2 < -1 || ld.sidedef2 >= NumSideDefs)
      ProgError("LineDef #%ld refers to a SideDef that does not exist", (long)n);
    // The game gives every linedef the sector of its first side; without
    // one it reads no sector and crashes.
    if (ld.sidedef1 == -1) ProgError("LineDef #%ld has no first SideDef", (long)n);
  }
  for (int32_t n = 0; n < NumSideDefs; n++) {
    const SideDef &sd = SideDefs[n];
    if (sd.sector < 0 || sd.sector >= NumSectors)
      ProgError("SideDef #%ld refers to a sector that does not exist", (long)n);
  }
}
