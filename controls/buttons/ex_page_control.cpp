/*
 * Keeps a self-painted page control's sheets, tab items, active page, docking and mouse or key
 * input in step. FPages holds the sheets in page order. The inherited tab strip holds one item for
 * each sheet whose FTabShowing is set, in the same order. ShowTab, MovePage and RemovePage update
 * both lists together, and SyncTabIndex then points the strip's index at FActivePage. Every page
 * switch goes through SwitchToPage, which moves the focus off the old sheet before hiding it. A
 * static list of live controls lets a docked tab dragged on mouse-up find another dock site.
 */
#include "controls/buttons/ex_page_control.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ui/control_watch.h"
#include "platform/core/free_notice.h"

namespace {
// True when c is container or has it as an ancestor; a null c gives false.
bool Inside(const TControl* c, const TControl* container) {
  for (; c; c = c->Parent())
    if (c == container) return true;
  return false;
}

// The first control inside `w` that takes the focus, in child order.
TControl* FirstFocusable(TWinControl* w) {
  // Depth-first: a child is checked itself before its own children are searched. Returns null when
  // nothing qualifies.
  for (int i = 0; i < w->ControlCount(); ++i) {
    TControl* c = w->Controls(i);
    if (c->TabStop() && c->CanFocus()) return c;
    if (auto* inner = dynamic_cast<TWinControl*>(c))
      if (TControl* f = FirstFocusable(inner)) return f;
  }
  return nullptr;
}
}  // namespace

namespace {
// The page controls alive: a dragged tab looks among them for a dock site.
std::vector<TExPageControl*>& AllPageControls() {
  // The constructor adds and the destructor removes, so the list holds only live controls.
  static std::vector<TExPageControl*> all;
  return all;
}
}  // namespace

TExPageControl::TExPageControl(TWinControl* AParent) : TCustomTabControl(AParent) {
  AllPageControls().push_back(this);
  Font().SetName("Tahoma");
  FActiveFont.SetName("Tahoma");
  ControlStyle = csDoubleClicks;
  // A margin change adjusts the strip's image size by the difference.
  FTabMargin.FOnMarginChange = [this](int newValue, int oldValue, int index) {
    const TSize s = ImageSize();
    const bool vertical = TabPosition() == tpLeft || TabPosition() == tpRight;
    if (vertical && index != 0) SetImageSize(s.cx, s.cy + newValue - oldValue);
    if (!vertical && index != 1) SetImageSize(s.cx + newValue - oldValue, s.cy);
    Invalidate();
  };
  // The active tab's padding depends on this font, so its item text is rebuilt.
  FActiveFont.OnChange = [this] {
    if (FActivePage) UpdateTabItem(FActivePage);
    Invalidate();
  };
  UpdateTabMargins();
}

TExPageControl::~TExPageControl() {
  auto& all = AllPageControls();
  // Unregistered first, so a drag ending in another control can no longer pick this one as a site.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  FDestroying = true;
  // Sheets are not deleted here; each loses its link and showing flag, so it counts as detached.
  for (TExTabSheet* p : FPages) {
    p->FExPageControl = nullptr;
    p->FTabShowing = false;
  }
  FPages.clear();
  // Only sheets still marked as closed in this control lose that mark.
  for (auto& e : FClosedTabList)
    if (e.second->FClosedIn == this) e.second->FClosedIn = nullptr;
  FClosedTabList.clear();
  FActivePage = nullptr;
}

// ---- docking ---------------------------------------------------------------------

namespace {
// The text up to the first CR or LF, or the whole string when it has neither.
std::string FirstLine(const std::string& s) { return s.substr(0, s.find_first_of("\r\n")); }
}  // namespace

TExTabSheet* TExPageControl::DockSheetOf(const TControl* Control) const {
  // A null Control never matches, not even sheets whose FDockClient is null.
  for (TExTabSheet* p : FPages)
    if (Control && p->FDockClient == Control) return p;
  return nullptr;
}

