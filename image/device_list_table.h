#pragma once
// The update window's table of devices found in the network (kept hidden: the
// search is not part of this model). Apart from the window's file because the
// table's header and the standard controls' header must not meet.
#include <string>

class TWinControl;
class TExColumnGrid;

// Creates the two-column table inside `parent` at the given place; `control`
// is the same table seen as a control (for its hint).
TExColumnGrid* New_Device_List(TWinControl* parent, int left, int top, int width, int height,
                               TWinControl*& control);
void Set_Device_List_Titles(TExColumnGrid* grid, const std::string& ipTitle, const std::string& macTitle);
std::string Device_List_Title(TExColumnGrid* grid, int col);
