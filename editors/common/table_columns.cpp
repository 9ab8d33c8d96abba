/*
 * Builds the rule tables the editors share and moves rules between them and a rule file section. A
 * table's look goes from Rule_Column and Rule_Columns_Of into Shape_Rule_Table and
 * Set_Rule_Titles. Rules go from the file to the grid through Read_Rule_Rows and Show_Rule_Rows,
 * and back through Rule_Rows and Write_Rule_Rows; table row i + 1 holds rule i, and neither
 * direction touches column 0. The row buttons act at the grid's RealRow and do nothing on the
 * title row. TTableEditorForm gives each grid a clipboard that turns a paste that does not fit
 * into an error dialog, and the control-character checks find a row's first offending shown cell
 * and word the refusal.
 */
#include "editors/common/table_columns.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

#include "controls/grid/exchange/grid_clipboard.h"
#include "platform/core/text.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/dialogs.h"
#include "services/table_rows.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace {
// Both the default row height and the title row height use this value, so the title row and the
// rule rows are the same height.
constexpr int kRowHeight = 22;
}  // namespace

// Title and hint keep their -1 defaults here, so the caller sets them afterwards; only the editor
// type decides centring.
TRuleColumn Rule_Column(int width, TColor color, TEditorType editor, std::vector<std::string> items) {
  TRuleColumn c;
  c.width = width;
  c.color = color;
  c.editor = editor;
  c.centred = editor == edDataCheckBox;
  c.items = std::move(items);
  return c;
}

// Each look lands at its section column's index, so the order of `looks` does not matter. For
// example, with three fields and looks for columns 0 and 2, `given` ends as {true, false, true}
// and the second check throws. A look for column 3, or a second look for column 0, throws inside
// the loop instead.
std::vector<TRuleColumn> Rule_Columns_Of(const TRule_Section& schema, std::initializer_list<TRuleColumnOf> looks) {
  std::vector<TRuleColumn> cols(schema.fields.size());
  std::vector<bool> given(cols.size(), false);
  for (const TRuleColumnOf& l : looks) {
    if (l.column < 0 || size_t(l.column) >= cols.size() || given[size_t(l.column)])
      throw std::logic_error(std::string(schema.name) + ": column " + std::to_string(l.column) +
                             " has no place or two looks");
    given[size_t(l.column)] = true;
    cols[size_t(l.column)] = l.look;
  }
  // Every slot of `given` must be true by now; the first false means a section column was never
  // given a look.
  if (std::find(given.begin(), given.end(), false) != given.end())
    throw std::logic_error(std::string(schema.name) + ": a column has no look");
  // The file says which columns are check boxes; the look must agree.
  for (size_t c = 0; c < cols.size(); ++c)
    if ((cols[c].editor == edDataCheckBox) != schema.fields[c].flag)
      throw std::logic_error(std::string(schema.name) + ": column " + std::to_string(c) +
                             " is a check box in one description only");
  return cols;
}

void Shape_Rule_Table(TExColumnGrid& g, const std::vector<TRuleColumn>& cols) {
  // Range select and column sizing are switched on, and every fixed and inner cell gets its grid
  // lines.
  g.SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goColSizing});
  g.SetColCount(int(cols.size()));
  // Column 0 and row 0 are fixed: column 0 is the row-number column and row 0 holds the titles.
  g.SetFixedCols(1);
  g.SetFixedRows(1);
  g.SetDefaultRowHeight(kRowHeight);
  // Rows are one line high: a long text or a template with line breaks keeps
  // to one line instead of showing a second line cut in half.
  g.SetWordWrap(false);
  // A title or text cut at the column's side ends in an ellipsis, and a
  // template's first line in one when more lines follow.
  g.SetEnhTextSize(true);
  g.SetFixedRowHeight(kRowHeight);
  g.HoverRow = false;
  // A bit mask with one bit per cell kind, shifted by that kind's enum value: here only the normal
  // and selected kinds.
  g.HoverRowCells = (1u << hcNormal) | (1u << hcSelected);
  // The title cells' hover and pressed gradients the window layout stores.
  g.ControlLook.SetFixedGradientHoverFrom(clGray);
  g.ControlLook.SetFixedGradientHoverTo(clWhite);
  g.ControlLook.SetFixedGradientDownFrom(clGray);
  g.ControlLook.SetFixedGradientDownTo(clSilver);
  // The current cell and the title cells both use bold Tahoma.
  for (TFont* f : {&g.ActiveCellFont, &g.FixedFont}) {
    f->SetName("Tahoma");
    f->SetStyle(fsBold);
  }
  // The loop indexes Columns() up to cols.size() - 1, which SetColCount above has made the column
  // count.
  for (size_t i = 0; i < cols.size(); ++i) {
    const TRuleColumn& c = cols[i];
    TGridColumnItem* it = g.Columns()[int(i)];
    it->SetWidth(c.width);
    it->SetEditor(c.editor);
    it->ComboItems = c.items;
    // Every column gets the same Y/N texts, whether or not it is a check box.
    it->CheckTrue = "Y";
    it->CheckFalse = "N";
    // Column 0 is the fixed row-number column, so it keeps the grid's own colour.
    if (i > 0) it->SetColor(c.color);
    if (c.centred) it->SetAlignment(taCenter);
  }
}

