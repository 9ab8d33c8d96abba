/*
 * Bridges Qt events to a TCustomGrid and backs its one-line in-place editor with a QLineEdit. Qt
 * key codes map to virtual key codes through one shared table, and modifiers and mouse buttons map
 * to a TShiftState bit set. GridWindow turns each paint, mouse, wheel, key and focus event into
 * the matching grid call, and its scroll bars drive SetTopRow and SetLeftCol. The window and the
 * editor both run a key through a key-down stage with the virtual key and then a character stage.
 * The focused flag in the grid's private data tracks focus across the window and the editor, so
 * moving focus between the two raises neither DoEnter nor DoExit.
 */
#include "platform/grid/grid_widget.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QWheelEvent>

namespace {

// One row of the translation between a Qt key and a virtual key code.
struct KeyPair {
  int qt;
  uint16_t vk;
};
// Both directions search this table from the top and the first matching row wins, so VK_TAB maps
// back to Qt::Key_Tab and VK_RETURN to Qt::Key_Return, because those rows come before Backtab and
// Enter.
const KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},     {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},  {Qt::Key_F2, VK_F2},
};

// buttons() holds the buttons that are still down, and or-ing in button() adds the one that caused
// the event, which a release no longer lists in buttons().
TShiftState MouseShift(QMouseEvent* e, bool dbl) {
  TShiftState s = ShiftOf(e->modifiers(), e->buttons() | e->button());
  if (dbl) s |= ShiftBit(ssDouble);
  return s;
}

// Any button other than right and middle, extra buttons included, counts as left.
TMouseButton ButtonOf(Qt::MouseButton b) {
  if (b == Qt::RightButton) return mbRight;
  if (b == Qt::MiddleButton) return mbMiddle;
  return mbLeft;
}

// The character a key event types, as key-press stages see it (0 for none).
char16_t CharOf(QKeyEvent* e) {
  // Keys whose text is empty or a control code are mapped explicitly: Enter and Return give 13,
  // Escape 27, Backspace 8, and Tab and Backtab 9.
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
  // Other text below space, such as the control code of a Ctrl+letter, types nothing.
  if (t.isEmpty() || t.at(0).unicode() < 32) return 0;
  return char16_t(t.at(0).unicode());
}

// True only when a nonempty selection covers the whole text; an empty text never counts.
bool WholeSelected(QLineEdit* e) { return e->hasSelectedText() && e->selectedText() == e->text(); }
// With a partial selection the caret counts as neither at the start nor at the end, so arrow keys
// stay in the editor.
bool AtStart(QLineEdit* e) { return WholeSelected(e) || (!e->hasSelectedText() && e->cursorPosition() == 0); }
bool AtEnd(QLineEdit* e) {
  return WholeSelected(e) || (!e->hasSelectedText() && e->cursorPosition() == e->text().size());
}

}  // namespace

// Letters and digits have the same codes in Qt and in the virtual key set, so they pass through
// unchanged; any other key missing from the table gives 0, which callers take as no key-down
// stage.
uint16_t VirtualKeyOf(int qtKey) {
  for (const KeyPair& k : kKeys)
    if (k.qt == qtKey) return k.vk;
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return uint16_t(qtKey);
  return 0;
}

// Inverse of VirtualKeyOf; a code outside the table and outside letters and digits gives 0.
int QtKeyOf(uint16_t vk) {
  for (const KeyPair& k : kKeys)
    if (k.vk == vk) return k.qt;
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return vk;
  return 0;
}

// Only Shift, Ctrl, Alt and the three main buttons are mapped; ssDouble is added by MouseShift
// alone.
TShiftState ShiftOf(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons) {
  TShiftState s = 0;
  if (mods & Qt::ShiftModifier) s |= ShiftBit(ssShift);
  if (mods & Qt::ControlModifier) s |= ShiftBit(ssCtrl);
  if (mods & Qt::AltModifier) s |= ShiftBit(ssAlt);
  if (buttons & Qt::LeftButton) s |= ShiftBit(ssLeft);
  if (buttons & Qt::RightButton) s |= ShiftBit(ssRight);
  if (buttons & Qt::MiddleButton) s |= ShiftBit(ssMiddle);
  return s;
}

// --- the grid's window -------------------------------------------------------------

GridWindow::GridWindow(TCustomGrid* g) : grid(g) {
  // Strong focus lets both Tab and a click give the grid the keyboard.
  setFocusPolicy(Qt::StrongFocus);
  // The grid paints every pixel of the update region, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Tracking delivers moves without a button down, so MouseMove also sees hovering.
  setMouseTracking(true);
  vbar = new QScrollBar(Qt::Vertical, this);
  hbar = new QScrollBar(Qt::Horizontal, this);
  // The bars start hidden and never take focus, so keys keep going to the grid's window.
  vbar->hide();
  hbar->hide();
  vbar->setFocusPolicy(Qt::NoFocus);
  hbar->setFocusPolicy(Qt::NoFocus);
  // The vertical bar's value is taken as a row index and the horizontal one's as a column index.
  QObject::connect(vbar, &QScrollBar::valueChanged, this, [this](int v) {
    if (grid) grid->SetTopRow(v);
  });
  QObject::connect(hbar, &QScrollBar::valueChanged, this, [this](int v) {
    if (grid) grid->SetLeftCol(v);
  });
}

