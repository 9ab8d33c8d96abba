/*
 * Bridges the platform's drag and drop to Qt. Each registered target control gets an event filter
 * on its widget that turns Qt drag events into TDropHandler calls, while a source runs Qt's
 * blocking drag loop through DoDragDrop. Dragged data crosses as MIME formats, converted both ways
 * by FromMime and ToMime, and effect bits map to and from Qt drop actions. A process-wide map from
 * control to filter records registrations, and a replaceable loop hook lets DoDragDrop bypass Qt's
 * loop entirely.
 */
#include "platform/ui/drag_drop.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>

#include "platform/ui/control.h"
#include "platform/ui/qt_glue.h"

namespace plat {

// Linear search by exact MIME name; the first matching format wins.
bool TDragData::Has(const std::string& mime) const {
  for (const TClipFormat& f : Formats)
    if (f.Mime == mime) return true;
  return false;
}

// An absent format and a format with empty data both give an empty string, so callers needing the
// difference call Has first.
std::string TDragData::Get(const std::string& mime) const {
  for (const TClipFormat& f : Formats)
    if (f.Mime == mime) return f.Data;
  return {};
}

namespace {

// Plain text is read through text() so it arrives decoded as a string, while every other format is
// copied as raw bytes; a null QMimeData gives data with no formats.
TDragData FromMime(const QMimeData* m) {
  TDragData d;
  if (!m) return d;
  for (const QString& f : m->formats()) {
    const std::string mime = f.toStdString();
    if (mime == kMimeText) d.Formats.push_back({mime, FromQ(m->text())});
    else d.Formats.push_back({mime, m->data(f).toStdString()});
  }
  return d;
}

// Returns a new object that the caller must hand on or free; DoDragDrop gives it to the QDrag.
QMimeData* ToMime(const TDragData& d) {
  auto* m = new QMimeData;
  for (const TClipFormat& f : d.Formats) {
    if (f.Mime == kMimeText) m->setText(ToQ(f.Data));
    else m->setData(QString::fromStdString(f.Mime), QByteArray(f.Data.data(), qsizetype(f.Data.size())));
  }
  return m;
}

// Turns a set of Qt actions into effect bits, e.g. CopyAction|MoveAction gives deCopy|deMove = 3.
int EffectsFromQt(Qt::DropActions a) {
  return (a & Qt::CopyAction ? deCopy : 0) | (a & Qt::MoveAction ? deMove : 0) | (a & Qt::LinkAction ? deLink : 0);
}

// Picks one action by priority, move before copy before link, e.g. 3 (copy and move) gives
// MoveAction, and 0 gives IgnoreAction.
Qt::DropAction ActionFromEffect(int e) {
  if (e & deMove) return Qt::MoveAction;
  if (e & deCopy) return Qt::CopyAction;
  if (e & deLink) return Qt::LinkAction;
  return Qt::IgnoreAction;
}

TShiftState KeysOf(const QDropEvent* e) { return ShiftFromQt(e->modifiers(), e->buttons()); }

// Parented to the watched widget, so it is destroyed with it. last_ holds the effect the handler
// chose at the latest enter or move, which the Drop case reads.
class DropFilter : public QObject {
 public:
  DropFilter(QWidget* w, TDropHandler* h) : QObject(w), handler_(h), widget_(w) {}

 private:
  TDropHandler* handler_;
  QPointer<QWidget> widget_;
  int last_ = deNone;

 protected:
  bool eventFilter(QObject* o, QEvent* ev) override {
    // Events of any other object pass on untouched.
    if (o != widget_) return false;
    switch (ev->type()) {
      case QEvent::DragEnter: {
        auto* e = static_cast<QDragEnterEvent*>(ev);
        // The handler starts with every effect the source offers and narrows it in place; its
        // answer goes back to Qt and into last_.
        int effect = EffectsFromQt(e->possibleActions());
        handler_->DragEnter(FromMime(e->mimeData()), KeysOf(e), Global(e), effect);
        last_ = effect;
        Answer(e, effect);
        e->accept();  // keep receiving moves so the target can follow the pointer
        return true;
      }
      case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(ev);
        int effect = EffectsFromQt(e->possibleActions());
        handler_->DragOver(KeysOf(e), Global(e), effect);
        last_ = effect;
        Answer(e, effect);
        return true;
      }
      case QEvent::DragLeave:
        handler_->DragLeave();
        return true;
      case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(ev);
        // The window system drops only where the last step allowed it.
        if (last_ == deNone) {
          // A drop after a refused step reaches the handler as a leave, so it sees the drag end
          // without receiving Drop.
          handler_->DragLeave();
          Answer(e, deNone);
          return true;
        }
        int effect = EffectsFromQt(e->possibleActions());
        handler_->Drop(FromMime(e->mimeData()), KeysOf(e), Global(e), effect);
        Answer(e, effect);
        return true;
      }
      default:
        return false;
    }
  }

