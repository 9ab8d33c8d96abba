// The ellipsis cut: found by halving, it is the same longest prefix as
// removing one character at a time and measuring the rest again.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include "platform/gfx/graphics.h"
#include "platform/gfx/text_fit.h"
#include "platform/gfx/text_fit_qt.h"

namespace {

// The cut as it was made before: drop the last character until the rest
// fits with the dots (characters, so a surrogate pair goes whole).
QString CutOneByOne(const QFontMetrics& fm, QString s, int width, const QString& dots) {
  if (fm.horizontalAdvance(s) <= width) return s;
  while (!s.isEmpty() && fm.horizontalAdvance(s + dots) > width)
    s.chop(s.size() > 1 && s.back().isLowSurrogate() ? 2 : 1);
  return s + dots;
}

}  // namespace

TEST(TextFit, LongestFitFindsTheLastFittingCountWithFewProbes) {
  for (size_t count : {0u, 1u, 2u, 15u, 16u, 17u, 100u, 5000u})
    for (size_t last : {size_t(0), size_t(1), count / 3, count / 2, count > 0 ? count - 1 : 0, count}) {
      if (last > count) continue;
      // No guess, a guess on the cut, near it, far off either side.
      for (size_t guess : {size_t(0), last, last + 2, last > 3 ? last - 3 : 1, size_t(1), count}) {
        int probes = 0;
        const size_t got = LongestFit(
            count,
            [&](size_t k) {
              ++probes;
              EXPECT_GE(k, 1u);
              EXPECT_LE(k, count);
              return k <= last;
            },
            guess);
        EXPECT_EQ(got, last) << count << " guessed " << guess;
        EXPECT_LE(probes, 40) << count;
        if (guess == last && count > 0 && last > 0) {
          EXPECT_LE(probes, 2 + (last == count ? 0 : 1));
        }
      }
    }
}

TEST(TextFit, ElideRightCutsWhereOneByOneCut) {
  const QFont font;
  const QFontMetrics fm(font);
  const QString dots = "...";
  QString longText, kerned;
  while (longText.size() < 700) longText += "Uplink rule with payload template and topic ";
  while (kerned.size() < 700) kerned += "AVATAR Toyota WAVY Type fi fl LT Yo ";
  const QString texts[] = {
      "A rather long caption for a narrow cell",
      "",
      "x",
      QString::fromUtf8("Größenänderung Aufwärtsverbindung öffnen"),
      QString::fromUtf8("שלום עולם, זוהי שורה ארוכה"),                          // right to left
      QString::fromUtf8("اتصال صاعد لشبكة لوراوان"),                            // joined letters
      QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x81 a\xF0\x9F\x98\x82"),  // outside the BMP
      longText,                                                                 // the long-line path
      kerned,                                                                   // kerned pairs, long
      QString::fromUtf8("שלום עולם ").repeated(40),                             // long, right to left
  };
  for (const QString& text : texts) {
    const int whole = fm.horizontalAdvance(text);
    for (int width : {0, 1, fm.horizontalAdvance(dots) - 1, fm.horizontalAdvance(dots), whole / 3, whole / 2,
                      whole - 1, whole, whole + 5}) {
      const QString want = CutOneByOne(fm, text, width, dots);
      EXPECT_EQ(ElideRight(fm, text, width, dots), want) << text.left(20).toStdString() << " in " << width;
      if (text.size() <= 256) {
        const int w = fm.horizontalAdvance(text);
        EXPECT_EQ(ElideRight(fm, text, width, dots, w), want);
      }
      // The characters' own widths only guide the search.
      const auto advance = [&](const QString& s) { return double(fm.horizontalAdvance(s)); };
      const auto charAdvance = [&](QChar c) { return double(fm.horizontalAdvance(c)); };
      EXPECT_EQ(ElideRight(advance, text, width, dots, -1, charAdvance), want)
          << text.left(20).toStdString() << " in " << width;
    }
  }
}

TEST(TextFit, LongestFittingPrefixKeepsWholeUtf8Characters) {
  const auto within = [](size_t bytes) {
    return [bytes](const std::string& p) { return p.size() <= bytes; };
  };
  EXPECT_EQ(LongestFittingPrefix("abc", within(10)), "abc");     // fits
  EXPECT_EQ(LongestFittingPrefix("abcdef", within(4)), "abcd");  // cut
  EXPECT_EQ(LongestFittingPrefix("abc", within(1)), "a");        // one character
  EXPECT_EQ(LongestFittingPrefix("abc", within(0)), "");         // none
  EXPECT_EQ(LongestFittingPrefix("", within(5)), "");            // empty
  // "ä" and "€" take two and three bytes: a cut never splits them.
  EXPECT_EQ(LongestFittingPrefix("\xC3\xA4\xC3\xA4\xC3\xA4", within(5)), "\xC3\xA4\xC3\xA4");
  EXPECT_EQ(LongestFittingPrefix("a\xE2\x82\xAC", within(3)), "a");
}

TEST(TextFit, LongCellsDrawTheSameCutLeftToRightAndRightToLeft) {
  std::string text;
  while (text.size() < 48000) text += "Topic payload " + std::to_string(text.size()) + " with a template; ";
  const std::string hebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D ";
  std::string rtl;
  while (rtl.size() < 6000) rtl += hebrew;
  for (const std::string& s : {text, rtl})
    for (unsigned dir : {0u, unsigned(DT_RTLREADING)})
      for (const int room : {30, 150, 190}) {
        TBitmap got(200, 20), want(200, 20);
        got.Canvas().Brush.Style = bsClear;
        want.Canvas().Brush.Style = bsClear;
        QFontMetrics fm(got.Canvas().Font.QtFont());
        // The reference cut on the first 600 characters: past them nothing shows.
        const QString shown = CutOneByOne(fm, QString::fromStdString(s).left(600), room, "...");
        TRect r = Rect(0, 0, room, 20), wide = Rect(0, 0, 200, 20);
        got.Canvas().DrawText(s, r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | dir);
        want.Canvas().DrawText(shown.toStdString(), wide, DT_SINGLELINE | DT_NOPREFIX | dir);
        EXPECT_TRUE(got.QtImage() == want.QtImage()) << dir << " in " << room;
      }
}
