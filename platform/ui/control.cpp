/*
 * Core of the control layer over Qt widgets. TComponent owns and frees the components created
 * under it. TControl wraps one QWidget, records it in a widget-to-control map, and installs a
 * ControlEventFilter that turns Qt events into clicks, enter and exit, font and resize handling.
 * TWinControl adds children: Realign moves anchored children with the client's size change and
 * then stacks aligned ones, and Tab walks controls by TabOrder, then creation order. Positions are
 * kept relative to the parent's client origin, and Guarded hands handler exceptions to
 * Application.
 */
#include "platform/ui/control.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <unordered_map>

#include "platform/ui/application.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/form.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/wanted_keys.h"

// ---- TComponent ---------------------------------------------------------------

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
  // The owner's list holds components in creation order, and DestroyComponents frees them newest
  // first.
  if (owner_) owner_->components_.push_back(this);
}

void TComponent::DestroyComponents() {
  // destroying_ tells each child's destructor not to search the list being emptied; the old value
  // is restored, so a call outside a destructor leaves the flag as it was.
  bool was = destroying_;
  destroying_ = true;
  while (!components_.empty()) {
    TComponent* c = components_.back();
    components_.pop_back();
    // The owner link is cut before delete, so the child's destructor does not touch its owner.
    c->owner_ = nullptr;
    delete c;
  }
  destroying_ = was;
}

