/*
 * Draws an analog clock and lets the user set its time with the mouse and keys. With Settings.Auto
 * on, the shown time is the system clock plus an offset in minutes, repainted every 100 ms;
 * otherwise it is the stored FTime. With Animation on, SetHour and SetMinute called from outside
 * only record a target, and a 1 ms timer moves the hand toward it in steps applied through
 * Internal. Completed fires OnChange only for the step that reaches the target or for a direct
 * change. A third timer rolls the AM/PM box between its texts, and Paint draws the static layers
 * into FBKGCache before drawing the hands over them.
 */
#include "controls/editors/ex_watch.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "controls/editors/dropdown_drawing.h"
#include "platform/core/clock.h"

namespace {

constexpr double kMSecsPerDay = 86400000.0;
constexpr double kPi = 3.14159265358979323846;

// Coordinates round halves to even.
int R0(double v) { return int(std::nearbyint(v)); }
// Angles are in degrees. Because screen y grows downwards, Cos and Sin of 0 point at 3 o'clock and
// angles run clockwise.
double Sin(double deg) { return std::sin(deg * kPi / 180); }
double Cos(double deg) { return std::cos(deg * kPi / 180); }

}  // namespace

TTimeOfDay DecodeTimeOfDay(double t) {
  // Uses only the fraction of the day, rounded to milliseconds; a value that rounds up to a full
  // day gives 00:00:00.000. Example: 1.5 gives 12:00:00.000.
  double frac = t - std::floor(t);
  long long ms = std::llround(frac * kMSecsPerDay);
  if (ms >= 86400000LL) ms = 0;
  TTimeOfDay r;
  r.Hour = int(ms / 3600000);
  r.Minute = int(ms / 60000 % 60);
  r.Second = int(ms / 1000 % 60);
  r.MSec = int(ms % 1000);
  return r;
}

double EncodeTimeOfDay(const TTimeOfDay& t) {
  // Returns a fraction of a day with no date part. Example: 18:30 is 66,600,000 ms, about 0.77083.
  return (((t.Hour * 60.0 + t.Minute) * 60.0 + t.Second) * 1000.0 + t.MSec) / kMSecsPerDay;
}

TExWatch::TExWatch(TWinControl* AParent) : TCustomControl(AParent) {
  FAppearance.OnChange = [this](TObject*) { Invalidate(); };
  FSettings.OnChange = [this](TObject*) { SettingsChanged(); };
  FWatchTimer = new TTimer(this);
  FWatchTimer->SetInterval(100);
  // Follows the system clock only in Auto mode.
  FWatchTimer->SetEnabled(FSettings.Auto());
  FWatchTimer->OnTimer = [this](TObject*) { RefreshHands(); };
  FAnimationTimer = new TTimer(this);
  // Drives AnimationTick.
  FAnimationTimer->SetInterval(1);
  FAnimationTimer->SetEnabled(false);
  FAnimationTimer->OnTimer = [this](TObject*) { AnimationTick(); };
  // The AM/PM box rolls one pixel every 10 ms.
  FRollTimer = new TTimer(this);
  FRollTimer->SetInterval(10);
  FRollTimer->SetEnabled(false);
  FRollTimer->OnTimer = [this](TObject*) {
    const TRect r = GetAMPMRect();
    // Adds one step per tick until the step count reaches the box height less its 2 border pixels;
    // -1 then tells DrawAMPM that no roll is running.
    if (++FRollStep >= r.Height() - 2) {
      FRollStep = -1;
      FRollTimer->SetEnabled(false);
    }
    Invalidate();
  };
  // Default size is 180 by 180.
  SetBounds(Left(), Top(), 180, 180);
}

TExWatch::~TExWatch() {
  FRollTimer->SetEnabled(false);
  FAnimationTimer->SetEnabled(false);
  FWatchTimer->SetEnabled(false);
}

void TExWatch::SetShowAMPM(bool v) {
  if (v == FShowAMPM) return;
  FShowAMPM = v;
  Invalidate();
}

void TExWatch::SetShowNumbers(bool v) {
  if (v == FShowNumbers) return;
  FShowNumbers = v;
  Invalidate();
}

