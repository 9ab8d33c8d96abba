// Per-cell property hooks and cell graphics (check boxes, radio buttons and
// the data kinds the painting layer draws).
#include <algorithm>
#include <set>
#include <stdexcept>

#include "controls/grid/model/cell_text.h"
#include "controls/grid/ex_string_grid.h"
#include "platform/core/text.h"

// ---- per-cell hooks ----

void TExStringGrid::DoCanEditCell(int ACol, int ARow, bool& CanEdit) {
  if (OnCanEditCell) OnCanEditCell(this, ARow, ACol, CanEdit);
}

void TExStringGrid::DoButtonClick(int ACol, int ARow) {
  if (OnButtonClick) OnButtonClick(this, ACol, ARow);
}

void TExStringGrid::DoExpandClick(int ACol, int ARow, bool Expanded) {
  if (OnExpandClick) OnExpandClick(this, ACol, ARow, Expanded);
  SetRowHeights(ARow, GetExpandHeight(ACol, ARow, Expanded));
}

void TExStringGrid::DoGridHint(int ACol, int ARow, std::u16string& WideHint, std::string& Hint) {
  if (OnGridHint) OnGridHint(this, ARow, ACol, Hint);
  if (OnGridWideHint) {
    OnGridWideHint(this, ARow, ACol, WideHint);
    if (!WideHint.empty()) Hint = EncodeWideText(WideHint);
  }
}

