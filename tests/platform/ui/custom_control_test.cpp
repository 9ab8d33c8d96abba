#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/custom_control.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "platform/ui/timer.h"

// Qt's entry for input from the window system (exported by Qt's GUI library
// for its own test tool): Qt itself decides, by the events' times and
// places, which press makes a double click.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {
// Records every stage it goes through.
class Recorder : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  std::vector<std::string> log;
  std::u16string typed;
  unsigned wanted = 0;
  uint16_t takeDialogKey = 0;

  std::string failOn;  // the stage that raises
  void Fail(const char* stage) {
    if (failOn == stage) throw std::runtime_error(std::string(stage) + " failed");
  }
  void CancelMode() override { log.push_back("cancel"); }
  void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
    Fail("down");
    log.push_back("down" + std::to_string(b) + (s & ssDouble ? "d" : "") + "@" + std::to_string(x) + "," +
                  std::to_string(y));
    TCustomControl::MouseDown(b, s, x, y);
  }
  void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
    log.push_back("up" + std::to_string(b) + "@" + std::to_string(x) + "," + std::to_string(y));
    TCustomControl::MouseUp(b, s, x, y);
  }
  void MouseMove(TShiftState s, int x, int y) override {
    Fail("move");
    log.push_back(std::string("move") + (s & ssLeft ? "L" : "") + "@" + std::to_string(x) + "," +
                  std::to_string(y));
    TCustomControl::MouseMove(s, x, y);
  }
  void Click() override { log.push_back("click"); TCustomControl::Click(); }
  void DblClick() override { log.push_back("dblclick"); TCustomControl::DblClick(); }
  void MouseEnter() override { log.push_back("enter"); }
  void MouseLeave() override { log.push_back("leave"); }
  bool DoMouseWheel(TShiftState s, int d, TPoint p) override {
    log.push_back("wheel" + std::to_string(d));
    return TCustomControl::DoMouseWheel(s, d, p);
  }
  void KeyDown(uint16_t& k, TShiftState s) override {
    TCustomControl::KeyDown(k, s);
    log.push_back("keydown" + std::to_string(k));
  }
  void KeyPress(TKeyChar& k) override {
    TCustomControl::KeyPress(k);  // the handler may drop or replace it
    if (k) typed += k;
  }
  void KeyUp(uint16_t& k, TShiftState s) override {
    log.push_back("keyup" + std::to_string(k));
    TCustomControl::KeyUp(k, s);
  }
  unsigned WantedKeys() const override { return wanted; }
  bool DialogKey(uint16_t k, TShiftState) override {
    if (k != takeDialogKey) return false;
    log.push_back("dialogkey" + std::to_string(k));
    return true;
  }
  bool DialogChar(TKeyChar ch, TShiftState) override {
    if (ch != u'o') return false;
    log.push_back("dialogchar");
    return true;
  }
  void DoEnter() override { log.push_back("focusin"); }
  void DoExit() override { log.push_back("focusout"); }
  void Timer(int id) override {
    log.push_back("timer" + std::to_string(id));
    KillTimer(id);
  }
  void Paint() override {
    Fail("paint");
    Canvas().Brush.Color = clRed;
    Canvas().FillRect(Rect(0, 0, 2, 2));
  }
};

struct Window {
  std::unique_ptr<TWinControl> host = std::make_unique<TWinControl>(nullptr, new QWidget);
  QWidget* top = host->Handle();
  Recorder* a;
  Recorder* b;
  Window() {
    top->resize(200, 100);
    a = new Recorder(host.get());
    a->SetBounds(10, 10, 50, 30);
    b = new Recorder(host.get());
    b->SetBounds(100, 10, 50, 30);
    a->SetTabStop(true);
    b->SetTabStop(true);
    top->show();
    QApplication::setActiveWindow(top);
    WaitExposed(a);
    a->log.clear();
    b->log.clear();
  }
};

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (auto& e : v) s += (s.empty() ? "" : " ") + e;
  return s;
}
}  // namespace

