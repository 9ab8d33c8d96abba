/*
 * Defines what header painting hands to owner-draw handlers: the drop-mark side, the paintable
 * elements and one THeaderPaintInfo per cell. The query event marks the elements a handler takes
 * over, and the advanced event then receives exactly that set to paint.
 */
#pragma once
// What the painting of the header passes to the owner-draw events.
#include <cstdint>
#include <functional>

#include "controls/tree/lazy_tree_columns.h"
#include "platform/gfx/graphics.h"

enum TLTDropMarkMode : uint8_t { dmmNone, dmmLeft, dmmRight };
// Kept as a set, so one query can claim any mix of these.
enum THeaderPaintElement : uint8_t { hpeBackground, hpeDropMark, hpeHeaderGlyph, hpeSortGlyph, hpeText };
using THeaderPaintElements = TEnumSet<THeaderPaintElement, uint8_t>;

struct THeaderPaintInfo {
  TCanvas* TargetCanvas = nullptr;
  // Null for the band's background.
  TLazyTreeColumn* Column = nullptr;
  // The cell's rectangle, or the whole band for the background.
  TRect PaintRectangle{};
  TRect TextRectangle{};
  bool IsHoverIndex = false, IsDownIndex = false, IsEnabled = false, ShowHeaderGlyph = false,
       ShowSortGlyph = false, ShowRightBorder = false;
  TLTDropMarkMode DropMark = dmmNone;
  TPoint GlyphPos{}, SortGlyphPos{};
};

using TLTHeaderPaintEvent =
    std::function<void(TLTHeader* Sender, TCanvas& HeaderCanvas, TLazyTreeColumn* Column, const TRect& R,
                       bool Hover, bool Pressed, TLTDropMarkMode DropMark)>;
using TLTHeaderPaintQueryElementsEvent =
    std::function<void(TLTHeader* Sender, THeaderPaintInfo& PaintInfo, THeaderPaintElements& Elements)>;
using TLTAdvancedHeaderPaintEvent =
    std::function<void(TLTHeader* Sender, THeaderPaintInfo& PaintInfo, THeaderPaintElements Elements)>;