  // Turns the widget-local pointer position into screen coordinates, as the handlers expect.
  TPoint Global(const QDropEvent* e) const {
    const QPoint p = widget_->mapToGlobal(e->position().toPoint());
    return TPoint{p.x(), p.y()};
  }
  // deNone refuses the drop; any other effect is reported as a single Qt action chosen by
  // ActionFromEffect.
  static void Answer(QDropEvent* e, int effect) {
    if (effect == deNone) {
      e->setDropAction(Qt::IgnoreAction);
      e->ignore();
    } else {
      e->setDropAction(ActionFromEffect(effect));
      e->accept();
    }
  }
};

// A QPointer value turns null once its filter dies with the widget, so a stale entry reads as
// unregistered.
std::map<const TControl*, QPointer<DropFilter>>& Targets() {
  // never destroyed: controls torn down late at exit still find it
  static auto& m = *new std::map<const TControl*, QPointer<DropFilter>>;
  return m;
}

TDragLoopHook& LoopHook() {
  // never destroyed: controls torn down late at exit still find it
  static auto& h = *new TDragLoopHook;
  return h;
}

}  // namespace

// Fails on a null control or handler, on a control already registered, and on a control with no
// widget. The filter is owned by the widget and the handler is only borrowed.
bool RegisterDropTarget(TControl* Control, TDropHandler* Handler) {
  if (!Control || !Handler || IsDropTargetRegistered(Control)) return false;
  QWidget* w = Control->Handle();
  if (!w) return false;
  auto* f = new DropFilter(w, Handler);
  w->installEventFilter(f);
  w->setAcceptDrops(true);
  Targets()[Control] = f;
  return true;
}

void RevokeDropTarget(TControl* Control) {
  auto it = Targets().find(Control);
  if (it == Targets().end()) return;
  if (it->second) {
    // The widget stops taking drops before its filter is deleted; the map entry is removed even
    // when the filter has already gone.
    if (auto* w = qobject_cast<QWidget*>(it->second->parent())) w->setAcceptDrops(false);
    delete it->second.data();
  }
  Targets().erase(it);
}

bool IsDropTargetRegistered(const TControl* Control) {
  auto it = Targets().find(Control);
  return it != Targets().end() && it->second;
}

// Effect is cleared first so that every return path leaves a defined value; a set loop hook takes
// over the whole drag.
int DoDragDrop(TControl* Source, const TDragData& Data, int OkEffects, TDragSourceHandler& Handler, int& Effect) {
  Effect = deNone;
  if (LoopHook()) return LoopHook()(Data, OkEffects, Handler, Effect);
  QWidget* w = Source ? Source->Handle() : nullptr;
  if (!w) return kDragCancelled;
  // Lives on the stack because exec blocks until the drag ends.
  QDrag drag(w);
  drag.setMimeData(ToMime(Data));
  if (Data.Image && !Data.Image->Empty()) {
    drag.setPixmap(QPixmap::fromImage(Data.Image->QtImage()));
    drag.setHotSpot(QPoint(Data.HotSpot.X, Data.HotSpot.Y));
  }
  // Each action change under the pointer reaches the source as effect bits.
  QObject::connect(&drag, &QDrag::actionChanged, [&Handler](Qt::DropAction a) {
    Handler.GiveFeedback(EffectsFromQt(a));
  });
  // Qt runs the loop itself and asks the source nothing while it runs: the
  // source is asked at every tick instead, so that what it moves with the
  // pointer follows it.
  QTimer follow;
  QObject::connect(&follow, &QTimer::timeout, [&Handler] {
    Handler.QueryContinueDrag(false, ssLeft | ShiftFromQt(QApplication::keyboardModifiers(), Qt::NoButton));
  });
  follow.start(20);
  // The default action follows the same priority, e.g. OkEffects deCopy|deMove makes MoveAction
  // the default.
  Qt::DropActions allowed;
  if (OkEffects & deCopy) allowed |= Qt::CopyAction;
  if (OkEffects & deMove) allowed |= Qt::MoveAction;
  if (OkEffects & deLink) allowed |= Qt::LinkAction;
  const Qt::DropAction a = drag.exec(allowed, ActionFromEffect(OkEffects));
  follow.stop();
  Effect = EffectsFromQt(a);
  // Qt runs the loop itself; the source hears how it ended.
  const bool cancelled = a == Qt::IgnoreAction;
  // One last call, with the Escape flag set when the drag was cancelled.
  Handler.QueryContinueDrag(cancelled, 0);
  return cancelled ? kDragCancelled : kDragDropped;
}

// An empty function brings back Qt's own loop, since DoDragDrop tests the hook before calling it.
void SetDragLoopHook(TDragLoopHook Hook) { LoopHook() = std::move(Hook); }

}  // namespace plat
