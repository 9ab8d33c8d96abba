/*
 * Measures, places and paints the tree's hint. CalcHintRect must run first: it copies the caller's
 * TLTHintData, which every later step reads, then chooses the text (the default hint, else the
 * tree's tooltip or hint for the node) and measures it. ActivateHint keeps the window on the
 * desktop and copies the screen beneath it into FBackground. It then paints at once or drives the
 * tree's Animate loop through AnimateStep and PaintStep. ComposeHint draws the finished hint into
 * FDrawBuffer, and Paint always draws FTarget, the picture of the current step. An animation step
 * pumps messages, so the window can be destroyed mid-loop; the shared FAlive flag and
 * gHintWindowDestroying let the loop notice.
 */
#include "controls/tree/tree_hint_window.h"

#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_columns.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/tree_drawing.h"
#include "platform/ui/application.h"
#include "platform/ui/popup_window.h"
#include "platform/ui/screen.h"

namespace {
// Set while a hint window is being destroyed; creating or hiding one clears it.
bool gHintWindowDestroying = false;
// The fade's step count. Its blend value is Step * 256 / 255: step 128 gives 128, and step 255
// gives 256.
constexpr uint32_t kFadeSteps = 255;

// A rectangle with zero or negative width or height counts as empty.
bool EmptyRect(const TRect& R) { return R.Right <= R.Left || R.Bottom <= R.Top; }
}  // namespace

TLazyTreeHintWindow::TLazyTreeHintWindow() {
  gHintWindowDestroying = false;
  // All three bitmaps share one 32-bit format, since the steps copy and blend between them.
  for (TBitmap* b : {&FBackground, &FDrawBuffer, &FTarget}) b->SetPixelFormat(pf32bit);
}

TLazyTreeHintWindow::~TLazyTreeHintWindow() {
  // Clearing the shared flag reaches any animation callback that holds its own copy of the
  // pointer, even after this object is gone.
  gHintWindowDestroying = true;
  *FAlive = false;
}

void TLazyTreeHintWindow::AssignHintFont(TCanvas& Canvas) {
  if (!IsNodeTooltip()) {
    Canvas.Font.Assign(Font());
    return;
  }
  // The tree's font, as the string tree's paint-text event leaves it.
  TFont font;
  font.Assign(FHintData.Tree->Font());
  TRect cell;
  std::string cellText;
  // Only the font matters here; the cell rectangle and text that GetTextInfo also fills are
  // discarded.
  FHintData.Tree->GetTextInfo(FHintData.Node, FHintData.Column, font, cell, cellText);
  Canvas.Font.Assign(font);
}

bool TLazyTreeHintWindow::IsNodeTooltip() const {
  return FHintData.Tree && FHintData.Node && FHintData.Tree->HintMode == hmTooltip;
}

