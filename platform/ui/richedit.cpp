#include "platform/ui/richedit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <vector>

#include "platform/ui/qt_glue.h"

namespace {

// The break at the end of a line (a text block), kept as the block's user
// state. A block made by the editor itself has none (-1) and counts as CR LF.
// Joining two lines keeps the later one's state, which is the break that then
// ends the joined line.
enum Break { kCrLf = 0, kLf = 1, kCr = 2 };

const char* BreakText(int state) {
  switch (state) {
    case kLf:
      return "\n";
    case kCr:
      return "\r";
    default:
      return "\r\n";
  }
}

QPlainTextEdit* Editor(const TControl* c) { return static_cast<QPlainTextEdit*>(c->Handle()); }

// Breaks the line at the cursor with a CR LF; the line's own break moves on
// to the end of its second part.
void TypeLineBreak(QPlainTextEdit* w) {
  QTextCursor cursor = w->textCursor();
  const int own = cursor.block().userState();
  cursor.insertBlock();
  cursor.block().setUserState(own);
  cursor.block().previous().setUserState(kCrLf);
  w->setTextCursor(cursor);
  w->ensureCursorVisible();
}

}  // namespace

// Line breaks the user types or pastes go through TypeLineBreak.
class TRichEdit::LineBreakKeys : public QObject {
 public:
  explicit LineBreakKeys(TRichEdit* owner) : owner_(owner) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    auto* w = static_cast<QPlainTextEdit*>(o);
    if (w->isReadOnly()) return false;
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::AltModifier)) {
      TypeLineBreak(w);
      return true;
    }
    if (k->matches(QKeySequence::Paste)) {
      const QString text = QApplication::clipboard()->text();
      w->textCursor().removeSelectedText();
      qsizetype start = 0;
      for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        w->insertPlainText(text.mid(start, i - start));
        TypeLineBreak(w);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
      }
      w->insertPlainText(text.mid(start));
      if (owner_->ShowStartAfterPaste) {
        w->moveCursor(QTextCursor::Start);
        w->horizontalScrollBar()->setValue(0);
        w->verticalScrollBar()->setValue(0);
      }
      return true;
    }
    return false;
  }

 private:
  TRichEdit* owner_;
};

TRichEdit::TRichEdit(TWinControl* AParent) : TMemo(AParent), keys_(new LineBreakKeys(this)) {
  QPlainTextEdit* w = Editor(this);
  w->installEventFilter(keys_.get());
  // Text comes in by typing and the paste key only, as the window system's
  // rich edit offers no menu of its own.
  w->setContextMenuPolicy(Qt::NoContextMenu);
  w->setAcceptDrops(false);
}

TRichEdit::~TRichEdit() { Handle()->removeEventFilter(keys_.get()); }

std::string TRichEdit::Caption() const {
  const QTextDocument* doc = Editor(this)->document();
  std::string text;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    text += FromQ(b.text());  // the line's own characters, nothing replaced
    if (b.next().isValid()) text += BreakText(b.userState());
  }
  return text;
}

void TRichEdit::SetCaption(const std::string& s) {
  QString lines;
  std::vector<int> breaks;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\r' && s[i] != '\n') continue;
    lines += ToQ(s.substr(start, i - start)) + QChar('\n');
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      breaks.push_back(kCrLf);
      ++i;
    } else {
      breaks.push_back(s[i] == '\r' ? kCr : kLf);
    }
    start = i + 1;
  }
  lines += ToQ(s.substr(start));
  CodeChange code(this);
  Editor(this)->setPlainText(lines);
  QTextBlock b = Editor(this)->document()->begin();
  for (int kind : breaks) {
    if (!b.isValid()) break;
    b.setUserState(kind);
    b = b.next();
  }
  // New text shows from its start, wherever the old one was scrolled to.
  Editor(this)->horizontalScrollBar()->setValue(0);
  Editor(this)->verticalScrollBar()->setValue(0);
}
