// Which node, and which part of it, lies under a point.
#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"

// Fills HitInfo for one point. It first sets the hi* flags for points outside the scroll range,
// then finds the node under the point and its column, spreading into empty cells when columns
// span. It then adds the splitter zones and leaves the part of the row to DetermineHitPositionLTR.
// With Relative set, X and Y come in client coordinates and are moved into content coordinates
// before any node is looked up.
void TBaseLazyTree::GetHitTestInfoAt(int X, int Y, bool Relative, THitInfo& HitInfo) {
  HitInfo = THitInfo{};
  // The right edge is the wider of the client and the horizontal range. A point past the visible
  // area but inside the content is therefore not outside: with client 300 and range 500, X = 400
  // gets no hiToRight.
  const int right = std::max(ClientWidth(), int(FRangeX));
  if (X < 0) HitInfo.HitPositions.Include(hiToLeft);
  else if (X > right) HitInfo.HitPositions.Include(hiToRight);
  if (Y < 0) HitInfo.HitPositions.Include(hiAbove);
  else if (Y > std::max(ClientHeight(), int(FRangeY))) HitInfo.HitPositions.Include(hiBelow);
  const bool columns = FHeader->UseColumns();
  if (Relative) {
    // The fixed columns do not scroll.
    if (!columns || X >= FHeader->Columns().GetVisibleFixedWidth()) X += FEffectiveOffsetX;
    Y -= FOffsetY;
  }
  HitInfo.HitPoint = Point(X, Y);
  // A point outside still gets HitPoint in content coordinates, but HitNode stays null and no
  // column is set.
  if (!HitInfo.HitPositions.Empty()) return;

  int top = 0;
  // GetNodeAt also returns the node's top in top, which the splitter zones below measure from.
  PLazyNode node = GetNodeAt(X, Y, false, top);
  if (!node) {
    HitInfo.HitPositions.Include(hiNowhere);
    return;
  }
  // The node is initialized before its check type and children state are read further down.
  if (!node->States.Contains(vsInitialized)) InitNode(node);
  HitInfo.HitNode = node;
  HitInfo.HitColumn = NoColumn;
  int columnRight = right;
  TAlignment alignment = FAlignment;
  if (columns) {
    const TLazyTreeColumns& header = FHeader->Columns();
    int left = 0;
    // left and columnRight receive the column's edges in content coordinates.
    TColumnIndex column = header.GetColumnAndBounds(Point(X, Y), left, columnRight, false);
    if (column == InvalidColumn) {
      HitInfo.HitPositions.Include(hiNowhere);
      return;
    }
    if (TreeOptions().AutoOptions().Contains(toAutoSpanColumns) && column >= 0) {
      // An empty cell belongs to the text spanning into it from the left.
      for (TColumnIndex prev;
           ColumnIsEmpty(node, column) && (prev = header.GetPreviousVisibleColumn(column)) >= 0;) {
        column = prev;
        left -= header[column]->Width();
      }
      for (TColumnIndex next = header.GetNextVisibleColumn(column); next >= 0 && ColumnIsEmpty(node, next);
           next = header.GetNextVisibleColumn(next))
        columnRight += header[next]->Width();
    }
    HitInfo.HitColumn = column;
    if (column >= 0) alignment = header[column]->Alignment();
    // From here X and columnRight count from the cell's left edge, which is what
    // DetermineHitPositionLTR measures from.
    X -= left;
    columnRight -= left;
  }
  HitInfo.HitPositions.Include(hiOnItem);
  if (TreeOptions().MiscOptions().Contains(toNodeHeightResize)) {
    const int bottom = top + int(GetNodeHeight(node));
    // The upper zone is the node's top two pixel rows and the lower zone its last three. Example:
    // top 36, height 18, bottom 54: Y 36–37 is upper, Y 51–53 is lower.
    if (Y <= top + 1) HitInfo.HitPositions.Include(hiUpperSplitter);
    else if (Y >= bottom - 3) HitInfo.HitPositions.Include(hiLowerSplitter);
  }
  DetermineHitPositionLTR(HitInfo, X, alignment, columnRight);
}

