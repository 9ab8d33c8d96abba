// How the tree joins the component and window life: finishing after it was
// read from a form, scaling with the form, the styles of its window, the
// geometry of its border and header area, and references to components
// that go away.
#include "controls/tree/lazy_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "platform/core/free_notice.h"
#include "platform/core/scope_guard.h"

namespace {

int MulDivRounded(int Value, int M, int D) {
  const long long product = static_cast<long long>(Value) * M;
  const long long half = D / 2;
  return int(product >= 0 ? (product + half) / D : (product - half) / D);
}

}  // namespace

void TBaseLazyTree::Loaded() {
  FLoading = false;
  const TLTMiscOptions misc = TreeOptions().MiscOptions();
  if (misc.Contains(toAcceptOLEDrop) && HandleAllocated()) RegisterAsDropTarget(true);
  if (FStates.Contains(tsNeedRootCountUpdate) && FRoot->ChildCount > 0) {
    DoStateChange({}, {tsNeedRootCountUpdate});
    const uint32_t count = FRoot->ChildCount;
    const bool readOnly = misc.Contains(toReadOnly);
    TreeOptions().FMiscOptions.Exclude(toReadOnly);
    FRoot->ChildCount = 0;
    BeginUpdate();
    plat::TScopeGuard end([this, readOnly] {
      EndUpdate();
      if (readOnly) TreeOptions().FMiscOptions.Include(toReadOnly);
    });
    SetChildCount(FRoot, count);
  }
  DoStateChange({}, {tsNeedRootCountUpdate});
  // What the header read raw while loading.
  FHeader->UpdateMainColumn();
  FHeader->Columns().FixPositions();
  if (TreeOptions().AutoOptions().Contains(toAutoBidiColumnOrdering))
    FHeader->Columns().ArrangeForBiDi(UseRightToLeftAlignment());
  if (FHeader->States().Contains(hsNeedScaling)) FHeader->RescaleHeader();
  else FHeader->RecalculateHeader();
  if (FHeader->Options().Contains(hoAutoResize)) FHeader->Columns().AdjustAutoSize(NoColumn, true);
}

void TBaseLazyTree::ApplyScale(int M, int D) {
  if (M != D && D != 0 && TreeOptions().AutoOptions().Contains(toAutoChangeScale) &&
      ScalingFlags.Contains(sfHeight)) {
    // The indent follows the height too.
    SetDefaultNodeHeight(uint32_t(MulDivRounded(int(FDefaultNodeHeight), M, D)));
    SetIndent(uint32_t(MulDivRounded(int(FIndent), M, D)));
  }
  if (M == D || D == 0) return;
  const int left = ScalingFlags.Contains(sfLeft) ? MulDivRounded(Left(), M, D) : Left();
  const int top = ScalingFlags.Contains(sfTop) ? MulDivRounded(Top(), M, D) : Top();
  const int width = ScalingFlags.Contains(sfWidth) ? MulDivRounded(Width(), M, D) : Width();
  const int height = ScalingFlags.Contains(sfHeight) ? MulDivRounded(Height(), M, D) : Height();
  SetBounds(left, top, width, height);
}

void TBaseLazyTree::BuildCreateParams(TCreateParams& Params) {
  Params.Style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  switch (FScrollBarOptions->ScrollBars()) {
    case ssHorizontal:
      Params.Style |= WS_HSCROLL;
      break;
    case ssVertical:
      Params.Style |= WS_VSCROLL;
      break;
    case ssBoth:
      Params.Style |= WS_HSCROLL | WS_VSCROLL;
      break;
    default:
      break;
  }
  if (TreeOptions().MiscOptions().Contains(toFullRepaintOnResize))
    Params.WindowClassStyle |= CS_HREDRAW | CS_VREDRAW;
  else Params.WindowClassStyle &= ~(CS_HREDRAW | CS_VREDRAW);
  if (FBorderStyle == bsSingle) {
    if (Ctl3D) {
      Params.ExStyle |= WS_EX_CLIENTEDGE;
      Params.Style &= ~WS_BORDER;
    } else {
      Params.Style |= WS_BORDER;
    }
  } else {
    Params.Style &= ~WS_BORDER;
  }
}

void TBaseLazyTree::CreateWnd() {
  FWindowCreated = true;
  DoStateChange({tsWindowCreating});
  FCreateParams = TCreateParams{};
  BuildCreateParams(FCreateParams);
  DoStateChange({}, {tsWindowCreating});
  // The platform's style engine paints every control themed.
  if (TreeOptions().PaintOptions().Contains(toThemeAware)) {
    DoStateChange({tsUseThemes});
    if (TreeOptions().PaintOptions().Contains(toUseExplorerTheme)) {
      DoStateChange({tsUseExplorerTheme});
      ApplyWindowTheme("explorer");
    } else {
      DoStateChange({}, {tsUseExplorerTheme});
    }
  } else {
    DoStateChange({}, {tsUseThemes, tsUseExplorerTheme});
  }
  PrepareButtonBitmaps(true, true);
  if (TreeOptions().MiscOptions().Contains(toAcceptOLEDrop) && !IsLoading()) RegisterAsDropTarget(true);
  UpdateScrollBars(true);
  UpdateHeaderRect();
  // The visual style's hook comes with the first window and stays with the tree.
  if (!FStyleHook) {
    FStyleHook = CreateStyleHook(this);
    if (FStyleHook) Perform(CM_UPDATE_SCROLLBARS);
  }
}