void TExStringGrid::DoGetCellColor(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TGridDrawState AState) {
  if (ActiveCellShow()) {
    const int d = RealToDisplCol(ACol);
    if ((ARow == Row() && d + 1 == FixedCols() && FixedCols() > 0) ||
        (d == Col() && ARow + 1 == FixedRows() && FixedRows() > 0)) {
      AFont = ActiveCellFont;
      ABrush.Color = ActiveCellColor();
    }
  }
  if (HasCellProperties(ACol, ARow)) {
    TCellProperties* p = GridObjects(ACol, ARow);
    TCellType t = GetCellType(ACol, ARow);
    if ((t == ctIcon || t == ctNone || t == ctImageList || t == ctEmpty || t == ctImages || t == ctComment) &&
        p->BrushColor() != clNone)
      ABrush.Color = p->BrushColor();
    if (p->FontColor != clNone) AFont.SetColor(p->FontColor);
    if (p->FontStyle != 0) AFont.SetStyle(p->FontStyle);
    if (p->FontSize != 0) AFont.SetSize(p->FontSize);
    if (!p->FontName.empty()) AFont.SetName(p->FontName);
  }
  if (OnGetCellColor) OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TExStringGrid::DoGetCellBorder(int ACol, int ARow, TCellBorders& Borders, TPen& APen) {
  // Group header and summary lines; the summary's wins.
  const TGrouping& g = *FGrouping;
  if (ACol > 0 && g.HeaderUnderline() && IsNode(ARow)) {
    Borders = TCellBorders(1 << cbBottom);
    APen.Color = g.HeaderLineColor();
    APen.Width = g.HeaderLineWidth();
  }
  if (ACol > 0 && g.SummaryLine() && IsSummary(ARow)) {
    Borders = TCellBorders(1 << cbTop);
    APen.Color = g.SummaryLineColor();
    APen.Width = g.SummaryLineWidth();
  }
  if (OnGetCellBorder) OnGetCellBorder(this, ARow, ACol, APen, Borders);
}

void TExStringGrid::DoGetAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign) {
  if (ACol == 0 && FMouseActions->HotmailRowSelect()) HAlign = taCenter;
  if (OnGetAlignment) OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TExStringGrid::DoGetFormat(int ACol, TSortStyle& AStyle, std::string& aPrefix, std::string& aSuffix) {
  if (OnGetFormat) OnGetFormat(this, ACol, AStyle, aPrefix, aSuffix);
}

void TExStringGrid::GetSpinEditorType(int ACol, int ARow, TEditorType& AEditor) {
  if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

void TExStringGrid::GetCellEditorType(int ACol, int ARow, TEditorType& AEditor) {
  if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

bool TExStringGrid::IsEditorNone(int ACol, int ARow) {
  if (!OnGetEditorType) return false;
  TEditorType e = edNormal;
  OnGetEditorType(this, ACol, ARow, e);
  return e == edNone;
}

TEditorType TExStringGrid::EditorKind(int ACol, int ARow) {
  TEditorType e = DefaultEditor;
  GetCellEditorType(ACol, ARow, e);
  return e;
}

void TExStringGrid::DoIsFixedCell(int ACol, int ARow, bool& IsFixed) {
  if (IsFixed) return;
  if ((FixedRowAlways && ARow <= FFixedRowsMin && RowCount() == FFixedRowsMin) ||
      (FixedColAlways && ACol < FFixedColsMin && ColCount() == FFixedColsMin) || ACol < FixedCols() ||
      ARow < FixedRows())
    IsFixed = true;
  if (!IsFixed && OnIsFixedCell) OnIsFixedCell(this, ARow, ACol, IsFixed);
}

bool TExStringGrid::IsFixed(int ACol, int ARow) {
  bool f = false;
  DoIsFixedCell(ACol, ARow, f);
  return f;
}

void TExStringGrid::CanEditCell(int ACol, int ARow, bool& CanEdit) {
  int bc = ACol, br = ARow;
  ResolveBaseCell(ACol, ARow, bc, br);
  if (HasCellProperties(bc, br) && CanEdit) {
    CanEdit = !GridObjects(bc, br)->ReadOnly;
    if (!Options().Contains(goEditing) && !FEditDisable && !FMouseActions->RangeSelectAndEdit()) CanEdit = false;
  }
  if (bc < TotalColCount()) DoCanEditCell(bc, br, CanEdit);
  else CanEdit = true;
}

bool TExStringGrid::IsEditable(int ACol, int ARow) {
  bool can = Options().Contains(goEditing) || FMouseActions->RangeSelectAndEdit() || FEditDisable;
  if (!can) return false;
  CanEditCell(ACol, ARow, can);
  return can;
}

void TExStringGrid::DoIsPasswordCell(int ACol, int ARow, bool& IsPassword) {
  if (OnIsPasswordCell) OnIsPasswordCell(this, ARow, ACol, IsPassword);
}

void TExStringGrid::DoGetWordWrap(int ACol, int ARow, bool& AWordWrap) {
  if (OnGetWordWrap) OnGetWordWrap(this, ACol, ARow, AWordWrap);
}

bool TExStringGrid::DoHasComboBox(int ACol, int ARow) {
  if (OnHasComboBox) {
    bool has = false;
    OnHasComboBox(this, ACol, ARow, has);
    return has;
  }
  if (ControlLook.DropDownAlwaysVisible()) {
    TEditorType e = EditorKind(ACol, ARow);
    return e == edComboEdit || e == edComboList;
  }
  return false;
}

bool TExStringGrid::DoHasSpinEdit(int ACol, int ARow) {
  if (ACol < FixedCols() || ARow < FixedRows()) return false;
  if (OnHasSpinEdit) {
    bool has = false;
    OnHasSpinEdit(this, ACol, ARow, has);
    return has;
  }
  if (ControlLook.SpinButtonsAlwaysVisible()) {
    TEditorType e = DefaultEditor;
    GetSpinEditorType(ACol, ARow, e);
    return e == edSpinEdit || e == edFloatSpinEdit || e == edTimeSpinEdit || e == edDateSpinEdit;
  }
  return false;
}

void TExStringGrid::GetCheckTrue(int ACol, int ARow, std::string& Value) {
  Value = CheckTrue;
  if (OnGetCheckTrue) OnGetCheckTrue(this, ACol, ARow, Value);
}

void TExStringGrid::GetCheckFalse(int ACol, int ARow, std::string& Value) {
  Value = CheckFalse;
  if (OnGetCheckFalse) OnGetCheckFalse(this, ACol, ARow, Value);
}

bool TExStringGrid::BuildFilterList(int ACol) {
  FFilterList.clear();
  if (FilterDropDownAuto && (ACol >= FixedCols() || FilterAllColumns)) {
    std::set<std::string> sorted;
    auto add = [&](std::string v) {
      if (v.find(' ') != std::string::npos) v = v + "=\"" + v + "\"";
      sorted.insert(v);
    };
    for (int r = FixedRows(); r < RowCount() - FFixedFooters; ++r) add(Trim(GetCellEx(ACol, r)));
    if (!FilterIncremental)
      for (const auto& item : FHiddenRows.Items())
        if (ACol < int(item->FItems.size())) add(item->FItems[size_t(ACol)].first);
    FFilterList.assign(sorted.begin(), sorted.end());
    if (!FilterDropDownClear.empty()) FFilterList.insert(FFilterList.begin(), FilterDropDownClear);
  }
  if (OnGetColumnFilter) OnGetColumnFilter(this, ACol, FFilterList);
  return !FFilterList.empty();
}

void TExStringGrid::GetCellDefaults(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TColor& AColorTo,
                                    TColor& AMirrorColor, TColor& AMirrorColorTo, TAlignment& HA, TVAlignment& VA,
                                    bool& WW, TCellGradientDirection& GD) {
  TBaseGrid::GetCellDefaults(ACol, ARow, AFont, ABrush, AColorTo, AMirrorColor, AMirrorColorTo, HA, VA, WW, GD);
  HA = FDefaultAlignment;
  VA = VAlignment;
  WW = FWordWrapEx;
  // A new property object never takes a fixed or banded colour as its own.
  if (IsFixed(RealToDisplCol(ACol), ARow) || FBands->Active()) {
    ABrush.Color = clNone;
    AColorTo = clNone;
  }
}

TFont TExStringGrid::GetCellFont(int i, int j) {
  if (!HasCellProperties(i, j)) return Font;
  TCellProperties* p = GridObjects(i, j);
  TFont f = Font;
  if (!p->FontName.empty()) f.SetName(p->FontName);
  if (p->FontSize != 0) f.SetSize(p->FontSize);
  f.SetStyle(p->FontStyle);
  if (p->FontColor != clNone) f.SetColor(p->FontColor);
  return f;
}

// ---- cell graphics ----

bool TExStringGrid::OwnsGraphic(const TObject* g) const {
  auto* cg = dynamic_cast<const TCellGraphic*>(g);
  return cg && cg != FCellGraphic.get();
}

TCellGraphic* TExStringGrid::GetCellGraphic(int ACol, int ARow) {
  TCellGraphic* g = nullptr;
  if (HasCellProperties(ACol, ARow)) g = dynamic_cast<TCellGraphic*>(GridObjects(ACol, ARow)->FGraphicObject);
  if (ACol == 0 && FMouseActions->HotmailRowSelect()) {
    TCellGraphic* s = FCellGraphic.get();
    s->CellType = ctRowCheckBox;
    s->CellTransparent = ControlLook.ControlStyle() == csFlat;
    const int normal = RowCount() - FixedRows();
    if (ARow == 0) {
      const int sel = SelectedRowCount();
      s->CellAngle = (sel > 0 && sel < normal) ? 1 : 0;
      s->CellBoolean = sel >= normal;
    } else {
      s->CellAngle = 0;
      s->CellBoolean = RowSelect(RealRowIndex(ARow));
    }
    return s;
  }
  return g;
}

TCellType TExStringGrid::GetCellType(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0) return ctEmpty;
  TCellType t = ctEmpty;
  bool other = false;
  if (HasCellProperties(ACol, ARow)) {
    TObject* o = GridObjects(ACol, ARow)->FGraphicObject;
    if (auto* g = dynamic_cast<TCellGraphic*>(o)) t = g->CellType;
    else other = o != nullptr;
  }
  if (ACol == 0 && FMouseActions->HotmailRowSelect() && !other) t = ctRowCheckBox;
  return t;
}

void TExStringGrid::RepaintDisplCell(int ACol, int ARow) { RepaintCell(RealToDisplCol(ACol), ARow); }

TCellGraphic* TExStringGrid::CreateCellGraphic(int ACol, int ARow) {
  TBaseGrid::CheckCell(ACol, ARow);
  RemoveCellGraphic(ACol, ARow);
  auto* g = new TCellGraphic();
  SetGraphicObjectEx(ACol, ARow, g);
  if (!FColMap.Empty() && RealToDisplCol(ACol) != ACol) RepaintDisplCell(ACol, ARow);
  return g;
}

bool TExStringGrid::RemoveCellGraphic(int ACol, int ARow) {
  if (!HasCellProperties(ACol, ARow)) return false;
  TCellProperties* p = GridObjects(ACol, ARow);
  auto* g = dynamic_cast<TCellGraphic*>(p->FGraphicObject);
  if (!g) return false;
  p->FGraphicObject = nullptr;
  if (g != FCellGraphic.get() && g->CellType != ctVirtCheckBox && g->CellType != ctRowCheckBox) delete g;
  if (!FDestroying) RepaintCell(ACol, ARow);
  return true;
}

bool TExStringGrid::RemoveCellGraphicOfType(int ACol, int ARow, TCellType kind) {
  if (GetCellType(ACol, ARow) != kind) return false;
  return RemoveCellGraphic(ACol, ARow);
}

bool TExStringGrid::BaseCellTypeIn(int ACol, int ARow, std::initializer_list<TCellType> kinds) {
  if (ACol < 0 || ARow < 0) return false;
  TGridCoord b = BaseCell(ACol, ARow);
  TCellGraphic* g = GetCellGraphic(b.X, b.Y);
  if (!g) return false;
  return std::find(kinds.begin(), kinds.end(), g->CellType) != kinds.end();
}

TCellGraphic* TExStringGrid::BaseGraphicOf(int ACol, int ARow, TCellType kind) {
  if (ACol < 0 || ARow < 0) return nullptr;
  TGridCoord b = BaseCell(ACol, ARow);
  TCellGraphic* g = GetCellGraphic(b.X, b.Y);
  return (g && g->CellType == kind) ? g : nullptr;
}

static TCellVAlign vAlignFor(TVAlignment v) {
  return v == vtaCenter ? vaCenter : v == vtaBottom ? vaBottom : vaTop;
}

void TExStringGrid::AddCheckBox(int ACol, int ARow, bool State, bool Data) {
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= RowCount() + NumHiddenRows() || ARow >= RowCount())
    throw std::runtime_error("Invalid cell");
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = Data ? ctDataCheckBox : ctCheckBox;
  g->CellAngle = 0;
  g->CellBoolean = State;
  g->CellHAlign = haBeforeText;
  g->CellVAlign = vAlignFor(VAlignment);
  g->CellTransparent = true;
  if (Data) {
    const std::string t = GetCellEx(ACol, ARow);
    if (t != CheckTrue && t != CheckFalse) SetCellEx(ACol, ARow, State ? CheckTrue : CheckFalse);
  }
}

void TExStringGrid::AddCheckBox(int ACol, int ARow, TCheckBoxState State) {
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= RowCount()) throw std::runtime_error("Invalid cell");
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctTriStateCheckBox;
  g->CellCheckBoxState = State;
  g->CellBoolean = false;
  g->CellHAlign = haBeforeText;
  g->CellVAlign = vAlignFor(VAlignment);
  g->CellTransparent = true;
}

