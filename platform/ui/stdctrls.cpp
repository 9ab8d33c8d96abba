/*
 * Builds the standard controls on Qt widgets, each widget subclass holding an owner pointer
 * through which its key, mouse, paint and focus events reach the control's handlers. A key press
 * passes OnKeyDown first, then the form's default or cancel button for Enter and Escape, then
 * OnKeyPress on the typed character, and only then Qt. Length limits are kept by fitting Qt's
 * maxLength to the text just before each event that can insert text, so a stored text longer than
 * the limit stays whole. Lists of items are TStrings views that read and write the widget
 * directly.
 */
#include "platform/ui/stdctrls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QValidator>
#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/sound.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/combo_completion.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/edit_mask.h"
#include "platform/ui/form.h"
#include "platform/core/free_notice.h"
#include "platform/gfx/text_fit_qt.h"
#include "platform/ui/menus.h"
#include "platform/ui/qt_glue.h"

namespace {

// The character a key press types, as key-press handlers see it; false for
// keys that type nothing.
bool KeyCharOf(const QKeyEvent* e, TKeyChar& ch) {
  // Enter, Escape and Backspace give their control codes 13, 27 and 8 whatever the modifiers. Tab
  // and Shift+Tab give none, so OnKeyPress never sees them.
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: ch = 13; return true;
    case Qt::Key_Escape: ch = 27; return true;
    case Qt::Key_Backspace: ch = 8; return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return false;
    default: break;
  }
  // Ctrl with a letter gives that letter's control code: Ctrl+C is Key_C minus Key_A plus 1, that
  // is 3.
  if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) {
    ch = TKeyChar(e->key() - Qt::Key_A + 1);
    return true;
  }
  QString t = e->text();
  // Any other key gives the first character of its text. An empty text, as for arrow keys, or a
  // control character or DEL (127) means the key types nothing.
  if (t.isEmpty() || t[0].unicode() < 32 || t[0].unicode() == 127) return false;
  ch = t[0].unicode();
  return true;
}

bool IsDialogKey(const QKeyEvent* e) {
  return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
}

// Offers Enter or Escape to the form's default or cancel control first.
bool FormTakesDialogKey(QWidget* w, const QKeyEvent* e) {
  // Only Enter, keypad Enter and Escape are offered, and only when the top window is a TForm. Both
  // Enter keys reach the form as VK_RETURN.
  if (!IsDialogKey(e)) return false;
  auto* form = dynamic_cast<TForm*>(TControl::FromHandle(w->window()));
  if (!form) return false;
  return form->HandleDialogKey(e->key() == Qt::Key_Escape ? VK_ESCAPE : VK_RETURN,
                               ShiftFromQt(e->modifiers(), Qt::NoButton));
}

// clDefault and clNone keep the style's palette. Any other colour becomes the Base role, the
// background Qt gives text-entry widgets.
void SetBaseColor(QWidget* w, TColor c) {
  if (c == clDefault || c == clNone) return;
  QPalette pal = w->palette();
  pal.setColor(QPalette::Base, ToQColor(c));
  w->setPalette(pal);
}

// ---- widgets ----------------------------------------------------------------

// "&x" shows x underlined and "&&" one ampersand, as the window system's
// labels show their captions; a label of data shows its "&" as it is.
class LabelWidget : public QLabel {
 public:
  // Plain text, so the caption is never read as HTML. Ampersands are handled in paintEvent.
  LabelWidget() { setTextFormat(Qt::PlainText); }
  int AccelFlag() const { return showAccel ? int(Qt::TextShowMnemonic) : 0; }
  int TextFlags() const {
    int flags = int(QStyle::visualAlignment(layoutDirection(), alignment())) | AccelFlag();
    return wordWrap() ? flags | Qt::TextWordWrap : flags;
  }
  bool showAccel = true;
  bool endEllipsis = false;

 protected:
  void paintEvent(QPaintEvent* e) override {
    const int m = margin();
    const QRect room = contentsRect().adjusted(m, m, -m, -m);
    // The text is cut only when it is one line, wider than the room inside the frame and margin,
    // and the label asks for an ellipsis.
    const bool cut = endEllipsis && !wordWrap() && fontMetrics().horizontalAdvance(text()) > room.width();
    // Qt's own painting serves when nothing is cut and there is no ampersand to turn into an
    // underline.
    if (!cut && (!showAccel || !text().contains('&'))) return QLabel::paintEvent(e);
    QPainter p(this);
    drawFrame(&p);
    QString shown = text();
    if (cut) {
      // Cut as shown: with accelerators on, "&&" stands for one "&".
      if (showAccel) {
        // Unescapes the accelerators before measuring. A lone '&' is dropped, and "&&" keeps one
        // '&' because the ++i in the condition steps onto the second one. "Save && E&xit" becomes
        // "Save & Exit".
        QString plain;
        for (qsizetype i = 0; i < shown.size(); ++i)
          if (shown[i] != '&' || (i + 1 < shown.size() && shown[i + 1] == '&' && ++i)) plain += shown[i];
        shown = plain;
      }
      // The plain text is elided so the width matches what is drawn. Every '&' is then doubled, so
      // the mnemonic flag shows it literally and a cut caption shows no underline.
      shown = ElideRight(fontMetrics(), shown, room.width(), QStringLiteral("\u2026"));
      if (showAccel) shown.replace("&", "&&");
    }
    style()->drawItemText(&p, room, TextFlags(), palette(), isEnabled(), shown, foregroundRole());
  }
};

class ButtonWidget : public QPushButton {
 public:
  TButton* owner = nullptr;

 protected:
  // Enter on the focused button clicks it here and is accepted, so the key never reaches the
  // form's default button.
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      if (owner) owner->Guarded([this] { owner->Click(); });
      e->accept();
      return;
    }
    QPushButton::keyPressEvent(e);
  }
};

// Recases the whole input on every edit and accepts it, so typed or pasted text arrives already in
// upper or lower case.
class UpperValidator : public QValidator {
 public:
  explicit UpperValidator(QObject* parent, bool upper) : QValidator(parent), upper_(upper) {}
  State validate(QString& input, int&) const override {
    input = upper_ ? input.toUpper() : input.toLower();
    return Acceptable;
  }

 private:
  bool upper_;
};

// Runs the owner's key-press handler on the character a key types. True when
// the handler dropped it or replaced it; `type` then puts in the replacement.
// A handler that raises is shown as a click handler's is, and its key is dropped.
template <class Owner>
bool KeyPressTaken(QKeyEvent* e, Owner* owner, const std::function<void(TKeyChar)>& type) {
  // The handler gets the typed character and may change it. A handler that throws leaves returned
  // false, and the key is dropped as if it had set 0.
  TKeyChar ch = 0;
  if (!owner || !owner->OnKeyPress || !KeyCharOf(e, ch)) return false;
  const TKeyChar orig = ch;
  bool returned = false;
  owner->Guarded([&] {
    owner->OnKeyPress(owner, ch);
    returned = true;
  });
  if (!returned) ch = 0;
  // An unchanged character is left for the widget to type as usual.
  if (ch == orig) return false;
  // A replacement is typed by the caller's function, and the original event is accepted so Qt does
  // not type it too. A handler that turns 'a' into 'A' types 'A' only.
  if (ch != 0) type(ch);
  e->accept();
  return true;
}

// Enter or Escape a button of the form takes, else the owner's key-press
// handler as KeyPressTaken.
template <class Owner>
bool KeyTaken(QWidget* w, QKeyEvent* e, Owner* owner, const std::function<void(TKeyChar)>& type) {
  // Enter or Escape taken by a form button is accepted before OnKeyPress can see it.
  if (FormTakesDialogKey(w, e)) {
    e->accept();
    return true;
  }
  return KeyPressTaken(e, owner, type);
}

class EditWidget : public QLineEdit {
 public:
  TEdit* owner = nullptr;

 protected:
  bool event(QEvent* e) override {
    // Before Qt handles any event that may insert text, Qt's maxLength is fitted to the owner's
    // limit. Only a key that must be dropped whole ends the event here.
    if (owner && FitLineLimitBefore(e, this, owner->MaxLength())) return true;
    // A Tab the owner wants reaches the key stages instead of Qt's focus chain.
    if (owner && IsWantedTab(e, owner, owner->OnWantsTab)) {
      // keyPressEvent is called directly so OnKeyDown and OnKeyPress see the Tab. Returning true
      // keeps QLineEdit from moving the focus.
      keyPressEvent(static_cast<QKeyEvent*>(e));
      e->accept();
      return true;
    }
    return QLineEdit::event(e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (!MouseTaken(owner ? owner->OnMouseDown : nullptr, e)) QLineEdit::mousePressEvent(e);
  }
  // The menu's cut, copy and paste go the way of their keys.
  void contextMenuEvent(QContextMenuEvent* e) override {
    QMenu* menu = createStandardContextMenu();
    if (owner) {
      // The standard menu's Cut, Copy and Paste are found by their shortcuts. Other entries, such
      // as Undo and Select All, stay Qt's.
      const std::pair<QKeySequence::StandardKey, TEdit::TClipboardAction> routed[] = {
          {QKeySequence::Cut, TEdit::caCut}, {QKeySequence::Copy, TEdit::caCopy}, {QKeySequence::Paste, TEdit::caPaste}};
      for (const auto& [key, action] : routed)
        RouteMenuAction(menu, key, this, [this, action = action] {
          // OnClipboard may set handled to do the action itself. Otherwise the control's own cut,
          // copy or paste runs, which keeps the mask and MaxLength.
          bool handled = false;
          if (owner->OnClipboard) owner->Guarded([&] { owner->OnClipboard(owner, action, handled); });
          if (!handled) {
            if (action == TEdit::caCut) owner->CutToClipboard();
            else if (action == TEdit::caCopy) owner->CopyToClipboard();
            else owner->PasteFromClipboard();
          }
        });
    }
    // The menu deletes itself once closed; popup returns at once.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (!MouseTaken(owner ? owner->OnMouseUp : nullptr, e)) QLineEdit::mouseReleaseEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (owner && owner->OnMouseMove) {
      const QPoint p = e->position().toPoint();
      owner->Guarded([&] { owner->OnMouseMove(owner, ShiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y()); });
    }
    QLineEdit::mouseMoveEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    // Records before any handler runs whether the key came from the keypad.
    if (owner) owner->SetKeyFromKeypad(e->modifiers() & Qt::KeypadModifier);
    if (owner && owner->OnKeyDown) {
      uint16_t key = KeyCodeFromQt(e->key(), e->modifiers());
      // Keys without a code of their own ("-", ".") go on as they are.
      const uint16_t code = key;
      owner->OnKeyDown(owner, key, ShiftFromQt(e->modifiers(), Qt::NoButton));
      // Setting Key to 0 takes the key, unless it had no code to begin with.
      if (code != 0 && key == 0) {
        e->accept();
        return;
      }
    }
    // A replacement goes through the control's typing, so the mask and limit apply. A replacement
    // of 8 deletes like Backspace, and other control codes are dropped.
    if (KeyTaken(this, e, owner, [this](TKeyChar ch) {
          if (ch == 8) owner->Backspace();
          else if (ch >= 32) owner->TypeText(FromQ(QString(QChar(ch))));
        }))
      return;
    // Enter and Escape that no button took end here.
    if (IsDialogKey(e)) {
      e->accept();
      return;
    }
    // Cut, copy and paste keys are offered to OnClipboard first, and its handled flag ends the
    // key.
    if (owner && owner->OnClipboard) {
      const bool cut = e->matches(QKeySequence::Cut), copy = e->matches(QKeySequence::Copy);
      if (cut || copy || e->matches(QKeySequence::Paste)) {
        bool handled = false;
        owner->Guarded([&] {
          owner->OnClipboard(owner, cut ? TEdit::caCut : copy ? TEdit::caCopy : TEdit::caPaste, handled);
        });
        if (handled) {
          e->accept();
          return;
        }
      }
    }
    // A paste key never goes to Qt. PasteFromClipboard types the clipboard text through TypeText,
    // which honours read-only, the mask and MaxLength.
    if (owner && e->matches(QKeySequence::Paste)) {
      owner->PasteFromClipboard();
      e->accept();
      return;
    }
    // Under a mask, keys that change text are typed through the mask. Caret keys reach Qt.
    if (owner && HasEditMask(owner) && MaskedKey(e)) {
      e->accept();
      return;
    }
    QLineEdit::keyPressEvent(e);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (const uint16_t code = KeyCodeFromQt(e->key(), e->modifiers()); owner && owner->OnKeyUp && code) {
      uint16_t key = code;
      owner->Guarded([&] { owner->OnKeyUp(owner, key, ShiftFromQt(e->modifiers(), Qt::NoButton)); });
    }
    QLineEdit::keyReleaseEvent(e);
  }