void GridWindow::paintEvent(QPaintEvent* e) {
  if (!grid) return;
  QPainter p(this);
  QRect r = e->rect();
  // The update rectangle becomes the grid's clip with exclusive right and bottom: a 10 by 5 region
  // at (2,3) gives Rect(2,3,12,8).
  grid->d_->clip = Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  grid->PaintTo(p);
}

void GridWindow::resizeEvent(QResizeEvent*) {
  if (grid) grid->Resize();
}

void GridWindow::mousePressEvent(QMouseEvent* e) {
  if (!grid) return;
  QPoint p = e->position().toPoint();
  grid->MouseDown(ButtonOf(e->button()), MouseShift(e, false), p.x(), p.y());
}

void GridWindow::mouseMoveEvent(QMouseEvent* e) {
  if (!grid) return;
  QPoint p = e->position().toPoint();
  grid->MouseMove(MouseShift(e, false), p.x(), p.y());
}

void GridWindow::mouseReleaseEvent(QMouseEvent* e) {
  if (!grid) return;
  QPoint p = e->position().toPoint();
  grid->MouseUp(ButtonOf(e->button()), MouseShift(e, false), p.x(), p.y());
}

// Qt delivers a press and release before the double click, so the grid sees a plain MouseDown
// first and then a second one with ssDouble set.
void GridWindow::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!grid) return;
  QPoint p = e->position().toPoint();
  grid->MouseDown(ButtonOf(e->button()), MouseShift(e, true), p.x(), p.y());
}

void GridWindow::wheelEvent(QWheelEvent* e) {
  if (!grid) return;
  QPoint p = e->position().toPoint();
  // The vertical angle delta goes to the grid unscaled, positive when the wheel turns away from
  // the user.
  if (grid->SendMouseWheel(ShiftOf(e->modifiers()), e->angleDelta().y(), p.x(), p.y())) e->accept();
}

void GridWindow::keyPressEvent(QKeyEvent* e) {
  if (!grid) return;
  TShiftState shift = ShiftOf(e->modifiers());
  uint16_t vk = VirtualKeyOf(e->key());
  // Backtab already maps to VK_TAB; the shift bit tells the grid it is a backward Tab.
  if (e->key() == Qt::Key_Backtab) shift |= ShiftBit(ssShift);
  // Keys such as F2 or the arrows have no character and stop after this first stage.
  if (vk != 0) grid->SendKeyDown(vk, shift);
  char16_t ch = CharOf(e);
  if (ch != 0) grid->SendKeyPress(ch);
  // Accepted whether or not the grid used the key.
  e->accept();
}

void GridWindow::keyReleaseEvent(QKeyEvent* e) {
  if (!grid) return;
  uint16_t vk = VirtualKeyOf(e->key());
  if (vk != 0) grid->SendKeyUp(vk, ShiftOf(e->modifiers()));
}

void GridWindow::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  if (!grid) return;
  // The flag, not Qt's focus, decides: coming back from the grid's own editor finds it already
  // true, so DoEnter runs only when focus enters from outside the grid.
  bool was = grid->d_->focused;
  grid->d_->focused = true;
  if (!was) {
    grid->DoEnter();
    grid->InvalidateGrid();
  }
}

void GridWindow::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  if (!grid) return;
  TInplaceEdit* ed = grid->InplaceEditor();
  QWidget* now = QApplication::focusWidget();
  if (ed && now == ed->Widget()) return;  // focus went into our own editor
  // The flag makes DoExit run once per loss; the editor's focusOutEvent clears the same flag.
  if (grid->d_->focused) {
    grid->d_->focused = false;
    grid->DoExit();
    grid->InvalidateGrid();
  }
}

bool GridWindow::focusNextPrevChild(bool next) {
  // With goTabs the grid keeps the Tab key for moving between cells.
  if (grid && grid->Options().Contains(goTabs)) return false;
  return QWidget::focusNextPrevChild(next);
}

// --- in-place editor ---------------------------------------------------------------

InplaceLineEdit::InplaceLineEdit(TInplaceEdit* o, QWidget* parent) : QLineEdit(parent), owner(o) {
  // No frame, so the editor fills the cell rectangle; it stays hidden until Place shows it.
  setFrame(false);
  hide();
  // textEdited fires only for user edits, not for setText, so text loaded by UpdateContents does
  // not call UpdateText back.
  QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString&) {
    if (owner && owner->Grid()) owner->Grid()->UpdateText();
  });
}

