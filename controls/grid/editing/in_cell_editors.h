#pragma once
// The editors of the special kinds (spin, edit with button, unit, check box,
// push button, date pickers, rich edit and the drop-down family) live in a
// library above the grid. The grid opens and closes them through this face:
// it works out the cell rectangle and look, the set places the editor of the
// kind, and on closing writes its value back through the grid.
#include <string>
#include <vector>

#include "controls/drawing/theme_services.h"
#include "controls/grid/model/grid_types.h"
#include "platform/gfx/graphics.h"

class TSpecialEditors {
 public:
  virtual ~TSpecialEditors() = default;
  // Sets the editor of kind up on the cell (ACol displayed) over R with the
  // cell's colour and font, shows and focuses it.
  virtual void ShowEditor(TEditorType Kind, int ACol, int ARow, const TRect& R, TColor Color,
                          const TFont& Font) = 0;
  // Carries the editor's value back into the cell and hides it.
  virtual void HideEditor(TEditorType Kind, int ACol, int ARow) = 0;
  // The editors of fixed cells: closes a shown one (false when it refuses to
  // close), and opens the edit or combo of Kind on fixed cell (ACol real)
  // over R with the cell's text and, for a combo, its items.
  virtual bool StopFixedEditors() { return true; }
  // The grid's component style for the drop-down editors made so far, and
  // its colour tones for every editor (also those made later).
  virtual void SetComponentStyle(TSuiteStyle /*AStyle*/) {}
  virtual void SetColorTones(const TColorTones& /*ATones*/) {}
  virtual void ShowFixedEditor(TGridFixedCellEditor /*Kind*/, int /*ACol*/, int /*ARow*/, const TRect& /*R*/,
                               const std::string& /*Text*/, const std::vector<std::string>& /*Items*/) {}
};
