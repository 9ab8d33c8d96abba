/*
 * Enumerations and small value types for the tree control's settings, drag and drop, hints and hit
 * testing. Most enumerations are stored in one byte. The two sets, TDragOperations and
 * THitPositions, keep their members as bits of an integer, where member n is bit n. THitInfo
 * gathers the results of one hit test.
 */
#pragma once
// The small value types of the tree's settings.
#include <cstdint>

#include "controls/tree/model/lazy_node.h"
#include "platform/gfx/geometry.h"

enum TLTButtonStyle : uint8_t { bsRectangle, bsTriangle };
enum TLTButtonFillMode : uint8_t { fmTreeColor, fmWindowColor, fmShaded, fmTransparent };
enum TLTLineStyle : uint8_t { lsCustomStyle, lsDotted, lsSolid };
enum TLTLineMode : uint8_t { lmNormal, lmBands };
enum TLTNodeAlignment : uint8_t { naFromBottom, naFromTop, naProportional };
enum TCheckImageKind : uint8_t {
  ckLightCheck,
  ckDarkCheck,
  ckLightTick,
  ckDarkTick,
  ckFlat,
  ckXP,
  ckCustom,
  ckSystemFlat,
  ckSystemDefault
};
enum TLTIncrementalSearch : uint8_t { isAll, isNone, isInitializedOnly, isVisibleOnly };
enum TLTSearchDirection : uint8_t { sdForward, sdBackward };
enum TLTSearchStart : uint8_t { ssAlwaysStartOver, ssLastHit, ssFocusedNode };
enum TLTDragImageKind : uint8_t { diComplete, diMainColumnOnly, diNoImage };
enum TLTDragType : uint8_t { dtOLE, dtVCL };
// What the application may hand over when the program's own drag starts;
// the tree owns it until the drag ends.
class TLTDragObject {
 public:
  virtual ~TLTDragObject() = default;
};
// TDragOperations stores these three members as bits of a byte, so several operations can be
// offered together.
enum TDragOperation : uint8_t { doCopy, doMove, doLink };
using TDragOperations = TEnumSet<TDragOperation, uint8_t>;
enum THintAnimationType : uint8_t { hatNone, hatFade, hatSlide, hatSystemDefault };
enum TLTHintMode : uint8_t { hmDefault, hmHint, hmHintAndDefault, hmTooltip };
enum TLTDrawSelectionMode : uint8_t { smDottedRectangle, smBlendedRectangle };
enum TLTOperationKind : uint8_t {
  okAutoFitColumns,
  okGetMaxColumnWidth,
  okSortNode,
  okSortTree,
  okExport,
  okExpand
};

// THitPositions stores these as bits of a uint32_t, so the 17 members use bits 0 to 16; a member
// numbered above 31 would not fit.
enum THitPosition : uint8_t {
  hiAbove,
  hiBelow,
  hiNowhere,
  hiOnItem,
  hiOnItemButton,
  hiOnItemButtonExact,
  hiOnItemCheckbox,
  hiOnItemIndent,
  hiOnItemLabel,
  hiOnItemLeft,
  hiOnItemRight,
  hiOnNormalIcon,
  hiOnStateIcon,
  hiToLeft,
  hiToRight,
  hiUpperSplitter,
  hiLowerSplitter
};
using THitPositions = TEnumSet<THitPosition, uint32_t>;

using TColumnIndex = int;
// The two markers are distinct negative values; THitInfo starts with NoColumn in its column until
// a hit sets one.
inline constexpr TColumnIndex NoColumn = -1;
inline constexpr TColumnIndex InvalidColumn = -2;

// A hit test's answer: the node under the point (null until one is set), the position classes as a
// set, the column and the tested point.
struct THitInfo {
  PLazyNode HitNode = nullptr;
  THitPositions HitPositions;
  TColumnIndex HitColumn = NoColumn;
  TPoint HitPoint;
};
