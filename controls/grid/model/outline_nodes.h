#pragma once
// Bookkeeping of outline nodes that needs no grid: where a node's button
// lies for a click.
#include "controls/grid/model/grid_settings.h"

// Whether client X hits the node button of a row at Level (left to right).
// Without PreciseNodeClick any X counts.
bool NodeGlyphHit(const TCellNode& Node, bool PreciseNodeClick, int Level, int X);
// Right to left: the button mirrored from the control's right edge, less a
// vertical scroll bar of ScrollBarWidth.
bool NodeGlyphHitRightToLeft(const TCellNode& Node, bool PreciseNodeClick, int Level, int X, int Width,
                             int ScrollBarWidth);
