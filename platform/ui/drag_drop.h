#pragma once
// Drag and drop between windows and programs: the dragged data as MIME
// formats, drop targets registered for a control, and the drag loop a source
// runs. Effects and loop results carry the window system's values, which the
// controls' handlers compare against.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/keys.h"
#include "platform/ui/clipboard.h"

class TControl;

namespace plat {

constexpr int deNone = 0, deCopy = 1, deMove = 2, deLink = 4;
constexpr int kDragDropped = 0x40100, kDragCancelled = 0x40101;

struct TDragData {
  TDragData() = default;
  TDragData(std::vector<TClipFormat> F) : Formats(std::move(F)) {}  // NOLINT: formats convert
  std::vector<TClipFormat> Formats;  // in the order the source offers them
  // The picture that follows the pointer (none: the window system's own)
  // and the point of it under the pointer.
  std::shared_ptr<const TBitmap> Image;
  TPoint HotSpot{};
  bool Has(const std::string& mime) const;
  std::string Get(const std::string& mime) const;  // empty when absent
};

// Points are screen coordinates; Keys the modifier keys and mouse buttons
// held; Effect holds the effects the source allows and returns the one chosen
// (deNone refuses).
class TDropHandler {
 public:
  virtual ~TDropHandler() = default;
  virtual void DragEnter(const TDragData& Data, TShiftState Keys, TPoint Pt, int& Effect) = 0;
  virtual void DragOver(TShiftState Keys, TPoint Pt, int& Effect) = 0;
  virtual void DragLeave() = 0;
  virtual void Drop(const TDragData& Data, TShiftState Keys, TPoint Pt, int& Effect) = 0;
};

// A control takes one target: false when it has one already.
bool RegisterDropTarget(TControl* Control, TDropHandler* Handler);
void RevokeDropTarget(TControl* Control);
bool IsDropTargetRegistered(const TControl* Control);

class TDragSourceHandler {
 public:
  virtual ~TDragSourceHandler() = default;
  // 0 to go on, kDragDropped or kDragCancelled to end the loop.
  virtual int QueryContinueDrag(bool EscapePressed, TShiftState Keys) = 0;
  virtual void GiveFeedback(int Effect) = 0;
};

// Runs the drag loop from Source until the drag ends: kDragDropped or
// kDragCancelled; Effect receives the effect the target chose. While it runs
// the handler is asked (with the left button held) every 20 ms, so that what
// it moves with the pointer follows it; once more when it ends.
int DoDragDrop(TControl* Source, const TDragData& Data, int OkEffects, TDragSourceHandler& Handler, int& Effect);

// Tests replace the window system's loop (none is there without a display).
using TDragLoopHook =
    std::function<int(const TDragData& Data, int OkEffects, TDragSourceHandler& Handler, int& Effect)>;
void SetDragLoopHook(TDragLoopHook Hook);

}  // namespace plat