TEST(CustomControl, MouseStagesInOrderWithClickOnlyInside) {
  Window w;
  // The pointer rests on the window, beside both controls, as a hand's would
  // before it moves onto one: on an X server the window then knows it is
  // under the mouse and tells the control it enters.
  QCursor::setPos(w.top->mapToGlobal(QPoint(2, 2)));
  WaitUntil([&] { return w.top->underMouse(); });
  w.a->log.clear();
  SimMouseMove(w.a, 40, 20);
  SimMouseDown(w.a, mbLeft, 40, 21);
  SimMouseUp(w.a, mbLeft, 40, 21);
  EXPECT_EQ(Join(w.a->log), "enter move@40,20 down0@40,21 click up0@40,21");
  w.a->log.clear();
  SimDblClick(w.a, 3, 3);
  EXPECT_EQ(Join(w.a->log), "down0@3,3 click up0@3,3 dblclick down0d@3,3 up0@3,3");
  w.a->log.clear();
  SimMouseDown(w.a, mbRight, 1, 1);
  SimMouseUp(w.a, mbRight, 1, 1);
  EXPECT_EQ(Join(w.a->log), "down1@1,1 up1@1,1");
}

TEST(CustomControl, DoubleClicksAreTheWindowSystemsAsTheirTimesMakeThem) {
  Window w;
  QWindow* window = w.top->windowHandle();
  ASSERT_NE(window, nullptr);
  const QPointF at = w.a->Handle()->mapTo(w.top, QPoint(5, 6));
  const QPointF global = w.a->Handle()->mapToGlobal(QPointF(5, 6));
  auto click = [&](int ms) {
    qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, Qt::NoModifier,
                        ms);
    qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, ms + 40);
    ProcessEvents();
  };
  int ms = 100000;
  qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove, Qt::NoModifier, ms);
  ProcessEvents();
  w.a->log.clear();
  // The second press within the interval comes as the double-click event alone.
  const int interval = QApplication::doubleClickInterval();
  click(ms);
  click(ms += 120);
  EXPECT_EQ(Join(w.a->log), "down0@5,6 click up0@5,6 dblclick down0d@5,6 up0@5,6");
  // A third click is a click again; so is one that comes later than the interval.
  w.a->log.clear();
  click(ms += 120);
  click(ms += interval + 200);
  EXPECT_EQ(Join(w.a->log), "down0@5,6 click up0@5,6 down0@5,6 click up0@5,6");
  // The control that does not take double clicks gets the second press as a press.
  w.a->log.clear();
  w.a->ControlStyle &= ~csDoubleClicks;
  click(ms += interval + 200);
  click(ms += 120);
  EXPECT_EQ(Join(w.a->log), "down0@5,6 click up0@5,6 down0@5,6 click up0@5,6");
}

TEST(CustomControl, ARaisingStageIsShownOnceAndTheControlStaysUsable) {
  plat::MessageBoxRecorder boxes;
  Window w;
  w.a->failOn = "down";
  SimMouseDown(w.a, mbLeft, 5, 5);
  SimMouseUp(w.a, mbLeft, 5, 5);
  w.a->failOn = "move";
  SimMouseMove(w.a, 7, 7);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"down failed", "move failed"}));
  EXPECT_EQ(Join(w.a->log), "cancel click up0@5,5 cancel");
  // The next press works as usual.
  w.a->failOn.clear();
  w.a->log.clear();
  SimClick(w.a, 40, 20);
  EXPECT_EQ(Join(w.a->log), "down0@40,20 click up0@40,20");
  // A paint that raises: one box, after the paint, however often it repaints.
  w.a->failOn = "paint";
  w.a->Handle()->repaint();
  w.a->Handle()->repaint();
  ProcessEvents();
  EXPECT_EQ(boxes.Texts().size(), 3u);
  EXPECT_EQ(boxes.Texts().back(), "paint failed");
  w.a->failOn.clear();
  w.a->Handle()->repaint();
  ProcessEvents();
  EXPECT_EQ(boxes.Texts().size(), 3u);
}