void TExWatch::SetStyle(TWatchStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  // The preset sets the appearance for the face size and returns the switches it wants changed;
  // only the switches it sets are applied.
  const TWatchPresetSwitches s = ApplyWatchStyle(FAppearance, Value, std::min(Width(), Height()));
  if (s.ShowAMPM) SetShowAMPM(*s.ShowAMPM);
  if (s.ShowNumbers) SetShowNumbers(*s.ShowNumbers);
  if (s.Animation) Animation = *s.Animation;
  if (s.AnimationFactor) AnimationFactor = *s.AnimationFactor;
  Invalidate();
}

// ---- geometry -------------------------------------------------------------------

TRect TExWatch::GetFaceRect() const {
  const int w = Width(), h = Height();
  // A positive Size is capped by the control's size; otherwise the face leaves 10 pixels on each
  // side. Example: 180 by 180 with Size 0 gives a 160-pixel square at (10, 10), center (90, 90)
  // and radius 80.
  int s = FAppearance.Size() > 0 ? std::min({FAppearance.Size(), w, h}) : std::min(w, h) - 20;
  // Clamped so that a control under 20 pixels gives an empty face rather than a negative one.
  s = std::max(s, 0);
  const int left = (w - s) / 2, top = (h - s) / 2;
  return Rect(left, top, left + s, top + s);
}

TPoint TExWatch::GetCenter() const {
  const TRect f = GetFaceRect();
  return Point(f.Left + f.Width() / 2, f.Top + f.Height() / 2);
}

// The integer half of the face width.
double TExWatch::GetRadius() const { return GetFaceRect().Width() / 2; }

TRect TExWatch::GetAMPMRect() {
  // When hidden, returns an empty rectangle of height 0 that no hit test matches.
  if (!FShowAMPM) return Rect(-1, -1, -1, -1);
  TBitmap m(1, 1);
  m.Canvas().Font.Assign(FAppearance.AMPMFont());
  TRect tr = Rect(0, 0, 200, 200);
  m.Canvas().DrawText("AM", tr, DT_SINGLELINE | DT_CALCRECT);
  // The width is the measured "AM" plus 8 pixels.
  const int w = tr.Width() + 8, h = tr.Height();
  const TPoint c = GetCenter();
  // Centered horizontally, and below the center by a third of what remains of the radius after the
  // text height. Example: radius 80 and text height 14 give top = 90 + 22 = 112.
  const int left = c.X - w / 2, top = c.Y + R0((GetRadius() - h) / 3);
  return Rect(left, top, left + w, top + h);
}

int TExWatch::MinuteAtPoint(TPoint P) const {
  const TPoint c = GetCenter();
  double dy = std::abs(c.Y - P.Y), dx = std::abs(c.X - P.X);
  // A zero offset is set to 1 so the division never divides by zero; a point exactly at the center
  // then reads as a 45-degree angle.
  if (dy == 0) dy = 1;
  if (dx == 0) dx = 1;
  // f is the angle from the horizontal in minutes (6 degrees each), from 0 to 15.
  const int f = R0(std::atan(dy / dx) * 180 / kPi / 6);
  int m;
  // Screen y grows downwards, so right-below covers 15 to 30, left-below 30 to 45, left-above 45
  // to 60 and right-above 0 to 15. Example: a point straight below the center has f = 15, so
  // minute 30.
  if (P.X >= c.X && P.Y >= c.Y) m = f + 15;
  else if (P.X <= c.X && P.Y >= c.Y) m = 45 - f;
  else if (P.X <= c.X && P.Y <= c.Y) m = f + 45;
  else m = 15 - f;
  // 60, reached just left of the 12 mark, becomes 0.
  return m < 0 || m > 59 ? 0 : m;
}

int TExWatch::HourAtPoint(TPoint P) const {
  // Just left of the 12 mark rounds to 12, which is the 0 of the dial.
  const int k = R0(MinuteAtPoint(P) / 5.0) % 12;
  // The dial gives 0 to 11, and FAM picks the morning or the afternoon hour. Example: minute 27
  // gives 5, or 17 in the afternoon.
  return FAM ? k : k + 12;
}

