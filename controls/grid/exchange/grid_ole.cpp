/*
 * Ties the grid to drag and drop. TGridOle owns the drop target, three arrow windows, the drag
 * image and the edge-scroll timer, and it registers the target with the platform. It answers the
 * grid's OleDrag callbacks through a shared pointer that it sets to null when destroyed.
 * TGridDropTarget turns screen points into cells, scrolls and places the arrows while a drag
 * moves, then writes dropped text, binary cell streams, single cells, files or columns, calling
 * the companion's events around them. TGridDropSource keeps the drag image at the cursor and
 * deletes the move form when the drag ends.
 */
#include "controls/grid/exchange/grid_ole.h"

#include <algorithm>
#include <cctype>

#include "controls/grid/exchange/grid_exchange.h"
#include "controls/grid/parts/no_active_form.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/screen.h"

namespace {

// The search runs on an upper-case copy and matches anywhere in the name: "Data.csv.bak" contains
// ".CSV", and ".xlsx" contains ".XLS".
bool NameHas(const std::string& name, const char* ext) {
  std::string up = name;
  std::transform(up.begin(), up.end(), up.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return up.find(ext) != std::string::npos;
}

}  // namespace

// ---- settings ----

void TDragDropSettings::Assign(const TDragDropSettings& S) {
  // Every field is copied directly, including FOleDropTarget and FOleDropRTF, so neither the
  // registration nor the RTF format changes the way the setters would make them change.
  ShowCells = S.ShowCells, OleAcceptFiles = S.OleAcceptFiles, OleAcceptText = S.OleAcceptText;
  OleAcceptURLs = S.OleAcceptURLs, OleAppendRows = S.OleAppendRows, OleColumnDragDrop = S.OleColumnDragDrop;
  OleColumnReorder = S.OleColumnReorder, OleColumnsOnly = S.OleColumnsOnly, OleCopyAlways = S.OleCopyAlways;
  OleDropSource = S.OleDropSource, OleEntireRows = S.OleEntireRows, OleInsertRows = S.OleInsertRows;
  OleRemoveRows = S.OleRemoveRows, FOleDropTarget = S.FOleDropTarget, FOleDropRTF = S.FOleDropRTF;
}

void TDragDropSettings::SetOleDropTarget(bool Value) {
  FOleDropTarget = Value;
  // Without an owner, only the flag is stored.
  if (FOwner) FOwner->Register(Value);
}

void TDragDropSettings::SetOleDropRTF(bool Value) {
  SetOleDropRTFFormat(Value);
  FOleDropRTF = Value;
}

// ---- the grid's companion ----

TGridOle::TGridOle(TExStringGrid& Grid)
    : G(Grid),
      FClipboard(Grid),
      FArwU(std::make_unique<TArrowWindow>(nullptr, arrUp)),
      FArwD(std::make_unique<TArrowWindow>(nullptr, arrDown)),
      FArwL(std::make_unique<TArrowWindow>(nullptr, arrLeft)),
      FMoveButton(std::make_unique<TGridTitleDragButton>(&Grid)),
      FAlive(std::make_shared<TGridOle*>(this)) {
  // Each callback holds its own copy of FAlive. Once the destructor nulls it, DropSource and
  // StartDrag return false and ShowCells returns true. StartDrag passes the display index of the
  // column it receives on to OleDrag.
  G.OleDrag.DropSource = [alive = FAlive] { return *alive && (*alive)->FSettings.OleDropSource; };
  G.OleDrag.ShowCells = [alive = FAlive] { return !*alive || (*alive)->FSettings.ShowCells; };
  G.OleDrag.StartDrag = [alive = FAlive](int ARow, int ACol) {
    return *alive && (*alive)->OleDrag((*alive)->G.RealToDisplCol(ACol), ARow);
  };
}

TGridOle::~TGridOle() {
  // The timer goes first, so no scroll step runs while the rest is torn down; the target is
  // revoked before the callbacks are cut off.
  FDragScrollTimer.reset();
  Register(false);
  *FAlive = nullptr;
  SetMoveForm(nullptr);
}

void TGridOle::SetMoveForm(TNoActiveForm* Form) {
  // FMoveForm is owned here. The old form is deleted unless the same one is passed again, and
  // passing null deletes it.
  if (FMoveForm != Form) delete FMoveForm;
  FMoveForm = Form;
}

// ---- scrolling while a drag rests near an edge ----

void TGridOle::DragScroll(TPoint Pt, bool End) {
  // When the drag ends, or edge scrolling is off, the timer and the direction are dropped.
  if (!FDragScroll.Active || End) {
    FDragScrollTimer.reset();
    FDragScrollDir = 0;
    return;
  }
  const TPoint p = G.ScreenToClient(Pt);
  const TDragScrollMargins& m = FDragScroll.Margins;
  unsigned dir = 0;
  // Up and down exclude each other, as do left and right, but one of each can combine: a pointer 5
  // pixels from the top and the left, with margins of 10, gives dsdUp | dsdLeft.
  if (p.Y < m.TopMargin) dir |= dsdUp;
  else if (p.Y > G.ClientHeight() - m.BottomMargin) dir |= dsdDown;
  if (p.X < m.LeftMargin) dir |= dsdLeft;
  else if (p.X > G.ClientWidth() - m.RightMargin) dir |= dsdRight;
  if (dir == 0) {
    FDragScrollTimer.reset();
  } else if (!FDragScrollTimer || FDragScrollDir != 0) {
    // A new timer, or a pointer that moved on within a margin: the first
    // delay runs again.
    if (!FDragScrollTimer) {
      FDragScrollTimer = std::make_unique<TTimer>(nullptr);
      FDragScrollTimer->OnTimer = [this](TObject*) { DragScrollStep(); };
    }
    FDragScrollTimer->SetEnabled(false);
    FDragScrollTimer->SetInterval(FDragScroll.Delays.InitialDelay);
    FDragScrollTimer->SetEnabled(true);
  }
  FDragScrollDir = dir;
}

void TGridOle::DragScrollStep() {
  if (!FDragScroll.Active) {
    FDragScrollTimer->SetEnabled(false);
    return;
  }
  // After the first tick, the timer runs at the repeat delay until DragScroll sets the initial
  // delay again.
  FDragScrollTimer->SetInterval(FDragScroll.Delays.RepeatDelay);
  unsigned dir = FDragScrollDir;
  bool can = true;
  // The handler may change the direction or veto the step. Each tick scrolls at most one row and
  // one column, never above the first non-fixed row or column and never past the last.
  if (OnDragScroll) OnDragScroll(&G, G.TopRow(), G.LeftCol(), dir, can);
  if (!can) return;
  if ((dir & dsdUp) && G.TopRow() > G.FixedRows()) G.SetTopRow(G.TopRow() - 1);
  if ((dir & dsdDown) && G.TopRow() + G.VisibleRowCount() < G.RowCount()) G.SetTopRow(G.TopRow() + 1);
  if ((dir & dsdLeft) && G.LeftCol() > G.FixedCols()) G.SetLeftCol(G.LeftCol() - 1);
  if ((dir & dsdRight) && G.VisibleColCount() + G.LeftCol() < G.ColCount()) G.SetLeftCol(G.LeftCol() + 1);
}

void TGridOle::OleColumnDragStart(int ACol, int AIndex, TListBox* AList) {
  // DropCol treats an FOleDragCol of -1 as no pending column and sets it back to -1 after use.
  FOleDragCol = ACol;
  FOleDragIndex = AIndex;
  FOleDragList = AList;
}

void TGridOle::Register(bool On) {
  if (!On) {
    if (FAssigned) plat::RevokeDropTarget(&G);
    FAssigned = false;
    return;
  }
  // A window takes one registration: switching on again keeps the one there is.
  if (FAssigned) return;
  // The new target copies the accept settings as they stand at this moment. FAssigned keeps the
  // platform's answer, so a failed registration is tried again on the next switch-on.
  FTarget = std::make_unique<TGridDropTarget>(*this);
  FTarget->AcceptText = FSettings.OleAcceptText;
  FTarget->AcceptFiles = FSettings.OleAcceptFiles;
  FTarget->AcceptURLs = FSettings.OleAcceptURLs;
  FTarget->AcceptCols = true;
  FAssigned = plat::RegisterDropTarget(&G, FTarget.get());
}

// ---- the drop target ----

void TGridDropTarget::TargetCell(TPoint pt, bool Column, int& ACol, int& ARow, bool& Append) {
  TExStringGrid& g = O.G;
  g.ScreenToCell(pt, ACol, ARow);
  const TPoint client = g.ScreenToClient(pt);
  const TDragDropSettings& s = O.FSettings;
  // Append is set only for a row drop with no row under the point, at or below the last row's
  // bottom edge, when whole rows may be appended. The drop then aims at the first non-fixed column
  // of the last row.
  Append = ARow == -1 && !Column && s.OleEntireRows && s.OleAppendRows &&
           client.Y >= g.CellRect(g.LeftCol(), g.RowCount() - 1).Bottom;
  if (Append) {
    ACol = g.FixedCols();
    ARow = g.RowCount() - 1;
  }
}

void TGridDropTarget::DragMouseMove(TPoint pt, bool& Allow, TDropFormats Formats) {
  TExStringGrid& g = O.G;
  const bool column = Formats & DropFormatBit(dfCol);
  int ACol = -1, ARow = -1;
  bool append = false;
  TargetCell(pt, column, ACol, ARow, append);
  Allow = ACol >= 0 && ARow >= 0;
  if (Allow && !column) {
    const int y = g.ScreenToClient(pt).Y;
    // Each move may scroll one row: up at row 0, or within 8 pixels of the top when there are no
    // fixed rows; down when the point is on the row just past the visible ones.
    if (ARow == 0 && g.TopRow() > g.FixedRows()) g.SetTopRow(g.TopRow() - 1);
    else if (g.FixedRows() == 0 && y < 8 && g.TopRow() > 0) g.SetTopRow(g.TopRow() - 1);
    else if (ARow == g.TopRow() + g.VisibleRowCount() && ARow < g.RowCount()) g.SetTopRow(g.TopRow() + 1);
    // Sideways at most every other step: columns are wide, rows are not.
    if (++FTicks % 2 == 1) {
      // FTicks counts the moves, and only the odd ones may scroll sideways.
      if (ACol == 0 && g.LeftCol() > g.FixedCols()) g.SetLeftCol(g.LeftCol() - 1);
      else if (ACol == g.LeftCol() + g.VisibleColCount() && ACol < g.ColCount())
        g.SetLeftCol(g.LeftCol() + 1);
    }
  }
  if (!column) {
    // A cell drop into a fixed row is refused, except into the single row of a grid with
    // FixedRowAlways.
    if (ARow >= 0 && ARow < g.FixedRows() && !(g.RowCount() == 1 && g.FixedRowAlways)) Allow = false;
  } else if (ACol < 0) {
    // A column dropped beside all columns aims at the place after the last one, in row 0. Over a
    // column it is allowed only in a fixed row to the right of the fixed columns.
    ACol = g.ColCount();
    ARow = 0;
    Allow = true;
  } else {
    Allow = ARow >= 0 && ARow < g.FixedRows() && ACol >= g.FixedCols();
  }
  const bool files = Formats & DropFormatBit(dfFile);
  // Files and grid cells are allowed anywhere before the handler is asked. After the handler, a
  // drop still needs a cell unless it carries files.
  if (files || (Formats & DropFormatBit(dfGridCells))) Allow = true;
  if (O.OnOleDragOver) O.OnOleDragOver(&g, ARow, ACol, Allow);
  Allow = Allow && ((ARow >= 0 && ACol >= 0) || files);
  ShowArrows(column, Allow, ACol, ARow, append);
}

void TGridDropTarget::ShowArrows(bool Column, bool Allow, int ACol, int ARow, bool Append) {
  TExStringGrid& g = O.G;
  HideArrows();
  if (!Allow || ACol < 0 || ARow < 0) return;
  if (Column) {
    // Right of the last column the arrows stand at its right edge.
    const TRect r = ACol < g.ColCount() ? g.CellRect(ACol, ARow) : g.CellRect(g.ColCount() - 1, ARow);
    const TPoint top = g.ClientToScreen({ACol < g.ColCount() ? r.Left : r.Right, r.Top});
    const TPoint bottom = g.ClientToScreen({top.X, r.Bottom});
    const int half = O.FArwD->Width() / 2;
    // The down arrow stands 8 pixels above the column's top edge and the up arrow at its bottom
    // edge, both centred on the edge's x.
    O.FArwD->SetBounds(top.X - half, top.Y - 8, O.FArwD->Width(), O.FArwD->Height());
    O.FArwU->SetBounds(bottom.X - half, g.ClientToScreen({0, r.Bottom}).Y, O.FArwU->Width(),
                       O.FArwU->Height());
    O.FArwD->SetVisible(true);
    O.FArwU->SetVisible(true);
    return;
  }
  // Row 0 of a grid with FixedRowAlways points to row 1, and never as an append.
  if (ARow == 0 && g.FixedRowAlways) {
    ARow = 1;
    Append = false;
  }
  // With whole rows, the arrow marks the row at the first non-fixed column. An append puts it at
  // the row's bottom edge, 10 pixels to the left and centred on that edge.
  const int c = O.FSettings.OleEntireRows ? g.FixedCols() : ACol;
  const TRect r = g.CellRect(c, ARow);
  const TPoint p = g.ClientToScreen({r.Left, Append ? r.Bottom : r.Top});
  O.FArwL->SetBounds(p.X - 10, p.Y - O.FArwL->Height() / 2, O.FArwL->Width(), O.FArwL->Height());
  O.FArwL->SetVisible(true);
}

void TGridDropTarget::HideArrows() {
  O.FArwU->SetVisible(false);
  O.FArwD->SetVisible(false);
  O.FArwL->SetVisible(false);
}

void TGridDropTarget::DragMouseLeave() { HideArrows(); }

void TGridDropTarget::DropText(TPoint pt, const std::string& s) {
  TExStringGrid& g = O.G;
  const TDragDropSettings& set = O.FSettings;
  int ACol = -1, ARow = -1;
  bool append = false;
  TargetCell(pt, false, ACol, ARow, append);
  int Cols = 0, Rows = 0;
  // The code treats Rows as the offset of the last text row: Rows 2 means three rows, inserted and
  // selected from ARow to ARow + 2.
  TGridClipboard::GetTextDimensions(s, Cols, Rows);
  const bool rowSelect = g.Options().Contains(goRowSelect);
  // In row-select mode the paste starts at column 0 for whole rows, and otherwise at the first
  // non-fixed column.
  if (rowSelect && ARow >= 0) ACol = set.OleEntireRows ? 0 : g.FixedCols();
  bool allow = true;
  if (O.OnOleDrop) O.OnOleDrop(&g, ARow, ACol, s, allow);
  // A drop over no cell writes nothing.
  if (allow && ACol >= 0 && ARow >= 0) {
    // Rows inserted above the rows a move from this grid takes push them
    // down: the removal after the move must hit them where they stand then
    // (without inserted rows nothing moves, and shifting would hit others).
    TGridRect& src = O.FDropSelection;
    if (set.OleRemoveRows && set.OleInsertRows && src.Top >= 0 && src.Top >= ARow) {
      src.Top += Rows + 1;
      src.Bottom += Rows + 1;
      // The rows' selection flags move with them, as ShiftRowFlags does it.
      if (g.MouseActions().DisjunctRowSelect()) ShiftRowFlags(ARow, Rows + 1);
    }
    if (ARow == 0 && g.FixedRowAlways && g.RowCount() == 1) ARow = 1;
    if (set.OleInsertRows) {
      // T moves on by one when the view was scrolled past the fixed rows, and it is clamped to the
      // last row after the rows are added.
      int T = g.TopRow();
      if (T > g.FixedRows()) ++T;
      if (append) {
        // Appending adds the rows at the end and pastes at the first new one.
        ARow = g.RowCount();
        g.SetRowCount(g.RowCount() + Rows + 1);
      } else {
        g.InsertRows(ARow, Rows + 1, true);
      }
      if (T > 0) g.SetTopRow(std::min(T, g.RowCount() - 1));
    }
    int pc = 0, pr = 0;
    O.FClipboard.PasteTextAtCell(ACol, ARow, s, pc, pr);
    // The selection starts no further left than the first non-fixed column. In row-select mode its
    // right edge is measured from the fixed columns: ACol 1, Cols 3, FixedCols 1 gives columns 1
    // to 3.
    ACol = std::max(ACol, g.FixedCols());
    g.SetSelection({ACol, ARow, rowSelect ? ACol + Cols - g.FixedCols() : ACol + Cols - 1, ARow + Rows});
    // FDroppedHere records where a drag from this grid landed.
    if (O.FDragging) O.FDroppedHere = g.Selection();
  }
  HideArrows();
  if (O.OnOleDropped) O.OnOleDropped(&g, g.Selection());
}

void TGridDropTarget::ShiftRowFlags(int At, int Count) {
  TExStringGrid& g = O.G;
  // Copying from the bottom up reads each flag before it is overwritten, hidden rows included: At
  // 2, Count 3 gives row 5 the flag of row 2 and clears rows 2 to 4.
  const int last = g.RowCount() + g.NumHiddenRows() - 1;
  for (int r = last; r >= At + Count; --r) g.SetRowSelect(r, g.RowSelect(r - Count));
  for (int r = At; r < At + Count && r <= last; ++r) g.SetRowSelect(r, false);
}

void TGridDropTarget::DropStream(TPoint pt, TGridStream& Stream) {
  TExStringGrid& g = O.G;
  int ACol = -1, ARow = -1;
  g.ScreenToCell(pt, ACol, ARow);
  if (ACol >= 0 && ARow >= 0) {
    std::string error;
    // The stream is read from its start. The head gives the block's size for FDroppedHere without
    // moving the position, and errors from either read are not shown.
    Stream.Position = 0;
    TGridExchange x(g);
    int cols = 0, rows = 0;
    int32_t id = 0;
    if (x.ReadBinStreamHead(Stream, cols, rows, id, error) && O.FDragging)
      O.FDroppedHere = {ACol, ARow, ACol + cols - 1, ARow + rows - 1};
    x.LoadAtPointFromBinStream(TPoint{ACol, ARow}, Stream, error);
  }
  HideArrows();
  if (O.OnOleDropped) O.OnOleDropped(&g, g.Selection());
}

void TGridDropTarget::DropCellText(TPoint pt, const std::string& s, bool URL) {
  TExStringGrid& g = O.G;
  int ACol = -1, ARow = -1;
  g.ScreenToCell(pt, ACol, ARow);
  bool allow = true;
  // A URL drop asks OnOleDropURL and any other text asks OnOleDrop; the text goes into the single
  // cell under the point.
  const TOleDropEvent& e = URL ? O.OnOleDropURL : O.OnOleDrop;
  if (e) e(&g, ARow, ACol, s, allow);
  if (allow && ACol >= 0 && ARow >= 0) g.SetCells(ACol, ARow, s);
  HideArrows();
}

void TGridDropTarget::DropFiles(TPoint pt, const std::vector<std::string>& Files) {
  HideArrows();
  // Only a drop of exactly one file is loaded.
  if (Files.size() != 1) return;
  TExStringGrid& g = O.G;
  const std::string& name = Files[0];
  bool allow = true;
  if (O.OnOleDropFile) {
    int ACol = -1, ARow = -1;
    g.ScreenToCell(pt, ACol, ARow);
    O.OnOleDropFile(&g, ARow, ACol, name, allow);
  }
  if (!allow) return;
  // A file that does not load is reported, as opening it would be.
  std::string error;
  // NameHas picks the reader by the name alone. OnOleDrop is asked first with row and column -1,
  // and -1 as MaxRows reads all rows.
  if (NameHas(name, ".CSV")) {
    if (O.OnOleDrop) O.OnOleDrop(&g, -1, -1, name, allow);
    if (allow && !TGridExchange(g).LoadFromCSV(name, -1, error)) MessageDlg(error, mtError, mbOK);
  }
  if (NameHas(name, ".XLS")) {
    if (O.OnOleDrop) O.OnOleDrop(&g, -1, -1, name, allow);
    error.clear();
    if (allow && !TGridExchange(g).LoadFromXLS(name, error)) MessageDlg(error, mtError, mbOK);
  }
}

void TGridDropTarget::DragEnter(const plat::TDragData& Data, TShiftState Keys, TPoint Pt, int& Effect) {
  // The base class handles the drag first; then the edge scroll follows the pointer.
  TESGDropTarget::DragEnter(Data, Keys, Pt, Effect);
  O.DragScroll(Pt, false);
}

void TGridDropTarget::DragOver(TShiftState Keys, TPoint Pt, int& Effect) {
  TESGDropTarget::DragOver(Keys, Pt, Effect);
  O.DragScroll(Pt, false);
}

void TGridDropTarget::DragLeave() {
  // Scrolling stops before the base class takes the leave or the drop, so no scroll step runs
  // during either.
  O.DragScroll(TPoint{}, true);
  TESGDropTarget::DragLeave();
}

void TGridDropTarget::Drop(const plat::TDragData& Data, TShiftState Keys, TPoint Pt, int& Effect) {
  O.DragScroll(TPoint{}, true);
  TESGDropTarget::Drop(Data, Keys, Pt, Effect);
}

void TGridDropTarget::DropCol(TPoint pt, int Col) {
  TExStringGrid& g = O.G;
  int ACol = -1, ARow = -1;
  g.ScreenToCell(pt, ACol, ARow);
  // A point beside all columns aims past the last one; the moves below clamp it to the last
  // column.
  if (ACol < 0) ACol = g.ColCount();
  HideArrows();
  auto move = [&g](int from, int to) {
    // The move is skipped when it lands on itself or falls outside the columns. EnhRowColMove is
    // on only for the call and is restored afterwards.
    if (from == to || from < 0 || from >= g.ColCount() || to < 0 || to >= g.ColCount()) return;
    const bool was = g.EnhRowColMove;
    g.EnhRowColMove = true;
    g.MoveColumn(from, to);
    g.EnhRowColMove = was;
  };
  if (O.FOleDragCol != -1) {
    // A hidden column dragged from a list comes back where it is dropped.
    if (O.FOleDragList && O.FOleDragIndex >= 0 && O.FOleDragIndex < O.FOleDragList->Items().Count())
      O.FOleDragList->Items().Delete(O.FOleDragIndex);
    // Its position in the recorded column order; the order covers the columns
    // shown when it was recorded, so a column hidden before stands at its own index.
    int i = O.FOleDragCol;
    // ColumnAtPosition may throw for a position past the recorded order; i then keeps the column's
    // own index.
    try {
      for (int p = 0; p < g.TotalColCount(); ++p)
        if (g.ColumnAtPosition(p) == O.FOleDragCol) {
          i = p;
          break;
        }
    } catch (const std::exception&) {
      // past the recorded order
    }
    // The column is shown again first, so that its display index exists for the move.
    g.UnHideColumn(i);
    move(g.DisplColIndex(i), std::min(ACol, g.ColCount() - 1));
    O.FOleDragCol = -1;
  } else if (O.FSettings.OleColumnReorder) {
    // Plain reordering happens only with OleColumnReorder, but OnOleDropCol is told in either
    // case, with Col as the dragged column.
    ACol = std::min(ACol, g.ColCount() - 1);
    move(g.DisplColIndex(Col), ACol);
  }
  if (O.OnOleDropCol) O.OnOleDropCol(&g, ARow, ACol, Col);
}

// ---- the drop source ----

void TGridDropSource::QueryDrag() {
  // The move form sits 4 pixels to the right of and below the cursor; the title button sits with
  // its bottom edge at the cursor.
  const TPoint p = plat::CursorPos();
  if (O.FSettings.ShowCells) {
    if (O.FMoveForm) O.FMoveForm->SetBounds(p.X + 4, p.Y + 4, O.FMoveForm->Width(), O.FMoveForm->Height());
  } else {
    THeaderDragButton& b = *O.FMoveButton;
    b.SetBounds(p.X, p.Y - b.Height(), b.Width(), b.Height());
  }
}

void TGridDropSource::DragEnded() {
  TESGDropSource::DragEnded();
  // The move form that showed the cells is deleted once the drag ends.
  if (O.FSettings.ShowCells) O.SetMoveForm(nullptr);
}