 private:
  // The keys that change a masked text; the caret keys stay the line's own.
  bool MaskedKey(QKeyEvent* e) {
    if (e->matches(QKeySequence::Cut)) {
      owner->CutToClipboard();
      return true;
    }
    // Backspace, and Delete without Shift, clear under the mask with codes 8 and 127. If the mask
    // does not take the code, Qt's own handling runs.
    if (e->key() == Qt::Key_Backspace) return TypeUnderMask(owner, 8);
    if (e->key() == Qt::Key_Delete && !(e->modifiers() & Qt::ShiftModifier)) return TypeUnderMask(owner, 127);
    // Keys with no printable text, or with Ctrl or Alt, go to Qt, so shortcuts such as Ctrl+A keep
    // working.
    if (e->text().isEmpty() || !e->text()[0].isPrint() ||
        (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return false;
    // Each character of the key's text is typed under the mask. The key counts as taken even where
    // the mask refused a character.
    for (QChar c : e->text()) TypeUnderMask(owner, c.unicode());
    return true;
  }
  using Handler = std::function<void(TObject*, TMouseButton, TShiftState, int, int, bool&)>;
  bool MouseTaken(const Handler& h, QMouseEvent* e) {
    if (!h) return false;
    // Any button other than the right or the middle one counts as the left.
    const TMouseButton b = e->button() == Qt::RightButton ? mbRight : e->button() == Qt::MiddleButton ? mbMiddle : mbLeft;
    const QPoint p = e->position().toPoint();
    bool handled = false;
    owner->Guarded([&] { h(owner, b, ShiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y(), handled); });
    // Qt's own mouse handling is skipped only when the handler set handled.
    if (handled) e->accept();
    return handled;
  }
};

class MemoWidget : public QPlainTextEdit {
 public:
  TMemo* owner = nullptr;
  void SetMargins(int left, int top, int right, int bottom) {
    // The document margin is zeroed so the viewport margins alone set the text's inset.
    document()->setDocumentMargin(0);
    setViewportMargins(left, top, right, bottom);
  }

 protected:
  // Tab and Shift+Tab move the focus on, as in every field (no tab is
  // typed); OnKeyDown sees them first and may take them (Key 0).
  bool event(QEvent* e) override {
    // With setTabChangesFocus on, Qt's event() turns Tab into a focus move before keyPressEvent,
    // so OnKeyDown must see Tab here. Without an OnKeyDown handler, Tab goes straight to Qt.
    if (e->type() == QEvent::KeyPress && owner && owner->OnKeyDown) {
      auto* k = static_cast<QKeyEvent*>(e);
      if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) &&
          !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        uint16_t key = VK_TAB;
        TShiftState shift = ShiftFromQt(k->modifiers(), Qt::NoButton);
        // Backtab reaches the handler as VK_TAB with ssShift, the same as Shift+Tab.
        if (k->key() == Qt::Key_Backtab) shift |= ssShift;
        owner->Guarded([&] { owner->OnKeyDown(owner, key, shift); });
        if (key == 0) {
          e->accept();
          return true;
        }
      }
    }
    return QPlainTextEdit::event(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    // Keys without a virtual code skip OnKeyDown. A handler that sets Key to 0 takes the key.
    if (const uint16_t code = KeyCodeFromQt(e->key(), e->modifiers()); owner && owner->OnKeyDown && code) {
      uint16_t key = code;
      owner->Guarded([&] { owner->OnKeyDown(owner, key, ShiftFromQt(e->modifiers(), Qt::NoButton)); });
      if (key == 0) {
        e->accept();
        return;
      }
    }
    // Only Escape is offered to the form's cancel button; Enter in a memo starts a new line.
    if (e->key() == Qt::Key_Escape && FormTakesDialogKey(this, e)) {
      e->accept();
      return;
    }
    // A replacement character is cut to the room left under MaxLength, and control codes are
    // dropped.
    if (KeyPressTaken(e, owner, [this](TKeyChar ch) {
          if (ch >= 32) insertPlainText(Limited(QString(QChar(ch))));
        }))
      return;
    // A full memo takes no further character or line break.
    const bool types = !e->text().isEmpty() &&
                       (e->text()[0].isPrint() || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter);
    if (types && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && Room() <= 0) {
      e->accept();
      return;
    }
    QPlainTextEdit::keyPressEvent(e);
    // Escape is ignored after Qt's handling, so it goes on to the parent widgets.
    if (e->key() == Qt::Key_Escape) e->ignore();
  }
  // Pasted or dropped text is cut to the room left. Without a limit, or without text, Qt inserts
  // as usual.
  void insertFromMimeData(const QMimeData* source) override {
    if (!owner || owner->MaxLength() <= 0 || !source->hasText())
      return QPlainTextEdit::insertFromMimeData(source);
    insertPlainText(Limited(source->text()));
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    if (!owner || !owner->PopupMenu) return QPlainTextEdit::contextMenuEvent(e);
    owner->PopupMenu->PopupComponent = owner;
    const QPoint at = e->globalPos();
    owner->Guarded([&] { owner->PopupMenu->Popup(at.x(), at.y()); });
  }

 private:
  // Characters that may still come in place of the selection (MaxLength).
  int Room() const {
    if (!owner || owner->MaxLength() <= 0) return INT_MAX;
    // The selection's characters count as free because new text replaces them. MaxLength 10 with 8
    // characters held and 3 selected leaves 10 - (8 - 3) = 5.
    const int used = int(toPlainText().size() - textCursor().selectedText().size());
    return owner->MaxLength() - used;
  }
  QString Limited(QString text) const {
    // CR LF becomes one LF first, so each line break counts as one character, as Qt holds it.
    text.replace("\r\n", "\n");
    // A negative room gives an empty text rather than a negative left().
    return text.left(std::max(0, std::min<int>(Room(), int(text.size()))));
  }
};

// The items of a combo's list drawn as the closed combo draws its text, with
// the same routine: a tab is a column at the field's tab stops and nothing is
// cut. (Qt's menu-like list would take the text after a tab for a shortcut
// and push it to the list's right edge.)
class ComboItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  static constexpr int kPad = 4;  // on either side of the text
  // A tab moves on to the next column of eight "x" widths.
  static constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs;
  static int ItemWidth(const QFontMetrics& fm, const QString& text) {
    // The text is measured in a rectangle 2^20 px wide with tabs expanded, so the width covers the
    // whole text, tabs included, plus the padding on both sides.
    return fm.boundingRect(QRect(0, 0, 1 << 20, fm.height()), kFlags, text).width() + 2 * kPad;
  }
  // The one routine for an item's text, in the field and in the list.
  static void DrawText(QPainter* p, const QStyle* style, const QRect& r, Qt::LayoutDirection dir,
                       const QPalette& pal, bool enabled, const QString& text,
                       QPalette::ColorRole role = QPalette::NoRole) {
    const int flags =
        int(QStyle::visualAlignment(dir, Qt::AlignLeft | Qt::AlignVCenter)) | Qt::TextExpandTabs;
    style->drawItemText(p, r, flags, pal, enabled, text, role);
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QString text = o.text;
    // The text is cleared so the style draws only the cell's background, selection and focus.
    // DrawText then draws the text as the closed combo does.
    o.text.clear();
    QStyle* style = o.widget ? o.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);  // background and selection
    const bool selected = o.state & QStyle::State_Selected;
    p->setFont(o.font);
    DrawText(p, style, o.rect.adjusted(kPad, 0, -kPad, 0), o.direction, o.palette,
             o.state & QStyle::State_Enabled, text, selected ? QPalette::HighlightedText : QPalette::Text);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics fm(o.font);
    // At least the combo's item height (ItemHeight).
    return QSize(ItemWidth(fm, o.text), std::max(size.height(), fm.height() + 2));
  }
};

class ComboWidget : public QComboBox {
 public:
  TComboBox* owner = nullptr;
  // The filters of this combo's events read it at every event, also those its
  // own destruction sends (the field's focus-out): they go while it is whole.
  std::vector<QPointer<QObject>> fieldFilters;
  ComboWidget() { setMouseTracking(true); }
  // Filters whose widget has already deleted them are null through QPointer and are skipped.
  ~ComboWidget() override {
    for (const QPointer<QObject>& f : fieldFilters) delete f.data();
  }