double TExWatch::GetCurrentTime() const {
  // TimeOffset is in minutes, 1440 to the day.
  if (FSettings.Auto()) return plat::Now() + FSettings.TimeOffset() / 1440.0;
  return FTime;
}

// ---- time -----------------------------------------------------------------------

void TExWatch::SetTime(double x) {
  if (x == FTime) return;
  StoreTime(x);
  RefreshHands();
}

void TExWatch::StoreTime(double x) {
  if (x == FTime) return;
  FTime = x;
  // FInternalSet keeps SetAM from starting the roll animation when the time is set as a value.
  FInternalSet = true;
  SetAM(DecodeTimeOfDay(x).Hour < 12);
  FInternalSet = false;
}

void TExWatch::Completed(bool TargetReached) {
  const bool animating = FAnimationTimer->Enabled();
  // OnChange is skipped only for an internal call made while the animation runs and before its
  // target is reached; direct changes and the final step both notify.
  if ((!FInternalCall || !animating || TargetReached) && OnChange) OnChange(this);
}

void TExWatch::SetHour(int Value) {
  TTimeOfDay t = DecodeTimeOfDay(GetCurrentTime());
  if (Value == t.Hour) return;
  // Called from outside with Animation on, this only records the target; AnimationTick applies it
  // in steps.
  if (Animation && !FInternalCall) {
    FCurrentHourTo = Value;
    FHourAnimating = true;
    FAnimationTimer->SetEnabled(true);
    return;
  }
  t.Hour = Value;
  StoreTime(EncodeTimeOfDay(t));
  RefreshHands();
  Completed(FHourAnimating && Value == FCurrentHourTo);
}

void TExWatch::SetMinute(int Value) {
  // Minutes outside 0 to 59 throw; hours are not checked.
  if (Value >= 60 || Value < 0) throw std::invalid_argument("Invalid time");
  TTimeOfDay t = DecodeTimeOfDay(GetCurrentTime());
  if (Value == t.Minute) return;
  if (Animation && !FInternalCall) {
    FCurrentMinuteTo = Value;
    FHourAnimating = false;
    // The start minute lets the wrap rule below catch an animation that crosses 12 o'clock.
    FMinuteFrom = t.Minute;
    FAnimationTimer->SetEnabled(true);
    return;
  }
  // Without animation, the start is the current minute.
  if (!Animation) FMinuteFrom = t.Minute;
  t.Minute = Value;
  // Passing 12 o'clock forwards moves the hour on.
  if (Value == 0 && FMinuteFrom > 30) {
    // Example: from 14:50, minute 0 gives 15:00; from 14:20 it gives 14:00.
    t.Hour = (t.Hour + 1) % 24;
    FMinuteFrom = 0;
  }
  StoreTime(EncodeTimeOfDay(t));
  RefreshHands();
  Completed(!FHourAnimating && Value == FCurrentMinuteTo);
}

void TExWatch::AnimationTick() {
  if (!Animation) return;
  const TTimeOfDay t = DecodeTimeOfDay(GetCurrentTime());
  // Each tick covers about 1/factor of the remaining distance, and at least 1. Example: hour 3 to
  // 15 with factor 4 steps by 3 to 6, then by 2 to 8, and so on.
  const int factor = std::max(1, AnimationFactor);
  if (FHourAnimating) {
    const int target = FCurrentHourTo;
    if (t.Hour == target) {
      FAnimationTimer->SetEnabled(false);
      // At the target the timer stops and the value is applied once more.
      Internal([&] { SetHour(target); });
      return;
    }
    const int step = std::max(1, R0(std::abs(target - t.Hour) / double(factor)));
    const int next = t.Hour < target ? std::min(target, t.Hour + step) : std::max(target, t.Hour - step);
    Internal([&] { SetHour(next); });
    // The step that reaches the target stops the timer only after it is applied, so Completed
    // still sees the timer running but reports the target reached.
    if (next == target) FAnimationTimer->SetEnabled(false);
    return;
  }
  const int target = FCurrentMinuteTo;
  if (t.Minute == target) {
    FAnimationTimer->SetEnabled(false);
    Internal([&] { SetMinute(target); });
    return;
  }
  // Going towards minute 0 from past the half hour, the hand runs forwards through 59. Example: 50
  // to 0 with factor 2 gives 55, 57 and 59, then 60, which becomes 0, and SetMinute's wrap rule
  // moves the hour on.
  const bool wrapUp = target == 0 && t.Minute > 30;
  const int dist = wrapUp ? 60 - t.Minute : std::abs(target - t.Minute);
  const int step = std::max(1, R0(dist / double(factor)));
  int next;
  if (wrapUp) next = t.Minute + step;
  else if (t.Minute >= target) next = std::max(target, t.Minute - step);
  else next = std::min(target, t.Minute + step);
  if (next >= 60) next = 0;
  Internal([&] { SetMinute(next); });
  if (next == target) FAnimationTimer->SetEnabled(false);
}

