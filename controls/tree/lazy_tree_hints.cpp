// The tree's answer when the mouse rests on it: the control's hint, a node's
// hint below its cell, or the whole text of a cell that is cut off, shown in
// the tree's own hint window.
#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_family.h"
#include "controls/tree/lazy_tree_header.h"
#include "platform/ui/application.h"
#include "platform/ui/hint_window.h"

namespace {
// Returns the text before the first '|', or the whole hint when there is none (find gives npos, so
// substr runs to the end); for example "Save|Writes the file" gives "Save".
std::string ShortHint(const std::string& Hint) { return Hint.substr(0, Hint.find('|')); }
// A rectangle with zero or negative width or height counts as empty, so owner-drawn hints with
// such a size are refused.
bool EmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }
}  // namespace

// Sends CM_HINTSHOW with pointers to both out-parameters; HandleHintShowMessage fills them and
// sets a result of 0 only when a hint may show.
bool TBaseLazyTree::HintShow(std::string& HintStr, THintInfo& Info) {
  TLTHintShowArgs args{&HintStr, &Info};
  return Perform(CM_HINTSHOW, 0, reinterpret_cast<intptr_t>(&args)) == 0;
}

// Cut-off texts show at once; so do column hints while no hint window is up
// (moving from one column to the next keeps them coming without a pause).
void TBaseLazyTree::HandleHintShowPauseMessage(TMessage& Message) {
  // LParam points at the pause the hint system will wait; with no pointer there is nothing to
  // shorten.
  auto* pause = reinterpret_cast<int*>(Message.LParam);
  if (!pause) return;
  const bool headerHints = FHeader->Options().Contains(hoVisible) &&
                           FHeader->Options().Contains(hoShowHint) && FHeader->UseColumns() &&
                           FHeader->InHeader(FLastPointerPos);
  // A pause of 0 shows the hint at once; in every other case the pause is left as it came.
  if (HintMode == hmTooltip || (!plat::ShownHintWindow() && headerHints)) *pause = 0;
}

// Each call of the returned factory makes a new TLazyTreeHintWindow; an empty factory makes the
// show handler fall back to plain text in the application's window.
TBaseLazyTree::TLTHintWindowClass TBaseLazyTree::GetHintWindowClass() {
  return [] { return new TLazyTreeHintWindow(); };
}

// The node and column are ignored here: every node gets the control's hint with default line
// breaks.
std::string TBaseLazyTree::DoGetNodeHint(PLazyNode, TColumnIndex, TLTTooltipLineBreakStyle& LineBreakStyle) {
  LineBreakStyle = hlbDefault;
  return Hint();
}

std::string TBaseLazyTree::DoGetNodeTooltip(PLazyNode, TColumnIndex,
                                            TLTTooltipLineBreakStyle& LineBreakStyle) {
  LineBreakStyle = hlbDefault;
  return Hint();
}