TExTabSheet* TExPageControl::DockClient(TControl* Control) {
  // An already docked control gets its existing sheet back, so docking twice never makes a second
  // sheet.
  if (!DockSite || !Control || Control == this) return nullptr;
  if (TExTabSheet* docked = DockSheetOf(Control)) return docked;
  const bool visible = Control->Visible();
  auto* sheet = new TExTabSheet(this);
  FNewDockSheet = sheet;
  sheet->FDockClient = Control;
  sheet->SetCaption(FirstLine(Control->Caption()));
  sheet->SetTabVisible(visible);
  // The control is reparented before alClient is set, so it fills the sheet.
  Control->SetParent(sheet);
  Control->SetAlign(alClient);
  Control->SetVisible(visible);
  // When the control is freed, the sheet forgets it, so DockSheetOf no longer finds it.
  FreeNotification(Control, sheet, [sheet] { sheet->FDockClient = nullptr; });
  // Notices are ignored once the sheet is detached or empty, and while UndockClient runs on this
  // sheet, where its visibility toggles would otherwise change the tab.
  WatchControl(Control, sheet, [sheet](TControlNotice n) {
    TControl* c = sheet->FDockClient;
    if (!c || sheet->FExPageControl == nullptr || sheet->FExPageControl->FUndockingPage == sheet) return;
    if (n == cnCaption) sheet->SetCaption(FirstLine(c->Caption()));
    else sheet->SetTabVisible(c->Visible());
  });
  if (visible) SetActivePage(sheet);
  FNewDockSheet = nullptr;
  return sheet;
}

void TExPageControl::UndockClient(TControl* Control, TWinControl* NewParent) {
  TExTabSheet* sheet = DockSheetOf(Control);
  if (!sheet) return;
  FUndockingPage = sheet;
  // The link is cleared first, so the watcher and DockSheetOf stop treating the control as docked.
  sheet->FDockClient = nullptr;
  Control->SetAlign(alNone);
  Control->SetParent(NewParent);
  // Shown anew: a control that leaves for no parent is shown as a window of its own.
  Control->SetVisible(false);
  Control->SetVisible(true);
  // Leaving, the sheet makes the next page the active one.
  delete sheet;
  FUndockingPage = nullptr;
}

void TExPageControl::DblClick() {
  TCustomTabControl::DblClick();
  // Hit-tests the mouse-down point, not the current mouse position.
  if (TExTabSheet* page = TabPage(IndexOfTabAt(FMouseDownAt.X, FMouseDownAt.Y)); page && page->FDockClient)
    UndockClient(page->FDockClient);
}

// ---- pages ---------------------------------------------------------------------

void TExPageControl::InsertPage(TExTabSheet* page) {
  FPages.push_back(page);
  page->FExPageControl = this;
  // A text colour of 0 counts as unset and takes the default, as do clNone tab colours.
  if (page->FTextColor == 0) page->FTextColor = FDefaultTextColor;
  if (page->FTabColor == clNone) page->FTabColor = FDefaultTabColor;
  if (page->FTabColorTo == clNone) page->FTabColorTo = FDefaultTabColorTo;
  page->SetBounds(DisplayRect().Left, DisplayRect().Top, DisplayRect().Width(), DisplayRect().Height());
  page->UpdateTabCaption();
  if (page->FTabVisible) ShowTab(page, true);
}

void TExPageControl::RemovePage(TExTabSheet* page) {
  auto it = std::find(FPages.begin(), FPages.end(), page);
  if (it == FPages.end()) return;
  // The next page is chosen before removal; it comes back as page itself only when no other page
  // has a visible tab.
  TExTabSheet* next = FindNextPage(page, true, true);
  if (next == page) next = nullptr;
  if (page->FTabShowing) {
    DeleteTab(IndexOfTabObject(page));
    page->FTabShowing = false;
  }
  FPages.erase(std::find(FPages.begin(), FPages.end(), page));
  // FHoverTab is a page index, so after a removal it may point past the end.
  if (FHoverTab >= PageCount()) FHoverTab = -1;
  // evenDisabled lets the control land on a disabled page rather than keep a removed one active.
  if (FActivePage == page) SwitchToPage(next, true);
  page->FExPageControl = nullptr;
  SyncTabIndex();
  Invalidate();
}

// Tab items follow page order: a page's item goes after the showing pages before it.
void TExPageControl::ShowTab(TExTabSheet* page, bool show) {
  if (show == page->FTabShowing) return;
  if (show) {
    // Counts the showing pages before this one. With A and C showing, B gets position 1, between
    // them.
    int pos = 0;
    for (TExTabSheet* p : FPages) {
      if (p == page) break;
      if (p->FTabShowing) ++pos;
    }
    // Set before UpdateTabItem, which skips pages whose tab is not showing.
    page->FTabShowing = true;
    InsertTab(pos, page->FTabCaption, page);
    UpdateTabItem(page);
  } else {
    page->FTabShowing = false;
    DeleteTab(IndexOfTabObject(page));
    // A page without its tab can not stay the shown one.
    if (page == FActivePage) {
      TExTabSheet* next = FindNextPage(page, true, true);
      SwitchToPage(next == page ? nullptr : next, true);
    }
  }
  SyncTabIndex();
  Invalidate();
}

