/*
 * A rich text control built on a QTextEdit subclass, RichTextWidget, which passes key presses to
 * the owner's OnKeyDown and OnKeyPress and focus loss to OnKillFocus. TRichTextEdit turns
 * TRichText paragraphs and runs into document blocks with character formats (FormatOf), and reads
 * them back fragment by fragment (OffsetOf for the vertical offset). SetRichText runs under
 * CodeChange, so a document filled by code does not fire OnChange. Selection formatting is merged
 * into the current character format.
 */
#include "platform/ui/rich_text_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

#include "platform/ui/qt_glue.h"

namespace {

// A Size of 0 or less keeps the base font's size, and a negative Color leaves the foreground
// unset. The colour is packed with red in the low byte, then green, then blue: 0xFF0000 gives blue
// 255.
QTextCharFormat FormatOf(const TRichRun& r, const QFont& base) {
  QTextCharFormat f;
  QFont font = base;
  font.setBold(r.Bold);
  font.setItalic(r.Italic);
  font.setUnderline(r.Underline);
  if (r.Size > 0) font.setPointSize(r.Size);
  f.setFont(font);
  f.setVerticalAlignment(r.Offset > 0   ? QTextCharFormat::AlignSuperScript
                         : r.Offset < 0 ? QTextCharFormat::AlignSubScript
                                        : QTextCharFormat::AlignNormal);
  if (r.Color >= 0)
    f.setForeground(QColor(int(r.Color & 0xFF), int((r.Color >> 8) & 0xFF), int((r.Color >> 16) & 0xFF)));
  return f;
}

// Only the sign of an offset survives a round trip: a run written with Offset 10 reads back as 40.
int OffsetOf(const QTextCharFormat& f) {
  switch (f.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
      return 40;
    case QTextCharFormat::AlignSubScript:
      return -40;
    default:
      return 0;
  }
}

}  // namespace

class RichTextWidget : public QTextEdit {
 public:
  TRichTextEdit* owner = nullptr;
  void SetMargins(int l, int t, int r, int b) { setViewportMargins(l, t, r, b); }

 protected:
  // A Tab the owner asks to keep goes to keyPressEvent instead of moving the focus, as
  // setTabChangesFocus(true) would make it do.
  bool event(QEvent* e) override {
    if (owner && IsWantedTab(e, owner, owner->OnWantsTab)) {
      keyPressEvent(static_cast<QKeyEvent*>(e));
      return true;
    }
    return QTextEdit::event(e);
  }
  // OnKeyDown swallows a key by setting it to 0. The QPointer check is needed because the handler
  // may destroy this widget.
  void keyPressEvent(QKeyEvent* e) override {
    if (owner && owner->OnKeyDown) {
      uint16_t key = KeyCodeFromQt(e->key(), e->modifiers());
      TShiftState shift = ShiftFromQt(e->modifiers(), Qt::NoButton);
      // Qt reports Shift+Tab as Key_Backtab, so the Shift state is forced for the handler.
      if (e->key() == Qt::Key_Backtab) shift |= ssShift;
      const uint16_t code = key;
      QPointer<RichTextWidget> self(this);
      if (code) owner->Guarded([&] { owner->OnKeyDown(owner, key, shift); });
      if (!self) return;
      if (code && key == 0) {
        e->accept();
        return;
      }
    }
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
      e->accept();  // a claimed Tab types nothing
      return;
    }
    QString t = e->text();
    // Only printable characters and carriage return reach OnKeyPress, and Return or Enter is
    // passed as 13.
    if (owner && owner->OnKeyPress && !t.isEmpty() && (t[0].unicode() >= 32 || t[0] == '\r')) {
      TKeyChar ch = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter ? 13 : t[0].unicode();
      const TKeyChar orig = ch;
      owner->Guarded([&] { owner->OnKeyPress(owner, ch); });
      if (ch == 0) {
        e->accept();
        return;
      }
      // A handler that swaps in another printable character gets that character inserted. One
      // swapped to a code below 32 falls through, and Qt handles the original key.
      if (ch != orig && ch >= 32) {
        insertPlainText(QString(QChar(ch)));
        e->accept();
        return;
      }
    }
    QTextEdit::keyPressEvent(e);
  }
  void focusOutEvent(QFocusEvent* e) override {
    QTextEdit::focusOutEvent(e);
    if (owner && owner->OnKillFocus) {
      // The base handler runs first, and the control that now holds the focus is handed to
      // OnKillFocus.
      TControl* next = FocusedControl();
      owner->Guarded([&] { owner->OnKillFocus(owner, next); });
    }
  }
};

