/*
 * Implements TInplaceEdit over two Qt editors, a one-line QLineEdit and a multi-line
 * QPlainTextEdit, built from one InplaceWidget template; the private multi flag picks which one is
 * active. RunKey handles each key press: a paste goes through the owner's Pasting check, the
 * length limit applies, then the KeyDown and KeyPress stages may hand the key to the grid, drop it
 * or change it before the editor types it. SetMultiLine moves text, selection, font, palette,
 * geometry, visibility and focus from one widget to the other with the switching flag set, so the
 * focus handlers do not report the move. When the text uses CRLF line breaks, positions are
 * converted between the text's counting and the editor's single-character breaks.
 */
#include "platform/grid/inplace_edit.h"
#include "platform/ui/qt_glue.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <type_traits>

namespace {

// The character a key event types, as key-press stages see it (0 for none);
// Ctrl+Enter is a line feed.
TKeyChar CharOf(QKeyEvent* e) {
  // Enter with Ctrl types 10, which RunKey turns into a line break; plain Enter types 13.
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return (e->modifiers() & Qt::ControlModifier) ? 10 : 13;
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

QString ToEditorText(const std::string& text) {
  // The editors hold each line break as a single '\n', so '\r\n' pairs are folded; a lone '\r' is
  // left as it is.
  return QString::fromStdString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Every paste of the clipboard into either editor: the owner sees (and may
// refuse or change) what is pasted.
void PasteClipboard(TInplaceEdit* ed) {
  std::string text = QApplication::clipboard()->text().toStdString();
  // A false result from Pasting drops the paste; otherwise Insert gets the text after Pasting has
  // seen it.
  if (ed->Pasting(text)) ed->Insert(text);
}

// The key stages of either editor, then the editor's own handling.
template <class W>
void RunKey(W* w, TInplaceEdit* ed, QKeyEvent* e) {
  // The paste shortcut never reaches the Qt editor, so each paste passes the same owner check as
  // the menu's Paste.
  if (e->matches(QKeySequence::Paste)) {
    PasteClipboard(ed);
    return;
  }
  // The length limit holds for the multi-line editor too: a typed character
  // that does not fit is refused whole.
  const int max = ed->MaxLength();
  // Checked only when a limit is set and the key types a printable character; a key whose text
  // does not fit ends here before any stage runs.
  if (max > 0 && !e->text().isEmpty() && e->text().at(0).unicode() >= 32 &&
      FitComing(e->text(), max, int(QString::fromStdString(ed->Text()).size()), ed->SelLength()).size() <
          e->text().size())
    return;
  TShiftState shift = ShiftFromQt(e->modifiers(), Qt::NoButton);
  // Backtab maps to VK_TAB; the shift bit marks it as a backward Tab.
  if (e->key() == Qt::Key_Backtab) shift |= ssShift;
  uint16_t vk = KeyCodeFromQt(e->key(), e->modifiers());
  TCustomGrid* grid = ed->Grid();
  if (vk != 0) {
    ed->KeyDown(vk, shift);
    // A key the stage passed to the grid or refused goes no further.
    if (vk == 0) return;
  }
  // The stages may have closed the editor; the rest belongs to the grid then.
  TKeyChar ch = CharOf(e);
  if (w->isHidden()) {
    // The editor is closed, so the character goes to the grid's KeyPress.
    if (ch != 0) grid->KeyPress(ch);
    return;
  }
  if (vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) {
    // Never into the text as such; the character stage still runs (Enter
    // closes the editor) and may ask for a line break.
    if (ch != 0) ed->KeyPress(ch);
    // Only while the character stage still reports 10 and the editor is open: the editor turns
    // multi-line when needed and takes the break.
    if (ch == 10 && !w->isHidden()) ed->TypeLineBreak();
    return;
  }
  if (ch != 0) {
    TKeyChar typed = ch;
    ed->KeyPress(typed);
    if (typed == 0 || w->isHidden()) return;
    // A replaced character is typed through a new event with no key code and only that text.
    if (typed != ch) {
      QKeyEvent replaced(QEvent::KeyPress, 0, e->modifiers(), QString(QChar(typed)));
      w->DefaultKey(&replaced);
    } else {
      w->DefaultKey(e);
    }
    // CharTyped runs after the text has changed, and only while the editor is still shown.
    if (!w->isHidden()) ed->CharTyped();
    return;
  }
  // Keys with no character, such as arrows that stayed in the editor, get the editor's default
  // handling.
  w->DefaultKey(e);
}

// Tab reaches the key stages (the grid moves with goTabs) instead of Qt's focus chain.
bool IsTab(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(e)->key();
  return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

}  // namespace

// --- in-place editors -------------------------------------------------------------

template <>
InplaceLineEdit::InplaceWidget(TInplaceEdit* o, QWidget* parent) : QLineEdit(parent), owner(o) {
  // No frame, so the editor fills the cell; hidden until Place shows it.
  setFrame(false);
  hide();
  // textEdited fires for user edits and for Insert's explicit emit, not for setText; Change runs
  // before the grid's UpdateText.
  QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString&) {
    if (!owner) return;
    owner->Change();
    if (owner && owner->Grid()) owner->Grid()->UpdateText();
  });
}

template <>
InplaceTextEdit::InplaceWidget(TInplaceEdit* o, QWidget* parent) : QPlainTextEdit(parent), owner(o) {
  // Frameless with no scroll bars and no document margin, so the text sits as in the one-line
  // edit; Tab stays a key instead of moving focus.
  setFrameShape(QFrame::NoFrame);
  setTabChangesFocus(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  document()->setDocumentMargin(0);
  // A small margin at the left and top, as the one-line edit keeps.
  setViewportMargins(3, 3, 2, 0);
  hide();
  // textChanged also fires for setPlainText, so changes made while loading run neither Change nor
  // UpdateText.
  QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (!owner || owner->d_->loading) return;
    owner->Change();
    if (owner && owner->Grid()) owner->Grid()->UpdateText();
  });
}

template <class Base>
bool InplaceWidget<Base>::event(QEvent* e) {
  // An input method's commit is held as a paste: refused whole past the
  // bound, else cut to the limit as typing is.
  if (owner && e->type() == QEvent::InputMethod && RefusePastBound(e, TInplaceEdit::kPasteBound)) return true;
  if constexpr (std::is_same_v<Base, QLineEdit>) {
    if (owner && FitLineLimitBefore(e, this, owner->MaxLength())) return true;
  } else if (owner && e->type() == QEvent::InputMethod && owner->MaxLength() > 0) {
    FitCommit(static_cast<QInputMethodEvent*>(e), owner->MaxLength(), int(QString::fromStdString(owner->Text()).size()),
              owner->SelStart(), owner->SelLength());
  }
  // Tab and Backtab skip Base::event, which would move focus, and go straight to keyPressEvent.
  if (!IsTab(e)) return Base::event(e);
  keyPressEvent(static_cast<QKeyEvent*>(e));
  return true;
}

template <class Base>
void InplaceWidget<Base>::keyPressEvent(QKeyEvent* e) {
  // Any key clears the mark that focus left the editor by a click.
  owner->d_->leftByClick = false;
  RunKey(this, owner, e);
}

template <class Base>
void InplaceWidget<Base>::keyReleaseEvent(QKeyEvent* e) {
  uint16_t vk = KeyCodeFromQt(e->key(), e->modifiers());
  // Keys without a virtual code reach neither KeyUp nor the base.
  if (vk == 0) return;
  owner->KeyUp(vk, ShiftFromQt(e->modifiers(), Qt::NoButton));
  Base::keyReleaseEvent(e);
}

template <class Base>
void InplaceWidget<Base>::mouseDoubleClickEvent(QMouseEvent* e) {
  Base::mouseDoubleClickEvent(e);
  owner->DblClick();
}

template <class Base>
void InplaceWidget<Base>::contextMenuEvent(QContextMenuEvent* e) {
  // The standard menu stays, but its Paste action is routed through PasteClipboard so the owner's
  // check applies; the menu deletes itself once closed.
  QMenu* menu = this->createStandardContextMenu();
  RouteMenuAction(menu, QKeySequence::Paste, this, [this] {
    if (owner) PasteClipboard(owner);
  });
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(e->globalPos());
}

template <class Base>
void InplaceWidget<Base>::dragEnterEvent(QDragEnterEvent* e) {
  // Drags whose content passes kPasteBound are refused before the editor sees them.
  if (!RefusePastBound(e, TInplaceEdit::kPasteBound)) Base::dragEnterEvent(e);
}

template <class Base>
void InplaceWidget<Base>::dragMoveEvent(QDragMoveEvent* e) {
  if (!RefusePastBound(e, TInplaceEdit::kPasteBound)) Base::dragMoveEvent(e);
}

template <class Base>
void InplaceWidget<Base>::dropEvent(QDropEvent* e) {
  if (!RefusePastBound(e, TInplaceEdit::kPasteBound)) Base::dropEvent(e);
}

template <class Base>
void InplaceWidget<Base>::mouseReleaseEvent(QMouseEvent* e) {
  // A mouse release can paste the selection clipboard on some platforms, so it gets the same
  // bound.
  if (!RefusePastBound(e, TInplaceEdit::kPasteBound)) Base::mouseReleaseEvent(e);
}

template <class Base>
void InplaceWidget<Base>::focusInEvent(QFocusEvent* e) {
  Base::focusInEvent(e);
  // Focus coming back from the editor's own popup, or a switch between the two editors, is no new
  // gain of focus.
  if (owner && e->reason() != Qt::PopupFocusReason && !owner->d_->switching) owner->FocusGained();
}

template <class Base>
void InplaceWidget<Base>::focusOutEvent(QFocusEvent* e) {
  Base::focusOutEvent(e);
  // leftByClick records that a click in the grid took the focus; a key, Place or HideEditor clears
  // it.
  if (owner && e->reason() == Qt::MouseFocusReason && QApplication::focusWidget() == owner->Grid()->Handle())
    owner->d_->leftByClick = true;
  // Not for a popup of the editor, nor for the focus moving to its other kind.
  if (!owner || this->isHidden() || e->reason() == Qt::PopupFocusReason || owner->d_->switching) return;
  // FocusLost is told whether the focus went to the grid itself.
  owner->FocusLost(QApplication::focusWidget() == owner->Grid()->Handle());
}

// Both editor kinds are instantiated here, where the member bodies are defined.
template class InplaceWidget<QLineEdit>;
template class InplaceWidget<QPlainTextEdit>;

QWidget* TInplaceEditPrivate::Active() const {
  if (multi) return memo;
  return edit;
}

// Editor position to text position: each line break before pos adds one. In the editor text
// 'ab\ncd', position 4 (before 'd') gives 5 in 'ab\r\ncd'.
int TInplaceEditPrivate::ToText(int pos) const {
  if (!crlf) return pos;
  const QString t = memo->toPlainText();
  return pos + int(t.left(pos).count(QLatin1Char('\n')));
}

int TInplaceEditPrivate::ToEditor(int pos) const {
  if (!crlf) return pos;
  // Each line break counts two characters in the text and one in the editor.
  const QString t = memo->toPlainText();
  int text = 0, i = 0;
  // Text position 5 in 'ab\r\ncd': a and b count 2, the break makes 4, c makes 5, so the editor
  // position is 4; position 3, inside the pair, lands after the break.
  for (; i < t.size() && text < pos; ++i) text += t.at(i) == QLatin1Char('\n') ? 2 : 1;
  return i;
}

TInplaceEdit::TInplaceEdit(TCustomGrid* grid) : grid_(grid), d_(std::make_unique<TInplaceEditPrivate>()) {
  // Only the line edit is made here; the multi-line editor is created the first time it is needed.
  d_->edit = new InplaceLineEdit(this, grid->Handle());
}

TInplaceEdit::~TInplaceEdit() {
  // Both owners are cleared before either widget is deleted.
  if (d_->edit) d_->edit->owner = nullptr;
  if (d_->memo) d_->memo->owner = nullptr;
  delete d_->edit;
  delete d_->memo;
}

QWidget* TInplaceEdit::Widget() const { return d_->Active(); }

std::string TInplaceEdit::Text() const {
  if (!d_->multi) return d_->edit->text().toStdString();
  QString t = d_->memo->toPlainText();
  // Line breaks go back to '\r\n' when the loaded text used them.
  if (d_->crlf) t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  return t.toStdString();
}

void TInplaceEdit::SetText(const std::string& text) {
  if (!d_->multi) {
    // A stored longer text shows whole; the limit holds for what is typed.
    const QString t = QString::fromStdString(text);
    FitLineLimit(d_->edit, d_->maxLength, int(t.size()));
    d_->edit->setText(t);
    FitLineLimit(d_->edit, d_->maxLength);
    return;
  }
  // CRLF is used when the text has any '\r\n' or no line break at all, so breaks added to a
  // one-line text come back as '\r\n'; 'a\nb' gives crlf false and stays with '\n'.
  d_->crlf = text.find("\r\n") != std::string::npos || text.find('\n') == std::string::npos;
  // loading keeps textChanged from running Change and UpdateText while the text is replaced.
  d_->loading = true;
  d_->memo->setPlainText(ToEditorText(text));
  // The caret after the text, as the one-line edit leaves it.
  d_->memo->moveCursor(QTextCursor::End);
  d_->loading = false;
}

int TInplaceEdit::MaxLength() const { return d_->maxLength; }

void TInplaceEdit::SetMaxLength(int n) {
  // Negative limits become 0, which means no limit.
  d_->maxLength = std::max(0, n);
  FitLineLimit(d_->edit, d_->maxLength);
}

void TInplaceEdit::SetWordWrap(bool on) {
  // Kept in word_wrap_ so a multi-line editor created later gets the same setting.
  word_wrap_ = on;
  if (d_->memo) d_->memo->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

bool TInplaceEdit::MultiLine() const { return d_->multi; }
bool TInplaceEdit::LeftByClick() const { return d_->leftByClick; }

void TInplaceEdit::SetMultiLine(bool on) {
  if (on == d_->multi) return;
  // Text and selection are read before multi changes, because Text and SelStart read whichever
  // editor is active.
  const std::string text = Text();
  const int start = SelStart(), length = SelLength();
  QWidget* from = d_->Active();
  if (on && !d_->memo) {
    d_->memo = new InplaceTextEdit(this, grid_->Handle());
    SetWordWrap(word_wrap_);
  }
  d_->multi = on;
  QWidget* to = d_->Active();
  // Text and selection go into the new widget, then it takes the old widget's font, palette and
  // place.
  SetText(text);
  SetSelection(start, length);
  to->setFont(from->font());
  to->setPalette(from->palette());
  to->setGeometry(from->geometry());
  const bool shown = !from->isHidden(), focused = from->hasFocus();
  // switching is set before show and setFocus and cleared after the old widget hides, so neither
  // FocusGained nor FocusLost runs for the move.
  d_->switching = true;
  if (shown) {
    to->show();
    to->raise();
  }
  if (focused) to->setFocus(Qt::OtherFocusReason);
  from->hide();
  d_->switching = false;
}

void TInplaceEdit::TypeLineBreak() {
  // Switches to the multi-line editor when needed and types the break at the caret.
  SetMultiLine(true);
  d_->memo->insertPlainText(QStringLiteral("\n"));
}

void TInplaceEdit::Insert(const std::string& text) {
  // Any '\n' in the text switches to the multi-line editor first.
  if (text.find('\n') != std::string::npos) SetMultiLine(true);
  if (d_->multi) {
    d_->memo->insertPlainText(ToEditorText(text));
    return;
  }
  d_->edit->insert(QString::fromStdString(text));
  // insert does not emit textEdited, so it is emitted here to run Change and UpdateText as typing
  // would.
  emit d_->edit->textEdited(d_->edit->text());
}

bool TInplaceEdit::CaretOnFirstLine() const {
  // True only on the first visual line of the first block, so Up stays inside a wrapped first
  // paragraph until the caret reaches its top line; the one-line edit is always on both its first
  // and last line.
  if (!d_->multi) return true;
  const QTextCursor c = d_->memo->textCursor();
  const QTextBlock b = c.block();
  const QTextLine line = b.layout() ? b.layout()->lineForTextPosition(c.positionInBlock()) : QTextLine();
  return b.blockNumber() == 0 && (!line.isValid() || line.lineNumber() == 0);
}

bool TInplaceEdit::CaretOnLastLine() const {
  if (!d_->multi) return true;
  const QTextCursor c = d_->memo->textCursor();
  const QTextBlock b = c.block();
  const QTextLine line = b.layout() ? b.layout()->lineForTextPosition(c.positionInBlock()) : QTextLine();
  // Last block and its last visual line; a block without a layout counts by block alone.
  return b.blockNumber() == d_->memo->document()->blockCount() - 1 &&
         (!line.isValid() || line.lineNumber() == b.layout()->lineCount() - 1);
}

void TInplaceEdit::SelectAll() {
  if (d_->multi) d_->memo->selectAll();
  // QLineEdit::selectAll lays the whole line out again; setSelection does not.
  else d_->edit->setSelection(0, int(d_->edit->text().size()));
}

void TInplaceEdit::Deselect() {
  if (d_->multi) {
    // The multi-line editor drops its selection by moving the caret to the end, as the one-line
    // edit does.
    d_->memo->moveCursor(QTextCursor::End);
    return;
  }
  d_->edit->deselect();
  d_->edit->end(false);
}

int TInplaceEdit::SelStart() const {
  // Returned in the text's counting.
  if (d_->multi) return d_->ToText(d_->memo->textCursor().selectionStart());
  return d_->edit->hasSelectedText() ? d_->edit->selectionStart() : d_->edit->cursorPosition();
}

void TInplaceEdit::SetSelStart(int pos) { SetSelection(pos, 0); }

int TInplaceEdit::SelLength() const {
  if (d_->multi) {
    const QTextCursor c = d_->memo->textCursor();
    // Both ends are converted, so with crlf a selected line break counts 2.
    return d_->ToText(c.selectionEnd()) - d_->ToText(c.selectionStart());
  }
  return d_->edit->hasSelectedText() ? int(d_->edit->selectedText().size()) : 0;
}

// Start and Length count as the text does; for the multi-line editor they are converted and
// clamped to its text, so an overlong length selects to the end.
void TInplaceEdit::SetSelection(int Start, int Length) {
  if (!d_->multi) {
    if (Length == 0) {
      d_->edit->deselect();
      d_->edit->setCursorPosition(Start);
    } else {
      d_->edit->setSelection(Start, Length);
    }
    return;
  }
  QTextCursor c = d_->memo->textCursor();
  const int end = int(d_->memo->toPlainText().size());
  c.setPosition(std::clamp(d_->ToEditor(Start), 0, end));
  c.setPosition(std::clamp(d_->ToEditor(Start + Length), 0, end), QTextCursor::KeepAnchor);
  d_->memo->setTextCursor(c);
}

bool TInplaceEdit::Visible() const { return !d_->Active()->isHidden(); }
bool TInplaceEdit::Focused() const { return d_->Active()->hasFocus(); }
void TInplaceEdit::SetFocus() { d_->Active()->setFocus(Qt::OtherFocusReason); }
int TInplaceEdit::CharAtPos(int X, int Y) const {
  QWidget* w = d_->Active();
  // Points outside the widget give -1; the right and bottom edges themselves still count as
  // inside.
  if (X < 0 || Y < 0 || X > w->width() || Y > w->height()) return -1;
  if (d_->multi) {
    // The multi-line editor lays its text out in the viewport, offset by the viewport margins, so
    // the point is mapped first.
    const QPoint at = d_->memo->viewport()->mapFrom(d_->memo, QPoint(X, Y));
    return d_->ToText(d_->memo->cursorForPosition(at).position());
  }
  return d_->edit->cursorPositionAt(QPoint(X, Y));
}

TRect TInplaceEdit::BoundsRect() const {
  const QRect g = d_->Active()->geometry();
  const TPoint o = grid_->ClientOrigin();
  // The widget lives in the window's coordinates; subtracting the grid's client origin gives the
  // grid's client coordinates, the reverse of Place.
  return Rect(g.left() - o.X, g.top() - o.Y, g.left() - o.X + g.width(), g.top() - o.Y + g.height());
}

void TInplaceEdit::UpdateContents() {
  // The grid's font before the text: a new font lays the whole text out again.
  d_->Active()->setFont(grid_->Font().QtFont());
  SetText(grid_->GetEditText(grid_->Col(), grid_->Row()));
  SetMaxLength(grid_->GetEditLimit());
}

// At-start and at-end come from Text, SelStart and SelLength, so the rule works for both editors:
// with text 'abc', caret at 3 and no selection, atEnd holds and Right under goAlwaysShowEditor
// goes to the grid.
void TInplaceEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  auto toGrid = [&] {
    grid_->KeyDown(Key, Shift);
    Key = 0;
  };
  const int length = int(QString::fromStdString(Text()).size()), start = SelStart(), sel = SelLength();
  const bool whole = sel > 0 && sel == length;
  const bool atStart = whole || (sel == 0 && start == 0), atEnd = whole || (sel == 0 && start == length);
  bool ctrl = (Shift & ssCtrl) != 0;
  bool forward = grid_->Options().Contains(goAlwaysShowEditor);
  switch (Key) {
    case VK_UP:
      // A multi-line editor moves between its lines and leaves the cell from its first.
      if (CaretOnFirstLine()) toGrid();
      break;
    case VK_DOWN:
      if (CaretOnLastLine()) toGrid();
      break;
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
      if (ctrl || (forward && atStart)) toGrid();
      break;
    case VK_RIGHT:
    case VK_END:
      if (ctrl || (forward && atEnd)) toGrid();
      break;
    case VK_DELETE:
      if (ctrl) toGrid();
      else if (!grid_->CanEditModify()) Key = 0;
      break;
    default:
      break;
  }
}

// Line feed 10 is neither dropped here nor printable, so Ctrl+Enter reaches RunKey's line break
// unless the grid's KeyPress changes it.
void TInplaceEdit::KeyPress(TKeyChar& Key) {
  grid_->KeyPress(Key);
  if (Key >= 32 && !grid_->CanEditAcceptKey(Key)) Key = 0;
  if (Key == 9 || Key == 27 || Key == 13) Key = 0;
  if ((Key == 8 || Key >= 32) && !grid_->CanEditModify()) Key = 0;
}

void TInplaceEdit::KeyUp(uint16_t&, TShiftState) {}

void TInplaceEdit::DblClick() { grid_->DblClick(); }

void TInplaceEdit::Place(const TRect& r) {
  QWidget* w = d_->Active();
  d_->leftByClick = false;
  // The grid's font is applied on each placement.
  w->setFont(grid_->Font().QtFont());
  // r is in the grid's client coordinates, the widget in the window's.
  const TPoint o = grid_->ClientOrigin();
  w->setGeometry(r.Left + o.X, r.Top + o.Y, r.Right - r.Left, r.Bottom - r.Top);
  w->show();
  w->raise();
}

void TInplaceEdit::HideEditor() {
  // Hiding also clears the mark that focus left the editor by a click.
  d_->leftByClick = false;
  d_->Active()->hide();
}
