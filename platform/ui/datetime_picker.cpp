/*
 * Runs a date-and-time picker on a Qt date-time edit. PickerWidget turns Qt's events into the
 * picker's stages (KeyDown, KeyPress, MouseMove, DoEnter and so on), each run through Guarded,
 * while TDateTimePicker holds the kind, mode, format and calendar settings and pushes them to the
 * widget through ApplyMode, ApplyFormat and ApplyCalendar. Values cross the boundary as doubles:
 * whole days since 1899-12-30, with the time of day as the fraction. Code that sets a value runs
 * inside a CodeChange scope, and Change fires only while inCodeChange_ is clear. PickerCalendar is
 * the drop-down calendar, with a circle around today and a clickable line showing today's date.
 */
#include "platform/ui/datetime_picker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "platform/core/locale.h"
#include "platform/gfx/qt_bridge.h"
#include "platform/ui/application.h"
#include "platform/ui/qt_glue.h"

namespace {

// Day zero of the double value, so 1.0 is 1899-12-31 at midnight.
const QDate kBase(1899, 12, 30);

QDateTime FromDouble(double v) {
  // Floor rather than truncation keeps the fraction positive for negative values: -0.25 gives day
  // -1 plus 0.75, which is 1899-12-29 at 18:00.
  const double day = std::floor(v);
  const long long ms = std::llround((v - day) * 86400000.0);
  // Example: 1.5 gives day 1 and 43200000 ms, so 1899-12-31 at 12:00. The clamp keeps a fraction
  // that rounds up to a whole day at 23:59:59.999, because addMSecs would wrap 86400000 ms to
  // 00:00 of the same date.
  return QDateTime(kBase.addDays((long long)day), QTime(0, 0).addMSecs(int(std::min(ms, 86399999LL))));
}

double ToDouble(const QDateTime& t) {
  // The inverse of FromDouble: 1899-12-31 at 06:00 gives 1 + 21600000 / 86400000 = 1.25.
  return double(kBase.daysTo(t.date())) + t.time().msecsSinceStartOfDay() / 86400000.0;
}

// The picker's patterns as Qt writes them: "t" and "tt" are the AM/PM marker.
QString QtFormat(const std::string& f) {
  QString out;
  // Works byte by byte: every run of 't' collapses to one "AP", and each other byte is copied as
  // it is, so "h:mm tt" becomes "h:mm AP".
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] == 't') {
      out += "AP";
      while (i + 1 < f.size() && f[i + 1] == 't') ++i;
    } else {
      out += QChar(f[i]);
    }
  }
  return out;
}

// The line with today's date below the calendar's days; a click chooses today.
class TodayLine : public QLabel {
 public:
  std::function<void()> onClick;
  explicit TodayLine(QWidget* parent) : QLabel(parent) {
    setContentsMargins(6, 2, 6, 4);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    QLabel::mouseReleaseEvent(e);
    // The base handler runs first; only a left-button release calls onClick, and only when onClick
    // is set.
    if (e->button() == Qt::LeftButton && onClick) onClick();
  }
};

}  // namespace

// The picker's calendar: the system calendar with a circle around today and
// the today line under the days.
class PickerCalendar : public QCalendarWidget {
 public:
  bool circle = true;
  TodayLine* today = nullptr;
  PickerCalendar() {
    // The calendar is the line's parent, so it owns the line.
    today = new TodayLine(this);
    today->onClick = [this] {
      const QDate d = QDate::currentDate();
      setSelectedDate(d);
      // Emits clicked as a click on a day cell would, so anything listening for clicked treats
      // today the same way.
      Q_EMIT clicked(d);
    };
    // The line is placed only when the calendar's layout is a box layout.
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->addWidget(today);
  }
  void ShowToday(bool on) {
    const std::string f = plat::CurrentLocale().short_date_format;
    // The locale is read on each call, so the text shows the date current at the time
    // ApplyCalendar last ran.
    today->setText(QStringLiteral("Today: ") + QDate::currentDate().toString(QtFormat(f.empty() ? "dd/MM/yyyy" : f)));
    today->setVisible(on);
  }

