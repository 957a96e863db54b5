// What makes the program zelh: its edition record.
#ifndef ZEL_EDIT_EDITION_H
#define ZEL_EDIT_EDITION_H

struct Edition;

// The edition of zelh.
extern const Edition ZelhEdition;

#endif
