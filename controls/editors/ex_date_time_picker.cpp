/*
 * Builds two date-time pickers on the platform picker. TCustomDateTimePicker draws a flat frame
 * when not 3D. With auto tab, it remembers the value before a typed digit, then checks on a queued
 * call whether a field changed and posts a Right key to move to the next field. TExDateTimePicker
 * uses the base picker for the date (or for the time, in the time kind). In the date-and-time kind
 * it keeps a child time-only picker laid out at its right edge, whose time it reports as part of
 * DateTime, and it places an optional caption label in the parent. Queued calls hold alive_ and do
 * nothing once the picker is destroyed.
 */
#include "controls/editors/ex_date_time_picker.h"

#include <cmath>

#include "controls/grid/model/number_text.h"
#include "platform/ui/application.h"

namespace {

// Takes the time of day from the fraction of v, rounded to whole milliseconds; v - floor(v) stays
// in [0, 1) even for a negative v. The modulo turns a value that rounds up to a full day into
// 00:00:00.000. Example: 0.75 gives 64,800,000 ms, so 18:00:00.000.
void SplitTime(double v, int& h, int& m, int& s, int& ms) {
  const long long total = std::llround((v - std::floor(v)) * 86400000.0) % 86400000;
  h = int(total / 3600000);
  m = int(total / 60000 % 60);
  s = int(total / 1000 % 60);
  ms = int(total % 1000);
}

// The whole-day part and the time of day to the second.
double WithoutMilliseconds(double v) {
  const double day = std::trunc(v);
  // Rounds the distance from the whole day to milliseconds, and the integer division by 1000 then
  // drops the milliseconds. For a negative value the fraction is taken back off the truncated day.
  // Example: 12:34:56.789 is 45,296,789 ms, which gives 45,296 s, so 12:34:56.
  const long long ms = std::llround(std::fabs(v - day) * 86400000.0);
  const double frac = double(ms / 1000) / 86400.0;
  return v < 0 ? day - frac : day + frac;
}

}  // namespace

// The caption label lives in the picker's parent, which may free it first:
// it tells the picker when it goes.
class TPickerLabel : public TLabel {
 public:
  TPickerLabel(TWinControl* AParent, TLabel** ref) : TLabel(AParent), ref_(ref) {}
  ~TPickerLabel() override {
    // ref_ is the picker's &FLabel, so the picker sees null once the parent frees this label.
    if (ref_) *ref_ = nullptr;
  }
  TLabel** ref_;
};

// ---- TCustomDateTimePicker ---------------------------------------------------------

TCustomDateTimePicker::TCustomDateTimePicker(TWinControl* AParent) : TEsgDateTimePicker(AParent) {
  // Flat by default: ThinBorderWanted and AfterFlatButton act only while FCtl3D is false.
  FCtl3D = false;
  FBorderColor = 0;
}

// Queued auto-tab and layout calls hold a copy of alive_ and check it before touching the picker.
TCustomDateTimePicker::~TCustomDateTimePicker() { *alive_ = false; }

void TCustomDateTimePicker::AfterFlatButton(TCanvas& c) {
  if (FCtl3D) return;
  const int w = Width(), h = Height();
  c.Pen.Color = ThinBorderPen();
  // Draws a one-pixel frame around the control; on Vista without themes, a second frame one pixel
  // further in is added.
  c.Polyline({Point(0, h), Point(0, 0), Point(w - 1, 0), Point(w - 1, h - 1), Point(0, h - 1)});
  if (Vista() && !ThemesActive())
    c.Polyline({Point(1, h), Point(1, 1), Point(w - 2, 1), Point(w - 2, h - 2), Point(0, h - 2)});
}

void TCustomDateTimePicker::RememberValue() {
  // Only the time kind keeps these parts here; TExDateTimePicker adds the date parts in its
  // override.
  if (TDateTimePicker::Kind() == dtkTime)
    SplitTime(TDateTimePicker::DateTime(), FHour, FMinute, FSecond, FMSec);
}

bool TCustomDateTimePicker::TimeChanged() const {
  int h, m, s, ms;
  SplitTime(TDateTimePicker::DateTime(), h, m, s, ms);
  // Milliseconds are not compared, so only an hour, minute or second field counts as changed.
  return h != FHour || m != FMinute || s != FSecond;
}

