/*
 * Shows balloon-style tips in two ways. ShowBalloonTip places a one-off Qt tool tip at a point of
 * a control, unless a test handler is active, in which case the handler gets the call instead.
 * TBalloonTipWindow keeps its own frameless QLabel in its Impl, with the title, text and icon it
 * last showed, and a TTimer that hides the label once the AutoHide time has passed. Show builds
 * escaped HTML and moves the label to a screen point. Show also restarts that timer, and Pop stops
 * it.
 */
#include "platform/ui/balloon_tip.h"

#include <QLabel>
#include <QToolTip>
#include <QWidget>

#include "platform/gfx/qt_bridge.h"
#include "platform/ui/control.h"
#include "platform/ui/test_hooks.h"
#include "platform/ui/timer.h"

namespace plat {

void ShowBalloonTip(TControl* At, TPoint ClientPos, const std::string& Title, const std::string& Text,
                    int Icon) {
  // With a test handler installed, only the handler sees the call and nothing appears on screen.
  if (const BalloonTipHandler* h = ActiveBalloonTipHandler()) {
    (*h)(BalloonTipCall{Title, Text, Icon});
    return;
  }
  if (!At || !At->Handle()) return;
  QString html;
  if (!Title.empty()) html = "<b>" + QString::fromStdString(Title).toHtmlEscaped() + "</b><br>";
  html += QString::fromStdString(Text).toHtmlEscaped();
  // ClientPos is relative to the control, so it is mapped to screen coordinates before the tip is
  // placed.
  QToolTip::showText(At->Handle()->mapToGlobal(QPoint(ClientPos.X, ClientPos.Y)), html, At->Handle());
}

struct TBalloonTipWindow::Impl {
  QLabel* label = nullptr;
  std::string title, text;
  int icon = 0, initial = -1, reshow = -1, autoHide = -1, opacity = 255;
  TTimer hide{nullptr};  // ends a shown tip after autoHide
};

TBalloonTipWindow::TBalloonTipWindow(TControl*) : d_(std::make_unique<Impl>()) {
  d_->hide.SetEnabled(false);
  // The lambda keeps a raw Impl pointer, which stays valid because the timer is itself a member of
  // that Impl and is destroyed with it.
  d_->hide.OnTimer = [d = d_.get()](TObject*) {
    d->hide.SetEnabled(false);
    d->label->hide();
  };
  // The label has no parent, so the destructor deletes it explicitly.
  d_->label = new QLabel();
  d_->label->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                            Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
  d_->label->setAttribute(Qt::WA_ShowWithoutActivating);
  d_->label->setFocusPolicy(Qt::NoFocus);
  d_->label->setWordWrap(true);
  d_->label->setTextFormat(Qt::RichText);
  d_->label->setMargin(6);
  d_->label->setMaximumWidth(300);
  d_->label->setAutoFillBackground(true);
}

TBalloonTipWindow::~TBalloonTipWindow() { delete d_->label; }

void TBalloonTipWindow::SetColors(TColor TextColor, TColor BackgroundColor) {
  // Starts from the tool tip palette, so a clNone argument keeps that colour.
  QPalette p = QToolTip::palette();
  if (TextColor != clNone) p.setColor(QPalette::WindowText, ToQColor(TextColor));
  if (BackgroundColor != clNone) p.setColor(QPalette::Window, ToQColor(BackgroundColor));
  d_->label->setPalette(p);
}

// Only autoHide is read by Show; the other two values are just stored and returned by the getters.
void TBalloonTipWindow::SetDelays(int Initial, int Reshow, int AutoHide) {
  d_->initial = Initial;
  d_->reshow = Reshow;
  d_->autoHide = AutoHide;
}
int TBalloonTipWindow::InitialDelay() const { return d_->initial; }
int TBalloonTipWindow::ReshowDelay() const { return d_->reshow; }
int TBalloonTipWindow::AutoHideDelay() const { return d_->autoHide; }

void TBalloonTipWindow::SetOpacity(int Opacity) {
  d_->opacity = Opacity;
  // Maps 0..255 to Qt's 0.0..1.0 scale, so 128 gives about 0.5.
  d_->label->setWindowOpacity(Opacity / 255.0);
}
int TBalloonTipWindow::Opacity() const { return d_->opacity; }

void TBalloonTipWindow::SetMaxWidth(int Width) { d_->label->setMaximumWidth(Width); }

void TBalloonTipWindow::Show(TPoint ScreenPos, const std::string& Title, const std::string& Text, int Icon) {
  d_->title = Title;
  d_->text = Text;
  d_->icon = Icon;
  static const char* const kIcons[] = {"", "&#x2139; ", "&#x26A0; ", "&#x26D4; "};
  QString html;
  // A title made only of spaces counts as no title.
  const std::string trimmed = Title.find_first_not_of(' ') == std::string::npos ? std::string() : Title;
  // The header line appears when there is a title or a positive Icon. An Icon outside 0..3 falls
  // back to index 0, which adds no prefix. For example, Icon 2 with an empty title still produces
  // a header line.
  if (!trimmed.empty() || Icon > 0)
    html = QString::fromUtf8(kIcons[Icon >= 0 && Icon <= 3 ? Icon : 0]) + "<b>" +
           QString::fromStdString(trimmed).toHtmlEscaped() + "</b><br>";
  // Escaping leaves newlines unchanged, so they can be turned into line breaks after it.
  html += QString::fromStdString(Text).toHtmlEscaped().replace("\n", "<br>");
  d_->label->setText(html);
  // The label is sized to its new text before it is moved and shown.
  d_->label->adjustSize();
  d_->label->move(ScreenPos.X, ScreenPos.Y);
  d_->label->show();
  d_->label->raise();
  // The countdown is stopped first, so a repeated Show starts a fresh interval. An AutoHide of 0
  // or less, including the default -1, leaves the tip up until Pop.
  d_->hide.SetEnabled(false);
  if (d_->autoHide > 0) {
    d_->hide.SetInterval(d_->autoHide);
    d_->hide.SetEnabled(true);
  }
}

void TBalloonTipWindow::Pop() {
  d_->hide.SetEnabled(false);
  d_->label->hide();
}

bool TBalloonTipWindow::Shown() const { return d_->label->isVisible(); }
std::string TBalloonTipWindow::Title() const { return d_->title; }
std::string TBalloonTipWindow::Text() const { return d_->text; }
int TBalloonTipWindow::Icon() const { return d_->icon; }
TRect TBalloonTipWindow::BoundsRect() const {
  const QRect g = d_->label->geometry();
  // The right and bottom edges are left plus width and top plus height, one pixel past QRect's own
  // right() and bottom().
  return Rect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}
bool TBalloonTipWindow::Topmost() const { return d_->label->windowFlags() & Qt::WindowStaysOnTopHint; }
bool TBalloonTipWindow::TakesFocus() const {
  // The constructor sets both the no-focus flag and NoFocus, so this reports false unless one of
  // them is changed later.
  return !(d_->label->windowFlags() & Qt::WindowDoesNotAcceptFocus) ||
         d_->label->focusPolicy() != Qt::NoFocus;
}

}  // namespace plat
