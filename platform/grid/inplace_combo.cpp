/*
 * Backs TInplaceCombo with a QComboBox subclass that routes key, wheel, focus and popup events to
 * the owner's virtual hooks. A key press goes through the owner's KeyDown stage and then its
 * KeyPress stage, and either can drop or change the key before the combo's own handling; Tab is
 * caught in event so it reaches these stages instead of moving focus. User choices reach Picked
 * and Change through the activated signal. Changes made by code (SetItemIndex, SetText) run with
 * signals blocked, so no hook runs. The owner pointer is cleared before the box is deleted, and
 * every hook call checks it.
 */
#include "platform/grid/inplace_combo.h"
#include "platform/ui/qt_glue.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

// QComboBox that forwards its events to its TInplaceCombo owner.
class InplaceComboBox : public QComboBox {
 public:
  InplaceComboBox(TInplaceCombo* o, QWidget* parent) : QComboBox(parent), owner(o) {
    setFrame(false);
    setInsertPolicy(QComboBox::NoInsert);
    hide();
    // activated fires only for a user choice or for UserPick, not for setCurrentIndex; signalled
    // tells keyPressEvent that Change already ran for the current key.
    QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
      if (!owner) return;
      signalled = true;
      owner->Picked(i);
      owner->Change();
    });
  }
  // DropDown runs before the list opens, so anything the owner changes there takes effect before
  // the list is shown; the stored width is applied as the view's minimum width.
  void showPopup() override {
    if (owner) {
      owner->DropDown();
      if (owner->dropped_width_ > 0 && view()) view()->setMinimumWidth(owner->dropped_width_);
    }
    QComboBox::showPopup();
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    // CloseUp runs after the list has closed.
    if (owner) owner->CloseUp();
  }
  TInplaceCombo* owner;
  bool signalled = false;  // the combo reported a choice itself
  // lineEdit() is null until the combo is editable, so SetEditable calls this each time editing is
  // turned on.
  void HookEdit() {
    if (QLineEdit* e = lineEdit())
      QObject::connect(e, &QLineEdit::textEdited, this, [this](const QString&) {
        if (owner) owner->Change();
      });
  }

 protected:
  bool event(QEvent* e) override {
    // Tab reaches the key stages instead of Qt's focus chain.
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        // Reported as consumed, so QComboBox::event never gets the Tab.
        keyPressEvent(k);
        return true;
      }
    }
    return QComboBox::event(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (!owner) return QComboBox::keyPressEvent(e);
    TShiftState shift = ShiftFromQt(e->modifiers(), Qt::NoButton);
    if (e->key() == Qt::Key_Backtab) shift |= ssShift;
    uint16_t vk = KeyCodeFromQt(e->key(), e->modifiers());
    // The index before the key, used afterwards to tell whether the combo's own handling changed
    // the choice.
    const int before = currentIndex();
    if (vk != 0) {
      owner->KeyDown(vk, shift);
      // The stage may have zeroed the key or hidden the combo; either ends the handling.
      if (vk == 0 || isHidden()) return;
    }
    TKeyChar ch = 0;
    switch (e->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter: ch = 13; break;
      case Qt::Key_Escape: ch = 27; break;
      case Qt::Key_Backspace: ch = 8; break;
      case Qt::Key_Tab:
      case Qt::Key_Backtab: ch = 9; break;
      default:
        // Other keys type their first character when it is printable; control codes type nothing.
        if (!e->text().isEmpty() && e->text().at(0).unicode() >= 32) ch = TKeyChar(e->text().at(0).unicode());
    }
    if (ch != 0) {
      TKeyChar typed = ch;
      owner->KeyPress(typed);
      if (typed == 0 || isHidden()) return;
      if (typed != ch) {
        QKeyEvent replaced(QEvent::KeyPress, 0, e->modifiers(), QString(QChar(typed)));
        QComboBox::keyPressEvent(&replaced);
        return;
      }
    }
    // Tab, Enter and Escape stop after the stages and never reach QComboBox's own handling.
    if (vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) return;
    signalled = false;
    QComboBox::keyPressEvent(e);
    // signalled is cleared first, so Change runs once per key: from the activated handler, or here
    // when the key moved the choice of a pick-only combo without activated. For example, Down from
    // item 2 to 3 without activated gives before 2 and current 3 with signalled false, so Change
    // runs.
    if (!isEditable() && currentIndex() != before && !signalled) owner->Change();
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    uint16_t vk = KeyCodeFromQt(e->key(), e->modifiers());
    if (owner && vk != 0) owner->KeyUp(vk, ShiftFromQt(e->modifiers(), Qt::NoButton));
    QComboBox::keyReleaseEvent(e);
  }
  void focusInEvent(QFocusEvent* e) override {
    QComboBox::focusInEvent(e);
    // Focus coming back from the combo's own list is no new entry.
    if (owner && e->reason() != Qt::PopupFocusReason) owner->Enter();
  }
  void wheelEvent(QWheelEvent* e) override {
    // Only the sign of the delta is kept: -1 towards the user, 1 away.
    if (owner && owner->Wheel(e->angleDelta().y() < 0 ? -1 : 1)) {
      e->accept();
      return;
    }
    QComboBox::wheelEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QComboBox::focusOutEvent(e);
    // Losing focus to the open list is not an exit.
    if (!owner || e->reason() == Qt::PopupFocusReason) return;
    QWidget* f = window()->focusWidget();
    // Focus that went to the combo itself, its line edit or anything inside the list view still
    // counts as inside.
    if (f && (f == this || isAncestorOf(f) || (view() && view()->isAncestorOf(f)))) return;
    owner->Exit();
  }
};