void TExStringGrid::AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox) {
  const int first = FMouseActions->CheckAllCheck() ? 0 : FixedRows();
  for (int r = first; r < RowCount(); ++r) AddCheckBox(ACol, r, DefaultState, DataCheckBox);
}

void TExStringGrid::AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State) {
  const int first = FMouseActions->CheckAllCheck() ? 0 : FixedRows();
  for (int r = first; r < RowCount(); ++r) AddCheckBox(ACol, r, State);
}

void TExStringGrid::RemoveCheckBox(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || (g->CellType != ctCheckBox && g->CellType != ctDataCheckBox && g->CellType != ctTriStateCheckBox)) return;
  if (g->CellAngle == 1) {
    g->CellAngle = 0;
    delete g->BalloonTexts;
    g->BalloonTexts = nullptr;
  }
  RemoveCellGraphic(ACol, ARow);
}

void TExStringGrid::RemoveCheckBoxColumn(int ACol) {
  const int first = FMouseActions->CheckAllCheck() ? 0 : FixedRows();
  for (int r = first; r < RowCount(); ++r)
    if (HasCheckBox(ACol, r)) RemoveCheckBox(ACol, r);
}

bool TExStringGrid::HasCheckBox(int ACol, int ARow) {
  return BaseCellTypeIn(ACol, ARow, {ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox});
}