 protected:
  void paintCell(QPainter* p, const QRect& r, QDate d) const override {
    QCalendarWidget::paintCell(p, r, d);
    // Only today's cell gets the circle, and only while circle is set.
    if (!circle || d != QDate::currentDate()) return;
    // save and restore keep this pen and brush out of the cells painted later.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(QColor(255, 0, 0), 1.5));
    p->setBrush(Qt::NoBrush);
    // The inset of half a cell-edge step keeps the 1.5-pixel pen inside the cell rectangle.
    p->drawEllipse(QRectF(r).adjusted(1.5, 1.5, -1.5, -1.5));
    p->restore();
  }
};

class PickerWidget : public QDateTimeEdit {
 public:
  // Null until the picker's constructor sets it and again after its destructor, so every handler
  // checks it before calling the picker.
  TDateTimePicker* owner = nullptr;
  PickerWidget() {
    setMouseTracking(true);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The range of the system's picker.
    setDateTimeRange(QDateTime(QDate(1601, 1, 1), QTime(0, 0)),
                     QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)));
    setCurrentSectionIndex(0);
    lineEdit()->setMouseTracking(true);
    // Mouse moves over the text edit reach eventFilter, which forwards them as picker moves.
    lineEdit()->installEventFilter(this);
    check = new QCheckBox(this);
    check->setChecked(true);
    // NoFocus keeps Tab and clicks from moving the focus onto the box; the box starts hidden and
    // checked.
    check->setFocusPolicy(Qt::NoFocus);
    check->hide();
  }
  QCheckBox* check = nullptr;
  // Shows the check box's state: the fields take input only while it is on.
  void ApplyCheck() {
    const bool shown = !check->isHidden();
    // While the box is hidden, the fields always take input.
    const bool on = !shown || check->isChecked();
    setReadOnly(!on);
    QPalette pal = lineEdit()->palette();
    pal.setColor(QPalette::Text,
                 on ? palette().color(QPalette::Text) : palette().color(QPalette::Disabled, QPalette::Text));
    lineEdit()->setPalette(pal);
    // The left margin keeps the text from running under the check box.
    lineEdit()->setTextMargins(shown ? check->sizeHint().width() + 2 : 0, 0, 0, 0);
    PlaceCheck();
  }
  void PlaceCheck() {
    const QSize hint = check->sizeHint();
    // Keeps the box 3 pixels from the left and centred vertically; it is called again on every
    // resize.
    check->setGeometry(3, (height() - hint.height()) / 2, hint.width(), hint.height());
  }
  // A key event as the keyboard delivers it.
  void TypeKey(QKeyEvent* e) { keyPressEvent(e); }
  // Opens the calendar as a press on the drop-down arrow does.
  void OpenCalendar() {
    if (owner) owner->Guarded([this] { owner->CalendarDropping(); });
    // A point 4 pixels from the right edge at mid-height, where the press lands.
    const QPointF at(width() - 4, height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Calls the base handler directly, so this widget's mousePressEvent does not fire
    // CalendarDropping a second time.
    QDateTimeEdit::mousePressEvent(&press);
  }

 protected:
  bool event(QEvent* e) override {
    // A Tab the owner wants goes to KeyDown as VK_TAB and is consumed here, so the focus does not
    // move.
    if (owner && IsWantedTab(e, owner, owner->OnWantsTab)) {
      auto* k = static_cast<QKeyEvent*>(e);
      uint16_t key = VK_TAB;
      TShiftState shift = ShiftFromQt(k->modifiers(), Qt::NoButton);
      // Qt reports Shift+Tab as Backtab, so Shift is added to keep it as Shift+Tab for KeyDown.
      if (k->key() == Qt::Key_Backtab) shift |= ssShift;
      owner->Guarded([&] { owner->KeyDown(key, shift); });
      k->accept();
      return true;
    }
    return QDateTimeEdit::event(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (!owner) return QDateTimeEdit::keyPressEvent(e);
    {
      uint16_t key = KeyCodeFromQt(e->key(), e->modifiers());
      const uint16_t code = key;
      // Stays false when the handler did not run to its end inside Guarded; the key is then
      // swallowed.
      bool returned = false;
      owner->Guarded([&] {
        owner->KeyDown(key, ShiftFromQt(e->modifiers(), Qt::NoButton));
        returned = true;
      });
      // A KeyDown that set a nonzero key to 0 consumes the key.
      if ((code != 0 && key == 0) || !returned) {
        e->accept();
        return;
      }
    }
    const bool alt = e->modifiers() & Qt::AltModifier;
    if (e->key() == Qt::Key_F4 || (alt && e->key() == Qt::Key_Down)) {
      // DropDown does nothing unless the calendar popup is on.
      owner->DropDown();
      e->accept();
      return;
    }
    if (e->key() == Qt::Key_Right || e->key() == Qt::Key_Left) {
      // Left and Right step between fields rather than moving the caret; at the first or last
      // field the key is still consumed.
      const int next = currentSectionIndex() + (e->key() == Qt::Key_Right ? 1 : -1);
      if (next >= 0 && next < sectionCount()) SelectField(next);
      e->accept();
      return;
    }
    // Any key other than a digit abandons the digits being gathered.
    if (e->key() < Qt::Key_0 || e->key() > Qt::Key_9) typed_.clear();
    QString t = e->text();
    TKeyChar ch = t.isEmpty() ? 0 : t[0].unicode();
    // Control characters (below 32) skip KeyPress and KeyPressed.
    if (ch >= 32) {
      bool returned = false;
      owner->Guarded([&] {
        owner->KeyPress(ch);
        returned = true;
      });
      // KeyPress may drop the character. A replacement is used from here on: an 'a' replaced by
      // '5' types 5, while other keys still reach the base handler as the original event.
      if (ch == 0 || !returned) {
        e->accept();
        return;
      }
    }
    // A handler may destroy the widget, so the guarded pointer is checked before KeyPressed runs.
    QPointer<PickerWidget> self(this);
    if (ch >= '0' && ch <= '9') {
      TypeDigit(char(ch));
      e->accept();
    } else {
      QDateTimeEdit::keyPressEvent(e);
    }
    if (self && owner && ch >= 32) owner->Guarded([&] { owner->KeyPressed(ch); });
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    // Auto-repeat releases are skipped, so KeyUp runs once per physical release; the base handler
    // always gets the event.
    if (owner && !e->isAutoRepeat()) {
      uint16_t key = KeyCodeFromQt(e->key(), e->modifiers());
      owner->Guarded([&] { owner->KeyUp(key, ShiftFromQt(e->modifiers(), Qt::NoButton)); });
    }
    QDateTimeEdit::keyReleaseEvent(e);
  }
  void SelectField(int index) {
    typed_.clear();
    setCurrentSectionIndex(index);
    // Selects the whole text of the new field.
    setSelectedSection(currentSection());
  }
  // Digits gather in the field until it is complete: as many digits as it
  // takes, or a number that no further digit keeps in range. Only then the
  // field takes the number; the field stays where it is.
  void TypeDigit(char d) {
    // Read-only while the check box is shown and off.
    if (isReadOnly()) return;
    const Section s = currentSection();
    const bool longYear = displayFormat().count('y') >= 3;
    // The defaults fit minutes and seconds: 2 digits, up to 59.
    int digits = 2, most = 59;
    switch (s) {
      case DaySection:
        most = 31;
        break;
      case MonthSection:
        most = 12;
        break;
      case YearSection:
        digits = longYear ? 4 : 2;
        most = longYear ? 9999 : 99;
        break;
      case HourSection:
        most = 23;
        break;
      case MSecSection:
        digits = 3;
        most = 999;
        break;
      case MinuteSection:
      case SecondSection:
        break;
      default:
        return;
    }
    typed_ += d;
    const int v = typed_.toInt();
    // Example, month field: '1' waits (10 <= 12), then '2' completes 12. A '3' commits at once,
    // because 30 > 12. A short year '7' waits, then '5' gives 75.
    if (typed_.size() < digits && v * 10 <= most) return;
    typed_.clear();
    QDate date = dateTime().date();
    QTime time = dateTime().time();
    int y = date.year(), m = date.month(), day = date.day();
    switch (s) {
      case DaySection:
        // A typed day of 0 becomes 1; a month of 0 or 13 clamps to 1 or 12.
        day = std::max(1, v);
        break;
      case MonthSection:
        m = std::clamp(v, 1, 12);
        break;
      case YearSection:
        // A short year keeps the current century: 75 typed in 2031 gives 2075.
        y = longYear ? v : (y / 100) * 100 + v;
        break;
      case HourSection:
        time = QTime(std::min(v, 23), time.minute(), time.second(), time.msec());
        break;
      case MinuteSection:
        time = QTime(time.hour(), std::min(v, 59), time.second(), time.msec());
        break;
      case SecondSection:
        time = QTime(time.hour(), time.minute(), std::min(v, 59), time.msec());
        break;
      case MSecSection:
        time = QTime(time.hour(), time.minute(), time.second(), v);
        break;
      default:
        break;
    }
    // The day is clamped to the month's length, so 31 typed into February 2023 becomes 28.
    day = std::min(day, QDate(y, m, 1).daysInMonth());
    date = QDate(y, m, day);
    const QDateTime next(date, time);
    // A value outside the range set in the constructor is dropped, and the digits typed for it are
    // lost too.
    if (next < minimumDateTime() || next > maximumDateTime()) return;
    const int field = currentSectionIndex();
    setDateTime(next);
    // Puts the field and its selection back after setDateTime, so the cursor stays in the field
    // just typed.
    setCurrentSectionIndex(field);
    setSelectedSection(currentSection());
  }
  QString typed_;
  void paintEvent(QPaintEvent* e) override {
    // The base paints first, then PaintOver draws on top through a canvas over the whole widget;
    // Unbind runs before the painter goes out of scope.
    QDateTimeEdit::paintEvent(e);
    if (!owner) return;
    QPainter p(this);
    TCanvas c;
    c.Bind(&p, nullptr, width(), height());
    owner->Guarded([&] { owner->PaintOver(c); });
    c.Unbind();
  }
  // Mouse moves over the text reach the picker as over the rest of it.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (owner && o == static_cast<QObject*>(lineEdit()) && e->type() == QEvent::MouseMove) {
      auto* me = static_cast<QMouseEvent*>(e);
      // Maps to picker coordinates, so MouseMove gets the same coordinates as from mouseMoveEvent.
      const QPoint p = lineEdit()->mapTo(this, me->position().toPoint());
      owner->Guarded([&] { owner->MouseMove(ShiftFromQt(me->modifiers(), me->buttons()), p.x(), p.y()); });
    }
    return QDateTimeEdit::eventFilter(o, e);
  }
  void focusInEvent(QFocusEvent* e) override {
    // Gaining the focus starts digit entry afresh.
    typed_.clear();
    QDateTimeEdit::focusInEvent(e);
    if (owner) owner->Guarded([this] { owner->DoEnter(); });
  }
  void focusOutEvent(QFocusEvent* e) override {
    QDateTimeEdit::focusOutEvent(e);
    if (owner) owner->Guarded([this] { owner->DoExit(); });
  }
  void resizeEvent(QResizeEvent* e) override {
    QDateTimeEdit::resizeEvent(e);
    PlaceCheck();
    if (owner) owner->Guarded([this] { owner->Resize(); });
  }
  void enterEvent(QEnterEvent* e) override {
    QDateTimeEdit::enterEvent(e);
    if (owner) owner->Guarded([this] { owner->MouseEnter(); });
  }
  void leaveEvent(QEvent* e) override {
    QDateTimeEdit::leaveEvent(e);
    if (owner) owner->Guarded([this] { owner->MouseLeave(); });
  }
  void mousePressEvent(QMouseEvent* e) override {
    // A press on the arrow drops the calendar down.
    if (owner && e->button() == Qt::LeftButton && calendarWidget() && !calendarWidget()->window()->isVisible())
      owner->Guarded([this] { owner->CalendarDropping(); });
    QDateTimeEdit::mousePressEvent(e);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    QDateTimeEdit::mouseMoveEvent(e);
    if (owner) {
      const QPoint p = e->position().toPoint();
      owner->Guarded([&] { owner->MouseMove(ShiftFromQt(e->modifiers(), e->buttons()), p.x(), p.y()); });
    }
  }
};

