/*
 * Holds the clock's look and running mode. It also loads one of twelve named presets or a
 * component style's colour set into a TWatchAppearance. Each preset starts from InitDefaults and
 * then overlays its own values through the notifying setters and the font helpers, so OnChange
 * fires only for values that differ from the defaults, plus every font change. ApplyWatchStyle
 * returns the switches a preset wants on the clock control itself, leaving empty any it does not
 * name. ApplyWatchComponentStyle first resets both font colours and the outer centre border, then
 * applies an obsidian set or a table row chosen by style.
 */
#include "controls/editors/watch_appearance.h"

#include <cmath>
#include <string>

namespace {

// Splits a 24-bit value into red (bits 16 to 23), green and blue; Hex(0x123456) gives RGB(0x12,
// 0x34, 0x56).
constexpr TColor Hex(unsigned v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); }

// Sets a plain, unstyled font in the system window text colour; it writes the TFont directly, so
// the clock is not notified.
void SetFont(TFont& f, const char* name, int size) {
  f.SetName(name);
  f.SetSize(size);
  f.SetStyle(0);
  f.SetColor(clWindowText);
}

// A font entry of a preset: the parts it names, in the order colour, size, name, style.
struct FontEntry {
  std::optional<TColor> color;
  std::optional<int> size;
  const char* name = nullptr;
  std::optional<TFontStyles> style;
};

// Copies the current hour or AM/PM font, overlays only the parts the entry names and stores the
// result. An empty optional or null name keeps the current part, while a style of 0 clears the
// style to regular. The font setters notify even when nothing changed.
void ApplyFont(TWatchAppearance& A, bool Hour, const FontEntry& e) {
  TFont f;
  f.Assign(Hour ? A.HourFont() : A.AMPMFont());
  if (e.color) f.SetColor(*e.color);
  if (e.size) f.SetSize(*e.size);
  if (e.name) f.SetName(e.name);
  if (e.style) f.SetStyle(*e.style);
  if (Hour) A.SetHourFont(f);
  else A.SetAMPMFont(f);
}

// Shared part of the two dark presets: c colours the hour and minute marks and both hands, and the
// hour marks are doubled at the quarters.
void Fluorescent(TWatchAppearance& A, TColor c, TWatchShape s) {
  A.SetCenterPointSize(20);
  ApplyFont(A, true, {clWindowText, 8, "MS Sans Serif", 0});
  A.SetHourColor(c);
  A.SetHourMarkLength(10);
  A.SetHourPointer(c);
  A.SetHourPointerShadow(clBtnShadow);
  A.SetHourPointerSize(2);
  A.SetMinuteColor(c);
  A.SetMinutePointer(c);
  A.SetMinutePointerShadow(clBtnShadow);
  A.SetMinutePointerSize(2);
  A.SetShape(s);
  A.SetCenterPointOuterBorderColor(clBlack);
  A.SetHourMarkWidth(2);
  A.SetHourMarkStyle(hmsQuartDblLine);
}

// Shared part of the two presets sized by the smaller side: h, m and x are the hour, minute and
// second hands and d is the shadow of both; hour marks and the hour font always take fixed greys.
void Sports(TWatchAppearance& A, TColor h, TColor d, TColor m, TColor x) {
  A.SetHourColor(Hex(0xB1B0AB));
  ApplyFont(A, true, {Hex(0x797979), 9, "Times New Roman", {}});
  A.SetHourPointer(h);
  A.SetHourPointerShadow(d);
  A.SetHourPointerSize(2);
  A.SetMinuteColor(clGray);
  A.SetMinutePointer(m);
  A.SetMinutePointerSize(2);
  A.SetMinutePointerShadow(d);
  A.SetMinuteMarkLength(1);
  A.SetSecondPointer(x);
  A.SetTickMarks(tmQuartHours);
}

// Hand settings common to several presets; the minute hand's colour and size are left to the
// caller.
void ClassicHands(TWatchAppearance& A, TColor hour) {
  A.SetHourPointer(hour);
  A.SetHourPointerShadow(clBtnShadow);
  A.SetHourPointerSize(5);
  A.SetMinutePointerShadow(clBtnShadow);
}

}  // namespace

TWatchAppearance::TWatchAppearance() { InitDefaults(); }

