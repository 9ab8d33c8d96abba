#pragma once
// The grid's own cursors, drawn by the grid and known by their numbers: the
// pan cursors 8000 (neutral) to 8008, the select modes' 8010 (row), 8011
// (column), 8012 (all and resize) and the cell selector's 8014; and the pan
// mark shown where a middle-button pan started.
#include "platform/gfx/geometry.h"
#include "platform/gfx/graphics.h"
#include "platform/ui/types.h"

// 8000 neutral, 8001 down, 8002 left, 8003 right, 8004 up, 8005 up and
// right, 8006 up and left, 8007 down and right, 8008 down and left.
constexpr int kPanCursorNeutral = 8000, kPanCursorDownLeft = 8008;
constexpr int kCellSelectorCursor = 8014;
// The pan mark's side in pixels.
constexpr int kPanMarkSize = 26;

// The cursor of that number, made the first time it is asked for.
TCursor GridCursor(int Id);
// The direction a pan cursor points in (-1, 0 or 1 each); false for other numbers.
bool PanCursorDirection(int Id, int& DX, int& DY);
// The pan cursor of a direction.
int PanCursorId(int DX, int DY);
// The pan mark with its top-left corner at At: arrows for the directions the
// pan may take, on white.
void DrawPanMark(TCanvas& C, TPoint At, bool Horizontal, bool Vertical);