void InplaceLineEdit::keyPressEvent(QKeyEvent* e) {
  TShiftState shift = ShiftOf(e->modifiers());
  if (e->key() == Qt::Key_Backtab) shift |= ShiftBit(ssShift);
  uint16_t vk = VirtualKeyOf(e->key());
  TInplaceEdit* ed = owner;
  TCustomGrid* grid = ed->Grid();
  if (vk != 0) {
    ed->KeyDown(vk, shift);
    // KeyDown zeroes the key when it passed it to the grid or refused it; the line edit then never
    // sees it.
    if (vk == 0) return;
  }
  // The stages may have closed the editor; the rest belongs to the grid then.
  if (!isVisible()) {
    char16_t ch = CharOf(e);
    if (ch != 0) grid->SendKeyPress(ch);
    return;
  }
  char16_t ch = CharOf(e);
  if (ch != 0) {
    char16_t typed = ch;
    // The character stage may drop the character (0), close the editor, or replace the character.
    ed->KeyPress(typed);
    if (typed == 0 || !isVisible()) return;
    if (typed < 32) return;  // Enter, Escape and Tab never go into the text
    // A replaced character is typed through a new event with no key code and only that text: a
    // stage turning 'a' into 'A' makes the edit insert 'A'.
    if (typed != ch) {
      QKeyEvent replaced(QEvent::KeyPress, 0, e->modifiers(), QString(QChar(typed)));
      QLineEdit::keyPressEvent(&replaced);
      return;
    }
  }
  QLineEdit::keyPressEvent(e);
}

void InplaceLineEdit::keyReleaseEvent(QKeyEvent* e) {
  uint16_t vk = VirtualKeyOf(e->key());
  if (vk != 0) owner->KeyUp(vk, ShiftOf(e->modifiers()));
  if (vk != 0) QLineEdit::keyReleaseEvent(e);
}

void InplaceLineEdit::mouseDoubleClickEvent(QMouseEvent* e) {
  QLineEdit::mouseDoubleClickEvent(e);
  // The line edit handles the double click first, then the grid's DblClick runs.
  owner->DblClick();
}

// Focus moving to the grid's window keeps the grid focused; focus moving anywhere else runs DoExit
// once, as the window's focusOutEvent does.
void InplaceLineEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  TCustomGrid* grid = owner->Grid();
  if (!grid) return;
  QWidget* now = QApplication::focusWidget();
  if (now == grid->Widget()) return;
  if (grid->d_->focused) {
    grid->d_->focused = false;
    grid->DoExit();
    grid->InvalidateGrid();
  }
}

// The line edit is a child of the grid's widget and starts hidden.
TInplaceEdit::TInplaceEdit(TCustomGrid* grid) : grid_(grid), d_(std::make_unique<TInplaceEditPrivate>()) {
  d_->edit = new InplaceLineEdit(this, grid->Widget());
}

// owner is cleared before delete, so the textEdited handler, which checks owner, does nothing
// during destruction.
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

// 32767 is the line edit's own default limit and stands for no limit, so it reads back as 0;
// SetMaxLength maps 0 or less to 32767.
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
// isHidden reads only the editor's own flag, so the editor counts as shown even while its parent
// is hidden.
bool TInplaceEdit::Visible() const { return !d_->edit->isHidden(); }
bool TInplaceEdit::Focused() const { return d_->edit->hasFocus(); }
void TInplaceEdit::SetFocus() { d_->edit->setFocus(Qt::OtherFocusReason); }
TRect TInplaceEdit::BoundsRect() const {
  QRect g = d_->edit->geometry();
  // Right and bottom are exclusive, in the coordinates of the grid's widget.
  return Rect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

void TInplaceEdit::UpdateContents() {
  d_->loading = true;
  // Text and limit come from the grid's current cell.
  SetText(grid_->GetEditText(grid_->Col(), grid_->Row()));
  SetMaxLength(grid_->GetEditLimit());
  d_->loading = false;
}

// toGrid passes the key on and zeroes it so the edit ignores it. Up, Down, PageUp and PageDown
// always leave the editor, Tab only with goTabs, and Left/Home or Right/End with Ctrl or, under
// goAlwaysShowEditor, when the caret is at that end of the text.
void TInplaceEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  auto toGrid = [&] {
    grid_->KeyDown(Key, Shift);
    Key = 0;
  };
  QLineEdit* e = d_->edit;
  bool ctrl = InShift(Shift, ssCtrl);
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

// The grid sees the character first. Then the cell may refuse a printable character, Tab, Escape
// and Enter never reach the text, and Backspace or any printable character is dropped when the
// cell is read-only: 'x' in a read-only cell gives CanEditModify false, so Key becomes 0.
void TInplaceEdit::KeyPress(char16_t& Key) {
  grid_->KeyPress(Key);
  if (Key >= 32 && !grid_->CanEditAcceptKey(Key)) Key = 0;
  if (Key == 9 || Key == 27 || Key == 13) Key = 0;
  if ((Key == 8 || Key >= 32) && !grid_->CanEditModify()) Key = 0;
}

void TInplaceEdit::KeyUp(uint16_t&, TShiftState) {}

void TInplaceEdit::DblClick() { grid_->DblClick(); }

void TInplaceEdit::Place(const TRect& r) {
  // r has exclusive right and bottom: a cell from (10,20) to (110,40) gives a 100 by 20 editor.
  // raise keeps it above sibling widgets such as the scroll bars.
  d_->edit->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  d_->edit->show();
  d_->edit->raise();
}

void TInplaceEdit::HideEditor() { d_->edit->hide(); }