void Set_Rule_Titles(TExColumnGrid& g, const std::vector<TRuleColumn>& cols) {
  // Bounded by both counts, so looks beyond the grid's columns are skipped rather than indexed.
  for (size_t i = 0; i < cols.size() && int(i) < g.Columns().Count(); ++i)
    g.Columns()[int(i)]->SetHeader(Lang_Text(cols[i].title));
}

std::vector<std::string> Rule_Hints(const std::vector<TRuleColumn>& cols) {
  std::vector<std::string> hints;
  // Starts at 1, so entry i is the hint of column i + 1; four columns give three hints.
  for (size_t i = 1; i < cols.size(); ++i) hints.push_back(Lang_Text(cols[i].hint));
  return hints;
}

std::vector<TRule_Row> Rule_Rows(const TExColumnGrid& g, const TRule_Section& schema) {
  // One rule per row below the title: RowCount 11 gives 10 rules, and a grid with no rows gives
  // none because of the clamp at 0.
  std::vector<TRule_Row> rows(size_t(std::max(g.RowCount() - 1, 0)));
  for (size_t i = 0; i < rows.size(); ++i) {
    // Values is sized to the section so that index c matches field c; Values[0] stays empty.
    rows[i].Values.resize(schema.fields.size());
    for (size_t c = 1; c < schema.fields.size(); ++c) rows[i].Values[c] = g.Cells(int(c), int(i) + 1);
  }
  return rows;
}

void Rule_Table_Home(TExColumnGrid& g) {
  // The editor is hidden even when the early return below is taken.
  g.HideInplaceEdit();
  // When there is no non-fixed cell there is nothing to focus or scroll to.
  if (g.RowCount() <= g.FixedRows() || g.ColCount() <= g.FixedCols()) return;
  g.FocusCell(g.FixedCols(), g.FixedRows());
  g.SetTopRow(g.FixedRows());
  g.SetLeftCol(g.FixedCols());
}

void Show_Rule_Rows(TExColumnGrid& g, const TRule_Section& schema, const std::vector<TRule_Row>& rows) {
  for (size_t i = 0; i < rows.size() && int(i) + 1 < g.RowCount(); ++i)
    for (size_t c = 1; c < schema.fields.size(); ++c)
      if (schema.fields[c].Read()) g.SetCells(int(c), int(i) + 1, rows[i].Values[c]);
}

bool Read_Rule_Rows(plat::XmlNode root, TExColumnGrid& g, const TRule_Section& schema) {
  // Rows below the title; for example, RowCount 51 gives a room of 50.
  const size_t room = size_t(std::max(g.RowCount() - 1, 0));
  const std::vector<TRule_Row> rows =
      Read_Rule_Section(plat::ChildNode(root, schema.name), schema, std::numeric_limits<size_t>::max());
  Show_Rule_Rows(g, schema, rows);
  // Show_Rule_Rows has already dropped the rules past the room; a non-zero result from
  // Rule_Past_Room_Row reports that such rules exist.
  return Rule_Past_Room_Row(rows, schema, room) != 0;
}

void Write_Rule_Rows(plat::XmlNode root, const TExColumnGrid& g, const TRule_Section& schema) {
  // A new element named after the section is appended on each call; an existing one is not reused.
  Write_Rule_Section(root.append_child(schema.name), schema, Rule_Rows(g, schema));
}