  void DrawLabel(QPainter* p, const QRect& r) {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.rect = r;
    DrawLabel(p, opt);
  }
  // The style's label with the text drawn as the list draws its items.
  void DrawLabel(QPainter* p, QStyleOptionComboBox& opt) {
    const QString text = opt.currentText;
    // An editable combo shows its text in its line edit, and text without a tab draws the same
    // either way, so the style's label serves.
    if (opt.editable || !text.contains('\t'))
      return style()->drawControl(QStyle::CE_ComboBoxLabel, &opt, p, this);
    // The style draws the icon and frame with no text. The text then goes into the edit-field
    // rectangle, moved past the icon plus 4 px.
    opt.currentText.clear();
    style()->drawControl(QStyle::CE_ComboBoxLabel, &opt, p, this);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    if (!opt.currentIcon.isNull()) field.setLeft(field.left() + opt.iconSize.width() + 4);
    ComboItemDelegate::DrawText(p, style(), field.adjusted(1, 0, -1, 0), opt.direction, opt.palette,
                                opt.state & QStyle::State_Enabled, text);
  }
  // The popup frame is a direct QFrame child once Qt has made it. Looking it up this way never
  // makes the list, where view() might.
  bool ListMade() const { return findChild<QFrame*>(QString(), Qt::FindDirectChildrenOnly); }
  // The dropped-down list, made now if it is not yet (with the combo's font).
  QAbstractItemView* List() {
    const bool made = ListMade();
    // A font change held back by changeEvent is handed to QComboBox now, so the list is made with
    // the current font.
    if (fontPending_) {
      fontPending_ = false;
      QEvent change(QEvent::FontChange);
      QComboBox::changeEvent(&change);
    }
    QAbstractItemView* list = view();
    // A newly made list takes DroppedWidth as its minimum width. SetDroppedWidth sets it on a list
    // that already exists.
    if (!made && owner) list->setMinimumWidth(owner->DroppedWidth());
    // The delegate is set once, when the list has none of this kind.
    if (!dynamic_cast<ComboItemDelegate*>(itemDelegate())) setItemDelegate(new ComboItemDelegate(list));
    return list;
  }
  // The open list as wide as its widest item, up to the screen's width, and
  // kept on the screen.
  void WidenPopup() {
    QWidget* list = view()->window();
    int widest = 0;
    const QFontMetrics fm(view()->font());
    for (int i = 0; i < count(); ++i)
      widest = std::max(widest, ComboItemDelegate::ItemWidth(fm, itemText(i)));
    const QScreen* screen = list->screen() ? list->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen->availableGeometry();
    // The wanted width is the widest item plus the list window's frame and scroll bar (window
    // width minus viewport width), capped at the work area's width. Widest 300, window 220 and
    // viewport 200 give 320.
    const int want = std::min(widest + list->width() - view()->viewport()->width(), room.width());
    if (want <= list->width()) return;
    // The list keeps its left edge where it fits. It moves left so its right edge stays on the
    // screen, but never past the screen's left edge.
    const int x = std::max(room.left(), std::min(list->x(), room.left() + room.width() - want));
    list->setGeometry(x, list->y(), want, list->height());
  }
  QSize sizeHint() const override {
    // Size hints depend on the font, so a pending font change is applied first. This makes the
    // list.
    if (fontPending_) const_cast<ComboWidget*>(this)->List();
    return QComboBox::sizeHint();
  }
  QSize minimumSizeHint() const override {
    if (fontPending_) const_cast<ComboWidget*>(this)->List();
    return QComboBox::minimumSizeHint();
  }
  void showPopup() override {
    // The owner's DropDown runs before the list is made or shown, so it can still change the
    // items.
    if (owner) owner->Guarded([this] { owner->DropDown(); });
    List();
    QComboBox::showPopup();
    WidenPopup();
    // A list-only combo with no chosen item opens on no item, as the system's
    // list does; Qt's view would take its first row, which Enter then picks.
    if (!isEditable() && currentIndex() < 0) view()->setCurrentIndex(QModelIndex());
    // From here the combo sees the list's keys first; see eventFilter.
    view()->installEventFilter(this);
    LimitPopupRows();
    // Right alignment moves the list so its right edge meets the combo's right edge in screen
    // coordinates.
    if (owner && owner->DropDownRightAligned() && List()) {
      QWidget* list = List()->window();
      const int right = mapToGlobal(QPoint(width(), 0)).x();
      list->move(right - list->width(), list->y());
    }
  }
  // Styles that open the list over the combo show every item; the list
  // shows the drop-down count of items below the combo and scrolls the rest.
  void LimitPopupRows() {
    if (!view() || count() <= maxVisibleItems()) return;
    QWidget* list = view()->window();
    // Every row is taken to be as tall as row 0. An empty or unmeasurable row leaves the list as
    // Qt sized it.
    const int rowH = view()->sizeHintForRow(0);
    if (rowH <= 0) return;
    // The target height is the rows shown times the row height, plus the window's frame around the
    // viewport. 8 rows of 18 px with 4 px of frame give 148.
    const int h = maxVisibleItems() * rowH + list->height() - view()->viewport()->height();
    if (list->height() <= h) return;
    // The list is put just below the combo at that height and scrolled so the current item stays
    // in view.
    list->setGeometry(list->x(), mapToGlobal(QPoint(0, height())).y(), list->width(), h);
    view()->scrollTo(view()->currentIndex());
  }
  void hidePopup() override {
    QComboBox::hidePopup();
    if (owner) owner->Guarded([this] { owner->CloseUp(); });
  }
  // Keys in the open list: Enter on no item closes it and picks nothing; Tab
  // closes it and goes on to the combo, as the system's list does, where
  // Qt's list would keep it.
  bool eventFilter(QObject* o, QEvent* e) override {
    const bool press = e->type() == QEvent::KeyPress;
    // The ShortcutOverride before an Enter on no item is eaten too, so no shortcut claims it. Only
    // the press itself closes the list.
    if ((press || e->type() == QEvent::ShortcutOverride) && ListMade() && o == view()) {
      auto* k = static_cast<QKeyEvent*>(e);
      const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
      if (enter && !view()->currentIndex().isValid()) {
        if (press) hidePopup();
        return true;
      }
      if (press && (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)) {
        hidePopup();
        // A copy of the key is sent to the combo after the list closes, so it goes through the
        // combo's event() as a Tab pressed on the combo would.
        QKeyEvent again(k->type(), k->key(), k->modifiers(), k->text());
        QCoreApplication::sendEvent(this, &again);
        return true;
      }
    }
    return QComboBox::eventFilter(o, e);
  }

  // The focus went into the combo's own list, or came back from it.
  bool OwnListFocus(QFocusEvent* e) const {
    // The focus moving to or from the combo's popup is no leaving of the combo.
    if (e->reason() == Qt::PopupFocusReason) return true;
    QWidget* f = window()->focusWidget();
    if (f && f != this && (isAncestorOf(f) || (ListMade() && view()->isAncestorOf(f)))) return true;
    // The dropped list is a window of its own; the focus moving into it stays ours.
    QWidget* now = QApplication::focusWidget();
    // The dropped list is its own window, so the combo window's focus widget cannot show it. The
    // application's focus widget can.
    return now && ListMade() && view()->isAncestorOf(now);
  }

