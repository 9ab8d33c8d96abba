#pragma once
// TFilterDropDown: how a grid's header filter list looks (size, colour,
// font) and the pictures of its filter buttons.
#include "platform/gfx/graphics.h"
#include "platform/ui/types.h"

class TFilterDropDown : public TObject {
 public:
  // The list tall enough for all entries and as wide as the widest one.
  bool AutoSize = false;
  // The list's size without AutoSize.
  int Height = 150, Width = 150;
  TColor Color = clWindow;
  // The list takes the column's width and left edge.
  bool ColumnWidth = false;
  TFont Font;
  // Fired when a button picture changes (the grid repaints).
  TNotifyEvent OnChange;

  // The filter button of a column without, and with, a filter condition;
  // empty: the grid's own funnel.
  const TBitmap& Glyph() const { return FGlyph; }
  void SetGlyph(const TBitmap& v);
  const TBitmap& GlyphActive() const { return FGlyphActive; }
  void SetGlyphActive(const TBitmap& v);

  // Copies everything but AutoSize from another TFilterDropDown; any other source: nothing.
  void Assign(const TObject* Source);

 private:
  TBitmap FGlyph, FGlyphActive;
};