// The box is a child of the parent control's Qt widget and starts hidden.
TInplaceCombo::TInplaceCombo(TCustomControl* parent) : box_(new InplaceComboBox(this, parent->Handle())) {
  box_->setMaxVisibleItems(drop_count_);
}

TInplaceCombo::~TInplaceCombo() {
  // owner is cleared first, so events during deletion reach no hook.
  box_->owner = nullptr;
  delete box_;
}

QWidget* TInplaceCombo::Widget() const { return box_; }

bool TInplaceCombo::Editable() const { return box_->isEditable(); }

void TInplaceCombo::SetEditable(bool on) {
  if (on == box_->isEditable()) return;
  box_->setEditable(on);
  // Each time editing is turned on, the new line edit is framed off and its edits are hooked to
  // Change.
  if (on) {
    box_->lineEdit()->setFrame(false);
    box_->HookEdit();
  }
}

void TInplaceCombo::SetItems(const std::vector<std::string>& items) {
  // An editable combo keeps its typed text across the new items; the choice is cleared, so a
  // pick-only combo shows no item.
  const QString keep = box_->isEditable() ? box_->currentText() : QString();
  box_->clear();
  for (const auto& s : items) box_->addItem(QString::fromStdString(s));
  box_->setCurrentIndex(-1);
  if (box_->isEditable()) box_->setEditText(keep);
}

std::vector<std::string> TInplaceCombo::Items() const {
  std::vector<std::string> r;
  for (int i = 0; i < box_->count(); ++i) r.push_back(box_->itemText(i).toStdString());
  return r;
}

int TInplaceCombo::Count() const { return box_->count(); }
std::string TInplaceCombo::Item(int i) const { return box_->itemText(i).toStdString(); }

