#pragma once
// The lowest layer of the table control: the framework's string grid turned
// into a cell store with lazily created per-cell property objects, merged
// ranges and display hooks on reading a cell.
#include <string>

#include "controls/grid/model/grid_error.h"
#include "controls/grid/model/grid_types.h"
#include "platform/grid/grid.h"

class TBaseGrid;

// Per-cell look and state; one per cell at most, owned by the grid through
// the cell's object slot and created on first need.
class TCellProperties : public TObject {
 public:
  TCellProperties(TBaseGrid* AOwner, int ACol, int ARow);
  void Assign(const TCellProperties& Source);
  TGridCoord GetBaseCell(int c, int r) const;

  TBaseGrid* FOwnerGrid;
  int OwnerCol, OwnerRow;
  void* CellObject = nullptr;
  TObject* FGraphicObject = nullptr;
  TBrushStyle BrushStyle = bsSolid;
  TColor BrushColor() const { return FBrushColor; }
  void SetBrushColor(TColor v);
  TColor BrushColorTo() const { return FBrushColorTo; }
  void SetBrushColorTo(TColor v);
  int FontSize = 0;
  TColor FontColor = clNone;
  TFontStyles FontStyle = 0;
  int CellSpanY = -1;
  int CellSpanX = -1;
  int BorderWidth = 0;
  TColor BorderColor = 0;
  TAlignment Alignment = taLeftJustify;
  TVAlignment VAlignment() const { return FVAlignment; }
  void SetVAlignment(TVAlignment v);
  int FPaintID = 0;
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool v);
  bool IsBaseCell = true;
  TColumnCalcType CalcType = acNONE;
  TObject* CalcObject = nullptr;
  int NodeLevel = 0;
  TEditorType Editor = edNormal;
  std::string FontName;
  bool ReadOnly = false;
  TCellGradientDirection GradientDirection = GradientVertical;
  void* Control = nullptr;

 private:
  friend class TBaseGrid;  // sets a new cell's look fields without a repaint each
  void repaint();
  TColor FBrushColor = clNone;
  TColor FBrushColorTo = clNone;
  TVAlignment FVAlignment = vtaTop;
  bool FWordWrap = true;
};

class TObjStringGrid : public TStringGrid {
 public:
  using TStringGrid::TStringGrid;
};

class TBaseGrid : public TObjStringGrid {
 public:
  explicit TBaseGrid(TWinControl* AParent = nullptr);
  ~TBaseGrid() override;

  // --- cells (store index: real column, displayed row) ---
  std::string Cells(int c, int r) const { return GetCellEx(c, r); }
  void SetCells(int c, int r, const std::string& v) { SetCellEx(c, r, v); }
  std::string GetCellEx(int c, int r) const;
  void SetCellEx(int c, int r, const std::string& Value);
  const std::string& GridCells(int c, int r) const { return TStringGrid::Cells(c, r); }
  void SetGridCell(int c, int r, const std::string& v);
  void* Objects(int c, int r) const { return GetObjectEx(c, r); }
  void SetObjects(int c, int r, void* v) { SetObjectEx(c, r, v); }
  void* GetObjectEx(int c, int r) const;
  void SetObjectEx(int c, int r, void* Value);
  TCellProperties* GridObjects(int c, int r) const;
  void SetGridObject(int c, int r, TCellProperties* v);
  TObject* GraphicObjects(int c, int r) const { return GetGraphicObjectEx(c, r); }
  TObject* GetGraphicObjectEx(int c, int r) const;
  void SetGraphicObjectEx(int c, int r, TObject* Value);
  TCellProperties* CellProperties(int c, int r) { return GetCellProperties(c, r); }
  TCellProperties* GetCellProperties(int c, int r);
  void SetCellProperties(int c, int r, TCellProperties* Value);
  bool HasCellProperties(int c, int r) const;
  static TObject* PropertiesGraphic(const TCellProperties* Obj) { return Obj ? Obj->FGraphicObject : nullptr; }

  // --- merged cells ---
  virtual void MergeCells(int c, int r, int spanx, int spany);
  virtual void SplitCells(int c, int r);
  TGridCoord BaseCell(int c, int r) const;
  bool ResolveBaseCell(int c, int r, int& bc, int& br) const;
  bool IsBaseCell(int c, int r) const;
  bool IsMergedCell(int c, int r) const;
  bool IsMergedNonBaseCell(int c, int r) const;
  bool IsXMergedCell(int c, int r) const;
  bool IsYMergedCell(int c, int r) const;
  TGridCoord CellSpan(int c, int r) const;
  TGridCoord CellExt(int c, int r) const;
  TGridRect FullCell(int c, int r) const;
  int MinRowSpan(int ARow) const;
  int MaxRowSpan(int ARow) const;
  bool RowSpanIdentical(int ARow1, int ARow2) const;
  bool ColSpanIdentical(int ACol1, int ACol2) const;
  int MergeCount() const { return FMergeCount; }

  // --- geometry and repainting ---
  TRect CellGeometryRect(int c, int r) const;
  TRect CellRect(int c, int r) const;
  TGridCoord CellSize(int c, int r) const;
  void RepaintCell(int c, int r);
  int FixedColsWidth() const;
  int FixedRowsHeight() const;

  // --- clearing and freeing ---
  void ClearRowCells(int ARow);
  void ClearColCells(int ACol);
  void ClearCell(int c, int r);
  void DropCellProperties(int c, int r);
  void FreeCellProperties(int FromCol, int FromRow, int ToRow, int ToCol);
  void FreeAllCellProperties();

