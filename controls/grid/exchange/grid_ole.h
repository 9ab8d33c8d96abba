#pragma once
// Drag and drop on the grid: the settings, the grid's drop target (which
// follows a drag over the grid, scrolls near its edges and takes dropped
// columns, cells, text, rich text, links and single CSV or spreadsheet files)
// and its drop source. The grid cannot reach this library, so a TGridOle
// made for a grid carries what the grid publishes for drag and drop.
#include <functional>
#include <memory>
#include <string>

#include "controls/grid/exchange/drag_drop.h"
#include "controls/grid/exchange/grid_clipboard.h"
#include "controls/grid/exchange/header_drag_button.h"
#include "controls/grid/parts/arrow_window.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"

class TGridOle;
class TNoActiveForm;

// Scrolling while the framework's own drag and drop nears an edge.
struct TDragScrollDelays {
  int InitialDelay = 1000, RepeatDelay = 250;  // ms
  void Assign(const TDragScrollDelays& Source) { *this = Source; }
};

struct TDragScrollMargins {
  int TopMargin = 50, BottomMargin = 50, LeftMargin = 50, RightMargin = 50;  // pixels
  void Assign(const TDragScrollMargins& Source) { *this = Source; }
};

// The directions of a drag scroll as bits.
constexpr unsigned dsdUp = 1, dsdDown = 2, dsdLeft = 4, dsdRight = 8;
// Before each step of a drag scroll: the directions may change, and false
// in CanScroll skips the step.
using TDragScrollEvent =
    std::function<void(TObject* Sender, int TopRow, int LeftCol, unsigned& DragScrollDir, bool& CanScroll)>;

struct TDragScrollOptions {
  bool Active = false;
  TDragScrollDelays Delays;
  TDragScrollMargins Margins;
  void Assign(const TDragScrollOptions& Source) {
    Active = Source.Active;
    Delays.Assign(Source.Delays);
    Margins.Assign(Source.Margins);
  }
};

class TDragDropSettings {
 public:
  explicit TDragDropSettings(TGridOle* Owner) : FOwner(Owner) {}
  // Copies every value; the drop target and rich-text switches without their setters.
  void Assign(const TDragDropSettings& Source);

  bool ShowCells = true, OleAcceptFiles = true, OleAcceptText = true, OleAcceptURLs = true,
       OleAppendRows = false, OleColumnDragDrop = false, OleColumnReorder = false, OleColumnsOnly = false,
       OleCopyAlways = false, OleDropSource = false, OleEntireRows = false, OleInsertRows = false,
       OleRemoveRows = false;
  bool OleDropTarget() const { return FOleDropTarget; }
  // True registers the grid's window as a drop target; false revokes it.
  void SetOleDropTarget(bool Value);
  bool OleDropRTF() const { return FOleDropRTF; }
  void SetOleDropRTF(bool Value);

 private:
  TGridOle* FOwner;
  bool FOleDropTarget = false, FOleDropRTF = false;
};

class TGridDropTarget : public TESGDropTarget {
 public:
  explicit TGridDropTarget(TGridOle& Owner) : O(Owner) {}
  void DragMouseMove(TPoint pt, bool& Allow, TDropFormats Formats) override;
  void DragMouseLeave() override;
  void DropText(TPoint pt, const std::string& s) override;
  void DropStream(TPoint pt, TGridStream& Stream) override;
  void DropCol(TPoint pt, int Col) override;
  void DropRTF(TPoint pt, const std::string& s) override { DropCellText(pt, s, false); }
  void DropFiles(TPoint pt, const std::vector<std::string>& Files) override;
  void DropURL(TPoint pt, const std::string& s) override { DropCellText(pt, s, true); }
  // The drag's steps also drive the scrolling near the grid's edges.
  void DragEnter(const plat::TDragData& Data, TShiftState Keys, TPoint Pt, int& Effect) override;
  void DragOver(TShiftState Keys, TPoint Pt, int& Effect) override;
  void DragLeave() override;
  void Drop(const plat::TDragData& Data, TShiftState Keys, TPoint Pt, int& Effect) override;

 private:
  TGridOle& O;
  int FTicks = 0;
  // The cell under the screen point; the append position below the last row
  // when the settings ask for it.
  void TargetCell(TPoint pt, bool Column, int& ACol, int& ARow, bool& Append);
  void DropCellText(TPoint pt, const std::string& s, bool URL);
  void ShowArrows(bool Column, bool Allow, int ACol, int ARow, bool Append);
  void HideArrows();
  // Count cleared disjunct row flags inserted at At (the later ones move down).
  void ShiftRowFlags(int At, int Count);
};

class TGridDropSource : public TESGDropSource {
 public:
  explicit TGridDropSource(TGridOle& Owner) : O(Owner) {}
  // The drag picture (with ShowCells) or the title button follows the pointer.
  void QueryDrag() override;
  // With ShowCells the drag picture goes.
  void DragEnded() override;

