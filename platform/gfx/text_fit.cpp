#include "platform/gfx/text_fit.h"

#include "platform/gfx/text_fit_qt.h"

#include <algorithm>

size_t LongestFit(size_t Count, const std::function<bool(size_t)>& Fits, size_t Guess) {
  // lo fits (or is 0), hi is the first known not to; Count + 1 stands for none.
  size_t lo = 0, hi = Count + 1;
  if (Guess > 0 && Guess <= Count) {
    // Steps growing away from the guess until the cut lies between two probes.
    if (Fits(Guess)) {
      lo = Guess;
      for (size_t step = 1; lo + step <= Count; step *= 2) {
        if (!Fits(lo + step)) {
          hi = lo + step;
          break;
        }
        lo += step;
      }
    } else {
      hi = Guess;
      for (size_t step = 1; hi > step; step *= 2) {
        if (Fits(hi - step)) {
          lo = hi - step;
          break;
        }
        hi -= step;
      }
    }
  } else {
    for (size_t probe = 16; probe < Count; probe *= 2) {
      if (!Fits(probe)) {
        hi = probe;
        break;
      }
      lo = probe;
    }
  }
  while (hi - lo > 1) {
    const size_t mid = lo + (hi - lo) / 2;
    if (Fits(mid)) lo = mid;
    else hi = mid;
  }
  return lo;
}

std::string LongestFittingPrefix(const std::string& Text,
                                 const std::function<bool(const std::string&)>& Fits) {
  // A cut before a continuation byte moves back to its character's start.
  const auto whole = [&](size_t k) {
    while (k > 0 && k < Text.size() && (static_cast<unsigned char>(Text[k]) & 0xC0) == 0x80) --k;
    return k;
  };
  return Text.substr(
      0, whole(LongestFit(Text.size(), [&](size_t k) { return Fits(Text.substr(0, whole(k))); })));
}

QString ElideRight(const std::function<double(const QString&)>& Advance, const QString& Text, double Width,
                   const QString& Dots, double Whole, const std::function<double(QChar)>& CharAdvance) {
  // A cut inside a surrogate pair moves before it.
  const auto whole = [&](qsizetype k) {
    return k > 0 && k < Text.size() && Text[k].isLowSurrogate() ? k - 1 : k;
  };
  const auto width = [&](size_t k, const QString& after) {
    return Advance(Text.left(whole(qsizetype(k))) + after);
  };
  const size_t count = size_t(Text.size());
  // Where the cut is looked for first: as far as the room holds characters as
  // wide on average as those of a measured prefix.
  const double dots = Advance(Dots);
  const auto guess = [&](size_t k, double w) {
    return w <= 0 ? k : size_t(std::clamp((Width - dots) / w * double(k), 1.0, double(k)));
  };
  size_t room = count, first = 0;  // no longer prefix can take the dots
  if (Whole >= 0 || count <= 256) {
    const double whole = Whole >= 0 ? Whole : Advance(Text);
    if (whole <= Width) return Text;
    first = guess(count, whole);
  } else {
    // Only a start of a long text is measured: the first prefix that overflows.
    // A first probe of a third as many characters as the room has pixels
    // overflows but for the narrowest characters.
    size_t start = std::clamp(size_t(std::max(Width, 0.0) / 3), size_t(32), count), near = 0;
    bool overflows = false;
    if (CharAdvance) {
      // The characters' own widths put the cut (near) and the first prefix
      // that overflows close to where they are, so that few prefixes are
      // shaped; a kerned or joined text only takes a few more probes.
      double sum = 0;
      size_t over = 0;
      bool latin = true;  // no character that shaping may shrink or join
      for (; over < count && sum <= 2 * (Width + dots); ++over) {
        const QChar c = Text[qsizetype(over)];
        const char16_t u = c.unicode();
        latin = latin && ((u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF && u != 0xAD));
        if (sum <= Width && sum + CharAdvance(c) > Width) start = std::min(count, over + 3);
        sum += CharAdvance(c);
        if (sum + dots <= Width) near = over + 1;
      }
      // Kerning moves such characters by a pixel or two, never by half their
      // width: a start twice as wide as the room overflows it unmeasured.
      overflows = latin && sum > 2 * (Width + dots) && near > 0;
      if (overflows) {
        room = over;
        first = near;
      }
    }
    for (size_t probe = start; !overflows; probe = std::min(count, probe * 2)) {
      const double w = width(probe, QString());
      if (w > Width) {
        room = probe;
        first = near > 0 && near < probe ? near : guess(probe, w);
        break;
      }
      if (probe == count) return Text;
    }
  }
  const size_t n = LongestFit(
      room, [&](size_t k) { return width(k, Dots) <= Width; }, first);
  return Text.left(whole(qsizetype(n))) + Dots;
}