TRect TLazyTreeHintWindow::CalcHintRect(int MaxWidth, const std::string& /*AHint*/, void* AData) {
  if (!AData) return {};
  FHintData = *static_cast<const TLTHintData*>(AData);
  TBaseLazyTree* tree = FHintData.Tree;
  TRect r{};
  // For an owner-drawn node hint, a non-empty size from the application is taken as it is;
  // everything else is measured from text.
  if (FHintData.Node && Kind() == vhkOwnerDraw && !EmptyRect(FHintData.HintRect)) {
    r = FHintData.HintRect;
  } else {
    // The column's alignment wins when the column is valid; otherwise the tree's alignment is
    // used.
    FHintData.Alignment = tree ? tree->Alignment() : taLeftJustify;
    if (tree && tree->Header().Columns().IsValidColumn(FHintData.Column))
      FHintData.Alignment = tree->Header().Columns().Items(FHintData.Column)->Alignment();
    const bool tooltip = IsNodeTooltip();
    TCanvas canvas;
    AssignHintFont(canvas);
    FTextHeight = canvas.TextHeight("Wy");
    FHintData.LineBreakStyle = hlbDefault;
    // Text is chosen in order: a non-empty default hint, then nothing without a tree or node, then
    // the tree's tooltip or hint according to its hint mode.
    if (!FHintData.DefaultHint.empty()) FHintData.HintText = FHintData.DefaultHint;
    else if (!tree || !FHintData.Node) FHintData.HintText.clear();
    else if (tree->HintMode == hmTooltip)
      FHintData.HintText = tree->DoGetNodeTooltip(FHintData.Node, FHintData.Column, FHintData.LineBreakStyle);
    else FHintData.HintText = tree->DoGetNodeHint(FHintData.Node, FHintData.Column, FHintData.LineBreakStyle);
    if (FHintData.HintText.empty()) return {};
    const int margin = tree ? tree->TextMargin() : 4;
    if (!tooltip) {
      // A plain hint wraps within MaxWidth. For example, a measured 100 by 16 with margin 4
      // becomes 120 by 22, and the returned rectangle is (-1, -1, 121, 23).
      r = Rect(0, 0, MaxWidth, FTextHeight);
      canvas.DrawText(FHintData.HintText, r, DT_CALCRECT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
      r.Bottom += 6;
      r.Right += margin + FTextHeight;
    } else {
      // The line break style is resolved from the node's multiline flag unless the tree's tooltip
      // handler already chose one.
      if (FHintData.LineBreakStyle == hlbDefault)
        FHintData.LineBreakStyle =
            tree->GetMultiline(FHintData.Node) ? hlbForceMultiLine : hlbForceSingleLine;
      if (FHintData.LineBreakStyle == hlbForceMultiLine) {
        const TRect cell = tree->GetDisplayRect(FHintData.Node, FHintData.Column, true, false);
        r = cell;
        canvas.DrawText(FHintData.HintText, r, DT_CALCRECT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
        r.Right += margin + 1;
        // Shown whole in its cell already: no tooltip needed.
        const TLazyTreeColumns& columns = tree->Header().Columns();
        if (columns.Count() > 0 && columns.IsValidColumn(FHintData.Column)) {
          // The hint is dropped when the text fits within 2 pixels of the node height and the
          // column width, and the cell also stays 3 pixels inside the client area.
          const bool inCell = r.Bottom - r.Top <= int(tree->GetNodeHeight(FHintData.Node)) + 2 &&
                              r.Right - r.Left <= columns.Items(FHintData.Column)->Width() + 2;
          const bool inClient = r.Left >= 0 && r.Top >= 0 && r.Right <= tree->ClientWidth() - 3 &&
                                r.Bottom <= tree->ClientHeight() - 3;
          if (inCell && inClient) return {};
        }
      } else {
        // A single-line tooltip takes the area the tree last recorded for its hint, one pixel
        // shorter when horizontal grid lines are painted.
        r = tree->LastHintRect();
        if (tree->TreeOptions().PaintOptions().Contains(toShowHorzGridLines)) --r.Bottom;
      }
    }
  }
  // One pixel of frame on each side, the top-left corner at (-1, -1).
  return Rect(-1, -1, r.Right - r.Left + 1, r.Bottom - r.Top + 1);
}

void TLazyTreeHintWindow::ActivateHint(TRect Rect, const std::string& /*AHint*/) {
  TBaseLazyTree* tree = FHintData.Tree;
  // The hint is hidden when there is nothing to show, no tree, or the pointer has left the area
  // the hint was made for.
  if (EmptyRect(Rect) || !tree || !PtInRect(tree->LastHintRect(), tree->LastPointerPos())) {
    // The platform frees its own hint window; another one is only hidden.
    if (plat::ShownHintWindow() == this) plat::HideHint();
    else HideHint();
    return;
  }
  // A running hint animation is taken out of the tree's state now. At the end,
  // tsCancelHintAnimation is set so that the older loop's next AnimateStep stops and consumes it.
  const bool stopLastAnimation = tree->TreeStates().Contains(tsInAnimation);
  if (stopLastAnimation) tree->DoStateChange({}, {tsInAnimation});
  const int width = Rect.Right - Rect.Left, height = Rect.Bottom - Rect.Top;
  // Kept whole on the desktop: moved up or left to end at its edge, and
  // down or right to start inside it.
  const TRect desktop = plat::PrimaryScreenRect();
  // Only Top and Left move, and width and height keep the size. With a desktop bottom of 1080, a
  // hint 24 high at top 1070 moves to top 1056.
  if (Rect.Bottom > desktop.Bottom) Rect.Top = desktop.Bottom - height;
  if (Rect.Right > desktop.Right) Rect.Left = desktop.Right - width;
  Rect.Top = std::max(Rect.Top, desktop.Top);
  Rect.Left = std::max(Rect.Left, desktop.Left);
  SetBounds(Rect.Left, Rect.Top, width, height);
  for (TBitmap* b : {&FBackground, &FDrawBuffer, &FTarget}) b->SetSize(width, height);
  // The tree paints what is pending before the screen beneath is copied.
  tree->Repaint();
  // The background must be grabbed after placement and after the tree repaints, since both fade
  // and slide blend over it.
  GrabScreenPicture(::Rect(Rect.Left, Rect.Top, Rect.Left + width, Rect.Top + height), FBackground);
  FAnimationSteps = 0;
  const THintAnimationType animation = tree->DetermineHintAnimationType();
  if (animation == hatNone) {
    PaintStep(0, 0);
    SetVisible(true);
    Repaint();
  } else {
    // The window first shows what lies beneath it; the steps bring the hint in.
    FTarget = FBackground;
    SetVisible(true);
    Repaint();
    const std::shared_ptr<bool> alive = FAlive;
    // A fade runs 255 steps over twice the tree's duration. A slide takes one step per pixel row.
    const uint32_t steps = animation == hatFade ? kFadeSteps : uint32_t(height);
    const uint32_t duration =
        animation == hatFade ? 2 * tree->AnimationDuration() : tree->AnimationDuration();
    FFinalShown = false;
    // The callback checks its own copy of the flag before touching this, since a step can outlive
    // the window. Only steps with a positive size are counted, so the final step is not.
    tree->Animate(steps, duration, [this, alive](uint32_t Step, int StepSize) {
      if (!*alive) return false;
      if (StepSize > 0) ++FAnimationSteps;
      return AnimateStep(Step, StepSize);
    });
    // The window was destroyed during the loop, so no member may be touched.
    if (!*alive) return;
    // No loop ran (no duration, or another animation still holds the tree).
    if (!FFinalShown) PaintStep(0, 0);
  }
  if (stopLastAnimation && !gHintWindowDestroying) tree->DoStateChange({tsCancelHintAnimation}, {});
}

bool TLazyTreeHintWindow::AnimateStep(uint32_t Step, int StepSize) {
  TBaseLazyTree* tree = FHintData.Tree;
  // Returning false ends the tree's animation loop.
  if (gHintWindowDestroying || !Visible() || !tree) return false;
  if (tree->TreeStates().Contains(tsCancelHintAnimation)) {
    // A newer hint asked this animation to stop; the request is used up.
    tree->DoStateChange({}, {tsCancelHintAnimation});
    return false;
  }
  const std::shared_ptr<bool> alive = FAlive;
  PaintStep(Step, StepSize);
  // Pumping messages can destroy this window, which is why the flag was copied before and is read
  // after.
  if (Application) Application->ProcessMessages();
  return *alive;
}

void TLazyTreeHintWindow::ComposeHint() {
  TBaseLazyTree* tree = FHintData.Tree;
  TCanvas& c = FDrawBuffer.Canvas();
  const int w = FDrawBuffer.Width(), h = FDrawBuffer.Height();
  const TRect all = ::Rect(0, 0, w, h);
  // An owner-drawn node hint is left entirely to the tree's draw-hint event over the whole buffer.
  if (tree && FHintData.Node && Kind() == vhkOwnerDraw) {
    tree->DoDrawHint(c, FHintData.Node, all, FHintData.Column);
    return;
  }
  int textTop = 2;
  AssignHintFont(c);
  // A multi-line tooltip starts at row 1, and a single-line one is centred vertically: a height of
  // 24 with text 16 high gives 4. Other hints start at 2.
  if (IsNodeTooltip())
    textTop = FHintData.LineBreakStyle == hlbForceMultiLine ? 1 : (h - c.TextHeight("Wy")) / 2;
  // No styles or themes paint tooltips here: the classic face.
  c.Brush.Style = bsSolid;
  c.Brush.Color = clInfoBk;
  c.Pen.Color = clBlack;
  c.Rectangle(all);
  c.Font.SetColor(clInfoText);
  c.Brush.Style = bsClear;
  // The text keeps 3 pixels on the left and 1 on the right and bottom, clear of the one-pixel
  // frame.
  TRect text = ::Rect(3, std::max(1, textTop), w - 1, h - 1);
  unsigned format = DT_TOP | DT_NOPREFIX;
  if (FHintData.LineBreakStyle == hlbForceMultiLine) format |= DT_WORDBREAK;
  c.DrawText(FHintData.HintText, text, format);
}

void TLazyTreeHintWindow::PaintStep(uint32_t Step, int StepSize) {
  // The window may have been resized since ActivateHint, so all three bitmaps follow its size.
  if (FDrawBuffer.Width() != Width() || FDrawBuffer.Height() != Height()) {
    for (TBitmap* b : {&FBackground, &FDrawBuffer, &FTarget}) b->SetSize(Width(), Height());
  }
  // Only step 0 composes; later steps reuse the buffer.
  if (Step == 0) ComposeHint();
  const THintAnimationType animation =
      FHintData.Tree ? FHintData.Tree->DetermineHintAnimationType() : hatNone;
  const int w = FDrawBuffer.Width(), h = FDrawBuffer.Height();
  if (StepSize < 1) {
    // The last step, of a fade too: the whole hint, whatever step the time allowed.
    FTarget = FDrawBuffer;
    FFinalShown = true;
  } else if (animation == hatFade) {
    FTarget = FBackground;
    // FTarget is reset to the background at each step and then blended with the composed hint at a
    // uniform level.
    BlendBitmapRect(&FDrawBuffer, &FTarget, ::Rect(0, 0, w, h), Point(0, 0), brmUniform,
                    int(Step * 256 / kFadeSteps), 0);
  } else {
    // The slide: the hint's bottom lines come down from the top edge.
    const int lines = std::min(int(Step), h);
    FTarget.Canvas().CopyRect(::Rect(0, 0, w, lines), FDrawBuffer.Canvas(), ::Rect(0, h - lines, w, h));
    FTarget.Canvas().CopyRect(::Rect(0, lines, w, h), FBackground.Canvas(), ::Rect(0, lines, w, h));
  }
  ShowPicture();
}

void TLazyTreeHintWindow::ShowPicture() {
  if (Visible()) Repaint();
}

void TLazyTreeHintWindow::Paint() {
  // A size mismatch means no step painted at this size, so the whole hint is composed and shown.
  if (FTarget.Width() != Width() || FTarget.Height() != Height()) {
    for (TBitmap* b : {&FBackground, &FDrawBuffer, &FTarget}) b->SetSize(Width(), Height());
    ComposeHint();
    FTarget = FDrawBuffer;
  }
  Canvas().Draw(0, 0, FTarget);
}

void TLazyTreeHintWindow::VisibleChanged() {
  THintWindow::VisibleChanged();
  if (!Visible()) {
    // Hiding drops the hint data, so a later paint or step has no node or tree to consult.
    FHintData = TLTHintData{};
    gHintWindowDestroying = false;
  }
}

bool TLazyTreeHintWindow::IsHintMsg(THintMessage Msg) const {
  // All other messages, and every message while hidden, are judged by the base window.
  if (Visible() && (Msg == hmsgKey || Msg == hmsgNonClientMouseMove)) return false;
  return THintWindow::IsHintMsg(Msg);
}

TLTHintKind TLazyTreeHintWindow::Kind() const {
  // Without both a tree and a node, the kind is plain text and no handler is asked.
  return FHintData.Tree && FHintData.Node ? FHintData.Tree->DoGetHintKind(FHintData.Node, FHintData.Column)
                                          : vhkText;
}

// ---- the tree's hint dispatchers

void TBaseLazyTree::DoDrawHint(TCanvas& Canvas, PLazyNode Node, TRect R, TColumnIndex Column) {
  if (OnDrawHint) OnDrawHint(this, Canvas, Node, R, Column);
}

void TBaseLazyTree::DoGetHintSize(PLazyNode Node, TColumnIndex Column, TRect& R) {
  // R stays as the caller passed it when no handler is assigned.
  if (OnGetHintSize) OnGetHintSize(this, Node, Column, R);
}

TLTHintKind TBaseLazyTree::DoGetHintKind(PLazyNode Node, TColumnIndex Column) {
  // The tree's default kind is passed in and may be changed by the handler.
  TLTHintKind kind = GetDefaultHintKind();
  if (OnGetHintKind) OnGetHintKind(this, Node, Column, kind);
  return kind;
}