// Writes the fields directly, so resetting never fires OnChange; the values match the initialisers
// in the header, and the picture is emptied.
void TWatchAppearance::InitDefaults() {
  FSize = 0;
  FHourPointer = clBlack;
  FBackgroundColor = clWhite;
  FMinutePointerShadow = clBtnShadow;
  FBackgroundColorTo = clNone;
  FHourPointerShadow = clBtnShadow;
  SecondPointerShadow = clBtnShadow;
  FSecondPointer = clRed;
  FBorderColor = clBlack;
  FMinutePointer = clBlack;
  SetFont(FHourFont, "Tahoma", 8);
  SetFont(FAMPMFont, "Tahoma", 10);
  FPicture.Clear();
  FAMPMFrame = apRect;
  FShape = wsCircle;
  FPointerStyle = psLine;
  BorderStyle = wbLine;
  FHourPointerSize = 4;
  FSecondPointerSize = 1;
  FMinutePointerSize = 3;
  FHourColor = clBlack;
  FMinuteColor = clGray;
  FCenterPointSize = 4;
  FCenterPointColor = clBlack;
  FCenterPointBorderColor = clNone;
  FBackgroundGradient = wgVertical;
  Rounding = 5;
  FHourMarkLength = 0;
  FHourMarkWidth = 1;
  FMinuteMarkLength = 0;
  FMinuteMarkWidth = 1;
  FBorderWidth = 4;
  AMPMColor = clWhite;
  AMPMBorderColor = clBlack;
  FCenterPointOuterBorderColor = clNone;
  FTickMarks = tmAll;
  FHourMarkStyle = hmsLine;
}

// Unlike the value setters, the font and picture setters notify without comparing.
void TWatchAppearance::SetHourFont(const TFont& f) {
  FHourFont.Assign(f);
  Changed();
}

void TWatchAppearance::SetAMPMFont(const TFont& f) {
  FAMPMFont.Assign(f);
  Changed();
}

void TWatchAppearance::SetPicture(const TBitmap& p) {
  FPicture.Assign(p);
  Changed();
}

// The self-assignment guard skips the work and the notification when an object is assigned to
// itself.
void TWatchAppearance::Assign(const TWatchAppearance& S) {
  if (&S == this) return;
  FSize = S.FSize;
  FHourPointer = S.FHourPointer;
  FBackgroundColor = S.FBackgroundColor;
  FMinutePointerShadow = S.FMinutePointerShadow;
  FBackgroundColorTo = S.FBackgroundColorTo;
  FHourPointerShadow = S.FHourPointerShadow;
  SecondPointerShadow = S.SecondPointerShadow;
  FSecondPointer = S.FSecondPointer;
  FBorderColor = S.FBorderColor;
  FMinutePointer = S.FMinutePointer;
  FHourFont.Assign(S.FHourFont);
  FAMPMFont.Assign(S.FAMPMFont);
  FPicture.Assign(S.FPicture);
  FAMPMFrame = S.FAMPMFrame;
  FShape = S.FShape;
  FPointerStyle = S.FPointerStyle;
  BorderStyle = S.BorderStyle;
  FHourPointerSize = S.FHourPointerSize;
  FSecondPointerSize = S.FSecondPointerSize;
  FMinutePointerSize = S.FMinutePointerSize;
  FHourColor = S.FHourColor;
  FMinuteColor = S.FMinuteColor;
  FCenterPointSize = S.FCenterPointSize;
  FCenterPointColor = S.FCenterPointColor;
  FCenterPointBorderColor = S.FCenterPointBorderColor;
  FBackgroundGradient = S.FBackgroundGradient;
  Rounding = S.Rounding;
  FHourMarkLength = S.FHourMarkLength;
  FHourMarkWidth = S.FHourMarkWidth;
  FMinuteMarkLength = S.FMinuteMarkLength;
  FMinuteMarkWidth = S.FMinuteMarkWidth;
  FBorderWidth = S.FBorderWidth;
  AMPMColor = S.AMPMColor;
  AMPMBorderColor = S.AMPMBorderColor;
  // These three setters compare against values already overwritten above, so OnChange fires only
  // if one of them differs.
  SetCenterPointOuterBorderColor(S.FCenterPointOuterBorderColor);
  SetTickMarks(S.FTickMarks);
  SetHourMarkStyle(S.FHourMarkStyle);
}

// An equal value returns without notifying, as in the two setters below.
void TWatchSettings::SetAuto(bool v) {
  if (v == FAuto) return;
  FAuto = v;
  Changed();
}

void TWatchSettings::SetSecond(bool v) {
  if (v == FSeconds) return;
  FSeconds = v;
  Changed();
}

void TWatchSettings::SetTimeOffset(int v) {
  if (v == FTimeOffset) return;
  FTimeOffset = v;
  Changed();
}

