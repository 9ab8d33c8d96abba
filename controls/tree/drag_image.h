#pragma once
// The picture of the dragged nodes that follows the pointer. Where the window
// system shows drag pictures the tree hands it the image (its transparent
// colour left out); otherwise the image keeps what lies under it and blends
// itself over that with an alpha that fades towards its edges.
#include <cstdint>
#include <memory>
#include <vector>

#include "controls/tree/model/lazy_node.h"
#include "platform/gfx/graphics.h"

class TBaseLazyTree;
class TLTDataObject;

enum TLTDragMoveRestriction : uint8_t { dmrNone, dmrHorizontalOnly, dmrVerticalOnly };
enum TLTDragImageState : uint8_t { disHidden, disInDrag, disPrepared, disSystemSupport };
using TLTDragImageStates = TEnumSet<TLTDragImageState, uint8_t>;
using TLTTransparency = uint8_t;
using TLTBias = int8_t;

class TLTDragImage {
 public:
  explicit TLTDragImage(TBaseLazyTree* AOwner) : FOwner(AOwner) {}
  ~TLTDragImage() { EndDrag(); }

  void PrepareDrag(const TBitmap& DragImage, TPoint ImagePosition, TPoint HotSpot, TLTDataObject* DataObject);
  void ShowDragImage();
  void HideDragImage();
  void EndDrag();
  // True when the image was moved or drawn again.
  bool DragTo(TPoint P, bool ForceRepaint = false);
  bool WillMove(TPoint P) const;
  // On the screen; empty while not visible.
  TRect GetDragImageRect() const;
  // The tree below changed in R (its client coordinates): what the image keeps under it is taken again.
  void RecaptureBackground(TBaseLazyTree* Tree, TRect R, bool CaptureNCArea, bool ReshowDragImage);

  TColor ColorKey = clNone;
  bool Fade = false;
  TLTDragMoveRestriction MoveRestriction = dmrNone;
  TLTBias PostBlendBias = 0;
  TLTBias PreBlendBias = 0;
  TLTTransparency Transparency = 128;
  bool Visible() const {
    return FStates.Contains(disInDrag) && FStates.Contains(disPrepared) && !FStates.Contains(disHidden) &&
           !FStates.Contains(disSystemSupport);
  }
  TLTDragImageStates States() const { return FStates; }
  TPoint ImagePosition() const { return FImagePosition; }
  TPoint LastPosition() const { return FLastPosition; }
  // The image's alpha at a pixel (own drawing).
  uint8_t Alpha(int X, int Y) const { return FAlpha[size_t(Y) * size_t(FDragImage.Width()) + size_t(X)]; }
  const TBitmap& Image() const { return FDragImage; }
  // What is shown: the image blended over what lies under it.
  const TBitmap& Composed() const { return FAlphaImage; }
  // The picture and hot spot handed to the window system (system support).
  std::shared_ptr<const TBitmap> SystemImage() const { return FSystemImage; }
  TPoint SystemHotSpot() const { return FSystemHotSpot; }
  // Whether the last move restored and took again the whole background.
  bool LastMoveWasFull() const { return FLastMoveWasFull; }

 private:
  void BuildAlphaChannel(const TBitmap& Source);
  // The screen content of a rectangle: the owner's window as it paints, white elsewhere.
  void CaptureScreen(TBitmap& Target, TPoint ScreenPos, TRect Part);
  void BlendAndShow();
  TBaseLazyTree* FOwner;
  TBitmap FBackImage, FAlphaImage, FDragImage;
  std::vector<uint8_t> FAlpha;
  TPoint FImagePosition{}, FLastPosition{};
  TLTDragImageStates FStates;
  std::shared_ptr<const TBitmap> FSystemImage;
  TPoint FSystemHotSpot{};
  bool FLastMoveWasFull = false;
};