  // --- hooks the extended grid fills in ---
  virtual bool IsFixed(int, int) { return false; }
  virtual int GetNodeIndent(int) { return 0; }
  virtual bool HasNodes() { return false; }
  virtual void LastRowChanged() {}
  virtual void GetDisplText(int ACol, int ARow, std::string& Value) const;
  virtual void GetDisplWideText(int ACol, int ARow, std::u16string& Value) const;
  virtual void GetCellDefaults(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TColor& AColorTo,
                               TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA,
                               bool& WW, TCellGradientDirection& GD);
  virtual void CellTextChanged(int, int) {}
  virtual bool HasCellBorderEvent() { return false; }
  virtual bool IsVCLStyled() { return false; }
  virtual int DisplColIndex(int ACol) const { return ACol; }
  virtual int TotalColCount() const { return ColCount(); }
  // The store column a displayed column shows (the extended grid hides columns).
  virtual int RealColForPaint(int ACol) const { return ACol; }
  // Paints the contents (text, graphics) of a cell; the base grid centres the text.
  virtual void DrawCellContents(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
  // The look of a cell: brush and font as the hooks decide (ACol displayed).
  // Font, brush, gradient colours, alignment and word wrap of a cell (ACol
  // displayed; Remap maps it to the real column); Select applies the
  // selection. The base grid's: fixed or normal colour, or the cell's own.
  virtual void GetVisualProperties(int ACol, int ARow, TGridDrawState& AState, bool Print, bool Select, bool Remap,
                                   TBrush& ABrush, TColor& AColorTo, TColor& AMirrorColor, TColor& AMirrorColorTo,
                                   TFont& AFont, TAlignment& HA, TVAlignment& VA, bool& WW,
                                   TCellGradientDirection& GD);
  // A whole cell (a merged range as one) on any canvas.
  void PaintCell(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
  // Only the cell's background and lines, exactly into ARect; a selected
  // cell takes the active-row colours.
  void PaintCellExt(TCanvas& ACanvas, int ACol, int ARow, const TRect& ARect, TGridDrawState AState);
  int PaintID() const { return FPaintID; }
  void Paint() override;
  // Whether a graphic object is one the grid made and frees.
  virtual bool OwnsGraphic(const TObject*) const { return false; }

  // --- properties ---
  bool DefaultDrawingEx() const { return FDefaultDrawing; }
  void SetDefaultDrawingEx(bool v);
  int GridLineWidthEx() const { return FGridLineWidth; }
  void SetGridLineWidthEx(int v);
  TColor GridLineColor() const { return FGridLineColor; }
  void SetGridLineColor(TColor v);
  TColor GridFixedLineColor() const { return FGridFixedLineColor; }
  void SetGridFixedLineColor(TColor v);
  bool WordWrapBase() const { return FWordWrap; }
  bool ActiveRowShow() const { return FActiveRowShow; }
  void SetActiveRowShow(bool v);
  TColor ActiveRowColor() const { return FActiveRowColor; }
  void SetActiveRowColor(TColor v);
  TGridSelectionStyle SelectionStyle() const { return FSelectionStyle; }
  void SetSelectionStyle(TGridSelectionStyle v);
  bool HasAnyCellProps() const { return FHasCellProps; }
  int NormalRowCount() const { return FNormalRowCount; }

  TGetDisplTextEvent OnGetDisplText;
  TGetDisplWideTextEvent OnGetDisplWideText;
  bool HoverRow = false;
  TColor HoverRowColor = clInfoBk;
  TColor HoverRowColorTo = clNone;
  THoverRowCells HoverRowCells = (1u << hcNormal) | (1u << hcSelected);
  TFont Font;
  TColor FActiveRowColorTo = clNone, FActiveRowMirrorColor = clNone, FActiveRowMirrorColorTo = clNone;
  int FHoverRowIdx = -1;
  bool FShowSel = true;
  // A cell painting that raises OnDrawCell among its own steps says so; the
  // event is then not raised again after it (only within the grid's DrawCell).
  bool FDrawingCell = false, FDrawCellRaised = false;
  // Raises EGridError for a cell outside the grid (hidden columns count).
  void CheckCell(int c, int r) const;

 protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
  void PaintCellCore(TCanvas& ACanvas, int ACol, int ARow, bool FullCell, TGridDrawState AState, TRect ARect);
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;
  bool SelectCell(int ACol, int ARow) override;
  void TopLeftChanged() override;
  void SnapToBaseCell();
  void CheckStoreCell(int c, int r) const;

  bool FDefaultDrawing = false;
  int FGridLineWidth = 1;
  TColor FGridLineColor = 12632256;
  TColor FGridFixedLineColor = 8421504;
  int FPaintID = 1;
  // Whether the grid has nodes, asked once per paint pass (the answer walks the rows).
  int FNodesPaintID = 0;
  bool FNodesInPaint = false;
  bool NodesThisPaint() {
    if (FNodesPaintID != FPaintID) {
      FNodesInPaint = HasNodes();
      FNodesPaintID = FPaintID;
    }
    return FNodesInPaint;
  }
  bool FHideLastRow = false;
  int FNormalRowCount = 0;
  bool FWordWrap = true;
  bool FActiveRowShow = false;
  TColor FActiveRowColor = clInfoBk;
  TGridSelectionStyle FSelectionStyle = ssDefault;
  bool FHasCellProps = false;
  int FMergeCount = 0;
  bool FDestroying = false;

  friend class TCellProperties;  // a new cell's properties take the grid's word wrap
};