void TExPageControl::MovePage(TExTabSheet* page, int index) {
  auto it = std::find(FPages.begin(), FPages.end(), page);
  // No-op when the page is not here or is already at index; index counts positions after the page
  // is taken out.
  if (it == FPages.end() || int(it - FPages.begin()) == index) return;
  const bool showing = page->FTabShowing;
  if (showing) {
    DeleteTab(IndexOfTabObject(page));
    page->FTabShowing = false;
  }
  FPages.erase(it);
  FPages.insert(FPages.begin() + index, page);
  // Showing the tab again recomputes its item position from the new page order.
  if (showing) ShowTab(page, true);
  SyncTabIndex();
}

void TExPageControl::SyncTabIndex() {
  // -1 when there is no active page or its tab is hidden.
  SetTabIndex(FActivePage && FActivePage->FTabShowing ? IndexOfTabObject(FActivePage) : -1);
}

TExTabSheet* TExPageControl::TabPage(int tabIndex) const {
  // -1 and out-of-range indexes give null.
  if (tabIndex < 0 || tabIndex >= TabCount()) return nullptr;
  return static_cast<TExTabSheet*>(TabObject(tabIndex));
}

int TExPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TExPageControl::SetActivePageIndex(int i) {
  SetActivePage(i >= 0 && i < PageCount() ? FPages[size_t(i)] : nullptr);
}

void TExPageControl::SetActivePage(TExTabSheet* page) {
  if (page && page->FExPageControl != this) return;
  SwitchToPage(page, false);
  SyncTabIndex();
}

void TExPageControl::SwitchToPage(TExTabSheet* page, bool evenDisabled) {
  // A disabled target is refused unless evenDisabled is set; removing and closing set it because
  // they must leave the page.
  if (page == FActivePage) return;
  if (page && !page->FTabEnable && !evenDisabled) return;
  TExTabSheet* old = FActivePage;
  TControl* focused = WindowFocusedControl();
  // Checked before anything is hidden, while the focused control is still inside the old sheet.
  const bool focusOnOld = old && focused && Inside(focused, old);
  FSwitching = true;
  if (page) {
    // The new page is shown and the focus moved before the old page is hidden, so the focus never
    // stays on a hidden sheet.
    page->BringToFront();
    page->SetVisible(true);
  }
  if (focusOnOld) {
    TControl* target = page ? FirstFocusable(page) : nullptr;
    if (target) target->SetFocus();
    else if (CanFocus()) SetFocus();
  }
  if (old) old->SetVisible(false);
  FActivePage = page;
  FSwitching = false;
  // Both items are refreshed because UpdateTabItem pads only the active page's text.
  if (old && old->FTabShowing) UpdateTabItem(old);
  if (page && page->FTabShowing) UpdateTabItem(page);
  Invalidate();
}

TExTabSheet* TExPageControl::FindNextPage(TExTabSheet* current, bool GoForward, bool CheckTabVisible) const {
  const int n = PageCount();
  if (n == 0) return nullptr;
  auto it = std::find(FPages.begin(), FPages.end(), current);
  // With an unknown current, the first step forward from n-1 lands on 0, and the first step
  // backward from 0 lands on n-1. For example, n = 3 going forward: (2+1)%3 = 0.
  int start = it == FPages.end() ? (GoForward ? n - 1 : 0) : int(it - FPages.begin());
  int i = start;
  do {
    i = GoForward ? (i + 1) % n : (i + n - 1) % n;
    TExTabSheet* p = FPages[size_t(i)];
    // current itself can come back last when it is the only page that qualifies; callers compare
    // against it.
    if (!CheckTabVisible || p->FTabVisible) return p;
  } while (i != start);
  return nullptr;
}

void TExPageControl::SelectNextPage(bool GoForward) {
  TExTabSheet* page = FindNextPage(FActivePage, GoForward, true);
  if (!page || page == FActivePage || !page->FTabEnable) return;
  // Clears the stored mouse-down point, since this change comes from the keyboard.
  FMouseDownAt = Point(-1, -1);
  bool allow = true;
  if (OnCanChange) OnCanChange(this, ActivePageIndex(), allow, page->TabIndex());
  // The base CanChange is called directly, skipping the override that hit-tests the mouse-down
  // point.
  if (!allow || !TCustomTabControl::CanChange()) return;
  SetActivePage(page);
  Change();
}