 protected:
  bool event(QEvent* e) override {
    // An input method's commit comes to the combo, which hands it to its field.
    if (owner && e->type() == QEvent::InputMethod && RefusePastBound(e, owner->PasteBound())) return true;
    // The typing field's limit is fitted before the combo passes an event on to it.
    if (owner && lineEdit() && FitLineLimitBefore(e, lineEdit(), owner->MaxLength())) return true;
    // An editor's Tab reaches the key stages instead of Qt's focus chain.
    if (owner && owner->ClaimsEditorKeys() && e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        // keyPressEvent is called directly, and returning true keeps QComboBox's event() from
        // moving the focus.
        keyPressEvent(k);
        return true;
      }
    }
    return QComboBox::event(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    const bool editor = owner && owner->ClaimsEditorKeys();
    if (owner) {
      TShiftState shift = ShiftFromQt(e->modifiers(), Qt::NoButton);
      if (e->key() == Qt::Key_Backtab) shift |= ssShift;
      uint16_t vk = KeyCodeFromQt(e->key(), e->modifiers());
      const uint16_t code = vk;
      // KeyDown may set vk to 0 to take the key.
      if (code != 0) owner->Guarded([&] { owner->KeyDown(vk, shift); });
      // A key is also ended when the handler has hidden the combo.
      if (code != 0 && (vk == 0 || isHidden())) {
        e->accept();
        return;
      }
    }
    // A paste key in the typing field goes through PasteClipboard, so the owner's Pasting and the
    // limit apply.
    if (lineEdit() && e->matches(QKeySequence::Paste)) {
      PasteClipboard();
      e->accept();
      return;
    }
    // A replacement goes into the field within MaxLength. In a list-only combo it is sent as a key
    // with that text, so Qt's keyboard search picks the matching item.
    const auto type = [this, e](TKeyChar ch) {
      if (lineEdit()) {
        if (ch >= 32) InsertWithinLimit(lineEdit(), owner->MaxLength(), QString(QChar(ch)));
      } else if (ch >= 32) {
        QKeyEvent replaced(QEvent::KeyPress, 0, e->modifiers(), QString(QChar(ch)));
        TypeInList(&replaced);
      }
    };
    // An editor combo (ClaimsEditorKeys) skips the form's buttons. Its Enter, Escape and Tab end
    // at the next step instead of reaching Qt.
    if (editor ? KeyPressTaken(e, owner, type) : KeyTaken(this, e, owner, type)) return;
    if (editor && (IsDialogKey(e) || e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)) {
      e->accept();
      return;
    }
    TypeInList(e);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    uint16_t vk = KeyCodeFromQt(e->key(), e->modifiers());
    if (owner && vk != 0) owner->Guarded([&] { owner->KeyUp(vk, ShiftFromQt(e->modifiers(), Qt::NoButton)); });
    QComboBox::keyReleaseEvent(e);
  }
  // The typing field's menu, whose Paste goes the way of the paste key.
  void contextMenuEvent(QContextMenuEvent* e) override {
    if (!lineEdit()) return QComboBox::contextMenuEvent(e);
    QMenu* menu = lineEdit()->createStandardContextMenu();
    RouteMenuAction(menu, QKeySequence::Paste, this, [this] { PasteClipboard(); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
  }
  // Every paste of the clipboard into the typing field: the owner sees (and
  // may refuse or change) what is pasted.
  void PasteClipboard() {
    // Read-only or no typing field: the paste does nothing.
    if (!lineEdit() || lineEdit()->isReadOnly()) return;
    std::string text = FromQ(QApplication::clipboard()->text());
    bool paste = true;
    if (owner) owner->Guarded([&] { paste = owner->Pasting(text); });
    // The field and the combo's visibility are checked again because the owner's handler ran in
    // between. MaxLength 0 inserts the whole text.
    if (paste && lineEdit() && !isHidden()) InsertWithinLimit(lineEdit(), owner ? owner->MaxLength() : 0, ToQ(text));
  }
  void wheelEvent(QWheelEvent* e) override {
    bool handled = false;
    // Only the sign of the vertical turn reaches Wheel: down is -1, and up or a purely horizontal
    // turn is +1.
    if (owner) owner->Guarded([&] { handled = owner->Wheel(e->angleDelta().y() < 0 ? -1 : 1); });
    if (handled) {
      e->accept();
      return;
    }
    QComboBox::wheelEvent(e);
  }
  void paintEvent(QPaintEvent* e) override {
    // Without owner painting, Qt paints, except for a list-only combo whose text holds a tab.
    if (!owner || !owner->SelfPainted()) {
      if (isEditable() || !currentText().contains('\t')) return QComboBox::paintEvent(e);
      // As Qt paints it, with the field's text drawn as the list's items.
      QStylePainter painter(this);
      painter.setPen(palette().color(QPalette::Text));
      QStyleOptionComboBox opt;
      initStyleOption(&opt);
      painter.drawComplexControl(QStyle::CC_ComboBox, opt);
      DrawLabel(&painter, opt);
      return;
    }
    QPainter p(this);
    // The owner paints through its canvas, bound to this painter for the widget's size and unbound
    // afterwards.
    owner->Canvas().Bind(&p, nullptr, width(), height());
    owner->Guarded([this] { owner->PaintCombo(owner->Canvas()); });
    owner->Canvas().Unbind();
  }
  void enterEvent(QEnterEvent* e) override {
    QComboBox::enterEvent(e);
    if (owner) owner->Guarded([this] { owner->MouseEnter(); });
  }
  void leaveEvent(QEvent* e) override {
    QComboBox::leaveEvent(e);
    if (owner) owner->Guarded([this] { owner->MouseLeave(); });
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    QComboBox::mouseMoveEvent(e);
    const QPoint pt = e->position().toPoint();
    if (owner)
      owner->Guarded([&] { owner->MouseMove(ShiftFromQt(e->modifiers(), e->buttons()), pt.x(), pt.y()); });
  }
  void focusInEvent(QFocusEvent* e) override {
    QComboBox::focusInEvent(e);
    // Focus coming back from the combo's own popup does not count as entering again.
    if (owner && e->reason() != Qt::PopupFocusReason) owner->Guarded([this] { owner->FocusEnter(); });
  }
  void focusOutEvent(QFocusEvent* e) override {
    QComboBox::focusOutEvent(e);
    if (owner && !OwnListFocus(e)) owner->Guarded([this] { owner->FocusExit(); });
  }
  void changeEvent(QEvent* e) override {
    // Qt makes the list on each font change; a list-only combo's list waits
    // for its first use instead, as most are never dropped down.
    if (e->type() == QEvent::FontChange && !lineEdit() && !ListMade()) {
      fontPending_ = true;
      QWidget::changeEvent(e);
      return;
    }
    QComboBox::changeEvent(e);
    // The owner hears of enabling and disabling after Qt has applied it.
    if (owner && e->type() == QEvent::EnabledChange) owner->Guarded([this] { owner->EnabledChanged(); });
  }

 private:
  // The combo's own key handling; a key that changes the item of a list-only
  // combo without the combo reporting it counts as the user's choice.
  void TypeInList(QKeyEvent* e) {
    // picked_ is cleared first and set when Qt emits activated, so Picked is not reported twice
    // for one key.
    const int before = currentIndex();
    picked_ = false;
    QComboBox::keyPressEvent(e);
    if (owner && !isEditable() && currentIndex() != before && !picked_)
      owner->Guarded([this] { owner->Picked(currentIndex()); });
  }

 public:
  bool picked_ = false;  // the combo reported a choice itself
  // Qt completes typed text from the items; off, the typing field keeps
  // exactly what was typed.
  bool autoComplete_ = true;
  void ApplyAutoComplete() {
    QLineEdit* field = lineEdit();
    // Nothing changes when there is no typing field, or when the field already has a completer
    // exactly when one is wanted.
    if (!field || autoComplete_ == (field->completer() != nullptr)) return;
    if (!autoComplete_) {
      // Without a completer the field completes nothing, so a typed prefix of an item stays as
      // typed.
      setCompleter(nullptr);
      return;
    }
    // As Qt makes it for a new typing field.
    auto* completer = new QCompleter(model(), field);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    setCompleter(completer);
  }

 private:
  bool fontPending_ = false;  // a font change the list has not had
};

}  // namespace

// Finds the menu action whose shortcut text after the tab is one of the platform's bindings for
// Key, such as "Paste\tCtrl+V" for Paste. Run then replaces what the action did. Returns false,
// leaving the menu as Qt made it, when no action matches.
bool RouteMenuAction(QMenu* Menu, QKeySequence::StandardKey Key, QObject* Context, std::function<void()> Run) {
  // The action is found by its shortcut, shown after a tab.
  const QList<QKeySequence> bindings = QKeySequence::keyBindings(Key);
  for (QAction* a : Menu->actions()) {
    const qsizetype tab = a->text().indexOf('\t');
    if (tab < 0 || !bindings.contains(QKeySequence(a->text().mid(tab + 1), QKeySequence::NativeText))) continue;
    // Every receiver is disconnected, Qt's own included, so Run replaces the action instead of
    // running after it.
    QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
    QObject::connect(a, &QAction::triggered, Context, [Run = std::move(Run)] { Run(); });
    return true;
  }
  return false;
}

namespace {

// Qt's limit of Edit, set without losing the selection or the caret.
void SetQtLimit(QLineEdit* Edit, int limit) {
  if (Edit->maxLength() == limit) return;
  // Qt sets the text anew with a new limit, which drops the selection and puts
  // the caret at the end: typing would then go there, not over the selection.
  const int caret = Edit->cursorPosition();
  // The anchor is the end of the selection away from the caret. Text "hello" selected from 1 to 4
  // with the caret at 4 gives anchor 1, and setSelection(1, 3) restores it.
  int anchor = caret;
  if (Edit->hasSelectedText())
    anchor = caret == Edit->selectionStart() ? Edit->selectionEnd() : Edit->selectionStart();
  Edit->setMaxLength(limit);
  const int size = int(Edit->text().size());
  // The caret is clamped to the text Qt holds once the limit is set.
  if (anchor != caret && anchor <= size) Edit->setSelection(anchor, std::min(caret, size) - anchor);
  else Edit->setCursorPosition(std::min(caret, size));
}

// The text a key types into a line edit as Qt takes it (empty for none).
QString TypedText(const QKeyEvent* k) {
  // Keypad and group-switch modifiers do not count. Ctrl and Ctrl+Shift chords are shortcuts and
  // type nothing, while Ctrl+Alt (AltGr) still types.
  const Qt::KeyboardModifiers mods = k->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
  if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)) return {};
  const QString t = k->text();
  if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127) return {};
  return t;
}

}  // namespace

// Returns the longest start of Coming that fits under limit n once Replaced of the Held characters
// go, never ending inside a surrogate pair. An n of 0 or less means no limit. If at least the
// first character's length is replaced, that character always fits, so overtyping works in a full
// field. With n 5 and Held 5, Coming "ab" gives nothing when Replaced is 0, and "a" when Replaced
// is 1.
QString FitComing(const QString& Coming, int n, int Held, int Replaced) {
  if (n <= 0 || Coming.isEmpty()) return Coming;
  qsizetype room = qsizetype(n) - (qsizetype(Held) - Replaced);
  // The first character is two code units when Coming starts with a surrogate pair.
  const qsizetype first = Coming.size() > 1 && Coming.at(0).isHighSurrogate() && Coming.at(1).isLowSurrogate() ? 2 : 1;
  if (first <= Replaced) room = std::max(room, first);
  if (room >= Coming.size()) return Coming;
  if (room <= 0) return {};
  // A cut that would split a pair stops before its high half. Room 3 with a pair at units 2 and 3
  // keeps 2 units.
  const qsizetype cut = Coming.at(room - 1).isHighSurrogate() && Coming.at(room).isLowSurrogate() ? room - 1 : room;
  return Coming.left(cut);
}

void FitLineLimit(QLineEdit* Edit, int n, int coming) {
  // QtMaxLength gets n and the larger of the held length and the coming length.
  SetQtLimit(Edit, QtMaxLength(n, std::max(int(Edit->text().size()), coming)));
}

// Cuts an input method's commit to what fits. The replacement range it names counts as freed only
// when it lies inside the text left once the selection goes.
void FitCommit(QInputMethodEvent* e, int n, int Held, int SelStart, int SelLength) {
  const QString commit = e->commitString();
  if (n <= 0 || commit.isEmpty()) return;
  // The range is the caret's once the selection has gone; one outside the text removes nothing.
  int replaced = SelLength;
  const int from = std::max(0, SelStart + e->replacementStart());
  if (e->replacementLength() > 0 && from + e->replacementLength() <= Held - SelLength)
    replaced += e->replacementLength();
  const QString fitted = FitComing(commit, n, Held, replaced);
  // A commit that fits whole is left untouched.
  if (fitted.size() == commit.size()) return;
  // An empty fit drops the replacement range along with the commit, so nothing of the held text is
  // removed.
  if (fitted.isEmpty()) e->setCommitString(QString());
  else e->setCommitString(fitted, e->replacementStart(), e->replacementLength());
}

void InsertWithinLimit(QLineEdit* Edit, int n, const QString& Text) {
  const QString fitted = FitComing(Text, n, int(Edit->text().size()), Edit->selectionLength());
  // When nothing fits, nothing changes and the selection stays. An empty Text with a selection
  // goes on, so insert("") deletes the selection.
  if (fitted.isEmpty() && (!Text.isEmpty() || !Edit->hasSelectedText())) return;
  // Qt's limit is fitted to the held text before the already-fitted text goes in.
  FitLineLimit(Edit, n);
  Edit->insert(fitted);
}

// Refuses text longer than Bound coming by a drop, the X11 selection's middle-click paste or an
// input-method commit, and returns true for a refused event. A Bound of 0 or less refuses nothing.
// Drag moves are ignored silently; a refused drop or paste beeps.
bool RefusePastBound(QEvent* e, int Bound) {
  if (Bound <= 0) return false;
  const auto past = [Bound](const QMimeData* data) { return data && data->hasText() && data->text().size() > Bound; };
  switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      auto* d = static_cast<QDropEvent*>(e);
      if (!past(d->mimeData())) return false;
      d->ignore();
      if (e->type() == QEvent::Drop) plat::MessageBeep();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      QClipboard* clip = QGuiApplication::clipboard();
      if (static_cast<QMouseEvent*>(e)->button() != Qt::MiddleButton || !clip->supportsSelection() ||
          clip->text(QClipboard::Selection).size() <= Bound)
        return false;
      plat::MessageBeep();
      e->accept();
      return true;
    }
    case QEvent::InputMethod:
      if (static_cast<QInputMethodEvent*>(e)->commitString().size() <= Bound) return false;
      plat::MessageBeep();
      e->accept();
      return true;
    default: return false;
  }
}

