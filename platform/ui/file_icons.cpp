/*
 * Produces system file icons as bitmaps: an existing path asks Qt's file icon provider, while a
 * bare name goes through its MIME type to the icon theme and falls back to the plain file icon.
 * ToBitmap scales each icon to a fixed size and stores it with premultiplied alpha.
 */
#include "platform/ui/file_icons.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QMimeDatabase>

#include "platform/ui/qt_glue.h"

namespace plat {

namespace {
QFileIconProvider& Provider() {
  // Never destroyed: pictures may be asked for late at exit.
  static auto& p = *new QFileIconProvider;
  return p;
}

// Out is left untouched whenever this returns false. The pixmap is scaled to exactly s by s,
// ignoring aspect, when the icon returns another size.
bool ToBitmap(const QIcon& icon, bool Large, TBitmap& Out) {
  if (icon.isNull()) return false;
  const int s = SystemIconSize(Large);
  QImage img = icon.pixmap(s, s).toImage();
  if (img.isNull()) return false;
  if (img.width() != s || img.height() != s)
    img = img.scaled(s, s, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  Out.SetPixelFormat(pf32bit);
  Out.SetQtImage(img.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  return true;
}
}  // namespace

int SystemIconSize(bool Large) { return Large ? 32 : 16; }

bool SystemFileIcon(const std::string& Path, bool Large, TBitmap& Out) {
  const QFileInfo info(ToQ(Path));
  if (!Path.empty() && info.exists()) return ToBitmap(Provider().icon(info), Large, Out);
  // A name only: the icon of its type, else the plain file's.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(ToQ(Path), QMimeDatabase::MatchExtension);
  QIcon icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
  if (icon.isNull()) icon = Provider().icon(QAbstractFileIconProvider::File);
  return ToBitmap(icon, Large, Out);
}

bool SystemFileIconByIndex(int Index, bool Large, TBitmap& Out) {
  // Numbers outside Qt's icon type range are refused.
  if (Index < QAbstractFileIconProvider::Computer || Index > QAbstractFileIconProvider::File) return false;
  return ToBitmap(Provider().icon(QAbstractFileIconProvider::IconType(Index)), Large, Out);
}

}  // namespace plat