bool TExPageControl::CanChange() {
  const int tab = IndexOfTabAt(FMouseDownAt.X, FMouseDownAt.Y);
  TExTabSheet* target = TabPage(tab);
  // A disabled tab can not be chosen.
  if (target && !target->FTabEnable) return false;
  bool allow = true;
  if (OnCanChange) OnCanChange(this, ActivePageIndex(), allow, tab);
  return allow && TCustomTabControl::CanChange();
}

void TExPageControl::Change() {
  // Makes the active page follow the strip's new tab index.
  if (TExTabSheet* page = TabPage(TabIndex()); page != FActivePage) {
    SwitchToPage(page, false);
    SyncTabIndex();
  }
  TCustomTabControl::Change();
  Invalidate();
}

bool TExPageControl::OpenClosedTab(const std::string& name) {
  // The first entry with that name wins.
  auto it = std::find_if(FClosedTabList.begin(), FClosedTabList.end(),
                         [&](const auto& e) { return e.first == name; });
  if (it == FClosedTabList.end()) return false;
  TExTabSheet* page = it->second;
  FClosedTabList.erase(it);
  page->FClosedIn = nullptr;
  page->SetExPageControl(this);
  return true;
}

void TExPageControl::OpenAllClosedTabs() {
  for (auto& e : FClosedTabList) e.second->SetExPageControl(this);
}

void TExPageControl::CloseTab(TExTabSheet* page) {
  // Found before the callbacks and the detaching, while page is still in FPages.
  TExTabSheet* next = FindNextPage(page, true, true);
  bool allow = true;
  if (page->OnCanClose) page->OnCanClose(page, allow);
  if (!allow) return;
  if (page->OnClose) page->OnClose(page);
  // evenDisabled moves off the closing page even when the next one is disabled.
  SwitchToPage(next == page ? nullptr : next, true);
  SyncTabIndex();
  if (FFreeOnClose) {
    delete page;
  } else {
    // A sheet is listed only once, under its component Name, however often it is closed.
    const bool listed = std::any_of(FClosedTabList.begin(), FClosedTabList.end(),
                                    [&](const auto& e) { return e.second == page; });
    if (!listed) FClosedTabList.emplace_back(page->Name, page);
    page->FClosedIn = this;
    page->SetExPageControl(nullptr);
  }
  Invalidate();
}

void TExPageControl::GetChildren(const std::function<void(TComponent*)>& proc) const {
  for (TExTabSheet* p : FPages) proc(p);
}

void TExPageControl::Loaded() {
  for (TExTabSheet* p : FPages) p->SetHighlighted(p->FHighlighted);
  UpdateTabMargins();
  FPropertiesLoaded = true;
}

// ---- tab items and margins -----------------------------------------------------

void TExPageControl::UpdateTabItem(TExTabSheet* page) {
  if (!page->FTabShowing) return;
  std::string text = page->FTabCaption;
  // The active tab's wider font needs room: blanks make it up.
  if (page == FActivePage && !FTabBorder3D && (FActiveFont.Style() & (fsBold | fsItalic))) {
    TCanvas m;
    m.Font = EffectiveFont();
    const int plain = m.TextWidth(page->Caption()), blank = std::max(1, m.TextWidth(" "));
    m.Font = FActiveFont;
    const int wide = m.TextWidth(page->Caption());
    // For example, plain 50, wide 57 and blank 3 give extra 7, 4, 1, so three blanks. The max(1)
    // keeps the loop finite when a space measures 0.
    for (int extra = wide - plain; extra > 0; extra -= blank) text += ' ';
  }
  SetTabText(IndexOfTabObject(page), text);
}

// The image list the strip gets carries the margins in its size.
void TExPageControl::UpdateTabMargins() {
  // Side tabs get height = image height + right + top margins and width 0; top or bottom tabs get
  // width = image width + right + left margins and height 0.
  const int iw = FImages ? FImages->Width() : 0, ih = FImages ? FImages->Height() : 0;
  if (TabPosition() == tpLeft || TabPosition() == tpRight)
    SetImageSize(0, ih + FTabMargin.RightMargin() + FTabMargin.TopMargin());
  else SetImageSize(iw + FTabMargin.RightMargin() + FTabMargin.LeftMargin(), 0);
}

