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
#include "controls/grid/parts/arrow_window.h"
#include "platform/ui/stdctrls.h"

class TGridOle;

class TDragDropSettings {
 public:
  explicit TDragDropSettings(TGridOle* Owner) : FOwner(Owner) {}
  // Copies every value; the drop target and rich-text switches without their setters.
  void Assign(const TDragDropSettings& Source);

  bool ShowCells = true, OleAcceptFiles = true, OleAcceptText = true, OleAcceptURLs = true, OleAppendRows = false,
       OleColumnDragDrop = false, OleColumnReorder = false, OleColumnsOnly = false, OleCopyAlways = false,
       OleDropSource = false, OleEntireRows = false, OleInsertRows = false, OleRemoveRows = false;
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

 private:
  TGridOle& O;
  int FTicks = 0;
  // The cell under the screen point; the append position below the last row
  // when the settings ask for it.
  void TargetCell(TPoint pt, bool Column, int& ACol, int& ARow, bool& Append);
  void DropCellText(TPoint pt, const std::string& s, bool URL);
  void ShowArrows(bool Column, bool Allow, int ACol, int ARow, bool Append);
  void HideArrows();
};

class TGridDropSource : public TESGDropSource {
 public:
  explicit TGridDropSource(TGridOle& Owner) : O(Owner) {}

 private:
  [[maybe_unused]] TGridOle& O;
};

using TOleDragOverEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& Allow)>;
using TOleDropEvent = std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Data, bool& Allow)>;
using TOleDropColEvent = std::function<void(TObject* Sender, int ARow, int ACol, int DropCol)>;
using TOleDroppedEvent = std::function<void(TObject* Sender, const TGridRect& ARect)>;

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

  TOleDragOverEvent OnOleDragOver;
  TOleDropEvent OnOleDrop, OnOleDropURL, OnOleDropFile;
  TOleDropColEvent OnOleDropCol;
  TOleDroppedEvent OnOleDropped;

 private:
  friend class TDragDropSettings;
  friend class TGridDropTarget;
  TExStringGrid& G;
  TGridClipboard FClipboard;
  TDragDropSettings FSettings{this};
  std::unique_ptr<TGridDropTarget> FTarget;
  std::unique_ptr<TArrowWindow> FArwU, FArwD, FArwL;
  bool FAssigned = false;
  int FOleDragCol = -1, FOleDragIndex = -1;
  TListBox* FOleDragList = nullptr;
  void Register(bool On);
};