bool TExStringGrid::HasDataCheckBox(int ACol, int ARow) {
  return BaseCellTypeIn(ACol, ARow, {ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox});
}

// A check box of real row ARow: its graphic and the displayed row it sits on
// (-1 while the row is hidden, its cells then live in the hidden-row item).
struct CheckLookup {
  TCellGraphic* g = nullptr;
  int displRow = -1;
  std::string* hiddenText = nullptr;
};

static CheckLookup findCheck(TExStringGrid& grid, int ACol, int ARow) {
  CheckLookup l;
  if (auto* cells = grid.GetHiddenRowTexts(ARow)) {
    if (ACol >= 0 && ACol < int(cells->size())) {
      auto& cell = (*cells)[size_t(ACol)];
      l.hiddenText = &cell.first;
      l.g = grid.HiddenCellGraphic(ACol, ARow, cell.second);
    }
    return l;
  }
  l.displRow = grid.DisplRowIndex(ARow);
  l.g = grid.GetCellGraphic(ACol, l.displRow);
  return l;
}

TCellGraphic* TExStringGrid::HiddenCellGraphic(int, int, TCellProperties* Props) {
  return Props ? dynamic_cast<TCellGraphic*>(Props->FGraphicObject) : nullptr;
}

bool TExStringGrid::GetCheckBoxState(int ACol, int ARow, bool& state) {
  CheckLookup l = findCheck(*this, ACol, ARow);
  if (!l.g) return false;
  auto text = [&]() { return l.hiddenText ? *l.hiddenText : GetCellEx(ACol, l.displRow); };
  switch (l.g->CellType) {
    case ctCheckBox:
      state = l.g->CellBoolean;
      return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
      std::string t;
      GetCheckTrue(ACol, ARow, t);
      state = text() == t;
      return true;
    }
    case ctRowCheckBox:
      if (ACol != 0) return false;
      state = RowSelect(ARow);
      return true;
    default:
      return false;
  }
}

