/*
 * Two tab widgets live here. TPageControl wraps a QTabWidget whose pages are TTabSheet widgets:
 * each sheet adds itself when built, and sheet and control point at each other until one of them
 * goes. TCustomTabControl paints itself and keeps its own items and selection. Every change that
 * can move a tab reruns Layout, which measures the tabs into rectangles, decides on scroll arrows
 * and the strip's extent, then repaints through TabsChanged. Clicks pass through CanChange and
 * Change, while selection by code raises no event.
 */
#include "platform/ui/comctrls.h"

#include <algorithm>

#include <QTabBar>
#include <QTabWidget>

#include "platform/ui/qt_glue.h"

namespace {
// Every TPageControl is built on a QTabWidget (see its constructor), so the handle is cast without
// a check.
QTabWidget* Tabs(const TPageControl* pc) { return static_cast<QTabWidget*>(pc->Handle()); }
}  // namespace

// The sheet registers at once, and the page control gives it a tab with an empty caption;
// SetCaption fills it in later.
TTabSheet::TTabSheet(TPageControl* APageControl) : TWinControl(APageControl, new QWidget()), pageControl_(APageControl) {
  SetParentLink(APageControl);
  pageControl_->AddSheet(this);
}

TTabSheet::~TTabSheet() {
  // The page control nulls pageControl_ when it is destroyed; the handle check also skips removal
  // once its widget is gone.
  if (pageControl_ && pageControl_->Handle()) pageControl_->RemoveSheet(this);
}

void TTabSheet::SetCaption(const std::string& s) {
  caption_ = s;
  if (pageControl_) pageControl_->UpdateTab(this);
}

void TTabSheet::SetTabVisible(bool v) {
  tabVisible_ = v;
  if (pageControl_) pageControl_->UpdateTab(this);
}

// -1 once the page control is gone, or when the sheet's widget is not among its tabs.
int TTabSheet::PageIndex() const { return pageControl_ ? Tabs(pageControl_)->indexOf(Handle()) : -1; }

TPageControl::TPageControl(TWinControl* AParent) : TWinControl(AParent, new QTabWidget()) {
  // A tab is as wide as its caption; where the row cannot hold them all, the
  // tabs narrow and their captions end in an ellipsis, never cut at the start.
  Tabs(this)->setElideMode(Qt::ElideRight);
  // Without scroll buttons every tab must fit the row, which the right-hand elision allows.
  Tabs(this)->setUsesScrollButtons(false);
  // Changes made by code set inCodeChange_ around the QTabWidget call, so only a user's choice
  // reaches OnChange; exceptions from the handler go through Guarded.
  QObject::connect(Tabs(this), &QTabWidget::currentChanged, SignalContext(this), [this](int) {
    if (inCodeChange_) return;
    Guarded([this] {
      if (OnChange) OnChange(this);
    });
  });
  SetBounds(0, 0, 289, 193);
  SetParent(AParent);
}

TPageControl::~TPageControl() {
  // Sheets are freed after the control, so their back pointers are cleared; their setters,
  // PageIndex and destructor then leave the control alone.
  for (TTabSheet* sheet : sheets_) sheet->pageControl_ = nullptr;
}

int TPageControl::PageCount() const { return Tabs(this)->count(); }

TTabSheet* TPageControl::Pages(int i) const {
  // Null when the widget at i is not a registered TTabSheet; an index out of range gives null from
  // QTabWidget, and FromHandle maps null to null.
  return dynamic_cast<TTabSheet*>(FromHandle(Tabs(this)->widget(i)));
}

TTabSheet* TPageControl::ActivePage() const {
  return dynamic_cast<TTabSheet*>(FromHandle(Tabs(this)->currentWidget()));
}

void TPageControl::SetActivePage(TTabSheet* sheet) {
  // A null sheet leaves the selection as it is.
  if (!sheet) return;
  inCodeChange_ = true;
  Tabs(this)->setCurrentWidget(sheet->Handle());
  inCodeChange_ = false;
}

int TPageControl::ActivePageIndex() const { return Tabs(this)->currentIndex(); }

