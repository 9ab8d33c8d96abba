// The selection test and the selected text.
#include "controls/grid/input/grid_selection_query.h"

#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"
#include "platform/core/rich_text.h"

bool TGridSelectionQuery::IsSelected(int ACol, int ARow) {
  if (ARow < G.FixedRows() || ACol < G.FixedCols()) return false;
  auto& ma = G.MouseActions();
  if (ma.DisjunctCellSelect()) return G.DisjunctCells().Has(ACol, ARow);
  if (ma.DisjunctRowSelect())
    return G.DisjunctRows().IsSelected(ma.RowSelectPersistent() ? G.DisplToRealRow(ARow) : ARow);
  if (ma.DisjunctColSelect()) return G.DisjunctCols().IsSelected(ACol);
  const TGridRect s = G.Selection();
  return s.Left <= ACol && ACol <= s.Right && s.Top <= ARow && ARow <= s.Bottom;
}

std::string TGridSelectionQuery::SelectedText() {
  const TGridRect s = G.Selection();
  auto& ma = G.MouseActions();
  std::vector<int> rows;
  if (ma.DisjunctRowSelect()) {
    for (int r = G.FixedRows(); r < G.RowCount(); ++r)
      if (G.DisjunctRows().IsSelected(ma.RowSelectPersistent() ? G.DisplToRealRow(r) : r)) rows.push_back(r);
  } else {
    for (int r = s.Top; r <= s.Bottom; ++r) rows.push_back(r);
  }
  std::string out;
  for (size_t i = 0; i < rows.size(); ++i) {
    for (int c = s.Left; c <= s.Right; ++c) {
      if (c > s.Left) out += '\t';
      std::string t = G.Cells(G.DisplToRealCol(c), rows[i]);
      // Rich text gives the text it shows, not its markup.
      if (t.rfind("{\\", 0) == 0) t = RichPlainText(ReadRtf(t));
      // The clipboard's text form, which the drop reads back.
      if (G.ExcelClipboardFormat && CountTextLines(t, G.Multilinecells()) > 1) t = QuoteMultiLineField(t);
      else t = QuoteTextField(t);
      out += t;
    }
    // Every row ended, as the clipboard's copy: the drop reads an empty last
    // cell as a cell.
    out += "\r\n";
  }
  return out;
}