namespace {
// The cast holds because the constructor hands the base a PickerWidget.
PickerWidget* W(const TDateTimePicker* p) { return static_cast<PickerWidget*>(p->Handle()); }
}  // namespace

TDateTimePicker::TDateTimePicker(TWinControl* AParent) : TWinControl(AParent, new PickerWidget()) {
  auto* w = W(this);
  w->owner = this;
  w->setCalendarPopup(true);
  // A PickerCalendar, so that ApplyCalendar's dynamic_cast finds its circle and today line.
  w->setCalendarWidget(new PickerCalendar());
  QObject::connect(w, &QDateTimeEdit::dateTimeChanged, SignalContext(this), [this] {
    if (!inCodeChange_) Guarded([this] { Change(); });
  });
  QObject::connect(w->check, &QCheckBox::toggled, SignalContext(this), [this] {
    // ApplyCheck runs on every toggle, including toggles made by code, so read-only state and
    // colour follow the box.
    W(this)->ApplyCheck();
    if (!inCodeChange_) Guarded([this] { Change(); });
  });
  {
    CodeChange code(this);
    // Starts at today's midnight: the floor drops the time fraction.
    w->setDateTime(FromDouble(std::floor(ToDouble(QDateTime::currentDateTime()))));
  }
  ApplyFormat();
  ApplyCalendar();
  SetWidth(186);
  SetHeight(21);
  // The parent is set last, after the widget is fully configured.
  SetParent(AParent);
}

