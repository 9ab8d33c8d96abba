#include "platform/ui/balloon_tip.h"

#include <QToolTip>
#include <QWidget>

#include "platform/ui/control.h"
#include "platform/ui/test_hooks.h"

namespace plat {

void ShowBalloonTip(TControl* At, TPoint ClientPos, const std::string& Title, const std::string& Text,
                    int Icon) {
  if (const BalloonTipHandler* h = ActiveBalloonTipHandler()) {
    (*h)(BalloonTipCall{Title, Text, Icon});
    return;
  }
  if (!At || !At->Handle()) return;
  QString html;
  if (!Title.empty()) html = "<b>" + QString::fromStdString(Title).toHtmlEscaped() + "</b><br>";
  html += QString::fromStdString(Text).toHtmlEscaped();
  QToolTip::showText(At->Handle()->mapToGlobal(QPoint(ClientPos.X, ClientPos.Y)), html, At->Handle());
}

}  // namespace plat