void TCustomDateTimePicker::KeyPress(TKeyChar& Key) {
  // Taken before the base class handles the digit, so the later test compares the value before and
  // after it.
  if (FAutoTab && Key >= '0' && Key <= '9') RememberValue();
  TEsgDateTimePicker::KeyPress(Key);
}

void TCustomDateTimePicker::KeyPressed(TKeyChar Key) {
  TEsgDateTimePicker::KeyPressed(Key);
  if (!FAutoTab || Key < '0' || Key > '9') return;
  // The test runs once the picker has taken the digit into its field.
  plat::QueueCall([this, alive = alive_] {
    // alive is a shared copy, so a picker destroyed before the call runs is not touched.
    if (*alive) ShiftFocusCheck();
  });
}

void TCustomDateTimePicker::ShiftFocusCheck() {
  // A changed time field moves the caret to the next field through a posted Right key.
  if (TDateTimePicker::Kind() == dtkTime && TimeChanged()) PostKeyDown(VK_RIGHT);
}

// ---- TExDateTimePicker ---------------------------------------------------------------

TExDateTimePicker::TExDateTimePicker(TWinControl* AParent) : TCustomDateTimePicker(AParent) {
  // 3D border by default, unlike the base class.
  FCtl3D = true;
  SetBorderStyle(bsSingle);
  // Any change to the label font is applied to the label, which is then placed again.
  FLabelFont.OnChange = [this] { UpdateLabel(); };
  // A picker made inside a parent has its window: the kind applies now.
  if (Parent()) ApplyKind();
}

TExDateTimePicker::~TExDateTimePicker() {
  *alive_ = false;
  // From here on, label font changes no longer call UpdateLabel.
  FLabelFont.OnChange = nullptr;
  // The label goes with the picker.
  delete FLabel;
  // Only the pointer is cleared; the time picker is not deleted here.
  FTimePicker = nullptr;
}

void TExDateTimePicker::SetKind(TExDateTimeKind k) {
  if (k == FKind) return;
  FKind = k;
  ApplyKind();
}

void TExDateTimePicker::ApplyKind() {
  // The base picker shows a time only for dkTime. dkDate and dkDateTime both show a date there,
  // and dkDateTime keeps the time in FTimePicker.
  TDateTimePicker::SetKind(FKind == dkTime ? dtkTime : dtkDate);
  if (FKind == dkDateTime && !FTimePicker) CreateTimePicker();
  // For any kind but dkDateTime, this hides a time picker left from before and, outside loading,
  // frees it.
  LayoutTimePicker();
}

void TExDateTimePicker::CreateTimePicker() {
  // Does nothing unless the kind is date-and-time and no time picker exists, so repeated calls
  // make at most one.
  if (FKind != dkDateTime || FTimePicker) return;
  FTimePicker = new TCustomDateTimePicker(this);
  // Placeholder size, and hidden; LayoutTimePicker gives the real bounds and visibility.
  FTimePicker->SetBounds(0, 0, 90, 17);
  FTimePicker->SetVisible(false);
  FTimePicker->SetEnabled(Enabled());
  FTimePicker->TDateTimePicker::SetKind(dtkTime);
  FTimePicker->SetAutoTab(AutoTab());
  // A time edit notifies as a change of the whole picker, then through OnTimeChange.
  FTimePicker->OnChange = [this](TObject*) {
    DoChange();
    if (OnTimeChange) OnTimeChange(this);
  };
  FTimePicker->OnClick = [this](TObject*) { DoClick(); };
  // Keys typed in the time picker go to this picker's KeyDown and to the TimePickerKeyPress hook,
  // which does nothing by default.
  FTimePicker->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState shift) { KeyDown(key, shift); };
  FTimePicker->OnKeyPress = [this](TObject* sender, TKeyChar& key) { TimePickerKeyPress(sender, key); };
}