void TExWatch::SetAM(bool Value) {
  if (FAM == Value) return;
  FAM = Value;
  // The roll runs only when Animation is on, the box is shown with a fill colour, the change was
  // not made by StoreTime or SettingsChanged, and the box is taller than its two border pixels.
  if (Animation && FShowAMPM && FAppearance.AMPMColor != clNone && !FInternalSet && GetAMPMRect().Height() > 2) {
    FRollStep = 0;
    FRollTimer->SetEnabled(true);
  }
  Invalidate();
}

void TExWatch::SettingsChanged() {
  // Turning Auto on takes the clock's time at once and sets AM/PM without a roll.
  FWatchTimer->SetEnabled(FSettings.Auto());
  if (FSettings.Auto()) {
    SetTime(GetCurrentTime());
    FInternalSet = true;
    SetAM(DecodeTimeOfDay(GetCurrentTime()).Hour < 12);
    FInternalSet = false;
  }
  Invalidate();
}

// ---- input ----------------------------------------------------------------------

void TExWatch::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TCustomControl::MouseUp(button, shift, x, y);
  // In Auto mode the time follows the clock, so clicks change nothing.
  if (FSettings.Auto()) return;
  const TRect f = GetFaceRect();
  const double rx = f.Width() / 2.0, ry = f.Height() / 2.0;
  const double ex = (x - (f.Left + rx)) / std::max(rx, 1.0), ey = (y - (f.Top + ry)) / std::max(ry, 1.0);
  // The face is normalised to a unit circle. A click outside it sets the minute, and a click
  // inside sets the hour.
  if (ex * ex + ey * ey > 1) {
    SetMinute(MinuteAtPoint(Point(x, y)));
    return;
  }
  const TRect ampm = GetAMPMRect();
  if (FShowAMPM && x >= ampm.Left && x < ampm.Right && y >= ampm.Top && y < ampm.Bottom) {
    // With Animation on, the box rolls to the other half at once, and the hour then moves by 12
    // without animation.
    if (Animation) SetAM(!FAM);
    const int h = DecodeTimeOfDay(GetCurrentTime()).Hour;
    // Example: 9 becomes 21 and 21 becomes 9.
    FCurrentHourTo = h < 12 ? h + 12 : h - 12;
    Internal([&] { SetHour(FCurrentHourTo); });
    return;
  }
  SetHour(HourAtPoint(Point(x, y)));
}

void TExWatch::MouseMove(TShiftState shift, int x, int y) {
  TCustomControl::MouseMove(shift, x, y);
  const TRect r = GetAMPMRect();
  const bool over = FShowAMPM && x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
  // Shows a hand cursor over the AM/PM box.
  SetCursor(over ? crHandPoint : crDefault);
}

void TExWatch::KeyDown(uint16_t& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // A key that the base handling set to 0 is not used by the clock.
  if (key) HandleClockKey(key);
}

