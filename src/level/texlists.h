// The sorted lists of wall texture names and flat names of one editing
// session, built from the master directory.
#ifndef ZEL_TEXLISTS_H
#define ZEL_TEXLISTS_H

#include <cstdint>

// Wall texture names, each its own 9-byte text, in strcmp order; always
// holds "-" (no texture) once read.
extern char **WTexture;
extern int16_t NumWTexture;
// Flat names from the F1 and F2 ranges, allocated and sorted the same way.
extern char **FTexture;
extern int16_t NumFTexture;

// Builds WTexture from TEXTURE1 and TEXTURE2; a missing lump adds no names.
void ReadWTextureNames();
// Frees every wall texture name and the list; safe when none is read.
void ForgetWTextureNames();
// Builds FTexture from the entries between F1_START/F1_END and F2_START/F2_END.
void ReadFTextureNames();
// Frees every flat name and the list; safe when none is read.
void ForgetFTextureNames();
// qsort comparison of two pointers to name pointers, as by strcmp.
int SortTextures(const void *a, const void *b);

#endif