// Walks a cell from left to right: indent and button, check box, state image, normal image, then
// label. It adds each part's width to offset until X falls inside a part; a label that fits is
// then placed by the column's alignment.
void TBaseLazyTree::DetermineHitPositionLTR(THitInfo& HitInfo, int X, TAlignment ColumnAlignment,
                                            int ColumnRight) {
  PLazyNode node = HitInfo.HitNode;
  const TLTPaintOptions paint = TreeOptions().PaintOptions();
  const bool mainColumn = HitInfo.HitColumn == MainColumn();
  int indentWidth = 0;
  if (mainColumn) {
    // With a fixed indent, every node is indented one step. Otherwise the indent is one step per
    // level plus one for the root lines. Example: FIndent 18, level 2, toShowRoot: 54.
    if (paint.Contains(toFixedIndent)) indentWidth = int(FIndent);
    else
      indentWidth = int(FIndent) * int(GetNodeLevel(node)) + (paint.Contains(toShowRoot) ? int(FIndent) : 0);
  }
  if (mainColumn && X < indentWidth + FMargin) {
    if (paint.Contains(toShowButtons) && node->States.Contains(vsHasChildren)) {
      // The button counts over the last indent step, and exactly only over the rightmost FPlusBM
      // width. Example: indentWidth 54, FIndent 18, bitmap 9: X 36–53 gets hiOnItemButton, and X
      // 45–53 also gets hiOnItemButtonExact.
      if (X >= indentWidth - int(FIndent)) HitInfo.HitPositions.Include(hiOnItemButton);
      if (X >= indentWidth - FPlusBM.Width()) HitInfo.HitPositions.Include(hiOnItemButtonExact);
    }
    // The indent flag goes only to a hit that got neither a button flag nor a splitter flag.
    if (HitInfo.HitPositions == THitPositions{hiOnItem}) HitInfo.HitPositions.Include(hiOnItemIndent);
    return;
  }
  // In report mode, a cell outside the main column reports only hiOnItem, with no icon or label
  // parts.
  if (!mainColumn && TreeOptions().MiscOptions().Contains(toReportMode)) return;
  int offset = indentWidth + FMargin;
  if (mainColumn && TreeOptions().MiscOptions().Contains(toCheckSupport) && FCheckImages &&
      node->CheckType != ctNone)
    offset += FCheckImages->Width() + 2;
  if (mainColumn && X < offset) {
    // Replacing the whole set drops any splitter flag added before.
    HitInfo.HitPositions = {hiOnItem};
    if (node->CheckType != ctNone) HitInfo.HitPositions.Include(hiOnItemCheckbox);
    return;
  }
  if (FStateImages && HasImage(node, ikState, HitInfo.HitColumn)) {
    offset += FStateImages->Width() + 2;
    if (X < offset) {
      HitInfo.HitPositions.Include(hiOnStateIcon);
      return;
    }
  }
  if (FImages && HasImage(node, ikNormal, HitInfo.HitColumn)) {
    offset += FImages->Width() + 2;
    if (X < offset) {
      HitInfo.HitPositions.Include(hiOnNormalIcon);
      return;
    }
  }
  const int width = DoGetNodeWidth(node, HitInfo.HitColumn, nullptr);
  // When the label is wider than the room between offset and the column's right edge, the whole
  // rest of the cell counts as label, whatever the alignment.
  if (ColumnRight - offset < width) {
    HitInfo.HitPositions.Include(hiOnItemLabel);
    return;
  }
  switch (ColumnAlignment) {
    case taRightJustify:
      HitInfo.HitPositions.Include(X >= ColumnRight - width ? hiOnItemLabel : hiOnItemLeft);
      break;
    case taCenter: {
      // c is the left edge of a label centred between offset and the right edge. Example: offset
      // 20, right 220, width 100: c = 70, so X 70–169 is label, X below 70 is left and X from 170
      // is right.
      const int c = (offset + ColumnRight - width) / 2;
      HitInfo.HitPositions.Include(X < c ? hiOnItemLeft : X >= c + width ? hiOnItemRight : hiOnItemLabel);
      break;
    }
    default:
      HitInfo.HitPositions.Include(X >= offset + width ? hiOnItemRight : hiOnItemLabel);
  }
}