void TExWatch::HandleClockKey(uint16_t Key) {
  if (FSettings.Auto()) return;
  const TTimeOfDay t = DecodeTimeOfDay(GetCurrentTime());
  switch (Key) {
    case 'A':
    case 'a':
      // A and P move to the same hour in the morning or the afternoon half, and do nothing when
      // the time is already there.
      if (t.Hour >= 12) SetHour(t.Hour - 12);
      break;
    case 'P':
    case 'p':
      if (t.Hour < 12) SetHour(t.Hour + 12);
      break;
    case VK_PRIOR:
      // PageUp and PageDown step the hour, and the wrap between 23 and 0 happens without
      // animation.
      if (t.Hour == 23) Internal([&] { SetHour(0); });
      else SetHour(t.Hour + 1);
      break;
    case VK_NEXT:
      if (t.Hour == 0) Internal([&] { SetHour(23); });
      else SetHour(t.Hour - 1);
      break;
    // Home sets hour 12 (noon) without animation. End sets minute 0, which moves the hour on when
    // the minute was past the half hour.
    case VK_HOME: Internal([&] { SetHour(12); }); break;
    case VK_END: SetMinute(0); break;
    // Right from 59 gives minute 0, which through SetMinute's wrap rule moves to the next hour.
    case VK_RIGHT: SetMinute(t.Minute == 59 ? 0 : t.Minute + 1); break;
    case VK_LEFT:
      if (t.Minute > 0) {
        SetMinute(t.Minute - 1);
      } else {
        TTimeOfDay n = t;
        n.Hour = t.Hour == 0 ? 23 : t.Hour - 1;
        n.Minute = 59;
        // Left from minute 0 goes to :59 of the previous hour through SetTime, which does not call
        // Completed.
        SetTime(EncodeTimeOfDay(n));
      }
      break;
    default: break;
  }
}

// ---- painting -------------------------------------------------------------------

void TExWatch::Paint() {
  TCustomControl::Paint();
  TCanvas& c = Canvas();
  FBKGCache.SetSize(Width(), Height());
  TCanvas& b = FBKGCache.Canvas();
  b.Brush.Style = bsSolid;
  // The background is the parent's colour, or clBtnFace when there is no parent or its colour is
  // clNone.
  b.Brush.Color = Parent() ? Parent()->Color() : clBtnFace;
  if (b.Brush.Color == clNone) b.Brush.Color = clBtnFace;
  b.FillRect(ClientRect());
  DrawFace(b, ClientRect());
  DrawMarks(b);
  DrawNumbers(b);
  DrawAMPM(b);
  // The hands are drawn on the control's canvas over the copied layers.
  c.Draw(0, 0, FBKGCache);
  DrawHands(c);
}

void TExWatch::RefreshHands() {
  // Only the hands change: the face comes from the cache.
  Invalidate();
}

void TExWatch::DrawFace(TCanvas& Canvas, const TRect& R) {
  const TWatchAppearance& a = FAppearance;
  const TRect face = GetFaceRect();
  // A circle fills only the face square; the other shapes fill the whole client area.
  const TRect A = a.Shape() == wsCircle ? face : R;
  // The clip is one pixel larger at the top-left and two at the bottom-right.
  const TRect clip = Rect(A.Left - 1, A.Top - 1, A.Right + 2, A.Bottom + 2);
  Canvas.Save();
  if (a.Shape() == wsCircle) Canvas.SetClipRegion(TRegion::FromEllipse(clip));
  else if (a.Shape() == wsRoundRect) Canvas.SetClipRegion(TRegion::FromRoundRect(clip, 20, 20));
  if (a.BackgroundColor() != clNone && a.BackgroundColorTo() != clNone) {
    // With both colours set, the face gets an 80-band gradient, radial for wgRadial; with one
    // colour it gets a solid fill.
    dropdown::DrawGradientBands(Canvas, a.BackgroundColor(), a.BackgroundColorTo(), 80, A,
                                a.BackgroundGradient() == wgRadial);
  } else if (a.BackgroundColor() != clNone) {
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = a.BackgroundColor();
    Canvas.FillRect(A);
  }
  if (a.BorderColor() != clNone && a.BorderWidth() > 0) {
    Canvas.Pen.Color = a.BorderColor();
    Canvas.Pen.Width = a.BorderWidth();
    Canvas.Brush.Style = bsClear;
    if (a.Shape() == wsCircle) Canvas.Ellipse(face);
    else if (a.Shape() == wsRect) Canvas.Rectangle(R);
    else Canvas.RoundRect(R.Left, R.Top, R.Right, R.Bottom, 20, 20);
    Canvas.Pen.Width = 1;
    Canvas.Brush.Style = bsSolid;
  }
  Canvas.Restore();
  // The picture is drawn after the clip is restored, stretched over the whole control.
  if (!a.Picture().Empty()) Canvas.StretchDraw(R, a.Picture());
}

