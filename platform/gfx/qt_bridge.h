/*
 * Inline conversions between the platform's colours, rectangles and points and Qt's.
 */
#pragma once
// Conversions between the platform's values and Qt's (platform internal).
#include <QColor>
#include <QPoint>
#include <QRect>

#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

inline QColor ToQColor(TColor c) {
  // ColorToRGB turns the value into plain RGB before its channels are read.
  TColor rgb = ColorToRGB(c);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}
inline TColor FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
// Reads a packed 0xRRGGBB value; bits above the low 24 are dropped.
inline TColor FromQRgb(unsigned rgb) { return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
// TRect keeps right and bottom, QRect a width and height: Rect(2,3,12,8) becomes QRect(2,3,10,5).
inline QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }
inline TRect FromQRect(const QRect& r) { return Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }
inline QPoint ToQPoint(const TPoint& p) { return QPoint(p.X, p.Y); }
inline TPoint FromQPoint(const QPoint& p) { return Point(p.x(), p.y()); }