void TExPageControl::TabsChanged() {
  const TRect d = DisplayRect();
  // Every sheet is resized to the display area whenever the tabs change.
  for (TExTabSheet* p : FPages) p->SetBounds(d.Left, d.Top, d.Width(), d.Height());
  TCustomTabControl::TabsChanged();
}

// ---- properties ----------------------------------------------------------------

void TExPageControl::SetColorProp(TColor& field, TColor c) {
  // An unchanged value causes no repaint.
  if (field == c) return;
  field = c;
  Invalidate();
}

void TExPageControl::SetCloseGlyph(const TBitmap& b) {
  FCloseGlyph.Assign(b);
  Invalidate();
}

void TExPageControl::SetDefaultTabColor(TColor c) {
  // Pages that still carry the old default follow the new one, and pages with their own colour
  // keep it. This must run before the field changes.
  for (TExTabSheet* p : FPages)
    if (p->FTabColor == FDefaultTabColor) p->FTabColor = c;
  SetColorProp(FDefaultTabColor, c);
}

void TExPageControl::SetDefaultTabColorTo(TColor c) {
  for (TExTabSheet* p : FPages)
    if (p->FTabColorTo == FDefaultTabColorTo) p->FTabColorTo = c;
  SetColorProp(FDefaultTabColorTo, c);
}

void TExPageControl::SetDefaultTextColor(TColor c) {
  for (TExTabSheet* p : FPages)
    if (p->FTextColor == FDefaultTextColor) p->FTextColor = c;
  SetColorProp(FDefaultTextColor, c);
}

void TExPageControl::SetImages(TImageList* images) {
  FImages = images;
  UpdateTabMargins();
  Invalidate();
}

void TExPageControl::SetLowerActive(int v) {
  FLowerActive = v;
  Invalidate();
}

void TExPageControl::SetRoundEdges(bool v) {
  FRoundEdges = v;
  Invalidate();
}

void TExPageControl::SetShowFocus(bool v) {
  FShowFocus = v;
  Invalidate();
}

void TExPageControl::SetTabBackGround(const TBitmap& b) {
  FTabBackGround.Assign(b);
  Invalidate();
}

void TExPageControl::SetTabBackGroundActive(const TBitmap& b) {
  FTabBackGroundActive.Assign(b);
  Invalidate();
}

void TExPageControl::SetTabBorder3D(bool v) {
  if (v == FTabBorder3D) return;
  FTabBorder3D = v;
  // UpdateTabItem pads only when FTabBorder3D is off, so the captions are refreshed.
  for (TExTabSheet* p : FPages) p->UpdateTabCaption();
  Invalidate();
}

void TExPageControl::SetTabOverlap(int v) {
  // For example, 300 becomes 255 and -5 becomes 0.
  FTabOverlap = std::clamp(v, 0, 255);
  Invalidate();
}

void TExPageControl::SetTabPosition(TTabPosition p) {
  TCustomTabControl::SetTabPosition(p);
  // The margin axis depends on the tab position.
  UpdateTabMargins();
}

void TExPageControl::SetTabSheet3D(bool v) {
  FTabSheet3D = v;
  Invalidate();
}

void TExPageControl::SetTabSplitLine(bool v) {
  if (v && FTabStyle == tsDotNet)
    throw std::runtime_error("TabSplitLine must be false when TabStyle is tsDotNet");
  FTabSplitLine = v;
  Invalidate();
}

void TExPageControl::SetTabStyle(TTabStyle s) {
  FTabStyle = s;
  Invalidate();
}

TColor TExPageControl::ParentColor() const {
  // clBtnFace when there is no parent or the parent's colour is clDefault.
  if (!Parent() || Parent()->Color() == clDefault) return clBtnFace;
  return Parent()->Color();
}

// ---- input ---------------------------------------------------------------------

void TExPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Kept for CanChange, DblClick and the drag threshold.
  FMouseDownAt = Point(x, y);
  const int active = FActivePage ? FActivePage->TabIndex() : -1;
  if (button == mbLeft && active >= 0 && FActivePage->FShowClose && !FTabBorder3D &&
      PtInRect(CloseButtonRect(active), Point(x, y))) {
    FClosePressed = true;
    Invalidate();
  }
  TExTabSheet* pressed = button == mbLeft ? TabPage(IndexOfTabAt(x, y)) : nullptr;
  // Only a docked sheet's tab can start a dock drag.
  FDockDrag = pressed ? pressed->FDockClient : nullptr;
  FDockDragging = false;
  TCustomTabControl::MouseDown(button, shift, x, y);
}

