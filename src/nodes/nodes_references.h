// The references a level must hold before the builder will write it: a
// file the game cannot load is refused, never saved as a success.
#ifndef ZEL_NODES_REFERENCES_H
#define ZEL_NODES_REFERENCES_H

// Refuses (ProgError, naming the first such object) a level with a linedef
// that names a missing vertex or sidedef or has no first sidedef, or with a
// sidedef that names a missing sector.
void CheckLevelReferences();

#endif
