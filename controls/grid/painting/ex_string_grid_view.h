#pragma once
// Types the extended grid's painting and editing members use.
#include "controls/grid/painting/grid_edit_state.h"
