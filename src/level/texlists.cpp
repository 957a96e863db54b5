// The wall texture and flat name lists of an editing session.
#include "level/texlists.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/memory.h"
#include "wad/wads.h"
#include "core/zel.h"

char **WTexture = nullptr;
int16_t NumWTexture = 0;
char **FTexture = nullptr;
int16_t NumFTexture = 0;

namespace {

int32_t Little32(const unsigned char *p) {
  return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
}

// A new 9-byte text holding the 8-character name, terminated.
char *NewName(const char name[8]) {
  char *text = static_cast<char *>(GetMemory(9));
  strncpy(text, name, 8);
  text[8] = '\0';
  return text;
}

// Appends a name to a list, growing its array by one.
void AppendName(char ***list, int16_t *count, char *name) {
  if (*count == 32767) ProgError("too many texture names (at most 32767)");
  *list = static_cast<char **>(ResizeFarMemory(*list, (uint32_t)(*count + 1) * sizeof(char *)));
  (*list)[(*count)++] = name;
}

void FreeNames(char ***list, int16_t *count) {
  for (int16_t n = 0; n < *count; n++) FreeMemory((*list)[n]);
  FreeFarMemory(*list);
  *list = nullptr;
  *count = 0;
}

// Appends the names of a TEXTURE1 or TEXTURE2 lump to the wall list.
void AppendTextureLumpNames(MasterDirectory *lump) {
  char lumpname[9];
  EntryNameText(lump->dir.name, lumpname);
  int32_t size = lump->dir.size;
  unsigned char word[4];
  if (size < 4) ProgError("the %s lump is damaged (too short)", lumpname);
  BasicWadSeek(lump->wadfile, lump->dir.start);
  BasicWadRead(lump->wadfile, word, 4);
  int32_t count = Little32(word);
  // The count decides an allocation, so it must fit the lump it comes from.
  if (count < 0 || count > (size - 4) / 4) ProgError("the %s lump is damaged (%ld textures)", lumpname, (long)count);
  if (count == 0) return;
  unsigned char *offsets = static_cast<unsigned char *>(GetFarMemory((uint32_t)count * 4));
  for (int32_t done = 0; done < count;) {
    int32_t piece = count - done > 8192 ? 8192 : count - done;
    BasicWadRead(lump->wadfile, offsets + (size_t)done * 4, piece * 4);
    done += piece;
  }
  for (int32_t n = 0; n < count; n++) {
    int32_t offset = Little32(offsets + (size_t)n * 4);
    if (offset < 0 || offset > size - 8) {
      FreeFarMemory(offsets);
      ProgError("the %s lump is damaged (texture %ld lies outside it)", lumpname, (long)n);
    }
    char name[8];
    BasicWadSeek(lump->wadfile, lump->dir.start + offset);
    BasicWadRead(lump->wadfile, name, 8);
    AppendName(&WTexture, &NumWTexture, NewName(name));
  }
  FreeFarMemory(offsets);
}

// Appends the names of the entries after the start marker up to the end marker.
void AppendFlatRange(const char *start, const char *end) {
  MasterDirectory *marker = FindMasterDir(MasterDir, start);
  if (!marker) return;
  for (MasterDirectory *node = marker->next; node && !SameEntryName(node->dir.name, end); node = node->next)
    AppendName(&FTexture, &NumFTexture, NewName(node->dir.name));
}

}  // namespace

int SortTextures(const void *a, const void *b) {
  return strcmp(*static_cast<char *const *>(a), *static_cast<char *const *>(b));
}

void ReadWTextureNames() {
  RegisterFatalCleanup(ForgetWTextureNames);
  ForgetWTextureNames();
  printf("Reading wall texture names\n");
  const char no_texture[8] = {'-'};
  AppendName(&WTexture, &NumWTexture, NewName(no_texture));
  // Without TEXTURE1 the list holds only "-".
  if (MasterDirectory *t1 = FindMasterDir(MasterDir, "TEXTURE1")) AppendTextureLumpNames(t1);
  if (MasterDirectory *t2 = FindMasterDir(MasterDir, "TEXTURE2")) AppendTextureLumpNames(t2);
  qsort(WTexture, (size_t)NumWTexture, sizeof(char *), SortTextures);
}

void ForgetWTextureNames() { FreeNames(&WTexture, &NumWTexture); }

void ReadFTextureNames() {
  RegisterFatalCleanup(ForgetFTextureNames);
  ForgetFTextureNames();
  printf("Reading floor/ceiling texture names\n");
  // Without F1_START the first range gives no names.
  AppendFlatRange("F1_START", "F1_END");
  AppendFlatRange("F2_START", "F2_END");
  if (NumFTexture > 0) qsort(FTexture, (size_t)NumFTexture, sizeof(char *), SortTextures);
}

void ForgetFTextureNames() { FreeNames(&FTexture, &NumFTexture); }
