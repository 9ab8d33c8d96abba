#pragma once
// What the painting of the tree passes around: the paint options of one
// pass, the line types of a node's indentation steps and the record that
// travels from painter to painter for one cell.
#include <cstdint>
#include <functional>
#include <vector>

#include "controls/tree/lazy_tree_types.h"
#include "controls/tree/model/lazy_node.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/image_list.h"
#include "platform/ui/types.h"

enum TLTInternalPaintOption : uint8_t {
  poBackground,
  poColumnColor,
  poDrawFocusRect,
  poDrawSelection,
  poDrawDropMark,
  poGridLines,
  poMainOnly,
  poSelectedOnly,
  poUnbuffered
};
using TLTInternalPaintOptions = TEnumSet<TLTInternalPaintOption, uint16_t>;

enum TLTLineType : uint8_t {
  ltNone,
  ltBottomRight,
  ltTopDown,
  ltTopDownRight,
  ltRight,
  ltTopRight,
  ltLeft,
  ltLeftBottom
};
// One line type per indentation step, from the outermost level inwards.
using TLTLineImage = std::vector<TLTLineType>;

enum TLTImageKind : uint8_t { ikNormal, ikSelected, ikState, ikOverlay };
enum TLTImageInfoIndex : uint8_t { iiNormal, iiState, iiCheck, iiOverlay };
enum TItemEraseAction : uint8_t { eaColor, eaDefault, eaNone };
enum TLTCellPaintMode : uint8_t { cpmPaint, cpmGetContentMargin };
enum TLTDropMode : uint8_t { dmNowhere, dmAbove, dmOnNode, dmBelow };

// Left and right swapped (right-to-left reading); centred stays.
inline TAlignment MirroredAlignment(TAlignment A) {
  return A == taLeftJustify ? taRightJustify : A == taRightJustify ? taLeftJustify : A;
}

struct TLTImageInfo {
  int Index = -1;
  int XPos = 0, YPos = 0;
  bool Ghosted = false;
  TCustomImageList* Images = nullptr;
};

struct TLTPaintInfo {
  TCanvas* Canvas = nullptr;
  // The bitmap Canvas draws on, for blending; null when there is none.
  TBitmap* Surface = nullptr;
  TLTInternalPaintOptions PaintOptions;
  PLazyNode Node = nullptr;
  TColumnIndex Column = NoColumn;
  int Position = 0;
  TRect CellRect{}, ContentRect{};
  int NodeWidth = 0;
  TAlignment Alignment = taLeftJustify, CaptionAlignment = taLeftJustify;
  TBiDiMode BidiMode = bdLeftToRight;
  TPoint BrushOrigin{};
  TLTImageInfo ImageInfo[4];
};

class TBaseLazyTree;

using TLTPaintEvent = std::function<void(TBaseLazyTree* Sender, TCanvas& TargetCanvas)>;
using TLTBeforeItemEraseEvent =
    std::function<void(TBaseLazyTree* Sender, TCanvas& TargetCanvas, PLazyNode Node, const TRect& ItemRect,
                       TColor& ItemColor, TItemEraseAction& EraseAction)>;
using TLTAfterItemEraseEvent =
    std::function<void(TBaseLazyTree* Sender, TCanvas& TargetCanvas, PLazyNode Node, const TRect& ItemRect)>;
using TLTBeforeItemPaintEvent = std::function<void(TBaseLazyTree* Sender, TCanvas& TargetCanvas,
                                                   PLazyNode Node, const TRect& ItemRect, bool& CustomDraw)>;
using TLTAfterItemPaintEvent = TLTAfterItemEraseEvent;
using TLTBeforeCellPaintEvent =
    std::function<void(TBaseLazyTree* Sender, TCanvas& TargetCanvas, PLazyNode Node, TColumnIndex Column,
                       TLTCellPaintMode CellPaintMode, const TRect& CellRect, TRect& ContentRect)>;
using TLTAfterCellPaintEvent =
    std::function<void(TBaseLazyTree* Sender, TCanvas& TargetCanvas, PLazyNode Node, TColumnIndex Column,
                       const TRect& CellRect)>;
using TLTBackgroundPaintEvent =
    std::function<void(TBaseLazyTree* Sender, TCanvas& TargetCanvas, const TRect& R, bool& Handled)>;
using TLTGetImageEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TLTImageKind Kind,
                                            TColumnIndex Column, bool& Ghosted, int& ImageIndex)>;
using TLTGetImageExEvent =
    std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TLTImageKind Kind, TColumnIndex Column,
                       bool& Ghosted, int& ImageIndex, TCustomImageList*& ImageList)>;
using TLTGetImageTextEvent = std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TLTImageKind Kind,
                                                TColumnIndex Column, std::string& ImageText)>;
// The eight rows of the custom line pattern (low byte of each word; the
// leftmost pixel in the highest bit, 0 bits in the line colour).
using TLTGetLineStyleEvent = std::function<void(TBaseLazyTree* Sender, uint16_t (&Bits)[8])>;
using TLTBeforeDrawLineImageEvent =
    std::function<void(TBaseLazyTree* Sender, PLazyNode Node, int Level, int& PosX)>;
using TLTPrepareButtonImagesEvent = std::function<void(
    TBaseLazyTree* Sender, TBitmap& APlusBM, TBitmap& APlusHotBM, TBitmap& APlusSelectedHotBM,
    TBitmap& AMinusBM, TBitmap& AMinusHotBM, TBitmap& AMinusSelectedHotBM, TSize& ASize)>;
using TLTGetCellIsEmptyEvent =
    std::function<void(TBaseLazyTree* Sender, PLazyNode Node, TColumnIndex Column, bool& IsEmpty)>;

// Where Print puts its pages: a printer, a document or a preview. The
// page size is in the target's pixels.
class TLTPrintTarget {
 public:
  virtual ~TLTPrintTarget() = default;
  // False when no job can start (nothing is printed then).
  virtual bool BeginDoc() = 0;
  virtual TCanvas& Canvas() = 0;
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
};