bool TExStringGrid::GetCheckBoxState(int ACol, int ARow, TCheckBoxState& state) {
  CheckLookup l = findCheck(*this, ACol, ARow);
  if (!l.g) return false;
  if (l.g->CellType == ctTriStateCheckBox) {
    state = TCheckBoxState(l.g->CellCheckBoxState);
    return true;
  }
  bool b = false;
  if (!GetCheckBoxState(ACol, ARow, b)) return false;
  state = b ? cbChecked : cbUnchecked;
  return true;
}

bool TExStringGrid::SetCheckBoxState(int ACol, int ARow, bool State) {
  CheckLookup l = findCheck(*this, ACol, ARow);
  if (!l.g) return false;
  switch (l.g->CellType) {
    case ctCheckBox:
      l.g->CellBoolean = State;
      if (l.displRow >= 0) RepaintDisplCell(ACol, l.displRow);
      return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
      std::string t;
      if (State) GetCheckTrue(ACol, ARow, t);
      else GetCheckFalse(ACol, ARow, t);
      if (l.hiddenText) *l.hiddenText = t;
      else SetCellEx(ACol, l.displRow, t);
      return true;
    }
    case ctRowCheckBox:
      if (ACol != 0) return false;
      SetRowSelect(ARow, State);
      return true;
    default:
      return false;
  }
}

bool TExStringGrid::SetCheckBoxState(int ACol, int ARow, TCheckBoxState State) {
  CheckLookup l = findCheck(*this, ACol, ARow);
  if (!l.g || l.g->CellType != ctTriStateCheckBox) return false;
  l.g->CellCheckBoxState = State;
  if (l.displRow >= 0) RepaintDisplCell(ACol, l.displRow);
  return true;
}