// Runs before the edit handles an event. It sets Qt's maxLength so that what Qt inserts itself
// stops where FitComing would. It returns true only for a typed key that must be dropped whole.
bool FitLineLimitBefore(QEvent* e, QLineEdit* Edit, int n) {
  if (n <= 0) return false;
  // What Qt is to put in where nothing is replaced, when known: Qt's limit
  // then cuts it where FitComing does, never inside a surrogate pair.
  QString coming;
  switch (e->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->matches(QKeySequence::Paste)) break;  // the control's paste holds the limit
      const QString typed = TypedText(k);
      // Read-only, or a key that types nothing: the event passes with no limit change.
      if (typed.isEmpty() || Edit->isReadOnly()) return false;
      if (!Edit->hasSelectedText()) {
        coming = typed;
        break;
      }
      // Qt would put it in the selection's place even where it parts a pair.
      if (FitComing(typed, n, int(Edit->text().size()), Edit->selectionLength()).size() < typed.size()) {
        // The key is dropped whole rather than typed shortened.
        e->accept();
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease:  // the selection's paste of X11, with nothing selected
      if (static_cast<QMouseEvent*>(e)->button() != Qt::MiddleButton) return false;
      // Without a selection clipboard, or in a read-only field, nothing comes, and only the limit
      // is refitted.
      if (QGuiApplication::clipboard()->supportsSelection() && !Edit->isReadOnly())
        coming = QGuiApplication::clipboard()->text(QClipboard::Selection);
      break;
    case QEvent::Drop: {
      const QMimeData* data = static_cast<QDropEvent*>(e)->mimeData();
      if (data && data->hasText()) coming = data->text();
      break;
    }
    case QEvent::InputMethod:
      FitCommit(static_cast<QInputMethodEvent*>(e), n, int(Edit->text().size()),
                Edit->hasSelectedText() ? Edit->selectionStart() : Edit->cursorPosition(), Edit->selectionLength());
      break;
    // A context menu may lead to a paste, so the limit is fitted with nothing known to come.
    case QEvent::ContextMenu: break;
    default: return false;
  }
  // Only then: a new limit clears Qt's undo, which so keeps a shortening's.
  FitLineLimit(Edit, n);
  const int held = int(Edit->text().size());
  const QString fitted = FitComing(coming, n, held, 0);
  // When the coming text does not fit whole, Qt's limit drops to the held length plus what fits.
  // With n 10 and 9 held, an incoming surrogate pair fits not at all, so the limit becomes 9 and
  // Qt inserts nothing.
  if (fitted.size() < coming.size()) SetQtLimit(Edit, held + int(fitted.size()));
  return false;
}

// ---- TLabel -----------------------------------------------------------------

bool IsAccel(TKeyChar Ch, const std::string& Caption) {
  // Only the first single '&' counts, and "&&" is skipped as a literal. Matching is ASCII and
  // case-blind: "&Open" matches 'o' and 'O', and a non-ASCII accelerator never matches.
  for (size_t i = 0; i + 1 < Caption.size(); ++i) {
    if (Caption[i] != '&') continue;
    if (Caption[i + 1] == '&') {
      ++i;
      continue;
    }
    const auto c = static_cast<unsigned char>(Caption[i + 1]);
    return c < 0x80 && Ch < 0x80 && std::toupper(c) == std::toupper(int(Ch));
  }
  return false;
}

TLabel::TLabel(TWinControl* AParent) : TControl(AParent, new LabelWidget()) {
  SetParent(AParent);
  // The alignment is applied and the size measured once the widget has its parent.
  ApplyAlignment();
  AdjustBounds();
}

void TLabel::SetCaption(const std::string& s) {
  caption_ = s;
  static_cast<QLabel*>(Handle())->setText(ToQ(s));
  AdjustBounds();
}

void TLabel::SetFocusControl(TWinControl* c) {
  focusControl_ = c;
  // The label forgets its focus control when that control is freed. The check keeps an earlier
  // control's notice from clearing a later target.
  FreeNotification(c, this, [this, c] {
    if (focusControl_ == c) focusControl_ = nullptr;
  });
}

// The focus moves only for an enabled label that shows accelerators, whose caption's accelerator
// matches, and whose focus control can take the focus. True tells the caller the key was used.
bool TLabel::DialogChar(TKeyChar ch) {
  if (!focusControl_ || !Enabled() || !showAccelChar_ || !IsAccel(ch, caption_) || !focusControl_->CanFocus())
    return false;
  focusControl_->SetFocus();
  return true;
}

void TLabel::SetShowAccelChar(bool v) {
  showAccelChar_ = v;
  static_cast<LabelWidget*>(Handle())->showAccel = v;
  Handle()->update();
  AdjustBounds();
}

void TLabel::SetEndEllipsis(bool v) {
  endEllipsis_ = v;
  static_cast<LabelWidget*>(Handle())->endEllipsis = v;
  Handle()->update();
}

void TLabel::SetAutoSize(bool v) {
  if (!v) SettleBounds();  // the size measured while it was on stays
  autoSize_ = v;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool v) {
  wordWrap_ = v;
  static_cast<QLabel*>(Handle())->setWordWrap(v);
  AdjustBounds();
}

void TLabel::SetAlignment(TAlignment a) {
  alignment_ = a;
  ApplyAlignment();
}

void TLabel::SetLayout(TTextLayout l) {
  layout_ = l;
  ApplyAlignment();
}

void TLabel::ApplyAlignment() {
  Qt::Alignment al = alignment_ == taCenter ? Qt::AlignHCenter : alignment_ == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
  al |= layout_ == tlCenter ? Qt::AlignVCenter : layout_ == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
  static_cast<QLabel*>(Handle())->setAlignment(al);
}

void TLabel::SetTransparent(bool v) {
  transparent_ = v;
  ApplyColor();
}

void TLabel::ApplyColor() {
  if (transparent_) {
    Handle()->setAutoFillBackground(false);
    return;
  }
  TControl::ApplyColor();
}

void TLabel::AdjustBounds() {
  if (!autoSize_) return;
  // While the label is hidden, measuring waits; boundsPending_ marks it for ApplyPendingBounds.
  if (!Handle()->isVisible()) {
    boundsPending_ = true;
    return;
  }
  Measure();
}

void TLabel::ApplyPendingBounds() { Measure(); }

void TLabel::Measure() {
  boundsPending_ = false;
  auto* l = static_cast<LabelWidget*>(Handle());
  QFontMetrics fm(l->font());
  const int accel = l->AccelFlag();
  // Wrapped: the width stays, and the height becomes that of the text wrapped in it, at least one
  // line.
  if (wordWrap_) {
    QRect r = fm.boundingRect(QRect(0, 0, std::max(1, Width()), 100000), Qt::TextWordWrap | accel, l->text());
    l->resize(Width(), std::max(fm.height(), r.height()));
  } else {
    // Unwrapped: the width is the widest line's and the height one font line per line. "a\nbcd"
    // takes the width of "bcd" and two line heights.
    QStringList lines = l->text().split('\n');
    int w = 0;
    for (const QString& s : lines) w = std::max(w, fm.size(accel, s).width());
    l->resize(w, fm.height() * int(std::max<qsizetype>(1, lines.size())));
  }
}

// ---- TLinkLabel ---------------------------------------------------------------

TLinkLabel::TLinkLabel(TWinControl* AParent) : TControl(AParent, new QLabel()) {
  auto* l = static_cast<QLabel*>(Handle());
  // Links are rich text, but Qt opens none; each click goes to OnLinkClick.
  l->setTextFormat(Qt::RichText);
  l->setOpenExternalLinks(false);
  l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  QObject::connect(l, &QLabel::linkActivated, SignalContext(this), [this](const QString& link) {
    std::string s = FromQ(link);
    Guarded([&] {
      if (OnLinkClick) OnLinkClick(this, s, sltURL);
    });
  });
  SetParent(AParent);
}

void TLinkLabel::SetCaption(const std::string& s) {
  caption_ = s;
  // Plain parts of the caption are shown as they are; only <a> is markup.
  QString in = ToQ(s), out;
  int pos = 0, n = 0;
  while (true) {
    // Each "<a ...>text</a>" is rebuilt with its text and href escaped. An "<a" with no closing
    // "</a>", and all after it, shows as escaped text.
    int a = in.indexOf("<a", pos, Qt::CaseInsensitive);
    int e = a < 0 ? -1 : in.indexOf("</a>", a, Qt::CaseInsensitive);
    if (a < 0 || e < 0) break;
    out += in.mid(pos, a - pos).toHtmlEscaped();
    QString tag = in.mid(a, e + 4 - a);
    int gt = tag.indexOf('>');
    QString head = tag.left(gt), text = tag.mid(gt + 1, tag.size() - gt - 1 - 4);
    QString href = text;
    // The href is the first quoted value after "href", or the link's text when there is none.
    int h = head.indexOf("href", 0, Qt::CaseInsensitive);
    if (h >= 0) {
      int q1 = head.indexOf('"', h);
      int q2 = q1 < 0 ? -1 : head.indexOf('"', q1 + 1);
      if (q2 > q1) href = head.mid(q1 + 1, q2 - q1 - 1);
    }
    out += "<a href=\"" + href.toHtmlEscaped() + "\">" + text.toHtmlEscaped() + "</a>";
    pos = e + 4;
    ++n;
  }
  out += in.mid(pos).toHtmlEscaped();
  auto* l = static_cast<QLabel*>(Handle());
  l->setText(out);
  // The label takes the size its new text asks for.
  l->resize(l->sizeHint());
}

// Clicks the n-th link, counted from 0 as SetCaption finds them, by calling OnLinkClick with its
// href. An n past the last link does nothing.
void TLinkLabel::ClickLink(int n) {
  QString in = ToQ(caption_);
  int pos = 0;
  for (int i = 0;; ++i) {
    int a = in.indexOf("<a", pos, Qt::CaseInsensitive);
    int e = a < 0 ? -1 : in.indexOf("</a>", a, Qt::CaseInsensitive);
    if (a < 0 || e < 0) return;
    if (i == n) {
      QString tag = in.mid(a, e - a);
      int gt = tag.indexOf('>');
      QString head = tag.left(gt), link = tag.mid(gt + 1);
      int h = head.indexOf("href", 0, Qt::CaseInsensitive);
      if (h >= 0) {
        int q1 = head.indexOf('"', h);
        int q2 = q1 < 0 ? -1 : head.indexOf('"', q1 + 1);
        if (q2 > q1) link = head.mid(q1 + 1, q2 - q1 - 1);
      }
      if (OnLinkClick) OnLinkClick(this, FromQ(link), sltURL);
      return;
    }
    pos = e + 4;
  }
}

// ---- TButton ------------------------------------------------------------------