// Later events from the widget then find no owner and call nothing on the destroyed picker.
TDateTimePicker::~TDateTimePicker() { W(this)->owner = nullptr; }

void TDateTimePicker::SetKind(TDateTimeKind k) {
  if (k == kind_) return;
  kind_ = k;
  ApplyMode();
  ApplyFormat();
  ApplyCalendar();
}

void TDateTimePicker::SetDateMode(TDateMode m) {
  if (m == mode_) return;
  mode_ = m;
  ApplyMode();
}

void TDateTimePicker::ApplyMode() {
  auto* w = W(this);
  // Closes an open calendar before the popup may be switched off.
  if (DroppedDown()) CloseUp();
  // Only a date kind in combo mode drops a calendar, and only a date kind in up-down mode shows
  // arrows; a time kind shows neither.
  w->setCalendarPopup(kind_ == dtkDate && mode_ == dmComboBox);
  w->setButtonSymbols(kind_ == dtkDate && mode_ == dmUpDown ? QAbstractSpinBox::UpDownArrows
                                                            : QAbstractSpinBox::NoButtons);
  ApplyCalendar();
  w->update();
}

void TDateTimePicker::SetCalendarWeekNumbers(bool v) {
  weekNumbers_ = v;
  ApplyCalendar();
}
void TDateTimePicker::SetCalendarShowToday(bool v) {
  showToday_ = v;
  ApplyCalendar();
}
void TDateTimePicker::SetCalendarShowTodayCircle(bool v) {
  todayCircle_ = v;
  ApplyCalendar();
}