void TExWatch::DrawMarks(TCanvas& Canvas) {
  const TWatchAppearance& a = FAppearance;
  if (a.TickMarks() == tmNone) return;
  const TPoint c = GetCenter();
  // Marks end at the inner edge of half the border width.
  const double q = GetRadius() - a.BorderWidth() / 2;
  auto line = [&](double angle, double r1, double r2, int ox, int oy) {
    Canvas.MoveTo(R0(c.X + r1 * Cos(angle)) + ox, R0(c.Y + r1 * Sin(angle)) + oy);
    Canvas.LineTo(R0(c.X + r2 * Cos(angle)) + ox, R0(c.Y + r2 * Sin(angle)) + oy);
  };
  // Hour marks run inward by HourMarkLength, or by 10% of q when that length is 0 or less.
  const double r = a.HourMarkLength() > 0 ? q - a.HourMarkLength() : q * 0.9;
  Canvas.Pen.Color = a.HourColor();
  Canvas.Pen.Width = a.HourMarkWidth();
  // The four quarter marks are drawn for every tick style except tmNone.
  for (int i = 0; i < 4; ++i) {
    const double angle = 90.0 * i;
    if (a.HourMarkStyle() == hmsQuartDblLine) {
      // Two lines either side of the quarter mark.
      const bool horizontal = i % 2 == 0;
      // At 3 and 9 o'clock the pair is offset 2 pixels up and down; at 6 and 12 o'clock, 2 pixels
      // left and right.
      line(angle, r, q, horizontal ? 0 : -2, horizontal ? -2 : 0);
      line(angle, r, q, horizontal ? 0 : 2, horizontal ? 2 : 0);
    } else {
      line(angle, r, q, 0, 0);
    }
  }
  // The other eight hour marks are drawn for tmAll and tmHours.
  if (a.TickMarks() == tmAll || a.TickMarks() == tmHours)
    for (int h = 0; h < 12; ++h)
      if (h % 3 != 0) line(30.0 * h, r, q, 0, 0);
  if (a.TickMarks() == tmAll) {
    // Minute marks are drawn for tmAll only, 5% of q long by default, skipping the hour positions.
    const double rm = a.MinuteMarkLength() > 0 ? q - a.MinuteMarkLength() : q * 0.95;
    Canvas.Pen.Color = a.MinuteColor();
    Canvas.Pen.Width = a.MinuteMarkWidth();
    for (int m = 0; m < 60; ++m)
      if (m % 5 != 0) line(6.0 * m, rm, q, 0, 0);
  }
  Canvas.Pen.Width = 1;
}

void TExWatch::DrawNumbers(TCanvas& Canvas) {
  const TWatchAppearance& a = FAppearance;
  // Numbers show only for tmAll and tmQuartHours, and tmQuartHours shows only 3, 6, 9 and 12.
  if (!FShowNumbers || a.TickMarks() == tmNone || a.TickMarks() == tmHours) return;
  Canvas.Font.Assign(const_cast<TWatchAppearance&>(a).HourFont());
  const TPoint c = GetCenter();
  const double q = GetRadius() - a.BorderWidth() / 2;
  const int b = a.HourMarkLength() > 0 ? a.HourMarkLength() : R0(q - q * 0.9) + 2;
  // Places the numbers inside the marks. Example: q = 80 with no mark length gives b = 10 and a
  // radius of 80 - 20 - 2 + 5 = 63.
  const double radius = q - 2 * b - 2 + b / 2;
  Canvas.Brush.Style = bsClear;
  for (int i = 1; i <= 12; ++i) {
    if (a.TickMarks() == tmQuartHours && i % 3 != 0) continue;
    const std::string text = std::to_string(i);
    const TSize sz = Canvas.TextExtent(text);
    double rr = radius;
    // 10 and 11 move a little further in, by a share of the text height.
    if (i == 10) rr -= R0(0.2 * sz.cy);
    if (i == 11) rr -= R0(0.15 * sz.cy);
    // Angles run clockwise from 12 o'clock: x uses Sin and y uses minus Cos.
    const int x = c.X + 1 + R0(Sin(30.0 * i) * rr), y = c.Y + 1 - R0(Cos(30.0 * i) * rr);
    Canvas.TextOut(x - sz.cx / 2 - 1, y - sz.cy / 2 - 1, text);
  }
  Canvas.Brush.Style = bsSolid;
}