struct TRichTextEdit::Impl {
  RichTextWidget* w;
};

TRichTextEdit::TRichTextEdit(TWinControl* AParent)
    : TWinControl(AParent, new RichTextWidget()), d_(new Impl{static_cast<RichTextWidget*>(Handle())}) {
  d_->w->owner = this;
  d_->w->setAcceptRichText(false);
  d_->w->setTabChangesFocus(true);
  // inCodeChange_ is set while code fills the document, so only user edits fire OnChange.
  QObject::connect(d_->w, &QTextEdit::textChanged, SignalContext(this), [this] {
    if (!inCodeChange_) Fire(OnChange);
  });
  QObject::connect(d_->w->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                   SignalContext(this), [this](const QSizeF& size) {
                     if (!OnRequestResize) return;
                     // The document's size is rounded to whole pixels: 120.4 by 35.6 gives Right
                     // 120 and Bottom 36.
                     const TRect r{0, 0, int(size.width() + 0.5), int(size.height() + 0.5)};
                     Guarded([&] { OnRequestResize(this, r); });
                   });
  SetWidth(185);
  SetHeight(89);
  SetParent(AParent);
}

TRichTextEdit::~TRichTextEdit() {
  // The owner is cleared before the widget is torn down, so events sent during teardown skip this
  // control.
  d_->w->owner = nullptr;
  delete d_;
}

std::string TRichTextEdit::Caption() const { return RichPlainText(RichText()); }

void TRichTextEdit::SetCaption(const std::string& s) {
  SetRichText(ReadRtf(IsRtfText(s) ? std::string() : s));
}

TRichText TRichTextEdit::RichText() const {
  TRichText out;
  const QFont base = d_->w->document()->defaultFont();
  // Each block becomes a paragraph and each valid fragment becomes a run.
  for (QTextBlock b = d_->w->document()->begin(); b.isValid(); b = b.next()) {
    TRichParagraph p;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.isValid()) continue;
      const QTextCharFormat cf = f.charFormat();
      TRichRun r;
      r.Text = FromQ(f.text());
      r.Bold = cf.fontWeight() >= QFont::Bold;
      r.Italic = cf.fontItalic();
      r.Underline = cf.fontUnderline();
      r.Offset = OffsetOf(cf);
      // Color is set only when the fragment has an explicit foreground.
      if (cf.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor c = cf.foreground().color();
        r.Color = int64_t(c.red()) | (int64_t(c.green()) << 8) | (int64_t(c.blue()) << 16);
      }
      const double pt = cf.fontPointSize();
      // Size is kept only when it differs from the default font after rounding: 12.4 pt over a 12
      // pt base gives no Size.
      if (pt > 0 && int(pt + 0.5) != base.pointSize()) r.Size = int(pt + 0.5);
      p.push_back(std::move(r));
    }
    out.Paragraphs.push_back(std::move(p));
  }
  NormalizeRichText(out);
  return out;
}