void TDateTimePicker::ApplyCalendar() {
  // Returns quietly when the calendar is not a PickerCalendar.
  auto* cal = dynamic_cast<PickerCalendar*>(W(this)->calendarWidget());
  if (!cal) return;
  cal->setVerticalHeaderFormat(weekNumbers_ ? QCalendarWidget::ISOWeekNumbers
                                            : QCalendarWidget::NoVerticalHeader);
  cal->circle = todayCircle_;
  cal->ShowToday(showToday_);
  cal->update();
}

void TDateTimePicker::TypeChar(TKeyChar Ch) {
  const int key = Ch >= '0' && Ch <= '9' ? Qt::Key_0 + int(Ch - '0') : 0;
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(char16_t(Ch))));
  W(this)->TypeKey(&e);
}

void TDateTimePicker::SetFormat(const std::string& f) {
  format_ = f;
  ApplyFormat();
}

void TDateTimePicker::ApplyFormat() {
  std::string f = format_;
  if (f.empty()) {
    const plat::LocaleSettings l = plat::CurrentLocale();
    // With separator "." a time kind gets "HH.mm.ss"; a date kind falls back to "dd/MM/yyyy" when
    // the locale gives no short date format.
    const std::string ts = l.time_separator.empty() ? ":" : l.time_separator;
    f = kind_ == dtkDate ? (l.short_date_format.empty() ? "dd/MM/yyyy" : l.short_date_format)
                         : "HH" + ts + "mm" + ts + "ss";
  }
  CodeChange code(this);
  // The value is read before the format changes and set again afterwards, inside the CodeChange
  // scope so Change does not fire.
  const QDateTime v = W(this)->dateTime();
  W(this)->setDisplayFormat(QtFormat(f));
  W(this)->setDateTime(v);
}