// Seconds and offset are copied silently, so OnChange fires only when Auto differs; a source
// differing only in seconds or offset notifies nobody.
void TWatchSettings::Assign(const TWatchSettings& Source) {
  FSeconds = Source.FSeconds;
  FTimeOffset = Source.FTimeOffset;
  SetAuto(Source.FAuto);
}

// Every preset starts from the defaults, so no value from a previous preset or a component style
// survives.
TWatchPresetSwitches ApplyWatchStyle(TWatchAppearance& A, TWatchStyle Style, int SmallerSide) {
  A.InitDefaults();
  TWatchPresetSwitches on;
  // Only ShowAMPM and ShowNumbers are set here; Animation and AnimationFactor are filled in by the
  // classic preset alone.
  auto show = [&](std::optional<bool> ampm, std::optional<bool> numbers) {
    on.ShowAMPM = ampm;
    on.ShowNumbers = numbers;
  };
  // Names the font and a regular style but keeps the current colour and size.
  const FontEntry sansRegular{{}, {}, "MS Sans Serif", 0};
  switch (Style) {
    case wsClassic:
      ApplyFont(A, false, sansRegular);
      ApplyFont(A, true, {{}, 10, "Comic Sans MS", fsBold});
      A.SetHourMarkLength(8);
      ClassicHands(A, clBlack);
      A.SetMinuteMarkLength(4);
      on.Animation = true;
      on.AnimationFactor = 10;
      show(true, true);
      break;
    // BackgroundColorTo is set twice in this case, and the later value is the one kept.
    case wsTower:
      ApplyFont(A, false, sansRegular);
      A.SetAMPMFrame(apRect);
      A.SetBorderWidth(1);
      A.SetBackgroundColor(Hex(0xFEF0B1));
      A.SetBackgroundColorTo(Hex(0xE7C954));
      A.SetBackgroundGradient(wgDiagonalForward);
      A.SetCenterPointColor(Hex(0xD52B00));
      A.SetCenterPointSize(6);
      ApplyFont(A, true, {clWindowText, {}, "Century", fsBold});
      ClassicHands(A, clBlack);
      A.SetSecondPointer(Hex(0xD52B00));
      A.SetShape(wsRect);
      A.SetPointerStyle(psPointer);
      A.SetBackgroundColorTo(Hex(0xE8CC5B));
      // Copies the background just set, so the AM/PM box blends into the face.
      A.AMPMColor = A.BackgroundColor();
      A.SetTickMarks(tmHours);
      // ShowAMPM stays empty here, so the preset names no value for it.
      show({}, false);
      break;
    case wsFluorescent:
      ApplyFont(A, false, {clWindowText, 10, "MS Sans Serif", 0});
      A.SetAMPMFrame(apRoundRect);
      A.SetBorderColor(Hex(0x3E3EFF));
      A.SetBackgroundColor(clBlack);
      A.SetBackgroundColorTo(clBlack);
      A.SetCenterPointColor(Hex(0x3E3EFF));
      A.SetCenterPointBorderColor(clBlack);
      // Fluorescent runs after the background and centre point, and it also sets the hour font,
      // overriding nothing set above.
      Fluorescent(A, Hex(0x3E3EFF), wsRoundRect);
      A.SetTickMarks(tmHours);
      show(false, false);
      break;
    case wsEmerald:
      ApplyFont(A, false, {Hex(0x0000A0), {}, "MS Sans Serif", 0});
      A.SetAMPMFrame(apRoundRect);
      A.SetBorderColor(Hex(0x00E83A));
      A.SetBackgroundColor(Hex(0x00E83A));
      A.SetBackgroundColorTo(clBlack);
      A.SetBackgroundGradient(wgDiagonalForward);
      A.SetCenterPointBorderColor(Hex(0x00FF40));
      A.SetCenterPointColor(Hex(0x00E138));
      A.SetCenterPointSize(16);
      ApplyFont(A, true, {clWindowText, {}, "MS Sans Serif", 0});
      ClassicHands(A, Hex(0x00FF40));
      A.SetMinutePointer(Hex(0x00FF40));
      A.SetShape(wsRect);
      A.SetPointerStyle(psPointer);
      A.AMPMColor = clNone;
      // A second font pass with only a colour: the hour numbers take the background colour set
      // above, as the hour marks do below.
      ApplyFont(A, true, {A.BackgroundColor(), {}, nullptr, {}});
      A.SetCenterPointOuterBorderColor(clBlack);
      A.SetHourMarkStyle(hmsQuartDblLine);
      A.SetHourColor(A.BackgroundColor());
      A.SetSecondPointer(Hex(0xFFFF00));
      A.SetTickMarks(tmHours);
      show(false, false);
      break;
    case wsBlueStar:
      ApplyFont(A, false, {Hex(0x0000A0), 10, "MS Sans Serif", 0});
      A.AMPMBorderColor = clNone;
      A.SetAMPMFrame(apRoundRect);
      A.SetBorderColor(Hex(0xD5D5FF));
      A.SetBackgroundColor(Hex(0xD5D5FF));
      A.SetBackgroundColorTo(Hex(0x0000A0));
      A.SetBackgroundGradient(wgRadial);
      ApplyFont(A, true, {clWindowText, 8, "MS Sans Serif", 0});
      ClassicHands(A, Hex(0x0000A0));
      A.SetMinutePointer(Hex(0x0000A0));
      A.SetShape(wsRoundRect);
      A.SetPointerStyle(psPointer);
      A.AMPMColor = clNone;
      ApplyFont(A, true, {A.BackgroundColor(), {}, nullptr, {}});
      show(true, true);
      break;
    case wsFuchsia:
      ApplyFont(A, false, {clWindowText, 10, "MS Sans Serif", 0});
      A.SetAMPMFrame(apRoundRect);
      A.SetBorderColor(Hex(0xFFD0FF));
      A.SetBackgroundColor(clBlack);
      A.SetBackgroundColorTo(clBlack);
      A.SetCenterPointBorderColor(Hex(0xDD68DD));
      // Fluorescent sets the shape to a plain rectangle here, and the second hand is set after it,
      // so the magenta colour stands.
      Fluorescent(A, Hex(0xFFD0FF), wsRect);
      A.SetSecondPointer(Hex(0xDD68DD));
      A.SetTickMarks(tmQuartHours);
      show(false, false);
      break;
    case wsBlack:
      ApplyFont(A, false, sansRegular);
      A.SetBackgroundColor(Hex(0x202020));
      A.SetBackgroundColorTo(clNone);
      A.SetBorderColor(clBlack);
      A.SetCenterPointBorderColor(clWhite);
      A.SetCenterPointOuterBorderColor(clWhite);
      A.SetCenterPointColor(clWhite);
      A.SetHourColor(Hex(0x585858));
      ApplyFont(A, true, {clWhite, 11, "Century Gothic", {}});
      ClassicHands(A, clWhite);
      A.SetMinuteColor(Hex(0x585858));
      A.SetMinutePointer(clWhite);
      A.SetMinuteMarkLength(4);
      show(false, true);
      break;
    case wsBlackWhite:
      A.SetBackgroundColor(clWhite);
      A.SetBackgroundColorTo(clNone);
      A.SetBorderColor(clBlack);
      A.SetBorderWidth(8);
      A.SetCenterPointBorderColor(clBlack);
      A.SetCenterPointOuterBorderColor(clBlack);
      A.SetCenterPointColor(clBlack);
      A.SetCenterPointSize(8);
      A.SetHourColor(Hex(0x585858));
      ApplyFont(A, true, {clBlack, 14, "Century Gothic", fsBold});
      ClassicHands(A, clBlack);
      A.SetMinutePointer(clBlack);
      A.SetMinuteMarkLength(4);
      A.SetSecondPointer(Hex(0x800000));
      A.SetPointerStyle(psPointer);
      A.SetTickMarks(tmQuartHours);
      show(false, true);
      break;
    case wsGray:
      ApplyFont(A, false, {{}, 10, "MS Sans Serif", {}});
      A.SetBackgroundColor(Hex(0xD1D1D1));
      A.SetBackgroundColorTo(Hex(0x6C6C6C));
      A.SetBackgroundGradient(wgRadial);
      A.SetBorderColor(Hex(0x454545));
      A.SetCenterPointBorderColor(Hex(0x454545));
      A.SetCenterPointColor(clBlack);
      A.SetCenterPointOuterBorderColor(clNone);
      A.SetHourColor(clBlack);
      ApplyFont(A, true, {{}, 8, "Comic Sans MS", 0});
      A.SetHourPointer(Hex(0x4E4E4E));
      A.SetHourPointerShadow(clNone);
      A.SetHourPointerSize(1);
      A.SetMinuteColor(clGray);
      A.SetMinutePointer(Hex(0x4E4E4E));
      A.SetMinutePointerShadow(clNone);
      A.SetMinutePointerSize(1);
      A.SetSecondPointer(clRed);
      show(true, true);
      break;
    case wsSuperNova:
      A.SetBackgroundColorTo(Hex(0xD3D3D1));
      A.SetBorderColor(clNone);
      A.SetCenterPointOuterBorderColor(clBlack);
      A.SetCenterPointSize(10);
      // Marks scale with the clock: with a smaller side of 90, hour marks are lround(20.0) = 20
      // and minute marks 90 / 3 = 30.
      A.SetHourMarkLength(int(std::lround(SmallerSide / 4.5)));
      A.SetHourPointer(clBlack);
      A.SetHourPointerShadow(clBtnShadow);
      A.SetMinuteColor(clGray);
      A.SetMinuteMarkLength(SmallerSide / 3);
      A.SetMinutePointer(clBlack);
      show(false, false);
      break;
    case wsSports:
      A.SetBackgroundColor(clBlack);
      A.SetBackgroundColorTo(clNone);
      A.SetBorderColor(clBlack);
      A.SetBorderWidth(1);
      A.SetCenterPointBorderColor(Hex(0x0000FF));
      A.SetCenterPointOuterBorderColor(clBlack);
      A.SetCenterPointColor(Hex(0x191919));
      // With a smaller side of 90 the centre point is lround(25.0) = 25, a large hub.
      A.SetCenterPointSize(int(std::lround(SmallerSide / 3.6)));
      Sports(A, clRed, clNone, Hex(0xFFFF00), Hex(0xFE8B18));
      show(false, true);
      break;
    case wsSmooth:
      A.SetBackgroundColor(clWhite);
      A.SetBackgroundColorTo(Hex(0xB1B0AB));
      A.SetBorderColor(Hex(0x585858));
      A.SetBorderWidth(1);
      A.SetCenterPointBorderColor(clBlack);
      A.SetCenterPointOuterBorderColor(Hex(0x4A4A4A));
      A.SetCenterPointColor(clWhite);
      A.SetCenterPointSize(6);
      Sports(A, Hex(0x4A4A4A), Hex(0xB2B2B2), Hex(0x4A4A4A), Hex(0x4A4A4A));
      show(false, true);
      break;
  }
  // Unset entries tell the caller the preset leaves that switch as it is.
  return on;
}