void Bind_Cell_Clicks(TExColumnGrid* g, TCellClickHandler click, TCellClickHandler dblClick) {
  // Shared, so every copy of the handler reads and writes the same last cell.
  auto last = std::make_shared<TGridCoord>(TGridCoord{-1, -1});
  g->OnMouseUp = [g, last, click](TObject*, TMouseButton b, TShiftState, int x, int y) {
    if (b != mbLeft) return;
    g->MouseToCell(x, y, last->X, last->Y);
    // MouseToCell fills X with the column and Y with the row, so they are passed swapped to match
    // (ARow, ACol). A click outside the cells, with a negative coordinate, calls nothing.
    if (click && last->X >= 0 && last->Y >= 0) click(g, last->Y, last->X);
  };
  // The grid reports the double-clicked cell itself (a title border's
  // double-click sizes the column instead).
  if (dblClick)
    g->OnDblClickCell = [dblClick](TObject* Sender, int ARow, int ACol) {
      if (ACol >= 0 && ARow >= 0) dblClick(Sender, ARow, ACol);
    };
}

void Rule_Row_Delete(TExColumnGrid* g, int confirmText) {
  const int r = g->RealRow();
  // The confirmation is the looked-up text followed by the row's name as the grid shows it.
  if (r >= 1 && MessageDlg(Lang_Text(confirmText) + Grid_Row_Name(g, r), mtConfirmation, mbYesNo) == mrYes)
    Grid_Delete_Row(r, g);
}

void Rule_Row_Insert(TExColumnGrid* g, bool withEnable) {
  if (g->RealRow() >= 1) Grid_Insert_Row(g->RealRow(), g, withEnable);
}

bool Rule_Row_Copy(TExColumnGrid* g) {
  // False only on the title row or with no current row; the caller uses it to decide whether to
  // set its copied flag.
  if (g->RealRow() < 1) return false;
  Grid_Copy_Row(g, g->RealRow());
  return true;
}

void Rule_Row_Paste(TExColumnGrid* g, bool copied) {
  // `copied` tells the paste routine whether a row was copied from this table.
  if (g->RealRow() >= 1) Grid_Paste_Row(g, g->RealRow(), copied);
}

bool Rule_Title_Hint(const TExColumnGrid* g, int ARow, int ACol, const std::vector<std::string>& hints,
                     std::string& hintstr) {
  // Any row other than the title row gets no hint and false.
  if (ARow != 0) return false;
  const int c = g->RealColIndex(ACol);
  // RealColIndex maps the shown column to the real one. With three hints, real column 2 gives
  // hints[1]; real column 0, or one beyond the hints, gives an empty hint but still true.
  hintstr = c >= 1 && size_t(c - 1) < hints.size() ? hints[size_t(c - 1)] : std::string();
  return true;
}

TExColumnGrid* TTableEditorForm::AddTableSheet(TPageControl* pc, TTabSheet*& sheet, const std::string& sheetName,
                                                const std::string& gridName) {
  // The sheet is owned by the page control and handed back through `sheet`; the grid is owned by
  // the sheet and fills it.
  sheet = new TTabSheet(pc);
  sheet->Name = sheetName;
  auto* grid = new TExColumnGrid(sheet);
  grid->Name = gridName;
  grid->SetAlign(alClient);
  TakeClipboardKeys(grid);
  return grid;
}