TButton::TButton(TWinControl* AParent) : TWinControl(AParent, new ButtonWidget()) {
  auto* b = static_cast<ButtonWidget*>(Handle());
  b->owner = this;
  // With autoDefault off, a focused button never becomes the default. Default and cancel go
  // through the dialog-key handler below.
  b->setAutoDefault(false);
  QObject::connect(b, &QPushButton::clicked, SignalContext(this), [this] { Guarded([this] { Click(); }); });
  RegisterDialogKeyHandler(b, [this](int key, TShiftState shift) {
    // Enter or Escape with Shift, Alt or Ctrl is left to others.
    if (shift & (ssShift | ssAlt | ssCtrl)) return false;
    // Escape clicks a cancel button, or one whose modal result is mrCancel.
    if (key == 27 && (cancel_ || modalResult_ == mrCancel)) {
      Guarded([this] { Click(); });
      return true;
    }
    if (key == 13 && default_) {
      // A focused push button takes Enter itself.
      TForm* f = ParentForm();
      TControl* active = f ? f->ActiveControl() : nullptr;
      if (active && active != this && dynamic_cast<TButton*>(active)) return false;
      Guarded([this] { Click(); });
      return true;
    }
    return false;
  });
  SetWidth(75);
  SetHeight(25);
  SetParent(AParent);
}

std::string TButton::Caption() const { return FromQ(static_cast<QPushButton*>(Handle())->text()); }
void TButton::SetCaption(const std::string& s) { static_cast<QPushButton*>(Handle())->setText(ToQ(s)); }

void TButton::Click() {
  // The form's modal result is set before the click handlers run, so they already see it.
  if (modalResult_ != mrNone)
    if (TForm* f = ParentForm()) f->SetModalResult(modalResult_);
  TControl::Click();
}

// ---- TEdit --------------------------------------------------------------------

TEdit::TEdit(TWinControl* AParent) : TWinControl(AParent, new EditWidget()) {
  auto* e = static_cast<EditWidget*>(Handle());
  e->owner = this;
  // Limit 0, so no limit until SetMaxLength.
  e->setMaxLength(QtMaxLength(0));
  QObject::connect(e, &QLineEdit::textChanged, SignalContext(this), [this] { Fire(OnChange); });
  SetWidth(121);
  SetHeight(21);
  SetParent(AParent);
}

std::string TEdit::Caption() const { return FromQ(static_cast<QLineEdit*>(Handle())->text()); }

void TEdit::SetCaption(const std::string& s) {
  QString t = ToQ(s);
  // Case and mask are applied as typing would apply them.
  if (charCase_ == ecUpperCase) t = t.toUpper();
  else if (charCase_ == ecLowerCase) t = t.toLower();
  t = ToQ(TextUnderMask(this, FromQ(t)));
  CodeChange code(this);
  // The limit holds for typing and pasting only: a stored value longer than
  // it is shown whole, so that a check can name it rather than a cut hide it.
  auto* e = static_cast<QLineEdit*>(Handle());
  // Qt's limit is widened for the whole text, the text is set, and the limit is fitted back to the
  // held length.
  FitLineLimit(e, maxLength_, int(t.size()));
  e->setText(t);
  FitLineLimit(e, maxLength_);
}

void TEdit::SetMaxLength(int n) {
  maxLength_ = std::max(0, n);
  FitLineLimit(static_cast<QLineEdit*>(Handle()), maxLength_);
}

void TEdit::SetCharCase(TEditCharCase c) {
  charCase_ = c;
  auto* e = static_cast<QLineEdit*>(Handle());
  // The old validator is deleted before the new one is set; each is parented to the edit.
  delete e->validator();
  e->setValidator(c == ecNormal ? nullptr : new UpperValidator(e, c == ecUpperCase));
  // Text already held is recased at once.
  if (c != ecNormal) SetCaption(Caption());
}

bool TEdit::ReadOnly() const { return static_cast<QLineEdit*>(Handle())->isReadOnly(); }
void TEdit::SetReadOnly(bool v) { static_cast<QLineEdit*>(Handle())->setReadOnly(v); }

void TEdit::SetPasswordChar(char c) {
  static_cast<QLineEdit*>(Handle())->setEchoMode(c ? QLineEdit::Password : QLineEdit::Normal);
}

void TEdit::SetColor(TColor c) {
  TControl::SetColor(c);
  SetBaseColor(Handle(), c);
}

void TEdit::SelectAll() { static_cast<QLineEdit*>(Handle())->selectAll(); }
int TEdit::SelStart() const {
  auto* e = static_cast<QLineEdit*>(Handle());
  // Without a selection, SelStart is the caret's position.
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}
void TEdit::SetSelStart(int pos) { static_cast<QLineEdit*>(Handle())->setCursorPosition(pos); }
int TEdit::SelLength() const { return int(static_cast<QLineEdit*>(Handle())->selectedText().size()); }
std::string TEdit::SelText() const { return FromQ(static_cast<QLineEdit*>(Handle())->selectedText()); }
void TEdit::SetSelection(int start, int length) {
  auto* e = static_cast<QLineEdit*>(Handle());
  // A zero or negative length only moves the caret.
  if (length > 0) e->setSelection(start, length);
  else e->setCursorPosition(start);
}

TAlignment TEdit::Alignment() const {
  const Qt::Alignment a = static_cast<QLineEdit*>(Handle())->alignment();
  return (a & Qt::AlignRight) ? taRightJustify : (a & Qt::AlignHCenter) ? taCenter : taLeftJustify;
}
void TEdit::SetAlignment(TAlignment a) {
  const Qt::Alignment h = a == taRightJustify ? Qt::AlignRight
                          : a == taCenter     ? Qt::AlignHCenter
                                              : Qt::AlignLeft;
  static_cast<QLineEdit*>(Handle())->setAlignment(h | Qt::AlignVCenter);
}

void TEdit::SetTextMargins(int left, int top, int right, int bottom) {
  static_cast<QLineEdit*>(Handle())->setTextMargins(left, top, right, bottom);
}

void TEdit::Backspace() {
  auto* e = static_cast<QLineEdit*>(Handle());
  // When TypeUnderMask does not take code 8, Qt's own backspace runs.
  if (!e->isReadOnly() && !TypeUnderMask(this, 8)) e->backspace();
}

// The character index at x, read on the control's middle line.
int TEdit::CharFromPos(int x) const { return static_cast<QLineEdit*>(Handle())->cursorPositionAt(QPoint(x, Height() / 2)); }

void TEdit::CutToClipboard() {
  auto* e = static_cast<QLineEdit*>(Handle());
  if (!HasEditMask(this)) return e->cut();
  // A masked text keeps its length: the cut part goes back to blanks.
  e->copy();
  if (e->hasSelectedText()) TypeUnderMask(this, 127);
}
void TEdit::CopyToClipboard() { static_cast<QLineEdit*>(Handle())->copy(); }
// A paste types the clipboard text, so read-only, the mask and MaxLength apply as they do to
// typing.
void TEdit::PasteFromClipboard() { TypeText(plat::ClipboardText()); }

void TEdit::TypeText(const std::string& s) {
  auto* e = static_cast<QLineEdit*>(Handle());
  if (e->isReadOnly()) return;
  // Unmasked text goes in cut to the limit. Masked text goes in one printable character at a time.
  if (!HasEditMask(this)) return InsertWithinLimit(e, maxLength_, ToQ(s));
  for (QChar c : ToQ(s))
    if (c.isPrint()) TypeUnderMask(this, c.unicode());
}

// ---- TMemo --------------------------------------------------------------------

class TMemo::LinesImpl : public TStrings {
 public:
  explicit LinesImpl(TMemo* m) : memo(m) {}
  TMemo* memo;
  // Through the memo's text, so that a rich edit's kept line breaks count.
  QStringList Read() const {
    QString t = ToQ(memo->Caption());
    if (t.isEmpty()) return {};
    // CR LF, CR and LF all split lines, and a final break makes no empty last line. "a\r\nb\r\n"
    // gives "a" and "b"; "a\r\n\r\n" gives "a" and "".
    static const QRegularExpression kBreak("\r\n|\r|\n");
    QStringList l = t.split(kBreak);
    if (t.endsWith('\n') || t.endsWith('\r')) l.removeLast();
    return l;
  }
  // Every change rewrites the whole text joined by CR LF through SetCaption, which also scrolls
  // the view back to its start.
  void Write(const QStringList& l) { memo->SetCaption(FromQ(l.join("\r\n"))); }
  int Count() const override { return int(Read().size()); }
  std::string Get(int i) const override {
    QStringList l = Read();
    return i >= 0 && i < l.size() ? FromQ(l[i]) : std::string();
  }
  // An index out of range changes no line, yet the text is still written back.
  void Put(int i, const std::string& s) override {
    QStringList l = Read();
    if (i >= 0 && i < l.size()) l[i] = ToQ(s);
    Write(l);
  }
  void Insert(int i, const std::string& s) override {
    QStringList l = Read();
    // An index past either end inserts at the nearer end.
    l.insert(std::clamp<qsizetype>(i, 0, l.size()), ToQ(s));
    Write(l);
  }
  void Delete(int i) override {
    QStringList l = Read();
    if (i >= 0 && i < l.size()) l.removeAt(i);
    Write(l);
  }
  void Clear() override { Write({}); }
};

TMemo::TMemo(TWinControl* AParent) : TWinControl(AParent, new MemoWidget()), lines_(new LinesImpl(this)) {
  auto* m = static_cast<MemoWidget*>(Handle());
  m->owner = this;
  // Tab moves the focus instead of typing a tab. MemoWidget::event shows it to OnKeyDown first.
  m->setTabChangesFocus(true);
  QObject::connect(m, &QPlainTextEdit::textChanged, SignalContext(this), [this] { Fire(OnChange); });
  SetWidth(185);
  SetHeight(89);
  SetParent(AParent);
}

TMemo::~TMemo() = default;

std::string TMemo::Caption() const { return FromQ(static_cast<QPlainTextEdit*>(Handle())->toPlainText()); }

void TMemo::SetCaption(const std::string& s) {
  QString t = ToQ(s);
  // Every break becomes LF, Qt's one break, so Caption returns LF-only text afterwards.
  t.replace("\r\n", "\n");
  t.replace('\r', '\n');
  CodeChange code(this);
  auto* m = static_cast<QPlainTextEdit*>(Handle());
  m->setPlainText(t);
  // New text shows from its start, wherever the old one was scrolled to.
  m->horizontalScrollBar()->setValue(0);
  m->verticalScrollBar()->setValue(0);
}

TStrings& TMemo::Lines() { return *lines_; }
bool TMemo::ReadOnly() const { return static_cast<QPlainTextEdit*>(Handle())->isReadOnly(); }
void TMemo::SetReadOnly(bool v) { static_cast<QPlainTextEdit*>(Handle())->setReadOnly(v); }
void TMemo::SetWordWrap(bool v) {
  static_cast<QPlainTextEdit*>(Handle())->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}
void TMemo::SetScrollBars(TScrollStyle s) {
  auto* m = static_cast<QPlainTextEdit*>(Handle());
  // Each bar is either always shown or never.
  m->setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAlwaysOn
                                                               : Qt::ScrollBarAlwaysOff);
  m->setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAlwaysOff);
}
// Only stored here; MemoWidget reads it each time text comes in.
void TMemo::SetMaxLength(int n) { maxLength_ = std::max(0, n); }
void TMemo::SelectAll() { static_cast<QPlainTextEdit*>(Handle())->selectAll(); }
void TMemo::SetTextMargins(int left, int top, int right, int bottom) {
  static_cast<MemoWidget*>(Handle())->SetMargins(left, top, right, bottom);
}
void TMemo::SetColor(TColor c) {
  TControl::SetColor(c);
  SetBaseColor(Handle(), c);
}