// Result starts at 1 (no hint) and becomes 0 only when all conditions below hold; later branches
// may set it back to 1.
void TBaseLazyTree::HandleHintShowMessage(TMessage& Message) {
  auto* args = reinterpret_cast<TLTHintShowArgs*>(Message.LParam);
  Message.Result = 1;
  if (!args || !args->HintStr || !args->Info) return;
  std::string& hintStr = *args->HintStr;
  THintInfo& info = *args->Info;
  const TPoint cursor = info.CursorPos;
  // While the cursor stays inside the area of the last hint shown from tree data, no new hint is
  // raised for it.
  if (PtInRect(FLastHintRect, cursor)) return;

  THitInfo hit;
  GetHitTestInfoAt(cursor.X, cursor.Y, true, hit);
  bool allowed;
  // While a node is being edited, hints show only away from the focused node.
  if (FStates.Contains(tsEditing)) {
    allowed = hit.HitNode != FFocusedNode;
  } else if (TForm* form = ParentForm()) {
    allowed = form->ActiveWindowInside() || plat::ApplicationActive();
  } else {
    allowed = Focused();
  }
  // A pressed button holds the mouse for the tree (the window system's capture).
  const bool captured = FStates.Contains(tsLeftButtonDown) || FStates.Contains(tsRightButtonDown) ||
                        FStates.Contains(tsMiddleButtonDown);
  // Any header state (dragging, tracking, loading and the like) blocks hints, as does any pressed
  // button or drag.
  if (!captured && ShowHint() && !FStates.Contains(tsOLEDragging) && !FStates.Contains(tsVCLDragging) &&
      !IsMouseSelecting() && !FStates.Contains(tsScrolling) && FHeader->States().Empty() && allowed)
    Message.Result = 0;

  const TLTHintWindowClass windowClass = GetHintWindowClass();
  bool useTreeData = false;
  // Cleared on every request so a node or text from an earlier hint never carries over.
  FHintData = TLTHintData{};
  if (Message.Result == 0) {
    if (!windowClass) {
      // The application's window shows a plain text.
      TLTTooltipLineBreakStyle style = hlbDefault;
      if (HintMode == hmTooltip && hit.HitNode) hintStr = DoGetNodeTooltip(hit.HitNode, hit.HitColumn, style);
      else if (HintMode != hmDefault && hit.HitNode)
        hintStr = DoGetNodeHint(hit.HitNode, hit.HitColumn, style);
      else hintStr = ShortHint(Hint());
    } else {
      // The string holds just one space; the tree's own window takes its content from FHintData
      // instead.
      hintStr.assign(1, ' ');
    }
    TRect cursorRect{};
    const TLTHeaderOptions headerOptions = FHeader->Options();
    if (headerOptions.Contains(hoVisible) && headerOptions.Contains(hoShowHint) &&
        FHeader->InHeader(cursor)) {
      // Over the header: the column's hint below the band.
      const TRect band = HeaderClientRect();
      // The columns count header rows from the band's top.
      const TColumnIndex column =
          FHeader->Columns().ColumnFromPosition(Point(cursor.X, cursor.Y - band.Top), true);
      int left = band.Left, right = band.Right;
      if (FHeader->Columns().IsValidColumn(column)) {
        // Already where the column shows, scrolled.
        FHeader->Columns().GetColumnBounds(column, left, right);
      }
      cursorRect = Rect(left, band.Top, right, band.Bottom);
      // The hint's top is the band's lower edge, in screen coordinates.
      info.HintPos.Y = ClientToScreen(Point(0, band.Bottom)).Y;
      const bool leftDown = FStates.Contains(tsLeftButtonDown);
      // Only a column with a non-empty hint shows one, and not while the left button is down.
      if (FHeader->Columns().IsValidColumn(column) && !leftDown &&
          !FHeader->Columns().Items(column)->Hint().empty()) {
        useTreeData = true;
        FHintData.DefaultHint = FHeader->Columns().Items(column)->Hint();
        if (!windowClass) hintStr = FHintData.DefaultHint;
      } else {
        Message.Result = 1;
      }
    } else if (HintMode == hmDefault) {
      hintStr = ShortHint(Hint());
      // In hmDefault the control's short hint covers the whole client area regardless of nodes.
      info.CursorRect = ClientRect();
    } else if (hit.HitNode && hit.HitColumn >= NoColumn) {
      PLazyNode node = hit.HitNode;
      const TColumnIndex column = hit.HitColumn;
      if (DoGetHintKind(node, column) == vhkOwnerDraw) {
        FHintData.HintRect = TRect{};
        DoGetHintSize(node, column, FHintData.HintRect);
        if (EmptyRect(FHintData.HintRect)) Message.Result = 1;
      }
      // The column's area, spanning into the following empty columns.
      const TLazyTreeColumns& columns = FHeader->Columns();
      // Without a valid column the area spans the full client width.
      int columnLeft = 0, columnRight = ClientWidth();
      if (columns.IsValidColumn(column)) {
        // Already where the column shows, scrolled.
        columns.GetColumnBounds(column, columnLeft, columnRight);
        if (TreeOptions().AutoOptions().Contains(toAutoSpanColumns)) {
          // Each following visible column that is empty for this node widens the area: if column 1
          // spans 100..200, column 2 spans 200..300 and is empty, and column 3 holds text,
          // columnRight becomes 300.
          for (TColumnIndex next = columns.GetNextVisibleColumn(column);
               columns.IsValidColumn(next) && ColumnIsEmpty(node, next);
               next = columns.GetNextVisibleColumn(next)) {
            int l = 0, r = 0;
            columns.GetColumnBounds(next, l, r);
            columnRight = r;
          }
        }
      }
      if (Message.Result == 0) {
        if (HintMode == hmTooltip) {
          TRect textRect = GetDisplayRect(node, column, true, true, true);
          TPoint margin{};
          if (auto* drawTree = dynamic_cast<TCustomLazyDrawTree*>(this))
            margin = drawTree->DoGetCellContentMargin(node, column, ccmtBottomRightOnly);
          bool show;
          if (!node->States.Contains(vsMultiline)) {
            // Cut off means past the column's right edge (less 1) or the client width, left of the
            // column or 0, or past the client's bottom or top; for example text right 190 plus
            // margin 4 against column right 180 gives 194 > 179.
            const bool cut = textRect.Right + margin.X > std::min(columnRight - 1, ClientWidth()) ||
                             textRect.Left < std::max(columnLeft, 0) ||
                             textRect.Bottom + margin.Y > ClientHeight() || textRect.Top < 0;
            // The cursor must also lie on the text and inside the column's area.
            show = PtInRect(textRect, cursor) && cursor.X >= columnLeft && cursor.X < columnRight && cut;
          } else {
            // Multiline nodes show the tooltip whenever the cursor is on the label.
            show = hit.HitPositions.Contains(hiOnItemLabel);
          }
          if (show) {
            cursorRect = textRect;
            info.HintPos = ClientToScreen(Point(textRect.Left, textRect.Top));
          } else {
            Message.Result = 1;
          }
        } else {
          TRect cell = GetDisplayRect(node, column, false);
          cell.Left = columnLeft;
          cell.Right = columnRight;
          cursorRect = cell;
          // The hint sits 2 pixels below the lower of its current position and the cell's bottom.
          info.HintPos.Y = std::max(info.HintPos.Y, ClientToScreen(Point(0, cell.Bottom)).Y) + 2;
        }
      }
      if (Message.Result == 0) {
        useTreeData = true;
        FHintData.Node = node;
        FHintData.Column = column;
      }
    } else if (!hit.HitNode && HintMode == hmHintAndDefault && !ShortHint(Hint()).empty()) {
      useTreeData = true;
      FHintData.DefaultHint = ShortHint(Hint());
      // The area without nodes, below the last one.
      PLazyNode last = GetLastVisibleNoInit(nullptr, true);
      // With no visible node the area starts at the top; otherwise it starts below the last node's
      // row.
      const int top = last ? GetDisplayRect(last, NoColumn, false).Bottom : 0;
      cursorRect = Rect(0, std::max(0, top), ClientWidth(), ClientHeight());
    } else {
      Message.Result = 1;
    }
    if (useTreeData && Message.Result == 0) {
      FHintData.Tree = this;
      info.HintWindowClass = windowClass
                                 ? THintWindowClass([windowClass]() -> THintWindow* { return windowClass(); })
                                 : THintWindowClass();
      // Only the tree's own window receives FHintData.
      info.HintData = windowClass ? &FHintData : nullptr;
      info.CursorRect = cursorRect;
      FLastHintRect = cursorRect;
      // For the plain window a column or default hint replaces the text chosen earlier; node hints
      // keep theirs.
      if (!windowClass && !FHintData.DefaultHint.empty()) hintStr = FHintData.DefaultHint;
    }
  }
  // Clearing the rectangle keeps the early return above from suppressing the next request.
  if (!useTreeData || Message.Result != 0) FLastHintRect = TRect{};
  // tsHint is set exactly while a hint is allowed to show.
  if (Message.Result == 0) DoStateChange({tsHint}, {});
  else DoStateChange({}, {tsHint});
}