TEST(CustomControl, KeepsTheMouseWhilePressed) {
  Window w;
  SimMouseDown(w.a, mbLeft, 5, 5);
  // Over the other control, with the button held: still ours, in our coordinates.
  SimMouseMove(w.b, 5, 5, ssLeft);
  SimMouseUp(w.b, mbLeft, 5, 5);
  EXPECT_EQ(Join(w.a->log), "down0@5,5 moveL@95,5 up0@95,5 leave");
  EXPECT_TRUE(w.b->log.empty() || Join(w.b->log).find("down") == std::string::npos);
  // Explicit capture.
  w.a->log.clear();
  w.a->SetMouseCapture(true);
  EXPECT_TRUE(w.a->MouseCapture());
  SimMouseMove(w.b, 1, 1);
  EXPECT_EQ(Join(w.a->log), "move@91,1");
  w.a->SetMouseCapture(false);
  EXPECT_FALSE(w.a->MouseCapture());
}

TEST(CustomControl, WheelCarriesSignedDelta) {
  Window w;
  SimWheel(w.a, -240, 4, 4);
  SimWheel(w.a, 120, 4, 4);
  EXPECT_EQ(Join(w.a->log), "wheel-240 wheel120");
  EXPECT_GE(WheelScrollLines(), 1);
}

TEST(CustomControl, KeyStagesAndADroppedOrReplacedCharacter) {
  Window w;
  w.a->wanted = dlgcWantChars;
  w.a->OnKeyPress = [](TObject*, TKeyChar& k) {
    if (k == u'a') k = u'b';
    if (k == u'x') k = 0;
  };
  w.a->SetFocus();
  ProcessEvents();
  EXPECT_TRUE(w.a->Focused());
  w.a->log.clear();
  SimType(w.top, "axc");
  EXPECT_EQ(w.a->typed, u"bc");
  EXPECT_EQ(Join(w.a->log), "keydown65 keyup65 keydown88 keyup88 keydown67 keyup67");
  // A handler that zeroes the key in KeyDown stops nothing of the later stages.
  w.a->OnKeyDown = [](TObject*, uint16_t& k, TShiftState) { k = 0; };
  w.a->log.clear();
  SimKey(w.top, 'D', 0, u'd');
  EXPECT_EQ(w.a->typed, u"bcd");
}

TEST(CustomControl, DialogKeysGoToOthersUnlessWanted) {
  Window w;
  w.a->SetFocus();
  ProcessEvents();
  w.b->takeDialogKey = VK_RETURN;
  SimKey(w.top, VK_RETURN, 0, u'\r');
  EXPECT_EQ(Join(w.b->log), "dialogkey13");
  EXPECT_EQ(Join(w.a->log), "keyup13");  // the release still reaches the focused control
  w.a->log.clear();
  w.b->log.clear();
  w.a->wanted = dlgcWantReturn | dlgcWantChars;
  SimKey(w.top, VK_RETURN, 0, u'\r');
  EXPECT_EQ(Join(w.a->log), "keydown13 keyup13");
  EXPECT_EQ(w.a->typed, u"\r");
  EXPECT_TRUE(w.b->log.empty());
  // Accelerators: a control that does not want characters offers them.
  w.a->wanted = 0;
  w.a->log.clear();
  SimKeyDown(w.top, 'O', 0, u'o');
  EXPECT_EQ(Join(w.a->log), "keydown79 dialogchar");
  EXPECT_EQ(w.a->typed, u"\r");
}

TEST(CustomControl, TabMovesTheFocusUnlessWanted) {
  Window w;
  w.a->SetFocus();
  ProcessEvents();
  w.a->log.clear();
  SimKey(w.top, VK_TAB);
  EXPECT_TRUE(w.b->Focused());
  EXPECT_EQ(Join(w.a->log), "focusout");
  EXPECT_EQ(w.b->log.front(), "focusin");
  w.b->wanted = dlgcWantTab;
  w.b->log.clear();
  SimKeyDown(w.top, VK_TAB, 0, u'\t');
  EXPECT_TRUE(w.b->Focused());
  EXPECT_EQ(Join(w.b->log), "keydown9");
}