// ---- TComboBox ----------------------------------------------------------------

// Hands a double-click on a combo box or its typing field to the control, and
// keeps the field's limit and paste bound before what the field takes itself
// (a drop, the selection's paste).
class ComboFieldFilter : public QObject {
 public:
  ComboFieldFilter(QObject* parent, ComboWidget* combo) : QObject(parent), combo_(combo) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Once the owner is gone (its destructor clears it), every event passes.
    if (!combo_ || !combo_->owner) return false;
    // Bound and limit apply only to the typing field. A double-click on either watched widget goes
    // to DblClick and no further.
    if (watched == combo_->lineEdit() && RefusePastBound(e, combo_->owner->PasteBound())) return true;
    if (watched == combo_->lineEdit() && FitLineLimitBefore(e, combo_->lineEdit(), combo_->owner->MaxLength()))
      return true;
    if (e->type() != QEvent::MouseButtonDblClick) return false;
    TComboBox* o = combo_->owner;
    o->Guarded([o] { o->DblClick(); });
    return true;
  }

 private:
  QPointer<ComboWidget> combo_;
};

class TComboBox::ItemsImpl : public TStrings {
 public:
  explicit ItemsImpl(TComboBox* c) : combo(c) {}
  TComboBox* combo;
  QComboBox* Q() const { return static_cast<QComboBox*>(combo->Handle()); }
  int Count() const override { return Q()->count(); }
  std::string Get(int i) const override { return FromQ(Q()->itemText(i)); }
  void Put(int i, const std::string& s) override { Q()->setItemText(i, ToQ(s)); }
  void Insert(int i, const std::string& s) override {
    // inCodeChange_ keeps OnSelect and OnChange quiet. When no item was chosen before, Qt's choice
    // of the new first item is undone and the typed text put back.
    combo->inCodeChange_ = true;
    int before = Q()->currentIndex();
    QString text = Q()->currentText();
    Q()->insertItem(i, ToQ(s));
    // Adding items selects nothing and keeps the typed text.
    if (before < 0) {
      Q()->setCurrentIndex(-1);
      if (Q()->isEditable()) Q()->setEditText(text);
    }
    combo->inCodeChange_ = false;
  }
  void Delete(int i) override {
    combo->inCodeChange_ = true;
    Q()->removeItem(i);
    combo->inCodeChange_ = false;
  }
  void Clear() override {
    combo->inCodeChange_ = true;
    // Clearing an editable combo keeps its typed text.
    QString keep = Q()->isEditable() ? Q()->currentText() : QString();
    Q()->clear();
    if (Q()->isEditable()) Q()->setEditText(keep);
    combo->inCodeChange_ = false;
  }
};

TComboBox::TComboBox(TWinControl* AParent, TComboBoxStyle Style)
    : TWinControl(AParent, new ComboWidget()), items_(new ItemsImpl(this)), canvas_(std::make_unique<TCanvas>()),
      style_(Style) {
  auto* c = static_cast<ComboWidget*>(Handle());
  c->owner = this;
  // NoInsert: Enter in the field does not add the typed text as an item.
  c->setInsertPolicy(QComboBox::NoInsert);
  if (Style == csDropDown || Style == csSimple) c->setEditable(true);
  ApplyMaxLength();
  // Each index change the user makes fires OnSelect, then OnChange.
  QObject::connect(c, &QComboBox::currentIndexChanged, SignalContext(this), [this](int) {
    if (inCodeChange_) return;
    Guarded([this] {
      if (OnSelect) OnSelect(this);
      if (OnChange) OnChange(this);
    });
  });
  QObject::connect(c, &QComboBox::editTextChanged, SignalContext(this), [this](const QString&) {
    auto* q = static_cast<QComboBox*>(Handle());
    // Only a user's edit counts (isModified). The flag is cleared so the next change is judged on
    // its own.
    if (inCodeChange_ || !q->isEditable() || !q->lineEdit() || !q->lineEdit()->isModified()) return;
    q->lineEdit()->setModified(false);
    Guarded([this] {
      Edited();
      if (OnChange) OnChange(this);
    });
  });
  QObject::connect(c, &QComboBox::activated, SignalContext(this), [this, c](int i) {
    // picked_ tells TypeInList that Qt has already reported this choice.
    c->picked_ = true;
    if (c->owner) Guarded([this, i] { Picked(i); });
  });
  WatchDblClicks();
  SetWidth(145);
  SetHeight(21);
  SetParent(AParent);
}

void plat::SetComboAutoComplete(TComboBox& combo, bool on) {
  auto* c = static_cast<ComboWidget*>(combo.Handle());
  c->autoComplete_ = on;
  c->ApplyAutoComplete();
}

void TComboBox::WatchDblClicks() {
  auto* c = static_cast<QComboBox*>(Handle());
  // The combo and its typing field get one filter each. The property marks a widget that already
  // has one, so after SetStyle only a new field gets a filter.
  for (QWidget* w : {static_cast<QWidget*>(c), static_cast<QWidget*>(c->lineEdit())})
    if (w && !w->property("kt_dblclick").toBool()) {
      auto* combo = static_cast<ComboWidget*>(c);
      auto* filter = new ComboFieldFilter(w, combo);
      combo->fieldFilters.emplace_back(filter);
      w->installEventFilter(filter);
      w->setProperty("kt_dblclick", true);
    }
}

TComboBox::~TComboBox() {
  // The widget outlives this part of the control: no stage may reach it now.
  static_cast<ComboWidget*>(Handle())->owner = nullptr;
}

void TComboBox::SetStyle(TComboBoxStyle s) {
  style_ = s;
  auto* c = static_cast<QComboBox*>(Handle());
  inCodeChange_ = true;
  // The typing field goes now, not later: its late going would take the focus
  // from the combo at some later moment.
  QPointer<QLineEdit> field = c->lineEdit();
  const bool editable = s == csDropDown || s == csSimple;
  // Qt makes the list when the editability changes: it gets the font first.
  if (editable != c->isEditable()) static_cast<ComboWidget*>(c)->List();
  c->setEditable(editable);
  ApplyMaxLength();
  static_cast<ComboWidget*>(c)->ApplyAutoComplete();
  // The old field is deleted now if setEditable replaced or dropped it.
  if (field && field != c->lineEdit()) delete field.data();
  // A new field starts unmodified, so its first text set in code is not taken as the user's edit.
  if (c->lineEdit()) c->lineEdit()->setModified(false);
  inCodeChange_ = false;
  WatchDblClicks();
}

TStrings& TComboBox::Items() { return *items_; }
int TComboBox::ItemIndex() const { return static_cast<QComboBox*>(Handle())->currentIndex(); }

void TComboBox::SetItemIndex(int i) {
  auto* c = static_cast<QComboBox*>(Handle());
  inCodeChange_ = true;
  // An index out of range chooses no item. A negative index also empties an editable combo's text.
  c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
  if (i < 0 && c->isEditable()) c->setEditText(QString());
  inCodeChange_ = false;
}

std::string TComboBox::Caption() const { return FromQ(static_cast<QComboBox*>(Handle())->currentText()); }

void TComboBox::SetCaption(const std::string& s) {
  auto* c = static_cast<QComboBox*>(Handle());
  inCodeChange_ = true;
  if (c->isEditable()) {
    const QString t = ToQ(s);
    // The limit is widened for the whole text and fitted back afterwards. An item is chosen only
    // on an exact, case-sensitive match: findText's fixed-string match ignores case, so "abc"
    // finds "ABC", and the comparison then chooses no item.
    ApplyMaxLength(int(t.size()));
    int i = c->findText(t, Qt::MatchFixedString);
    if (i >= 0 && c->itemText(i) == t) c->setCurrentIndex(i);
    else c->setCurrentIndex(-1);
    c->setEditText(t);
    ApplyMaxLength();
  } else {
    // A list-only combo chooses the item with that text, or none.
    c->setCurrentIndex(items_->IndexOf(s));
  }
  inCodeChange_ = false;
}

// At least one row.
void TComboBox::SetDropDownCount(int n) { static_cast<QComboBox*>(Handle())->setMaxVisibleItems(std::max(1, n)); }
int TComboBox::DropDownCount() const { return static_cast<QComboBox*>(Handle())->maxVisibleItems(); }

void TComboBox::SetMaxLength(int n) {
  maxLength_ = std::max(0, n);
  ApplyMaxLength();
}

void TComboBox::ApplyMaxLength(int coming) {
  // As the edit field's: a stored longer text shows whole.
  auto* c = static_cast<QComboBox*>(Handle());
  if (c->lineEdit()) FitLineLimit(c->lineEdit(), maxLength_, coming);
}

void TComboBox::SetColor(TColor c) {
  TControl::SetColor(c);
  SetBaseColor(Handle(), c);
}

void TComboBox::UserSelect(int i) {
  auto* c = static_cast<QComboBox*>(Handle());
  if (i < 0 || i >= c->count()) return;
  c->setCurrentIndex(i);
  // Emitting activated makes the choice act as the user's: picked_ is set and Picked runs. An
  // index change also fires OnSelect and OnChange.
  emit c->activated(i);
}

void TComboBox::SetEditText(const std::string& s) {
  auto* c = static_cast<QComboBox*>(Handle());
  CodeChange code(this);
  if (!c->isEditable()) return c->setCurrentIndex(items_->IndexOf(s));
  const QString t = ToQ(s);
  ApplyMaxLength(int(t.size()));
  c->setEditText(t);
  ApplyMaxLength();
}

void TComboBox::SelectAll() {
  if (QLineEdit* e = static_cast<QComboBox*>(Handle())->lineEdit()) e->selectAll();
}

int TComboBox::SelStart() const {
  QLineEdit* e = static_cast<QComboBox*>(Handle())->lineEdit();
  if (!e) return 0;
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}

int TComboBox::SelLength() const {
  QLineEdit* e = static_cast<QComboBox*>(Handle())->lineEdit();
  return e && e->hasSelectedText() ? int(e->selectedText().size()) : 0;
}

void TComboBox::SetSelection(int Start, int Length) {
  if (QLineEdit* e = static_cast<QComboBox*>(Handle())->lineEdit()) e->setSelection(Start, Length);
}

int TComboBox::TextWidth(const std::string& s) const { return Handle()->fontMetrics().horizontalAdvance(ToQ(s)); }

int TComboBox::ItemHeight() const { return Handle()->fontMetrics().height() + 2; }

int TComboBox::ItemWidth(int i) const {
  auto* c = static_cast<QComboBox*>(Handle());
  if (i < 0 || i >= c->count()) return 0;
  return ComboItemDelegate::ItemWidth(c->fontMetrics(), c->itemText(i));
}