bool TExStringGrid::IsChecked(int ACol, int ARow) {
  bool b = false;
  return GetCheckBoxState(ACol, ARow, b) && b;
}

bool TExStringGrid::ApplyCheckBoxState(int ACol, int ARow, bool Value) {
  const int realRow = RealRowIndex(ARow);
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return false;
  switch (g->CellType) {
    case ctCheckBox:
      if (g->CellBoolean != Value) {
        g->CellBoolean = Value;
        DoCheckBoxChange(ACol, ARow, Value);
        RepaintDisplCell(ACol, ARow);
      }
      return true;
    case ctDataCheckBox:
    case ctVirtCheckBox: {
      bool was = false;
      GetCheckBoxState(ACol, realRow, was);
      if (was != Value) {
        std::string t;
        if (Value) GetCheckTrue(ACol, ARow, t);
        else GetCheckFalse(ACol, ARow, t);
        SetCellEx(ACol, ARow, t);
        DoCheckBoxChange(ACol, ARow, Value);
      }
      return true;
    }
    case ctRowCheckBox:
      if (ACol != 0) return false;
      if (RowSelect(realRow) != Value) {
        SetRowSelect(realRow, Value);
        DoCheckBoxChange(ACol, ARow, Value);
      }
      return true;
    default:
      return false;
  }
}

void TExStringGrid::CheckAll(int ACol) {
  for (int r = FixedRows(); r < RowCount(); ++r) ApplyCheckBoxState(ACol, r, true);
  if (!FColMap.Empty()) RepaintCol(RealToDisplCol(ACol));
}

void TExStringGrid::UnCheckAll(int ACol) {
  for (int r = FixedRows(); r < RowCount(); ++r) ApplyCheckBoxState(ACol, r, false);
}

bool TExStringGrid::DoToggleCheckBox(int ACol, int ARow, bool UserAction) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return false;
  const bool follow = FGrouping->AutoCheckGroup();
  const TGroupCheckNote note = follow ? NoteGroupCheck(ARow) : TGroupCheckNote();
  const TCellType t = g->CellType;
  if (t != ctCheckBox && t != ctDataCheckBox && t != ctVirtCheckBox && t != ctRowCheckBox && t != ctTriStateCheckBox)
    return false;
  if (UserAction && !ControlLook.CheckAlwaysActive) {
    bool can = true;
    CanEditCell(ACol, ARow, can);
    if (!can) return false;
  }
  bool newState = false;
  if (t == ctCheckBox) {
    g->CellBoolean = !g->CellBoolean;
    newState = g->CellBoolean;
  } else if (t == ctTriStateCheckBox) {
    int s = g->CellCheckBoxState;
    // A node's box never turns grey by a click: that is for mixed rows.
    if (note.Node) s = s == cbChecked ? cbUnchecked : cbChecked;
    else s = s == cbUnchecked ? cbGrayed : s == cbGrayed ? cbChecked : cbUnchecked;
    g->CellCheckBoxState = s;
    newState = s == cbChecked;
  } else {
    std::string yes, no;
    GetCheckTrue(ACol, ARow, yes);
    GetCheckFalse(ACol, ARow, no);
    newState = GetCellEx(ACol, ARow) != yes;
    SetCellEx(ACol, ARow, newState ? yes : no);
  }
  RepaintDisplCell(ACol, ARow);
  DoCheckBoxChange(ACol, ARow, newState);
  if (follow) FollowGroupCheck(ACol, ARow, note, newState);
  return true;
}

void TExStringGrid::DoCheckBoxChange(int ACol, int ARow, bool State) {
  if (OnCheckBoxChange) OnCheckBoxChange(this, ACol, ARow, State);
}

bool TExStringGrid::IsDataDrivenCell(int ACol, int ARow) {
  TGridCoord b = BaseCell(ACol, ARow);
  TCellType t = GetCellType(b.X, b.Y);
  return t == ctDataCheckBox || t == ctDataImage || t == ctVirtCheckBox || t == ctRowCheckBox;
}