TEST(CustomControl, PaintIntoBitmapAndTimers) {
  plat::FakeTimers clock;
  Window w;
  TBitmap bmp;
  w.a->PaintTo(bmp);
  EXPECT_EQ(bmp.Width(), 50);
  EXPECT_EQ(bmp.Pixel(1, 1), clRed);
  EXPECT_EQ(bmp.Pixel(2, 2), clWhite);
  w.a->SetTimer(7, 5);
  EXPECT_TRUE(w.a->TimerActive(7));
  clock.Advance(5);
  EXPECT_EQ(Join(w.a->log), "timer7");
  EXPECT_FALSE(w.a->TimerActive(7));
}

TEST(CustomControl, PropertiesAndChangeStages) {
  Window w;
  int fonts = 0;
  struct C : TCustomControl {
    int* n;
    explicit C(TWinControl* p, int* c) : TCustomControl(p), n(c) {}
    void FontChanged() override { ++*n; }
  };
  auto* c = new C(w.host.get(), &fonts);
  c->Font().SetStyle(fsBold);
  EXPECT_EQ(fonts, 1);
  c->SetEnabled(false);
  EXPECT_FALSE(c->Enabled());
  c->SetVisible(false);
  EXPECT_FALSE(c->Visible());
  c->SetHint("tip");
  c->SetShowHint(true);
  EXPECT_EQ(c->Handle()->toolTip().toStdString(), "tip");
  c->SetCursor(crCross);
  EXPECT_EQ(c->Handle()->cursor().shape(), Qt::CrossCursor);
}

TEST(CustomControl, IsHostedLikeEveryOtherControl) {
  Window w;
  bool freed = false;
  struct Probe : TCustomControl {
    bool* freed;
    Probe(TWinControl* p, bool* f) : TCustomControl(p), freed(f) {}
    ~Probe() override { *freed = true; }
  };
  auto* c = new Probe(w.host.get(), &freed);
  EXPECT_EQ(c->Owner(), w.host.get());
  EXPECT_EQ(c->Parent(), w.host.get());
  EXPECT_EQ(w.host->Controls(w.host->ControlCount() - 1), c);
  // The defaults of every control.
  TWinControl plain(nullptr, new QWidget);
  EXPECT_EQ(c->ShowHint(), plain.ShowHint());
  EXPECT_EQ(c->Cursor(), plain.Cursor());
  EXPECT_TRUE(c->ParentFont());
  c->SetHint("short|long");
  EXPECT_EQ(c->Handle()->toolTip().toStdString(), "short");
  c->SetAlign(alClient);
  EXPECT_EQ(c->Width(), 200);
  EXPECT_EQ(c->Height(), 100);
  // Focus and double clicks reach the events once, through the stages.
  int enters = 0, exits = 0, dbl = 0;
  c->OnEnter = [&](TObject* s) { enters += s == c; };
  c->OnExit = [&](TObject* s) { exits += s == c; };
  c->OnDblClick = [&](TObject* s) { dbl += s == c; };
  c->SetTabStop(true);
  c->SetFocus();
  ProcessEvents();
  w.a->SetFocus();
  ProcessEvents();
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
  SimDblClick(c, 5, 5);
  EXPECT_EQ(dbl, 1);
  w.host.reset();
  EXPECT_TRUE(freed);
}

namespace {
// A control with a band of its own above the client area.
class Banded : public Recorder {
 public:
  using Recorder::Recorder;
  void PaintNonClient() override {
    Canvas().Brush.Color = clBlue;
    Canvas().FillRect(Rect(0, 0, Width(), NonClientTop()));
  }
};
}  // namespace