TComponent::~TComponent() {
  EndFreeNotices();
  DestroyComponents();
  destroying_ = true;
  // A component freed on its own removes itself from its owner's list; during the owner's teardown
  // that list is already being popped.
  if (owner_ && !owner_->destroying_) {
    auto& v = owner_->components_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
}

// ---- event plumbing ---------------------------------------------------------

namespace {
// Widget -> control, for the widgets the controls wrap.
std::unordered_map<const QWidget*, TControl*>& Registry() {
  // never destroyed: controls torn down late at exit still find it
  static auto& map = *new std::unordered_map<const QWidget*, TControl*>;
  return map;
}

// Relays are QObject children of the widget named ktDialogKey, so a name search finds each
// widget's handler, and they die with the widget.
class DialogKeyRelay : public QObject {
 public:
  DialogKeyRelay(QObject* parent, TDialogKeyHandler h) : QObject(parent), handler(std::move(h)) {
    setObjectName("ktDialogKey");
  }
  TDialogKeyHandler handler;
};

// Cursor ids registered through RegisterCursor take precedence over the built-in mapping in
// ToQCursor.
std::map<int, QCursor>& OwnCursors() {
  static std::map<int, QCursor> m;
  return m;
}

}  // namespace

QCursor ToQCursor(int c) {
  auto it = OwnCursors().find(c);
  if (it != OwnCursors().end()) return it->second;
  switch (c) {
    case 2: return QCursor(Qt::PointingHandCursor);
    case 3: return QCursor(Qt::IBeamCursor);
    case 4: return QCursor(Qt::WaitCursor);
    case 5: return QCursor(Qt::SizeVerCursor);
    case 6: return QCursor(Qt::SizeHorCursor);
    case 7:
    case kCursorNoDrop: return QCursor(Qt::ForbiddenCursor);
    case kCursorCross: return QCursor(Qt::CrossCursor);
    case kCursorSizeAll: return QCursor(Qt::SizeAllCursor);
    case kCursorDrag: return QCursor(Qt::DragCopyCursor);
    case kCursorHSplit: return QCursor(Qt::SplitHCursor);
    case kCursorVSplit: return QCursor(Qt::SplitVCursor);
    case kCursorSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case kCursorSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case kCursorHelp: return QCursor(Qt::WhatsThisCursor);
    case kCursorUpArrow: return QCursor(Qt::UpArrowCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}

void RegisterCursor(int id, const TBitmap& image, int hotX, int hotY) {
  OwnCursors()[id] = QCursor(QPixmap::fromImage(image.QtImage()), hotX, hotY);
}

void RegisterDialogKeyHandler(QWidget* control, TDialogKeyHandler handler) {
  if (!control) return;
  // One handler per widget: a new registration deletes the relay before it.
  for (QObject* old : control->findChildren<QObject*>("ktDialogKey", Qt::FindDirectChildrenOnly)) delete old;
  new DialogKeyRelay(control, std::move(handler));
}

namespace {
// Each level from w up to root (root excluded) must be visible. Registered controls are judged by
// their Visible flag, which holds before the window is shown; other widgets by isHidden.
bool EffectivelyVisible(QWidget* w, QWidget* root) {
  for (; w && w != root; w = w->parentWidget()) {
    if (TControl* c = TControl::FromHandle(w)) {
      if (!c->Visible()) return false;
    } else if (w->isHidden()) {
      return false;
    }
  }
  return true;
}
}  // namespace

// Offers a dialog key to the registered handlers under `root`, in creation order.
bool OfferDialogKey(QWidget* root, int key, TShiftState shift) {
  // The search is recursive, so handlers anywhere under root are offered, skipping disabled and
  // hidden ones. The first to return true takes the key; otherwise it is broadcast.
  const auto relays = root->findChildren<QObject*>("ktDialogKey");
  for (QObject* o : relays) {
    auto* r = dynamic_cast<DialogKeyRelay*>(o);
    if (!r) continue;
    auto* w = qobject_cast<QWidget*>(r->parent());
    if (!w || !w->isEnabled() || !EffectivelyVisible(w, root)) continue;
    if (r->handler && r->handler(key, shift)) return true;
  }
  return BroadcastDialogKey(root, uint16_t(key), shift);
}

class ControlEventFilter : public QObject {
 public:
  explicit ControlEventFilter(TControl* c) : control_(c) {}
  static QObject* SignalContextOf(const TControl* c);
  static qulonglong CreationOf(const TControl* c);
  bool eventFilter(QObject* obj, QEvent* ev) override {
    TControl* c = control_;
    // Self-painting controls run clicks, double clicks and focus changes
    // through their own stages.
    if (c->PaintsItself() && obj == c->Handle()) {
      switch (ev->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
          // Returning false still lets Qt deliver the event to the widget; only the dispatch below
          // is skipped.
          return false;
        default:
          break;
      }
    }
    switch (ev->type()) {
      case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(ev);
        // A click needs a left release inside the widget's rectangle, on an enabled control that
        // clicks on mouse-up; releasing after dragging off the widget is no click.
        if (obj == c->Handle() && me->button() == Qt::LeftButton && c->ClicksOnMouseUp() &&
            c->Handle()->rect().contains(me->position().toPoint()) && c->Enabled()) {
          c->Guarded([c] { c->Click(); });
        }
        break;
      }
      case QEvent::MouseButtonDblClick:
        if (obj == c->Handle() && c->OnDblClick) c->Guarded([c] { c->OnDblClick(c); });
        break;
      case QEvent::FocusIn:
        if (obj == c->Handle() && c->OnEnter) c->Guarded([c] { c->OnEnter(c); });
        break;
      case QEvent::FocusOut:
        if (obj == c->Handle() && c->OnExit) c->Guarded([c] { c->OnExit(c); });
        break;
      case QEvent::FontChange:
        if (obj == c->Handle()) c->FontApplied();
        break;
      case QEvent::Show:
        // Bounds waiting in SettleBounds are applied as the widget is shown.
        if (obj == c->Handle()) c->SettleBounds();
        break;
      case QEvent::Resize:
        // Resizing a container lays its children out again.
        if (auto* wc = dynamic_cast<TWinControl*>(c); wc && obj == wc->Handle()) wc->Realign();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  TControl* control_;
};

namespace {
// Set only for the span of one parent Realign started by SetBounds.
QWidget* gMovedWidget = nullptr;
}
void MarkMoved(QWidget* w) { gMovedWidget = w; }
// Sorts the moved widget before another at the same coordinate in Realign.
bool MovedFirst(QWidget* a, QWidget* b) { return a == gMovedWidget && b != gMovedWidget; }

void TControl::PostKeyDown(uint16_t key, TShiftState shift) {
  // The key is sent from the event queue, and the QPointer drops it if the widget is gone by then.
  // It goes to the focused descendant when there is one, else to the widget itself.
  QPointer<QWidget> w(Handle());
  plat::QueueCall([w, key, shift] {
    if (!w) return;
    QWidget* target = w->focusWidget() && w->isAncestorOf(w->focusWidget()) ? w->focusWidget() : w.data();
    int k = QtKeyFromCode(key);
    // Shift+Tab is sent as Key_Backtab, the key Qt uses for it.
    if (k == Qt::Key_Tab && (shift & ssShift)) k = Qt::Key_Backtab;
    Qt::KeyboardModifiers mods;
    if (shift & ssShift) mods |= Qt::ShiftModifier;
    if (shift & ssCtrl) mods |= Qt::ControlModifier;
    if (shift & ssAlt) mods |= Qt::AltModifier;
    QKeyEvent e(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(target, &e);
  });
}

// Hides now and frees on a later turn of the event loop, so callers still on the stack may use the
// object; the delete is skipped when the widget no longer exists by then.
void TControl::ReleaseLater() {
  SetVisible(false);
  QPointer<QWidget> w(Handle());
  plat::QueueCall([this, w] {
    if (w) delete this;
  });
}

bool MouseButtonDown(TMouseButton b) {
  const Qt::MouseButton q = b == mbRight    ? Qt::RightButton
                            : b == mbMiddle ? Qt::MiddleButton
                                            : Qt::LeftButton;
  return QApplication::mouseButtons() & q;
}

namespace {
std::vector<QWidget*> ChildWidgets(QWidget* client);

void AddInTabOrder(QWidget* client, std::vector<TControl*>& out) {
  std::vector<TControl*> kids;
  for (QWidget* w : ChildWidgets(client))
    if (TControl* c = TControl::FromHandle(w)) kids.push_back(c);
  std::stable_sort(kids.begin(), kids.end(), [](TControl* a, TControl* b) {
    // A negative (unset) TabOrder sorts after any set one, using 1 << 20 as the ceiling.
    const int ta = a->TabOrder() < 0 ? 1 << 20 : a->TabOrder();
    const int tb = b->TabOrder() < 0 ? 1 << 20 : b->TabOrder();
    // Ties of TabOrder go in creation order, which raising a widget does not change.
    return ta != tb ? ta < tb : ControlEventFilter::CreationOf(a) < ControlEventFilter::CreationOf(b);
  });
  for (TControl* c : kids) {
    out.push_back(c);
    if (auto* wc = dynamic_cast<TWinControl*>(c)) AddInTabOrder(wc->ClientHandle(), out);
  }
}

void FocusInView(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(w, 0, 0);
}

bool SelectNextFrom(QWidget* window, QWidget* from, bool forward) {
  auto* root = dynamic_cast<TWinControl*>(TControl::FromHandle(window));
  if (!root) return false;
  std::vector<TControl*> order;
  AddInTabOrder(root->ClientHandle(), order);
  if (order.empty()) return false;
  TControl* current = nullptr;
  // The current control is the nearest registered widget at or above from, stopping below the
  // window.
  for (QWidget* w = from; w && w != window && !current; w = w->parentWidget()) current = TControl::FromHandle(w);
  const auto at = std::find(order.begin(), order.end(), current);
  const size_t n = order.size();
  // When no listed control has the focus, the start is chosen so that the first step lands on the
  // first control (forward) or the last (backward). For example, with n=5 forward it starts at 4,
  // and (4+1)%5 is 0.
  size_t i = at == order.end() ? (forward ? n - 1 : 0) : size_t(at - order.begin());
  for (size_t step = 0; step < n; ++step) {
    i = forward ? (i + 1) % n : (i + n - 1) % n;
    TControl* c = order[i];
    // Coming back round to the current control ends the walk without moving the focus.
    if (c == current) break;
    if (!c->TabStop() || !c->CanFocus()) continue;
    QWidget* w = c->Handle();
    w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    FocusInView(w);
    return true;
  }
  return false;
}
}  // namespace

// Tab's walk through a window: its controls depth first, each container's
// children in TabOrder (unset ones after the set, in creation order); the
// first that is a tab stop and can take the focus after the one holding it
// gets it, wrapping round, and a scrolling area around it shows it. False
// when the window has no such control.
bool SelectNextInWindow(QWidget* window, bool forward) {
  QWidget* from = QApplication::focusWidget();
  // The application's focus widget counts only if it lies in this window; otherwise the window's
  // own remembered focus widget is used.
  if (!from || from->window() != window) from = window->focusWidget();
  return SelectNextFrom(window, from, forward);
}

void FocusNextControl(TControl* c, bool forward) {
  QWidget* w = c ? c->Handle() : nullptr;
  if (w) SelectNextFrom(w->window(), w, forward);
}

// ---- TControl -----------------------------------------------------------------

struct TControl::Impl {
  QPointer<QWidget> widget;
  std::unique_ptr<ControlEventFilter> filter;
  // The receiver for Qt connections made on the control's behalf (SignalContext).
  std::unique_ptr<QObject> signalContext = std::make_unique<QObject>();
  qulonglong creation = 0;
};

TControl::TControl(TComponent* AOwner, QWidget* widget) : TComponent(AOwner), d_(new Impl) {
  // A process-wide counter gives each control its creation number, which breaks ties in Tab order.
  static qulonglong created = 0;
  d_->creation = ++created;
  d_->widget = widget;
  Registry()[widget] = this;
  // If the widget dies first, for instance with its Qt parent, its registry entry goes. The
  // equality check keeps an entry that a newer control at the same address has taken.
  QObject::connect(widget, &QObject::destroyed, SignalContext(this), [widget, this] {
    auto it = Registry().find(widget);
    if (it != Registry().end() && it->second == this) Registry().erase(it);
  });
  d_->filter = std::make_unique<ControlEventFilter>(this);
  widget->installEventFilter(d_->filter.get());
  // Any edit to the font's properties comes back through FontPropertyChanged.
  font_.OnChange = [this] { FontPropertyChanged(); };
}

TControl::~TControl() {
  EndFreeNotices();
  // Deleting the signal context first disconnects the control's Qt connections, so signals emitted
  // while children and the widget are torn down do not reach this object.
  d_->signalContext.reset();
  DestroyComponents();
  if (d_->widget) {
    d_->widget->removeEventFilter(d_->filter.get());
    auto it = Registry().find(d_->widget.data());
    if (it != Registry().end() && it->second == this) Registry().erase(it);
    // The control deletes its widget, unless Qt has already destroyed it and the QPointer is null.
    delete d_->widget.data();
  }
}

QWidget* TControl::Handle() const { return d_->widget.data(); }

QObject* ControlEventFilter::SignalContextOf(const TControl* c) { return c->d_->signalContext.get(); }
qulonglong ControlEventFilter::CreationOf(const TControl* c) { return c->d_->creation; }
QObject* SignalContext(const TControl* c) { return ControlEventFilter::SignalContextOf(c); }

// Null for null and for any widget that no control wraps.
TControl* TControl::FromHandle(const QWidget* w) {
  if (!w) return nullptr;
  auto it = Registry().find(w);
  return it == Registry().end() ? nullptr : it->second;
}

void TControl::SetParent(TWinControl* p) {
  if (p == parent_) return;
  QWidget* w = Handle();
  if (!w) return;
  TWinControl* old = parent_;
  parent_ = p;
  // A control in a parent has the size its code gives it; the window
  // system's own guess (measuring the text when first shown) is work thrown
  // away. A form without a size still gets the window system's.
  if (p) w->setAttribute(Qt::WA_Resized);
  w->setParent(p ? p->ClientHandle() : nullptr);
  // Qt hides a widget when it changes parent; the control keeps its flag.
  if (p) w->setVisible(visible_);
  // A control that follows its parent's direction takes it on; then both the old and the new
  // parent lay out their children again.
  if (p && parentBiDiMode_) ApplyBiDiMode(p->BiDiMode());
  if (old) old->Realign();
  if (p) p->Realign();
}

TForm* TControl::ParentForm() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (auto* f = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(f);
  return nullptr;
}

// Children lie in their parent's client coordinates (a frame moves them).
int TControl::Left() const {
  // Reading any bound first applies a size waiting in SettleBounds.
  SettleBounds();
  return Handle() ? Handle()->x() - (parent_ ? parent_->ClientOrigin().X : 0) : 0;
}
int TControl::Top() const {
  SettleBounds();
  return Handle() ? Handle()->y() - (parent_ ? parent_->ClientOrigin().Y : 0) : 0;
}
int TControl::Width() const {
  SettleBounds();
  return Handle() ? Handle()->width() : 0;
}
int TControl::Height() const {
  SettleBounds();
  return Handle() ? Handle()->height() : 0;
}
void TControl::SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
void TControl::SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
void TControl::SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
void TControl::SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }

void TControl::SetBounds(int l, int t, int w, int h) {
  QWidget* wd = Handle();
  if (!wd) return;
  boundsPending_ = false;  // a size given outright replaces the one waiting
  // Client coordinates are shifted by the parent's client origin into Qt's widget space, and
  // negative sizes become 0.
  const TPoint o = parent_ ? parent_->ClientOrigin() : TPoint{0, 0};
  wd->setGeometry(l + o.X, t + o.Y, std::max(0, w), std::max(0, h));
  if (auto* wc = dynamic_cast<TWinControl*>(this)) wc->Realign();
  if (parent_ && Align() != alNone) {
    // The control being placed goes before others at the same position.
    MarkMoved(wd);
    parent_->Realign();
    // The mark is cleared at once, so later layouts sort ties by position alone.
    MarkMoved(nullptr);
  }
}

int TControl::ClientWidth() const { return Width(); }
int TControl::ClientHeight() const { return Height(); }
void TControl::SetClientWidth(int v) { SetWidth(v); }
void TControl::SetClientHeight(int v) { SetHeight(v); }

TPoint TControl::ClientToScreen(const TPoint& p) const {
  const TPoint o = ClientOrigin();
  return Handle() ? FromQPoint(Handle()->mapToGlobal(QPoint(p.X + o.X, p.Y + o.Y))) : p;
}
TPoint TControl::ScreenToClient(const TPoint& p) const {
  if (!Handle()) return p;
  const TPoint o = ClientOrigin();
  const TPoint w = FromQPoint(Handle()->mapFromGlobal(ToQPoint(p)));
  return TPoint{w.X - o.X, w.Y - o.Y};
}

bool TControl::Visible() const { return visible_; }

void TControl::SetVisible(bool v) {
  QWidget* w = Handle();
  if (!w || visible_ == v) return;
  visible_ = v;
  // A widget that has no parent and is not a window is not shown yet: only the flag changes, and
  // SetParent applies it.
  if (w->parentWidget() || w->isWindow()) w->setVisible(v);
  if (parent_ && (Align() != alNone)) parent_->Realign();
}

bool TControl::Showing() const { return Handle() && Handle()->isVisible(); }

// Reports the control's own setting (WA_ForceDisabled), not whether a disabled parent greys it.
bool TControl::Enabled() const { return Handle() && !Handle()->testAttribute(Qt::WA_ForceDisabled); }
void TControl::SetEnabled(bool v) {
  if (Handle()) Handle()->setEnabled(v);
}

std::string TControl::Caption() const { return Handle() ? FromQ(Handle()->windowTitle()) : std::string(); }
void TControl::SetCaption(const std::string& s) {
  if (Handle()) Handle()->setWindowTitle(ToQ(s));
}

void TControl::SetHint(const std::string& h) {
  hint_ = h;
  SetShowHint(showHint_);
}

void TControl::SetShowHint(bool v) {
  showHint_ = v;
  if (!Handle()) return;
  // Only the part before the first '|' becomes the tooltip; a hint without '|' is used whole.
  std::string shortHint = hint_.substr(0, hint_.find('|'));
  Handle()->setToolTip(v ? ToQ(shortHint) : QString());
}

TFont& TControl::Font() {
  if (parentFont_) {
    // While the font follows the parent, font_ is refreshed from the parent's effective font
    // before it is handed out; applyingParentFont_ keeps that copy from counting as an edit.
    applyingParentFont_ = true;
    TFont f = parent_ ? parent_->EffectiveFont() : font_;
    font_ = f;
    // The assignment also replaced the change hook, so it is pointed at this control again.
    font_.OnChange = [this] { FontPropertyChanged(); };
    applyingParentFont_ = false;
  }
  return font_;
}

TFont TControl::EffectiveFont() const {
  if (parentFont_ && parent_) return parent_->EffectiveFont();
  return font_;
}

void TControl::FontPropertyChanged() {
  if (applyingParentFont_) return;
  // A real edit ends parent-font following.
  parentFont_ = false;
  QWidget* w = Handle();
  if (!w) return;
  w->setFont(font_.QtFont());
  QPalette pal = w->palette();
  QColor fc = ToQColor(font_.Color());
  // The disabled group keeps the style's greyed text: a control (or a child
  // that inherits the colour) must look disabled while it is.
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      pal.setColor(g, r, fc);
  w->setPalette(pal);
  w->update();
  FontApplied();
  FontChanged();
}

void TControl::SetBiDiMode(TBiDiMode v) {
  parentBiDiMode_ = false;
  ApplyBiDiMode(v);
}

void TControl::SetParentBiDiMode(bool v) {
  parentBiDiMode_ = v;
  if (v && parent_) ApplyBiDiMode(parent_->BiDiMode());
}

void TControl::ApplyBiDiMode(TBiDiMode v) {
  // An unchanged mode stops here, so children are not visited either.
  if (v == biDiMode_) return;
  biDiMode_ = v;
  if (QWidget* w = Handle()) {
    // Qt mirrors a scroll area's bars with its layout direction, other widgets' alignment.
    const bool rtl =
        qobject_cast<QAbstractScrollArea*>(w) ? UseRightToLeftScrollBar() : UseRightToLeftAlignment();
    w->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
  }
  BiDiModeChanged();
  // Children that follow their parent take the same mode, and their own followers in turn.
  if (auto* wc = dynamic_cast<TWinControl*>(this))
    for (int i = 0; i < wc->ControlCount(); ++i)
      if (TControl* c = wc->Controls(i); c && c->parentBiDiMode_) c->ApplyBiDiMode(v);
}

void TControl::SetColor(TColor c) {
  color_ = c;
  ApplyColor();
}

void TControl::ApplyColor() {
  QWidget* w = Handle();
  if (!w) return;
  // clDefault and clNone switch background filling off, so nothing is painted behind the widget's
  // content.
  if (color_ == clDefault || color_ == clNone) {
    w->setAutoFillBackground(false);
    return;
  }
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, ToQColor(color_));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

void TControl::SetCursor(TCursor c) {
  cursor_ = c;
  if (!Handle()) return;
  // crDefault clears the widget's own cursor, so the parent's applies.
  if (c == crDefault) Handle()->unsetCursor();
  else Handle()->setCursor(ToQCursor(c));
}

TAlign TControl::Align() const { return align_; }

void TControl::SetAlign(TAlign a) {
  if (align_ == a) return;
  const TAlign from = align_;
  align_ = a;
  AlignChanged(from);
  if (parent_) parent_->Realign();
}

TAnchors TControl::Anchors() const { return anchors_; }

void TControl::SetAnchors(TAnchors a) {
  anchors_ = a;
}

void TControl::SetTabOrder(int v) {
  tabOrder_ = v;
  if (parent_) parent_->UpdateTabOrder();
}

bool TControl::TabStop() const { return Handle() && Handle()->focusPolicy() & Qt::TabFocus; }
void TControl::SetTabStop(bool v) {
  if (!Handle()) return;
  // A control that is no tab stop still takes the focus on a click; TabStop reads the TabFocus bit
  // back out of the policy.
  Handle()->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TControl::CanFocus() const {
  QWidget* w = Handle();
  return w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

void TControl::SetFocus() {
  QWidget* w = Handle();
  if (!w) return;
  w->setFocus(Qt::OtherFocusReason);
  // Offscreen and hidden windows do not activate; keep the focus widget anyway.
  if (w->window()) w->window()->setFocusProxy(nullptr);
}

bool TControl::Focused() const {
  QWidget* w = Handle();
  // Also true while the widget is its window's focus widget in a window that is not active.
  return w && (w->hasFocus() || (w->window() && w->window()->focusWidget() == w));
}

TControl* FocusedControl() {
  // Walks up from the focused widget to the nearest wrapped one, so a control's inner child
  // widgets count as that control.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (TControl* c = TControl::FromHandle(w)) return c;
  return nullptr;
}

TControl* TControl::WindowFocusedControl() const {
  QWidget* w = Handle();
  return w && w->window() ? FromHandle(w->window()->focusWidget()) : nullptr;
}

void TControl::BringToFront() {
  if (Handle()) Handle()->raise();
}
void TControl::SendToBack() {
  if (Handle()) Handle()->lower();
}
void TControl::Invalidate() {
  if (Handle()) Handle()->update();
}
bool TControl::MouseInClient(TPoint& ClientPos) const {
  QWidget* w = Handle();
  if (!w || !w->isVisible() || !w->underMouse()) return false;
  const QPoint p = w->mapFromGlobal(QCursor::pos());
  const TPoint o = ClientOrigin();
  ClientPos = TPoint{p.x() - o.X, p.y() - o.Y};
  return w->rect().contains(p);
}

void TControl::SetRedraw(bool On) {
  if (Handle()) Handle()->setUpdatesEnabled(On);
}
bool TControl::Redraw() const { return Handle() && Handle()->updatesEnabled(); }
void TControl::Repaint() {
  if (Handle()) Handle()->repaint();
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::Fire(const TNotifyEvent& e) {
  if (!e) return;
  // During a change made by code, the handler's exceptions pass to the caller; otherwise Guarded
  // hands them to Application->HandleException.
  if (inCodeChange_) e(this);
  else Guarded([&] { e(this); });
}

void TControl::Guarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    Application->HandleException();
  }
}

// ---- TWinControl --------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner, QWidget* widget) : TControl(AOwner, widget) {}

QWidget* TWinControl::ClientHandle() const { return Handle(); }

namespace {
std::vector<QWidget*> ChildWidgets(QWidget* client) {
  std::vector<QWidget*> out;
  if (!client) return out;
  for (QObject* o : client->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    // Top-level windows parented here are not counted as child controls.
    if (w && !w->isWindow()) out.push_back(w);
  }
  return out;
}
}  // namespace

int TWinControl::ControlCount() const {
  int n = 0;
  for (QWidget* w : ChildWidgets(ClientHandle()))
    if (FromHandle(w)) ++n;
  return n;
}

// The index counts only wrapped children, in Qt's child order; past the end it gives null.
TControl* TWinControl::Controls(int i) const {
  int n = 0;
  for (QWidget* w : ChildWidgets(ClientHandle()))
    if (TControl* c = FromHandle(w)) {
      if (n == i) return c;
      ++n;
    }
  return nullptr;
}

void TWinControl::Realign() {
  QWidget* client = ClientHandle();
  if (!client) return;
  // A nested Realign during layout only asks for another round. At most four rounds run, so a
  // layout that keeps changing still stops.
  if (aligning_) {
    alignAgain_ = true;
    return;
  }
  aligning_ = true;
  for (int round = 0; round < 4; ++round) {
    alignAgain_ = false;
    QSize now = client->size();
    // The first call only records the size, so anchored children do not move.
    int dx = lastClientW_ < 0 ? 0 : now.width() - lastClientW_;
    int dy = lastClientH_ < 0 ? 0 : now.height() - lastClientH_;
    lastClientW_ = now.width();
    lastClientH_ = now.height();

    std::vector<QWidget*> kids = ChildWidgets(client);
    // Anchored children follow the size change of the client.
    if (dx || dy) {
      for (QWidget* w : kids) {
        TControl* c = FromHandle(w);
        if (!c || c->Align() != alNone) continue;
        TAnchors a = c->Anchors();
        // Children anchored right or bottom apply their pending bounds before their geometry is
        // read.
        if (a & (akRight | akBottom)) c->SettleBounds();
        QRect g = w->geometry();
        // A child anchored on both sides stretches with the client, while one anchored on the far
        // side only moves. For example, when the client grows 30 wide, a child anchored left and
        // right grows 30, and one anchored right alone moves 30 to the right.
        if (a & akRight) {
          if (a & akLeft) g.setWidth(std::max(0, g.width() + dx));
          else g.moveLeft(g.left() + dx);
        }
        if (a & akBottom) {
          if (a & akTop) g.setHeight(std::max(0, g.height() + dy));
          else g.moveTop(g.top() + dy);
        }
        if (g != w->geometry()) {
          w->setGeometry(g);
          if (auto* wc = dynamic_cast<TWinControl*>(FromHandle(w))) wc->Realign();
        }
      }
    }
    // Aligned children, by kind, each kind in its position order.
    QRect r(0, 0, now.width(), now.height());
    // r is the client area still free: each aligned child takes a strip from its edge, and
    // alClient children fill what remains.
    for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
      std::vector<QWidget*> list;
      for (QWidget* w : kids)
        if (TControl* c = FromHandle(w); c && c->Visible() && c->Align() == kind) {
          c->SettleBounds();
          list.push_back(w);
        }
      std::stable_sort(list.begin(), list.end(), [kind](QWidget* a, QWidget* b) {
        int pa = 0, pb = 0;
        switch (kind) {
          case alTop: pa = a->y(), pb = b->y(); break;
          // Bottom and right children sort by their far edge, negated, so the one nearest that
          // edge comes first and goes outermost.
          case alBottom: pa = -(a->y() + a->height()), pb = -(b->y() + b->height()); break;
          case alLeft: pa = a->x(), pb = b->x(); break;
          case alRight: pa = -(a->x() + a->width()), pb = -(b->x() + b->width()); break;
          default: return false;
        }
        return pa < pb || (pa == pb && MovedFirst(a, b));
      });
      for (QWidget* w : list) {
        QRect g;
        switch (kind) {
          case alTop:
            g = QRect(r.left(), r.top(), r.width(), w->height());
            r.setTop(r.top() + w->height());
            break;
          case alBottom:
            // QRect's bottom() is top plus height minus 1, hence the +1; right() works alike
            // below.
            g = QRect(r.left(), r.bottom() + 1 - w->height(), r.width(), w->height());
            r.setBottom(r.bottom() - w->height());
            break;
          case alLeft:
            g = QRect(r.left(), r.top(), w->width(), r.height());
            r.setLeft(r.left() + w->width());
            break;
          case alRight:
            g = QRect(r.right() + 1 - w->width(), r.top(), w->width(), r.height());
            r.setRight(r.right() - w->width());
            break;
          default:
            g = QRect(r.left(), r.top(), std::max(0, r.width()), std::max(0, r.height()));
            break;
        }
        if (g.width() < 0) g.setWidth(0);
        if (g.height() < 0) g.setHeight(0);
        if (g != w->geometry()) {
          w->setGeometry(g);
          if (auto* wc = dynamic_cast<TWinControl*>(FromHandle(w))) wc->Realign();
        }
      }
    }
    // OnResize runs only when the client size changed since the previous round.
    if ((dx || dy) && OnResize) Guarded([this] { OnResize(this); });
    if (!alignAgain_) break;
  }
  aligning_ = false;
}

void TWinControl::UpdateTabOrder() {
  std::vector<TControl*> kids;
  for (QWidget* w : ChildWidgets(ClientHandle()))
    if (TControl* c = FromHandle(w)) kids.push_back(c);
  std::stable_sort(kids.begin(), kids.end(), [](TControl* a, TControl* b) {
    int ta = a->TabOrder() < 0 ? 1 << 20 : a->TabOrder();
    int tb = b->TabOrder() < 0 ? 1 << 20 : b->TabOrder();
    return ta < tb;
  });
  // Qt's focus chain gets the same order, unset TabOrders last; ties keep Qt's child order here
  // rather than creation order.
  for (size_t i = 1; i < kids.size(); ++i) QWidget::setTabOrder(kids[i - 1]->Handle(), kids[i]->Handle());
}

// Only Tab and Backtab presses count. Wants gives the first answer, then FilterWantedKeys may set
// or clear the dlgcWantTab bit, and the result is true when that bit survives.
bool IsWantedTab(QEvent* e, TControl* Owner, const std::function<bool(TObject*)>& Wants) {
  if (!Owner || e->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(e)->key();
  if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return false;
  bool wants = false;
  Owner->Guarded([&] {
    wants = Wants && Wants(Owner);
    wants = (FilterWantedKeys(Owner, wants ? dlgcWantTab : 0) & dlgcWantTab) != 0;
  });
  return wants;
}
