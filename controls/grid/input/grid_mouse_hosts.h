#pragma once
// What the grid's mouse parts (selection, fixed cells, move, enhanced move,
// press and release) need of the grid beyond its public members, and the
// press record they share. The grid implements the hosts privately; the
// parts are made once with it.
#include <string>

#include "platform/gfx/geometry.h"
#include "platform/gfx/keys.h"
#include "platform/grid/grid.h"

class TGridMouseSelect;
class TGridFixedMouse;
class TGridEnhancedMove;
class TGridMouseMove;
class TGridEditCycle;
class TCellSelection;
struct THTMLDrawOut;

// Where and how the last left press started: the title a move drags and the
// pointer's offset in it, the press point and row, the selection it found,
// the left column to keep, the caret the press asked for, the button it
// pushed and whether its release may click. The mouse selection keeps it; the other parts
// reach it through their host.
struct TGridPress {
  int Movecell = -1, MoveOfsX = 0, MoveOfsY = 0;
  int Clickposx = 0, Clickposy = 0, OldKeepLeftCol = 0;
  // The editor a press opens puts its caret under the pointer
  // (MouseActions.CaretPositioning); the release or a key drops it.
  bool LButFlg = false;
  // The press armed a drag out of the grid that has not started yet.
  bool SelectionClick = false;
  bool MouseKeepDown = false;
  int PressRow = -1;  // the row of the last left press, -1 after the release
  TGridRect PressSelection{};  // the selection the last left press found
  // The cell or expand button (or the fixed cell drawn as one) the press
  // pushed; the release over it clicks it. -1, -1: none.
  TGridCoord PushedCellButton{-1, -1};
  bool DoOnClick = false;  // the left release may raise OnClick
};

class TGridMouseSelectHost {
 public:
  virtual void SelectSetGridState(TGridState State) = 0;
  // The framework's left press with the sizing permission.
  virtual void SelectPressSizing(TShiftState Shift, int X, int Y) = 0;
  virtual void SelectClearCells() = 0;  // the disjunct cell list
  virtual void SelectShowSelection() = 0;
  // The clipboard's paste into the selection, with editing checks off.
  virtual void SelectPasteUnchecked() = 0;
  // The grid's own mouse move at a point, no button reported.
  virtual void SelectFollowPointer(int X, int Y) = 0;

 protected:
  ~TGridMouseSelectHost() = default;
};

class TGridFixedMouseHost {
 public:
  virtual TGridPress& FixedPress() = 0;
  // Leaving the grid keeps the hot fixed cell while a title menu is open.
  virtual void FixedKeepHoverOnLeave(bool Keep) = 0;
  // The hot fixed cell a title menu shows, not pressed (-1, -1: none).
  virtual void FixedMenuHover(int ACol, int ARow) = 0;
  // A click re-enters the current cell's edit cycle.
  virtual void FixedReenters() = 0;

 protected:
  ~TGridFixedMouseHost() = default;
};

class TGridMouseMoveHost {
 public:
  virtual const TGridPress& MovePress() const = 0;
  virtual TGridMouseSelect& MoveSelectPart() = 0;
  virtual TGridFixedMouse& MoveFixedPart() = 0;
  virtual TGridEnhancedMove& MoveEnhancedPart() = 0;
  virtual void MovePanPointer(TPoint At) = 0;
  virtual bool MoveHotCellDown() const = 0;  // the hot fixed cell is shown pressed
  // The HTML anchor at a client point (ACol displayed).
  virtual bool MoveAnchorAt(int ACol, int ARow, int X, int Y, THTMLDrawOut& Hit) = 0;
  virtual std::string& MoveLastAnchorHint() = 0;
  // A hint or balloon of a cell other than Base goes.
  virtual void MoveHideHintsBesides(TGridCoord Base) = 0;
  // The outline of a selection being dragged follows it.
  virtual void MoveFollowDraggedSelection() = 0;
  virtual TPoint MoveSizingPress() const = 0;
  virtual void MoveSizingHintShown(bool Shown) = 0;
  virtual void MoveRepaintCell(int ACol, int ARow) = 0;  // displayed column

 protected:
  ~TGridMouseMoveHost() = default;
};

class TGridMousePressHost {
 public:
  virtual TGridPress& PressRecord() = 0;
  // Any press ends middle-button panning; a middle press starts it.
  virtual void PressPanning(TMouseButton Button, int X, int Y) = 0;
  virtual void PressDoubleClick(TShiftState Shift, int X, int Y) = 0;
  virtual void PressRightButton(TShiftState Shift, int X, int Y) = 0;
  // The framework's press with the sizing permission.
  virtual void PressSizing(TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
  virtual void PressSyncEditMode() = 0;
  virtual void PressFollowSyncGrid() = 0;
  virtual TGridEditCycle& PressEditCycle() = 0;
  virtual void PressClearCells() = 0;  // the disjunct cell list
  // Selecting a cell without the cell-changing checks (a pushed cell button, a simulated click).
  virtual void PressForceSelection(bool Force) = 0;
  virtual void PressSelectCell(int ACol, int ARow) = 0;
  virtual bool PressHitCellHTML(int ACol, int ARow, int X, int Y, THTMLDrawOut& Out) = 0;
  virtual bool PressFormControl(int ACol, int ARow, int OrigCol, int OrigRow, const std::string& Text,
                                const std::string& CtrlID, const std::string& CtrlType,
                                const std::string& CtrlValue, const TRect& CtrlRect) = 0;

 protected:
  ~TGridMousePressHost() = default;
};

class TGridMouseReleaseHost {
 public:
  virtual TGridPress& ReleaseRecord() = 0;
  // A form-control button drawn pressed comes up again.
  virtual void ReleaseFormControlButton() = 0;
  virtual void ReleaseResetColMoved() = 0;
  virtual bool ReleaseColMoved() const = 0;  // the framework moved a column or row
  // The left release after a title border's double-click ends there; it is taken once.
  virtual bool ReleaseTakeBorderDblClick() = 0;
  virtual TCellSelection& ReleaseCellSelection() = 0;  // the disjunct cell list
  // The framework's release with the sizing steps.
  virtual void ReleaseSizing(TMouseButton Button, TShiftState Shift, int X, int Y) = 0;
  virtual void ReleaseNoSelectionChange() = 0;

 protected:
  ~TGridMouseReleaseHost() = default;
};

class TGridEnhancedMoveHost {
 public:
  virtual const TGridPress& EnhPress() const = 0;
  virtual void EnhSetGridState(TGridState State) = 0;

 protected:
  ~TGridEnhancedMoveHost() = default;
};