TEST(CustomControl, ABandAboveTheClientAreaMovesItsOriginDown) {
  Window w;
  auto* c = new Banded(w.host.get());
  c->SetBounds(10, 50, 40, 40);
  ProcessEvents();
  c->SetNonClientTop(10);
  EXPECT_EQ(c->ClientHeight(), 30);
  EXPECT_EQ(c->ClientRect(), Rect(0, 0, 40, 30));
  EXPECT_EQ(c->ClientToScreen(Point(0, 0)).Y - c->ClientToScreen(Point(0, -10)).Y, 10);
  EXPECT_EQ(c->ScreenToClient(c->ClientToScreen(Point(3, -4))), Point(3, -4));
  c->SetClientHeight(20);
  EXPECT_EQ(c->Height(), 30);

  // The window's points reach the stages in client coordinates: negative in the band.
  c->log.clear();
  SimMouseDown(c, mbLeft, 5, 4);
  SimMouseUp(c, mbLeft, 5, 4);
  SimMouseDown(c, mbLeft, 35, 22);
  SimMouseUp(c, mbLeft, 35, 22);
  EXPECT_EQ(Join(c->log), "down0@5,-6 up0@5,-6 down0@35,12 click up0@35,12");

  // The band is painted by its own stage, the client area below it from (0, 0).
  TBitmap bmp;
  c->PaintTo(bmp);
  EXPECT_EQ(bmp.Height(), 30);
  EXPECT_EQ(bmp.Pixel(5, 9), clBlue);
  EXPECT_EQ(bmp.Pixel(1, 11), clRed);
  EXPECT_EQ(bmp.Pixel(1, 1), clBlue);
  c->SetNonClientTop(0);
  EXPECT_EQ(c->ClientHeight(), 30);
}

namespace {
// A frame on all four sides: painted blue over the whole window, the client area red.
class Framed : public Recorder {
 public:
  using Recorder::Recorder;
  void PaintNonClient() override {
    Canvas().Brush.Color = clBlue;
    Canvas().FillRect(Rect(0, 0, Width(), Height()));
  }
  void Paint() override {
    Canvas().Brush.Color = clRed;
    Canvas().FillRect(ClientRect());
  }
};
}  // namespace

TEST(CustomControl, AFrameOnEverySideHoldsTheClientAreaInside) {
  Window w;
  auto* c = new Framed(w.host.get());
  c->SetBounds(10, 50, 40, 40);
  c->SetNonClientFrame(Rect(3, 12, 5, 4));
  EXPECT_EQ(c->ClientRect(), Rect(0, 0, 32, 24));
  EXPECT_EQ(c->ScreenToClient(c->ClientToScreen(Point(-2, -4))), Point(-2, -4));
  EXPECT_EQ(c->ClientToScreen(Point(0, 0)).X - c->ClientToScreen(Point(-3, 0)).X, 3);
  c->SetClientWidth(30);
  c->SetClientHeight(20);
  EXPECT_EQ(c->Width(), 38);
  EXPECT_EQ(c->Height(), 36);
  // The top band alone keeps the other sides.
  c->SetNonClientTop(10);
  EXPECT_EQ(c->NonClientFrame(), Rect(3, 10, 5, 4));
  ProcessEvents();

  // Points reach the stages in client coordinates: negative left of and above it.
  c->log.clear();
  SimMouseDown(c, mbLeft, 1, 20);
  SimMouseUp(c, mbLeft, 1, 20);
  SimMouseDown(c, mbLeft, 20, 15);
  SimMouseUp(c, mbLeft, 20, 15);
  EXPECT_EQ(Join(c->log), "down0@-2,10 up0@-2,10 down0@17,5 click up0@17,5");

  // The frame around, the client area inside from (0, 0).
  TBitmap bmp;
  c->PaintTo(bmp);
  EXPECT_EQ(bmp.Pixel(2, 20), clBlue);
  EXPECT_EQ(bmp.Pixel(3, 10), clRed);
  EXPECT_EQ(bmp.Pixel(32, 29), clRed);
  EXPECT_EQ(bmp.Pixel(33, 20), clBlue);
  EXPECT_EQ(bmp.Pixel(20, 32), clBlue);

  // A child lies in client coordinates, and stays there when the frame changes.
  auto* child = new Recorder(c);
  child->SetBounds(2, 3, 5, 5);
  EXPECT_EQ(child->Handle()->pos(), QPoint(5, 13));
  c->SetNonClientFrame(Rect(1, 1, 1, 1));
  EXPECT_EQ(child->Left(), 2);
  EXPECT_EQ(child->Top(), 3);
  EXPECT_EQ(child->Handle()->pos(), QPoint(3, 4));
}
