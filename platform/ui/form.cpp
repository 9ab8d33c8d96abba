#include "platform/ui/form.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/core/scope_guard.h"
#include "platform/ui/application.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/test_hooks.h"

bool SelectNextInWindow(QWidget* window, bool forward);
QWidget* DialogOwner(const QWidget* self);

namespace {

class FormWidget : public QWidget {
 public:
  FormWidget() : QWidget(nullptr) {}
  TForm* form = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (form) form->HandleCloseBox();
  }
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    if (form && !e->spontaneous()) form->HandleShowEvent();
  }
  void hideEvent(QHideEvent* e) override {
    QWidget::hideEvent(e);
    if (form && !e->spontaneous()) form->HandleHideEvent();
  }
  void keyPressEvent(QKeyEvent* e) override {
    int key = 0;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) key = 13;
    else if (e->key() == Qt::Key_Escape) key = 27;
    TShiftState shift = ShiftFromQt(e->modifiers(), Qt::NoButton);
    if (form && form->OnKeyDown && !form->previewing_) {
      uint16_t k = KeyCodeFromQt(e->key(), e->modifiers());
      form->OnKeyDown(form, k, shift);
      if (k == 0) {
        e->accept();
        return;
      }
    }
    if (key && form && form->HandleDialogKey(key, shift)) {
      e->accept();
      return;
    }
    e->ignore();
  }
  // Tab and Shift+Tab walk the form's controls in its own tab order.
  bool focusNextPrevChild(bool next) override {
    return SelectNextInWindow(window(), next) || QWidget::focusNextPrevChild(next);
  }
  bool event(QEvent* e) override {
    if (form && (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate))
      form->HandleActivation(e->type() == QEvent::WindowActivate);
    return QWidget::event(e);
  }
};

// Alt+letter while a standard control (an edit, a list) has the focus goes
// to the window's accelerators, as it does from a self-painting control
// (which offers it itself after its key stages).
class AcceleratorKeys : public QObject {
 public:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) != Qt::AltModifier) return false;
    auto* w = qobject_cast<QWidget*>(o);
    // Once per key: at the focused widget, not again as the key goes up to its parents.
    if (!w || w != QApplication::focusWidget()) return false;
    for (QWidget* p = w; p; p = p->parentWidget())
      if (TControl* c = TControl::FromHandle(p)) {
        if (dynamic_cast<TCustomControl*>(c)) return false;
        break;
      }
    if (!dynamic_cast<TForm*>(TControl::FromHandle(w->window()))) return false;
    TKeyChar ch = 0;
    if (!k->text().isEmpty() && k->text()[0].isPrint()) ch = k->text()[0].unicode();
    else if ((k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) || (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9))
      ch = TKeyChar(k->key());
    if (ch == 0) return false;
    // Taken or not, an Alt character is never typed into the control.
    BroadcastDialogChar(w->window(), ch, ShiftFromQt(k->modifiers(), Qt::NoButton));
    return true;
  }
};

}  // namespace

bool OfferDialogKey(QWidget* root, int key, TShiftState shift);

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner, new FormWidget()) {
  static AcceleratorKeys* accelerators = [] {
    auto* filter = new AcceleratorKeys();
    qApp->installEventFilter(filter);
    return filter;
  }();
  (void)accelerators;
  static_cast<FormWidget*>(Handle())->form = this;
  visible_ = false;
  Handle()->setAttribute(Qt::WA_QuitOnClose, false);
  Font();  // a form has its own font from the start
  Handle()->setFont(Font().QtFont());
  SetColor(clBtnFace);
  ApplyBorder();
}

TForm::~TForm() {
  if (loop_) static_cast<QEventLoop*>(loop_)->quit();
  // The derived form is gone: no hook may run while the widgets are torn down.
  OnCreate = nullptr;
  OnShow = nullptr;
  WatchShown = nullptr;
  WatchCloseQuery = nullptr;
  OnHide = nullptr;
  OnClose = nullptr;
  OnCloseQuery = nullptr;
  OnMouseWheel = nullptr;
  OnKeyDown = nullptr;
  OnActivate = nullptr;
  OnDeactivate = nullptr;
  OnResize = nullptr;
  OnClick = nullptr;
  DestroyComponents();
  static_cast<FormWidget*>(Handle())->form = nullptr;
}