void TDateTimePicker::Change() {
  if (OnChange) OnChange(this);
}

void TDateTimePicker::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TDateTimePicker::KeyPress(TKeyChar& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TDateTimePicker::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

double TDateTimePicker::DateTime() const { return ToDouble(W(this)->dateTime()); }

void TDateTimePicker::SetDateTime(double v) {
  CodeChange code(this);
  W(this)->setDateTime(FromDouble(v));
  // Setting a value also ticks the check box; the toggle runs ApplyCheck without firing Change.
  W(this)->check->setChecked(true);
}

bool TDateTimePicker::ShowCheckbox() const { return !W(this)->check->isHidden(); }

void TDateTimePicker::SetShowCheckbox(bool v) {
  W(this)->check->setVisible(v);
  W(this)->ApplyCheck();
}

bool TDateTimePicker::Checked() const { return W(this)->check->isChecked(); }

void TDateTimePicker::SetChecked(bool v) {
  CodeChange code(this);
  W(this)->check->setChecked(v);
}

QWidget* TDateTimePicker::CheckboxHandle() const { return W(this)->check; }

double TDateTimePicker::Date() const { return std::floor(DateTime()); }
// Keeps the time: with Time 0.75, SetDate(45010.3) sets 45010.75.
void TDateTimePicker::SetDate(double v) { SetDateTime(std::floor(v) + (Time())); }
double TDateTimePicker::Time() const { return DateTime() - Date(); }
// Only the fraction is used: SetTime(1.25) sets the current date plus 0.25.
void TDateTimePicker::SetTime(double v) { SetDateTime(Date() + (v - std::floor(v))); }

std::string TDateTimePicker::Caption() const { return FromQ(W(this)->text()); }

void TDateTimePicker::SetColor(TColor c) {
  TControl::SetColor(c);
  // clDefault and clNone leave the widget's current palette as it is.
  if (c == clDefault || c == clNone) return;
  QPalette pal = W(this)->palette();
  pal.setColor(QPalette::Base, ToQColor(c));
  W(this)->setPalette(pal);
}

int TDateTimePicker::CurrentField() const { return W(this)->currentSectionIndex(); }

bool TDateTimePicker::DroppedDown() const {
  auto* w = W(this);
  return w->calendarPopup() && w->calendarWidget() && w->calendarWidget()->window()->isVisible();
}

void TDateTimePicker::DropDown() {
  auto* w = W(this);
  // Does nothing outside popup mode, when already open, or when disabled.
  if (!w->calendarPopup() || DroppedDown() || !Enabled()) return;
  w->OpenCalendar();
  // Focuses the calendar only when opening it succeeded.
  if (DroppedDown()) w->calendarWidget()->setFocus();
}

void TDateTimePicker::CloseUp() {
  auto* w = W(this);
  if (!DroppedDown()) return;
  w->calendarWidget()->window()->hide();
}

void TDateTimePicker::PaintTo(TBitmap& bmp) {
  // Renders the widget as it is now, including the check box and the overlay from PaintOver.
  bmp.SetQtImage(W(this)->grab().toImage().convertToFormat(QImage::Format_ARGB32));
}

QWidget* TDateTimePicker::CalendarHandle() const {
  auto* w = W(this);
  // Null outside popup mode.
  return w->calendarPopup() && w->calendarWidget() ? w->calendarWidget() : nullptr;
}