bool TExStringGrid::IsControlCell(int ACol, int ARow) {
  if (ACol < 0 || ARow < 0) return false;
  TGridCoord b = BaseCell(ACol, ARow);
  TCellType t = GetCellType(b.X, b.Y);
  return t == ctCheckBox || t == ctDataCheckBox || t == ctRadio || t == ctButton || t == ctVirtCheckBox ||
         t == ctRowCheckBox || t == ctRadioButton || t == ctTriStateCheckBox;
}

// ---- radio buttons and groups ----

void TExStringGrid::AddRadioButton(int ACol, int ARow, bool State) {
  if (ACol < 0 || ARow < 0 || ACol >= TotalColCount() || ARow >= RowCount()) throw std::runtime_error("Invalid cell");
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctRadioButton;
  g->CellAngle = 0;
  g->CellBoolean = State;
  g->CellHAlign = haBeforeText;
  g->CellVAlign = vAlignFor(VAlignment);
  g->CellTransparent = true;
}

void TExStringGrid::AddRadioButtonColumn(int ACol) {
  for (int r = FixedRows(); r < RowCount(); ++r) AddRadioButton(ACol, r, false);
}

void TExStringGrid::RemoveRadioButton(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (g && g->CellType == ctRadioButton) RemoveCellGraphic(ACol, ARow);
}

bool TExStringGrid::HasRadioButton(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctRadioButton}); }

bool TExStringGrid::IsRadioButtonChecked(int ACol, int ARow) {
  TCellGraphic* g = BaseGraphicOf(ACol, ARow, ctRadioButton);
  return g && g->CellBoolean;
}

bool TExStringGrid::SetRadioButtonState(int ACol, int ARow, bool State) {
  TCellGraphic* g = BaseGraphicOf(ACol, ARow, ctRadioButton);
  if (!g) return false;
  if (g->CellBoolean != State) {
    g->CellBoolean = State;
    RepaintDisplCell(ACol, ARow);
  }
  return true;
}

void TExStringGrid::SetRadioButtonColumnIndex(int ACol, int Index) {
  for (int r = FixedRows(); r < RowCount(); ++r) SetRadioButtonState(ACol, r, r == Index);
}

int TExStringGrid::GetRadioButtonColumnIndex(int ACol) {
  for (int r = FixedRows(); r < RowCount(); ++r)
    if (IsRadioButtonChecked(ACol, r)) return r;
  return -1;
}

bool TExStringGrid::DoSelectRadioButton(int ACol, int ARow, bool UserAction) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || g->CellType != ctRadioButton) return false;
  if (UserAction && !ControlLook.CheckAlwaysActive) {
    bool can = true;
    CanEditCell(ACol, ARow, can);
    if (!can) return false;
  }
  if (!g->CellBoolean) {
    g->CellBoolean = true;
    RepaintDisplCell(ACol, ARow);
    for (int i = 0; i < RowCount(); ++i) {
      if (i == ARow) continue;
      TCellGraphic* o = GetCellGraphic(ACol, i);
      if (o && o->CellType == ctRadioButton && o->CellBoolean) {
        o->CellBoolean = false;
        RepaintDisplCell(ACol, i);
      }
    }
  }
  return true;
}

void TExStringGrid::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, const std::vector<std::string>* sl) {
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctRadio;
  g->CellAngle = sl ? int(sl->size()) : 0;
  g->CellBoolean = DirRadio != 0;
  g->CellIndex = IdxRadio;
  g->RadioItems = sl;
}

std::vector<std::string>* TExStringGrid::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio) {
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctRadio;
  g->CellAngle = 0;
  g->CellBoolean = DirRadio != 0;
  g->CellIndex = IdxRadio;
  g->CellCreated = true;
  g->RadioItems = &g->OwnItems;
  return &g->OwnItems;
}

bool TExStringGrid::GetRadioIdx(int ACol, int ARow, int& IdxRadio) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return false;
  IdxRadio = g->CellIndex;
  return g->CellType == ctRadio;
}

