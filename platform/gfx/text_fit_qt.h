#pragma once
// The ellipsis cut on Qt's text (platform internal).
#include <QFontMetrics>
#include <QString>

#include <functional>

// Text as shown in Width with an end ellipsis, its widths given by Advance:
// the text itself when it fits, else its longest prefix of whole characters
// that fits with Dots after it, followed by Dots (Dots alone when no
// character fits). Whole, when known, is the text's width, which spares
// measuring it; a long text is never measured whole when a prefix already
// overflows. CharAdvance, when given, is a character's own width: their sum
// only guides where the cut is looked for first, the cut itself is measured.
QString ElideRight(const std::function<double(const QString&)>& Advance, const QString& Text, double Width,
                   const QString& Dots, double Whole = -1,
                   const std::function<double(QChar)>& CharAdvance = nullptr);

inline QString ElideRight(const QFontMetrics& Metrics, const QString& Text, int Width, const QString& Dots,
                          int Whole = -1) {
  return ElideRight([&](const QString& s) { return double(Metrics.horizontalAdvance(s)); }, Text, Width, Dots,
                    Whole);
}
inline QString ElideRight(const QFontMetricsF& Metrics, const QString& Text, double Width,
                          const QString& Dots) {
  return ElideRight([&](const QString& s) { return Metrics.horizontalAdvance(s); }, Text, Width, Dots);
}