void TExPageControl::EndDockDrag(int x, int y) {
  TControl* client = FDockDrag;
  // The drag state is cleared before any early return, so no drag outlives this release.
  const bool dragged = FDockDragging;
  FDockDrag = nullptr;
  FDockDragging = false;
  if (!client || !dragged || !DockSheetOf(client)) return;
  const TPoint at = ClientToScreen(Point(x, y));
  auto over = [&](TControl* c) {
    const TPoint o = c->ClientToScreen(Point(0, 0));
    return c->Showing() && PtInRect(Bounds(o.X, o.Y, c->Width(), c->Height()), at);
  };
  // Letting go over this control keeps the control docked where it is.
  if (over(this)) return;
  // The first registered dock site under the release point takes the control.
  for (TExPageControl* site : AllPageControls())
    if (site->DockSite && over(site)) {
      UndockClient(client);
      site->DockClient(client);
      return;
    }
  UndockClient(client);
  // Otherwise the control floats at the release point, in screen coordinates.
  client->SetBounds(at.X, at.Y, client->Width(), client->Height());
}

void TExPageControl::MouseMove(TShiftState shift, int x, int y) {
  // A drag starts when either axis moves past the threshold. For example, with threshold 4, a move
  // of (3, 5) counts because 5 > 4.
  if (FDockDrag && (shift & ssLeft) &&
      std::max(std::abs(x - FMouseDownAt.X), std::abs(y - FMouseDownAt.Y)) > MouseDragThreshold())
    FDockDragging = true;
  if (FTabHoverColor != clNone) {
    const int active = FActivePage ? FActivePage->TabIndex() : -1;
    const bool overClose = active >= 0 && FActivePage->FShowClose && !FTabBorder3D &&
                           PtInRect(CloseButtonRect(active), Point(x, y));
    if (overClose != FHoverClosedButton) {
      FHoverClosedButton = overClose;
      Invalidate();
    }
    // Hover tracking of tabs runs only when there is no background picture.
    if (FTabBackGround.Empty()) {
      TExTabSheet* page = TabPage(IndexOfTabAt(x, y));
      const int hover = page ? page->PageIndex() : -1;
      if (hover != FHoverTab) {
        // FHoverTab is a page index and is turned into a tab index; only the old and new tab
        // rectangles are repainted.
        if (FHoverTab >= 0) InvalidateRect(TabRect(FPages[size_t(FHoverTab)]->TabIndex()));
        FHoverTab = hover;
        if (page) InvalidateRect(TabRect(page->TabIndex()));
      }
    }
  }
  TCustomTabControl::MouseMove(shift, x, y);
}

void TExPageControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && FClosePressed) {
    FClosePressed = false;
    const int active = FActivePage ? FActivePage->TabIndex() : -1;
    // The close happens only if the release is still inside the button.
    if (active >= 0 && PtInRect(CloseButtonRect(active), Point(x, y))) CloseTab(FActivePage);
    Invalidate();
  }
  // Every left-button release ends any pending dock drag.
  if (button == mbLeft) EndDockDrag(x, y);
  TCustomTabControl::MouseUp(button, shift, x, y);
}

void TExPageControl::MouseLeave() {
  // Bounds-checked because pages may have gone since the hover was recorded.
  if (FHoverTab >= 0 && FHoverTab < PageCount())
    InvalidateRect(TabRect(FPages[size_t(FHoverTab)]->TabIndex()));
  FHoverTab = -1;
  if (FHoverClosedButton) {
    FHoverClosedButton = false;
    Invalidate();
  }
  TCustomTabControl::MouseLeave();
}

bool TExPageControl::DialogKey(uint16_t key, TShiftState shift) {
  // Ctrl+Tab goes forward and Ctrl+Shift+Tab goes backward, but only while the focus is inside
  // this control; otherwise the key is passed on.
  if (key == VK_TAB && (shift & ssCtrl)) {
    TControl* focused = WindowFocusedControl();
    if (focused && Inside(focused, this)) {
      SelectNextPage(!(shift & ssShift));
      return true;
    }
  }
  return TCustomTabControl::DialogKey(key, shift);
}
