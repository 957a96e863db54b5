/*
 * Turns a finished build into the bytes of one lump, appended front to back and low byte first.
 * The sections have no offsets, only a count before each, so their order and field widths are the
 * format itself.
 */
#include "nodes/nodes_xnod.h"

#include "nodes/nodes_context.h"

namespace {

void Put16(std::vector<uint8_t> &out, uint16_t v) {
  out.push_back((uint8_t)v);
  out.push_back((uint8_t)(v >> 8));
}

void Put32(std::vector<uint8_t> &out, uint32_t v) {
  Put16(out, (uint16_t)v);
  Put16(out, (uint16_t)(v >> 16));
}

// A child number of the 16-bit form in the 32-bit one.
uint32_t WideChild(uint16_t child) {
  // The subsector flag moves from the 16-bit form's flag bit to bit 31 and the number stays:
  // subsector 5 becomes 0x80000005, while node 5 stays 5.
  return (child & BSP_SSECTOR_BIT) ? 0x80000000u | (uint32_t)(child & ~BSP_SSECTOR_BIT) : child;
}

}  // namespace

// Counts equal to the limits still fit the vanilla lumps.
bool NeedsExtendedNodes(const BspContext &b) { return b.num_psegs > BSP_MAX_SEGS || b.num_verts > BSP_MAX_VERTICES; }

std::vector<uint8_t> ExtendedNodesLump(const BspContext &b, int32_t level_vertices) {
  std::vector<uint8_t> out;
  out.reserve(16 + 8 * b.vertices.size() + 4 * (size_t)b.num_ssectors + 11 * (size_t)b.num_psegs +
              32 * (size_t)b.num_pnodes);
  for (char c : {'X', 'N', 'O', 'D'}) out.push_back((uint8_t)c);
  Put32(out, (uint32_t)level_vertices);
  Put32(out, (uint32_t)b.vertices.size());
  for (const Vertex &v : b.vertices) {
    // Whole map units become 16.16 fixed point, so 3 is written as 196608.
    Put32(out, (uint32_t)((int32_t)v.x * 65536));
    Put32(out, (uint32_t)((int32_t)v.y * 65536));
  }
  Put32(out, (uint32_t)b.num_ssectors);
  for (int32_t i = 0; i < b.num_ssectors; i++) Put32(out, (uint16_t)b.ssectors[i].num);
  Put32(out, (uint32_t)b.num_psegs);
  // Seg and vertex numbers past 32767 are kept in the 16-bit fields as
  // unsigned numbers.
  for (int32_t i = 0; i < b.num_psegs; i++) {
    const SegEntry &s = b.psegs[i];
    Put32(out, (uint16_t)s.start);
    Put32(out, (uint16_t)s.end);
    Put16(out, (uint16_t)s.linedef);
    out.push_back((uint8_t)s.flip);
  }
  Put32(out, (uint32_t)b.num_pnodes);
  for (int32_t i = 0; i < b.num_pnodes; i++) {
    const NodeEntry &n = b.pnodes[i];
    for (int16_t v : {n.x, n.y, n.dx, n.dy}) Put16(out, (uint16_t)v);
    for (int16_t v : n.rbox) Put16(out, (uint16_t)v);
    for (int16_t v : n.lbox) Put16(out, (uint16_t)v);
    // The right child comes before the left, as the boxes do above.
    Put32(out, WideChild(n.rchild));
    Put32(out, WideChild(n.lchild));
  }
  return out;
}
