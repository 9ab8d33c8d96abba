#pragma once
// Basic vocabulary of the window layer: objects, events, modal results, alignment.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/keys.h"

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Modal results of forms, buttons and message boxes.
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrClose = 8;
constexpr TModalResult mrHelp = 9;
constexpr TModalResult mrTryAgain = 10;
constexpr TModalResult mrContinue = 11;
constexpr TModalResult mrAll = 12;
constexpr TModalResult mrNoToAll = 13;
constexpr TModalResult mrYesToAll = 14;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Anchors as a bit set.
using TAnchors = unsigned;
constexpr TAnchors akLeft = 1;
constexpr TAnchors akTop = 2;
constexpr TAnchors akRight = 4;
constexpr TAnchors akBottom = 8;

// Own cursors (RegisterCursor) are TCursor(kCursorFirstOwn + n).
enum TCursor : int {
  crDefault, crArrow, crHandPoint, crIBeam, crHourGlass, crSizeNS, crSizeWE, crNo,
  crCross = kCursorCross, crSizeAll = kCursorSizeAll, crDrag = kCursorDrag, crNoDrop = kCursorNoDrop,
  crHSplit = kCursorHSplit, crVSplit = kCursorVSplit, crSizeNWSE = kCursorSizeNWSE,
  crSizeNESW = kCursorSizeNESW, crHelp = kCursorHelp, crUpArrow = kCursorUpArrow
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// Reading direction of a control: right to left mirrors the layout (alignment,
// columns) only with bdRightToLeft; the vertical scroll bar goes to the left
// with bdRightToLeft and bdRightToLeftNoAlign.
enum TBiDiMode : uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// Handlers of typed characters (TKeyChar: one UTF-16 unit; 0 drops it).
using TKeyPressEvent = std::function<void(TObject* Sender, TKeyChar& Key)>;
using TMouseWheelEvent =
    std::function<void(TObject* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled)>;