void TRichTextEdit::SetRichText(const TRichText& t) {
  CodeChange code(this);
  QTextDocument* doc = d_->w->document();
  doc->clear();
  QTextCursor c(doc);
  const QFont base = doc->defaultFont();
  QTextCharFormat plain;
  plain.setFont(base);
  for (size_t i = 0; i < t.Paragraphs.size(); ++i) {
    // The first paragraph fills the block that clear leaves, and each later one opens a new block,
    // so N paragraphs give N blocks.
    if (i > 0) c.insertBlock(QTextBlockFormat(), plain);
    for (const TRichRun& r : t.Paragraphs[i]) c.insertText(ToQ(r.Text), FormatOf(r, base));
  }
  // The caret goes to the start with no selection.
  c.setPosition(0);
  d_->w->setTextCursor(c);
}

void TRichTextEdit::SelectAll() { d_->w->selectAll(); }

int TRichTextEdit::SelStart() const { return d_->w->textCursor().selectionStart(); }

int TRichTextEdit::SelLength() const {
  const QTextCursor c = d_->w->textCursor();
  return c.selectionEnd() - c.selectionStart();
}

void TRichTextEdit::SetSelection(int Start, int Length) {
  QTextCursor c = d_->w->textCursor();
  c.setPosition(Start);
  // A negative Length selects backwards from Start.
  c.setPosition(Start + Length, QTextCursor::KeepAnchor);
  d_->w->setTextCursor(c);
}

void TRichTextEdit::SetSelOffset(int Twips) {
  QTextCharFormat f;
  // Only the sign of Twips matters.
  f.setVerticalAlignment(Twips > 0   ? QTextCharFormat::AlignSuperScript
                         : Twips < 0 ? QTextCharFormat::AlignSubScript
                                     : QTextCharFormat::AlignNormal);
  d_->w->mergeCurrentCharFormat(f);
}

int TRichTextEdit::SelOffset() const {
  const QTextCursor c = d_->w->textCursor();
  // With no selection, the caret's format is that of the character before it.
  if (!c.hasSelection()) return OffsetOf(c.charFormat());
  // The selection's format: that of its first character.
  QTextCursor first(d_->w->document());
  // A cursor reports the format of the character before its position, so +1 reads the first
  // selected character.
  first.setPosition(c.selectionStart() + 1);
  return OffsetOf(first.charFormat());
}

void TRichTextEdit::SetSelBold(bool v) {
  QTextCharFormat f;
  f.setFontWeight(v ? QFont::Bold : QFont::Normal);
  d_->w->mergeCurrentCharFormat(f);
}

void TRichTextEdit::SetSelColor(int64_t Color) {
  QTextCharFormat f;
  f.setForeground(QColor(int(Color & 0xFF), int((Color >> 8) & 0xFF), int((Color >> 16) & 0xFF)));
  d_->w->mergeCurrentCharFormat(f);
}

void TRichTextEdit::SetBorder(bool v) { d_->w->setFrameShape(v ? QFrame::StyledPanel : QFrame::NoFrame); }

void TRichTextEdit::SetHideSelection(bool v) {
  QPalette pal = d_->w->palette();
  const QPalette::ColorGroup from = QPalette::Active;
  // Copying the active highlight to the inactive group keeps the selection visible after the focus
  // leaves.
  if (!v) {
    pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(from, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(from, QPalette::HighlightedText));
  }
  d_->w->setPalette(pal);
}

void TRichTextEdit::SetFormatRect(const TRect& r) {
  d_->w->document()->setDocumentMargin(0);
  // r is in control coordinates, so the right and bottom margins are distances from the edges,
  // clamped at 0: a width of 185 with Right 175 gives a margin of 10.
  d_->w->SetMargins(r.Left, r.Top, std::max(0, Width() - r.Right), std::max(0, Height() - r.Bottom));
}

void TRichTextEdit::SetColor(TColor c) {
  TWinControl::SetColor(c);
  // clDefault and clNone keep the palette's base colour.
  if (c == clDefault || c == clNone) return;
  QPalette pal = d_->w->palette();
  pal.setColor(QPalette::Base, ToQColor(c));
  d_->w->setPalette(pal);
}

void TRichTextEdit::SetWordWrap(bool v) {
  d_->w->setLineWrapMode(v ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}