void TForm::DoCreate() {
  if (created_) return;
  created_ = true;
  if (OnCreate) OnCreate(this);
}

void TForm::DeferControls(std::function<void()> step) {
  if (controlsMade_) {
    step();
    return;
  }
  controlSteps_.push_back(std::move(step));
}

void TForm::EnsureControls() {
  if (controlsMade_) return;
  controlsMade_ = true;
  // A step may defer another: it runs after those given before it.
  for (size_t i = 0; i < controlSteps_.size(); ++i) {
    auto step = std::move(controlSteps_[i]);
    step();
  }
  controlSteps_.clear();
}

void TForm::SetBorderStyle(TFormBorderStyle b) {
  borderStyle_ = b;
  ApplyBorder();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
  borderIcons_ = icons;
  ApplyBorder();
}

void TForm::SetPosition(TPosition p) { position_ = p; }

bool TForm::KeepsSize() const {
  return (borderStyle_ != bsSizeable && borderStyle_ != bsSizeToolWin) || borderIcons_ == biSystemMenu;
}

// The window a dialog opened now belongs to: the running modal window, else
// the active window, else the shown main form (null: none is shown). `self`
// is never its own owner.
QWidget* DialogOwner(const QWidget* self) {
  auto usable = [self](QWidget* w) { return w && w != self && w->isVisible() ? w->window() : nullptr; };
  if (QWidget* w = usable(QApplication::activeModalWidget())) return w;
  QWidget* active = QApplication::activeWindow();
  if (active && !(active->windowType() == Qt::Popup || active->windowType() == Qt::ToolTip))
    if (QWidget* w = usable(active)) return w;
  TForm* main = Application ? Application->MainForm() : nullptr;
  return main ? usable(main->Handle()) : nullptr;
}

void TForm::ApplyBorder() {
  QWidget* w = Handle();
  bool shown = w->isVisible();
  // A modal showing is a dialog of its owner: the window manager keeps it in
  // front of that window, lists it with it and minimises them together.
  Qt::WindowFlags f = modal_ ? Qt::Dialog : Qt::Window;
  const Qt::WindowFlags menu = (borderIcons_ & biSystemMenu)
                                   ? Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                   : Qt::WindowFlags();
  switch (borderStyle_) {
    case bsNone:
      f |= Qt::FramelessWindowHint;
      break;
    case bsSingle:
    case bsDialog:
    case bsToolWindow:
      f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | menu;
      break;
    default:
      f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | menu;
      if (borderIcons_ & biMinimize) f |= Qt::WindowMinimizeButtonHint;
      if ((borderIcons_ & biMaximize) && !KeepsSize()) f |= Qt::WindowMaximizeButtonHint;
      break;
  }
  if (stayOnTop_) f |= Qt::WindowStaysOnTopHint;
  if (w->windowFlags() != f) {
    // New flags make a new native window, which Qt puts back at its frame's
    // place, reckoned with the frame it last learnt of. A window that closed
    // before its window manager told it of the frame, or that has not moved
    // since it was framed, comes back with its own place taken for the
    // frame's and opens one frame lower: it keeps its client area's place.
    const QRect place = w->geometry();
    const bool placed = w->testAttribute(Qt::WA_Moved);
    w->setWindowFlags(f);
    if (placed) w->setGeometry(place);
    if (shown) w->show();
  }
  bool fixed = KeepsSize();
  if (fixed) w->setFixedSize(w->size());
  else ApplyConstraints();
}

void TForm::ApplyConstraints() {
  if (KeepsSize()) return;
  QWidget* w = Handle();
  w->setMinimumSize(std::max(0, Constraints.MinWidth), std::max(0, Constraints.MinHeight));
  w->setMaximumSize(Constraints.MaxWidth > 0 ? Constraints.MaxWidth : QWIDGETSIZE_MAX,
                    Constraints.MaxHeight > 0 ? Constraints.MaxHeight : QWIDGETSIZE_MAX);
}

int TForm::ClientWidth() const { return Handle()->width(); }
int TForm::ClientHeight() const { return Handle()->height(); }

