// The five editable tables as plain bytes, wherever they are at the moment:
// in the far heap, or swapped out to a temporary file. Reading one never
// brings a swapped table back, so it works with the heap exhausted.
#ifndef ZEL_LEVELTABLES_H
#define ZEL_LEVELTABLES_H

#include <cstdint>
#include <string>

// The kinds of the five tables, in the order of their lumps in a file.
extern const int LevelTableKinds[5];
// The record size of a table's kind (10, 14, 30, 4 or 26); 0 for other kinds.
uint32_t LevelRecordSize(int kind);
// The number of records of a table.
int16_t LevelTableCount(int kind);

// Replaces *out by the table's records; false (and *out empty) when a
// swapped table's file cannot be read.
bool ReadLevelTableBytes(int kind, std::string *out);
// Whether the table holds exactly these bytes (same count, same records).
bool LevelTableEquals(int kind, const std::string &bytes);
// Replaces the table by the records in bytes (a whole number of records,
// at most 32767), in a new far block; the old block or swap file is freed.
// Nothing is declared needed, so the allocation may swap other tables out.
void ReplaceLevelTable(int kind, const std::string &bytes);

#endif