void TBaseLazyTree::ComponentNotification(const void* AComponent, TOperation Operation) {
  if (AComponent && AComponent != static_cast<const void*>(this) && Operation == opRemove) {
    // One list may fill several of the slots.
    if (AComponent == FImages) SetImages(nullptr);
    if (AComponent == FStateImages) SetStateImages(nullptr);
    if (AComponent == FCustomCheckImages) {
      SetCustomCheckImages(nullptr);
      SetCheckImageKind(ckSystemDefault);
    }
    if (AComponent == static_cast<const void*>(PopupMenu)) PopupMenu = nullptr;
    if (FHeader && AComponent == FHeader->Images()) FHeader->SetImages(nullptr);
    if (!FDestroying) Invalidate();
  }
}

void TBaseLazyTree::WatchImageList(TCustomImageList* List) {
  FreeNotification(List, this, [this, List] { ComponentNotification(List, opRemove); });
}

TSize TBaseLazyTree::GetBorderDimensions() {
  EnsureWindow();
  TSize result{0, 0};
  if (FCreateParams.Style & WS_BORDER) {
    result.cx -= 1;
    result.cy -= 1;
  }
  if (FCreateParams.Style & WS_THICKFRAME) {
    result.cx -= SM_CXDLGFRAME;
    result.cy -= SM_CYDLGFRAME;
  }
  if (FCreateParams.ExStyle & WS_EX_CLIENTEDGE) {
    result.cx -= SM_CXEDGE;
    result.cy -= SM_CYEDGE;
  }
  return result;
}

void TBaseLazyTree::UpdateHeaderRect() {
  const TSize border = GetBorderDimensions();
  FHeaderRect = Rect(-border.cx, -border.cy, Width() + border.cx, Height() + border.cy);
  int insetX = BorderWidth(), insetY = BorderWidth();
  if (BevelKind() != bkNone) {
    const int bevel =
        (BevelInner() != bvNone ? BevelWidth() : 0) + (BevelOuter() != bvNone ? BevelWidth() : 0);
    if (BevelEdges().Contains(beLeft)) insetX += bevel;
    if (BevelEdges().Contains(beTop)) insetY += bevel;
  }
  FHeaderRect.Left += insetX;
  FHeaderRect.Right -= insetX;
  FHeaderRect.Top += insetY;
  FHeaderRect.Bottom -= insetY;
  if (!FHeader->Options().Contains(hoVisible)) {
    // Without a visible header the area is empty at the inside top of the border.
    FHeaderRect.Bottom = FHeaderRect.Top;
  } else if (FHeaderRect.Left <= FHeaderRect.Right) {
    FHeaderRect.Bottom = FHeaderRect.Top + FHeader->Height();
  } else {
    FHeaderRect = TRect{};
  }
  // The window's frame: border, bevels and the BorderWidth ring on each side,
  // and the header band inside its top.
  const int bevelWidth =
      (BevelInner() != bvNone ? BevelWidth() : 0) + (BevelOuter() != bvNone ? BevelWidth() : 0);
  const auto side = [&](TBevelEdge Edge) {
    return BorderWidth() + (BevelKind() != bkNone && BevelEdges().Contains(Edge) ? bevelWidth : 0);
  };
  // The scroll bars beside the rows: the vertical one at the right (left for a
  // right-to-left scroll bar), the horizontal one at the bottom.
  const int vertBar = FVertScrollBar.Visible ? SM_CXVSCROLL : 0;
  const bool barLeft = UseRightToLeftScrollBar();
  const TRect frame = NonClientFrame();
  SetNonClientFrame(Rect(-border.cx + side(beLeft) + (barLeft ? vertBar : 0),
                         -border.cy + side(beTop) + FHeaderRect.Height(),
                         -border.cx + side(beRight) + (barLeft ? 0 : vertBar),
                         -border.cy + side(beBottom) + (FHorzScrollBar.Visible ? SM_CYHSCROLL : 0)));
  // The bars' places follow the frame (a border or the header changed).
  if (NonClientFrame() != frame) Perform(CM_UPDATE_SCROLLBARS);
}

void TBaseLazyTree::ApplyWindowTheme(const std::string& Name) {
  // The window system answers a theme of the window's own with the theme-changed message.
  FChangingTheme = true;
  FWindowTheme = Name;
  Perform(WM_THEMECHANGED);
}

void TBaseLazyTree::VclStyleChanged() {
  // Only the platform's own style paints here.
  FVclStyleEnabled = false;
}