void TForm::SetClientWidth(int v) { SetBounds(Left(), Top(), v, ClientHeight()); }
void TForm::SetClientHeight(int v) { SetBounds(Left(), Top(), ClientWidth(), v); }

void TForm::SetBounds(int l, int t, int w, int h) {
  QWidget* wd = Handle();
  bool fixed = KeepsSize();
  if (fixed) {
    wd->setMinimumSize(0, 0);
    wd->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  auto keep = [](int v, int lo, int hi) { return std::max(hi > 0 ? std::min(v, hi) : v, lo); };
  w = keep(w, Constraints.MinWidth, Constraints.MaxWidth);
  h = keep(h, Constraints.MinHeight, Constraints.MaxHeight);
  if (!fixed) ApplyConstraints();
  // Under a window manager a window's place reads as its frame's but is set
  // as its own once the frame is known: moving a window to where it is would
  // push it down by its title bar at every sizing (a showing that sets its
  // client size would open lower each time).
  if (l != Left() || t != Top()) wd->move(l, t);
  wd->resize(std::max(0, w), std::max(0, h));
  if (fixed) wd->setFixedSize(wd->size());
  Realign();
}

void TForm::PlaceOnScreen() {
  if (position_ == poDesigned || position_ == poDefault) return;
  QWidget* w = Handle();
  // Centred when it first shows; after that it opens where it was (where the
  // user left it). The place is its client area's, which a window manager
  // keeps as given: a frame's place would be off by the frame once known.
  if (placed_) {
    w->setGeometry(QRect(QPoint(lastPlace_.X, lastPlace_.Y), w->size()));
    return;
  }
  QRect area;
  TForm* main = Application->MainForm();
  if ((position_ == poMainFormCenter || position_ == poOwnerFormCenter) && main && main != this && main->Showing())
    area = main->Handle()->frameGeometry();
  else if (QScreen* s = QGuiApplication::primaryScreen())
    area = s->availableGeometry();
  if (area.isEmpty()) return;
  QSize frame = w->frameGeometry().size();
  if (frame.width() < w->width()) frame = w->size();
  w->move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

void TForm::SetVisible(bool v) {
  if (v) {
    DoCreate();
    EnsureControls();
  }
  QWidget* w = Handle();
  if (v == w->isVisible() && v == visible_) return;
  visible_ = v;
  if (v) {
    ApplyConstraints();
    PlaceOnScreen();
    w->show();
    w->activateWindow();
  } else {
    w->hide();
  }
}

void TForm::HandleShowEvent() {
  visible_ = true;
  if (OnShow) Guarded([this] { OnShow(this); });
  if (WatchShown) Guarded([this] { WatchShown(this); });
  // A window shown for the first time starts at its first tab stop.
  if (Handle()->isWindow() && !Handle()->focusWidget()) SelectNextInWindow(Handle(), true);
}

void TForm::HandleActivation(bool active) {
  const TNotifyEvent& e = active ? OnActivate : OnDeactivate;
  if (e) Guarded([this, &e] { e(this); });
}

bool TForm::ActiveWindowInside() const {
  for (QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
    if (w == Handle()) return true;
  return false;
}

void TForm::SetStayOnTop(bool on) {
  stayOnTop_ = on;
  ApplyBorder();
}

void TForm::HandleHideEvent() {
  visible_ = false;
  if (Handle()->isWindow()) {
    const QPoint p = Handle()->geometry().topLeft();
    lastPlace_ = TPoint{p.x(), p.y()};
    placed_ = true;
  }
  if (OnHide) Guarded([this] { OnHide(this); });
}

void TForm::SetModalResult(TModalResult r) {
  if (!modal_ || r == mrNone) {
    modalResult_ = r;
    return;
  }
  // A second request while the hooks still answer the first (a question
  // they show) waits for that answer.
  if (closeAsking_) return;
  modalResult_ = r;
  closeAgreed_ = false;
  {
    closeAsking_ = true;
    plat::TScopeGuard asked([this] { closeAsking_ = false; });
    closeAgreed_ = CloseModalStep(true);
  }
  modalResult_ = closeAgreed_ ? r : mrNone;
  if (closeAgreed_ && loop_) static_cast<QEventLoop*>(loop_)->quit();
}

// The end of a modal showing: the close hooks may keep the form open.
bool TForm::CloseModalStep(bool asked) {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (canClose && asked && WatchCloseQuery) WatchCloseQuery(this, canClose);
  TCloseAction action = canClose ? caHide : caNone;
  if (canClose && OnClose) OnClose(this, action);
  return action != caNone;
}

int TForm::ShowModal() {
  DoCreate();
  QWidget* w = Handle();
  if (modal_) return mrCancel;
  modal_ = true;
  modalResult_ = mrNone;
  closeAgreed_ = false;
  if (w->isVisible()) w->hide();
  QPointer<QWidget> owner = DialogOwner(w);
  ApplyBorder();
  w->setWindowModality(Qt::ApplicationModal);
  // Told before the window is mapped: the window manager reads it then.
  w->createWinId();
  w->windowHandle()->setTransientParent(owner ? owner->windowHandle() : nullptr);
  plat::TScopeGuard reset([this, owner] {
    modal_ = false;
    loop_ = nullptr;
    visible_ = false;
    Handle()->hide();
    Handle()->setWindowModality(Qt::NonModal);
    Handle()->windowHandle()->setTransientParent(nullptr);
    ApplyBorder();
    // The keyboard goes back to the window that opened the dialog.
    if (owner && owner->isVisible()) owner->activateWindow();
  });
  visible_ = false;
  SetVisible(true);
  // In front and active, whatever the window system did with the stacking
  // (without a window manager nothing else raises it).
  w->raise();
  w->activateWindow();

  if (const plat::ModalFormHandler* hook = plat::ActiveModalFormHandler()) {
    // The hook meets the form as a user would: on the screen and active. An X
    // server exposes a shown window a round trip later, and focus changes in
    // an inactive window send no enter or exit.
    WaitExposed(w);
    SimActivate(w);
    plat::ModalFormHandler h = *hook;
    int r = h(*this);
    // A test ends the showing whatever the hooks say; a result the hook set
    // as a user would (a key, a click) went through them already.
    if (modalResult_ == mrNone || !closeAgreed_) {
      if (modalResult_ == mrNone) modalResult_ = r ? r : mrCancel;
      CloseModalStep(false);
    }
    return modalResult_;
  }

  QEventLoop loop;
  loop_ = &loop;
  const bool terminatedBefore = Application->Terminated();
  auto ending = [&] { return Application->Terminated() && !terminatedBefore; };
  for (;;) {
    if (modalResult_ == mrNone) loop.exec();
    if (modalResult_ == mrNone) {
      if (!ending()) continue;
      modalResult_ = mrCancel;
      CloseModalStep(false);
      break;
    }
    if (closeAgreed_) break;
    if (CloseModalStep(true) || ending()) break;
    modalResult_ = mrNone;
  }
  return modalResult_;
}

void TForm::Close() {
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (action == caNone) return;
  if (action == caMinimize) {
    Handle()->showMinimized();
    return;
  }
  SetVisible(false);
  if (Application->MainForm() == this) Application->Terminate();
}

void TForm::HandleCloseBox() {
  Guarded([this] { Close(); });
}

bool TForm::PreviewKey(uint16_t& key, TShiftState shift) {
  if (!KeyPreview || !OnKeyDown) return false;
  OnKeyDown(this, key, shift);
  return key == 0;
}

bool TForm::HandleDialogKey(int key, TShiftState shift) {
  bool taken = false;
  Guarded([&] { taken = OfferDialogKey(Handle(), key, shift); });
  // Escape that no control took closes a dialog as its close box does.
  if (!taken && key == VK_ESCAPE && modal_ && !(shift & (ssShift | ssCtrl | ssAlt))) {
    HandleCloseBox();
    taken = true;
  }
  return taken;
}

bool TForm::HandleWheel(TShiftState shift, int delta, TPoint screenPos) {
  if (!OnMouseWheel) return false;
  bool handled = false;
  Guarded([&] { OnMouseWheel(this, shift, delta, screenPos, handled); });
  return handled;
}

TControl* TForm::ActiveControl() const {
  for (QWidget* w = Handle()->focusWidget(); w && w != Handle(); w = w->parentWidget())
    if (TControl* c = FromHandle(w)) return c;
  return nullptr;
}

void TForm::SetActiveControl(TControl* c) {
  if (c) c->SetFocus();
}