void TPageControl::SetActivePageIndex(int i) {
  inCodeChange_ = true;
  Tabs(this)->setCurrentIndex(i);
  inCodeChange_ = false;
}

void TPageControl::AddSheet(TTabSheet* sheet) {
  sheets_.push_back(sheet);
  inCodeChange_ = true;
  Tabs(this)->addTab(sheet->Handle(), QString());
  inCodeChange_ = false;
}

void TPageControl::RemoveSheet(TTabSheet* sheet) {
  // The sheet leaves the list even when its widget no longer has a tab.
  std::erase(sheets_, sheet);
  int i = Tabs(this)->indexOf(sheet->Handle());
  if (i < 0) return;
  inCodeChange_ = true;
  Tabs(this)->removeTab(i);
  inCodeChange_ = false;
}

void TPageControl::UpdateTab(TTabSheet* sheet) {
  int i = Tabs(this)->indexOf(sheet->Handle());
  if (i < 0) return;
  // The tab bar's setTabVisible clears the layout a hidden bar owes (the text
  // set while hidden would keep the old tab widths): only a real change goes
  // to it, and before the text.
  if (Tabs(this)->isTabVisible(i) != sheet->TabVisible()) {
    inCodeChange_ = true;
    Tabs(this)->setTabVisible(i, sheet->TabVisible());
    inCodeChange_ = false;
  }
  Tabs(this)->setTabText(i, ToQ(sheet->Caption()));
}

// ---- TCustomTabControl ---------------------------------------------------------

namespace {
// Room around a tab's text and image, as the native strip leaves it.
constexpr int kTabTextPad = 12, kTabAcrossPad = 6, kStripInset = 2, kPageInset = 4;
}  // namespace

TCustomTabControl::TCustomTabControl(TWinControl* AParent) : TCustomControl(AParent) {
  SetTabStop(true);
  Layout();
}

void TCustomTabControl::InsertTab(int index, const std::string& text, TObject* object) {
  // An index past the end appends and a negative one inserts first. A selected tab at or after the
  // insertion point moves up one, so the same item stays selected.
  index = std::clamp(index, 0, TabCount());
  items_.insert(items_.begin() + index, Item{text, object});
  if (tabIndex_ >= index) ++tabIndex_;
  Layout();
}

void TCustomTabControl::DeleteTab(int index) {
  if (index < 0 || index >= TabCount()) return;
  items_.erase(items_.begin() + index);
  // The selection stays at the same position, or moves to the last tab.
  if (tabIndex_ > index) --tabIndex_;
  // Deleting the selected last tab selects the new last one; deleting the only tab leaves -1.
  if (tabIndex_ >= TabCount()) tabIndex_ = TabCount() - 1;
  Layout();
}

void TCustomTabControl::MoveTab(int from, int to) {
  if (from < 0 || from >= TabCount() || from == to) return;
  // The target is clamped after the range check, so a move that clamps onto its own position just
  // reinserts the item in place.
  to = std::clamp(to, 0, TabCount() - 1);
  Item it = items_[size_t(from)];
  items_.erase(items_.begin() + from);
  items_.insert(items_.begin() + to, it);
  // The selection follows its item: with tabs A B C D and C selected (2), moving A from 0 to 3
  // gives B C D A, and the selection becomes 1.
  if (tabIndex_ == from)
    tabIndex_ = to;
  else if (from < tabIndex_ && to >= tabIndex_)
    --tabIndex_;
  else if (from > tabIndex_ && to <= tabIndex_)
    ++tabIndex_;
  Layout();
}

void TCustomTabControl::SetTabText(int index, const std::string& text) {
  // Unchanged text costs no layout.
  if (index < 0 || index >= TabCount() || items_[size_t(index)].text == text) return;
  items_[size_t(index)].text = text;
  Layout();
}

int TCustomTabControl::IndexOfTabObject(const TObject* object) const {
  for (int i = 0; i < TabCount(); ++i)
    if (items_[size_t(i)].object == object) return i;
  return -1;
}

void TCustomTabControl::SetTabIndex(int index) {
  // Any index out of range, including ones below -1, clears the selection rather than being kept.
  if (index < -1 || index >= TabCount()) index = -1;
  if (index == tabIndex_) return;
  tabIndex_ = index;
  ScrollTabIntoView(index);
  Invalidate();
}