void TExWatch::DrawAMPM(TCanvas& Canvas) {
  if (!FShowAMPM) return;
  const TWatchAppearance& a = FAppearance;
  TRect r = GetAMPMRect();
  // The box is filled or framed only where a colour is set.
  if (a.AMPMColor != clNone || a.AMPMBorderColor != clNone) {
    Canvas.Brush.Style = a.AMPMColor == clNone ? bsClear : bsSolid;
    Canvas.Brush.Color = a.AMPMColor;
    Canvas.Pen.Style = a.AMPMBorderColor == clNone ? psClear : psSolid;
    Canvas.Pen.Color = a.AMPMBorderColor;
    if (a.AMPMFrame() == apRect) Canvas.Rectangle(r);
    else Canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, 5, 5);
    Canvas.Pen.Style = psSolid;
  }
  Canvas.Font.Assign(const_cast<TWatchAppearance&>(a).AMPMFont());
  if (FRollStep >= 0) {
    // Rolling: a box-high window over "AM" stacked on "PM", moving a pixel a
    // step towards the new text.
    const TRect in = Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    const int w = in.Width(), h = in.Height();
    TBitmap both(w, 2 * h);
    TCanvas& b = both.Canvas();
    b.Brush.Style = bsSolid;
    b.Brush.Color = a.AMPMColor;
    b.FillRect(Rect(0, 0, w, 2 * h));
    b.Font.Assign(Canvas.Font);
    b.Brush.Style = bsClear;
    TRect am = Rect(0, 0, w, h), pm = Rect(0, h, w, 2 * h);
    b.DrawText("AM", am, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    b.DrawText("PM", pm, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // With FAM the window moves up from PM (top h) to AM (top 0); otherwise it moves down from AM
    // to PM. Once the step reaches h, the roll timer sets it to -1 and the plain text is drawn.
    // Example: a 16-pixel box has h = 14.
    const int top = FAM ? h - FRollStep : FRollStep;
    Canvas.CopyRect(in, b, Rect(0, top, w, top + h));
    Canvas.Brush.Style = bsSolid;
    return;
  }
  Canvas.Brush.Style = bsClear;
  Canvas.DrawText(FAM ? "AM" : "PM", r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  Canvas.Brush.Style = bsSolid;
}

void TExWatch::DrawHands(TCanvas& Canvas) {
  const TWatchAppearance& a = FAppearance;
  const TTimeOfDay t = DecodeTimeOfDay(GetCurrentTime());
  // In Auto mode, FAM follows the clock as the hands are drawn.
  if (FSettings.Auto()) FAM = t.Hour < 12;
  const TPoint c = GetCenter();
  const double R = GetRadius();
  // The hour angle adds half a degree per minute. Example: 3:30 gives 90 + 15 = 105 degrees, with
  // the minute hand at 180.
  const double ah = 30.0 * (t.Hour % 12) + 6.0 * t.Minute / 12, am = 6.0 * t.Minute, as = 6.0 * t.Second;
  auto hand = [&](double ang, double tail, double tip, TColor color, int width, int ox, int oy) {
    Canvas.Pen.Color = color;
    Canvas.Pen.Width = width;
    // Each hand runs from a tail behind the center to its tip, both given as fractions of the
    // radius.
    Canvas.MoveTo(R0(c.X - tail * R * Sin(ang)) + ox, R0(c.Y + tail * R * Cos(ang)) + oy);
    Canvas.LineTo(R0(c.X + tip * R * Sin(ang)) + ox, R0(c.Y - tip * R * Cos(ang)) + oy);
  };
  auto pointer = [&](double ang, double tip, TColor color, int ox, int oy) {
    Canvas.Pen.Color = color;
    Canvas.Pen.Width = 1;
    Canvas.Brush.Color = color;
    Canvas.Brush.Style = bsSolid;
    // A four-point pointer: a tail 10% of the radius behind the center, two side points 5% out at
    // right angles, and the tip.
    Canvas.Polygon({Point(R0(c.X - 0.1 * R * Sin(ang)) + ox, R0(c.Y + 0.1 * R * Cos(ang)) + oy),
                    Point(R0(c.X - 0.05 * R * Sin(ang + 90)) + ox, R0(c.Y + 0.05 * R * Cos(ang + 90)) + oy),
                    Point(R0(c.X + tip * R * Sin(ang)) + ox, R0(c.Y - tip * R * Cos(ang)) + oy),
                    Point(R0(c.X - 0.05 * R * Sin(ang - 90)) + ox, R0(c.Y + 0.05 * R * Cos(ang - 90)) + oy)});
  };
  if (a.PointerStyle() == psLine) {
    // Shadows are drawn first, slightly shorter and 3 pixels lower, so the hands cover them.
    if (a.HourPointerShadow() != clNone) hand(ah, 0.1, 0.46, a.HourPointerShadow(), a.HourPointerSize(), -1, 3);
    if (a.MinutePointerShadow() != clNone)
      hand(am, 0.1, 0.65, a.MinutePointerShadow(), a.MinutePointerSize(), 0, 3);
    hand(ah, 0.1, 0.5, a.HourPointer(), a.HourPointerSize(), 0, 0);
    hand(am, 0.1, 0.7, a.MinutePointer(), a.MinutePointerSize(), 0, 0);
  } else if (a.PointerStyle() == psPointer) {
    if (a.HourPointerShadow() != clNone) pointer(ah, 0.5, a.HourPointerShadow(), 1, 3);
    pointer(ah, 0.5, a.HourPointer(), 0, 0);
    if (a.MinutePointerShadow() != clNone) pointer(am, 0.7, a.MinutePointerShadow(), 1, 3);
    pointer(am, 0.7, a.MinutePointer(), 0, 0);
  }
  if (a.PointerStyle() == psLine || a.PointerStyle() == psPointer)
    if (FSettings.Auto() && FSettings.Second()) hand(as, 0.2, 0.9, a.SecondPointer(), a.SecondPointerSize(), 0, 0);
  const int d = a.CenterPointSize();
  if (d > 0) {
    const int x0 = R0(c.X - d / 2.0), y0 = R0(c.Y - d / 2.0);
    if (a.CenterPointColor() != clNone) {
      Canvas.Pen.Width = 1;
      Canvas.Pen.Color = a.CenterPointColor();
      Canvas.Brush.Style = bsSolid;
      Canvas.Brush.Color = a.CenterPointColor();
      Canvas.Ellipse(x0, y0, x0 + d, y0 + d);
    }
    int outer = 0;
    Canvas.Brush.Style = bsClear;
    if (a.CenterPointOuterBorderColor() != clNone) {
      // The outer ring's pen is 20% of the diameter, and at least 1 pixel; the inner border is
      // drawn on a circle smaller by that width.
      outer = R0(0.2 * d);
      Canvas.Pen.Width = std::max(1, outer);
      Canvas.Pen.Color = a.CenterPointOuterBorderColor();
      Canvas.Ellipse(x0, y0, x0 + d, y0 + d);
    }
    if (a.CenterPointBorderColor() != clNone) {
      const int s = d - outer, x1 = R0(c.X - s / 2.0), y1 = R0(c.Y - s / 2.0);
      Canvas.Pen.Width = std::max(1, R0(0.1 * d));
      Canvas.Pen.Color = a.CenterPointBorderColor();
      Canvas.Ellipse(x1, y1, x1 + s, y1 + s);
    }
    Canvas.Brush.Style = bsSolid;
  }
  Canvas.Pen.Width = 1;
}