bool TExStringGrid::SetRadioIdx(int ACol, int ARow, int IdxRadio) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return false;
  if (g->CellType == ctRadio) {
    g->CellIndex = IdxRadio;
    if (IdxRadio == -1) SetCellEx(ACol, ARow, "");
  }
  RepaintCell(ACol, ARow);
  return true;
}

bool TExStringGrid::IsRadio(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctRadio}); }

void TExStringGrid::CycleRadioCell(int ACol, int ARow, bool UserAction) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || g->CellType != ctRadio || !g->RadioItems) return;
  if (UserAction && !ControlLook.RadioAlwaysActive) {
    bool can = true;
    CanEditCell(ACol, ARow, can);
    if (!can) return;
  }
  const auto& items = *g->RadioItems;
  int next;
  if (g->CellIndex >= 0) {
    next = g->CellIndex + 1;
  } else {
    auto it = std::find(items.begin(), items.end(), GetCellEx(ACol, ARow));
    next = it == items.end() ? 0 : int(it - items.begin()) + 1;
  }
  if (next >= int(items.size())) next = 0;
  if (g->CellIndex >= -1) g->CellIndex = next;
  g->CellVar = next;
  if (next < int(items.size())) SetCellEx(ACol, ARow, items[size_t(next)]);
}

// ---- other kinds ----

void TExStringGrid::AddImageIdx(int ACol, int ARow, int Aidx, TCellHAlign hal, TCellVAlign val) {
  if (!GridImages) return;
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctImageList;
  g->CellIndex = Aidx;
  g->CellHAlign = hal;
  g->CellVAlign = val;
}

bool TExStringGrid::GetImageIdx(int ACol, int ARow, int& idx) {
  if (!GridImages || GetCellType(ACol, ARow) != ctImageList) return false;
  idx = GetCellGraphic(ACol, ARow)->CellIndex;
  return true;
}

void TExStringGrid::AddButton(int ACol, int ARow, int bw, int bh, const std::string& Caption, TCellHAlign hal,
                              TCellVAlign val) {
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctButton;
  g->CellIndex = int((uint32_t(bh) << 16) | (uint32_t(bw) & 0xFFFFu));
  g->CellBoolean = false;
  g->CellText = Caption;
  g->CellHAlign = hal;
  g->CellVAlign = val;
}

bool TExStringGrid::HasButton(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctButton, ctBitButton}); }

void TExStringGrid::RemoveButton(int ACol, int ARow) {
  if (!RemoveCellGraphicOfType(ACol, ARow, ctButton)) RemoveCellGraphicOfType(ACol, ARow, ctBitButton);
}

void TExStringGrid::AddComment(int ACol, int ARow, const std::string& Comment) {
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctComment;
  g->CellText = Comment;
  g->CellIndex = ControlLook.CommentColor();
}

std::string TExStringGrid::GetComment(int ACol, int ARow) {
  if (GetCellType(ACol, ARow) != ctComment) return "";
  return GetCellGraphic(ACol, ARow)->CellText;
}

void TExStringGrid::AddProgress(int ACol, int ARow, TColor FGColor, TColor BKColor) {
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  g->CellType = ctProgress;
  g->CellBitmapColor = FGColor;
  g->CellIconColor = BKColor;
  g->CellErrFrom = 0;
  g->CellErrLen = 100;
}

bool TExStringGrid::HasProgress(int ACol, int ARow) { return BaseCellTypeIn(ACol, ARow, {ctProgress}); }

void TExStringGrid::AddMarker(int ACol, int ARow, int ErrPos, int ErrLen) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) {
    g = CreateCellGraphic(ACol, ARow);
    g->CellType = ctEmpty;
  }
  g->CellErrFrom = ErrPos;
  g->CellErrLen = ErrLen;
  RepaintCell(ACol, ARow);
}

void TExStringGrid::GetMarker(int ACol, int ARow, int& ErrPos, int& ErrLen) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  ErrPos = g ? g->CellErrFrom : 0;
  ErrLen = g ? g->CellErrLen : 0;
}
