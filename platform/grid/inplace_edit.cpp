#include "platform/grid/inplace_edit.h"
#include "platform/ui/qt_glue.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The character a key event types, as key-press stages see it (0 for none).
TKeyChar CharOf(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 9;
    default: break;
  }
  QString t = e->text();
  if (t.isEmpty() || t.at(0).unicode() < 32) return 0;
  return TKeyChar(t.at(0).unicode());
}

bool WholeSelected(QLineEdit* e) { return e->hasSelectedText() && e->selectedText() == e->text(); }
bool AtStart(QLineEdit* e) { return WholeSelected(e) || (!e->hasSelectedText() && e->cursorPosition() == 0); }
bool AtEnd(QLineEdit* e) {
  return WholeSelected(e) || (!e->hasSelectedText() && e->cursorPosition() == e->text().size());
}

}  // namespace

// --- in-place editor ---------------------------------------------------------------

InplaceLineEdit::InplaceLineEdit(TInplaceEdit* o, QWidget* parent) : QLineEdit(parent), owner(o) {
  setFrame(false);
  hide();
  QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString&) {
    if (!owner) return;
    owner->Change();
    if (owner && owner->Grid()) owner->Grid()->UpdateText();
  });
}

bool InplaceLineEdit::event(QEvent* e) {
  // Tab reaches the key stages (the grid moves with goTabs) instead of Qt's focus chain.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return QLineEdit::event(e);
}

void InplaceLineEdit::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Paste)) {
    // The owner sees (and may refuse or change) what is pasted.
    std::string text = QApplication::clipboard()->text().toStdString();
    if (owner->Pasting(text)) {
      insert(QString::fromStdString(text));
      emit textEdited(this->text());
    }
    return;
  }
  TShiftState shift = ShiftFromQt(e->modifiers(), Qt::NoButton);
  if (e->key() == Qt::Key_Backtab) shift |= ssShift;
  uint16_t vk = KeyCodeFromQt(e->key(), e->modifiers());
  TInplaceEdit* ed = owner;
  TCustomGrid* grid = ed->Grid();
  if (vk != 0) {
    ed->KeyDown(vk, shift);
    if (vk == 0) return;
  }
  // The stages may have closed the editor; the rest belongs to the grid then.
  TKeyChar ch = CharOf(e);
  if (isHidden()) {
    if (ch != 0) grid->KeyPress(ch);
    return;
  }
  if (vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) {
    // Never into the text; the character stage still runs (Enter closes the editor).
    if (ch != 0) ed->KeyPress(ch);
    return;
  }
  if (ch != 0) {
    TKeyChar typed = ch;
    ed->KeyPress(typed);
    if (typed == 0 || isHidden()) return;
    if (typed != ch) {
      QKeyEvent replaced(QEvent::KeyPress, 0, e->modifiers(), QString(QChar(typed)));
      QLineEdit::keyPressEvent(&replaced);
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

void InplaceLineEdit::keyReleaseEvent(QKeyEvent* e) {
  uint16_t vk = KeyCodeFromQt(e->key(), e->modifiers());
  if (vk != 0) owner->KeyUp(vk, ShiftFromQt(e->modifiers(), Qt::NoButton));
  if (vk != 0) QLineEdit::keyReleaseEvent(e);
}

void InplaceLineEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  owner->DblClick();
}

void InplaceLineEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  if (owner && e->reason() != Qt::PopupFocusReason) owner->FocusGained();
}

void InplaceLineEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  if (!owner || isHidden() || e->reason() == Qt::PopupFocusReason) return;
  owner->FocusLost(QApplication::focusWidget() == owner->Grid()->Handle());
}

TInplaceEdit::TInplaceEdit(TCustomGrid* grid) : grid_(grid), d_(std::make_unique<TInplaceEditPrivate>()) {
  d_->edit = new InplaceLineEdit(this, grid->Handle());
}

TInplaceEdit::~TInplaceEdit() {
  if (d_->edit) {
    d_->edit->owner = nullptr;
    delete d_->edit;
  }
}

QWidget* TInplaceEdit::Widget() const { return d_->edit; }

std::string TInplaceEdit::Text() const { return d_->edit->text().toStdString(); }

void TInplaceEdit::SetText(const std::string& text) {
  d_->edit->setText(QString::fromStdString(text));
}

int TInplaceEdit::MaxLength() const {
  int n = d_->edit->maxLength();
  return n >= 32767 ? 0 : n;
}

void TInplaceEdit::SetMaxLength(int n) { d_->edit->setMaxLength(n > 0 ? n : 32767); }
void TInplaceEdit::SelectAll() { d_->edit->selectAll(); }
void TInplaceEdit::Deselect() {
  d_->edit->deselect();
  d_->edit->end(false);
}
int TInplaceEdit::SelStart() const {
  return d_->edit->hasSelectedText() ? d_->edit->selectionStart() : d_->edit->cursorPosition();
}
void TInplaceEdit::SetSelStart(int pos) {
  d_->edit->deselect();
  d_->edit->setCursorPosition(pos);
}
int TInplaceEdit::SelLength() const {
  return d_->edit->hasSelectedText() ? int(d_->edit->selectedText().size()) : 0;
}
void TInplaceEdit::SetSelection(int Start, int Length) { d_->edit->setSelection(Start, Length); }
bool TInplaceEdit::Visible() const { return !d_->edit->isHidden(); }
bool TInplaceEdit::Focused() const { return d_->edit->hasFocus(); }
void TInplaceEdit::SetFocus() { d_->edit->setFocus(Qt::OtherFocusReason); }
TRect TInplaceEdit::BoundsRect() const {
  QRect g = d_->edit->geometry();
  return Rect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

void TInplaceEdit::UpdateContents() {
  SetText(grid_->GetEditText(grid_->Col(), grid_->Row()));
  SetMaxLength(grid_->GetEditLimit());
}

void TInplaceEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  auto toGrid = [&] {
    grid_->KeyDown(Key, Shift);
    Key = 0;
  };
  QLineEdit* e = d_->edit;
  bool ctrl = (Shift & ssCtrl) != 0;
  bool forward = grid_->Options().Contains(goAlwaysShowEditor);
  switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      toGrid();
      break;
    case VK_TAB:
      if (grid_->Options().Contains(goTabs)) toGrid();
      break;
    case VK_LEFT:
    case VK_HOME:
      // With the editor always shown, the caret leaves the cell at the text's start.
      if (ctrl || (forward && AtStart(e))) toGrid();
      break;
    case VK_RIGHT:
    case VK_END:
      if (ctrl || (forward && AtEnd(e))) toGrid();
      break;
    case VK_DELETE:
      if (ctrl) toGrid();
      else if (!grid_->CanEditModify()) Key = 0;
      break;
    default:
      break;
  }
}

void TInplaceEdit::KeyPress(TKeyChar& Key) {
  grid_->KeyPress(Key);
  if (Key >= 32 && !grid_->CanEditAcceptKey(Key)) Key = 0;
  if (Key == 9 || Key == 27 || Key == 13) Key = 0;
  if ((Key == 8 || Key >= 32) && !grid_->CanEditModify()) Key = 0;
}

void TInplaceEdit::KeyUp(uint16_t&, TShiftState) {}

void TInplaceEdit::DblClick() { grid_->DblClick(); }

void TInplaceEdit::Place(const TRect& r) {
  d_->edit->setFont(grid_->Font().QtFont());
  d_->edit->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  d_->edit->show();
  d_->edit->raise();
}

void TInplaceEdit::HideEditor() { d_->edit->hide(); }
