/*
 * Shapes, fills and edits the rule tables of the gateway editors. Shape_Rule_Table and
 * Set_Rule_Titles set up a TExColumnGrid from a list of TRuleColumn descriptions. Read_Rule_Rows
 * and Write_Rule_Rows move rows between that grid and an XML section. The Rule_Row_* helpers act
 * on the grid's current row. Column 0 is the fixed row-number column and row 0 is the title row,
 * so the data loops start at column 1 and row 1. Bind_Cell_Clicks stores the last released cell in
 * state that both of its handlers share.
 */
#include "editors/gateway/gateway_tables.h"

#include <filesystem>
#include <memory>

#include "app/table_rows.h"
#include "platform/core/text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/comctrls.h"

namespace {
constexpr int kRowHeight = 22;
}  // namespace

void Shape_Rule_Table(TExColumnGrid& g, const std::vector<TRuleColumn>& cols) {
  g.SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goColSizing});
  g.SetColCount(int(cols.size()));
  g.SetFixedCols(1);
  g.SetFixedRows(1);
  g.SetDefaultRowHeight(kRowHeight);
  g.SetFixedRowHeight(kRowHeight);
  g.HoverRow = false;
  // A bit mask with one bit per hover state; only the normal and selected states are set.
  g.HoverRowCells = (1u << hcNormal) | (1u << hcSelected);
  for (TFont* f : {&g.ActiveCellFont, &g.FixedFont}) {
    f->SetName("Tahoma");
    f->SetStyle(fsBold);
  }
  for (size_t i = 0; i < cols.size(); ++i) {
    const TRuleColumn& c = cols[i];
    TGridColumnItem* it = g.Columns()[int(i)];
    it->SetWidth(c.width);
    it->SetEditor(c.editor);
    it->ComboItems = c.items;
    it->CheckTrue = "Y";
    it->CheckFalse = "N";
    // Column 0 keeps the grid's fixed colour, so only the data columns take c.color.
    if (i > 0) it->SetColor(c.color);
    if (c.centred) it->SetAlignment(taCenter);
  }
}

void Set_Rule_Titles(TExColumnGrid& g, const std::vector<TRuleColumn>& cols) {
  // Stops at whichever is shorter, the description list or the grid's columns. If they differ in
  // length, the extra grid columns keep their old headers.
  for (size_t i = 0; i < cols.size() && int(i) < g.Columns().Count(); ++i)
    g.Columns()[int(i)]->SetHeader(Gateway_Text(cols[i].title));
}

std::vector<std::string> Rule_Hints(const std::vector<TRuleColumn>& cols) {
  std::vector<std::string> hints;
  // Starts at column 1, so entry 0 holds column 1's hint. This matches the c - 1 lookup in
  // Rule_Title_Hint.
  for (size_t i = 1; i < cols.size(); ++i) hints.push_back(Gateway_Text(cols[i].hint));
  return hints;
}

void Read_Rule_Rows(plat::XmlNode section, TExColumnGrid& g, const std::vector<TRuleColumn>& cols) {
  int r = 1;
  for (plat::XmlNode row = section.first_child(); row && r < g.RowCount(); row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    for (size_t c = 1; c < cols.size(); ++c) {
      // A fixed text wins over the attribute. A column with neither keeps whatever the grid
      // already holds in that cell.
      if (cols[c].fixed)
        g.SetCells(int(c), r, cols[c].fixed);
      else if (cols[c].attr)
        g.SetCells(int(c), r, plat::AttrText(row, cols[c].attr, cols[c].readDefault));
    }
    ++r;
  }
}

void Write_Rule_Rows(plat::XmlNode section, TExColumnGrid& g, const std::vector<TRuleColumn>& cols, int keyCol) {
  for (int r = 1; r < g.RowCount(); ++r) {
    // The first row whose key cell is blank ends the write. Filled rows after that gap are not
    // written.
    if (Trim(g.Cells(keyCol, r)).empty()) break;
    plat::XmlNode row = section.append_child("row");
    for (size_t c = 1; c < cols.size(); ++c)
      if (cols[c].attr) plat::SetAttr(row, cols[c].attr, g.Cells(int(c), r));
  }
}

