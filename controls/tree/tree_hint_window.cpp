#include "controls/tree/tree_hint_window.h"

#include <algorithm>

#include "controls/tree/lazy_tree.h"
#include "platform/ui/popup_window.h"
#include "platform/ui/screen.h"

TLazyTreeHintWindow::TLazyTreeHintWindow(TWinControl* AParent) : TCustomControl(AParent) {
  MakePopupWindow(this, psTopmost | psToolWindow | psNoActivate);
  SetColor(clInfoBk);
}

TRect TLazyTreeHintWindow::CalcHintRect(int MaxWidth, const std::string& AHint, const TLTHintData* AData) {
  if (!AData) return {};
  FHintData = *AData;
  TRect r{};
  if (FHintData.Node && Kind() == vhkOwnerDraw && FHintData.HintRect.Right > FHintData.HintRect.Left &&
      FHintData.HintRect.Bottom > FHintData.HintRect.Top) {
    r = FHintData.HintRect;
  } else {
    FText = !FHintData.DefaultHint.empty() ? FHintData.DefaultHint
            : !FHintData.HintText.empty()  ? FHintData.HintText
                                           : AHint;
    if (FText.empty()) return {};
    TCanvas canvas;
    canvas.Font.Assign(Font());
    FTextHeight = canvas.TextHeight("Wy");
    const int margin = FHintData.Tree ? FHintData.Tree->TextMargin() : 4;
    // A line at most MaxWidth wide; longer texts wrap into further lines.
    const int width = canvas.TextWidth(FText);
    const int lines = MaxWidth > 0 ? std::max(1, (width + MaxWidth - 1) / MaxWidth) : 1;
    r = Rect(0, 0, std::min(width, MaxWidth > 0 ? MaxWidth : width), lines * FTextHeight);
    r.Bottom += 6;
    r.Right += margin + FTextHeight;
  }
  // One pixel of border on each side, the top-left corner at (-1, -1).
  return Rect(-1, -1, r.Right - r.Left + 1, r.Bottom - r.Top + 1);
}

void TLazyTreeHintWindow::ActivateHint(TRect Rect, const std::string& AHint) {
  if (Rect.Right <= Rect.Left || Rect.Bottom <= Rect.Top) {
    HideHint();
    return;
  }
  if (FText.empty()) FText = AHint;
  const TRect desktop = plat::PrimaryScreenRect();
  const int width = Rect.Right - Rect.Left, height = Rect.Bottom - Rect.Top;
  // Kept whole on the desktop: moved up or left to end at its edge, and
  // down or right to start inside it.
  if (Rect.Bottom > desktop.Bottom) Rect.Top = desktop.Bottom - height;
  if (Rect.Right > desktop.Right) Rect.Left = desktop.Right - width;
  Rect.Top = std::max(Rect.Top, desktop.Top);
  Rect.Left = std::max(Rect.Left, desktop.Left);
  SetBounds(Rect.Left, Rect.Top, width, height);
  SetVisible(true);
  Invalidate();
}

TLTHintKind TLazyTreeHintWindow::Kind() const {
  return FHintData.Tree && FHintData.Node ? FHintData.Tree->DoGetHintKind(FHintData.Node, FHintData.Column)
                                          : vhkText;
}

void TLazyTreeHintWindow::Paint() {
  TCanvas& canvas = Canvas();
  const TRect r = Rect(0, 0, Width(), Height());
  if (Kind() == vhkOwnerDraw) {
    FHintData.Tree->DoDrawHint(canvas, FHintData.Node, r, FHintData.Column);
    return;
  }
  canvas.Brush.Color = clInfoBk;
  canvas.Brush.Style = bsSolid;
  canvas.Pen.Color = clBlack;
  canvas.Rectangle(r);
  canvas.Brush.Style = bsClear;
  canvas.Font.Assign(Font());
  canvas.Font.SetColor(clInfoText);
  canvas.TextOut(3, 2, FText);
}

// ---- the tree's hint dispatchers

void TBaseLazyTree::DoDrawHint(TCanvas& Canvas, PLazyNode Node, TRect R, TColumnIndex Column) {
  if (OnDrawHint) OnDrawHint(this, Canvas, Node, R, Column);
}

void TBaseLazyTree::DoGetHintSize(PLazyNode Node, TColumnIndex Column, TRect& R) {
  if (OnGetHintSize) OnGetHintSize(this, Node, Column, R);
}

TLTHintKind TBaseLazyTree::DoGetHintKind(PLazyNode Node, TColumnIndex Column) {
  TLTHintKind kind = GetDefaultHintKind();
  if (OnGetHintKind) OnGetHintKind(this, Node, Column, kind);
  return kind;
}