void TTableEditorForm::TakeClipboardKeys(TExColumnGrid* g) {
  // One clipboard per grid, kept in clipboards_ for as long as the form lives; `clip` refers to
  // the one just added.
  clipboards_.push_back(std::make_shared<TGridClipboard>(*g));
  TGridClipboard& clip = *clipboards_.back();
  clip.HandleShortCuts(true);
  g->Navigation().SetAllowClipboardShortCuts(true);
  // The file fixes the columns and the rows: a paste that does not fit, or
  // that a check box would read as unticked, writes nothing and says why.
  g->Navigation().SetAllowClipboardColGrow(false);
  g->Navigation().SetAllowClipboardRowGrow(false);
  clip.AllOrNothing = true;
  clip.OnClipboardEditorLines = [this, g](TObject*, int ACol, int, bool& Keep) {
    // A column already marked as keeping editor lines stays marked; columns that hold lines are
    // added.
    Keep = Keep || Column_Holds_Lines(g, ACol);
  };
  clip.OnClipboardMisfit = [g](TObject*, const TPasteMisfitInfo& m) {
    namespace ids = txt::table_rows;
    std::string text;
    // Over-limit and over-bound put Count and Room in different orders in their texts.
    if (m.Kind == pmTooWide) {
      text = Lang_Text_Numbers(ids::Msg_Paste_Too_Wide, {m.Count, m.Room});
    } else if (m.Kind == pmTooLong) {
      text = Lang_Text_Numbers(ids::Msg_Paste_Too_Long, {m.Count, m.Room});
    } else if (m.Kind == pmOverLimit) {
      text = Lang_Text_Strings(ids::Msg_Paste_Over_Limit, {g->Cells(m.Col, 0), std::to_string(m.Room),
                                                           std::to_string(m.Count), Grid_Row_Name(g, m.Row)});
    } else if (m.Kind == pmOverBound) {
      text = Lang_Text_Strings(ids::Msg_Paste_Over_Bound, {std::to_string(m.Count), std::to_string(m.Room),
                                                           g->Cells(m.Col, 0), Grid_Row_Name(g, m.Row)});
    } else {
      // Any other kind of misfit is a value a check box cannot read; the message names the cell's
      // tick and untick texts.
      std::string yes, no;
      g->GetCheckTrue(m.Col, m.Row, yes);
      g->GetCheckFalse(m.Col, m.Row, no);
      text = Lang_Text_Strings(ids::Msg_Paste_No_Check_Text,
                               {g->Cells(m.Col, 0), yes, no, QuotedValue(m.Value), Grid_Row_Name(g, m.Row)});
    }
    MessageDlg(text, mtError, mbOK);
  };
}

void TTableEditorForm::CopyActiveRows(TExColumnGrid* first, bool& firstCopied, TExColumnGrid* second,
                                       bool& secondCopied) {
  TExColumnGrid* g = ActiveTable();
  // A failed copy leaves both flags as they were.
  if (!Rule_Row_Copy(g)) return;
  // After a copy at most one flag is true, unless the two grids are the same.
  firstCopied = g == first;
  secondCopied = g == second;
}

void TTableEditorForm::PasteActiveRows(TExColumnGrid* first, bool firstCopied, bool secondCopied) {
  TExColumnGrid* g = ActiveTable();
  // Any grid other than `first` uses secondCopied.
  Rule_Row_Paste(g, g == first ? firstCopied : secondCopied);
}

int Control_Char_Column(const TExColumnGrid& g, int r, const std::function<bool(int c)>& oneLine) {
  // The range counts hidden columns too, and the loop then skips them; it starts at 1 to leave out
  // the row-number column.
  const int columns = g.ColCount() + g.NumHiddenColumns();
  for (int c = 1; c < columns; ++c) {
    if (g.IsHiddenColumn(c) || (oneLine && !oneLine(c))) continue;
    if (HoldsControlChar(g.Cells(c, r))) return c;
  }
  return -1;
}

std::string Control_Char_Text(const std::string& title) {
  return Lang_Text_Strings(txt::table_rows::Msg_Control_Char, {title});
}

std::string Column_Title(const TExColumnGrid& g, int c) {
  // The grid's column list is not const; reading a header changes nothing.
  const TGridColumnCollection& cols = const_cast<TExColumnGrid&>(g).Columns();
  // An index past the column list gives an empty header, which then falls back to row 0.
  std::string title = c < cols.Count() ? cols[c]->Header() : "";
  if (title.empty()) title = g.Cells(c, 0);  // a window that writes its titles into row 0
  return title;
}

std::string Control_Char_Message(const TExColumnGrid& g, int r, int c, const std::string& rowText) {
  // The text is built in this order: rowText, then the row's name, then the column's reason.
  return rowText + Grid_Row_Name(&g, r) + Control_Char_Text(Column_Title(g, c));
}

bool Check_One_Line_Row(const TExColumnGrid& g, int r, const std::string& rowText, std::string& message,
                        const std::function<bool(int c)>& oneLine) {
  const int c = Control_Char_Column(g, r, oneLine);
  // When the row is clean the result is true and `message` is left untouched.
  if (c < 0) return true;
  message = Control_Char_Message(g, r, c, rowText);
  return false;
}