void Bind_Cell_Clicks(TExColumnGrid* g, TCellClickHandler click, TCellClickHandler dblClick) {
  // Shared by both lambdas. Mouse-up stores the cell, and double-click reuses it because it gets
  // no coordinates. It starts at -1,-1, so a double-click before any release does nothing.
  auto last = std::make_shared<TGridCoord>(TGridCoord{-1, -1});
  g->OnMouseUp = [g, last, click](TCustomControl*, TMouseButton b, TShiftState, int x, int y) {
    if (b != mbLeft) return;
    g->MouseToCell(x, y, last->X, last->Y);
    // The handler receives the row (Y) before the column (X). The >= 0 checks skip any negative
    // result from MouseToCell.
    if (click && last->X >= 0 && last->Y >= 0) click(g, last->Y, last->X);
  };
  g->OnDblClick = [g, last, dblClick](TCustomControl*) {
    if (dblClick && last->X >= 0 && last->Y >= 0) dblClick(g, last->Y, last->X);
  };
}

void Rule_Row_Delete(TExColumnGrid* g, int confirmText) {
  const int r = g->RealRow();
  // The prompt is the confirm text followed by the row number, for example text + "3" for row 3.
  // Answering No leaves the grid unchanged.
  if (r >= 1 && MessageDlg(Gateway_Text(confirmText) + std::to_string(r), mtConfirmation, mbYesNo) == mrYes)
    Grid_Delete_Row(r, g);
}

void Rule_Row_Insert(TExColumnGrid* g, bool withEnable) {
  if (g->RealRow() >= 1) Grid_Insert_Row(g->RealRow(), g, withEnable);
}

bool Rule_Row_Copy(TExColumnGrid* g) {
  if (g->RealRow() < 1) return false;
  Grid_Copy_Row(g, g->RealRow());
  return true;
}

void Rule_Row_Paste(TExColumnGrid* g, bool copied) {
  if (g->RealRow() >= 1) Grid_Paste_Row(g, g->RealRow(), copied);
}

bool Rule_Title_Hint(const TExColumnGrid* g, int ARow, int ACol, const std::vector<std::string>& hints,
                     std::string& hintstr) {
  if (ARow != 0) return false;
  const int c = g->RealColIndex(ACol);
  // RealColIndex maps the shown column to the real one, so real column 3 takes hints[2]. Column 0,
  // or a column past the list, gets an empty hint. The function still returns true for any
  // title-row cell.
  hintstr = c >= 1 && size_t(c - 1) < hints.size() ? hints[size_t(c - 1)] : std::string();
  return true;
}

TRuleFileLoad Load_Rule_File(const std::string& path, plat::XmlDocument& doc, std::string& error) {
  std::error_code ec;
  // The error_code overload of exists does not throw. If the check fails, it reports false and the
  // file counts as missing. Clearing doc keeps earlier content from being shown as if it were the
  // file.
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    doc.Clear();
    return TRuleFileLoad::NoFile;
  }
  return doc.LoadFile(path, error) ? TRuleFileLoad::Loaded : TRuleFileLoad::Unreadable;
}

// For example "12" gives 12 and "x" gives -1, so a cell that really holds -1 reads the same as a
// non-number.
int Rule_Number(const std::string& text) { return StrToIntDef(text, -1); }

TExColumnGrid* TGatewayTableForm::AddTableSheet(TPageControl* pc, TTabSheet*& sheet, const std::string& sheetName,
                                                const std::string& gridName) {
  // The page control owns the sheet. The grid has no owner until the holder takes it.
  sheet = new TTabSheet(pc);
  sheet->Name = sheetName;
  auto* grid = new TExColumnGrid();
  grid->SetName(gridName);
  // The holder places the self-painting grid in the sheet and frees it.
  auto* holder = new TWinControl(sheet, grid);
  holder->Name = gridName;
  holder->SetParent(sheet);
  holder->SetAlign(alClient);
  return grid;
}

void TGatewayTableForm::CopyActiveRows(TExColumnGrid* first, bool& firstCopied, TExColumnGrid* second,
                                       bool& secondCopied) {
  TExColumnGrid* g = ActiveTable();
  if (!Rule_Row_Copy(g)) return;
  // A successful copy sets both flags, so copying in one table clears the other table's flag. A
  // failed copy leaves both flags as they were.
  firstCopied = g == first;
  secondCopied = g == second;
}

void TGatewayTableForm::PasteActiveRows(TExColumnGrid* first, bool firstCopied, bool secondCopied) {
  TExColumnGrid* g = ActiveTable();
  // Any table other than first pastes with secondCopied.
  Rule_Row_Paste(g, g == first ? firstCopied : secondCopied);
}