void TExDateTimePicker::LayoutTimePicker() {
  if (!FTimePicker) return;
  TCustomDateTimePicker& tp = *FTimePicker;
  tp.SetColor(Color());
  // While a check box is shown and cleared, the time can't be edited.
  tp.SetEnabled(Enabled() && (Checked() || !ShowCheckbox()));
  tp.SetVisible(FKind == dkDateTime);
  // Both Time and DateTime come from the base picker, so the time picker shows the same value.
  tp.TDateTimePicker::SetTime(Time());
  tp.TDateTimePicker::SetDateTime(DateTime());
  tp.SetFormat(FTimeFormat);
  tp.Font().Assign(EffectiveFont());
  // A hidden time picker (the kind is no longer date-and-time) is freed, except while loading.
  if (!tp.Visible() && !Loading()) {
    delete FTimePicker;
    FTimePicker = nullptr;
    return;
  }
  TBitmap probe(1, 1);
  probe.Canvas().Font.Assign(EffectiveFont());
  TRect r = Rect(0, 0, 1000, 200);
  // Measures the time picker's caption in the effective font, on one line and at most 255
  // characters, to size the time picker.
  probe.Canvas().DrawText(tp.Caption().substr(0, 255), r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  // The width is the text width plus 31 pixels. Example: a 50-pixel text gives w = 81; with themes
  // on and no Metro style, in a 200-pixel picker it starts at 200 - 81 - 34 = 85.
  const int w = r.Width() + 31, W = Width(), H = Height();
  // The right gap and vertical inset depend on Vista, common controls 6, themes and Metro style.
  if (Vista() && ComCtl6()) {
    if (ThemesActive()) tp.SetBounds(W - w - (MetroActive() ? 21 : 34), 1, w, H - 2);
    else tp.SetBounds(W - w - 21, 2, w, H - 4);
  } else if (Vista()) {
    tp.SetBounds(W - w - 23, -2, w, H);
  } else {
    tp.SetBounds(W - w - 21, -2, w, H);
  }
}

// ---- value --------------------------------------------------------------------------

double TExDateTimePicker::DateTime() const {
  // The time of day is the one the time picker shows.
  if (FTimePicker) return TDateTimePicker::Date() + FTimePicker->TDateTimePicker::Time();
  return TDateTimePicker::DateTime();
}

void TExDateTimePicker::SetDateTime(double Value) {
  // Milliseconds are dropped before the value reaches either picker.
  const double v = WithoutMilliseconds(Value);
  TDateTimePicker::SetDateTime(v);
  // A date-and-time picker that has a parent but no time picker yet gets one here; the new time
  // picker then takes the same value.
  if (FKind == dkDateTime && !FTimePicker && Parent()) CreateTimePicker();
  if (FTimePicker) FTimePicker->TDateTimePicker::SetDateTime(v);
  // With a check box, the time picker's enabled state follows Checked. FIgnoreTimePickerCheck
  // records that state so the next Change leaves it as set.
  if (ShowCheckbox() && FTimePicker) {
    FTimePicker->SetEnabled(Enabled() && Checked());
    FIgnoreTimePickerCheck = FTimePicker->Enabled();
  }
}

void TExDateTimePicker::SetChecked(bool v) {
  TCustomDateTimePicker::SetChecked(v);
  if (ShowCheckbox() && FTimePicker) FTimePicker->SetEnabled(Enabled() && Checked());
}

double TExDateTimePicker::Date() const { return TDateTimePicker::Date(); }

void TExDateTimePicker::SetDate(double Value) {
  const double now = DateTime();
  // Keeps the current time of day and replaces the date. Example: a DateTime of 45000.25 and a
  // Value of 45010.9 give 45010.25.
  SetDateTime(std::trunc(Value) + (now - std::floor(now)));
}

double TExDateTimePicker::Time() const {
  // In the date-and-time kind the time is the time picker's; otherwise it is the base picker's.
  if (FKind == dkDateTime && FTimePicker) return FTimePicker->TDateTimePicker::Time();
  return TDateTimePicker::Time();
}

void TExDateTimePicker::SetTime(double Value) {
  TDateTimePicker::SetTime(Value);
  if (FTimePicker) FTimePicker->TDateTimePicker::SetTime(Value);
  // LayoutTimePicker copies DateTime into the time picker as well, so both values stay in step.
  LayoutTimePicker();
}

void TExDateTimePicker::SetTimeFormat(const std::string& f) {
  if (FTimePicker) FTimePicker->SetFormat(f);
  // The time kind shows its time in the base picker, so the format applies there too.
  if (FKind == dkTime) SetFormat(f);
  // Stored so that a time picker created later gets the format from LayoutTimePicker.
  FTimeFormat = f;
  LayoutTimePicker();
}

void TExDateTimePicker::SetAutoTab(bool Value) {
  TCustomDateTimePicker::SetAutoTab(Value);
  if (FTimePicker) FTimePicker->SetAutoTab(Value);
}

void TExDateTimePicker::SetBorderStyle(TFormBorderStyle Value) {
  TCustomDateTimePicker::SetBorderStyle(Value);
  LayoutTimePicker();
}

// ---- events ---------------------------------------------------------------------------

void TExDateTimePicker::DoChange() {
  if (OnChange) OnChange(this);
}

void TExDateTimePicker::DoClick() {
  if (OnClick) OnClick(this);
}

void TExDateTimePicker::Change() {
  DoChange();
  if (!ShowCheckbox() || !FTimePicker) return;
  // A change that leaves no date set (the check box cleared) disables the time.
  if (!FIgnoreTimePickerCheck) FTimePicker->SetEnabled(Enabled() && Checked());
  // The skip applies to one Change only.
  FIgnoreTimePickerCheck = false;
}

void TExDateTimePicker::DoEnter() {
  // With FocusLabel, the label turns bold while the picker has focus and plain again on exit;
  // nothing changes while loading.
  if (FocusLabel && FLabel && !Loading()) FLabel->Font().SetStyle(FLabel->Font().Style() | fsBold);
  TCustomDateTimePicker::DoEnter();
}

void TExDateTimePicker::DoExit() {
  if (FocusLabel && FLabel && !Loading()) FLabel->Font().SetStyle(FLabel->Font().Style() & ~fsBold);
  TCustomDateTimePicker::DoExit();
}

void TExDateTimePicker::Resize() {
  TCustomDateTimePicker::Resize();
  LayoutTimePicker();
}

void TExDateTimePicker::SetColor(TColor c) {
  TCustomDateTimePicker::SetColor(c);
  LayoutTimePicker();
}

void TExDateTimePicker::PaintOver(TCanvas& c) {
  TCustomDateTimePicker::PaintOver(c);
  // Acts only on the first paint.
  if (!FFirstRun) return;
  FFirstRun = false;
  // Laid out once the picker shows; not from inside its own painting.
  plat::QueueCall([this, alive = alive_] {
    if (*alive) LayoutTimePicker();
  });
}

void TExDateTimePicker::SetEnabled(bool v) {
  TCustomDateTimePicker::SetEnabled(v);
  if (FTimePicker) FTimePicker->SetEnabled(v);
  // The label follows the enabled state unless LabelAlwaysEnabled is set.
  if (FLabel && !FLabelAlwaysEnabled) FLabel->SetEnabled(v);
}

void TExDateTimePicker::SetVisible(bool v) {
  TCustomDateTimePicker::SetVisible(v);
  // Uses Visible() after the base call, not v.
  if (FLabel) FLabel->SetVisible(Visible());
}

void TExDateTimePicker::FontChanged() {
  TCustomDateTimePicker::FontChanged();
  LayoutTimePicker();
}

void TExDateTimePicker::Loaded() {
  TCustomDateTimePicker::Loaded();
  // Loading is over, so the layout now also frees a time picker for kinds other than
  // date-and-time.
  if (FKind == dkDateTime) CreateTimePicker();
  LayoutTimePicker();
  // An unchecked value applies the unchecked state to the base picker again and disables the time.
  if (!Checked()) {
    TCustomDateTimePicker::SetChecked(false);
    if (FTimePicker) FTimePicker->SetEnabled(false);
  }
  if (FLabel && !FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
  UpdateLabel();
  // With ParentFont, the label takes the picker's font; FParentFnt keeps that choice for
  // UpdateLabel.
  if (FLabel && ParentFont()) FLabel->Font().Assign(EffectiveFont());
  FParentFnt = ParentFont();
  // Placed again now that FParentFnt is set.
  UpdateLabel();
}

void TExDateTimePicker::SetParent(TWinControl* p) {
  // had marks the first time the picker gets a parent, which is when the kind is applied.
  const bool had = Parent() != nullptr;
  TCustomDateTimePicker::SetParent(p);
  if (FLabel) {
    // The label lives in the same parent as the picker.
    FLabel->SetParent(p);
  } else if (p && !FPendingCaption.empty()) {
    // A caption set before there was any parent creates the label now.
    SetLabelCaption(FPendingCaption);
  }
  if (p && !had) ApplyKind();
  UpdateLabel();
}

void TExDateTimePicker::SetBounds(int l, int t, int w, int h) {
  TCustomDateTimePicker::SetBounds(l, t, w, h);
  // Only a label that has a parent is moved with the picker.
  if (FLabel && FLabel->Parent()) UpdateLabel();
}

// ---- label ------------------------------------------------------------------------------

void TExDateTimePicker::SetLabelCaption(const std::string& c) {
  if (!FLabel) {
    // Without a parent the label can't be created, so the caption waits in FPendingCaption until
    // SetParent.
    if (!Parent()) {
      FPendingCaption = c;
      return;
    }
    // The label is a child of the parent, not of the picker, and gets &FLabel so that its
    // destruction clears FLabel.
    FLabel = new TPickerLabel(Parent(), &FLabel);
    BindCaptionLabel(*FLabel, this, this, FLabelFont, &OnLabelClick, &OnLabelDblClick, alive_);
  }
  FLabel->SetCaption(c);
  UpdateLabel();
}

void TExDateTimePicker::SetLabelMargin(int m) {
  FLabelMargin = m;
  UpdateLabel();
}

void TExDateTimePicker::SetLabelPosition(TLabelPosition p) {
  FLabelPosition = p;
  UpdateLabel();
}

void TExDateTimePicker::SetLabelTransparent(bool v) {
  FLabelTransparent = v;
  UpdateLabel();
}

void TExDateTimePicker::SetLabelAlwaysEnabled(bool v) {
  FLabelAlwaysEnabled = v;
  // Turning this on enables the label at once; turning it off leaves the label's state until the
  // next update.
  if (v && FLabel) FLabel->SetEnabled(true);
  Invalidate();
}

void TExDateTimePicker::UpdateLabel() {
  if (!FLabel) return;
  FLabel->SetTransparent(FLabelTransparent);
  // The label takes the picker's font when FParentFnt is set, and otherwise LabelFont, assigned
  // only when the two differ.
  if (FParentFnt) FLabel->Font().Assign(EffectiveFont());
  else if (!FLabel->Font().SameAs(FLabelFont)) FLabel->Font().Assign(FLabelFont);
  TBitmap probe(1, 1);
  probe.Canvas().Font.Assign(FLabel->Font());
  const int captionWidth = probe.Canvas().TextWidth(FLabel->Caption());
  const TPoint at =
      LabelPlace(FLabelPosition, BoundsRect(), captionWidth, FLabel->Width(), FLabel->Height(), FLabelMargin);
  FLabel->SetBounds(at.X, at.Y, FLabel->Width(), FLabel->Height());
  FLabel->SetVisible(Visible());
  if (!FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
}

// ---- auto tab -----------------------------------------------------------------------------

void TExDateTimePicker::RememberValue() {
  TCustomDateTimePicker::RememberValue();
  // Adds the year, month and day to the remembered time parts.
  DecodeDate(DateTime(), FYear, FMonth, FDay);
}

void TExDateTimePicker::ShiftFocusCheck() {
  // The time kind has only time fields, which the base class handles.
  if (FKind == dkTime) {
    TCustomDateTimePicker::ShiftFocusCheck();
    return;
  }
  int y, m, d;
  DecodeDate(DateTime(), y, m, d);
  const bool day = d != FDay, month = m != FMonth, year = y != FYear;
  // No date field changed, so the caret stays where it is.
  if (!day && !month && !year) return;
  auto toTimePicker = [this] {
    if (FTimePicker && FTimePicker->CanFocus()) FTimePicker->SetFocus();
  };
  // The changed field decides, with day before month before year. If it is the format's last field
  // (judged by the format's last letter), focus moves to the time picker; otherwise a Right key
  // goes to the next field. Example: with "dd.MM.yyyy", a changed day posts Right and a changed
  // year moves to the time picker.
  const std::string f = Format();
  if (!f.empty()) {
    const char c = f.back();
    bool last;
    if (day) last = c == 'd' || c == 'D';
    else if (month) last = c == 'm' || c == 'M';
    else last = c == 'y' || c == 'Y';
    if (last) toTimePicker();
    else PostKeyDown(VK_RIGHT);
  } else if (day || month) {
    PostKeyDown(VK_RIGHT);
  } else {
    toTimePicker();
  }
}