void TCustomTabControl::SetFirstShownTab(int index) {
  // Without arrows only 0 is allowed; with them, lastFirst_ is the furthest scroll that Layout
  // found useful.
  index = std::clamp(index, 0, arrows_ ? lastFirst_ : 0);
  if (index == first_) return;
  first_ = index;
  Layout();
}

void TCustomTabControl::ScrollTabIntoView(int index) {
  if (!arrows_ || index < 0 || index >= TabCount()) return;
  // A tab before the first shown one becomes the first shown.
  if (index < first_) return SetFirstShownTab(index);
  // Forward until the tab ends before the arrows.
  const int room = ScrollArrowRect(false).Left;
  int f = first_;
  // Each step takes the width of the leading shown tab off the target's right edge until that edge
  // lies left of the arrows. For example, with room 300, a right edge of 380, and leading widths
  // 50 then 40: 380 becomes 330, then 290, so the scroll advances by two. It never passes the
  // target tab itself.
  for (int end = rects_[size_t(index)].Right; end > room && f < index; ++f) end -= rects_[size_t(f)].Width();
  SetFirstShownTab(f);
}

TRect TCustomTabControl::ScrollArrowRect(bool Right) const {
  if (!arrows_) return TRect{};
  // The buttons are squares of the tabs' height at the strip's right end, the left arrow one
  // square further in. For example, width 300 and height 20 put the right button at 278 and the
  // left at 258. Bottom tabs put them at the bottom edge.
  const int across = rects_.empty() ? 0 : rects_[0].Height(), right = Width() - kStripInset;
  const int top = position_ == tpTop ? kStripInset : Height() - kStripInset - across;
  const int l = right - (Right ? 1 : 2) * across;
  return Rect(l, top, l + across, top + across);
}

void TCustomTabControl::SetTabPosition(TTabPosition p) {
  if (p == position_) return;
  position_ = p;
  Layout();
}

void TCustomTabControl::SetMultiLine(bool v) {
  if (v == multiLine_) return;
  multiLine_ = v;
  Layout();
}

void TCustomTabControl::SetTabHeight(int v) {
  if (v == tabHeight_) return;
  tabHeight_ = std::max(0, v);
  Layout();
}

void TCustomTabControl::SetTabWidth(int v) {
  if (v == tabWidth_) return;
  tabWidth_ = std::max(0, v);
  Layout();
}

void TCustomTabControl::SetImageSize(int w, int h) {
  TSize s{std::max(0, w), std::max(0, h)};
  if (s == imageSize_) return;
  imageSize_ = s;
  Layout();
}

TRect TCustomTabControl::TabRect(int index) const {
  if (index < 0 || index >= int(rects_.size())) return TRect{};
  return rects_[size_t(index)];
}

int TCustomTabControl::IndexOfTabAt(int x, int y) const {
  for (int i = 0; i < int(rects_.size()); ++i)
    if (PtInRect(rects_[size_t(i)], Point(x, y))) return i;
  return -1;
}

int TCustomTabControl::TabExtent() const { return extent_; }

TRect TCustomTabControl::DisplayRect() const {
  const int w = Width(), h = Height(), e = extent_, m = kPageInset;
  switch (position_) {
    case tpLeft: return Rect(e + m, m, w - m, h - m);
    case tpRight: return Rect(m, m, e - m, h - m);
    case tpBottom: return Rect(m, m, w - m, e - m);
    case tpTop: break;
  }
  return Rect(m, e + m, w - m, h - m);
}