// Linear and case-insensitive; with duplicates the first match wins.
int TInplaceCombo::IndexOf(const std::string& s) const {
  const QString q = QString::fromStdString(s);
  for (int i = 0; i < box_->count(); ++i)
    if (box_->itemText(i).compare(q, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

int TInplaceCombo::ItemIndex() const { return box_->currentIndex(); }

void TInplaceCombo::SetItemIndex(int i) {
  const bool block = box_->blockSignals(true);
  // An index out of range clears the choice.
  box_->setCurrentIndex(i >= 0 && i < box_->count() ? i : -1);
  box_->blockSignals(block);
}

std::string TInplaceCombo::Text() const { return box_->currentText().toStdString(); }

void TInplaceCombo::SetText(const std::string& s) {
  const bool block = box_->blockSignals(true);
  if (box_->isEditable()) box_->setEditText(QString::fromStdString(s));
  else box_->setCurrentIndex(IndexOf(s));
  box_->blockSignals(block);
}

void TInplaceCombo::SetMaxLength(int n) {
  if (QLineEdit* e = box_->lineEdit()) e->setMaxLength(n > 0 ? n : 32767);
}

void TInplaceCombo::SetDropDownCount(int n) {
  // Zero or less falls back to 8 rows.
  drop_count_ = n > 0 ? n : 8;
  box_->setMaxVisibleItems(drop_count_);
}

bool TInplaceCombo::DroppedDown() const { return box_->view() && box_->view()->isVisible(); }

void TInplaceCombo::SetDroppedDown(bool on) {
  if (on == DroppedDown()) return;
  if (on) box_->showPopup();
  else box_->hidePopup();
}

void TInplaceCombo::SelectAll() {
  if (QLineEdit* e = box_->lineEdit()) e->selectAll();
}

int TInplaceCombo::SelStart() const {
  QLineEdit* e = box_->lineEdit();
  if (!e) return 0;
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

int TInplaceCombo::SelLength() const {
  QLineEdit* e = box_->lineEdit();
  return e && e->hasSelectedText() ? int(e->selectedText().size()) : 0;
}

void TInplaceCombo::SetSelection(int Start, int Length) {
  if (QLineEdit* e = box_->lineEdit()) e->setSelection(Start, Length);
}

void TInplaceCombo::SetDroppedWidth(int w) {
  // The width is compared with the combo's width at the time of the call: with a 120-pixel combo,
  // SetDroppedWidth(80) stores 120.
  dropped_width_ = std::max(w, box_->width());
  if (box_->view()) box_->view()->setMinimumWidth(dropped_width_);
}

int TInplaceCombo::TextWidth(const std::string& s) const {
  return box_->fontMetrics().horizontalAdvance(QString::fromStdString(s));
}

void TInplaceCombo::SetColor(TColor c) {
  QPalette p = box_->palette();
  // ColorToRGB resolves c to a plain RGB value before its components are split; the colour fills
  // both the edit base and the button face.
  const TColor rgb = ColorToRGB(c);
  const QColor q(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  p.setColor(QPalette::Base, q);
  p.setColor(QPalette::Button, q);
  box_->setPalette(p);
}

void TInplaceCombo::SetFont(const TFont& f) { box_->setFont(f.QtFont()); }

int TInplaceCombo::Width() const { return box_->width(); }

// Font height plus two pixels.
int TInplaceCombo::ItemHeight() const { return box_->fontMetrics().height() + 2; }

void TInplaceCombo::Place(const TRect& r) {
  box_->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  // Enabled again because Hide disables the box.
  box_->setEnabled(true);
  box_->show();
  box_->raise();
}

void TInplaceCombo::Hide() {
  // The list closes before the box hides; disabling keeps the hidden box from taking focus.
  if (DroppedDown()) box_->hidePopup();
  box_->hide();
  box_->setEnabled(false);
}

bool TInplaceCombo::Visible() const { return !box_->isHidden(); }
void TInplaceCombo::SetFocus() { box_->setFocus(Qt::OtherFocusReason); }
bool TInplaceCombo::Focused() const { return box_->hasFocus(); }

// Out of range does nothing. The index is set with signals blocked and activated is then emitted
// by hand, so the activated handler runs Picked and Change as for a choice made in the list.
void TInplaceCombo::UserPick(int i) {
  if (i < 0 || i >= box_->count()) return;
  const bool block = box_->blockSignals(true);
  box_->setCurrentIndex(i);
  box_->blockSignals(block);
  emit box_->activated(i);
}

// The default stages leave every key as it is.
void TInplaceCombo::KeyDown(uint16_t&, TShiftState) {}
void TInplaceCombo::KeyPress(TKeyChar&) {}
void TInplaceCombo::KeyUp(uint16_t&, TShiftState) {}
