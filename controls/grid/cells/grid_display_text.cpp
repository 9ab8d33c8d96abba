// Display text additions: link anchors in plain text and group counts.
#include "controls/grid/cells/grid_display_text.h"

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/cell_text.h"

void TGridDisplayText::Decorate(int ACol, int ARow, std::string& Value) const {
  if (G.URLShowInText())
    for (const char* scheme : {"HTTP://", "WWW.", "MAILTO:", "HTTPS://", "NNTP://", "FILE://", "FTP://"}) {
      std::string anchored;
      if (MakeURLAnchor(Value, scheme, anchored)) {
        Value = anchored;
        break;
      }
    }
  if (ACol == 1 && G.Grouping().ShowGroupCount() && G.NumNodes() > 0) {
    // The node queries read the cell graphic only.
    auto& self = const_cast<TExStringGrid&>(G);
    if (self.IsNode(ARow))
      Value = GroupCountText(Value, self.GetNodeSpan(ARow) - self.GetSubNodeCount(ARow) - 1,
                             G.Grouping().GroupCountFormat());
  }
}