// Tabs run along the strip from its start and wrap into further rows when
// multi-line; row 0 lies at the control's edge, the last row next to the page.
void TCustomTabControl::Layout() {
  const bool vertical = position_ == tpLeft || position_ == tpRight;
  TCanvas measure;
  measure.Font = EffectiveFont();
  const int across = tabHeight_ > 0 ? tabHeight_ : measure.TextHeight("Wg") + kTabAcrossPad;
  // Room along the strip leaves the inset at both ends; left and right tabs run along the height.
  const int space = (vertical ? Height() : Width()) - 2 * kStripInset;
  const int imageLen = vertical ? imageSize_.cy : imageSize_.cx;
  struct Place {
    int along, row, len;
  };
  std::vector<Place> places;
  int along = 0, row = 0;
  for (const Item& it : items_) {
    // A tab's length is either the fixed TabWidth or its text width plus the image length and
    // padding.
    int len = tabWidth_ > 0 ? tabWidth_ : measure.TextWidth(it.text) + imageLen + kTabTextPad;
    // In multi-line mode a tab that would overflow starts a new row unless it already starts one,
    // so a tab longer than the strip gets a row of its own.
    if (multiLine_ && along > 0 && along + len > space) {
      ++row;
      along = 0;
    }
    places.push_back({along, row, len});
    along += len;
  }
  // A single line too long for the strip scrolls behind two arrows of the tabs' height.
  arrows_ = !multiLine_ && !vertical && along > space;
  lastFirst_ = 0;
  if (arrows_) {
    // lastFirst_ becomes the fewest leading tabs to skip so that the rest fit before the two arrow
    // squares, never past the last tab. For example, with room 200 and lengths 100, 80, 90 (270 in
    // all), skipping one leaves 170, so lastFirst_ is 1.
    const int room = space - 2 * across;
    for (int rest = along; lastFirst_ + 1 < int(places.size()) && rest > room; ++lastFirst_)
      rest -= places[size_t(lastFirst_)].len;
  }
  // A scroll kept from before is cut back when the tabs now need less. Shifting by the first shown
  // tab's start puts it at the strip's start, and earlier tabs get negative positions left of the
  // strip.
  first_ = std::min(first_, lastFirst_);
  const int shift = first_ > 0 ? places[size_t(first_)].along : 0;
  for (Place& p : places) p.along -= shift;
  // No items means no rows, so the extent is just the inset.
  const int rows = items_.empty() ? 0 : row + 1;
  const int w = Width(), h = Height(), s = kStripInset;
  rects_.clear();
  for (const Place& p : places) {
    const int a = s + p.along, b = a + p.len;
    switch (position_) {
      case tpTop: rects_.push_back(Rect(a, s + p.row * across, b, s + (p.row + 1) * across)); break;
      case tpBottom: rects_.push_back(Rect(a, h - s - (p.row + 1) * across, b, h - s - p.row * across)); break;
      case tpLeft: rects_.push_back(Rect(s + p.row * across, a, s + (p.row + 1) * across, b)); break;
      case tpRight: rects_.push_back(Rect(w - s - (p.row + 1) * across, a, w - s - p.row * across, b)); break;
    }
  }
  // extent_ is the strip's inner edge. For top and left tabs it is a distance from that edge; for
  // bottom and right tabs it is the far coordinate. DisplayRect and the page frame both read it.
  switch (position_) {
    case tpTop:
    case tpLeft: extent_ = s + rows * across; break;
    case tpBottom: extent_ = h - s - rows * across; break;
    case tpRight: extent_ = w - s - rows * across; break;
  }
  // Runs after every layout; by default it only repaints.
  TabsChanged();
}

void TCustomTabControl::Resize() {
  // Tab rectangles depend on the size and the font, so both changes lay the tabs out again before
  // the base handling runs.
  Layout();
  TCustomControl::Resize();
}

void TCustomTabControl::FontChanged() {
  Layout();
  TCustomControl::FontChanged();
}

bool TCustomTabControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TCustomTabControl::Change() {
  if (OnChange) OnChange(this);
}

void TCustomTabControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // A press on either arrow scrolls by one tab and is not taken as a click on a tab beneath. The
  // clamp in SetFirstShownTab turns a press at the end into nothing.
  if (button == mbLeft && arrows_ &&
      (PtInRect(ScrollArrowRect(false), Point(x, y)) || PtInRect(ScrollArrowRect(true), Point(x, y)))) {
    SetFirstShownTab(first_ + (PtInRect(ScrollArrowRect(true), Point(x, y)) ? 1 : -1));
    return TCustomControl::MouseDown(button, shift, x, y);
  }
  if (button == mbLeft) {
    const int i = IndexOfTabAt(x, y);
    // Clicking the selected tab does nothing, and OnChanging can veto the change; the new index is
    // set before OnChange runs.
    if (i >= 0 && i != tabIndex_ && CanChange()) {
      tabIndex_ = i;
      ScrollTabIntoView(i);
      Invalidate();
      Change();
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomTabControl::Paint() {
  PaintPlainTabs(Canvas());
  PaintScrollArrows(Canvas());
}

void TCustomTabControl::PaintScrollArrows(TCanvas& c) {
  if (!arrows_) return;
  for (const bool right : {false, true}) {
    TRect r = ScrollArrowRect(right);
    c.Brush.Color = clBtnFace;
    c.Brush.Style = bsSolid;
    c.FillRect(r);
    const TRect face = r;
    c.Frame3D(r, clBtnHighlight, cl3DDkShadow, 1);
    // A grey arrow where it can move no further.
    const bool can = right ? first_ < lastFirst_ : first_ > 0;
    c.Brush.Color = can ? clBtnText : clGrayText;
    c.Pen.Color = c.Brush.Color;
    const int cx = (face.Left + face.Right) / 2, cy = (face.Top + face.Bottom) / 2,
              d = std::max(2, face.Height() / 5);
    if (right) c.Polygon({Point(cx - d / 2, cy - d), Point(cx - d / 2, cy + d), Point(cx + d / 2 + 1, cy)});
    else c.Polygon({Point(cx + d / 2, cy - d), Point(cx + d / 2, cy + d), Point(cx - d / 2 - 1, cy)});
  }
}

void TCustomTabControl::PaintPlainTabs(TCanvas& c) {
  c.Brush.Color = Color();
  c.Brush.Style = bsSolid;
  // The whole client is cleared first, including the area of tabs scrolled out of view.
  c.FillRect(ClientRect());
  // The page's raised frame from the strip's edge to the control's edges.
  const int e = extent_, w = Width(), h = Height();
  // The frame starts at extent_, so it meets the strip's inner edge on whichever side the tabs
  // lie.
  TRect frame = position_ == tpLeft     ? Rect(e, 0, w, h)
                : position_ == tpRight  ? Rect(0, 0, e, h)
                : position_ == tpBottom ? Rect(0, 0, w, e)
                                        : Rect(0, e, w, h);
  c.Frame3D(frame, clBtnHighlight, cl3DDkShadow, 1);
  c.Frame3D(frame, cl3DLight, clBtnShadow, 1);
  c.Font = EffectiveFont();
  const bool vertical = position_ == tpLeft || position_ == tpRight;
  for (int i = 0; i < TabCount(); ++i) {
    TRect r = rects_[size_t(i)];
    c.Brush.Color = Color();
    c.FillRect(r);
    TRect edge = r;
    c.Frame3D(edge, clBtnHighlight, cl3DDkShadow, 1);
    c.Brush.Style = bsClear;
    // A caption longer than its tab ends in an ellipsis and starts at the tab's start.
    const int room = (vertical ? r.Height() : r.Width()) - kTabTextPad;
    const std::string& whole = items_[size_t(i)].text;
    const std::string text = c.EllipsisText(whole, room);
    const int tw = c.TextWidth(text), th = c.TextHeight(text);
    // A caption that fits is centred along its tab: a 90-wide tab with 40-pixel text starts it at
    // 25.
    const int along = text == whole ? ((vertical ? r.Height() : r.Width()) - tw) / 2 : kTabTextPad / 2;
    if (vertical) {
      // Left tabs start their text near the bottom and right tabs near the top, to match the
      // turned font; the orientation goes back to 0 before the next tab.
      c.Font.SetOrientation(position_ == tpLeft ? 900 : 2700);
      if (position_ == tpLeft) c.TextOut(r.Left + (r.Width() - th) / 2, r.Bottom - along, text);
      else c.TextOut(r.Right - (r.Width() - th) / 2, r.Top + along, text);
      c.Font.SetOrientation(0);
    } else {
      c.TextOut(r.Left + along, r.Top + (r.Height() - th) / 2, text);
    }
    c.Brush.Style = bsSolid;
  }
}
