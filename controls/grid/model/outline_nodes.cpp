/*
 * Hit-tests a node's expand button at horizontal position X. With PreciseNodeClick off, any X
 * hits; otherwise X must lie in the node's level band, narrowed by edge offsets that depend on the
 * button type. Example: a flat button with indent 12 at level 2 hits for 16 < X < 28.
 */
#include "controls/grid/model/outline_nodes.h"

namespace {

// Far (g) and near (h) edge offsets of the button by its type.
void GlyphEdges(const TCellNode& Node, int& g, int& h) {
  switch (Node.NodeType()) {
    case cnFlat:
    case cnXP: g = 4, h = 4; break;
    case cn3D: g = 6, h = 0; break;
    case cnLeaf: g = 8, h = 2; break;
    case cnGlyph: {
      const bool empty = Node.ExpandGlyph().Width <= 0;
      g = empty ? 0 : Node.ExpandGlyph().Width / 2;
      h = empty ? 0 : 2;
      break;
    }
  }
}

}  // namespace

bool NodeGlyphHit(const TCellNode& Node, bool PreciseNodeClick, int Level, int X) {
  if (!PreciseNodeClick) return true;
  int g = 0, h = 0;
  GlyphEdges(Node, g, h);
  const int I = Node.NodeIndent();
  return h + (Level - 1) * I < X && X < g + Level * I;
}

bool NodeGlyphHitRightToLeft(const TCellNode& Node, bool PreciseNodeClick, int Level, int X, int Width,
                             int ScrollBarWidth) {
  if (!PreciseNodeClick) return true;
  int g = 0, h = 0;
  GlyphEdges(Node, g, h);
  const int I = Node.NodeIndent();
  // The band is mirrored from the right edge, with X moved by the scroll bar width. Example: flat,
  // indent 12, level 1, Width 200 and no scroll bar hits for 182 ≤ X < 200.
  return Width - 2 - Level * I - g <= X + ScrollBarWidth && X + ScrollBarWidth < Width - (Level - 1) * I;
}