// These three resets apply for every style, custom included, before any colour set.
void ApplyWatchComponentStyle(TWatchAppearance& A, TSuiteStyle Style) {
  A.SetCenterPointOuterBorderColor(clBlack);
  ApplyFont(A, true, {clBlack, {}, nullptr, {}});
  ApplyFont(A, false, {clBlack, {}, nullptr, {}});
  // A custom style keeps every other colour the caller set.
  if (Style == tsCustom) return;
  // Handled apart from the table because it also recolours the AM/PM font and pointer shadows
  // differently.
  if (Style == tsOffice2007Obsidian) {
    const TColor light = Hex(0xF0F1F2), dark = Hex(0x4C535C);
    A.AMPMBorderColor = light;
    A.AMPMColor = dark;
    ApplyFont(A, false, {light, {}, nullptr, {}});
    A.SetBackgroundColor(dark);
    A.SetBackgroundColorTo(dark);
    A.SetBorderColor(light);
    A.SetCenterPointBorderColor(Hex(0xE3EFFF));
    A.SetCenterPointColor(Hex(0xE3EFFF));
    A.SetHourColor(light);
    A.SetMinuteColor(light);
    A.SetHourPointerShadow(clWhite);
    A.SetHourPointer(light);
    A.SetMinutePointerShadow(clWhite);
    A.SetMinutePointer(light);
    A.SetSecondPointer(light);
    ApplyFont(A, true, {light, {}, nullptr, {}});
    return;
  }
  // Columns in order: AM/PM border and fill, background and its gradient end, border, centre
  // border and fill, marks and hands, hand shadows, and second hand.
  struct Set {
    TSuiteStyle style;
    TColor E, F, G, H, B, C, P, M, S, X;
  };
  // One row per style; a style that matches no row gets only the black resets above.
  static const Set kSets[] = {
      {tsOffice2003Blue, Hex(0x002D96), Hex(0x5987D6), Hex(0xAFD2FF), Hex(0xAFD2FF), Hex(0x5987D6), Hex(0x5987D6),
       Hex(0x5987D6), Hex(0x5987D6), clWhite, clWhite},
      {tsOffice2003Silver, Hex(0x002D96), Hex(0xA5A4BD), Hex(0xD8D8E6), Hex(0xD8D8E6), Hex(0xA5A4BD),
       Hex(0xA5A4BD), Hex(0xA5A4BD), Hex(0xA5A4BD), clWhite, clWhite},
      {tsOffice2003Olive, Hex(0x002D96), Hex(0xAFC082), Hex(0xE1EAB9), Hex(0xE1EAB9), Hex(0xAFC082),
       Hex(0xAFC082), Hex(0xAFC082), Hex(0xAFC082), clWhite, clWhite},
      {tsOffice2003Classic, Hex(0x002D96), clGray, Hex(0xF2F2F2), Hex(0xF2F2F2), clGray, clGray, clGray, clGray,
       clWhite, clGray},
      {tsOffice2007Luna, Hex(0xD0DEF0), Hex(0xD0DEF0), Hex(0xE3EFFF), Hex(0xE3EFFF), Hex(0xD0DEF0), Hex(0xE3EFFF),
       Hex(0xE3EFFF), Hex(0x083772), clWhite, Hex(0x083772)},
      {tsWindowsXP, clBlack, clBtnFace, clBtnFace, clBtnFace, clBlack, clBlack, clBlack, clBlack, clWhite, clBlack},
      {tsWhidbey, Hex(0x98987E), Hex(0xFAF9F5), Hex(0xFAF9F5), Hex(0xFAF9F5), Hex(0x98987E), Hex(0x98987E),
       Hex(0x98987E), Hex(0x98987E), clWhite, Hex(0x98987E)},
      {tsOffice2007Silver, Hex(0xDBE0E8), Hex(0xF1F4F8), Hex(0xF1F4F8), Hex(0xF1F4F8), Hex(0xDBE0E8),
       Hex(0xDBE0E8), Hex(0x6F7074), Hex(0x6F7074), clWhite, Hex(0x6F7074)},
      {tsWindowsVista, Hex(0x9ADFFE), Hex(0xF9FDFF), Hex(0xF9FDFF), Hex(0xF0FAFF), Hex(0x9ADFFE), Hex(0x9ADFFE),
       Hex(0x9ADFFE), Hex(0x9ADFFE), clWhite, Hex(0x9ADFFE)},
      {tsWindows7, Hex(0xB8D6FB), Hex(0xFAFBFD), Hex(0xFAFBFD), Hex(0xEBF3FD), Hex(0xB8D6FB), Hex(0xB8D6FB),
       Hex(0xB8D6FB), Hex(0xB8D6FB), clWhite, Hex(0xB8D6FB)},
      {tsTerminal, clGray, clBtnFace, clBtnFace, clBtnFace, clGray, clGray, clGray, clGray, clWhite, clGray},
      {tsOffice2010Blue, Hex(0x9FB2C7), Hex(0xC7DAF0), Hex(0xEFF6FD), Hex(0xEFF6FD), Hex(0x9FB2C7), Hex(0x9FB2C7),
       Hex(0x9FB2C7), Hex(0x9FB2C7), clWhite, Hex(0x9FB2C7)},
      {tsOffice2010Silver, Hex(0xC8CDD2), Hex(0xE0E5ED), clWhite, clWhite, Hex(0xC8CDD2), Hex(0xC8CDD2),
       Hex(0xC8CDD2), Hex(0xC8CDD2), Hex(0xC0C0C0), Hex(0xC8CDD2)},
      {tsOffice2010Black, Hex(0x6D6D6D), Hex(0x919191), Hex(0xBFBFBF), Hex(0xBFBFBF), Hex(0x6D6D6D),
       Hex(0x6D6D6D), Hex(0x6D6D6D), Hex(0x6D6D6D), clWhite, Hex(0x6D6D6D)}};
  // The first matching row wins and the loop returns at once.
  for (const Set& s : kSets) {
    if (s.style != Style) continue;
    A.AMPMBorderColor = s.E;
    A.AMPMColor = s.F;
    A.SetBackgroundColor(s.G);
    A.SetBackgroundColorTo(s.H);
    A.SetBorderColor(s.B);
    A.SetCenterPointBorderColor(s.C);
    A.SetCenterPointColor(s.P);
    A.SetHourColor(s.M);
    A.SetMinuteColor(s.M);
    A.SetHourPointerShadow(s.S);
    A.SetHourPointer(s.M);
    A.SetMinutePointerShadow(s.S);
    A.SetMinutePointer(s.M);
    A.SetSecondPointer(s.X);
    return;
  }
}
