#pragma once
// A shown column grid whose columns take one special editor kind each, with
// the grid's cell-editor set installed, and a fixed locale.
#include <memory>
#include <string>
#include <vector>

#include "controls/grid/column_grid.h"
#include "controls/grid_cell_editors/grid_cell_editors.h"
#include "platform/core/locale.h"
#include "platform/ui/input_sim.h"
#include "tests/controls/grid/grid_input_support.h"

struct TCellEditorsLocale {
  TCellEditorsLocale() { plat::SetLocaleOverride({".", ",", "/", ":", "dd/MM/yyyy"}); }
  ~TCellEditorsLocale() { plat::ClearLocaleOverride(); }
};

struct TKindGrid {
  TCellEditorsLocale locale;
  std::unique_ptr<TExColumnGrid> grid = std::make_unique<TExColumnGrid>();
  TExColumnGrid& g = *grid;
  TGridCellEditors& set = CellEditors(g);
  std::vector<std::string> events;
  // One data column per kind, after the numbering column.
  explicit TKindGrid(const std::vector<TEditorType>& Kinds, int Rows = 4) {
    g.SetColCount(int(Kinds.size()) + 1);
    g.SetRowCount(Rows);
    g.SetDefaultColWidth(90);
    g.SetDefaultRowHeight(24);
    g.SetBounds(0, 0, 100 + 90 * int(Kinds.size()), 24 * Rows + 40);
    for (size_t i = 0; i < Kinds.size(); ++i) g.Columns()[int(i) + 1]->SetEditor(Kinds[i]);
    g.OnEditingDone = [this](TObject*) { events.push_back("done"); };
    ShowFocused(g);
  }
  // Goes to the cell and opens its editor with F2, as the user does.
  void Open(int c, int r) {
    ClickCell(g, c, r);
    // A second click where the last one was is a double click, as a person's is;
    // the next click then goes to the cell.
    if (g.Col() != c || g.Row() != r) ClickCell(g, c, r);
    SimKey(&g, VK_F2);
    ProcessEvents();
  }
  // A key to whatever has the focus now.
  void Key(uint16_t k, TShiftState s = 0, char32_t ch = 0) {
    SimKey(&g, k, s, ch);
    ProcessEvents();
  }
};
