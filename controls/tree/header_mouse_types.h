/*
 * Declares how a tree's header reports mouse activity: the kinds of spot a click can hit, the
 * record of one click, and the callback signatures for presses, clicks, moves, column drags,
 * cursor queries and width or height tracking. Parameters passed as bool& Allowed, TPoint&,
 * TCursor& or TLTHeaderHitInfo& are references, so a handler can change or read back that value.
 */
#pragma once
// What the header's mouse handling reports: where a click landed and the
// events a tree raises for presses, clicks, drags and tracking in its header.
#include <cstdint>
#include <functional>

#include "controls/tree/lazy_tree_types.h"
#include "platform/ui/types.h"

// Every event below takes the header only as a pointer, so this declaration is all they need.
class TLTHeader;

// These are kept as a set in TLTHeaderHitInfo, so one click can carry more than one of them at
// once.
enum TLTHeaderHitPosition : uint8_t { hhiNoWhere, hhiOnColumn, hhiOnIcon, hhiOnCheckbox };
using TLTHeaderHitPositions = TEnumSet<TLTHeaderHitPosition, uint8_t>;

// A click on the header: the header point (0 at the band's top), and the
// clickable column (-1 for none).
struct TLTHeaderHitInfo {
  // Header coordinates, with Y measured from the top of the header band.
  int X = 0, Y = 0;
  TMouseButton Button = mbLeft;
  TShiftState Shift = 0;
  // Stays NoColumn when the click lands on no clickable column.
  TColumnIndex Column = NoColumn;
  // Starts as the set holding only hhiNoWhere.
  TLTHeaderHitPositions HitPosition{hhiNoWhere};
};

using TLTHeaderClickEvent = std::function<void(TLTHeader* Sender, const TLTHeaderHitInfo& HitInfo)>;
using TLTHeaderMouseEvent =
    std::function<void(TLTHeader* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TLTHeaderMouseMoveEvent = std::function<void(TLTHeader* Sender, TShiftState Shift, int X, int Y)>;
using TLTHeaderDraggingEvent = std::function<void(TLTHeader* Sender, TColumnIndex Column, bool& Allowed)>;
using TLTHeaderDraggedEvent = std::function<void(TLTHeader* Sender, TColumnIndex Column, int OldPosition)>;
using TLTHeaderDraggedOutEvent =
    std::function<void(TLTHeader* Sender, TColumnIndex Column, const TPoint& DropPosition)>;
using TLTGetHeaderCursorEvent = std::function<void(TLTHeader* Sender, TCursor& Cursor)>;
using TLTColumnWidthTrackingEvent = std::function<void(
    TLTHeader* Sender, TColumnIndex Column, TShiftState Shift, TPoint& TrackPoint, TPoint P, bool& Allowed)>;
using TLTColumnNotifyShiftEvent =
    std::function<void(TLTHeader* Sender, TColumnIndex Column, TShiftState Shift)>;
using TLTHeaderNotifyColumnEvent = std::function<void(TLTHeader* Sender, TColumnIndex Column)>;
using TLTHeaderHeightTrackingEvent =
    std::function<void(TLTHeader* Sender, TPoint& P, TShiftState Shift, bool& Allowed)>;
using TLTHeaderShiftEvent = std::function<void(TLTHeader* Sender, TShiftState Shift)>;
using TLTHeaderNotifyEvent = std::function<void(TLTHeader* Sender)>;
using TLTCanSplitterResizeColumnEvent =
    std::function<void(TLTHeader* Sender, TPoint P, TColumnIndex Column, bool& Allowed)>;
using TLTCanSplitterResizeHeaderEvent = std::function<void(TLTHeader* Sender, TPoint P, bool& Allowed)>;
using TLTColumnWidthDblClickResizeEvent =
    std::function<void(TLTHeader* Sender, TColumnIndex Column, TShiftState Shift, TPoint P, bool& Allowed)>;