bool TComboBox::DroppedDown() const {
  auto* c = static_cast<ComboWidget*>(Handle());
  // Dropped down only when the list exists and shows; asking never makes it.
  return c->ListMade() && c->view()->isVisible();
}

void TComboBox::SetDroppedDown(bool v) {
  if (v == DroppedDown()) return;
  auto* c = static_cast<QComboBox*>(Handle());
  if (v) c->showPopup();
  else c->hidePopup();
}

void TComboBox::SetDroppedWidth(int px) {
  auto* c = static_cast<ComboWidget*>(Handle());
  droppedWidth_ = std::max(0, px);
  // A list not made yet takes the width when it is made.
  if (c->ListMade()) c->view()->setMinimumWidth(droppedWidth_);
}

TRect TComboBox::DroppedRect() const {
  auto* c = static_cast<QComboBox*>(Handle());
  // The list window's screen rectangle, right and bottom exclusive; empty when the list is closed.
  if (!DroppedDown()) return TRect{};
  const QRect g = c->view()->window()->geometry();
  return TRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

bool TComboBox::Ctl3D() const { return static_cast<QComboBox*>(Handle())->hasFrame(); }
void TComboBox::SetCtl3D(bool v) { static_cast<QComboBox*>(Handle())->setFrame(v); }

void TComboBox::PaintTo(TBitmap& bmp) {
  // The image is at least 1×1 px and white beneath, so transparent parts come out white.
  QImage img(std::max(1, Width()), std::max(1, Height()), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  Handle()->render(&img);
  bmp.SetQtImage(img);
}

bool TComboBox::IsMouseButtonDown() {
  return (QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton)) != 0;
}

void TComboBox::DrawSystemText(TCanvas& canvas, const TRect& r) {
  // Only a list-only combo's label is drawn, and nothing without an active painter.
  if (!canvas.Painter() || static_cast<QComboBox*>(Handle())->isEditable()) return;
  static_cast<ComboWidget*>(Handle())->DrawLabel(canvas.Painter(), ToQRect(r));
}

// ---- TCheckBox / TRadioButton -------------------------------------------------

TMarkButton::TMarkButton(TWinControl* AParent, QWidget* w, bool fireOnUncheck) : TWinControl(AParent, w) {
  QObject::connect(static_cast<QAbstractButton*>(w), &QAbstractButton::toggled, SignalContext(this), [this, fireOnUncheck](bool on) {
    // Radio buttons fire OnClick only on becoming checked; check boxes fire it both ways.
    if (on || fireOnUncheck) Fire(OnClick);
  });
  SetHeight(17);
  SetParent(AParent);
}

std::string TMarkButton::Caption() const { return FromQ(static_cast<QAbstractButton*>(Handle())->text()); }
void TMarkButton::SetCaption(const std::string& s) { static_cast<QAbstractButton*>(Handle())->setText(ToQ(s)); }
bool TMarkButton::Checked() const { return static_cast<QAbstractButton*>(Handle())->isChecked(); }

void TMarkButton::SetChecked(bool v) {
  CodeChange code(this);
  auto* b = static_cast<QAbstractButton*>(Handle());
  // Qt does not let an auto-exclusive radio button uncheck itself. Exclusivity is switched off for
  // the change and back on.
  if (!v && b->isChecked() && b->autoExclusive()) {
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
  } else {
    b->setChecked(v);
  }
}

TCheckBox::TCheckBox(TWinControl* AParent) : TMarkButton(AParent, new QCheckBox(), true) { SetWidth(97); }
// A check box's click toggles it; a radio button's only checks it.
void TCheckBox::Click() { SetChecked(!Checked()); }

TRadioButton::TRadioButton(TWinControl* AParent) : TMarkButton(AParent, new QRadioButton(), false) { SetWidth(113); }
void TRadioButton::Click() { SetChecked(true); }

// ---- TListBox -----------------------------------------------------------------

class TListBox::ItemsImpl : public TStrings {
 public:
  explicit ItemsImpl(TListBox* l) : list(l) {}
  TListBox* list;
  QListWidget* Q() const { return static_cast<QListWidget*>(list->Handle()); }
  int Count() const override { return Q()->count(); }
  std::string Get(int i) const override {
    auto* it = Q()->item(i);
    return it ? FromQ(it->text()) : std::string();
  }
  void Put(int i, const std::string& s) override {
    if (auto* it = Q()->item(i)) it->setText(ToQ(s));
  }
  void Insert(int i, const std::string& s) override {
    list->inCodeChange_ = true;
    Q()->insertItem(i, ToQ(s));
    list->inCodeChange_ = false;
  }
  void Delete(int i) override {
    list->inCodeChange_ = true;
    delete Q()->takeItem(i);
    list->inCodeChange_ = false;
  }
  void Clear() override {
    list->inCodeChange_ = true;
    Q()->clear();
    list->inCodeChange_ = false;
  }
};

// Hands the painting of each item to the list's OnDrawItem.
class TListBox::Delegate : public QStyledItemDelegate {
 public:
  Delegate(TListBox* l, QObject* parent) : QStyledItemDelegate(parent), list(l) {}
  TListBox* list;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Owner drawing applies only to lbOwnerDrawFixed with an OnDrawItem; otherwise Qt paints the
    // item.
    if (list->style_ != lbOwnerDrawFixed || !list->OnDrawItem) return QStyledItemDelegate::paint(p, option, index);
    const bool selected = option.state & QStyle::State_Selected;
    TCanvas& c = *list->canvas_;
    // The canvas is bound to Qt's painter for a surface reaching the item's bottom-right corner.
    c.Bind(p, nullptr, option.rect.right() + 1, option.rect.bottom() + 1);
    c.Font = list->Font();
    // Brush and font take the highlight colours when the item is selected, and the item is filled
    // before OnDrawItem draws over it.
    c.Brush.Color = selected ? clHighlight : list->Color();
    if (selected) c.Font.SetColor(clHighlightText);
    c.FillRect(FromQRect(option.rect));
    TOwnerDrawState state = (selected ? odSelected : 0u) | (option.state & QStyle::State_HasFocus ? odFocused : 0u);
    list->Guarded([&] { list->OnDrawItem(list, index.row(), FromQRect(option.rect), state); });
    c.Unbind();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (list->style_ != lbOwnerDrawFixed) return QStyledItemDelegate::sizeHint(option, index);
    // Every owner-drawn row is itemHeight_ tall and as wide as the given rectangle.
    return QSize(option.rect.width(), list->itemHeight_);
  }
};

TListBox::TListBox(TWinControl* AParent)
    : TWinControl(AParent, new QListWidget()), items_(new ItemsImpl(this)), canvas_(std::make_unique<TCanvas>()) {
  auto* l = static_cast<QListWidget*>(Handle());
  l->setItemDelegate(new Delegate(this, l));  // the view does not own its delegate
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  // A row change the user makes fires OnClick; code changes under inCodeChange_ do not.
  QObject::connect(l, &QListWidget::currentRowChanged, SignalContext(this), [this](int) {
    if (inCodeChange_) return;
    Guarded([this] {
      if (OnClick) OnClick(this);
    });
  });
  // The double-click lands on the list's viewport; on an item it is the list's.
  QObject::connect(l, &QListWidget::doubleClicked, SignalContext(this), [this](const QModelIndex&) {
    Guarded([this] {
      if (OnDblClick) OnDblClick(this);
    });
  });
  SetWidth(121);
  SetHeight(97);
  SetParent(AParent);
}

TListBox::~TListBox() = default;
TStrings& TListBox::Items() { return *items_; }
int TListBox::ItemIndex() const { return static_cast<QListWidget*>(Handle())->currentRow(); }

void TListBox::SetItemIndex(int i) {
  inCodeChange_ = true;
  auto* l = static_cast<QListWidget*>(Handle());
  l->setCurrentRow(i >= 0 && i < l->count() ? i : -1);
  // A negative index also clears the selection, so no row stays highlighted.
  if (i < 0) l->clearSelection();
  inCodeChange_ = false;
}

void TListBox::SetSorted(bool v) {
  auto* l = static_cast<QListWidget*>(Handle());
  l->setSortingEnabled(v);
  // Turning sorting on also sorts the items already held.
  if (v) l->sortItems();
}

void TListBox::SetColor(TColor c) {
  TControl::SetColor(c);
  SetBaseColor(Handle(), c);
}

// Unlike SetItemIndex, this leaves inCodeChange_ off, so OnClick fires.
void TListBox::UserSelect(int i) { static_cast<QListWidget*>(Handle())->setCurrentRow(i); }

void TListBox::SetStyle(TListBoxStyle s) {
  style_ = s;
  auto* l = static_cast<QListWidget*>(Handle());
  // Uniform sizes fit fixed-height owner-drawn rows. The layout and the view are redone so the new
  // style shows at once.
  l->setUniformItemSizes(s == lbOwnerDrawFixed);
  l->doItemsLayout();
  l->viewport()->update();
}

int TListBox::ItemHeight() const { return itemHeight_; }

void TListBox::SetItemHeight(int h) {
  itemHeight_ = std::max(1, h);
  static_cast<QListWidget*>(Handle())->doItemsLayout();
}

int TListBox::TopIndex() const {
  auto* l = static_cast<QListWidget*>(Handle());
  // The row at point (1, 1) of the viewport; 0 when no row is there.
  const QModelIndex i = l->indexAt(QPoint(1, 1));
  return i.isValid() ? i.row() : 0;
}

void TListBox::SetTopIndex(int i) {
  auto* l = static_cast<QListWidget*>(Handle());
  // The index is clamped to the items held; an empty list does not scroll.
  if (QListWidgetItem* it = l->item(std::clamp(i, 0, std::max(0, l->count() - 1))))
    l->scrollToItem(it, QAbstractItemView::PositionAtTop);
}

TRect TListBox::ItemRect(int i) const {
  auto* l = static_cast<QListWidget*>(Handle());
  QListWidgetItem* it = l->item(i);
  if (!it) return TRect{};
  const QRect r = l->visualItemRect(it);
  // Item rectangles are in viewport coordinates and are moved by the viewport's offset into the
  // list's own.
  return FromQRect(r.translated(l->viewport()->pos()));
}

void TListBox::PaintTo(TBitmap& bmp) {
  QImage img(std::max(1, Width()), std::max(1, Height()), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  Handle()->render(&img);
  bmp.SetQtImage(img);
}

// ---- TGroupBox ----------------------------------------------------------------

TGroupBox::TGroupBox(TWinControl* AParent) : TWinControl(AParent, new QGroupBox()) {
  SetWidth(185);
  SetHeight(105);
  SetParent(AParent);
}

std::string TGroupBox::Caption() const { return FromQ(static_cast<QGroupBox*>(Handle())->title()); }
void TGroupBox::SetCaption(const std::string& s) { static_cast<QGroupBox*>(Handle())->setTitle(ToQ(s)); }
