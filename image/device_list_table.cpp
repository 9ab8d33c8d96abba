/*
 * Builds and labels the update window's device table: a two-column grid with one fixed header row
 * and no fixed columns, whose headers carry the IP and MAC titles.
 */
#include "image/device_list_table.h"

#include "controls/grid/column_grid.h"
#include "platform/ui/control.h"

TExColumnGrid* New_Device_List(TWinControl* parent, int left, int top, int width, int height,
                               TWinControl*& control) {
  auto* grid = new TExColumnGrid(parent);
  grid->Name = "ECG_List_Devices";
  grid->SetColCount(2);
  grid->SetFixedCols(0);
  grid->SetFixedRows(1);
  grid->SetBounds(left, top, width, height);
  control = grid;
  return grid;
}

void Set_Device_List_Titles(TExColumnGrid* grid, const std::string& ipTitle, const std::string& macTitle) {
  // With fewer than two columns the titles are left unchanged.
  if (grid->Columns().Count() >= 2) {
    grid->Columns()[0]->SetHeader(ipTitle);
    grid->Columns()[1]->SetHeader(macTitle);
  }
}

std::string Device_List_Title(TExColumnGrid* grid, int col) {
  return col < grid->Columns().Count() ? grid->Columns()[col]->Header() : std::string();
}