 private:
  TGridOle& O;
};

using TOleDragOverEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& Allow)>;
using TOleDropEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Data, bool& Allow)>;
using TOleDropColEvent = std::function<void(TObject* Sender, int ARow, int ACol, int DropCol)>;
using TOleDroppedEvent = std::function<void(TObject* Sender, const TGridRect& ARect)>;
using TOleDragEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Data, bool& Allow)>;
using TOleDragStartEvent = std::function<void(TObject* Sender, int ARow, int ACol)>;
using TOleDragStopEvent = std::function<void(TObject* Sender, int OLEEffect)>;

class TGridOle {
 public:
  explicit TGridOle(TExStringGrid& Grid);
  ~TGridOle();
  TGridOle(const TGridOle&) = delete;
  TGridOle& operator=(const TGridOle&) = delete;

  TExStringGrid& Grid() { return G; }
  TGridClipboard& Clipboard() { return FClipboard; }
  TDragDropSettings& DragDropSettings() { return FSettings; }
  TGridDropTarget* DropTarget() { return FTarget.get(); }
  // The position arrows shown while something is dragged over the grid.
  TArrowWindow& ArwU() { return *FArwU; }
  TArrowWindow& ArwD() { return *FArwD; }
  TArrowWindow& ArwL() { return *FArwL; }
  bool OleDropTargetAssigned() const { return FAssigned; }
  // Column ACol (hidden) is dragged from item AIndex of AList: dropped on the
  // grid it is shown again there and the item leaves the list.
  void OleColumnDragStart(int ACol, int AIndex, TListBox* AList);
  TDragScrollOptions& DragScrollOptions() { return FDragScroll; }
  // With DragScrollOptions.Active, a drag resting within a margin of the
  // grid (screen point Pt) scrolls it that way: first after InitialDelay,
  // then every RepeatDelay. End stops it (the drag left or dropped).
  void DragScroll(TPoint Pt, bool End);
  bool DragScrolling() const { return FDragScrollTimer && FDragScrollTimer->Enabled(); }
  TDragScrollEvent OnDragScroll;
  // Runs a drag that a press on (ACol, ARow) started (displayed column; the
  // grid's mouse starts it here): a column by its title with
  // OleColumnDragDrop, else the selection's cells. False when refused (the
  // press then selects a range).
  bool OleDrag(int ACol, int ARow);
  // The picture of the dragged cells (owned; none between drags) and the
  // floating title button.
  TNoActiveForm* MoveForm() const { return FMoveForm; }
  void SetMoveForm(TNoActiveForm* Form);
  TGridTitleDragButton& MoveButton() { return *FMoveButton; }
  // The selection a drag from this grid started with.
  TGridRect DropSelection() const { return FDropSelection; }
  void SetDropSelection(const TGridRect& R) { FDropSelection = R; }

  TOleDragOverEvent OnOleDragOver;
  TOleDropEvent OnOleDrop, OnOleDropURL, OnOleDropFile;
  TOleDropColEvent OnOleDropCol;
  TOleDroppedEvent OnOleDropped;
  TOleDragEvent OnOleDrag;
  TOleDragStartEvent OnOleDragStart;
  TOleDragStopEvent OnOleDragStop;

 private:
  friend class TDragDropSettings;  // registers the drop target as its switch changes
  friend class TGridDropTarget;  // the drop arrows, settings and drop selection
  friend class TGridDropSource;  // the title button and its form that follow the drag
  TExStringGrid& G;
  TGridClipboard FClipboard;
  TDragDropSettings FSettings{this};
  std::unique_ptr<TGridDropTarget> FTarget;
  std::unique_ptr<TArrowWindow> FArwU, FArwD, FArwL;
  std::unique_ptr<TGridTitleDragButton> FMoveButton;
  TNoActiveForm* FMoveForm = nullptr;
  TDragScrollOptions FDragScroll;
  std::unique_ptr<TTimer> FDragScrollTimer;
  unsigned FDragScrollDir = 0;
  void DragScrollStep();
  TGridRect FDropSelection{-1, -1, -1, -1};
  // While a drag from this grid runs: where it was dropped on this grid
  // (Left -1: elsewhere), so that the move's removal spares what it brought.
  bool FDragging = false;
  TGridRect FDroppedHere{-1, -1, -1, -1};
  bool FAssigned = false;
  // The grid's drag hooks reach this companion only while it lives.
  std::shared_ptr<TGridOle*> FAlive;
  int FOleDragCol = -1, FOleDragIndex = -1;
  TListBox* FOleDragList = nullptr;
  void Register(bool On);
  // The picture of the dragged cells at P (screen), made once per drag.
  void ShowDragPicture(int ACol, bool Column, TPoint P);
};
