/*
 * Checks forms and standard controls: modal loops and their results, Enter and Escape reaching
 * default and cancel buttons, label ampersands, message boxes, exceptions shown as error boxes,
 * calls queued from other threads, align and anchor layout, memo lines, list boxes and the
 * ownership of modal windows. Modal runs are driven either from QTimer::singleShot callbacks,
 * which run inside the real loop ShowModal enters, or through plat::ModalFormHook, whose callback
 * gets the form instead of a loop. plat::MessageBoxRecorder captures each MessageDlg call; where
 * the real QMessageBox is wanted, SetUnhookedMessageBoxHandler(nullptr) is set and the saved
 * handler put back afterwards.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <stdexcept>

#include "platform/ui/input_sim.h"
#include "platform/ui/screen_grab.h"
#include "platform/ui/test_hooks.h"
#include "platform/ui/ui.h"
#include "tests/support/control_checks.h"

namespace {

// A dialog with an edit, an OK button (modal result 1) and optionally a
// Cancel button.
struct Dialog : TForm {
  // Sizes the client area to 300 by 120 and places OK near its foot; Cancel exists only when asked
  // for and is marked as the cancel button, so tests touch Cancel only on Dialog(true).
  explicit Dialog(bool withCancel) {
    SetClientWidth(300);
    SetClientHeight(120);
    Edit = new TEdit(this);
    Ok = new TButton(this);
    Ok->SetCaption("OK");
    Ok->SetModalResult(mrOk);
    Ok->SetBounds(10, 80, 80, 25);
    if (withCancel) {
      Cancel = new TButton(this);
      Cancel->SetCaption("Cancel");
      Cancel->SetModalResult(mrCancel);
      Cancel->SetCancel(true);
      Cancel->SetBounds(100, 80, 80, 25);
    }
  }
  TEdit* Edit = nullptr;
  TButton* Ok = nullptr;
  TButton* Cancel = nullptr;
};

TEST(Form, ModalResultsFromButtonAndCloseBoxInTheRealLoop) {
  Dialog d(false);
  // A zero-delay timer fires only once ShowModal has entered its loop, so the click ends a running
  // modal loop with the button's result.
  QTimer::singleShot(0, [&] { d.Ok->Click(); });
  EXPECT_EQ(d.ShowModal(), mrOk);
  EXPECT_FALSE(d.Showing());

  // Closing the window as its close box would ends the loop with mrCancel.
  QTimer::singleShot(0, [&] { d.Handle()->close(); });
  EXPECT_EQ(d.ShowModal(), mrCancel);
}

TEST(Form, EscapeClicksTheCancelButtonElseClosesTheDialogAsItsCloseBox) {
  Dialog plain(false);
  int result = -1;
  {
    // The hook gets the form in place of a modal loop; as these tests expect, a result set on the
    // form while it runs wins over the hook's return value, which ShowModal gives only when none
    // was set.
    plat::ModalFormHook hook([&](TForm& f) {
      plain.Edit->SetFocus();
      SimKey(plain.Edit->Handle(), VK_ESCAPE, 0, U'\x1b');
      result = f.ModalResult();
      return mrOk;
    });
    EXPECT_EQ(plain.ShowModal(), mrCancel);
  }
  // Escape in a dialog without a cancel button acts as its close box: mrCancel, already set while
  // the hook ran.
  EXPECT_EQ(result, mrCancel);

  // A button closing with Cancel answers Escape, its Cancel mark set or not.
  for (bool marked : {true, false}) {
    Dialog withCancel(true);
    withCancel.Cancel->SetCancel(marked);
    int clicks = 0;
    withCancel.Cancel->OnClick = [&](TObject*) { ++clicks; };
    plat::ModalFormHook hook([&](TForm&) {
      withCancel.Edit->SetFocus();
      SimKey(withCancel.Edit->Handle(), VK_ESCAPE, 0, U'\x1b');
      return mrNone;
    });
    EXPECT_EQ(withCancel.ShowModal(), mrCancel);
    // Escape clicked the button exactly once, so its OnClick ran and the result came from its
    // mrCancel.
    EXPECT_EQ(clicks, 1) << marked;
  }

  // A window that is not a dialog stays.
  Dialog window(false);
  // Shown without a modal loop the form is no dialog, and Escape leaves it open.
  window.Show();
  SimActivate(&window);
  window.Edit->SetFocus();
  SimKey(window.Edit->Handle(), VK_ESCAPE, 0, U'\x1b');
  EXPECT_TRUE(window.Showing());
}

TEST(Label, AmpersandsShowAsTheWindowSystemShowsThem) {
  TForm form;
  form.SetBounds(0, 0, 300, 100);
  auto* doubled = new TLabel(&form);
  doubled->SetCaption("Scan && Decode");
  form.Show();
  ProcessEvents();
  EXPECT_EQ(doubled->Caption(), "Scan && Decode");
  // "&&" shows one "&": the label is as wide as that text.
  TBitmap measure(1, 1);
  measure.Canvas().Font = doubled->EffectiveFont();
  // Measured with the label's own font, the width equals that of the single-ampersand text.
  EXPECT_EQ(doubled->Width(), measure.Canvas().TextWidth("Scan & Decode"));
  // "&x" shows x underlined: as wide as without the "&", with a line below.
  auto* accel = new TLabel(&form);
  accel->SetCaption("&Name");
  auto* bare = new TLabel(&form);
  bare->SetCaption("Name");
  ProcessEvents();
  EXPECT_EQ(accel->Width(), bare->Width());
  TBitmap a, b;
  SimGrab(accel, a);
  SimGrab(bare, b);
  ASSERT_EQ(a.Width(), b.Width());
  // Same width but differing pixels: the underline below the accelerator letter.
  EXPECT_GT(DifferingPixels(a, b), 0);
}

// A label of data shows its "&" as it is, draws as "&&" would with
// accelerators on, and takes no Alt+letter.
TEST(Label, ALabelOfDataShowsItsAmpersandAsItIs) {
  TForm form;
  form.SetBounds(0, 0, 300, 100);
  auto* data = new TLabel(&form);
  // With accelerator characters off the caption is taken literally, so "&D" marks no key.
  data->SetShowAccelChar(false);
  data->SetCaption("R&D Lab");
  auto* shown = new TLabel(&form);
  shown->SetTop(30);
  shown->SetCaption("R&&D Lab");
  auto* first = new TEdit(&form);
  first->SetTop(60);
  auto* edit = new TEdit(&form);
  edit->SetLeft(150);
  edit->SetTop(60);
  data->SetFocusControl(edit);
  form.Show();
  WaitExposed(&form);
  SimActivate(&form);
  ProcessEvents();
  TBitmap measure(1, 1);
  measure.Canvas().Font = data->EffectiveFont();
  EXPECT_EQ(data->Width(), measure.Canvas().TextWidth("R&D Lab"));
  TBitmap a, b;
  SimGrab(data, a);
  SimGrab(shown, b);
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  // Pixel for pixel equal to "R&&D Lab" drawn with accelerators on: one ampersand, no underline.
  EXPECT_EQ(DifferingPixels(a, b), 0);
  first->SetFocus();
  // Alt+D would move the focus to the label's focus control if the label took it; the focus must
  // stay on the first edit.
  SimKey(first->Handle(), 'D', ssAlt, U'd');
  EXPECT_TRUE(first->Focused());
}

TEST(Form, EnterReachesTheDefaultButtonElseTheEditsKeyPress) {
  Dialog d(false);
  d.Ok->SetDefault(true);
  int clicks = 0;
  d.Ok->OnClick = [&](TObject*) { ++clicks; };
  plat::ModalFormHook hook([&](TForm& f) {
    d.Edit->SetFocus();
    // The default button takes Enter from the focused edit and is clicked, setting mrOk before the
    // hook returns.
    SimKey(d.Edit->Handle(), VK_RETURN, 0, U'\r');
    return f.ModalResult() == mrOk ? mrOk : mrAbort;
  });
  EXPECT_EQ(d.ShowModal(), mrOk);
  EXPECT_EQ(clicks, 1);

  d.Ok->SetDefault(false);
  std::vector<int> keys;
  d.Edit->OnKeyPress = [&](TObject*, TKeyChar& k) { keys.push_back(k); };
  // Without a default button Enter reaches the edit as character 13 and no result is set, so the
  // hook's mrAbort is returned.
  EXPECT_EQ(d.ShowModal(), mrAbort);
  EXPECT_EQ(keys, std::vector<int>{13});
}

TEST(Form, ModalFormsNestAndHooksRunInOrder) {
  Dialog outer(true), inner(true);
  // Showing outer runs inner's whole modal run from OnShow, before the hook sees outer, which is
  // why inner is seen first; the edit keeps inner's result as text.
  outer.OnShow = [&](TObject*) { outer.Edit->SetText(std::to_string(inner.ShowModal())); };
  std::vector<std::string> seen;
  plat::ModalFormHook hook([&](TForm& f) {
    seen.push_back(&f == &outer ? "outer" : "inner");
    if (&f == &inner) return mrYes;
    EXPECT_TRUE(f.Modal());
    return mrOk;
  });
  EXPECT_EQ(outer.ShowModal(), mrOk);
  EXPECT_EQ(outer.Edit->Text(), "6");
  EXPECT_EQ(seen, (std::vector<std::string>{"inner", "outer"}));
}

TEST(Form, CreateRunsOnceShowEachTimeCloseMayRefuse) {
  Dialog d(true);
  int created = 0, shown = 0, closes = 0;
  d.OnCreate = [&](TObject*) { ++created; };
  d.OnShow = [&](TObject*) { ++shown; };
  d.OnClose = [&](TObject*, TCloseAction& a) {
    if (++closes == 1) a = caNone;
  };
  // The first close is refused: the form goes on until it is ended again.
  QTimer::singleShot(0, [&] {
    d.Cancel->Click();
    QTimer::singleShot(0, [&] { d.Ok->Click(); });
  });
  EXPECT_EQ(d.ShowModal(), mrOk);
  plat::ModalFormHook hook([](TForm&) { return mrCancel; });
  EXPECT_EQ(d.ShowModal(), mrCancel);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(shown, 2);
  // Closes counts the refused Cancel, the OK that ended the first run and the hook's mrCancel for
  // the second; OnCreate ran once across both runs, OnShow at each.
  EXPECT_EQ(closes, 3);
}

TEST(MessageBox, HookSeesTypeTextButtonsAndAnswers) {
  // The recorder answers the boxes in turn from this list; the third box, with only OK, is
  // expected to answer mrOk.
  plat::MessageBoxRecorder rec({mrYes, mrNo});
  EXPECT_EQ(MessageDlg("Go on?", mtConfirmation, mbYesNo), mrYes);
  EXPECT_EQ(MessageDlg("Really?", mtWarning, mbYesNoCancel), mrNo);
  EXPECT_EQ(MessageDlg("Broken", mtError, mbOK), mrOk);
  ASSERT_EQ(rec.Calls.size(), 3u);
  EXPECT_EQ(rec.Calls[0].Type, mtConfirmation);
  EXPECT_EQ(rec.Calls[0].Buttons, mbYesNo);
  EXPECT_EQ(rec.Calls[1].Buttons, mbYesNoCancel);
  EXPECT_EQ(rec.Calls[2].Type, mtError);
  EXPECT_EQ(rec.Texts(), (std::vector<std::string>{"Go on?", "Really?", "Broken"}));
}

TEST(Application, ExceptionInAClickBecomesAnErrorBoxAndTheLoopGoesOn) {
  Dialog d(false);
  d.Ok->SetModalResult(mrNone);
  int clicks = 0;
  d.Ok->OnClick = [&](TObject*) {
    // The first click throws: the exception must become one error box with its message while the
    // modal loop keeps running.
    if (++clicks == 1) throw std::runtime_error("Disk full");
    d.SetModalResult(mrOk);
  };
  plat::MessageBoxRecorder rec;
  // Clicks come from Qt's signal, as a user's would; the second one ends it.
  QTimer::singleShot(0, [&] {
    // The button gets the focus first so the simulated Space goes to it.
    static_cast<QWidget*>(d.Ok->Handle())->setFocus();
    SimKey(d.Ok->Handle(), VK_SPACE, 0, U' ');
    QTimer::singleShot(0, [&] { SimKey(d.Ok->Handle(), VK_SPACE, 0, U' '); });
  });
  EXPECT_EQ(d.ShowModal(), mrOk);
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(rec.Calls.size(), 1u);
  EXPECT_EQ(rec.Calls[0].Type, mtError);
  EXPECT_EQ(rec.Calls[0].Text, "Disk full");
}

TEST(Application, QueuedCallRunsOnTheMainThreadAndItsExceptionIsShown) {
  plat::MessageBoxRecorder rec;
  int ran = 0;
  // Both calls are queued from another thread, joined before the main thread processes its
  // messages; the first records whether it runs on the main thread, the second throws for the
  // error box.
  std::thread t([&] {
    plat::QueueCall([&] { ran = plat::IsMainThread() ? 1 : -1; });
    plat::QueueCall([] { throw std::runtime_error("late failure"); });
  });
  t.join();
  Application->ProcessMessages();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(rec.Texts(), std::vector<std::string>{"late failure"});
}

TEST(Form, AlignedPanelsAndAnchoredChildrenFollowTheClientSize) {
  TForm f;
  f.SetClientWidth(400);
  f.SetClientHeight(300);
  auto* top = new TPanel(&f);
  top->SetHeight(69);
  top->SetAlign(alTop);
  auto* bottom = new TPanel(&f);
  bottom->SetHeight(40);
  bottom->SetAlign(alBottom);
  auto* client = new TPanel(&f);
  client->SetAlign(alClient);
  auto* btn = new TButton(bottom);
  btn->SetBounds(300, 6, 80, 28);
  btn->SetAnchors(akTop | akRight);
  auto* list = new TListBox(client);
  list->SetBounds(10, 10, 380, 171);
  list->SetAnchors(akLeft | akTop | akRight | akBottom);

  // Panels dock in creation order: top takes 69 rows, bottom the last 40 from 260, client the 191
  // between them.
  EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 400, 69));
  EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 260, 400, 40));
  EXPECT_EQ(client->BoundsRect(), Bounds(0, 69, 400, 191));

  f.SetClientWidth(500);
  f.SetClientHeight(350);
  EXPECT_EQ(bottom->BoundsRect(), Bounds(0, 310, 500, 40));
  EXPECT_EQ(client->BoundsRect(), Bounds(0, 69, 500, 241));
  // The button keeps its 20 px right margin (400 - 300 - 80), so at width 500 it moves to 400; the
  // list keeps 10 px on every side: 500 - 20 = 480 wide, 241 - 20 = 221 high.
  EXPECT_EQ(btn->BoundsRect(), Bounds(400, 6, 80, 28));
  EXPECT_EQ(list->BoundsRect(), Bounds(10, 10, 480, 221));

  top->Hide();
  // A hidden top panel gives up its space: the client panel reaches from 0 down to the bottom
  // panel at 310.
  EXPECT_EQ(client->BoundsRect(), Bounds(0, 0, 500, 310));
}

}  // namespace

namespace {

// Each form writes its number to the shared log from OnCreate, so log must point at a live vector
// before any is created.
struct Numbered : TForm {
  static inline std::vector<int>* log = nullptr;
  explicit Numbered(int n = 0) : n(n) {
    OnCreate = [this](TObject*) { log->push_back(this->n); };
  }
  int n;
};
struct First : Numbered {
  First() : Numbered(1) {}
};
struct Second : Numbered {
  Second() : Numbered(2) {}
};

TEST(Application, CreatesFormsInOrderRunsAndEndsWhenTheMainFormCloses) {
  std::vector<int> log;
  Numbered::log = &log;
  First* a = nullptr;
  Second* b = nullptr;
  // CreateForm constructs into the given pointer and runs OnCreate; the first form created becomes
  // the main form.
  Application->CreateForm(a);
  Application->CreateForm(b);
  EXPECT_EQ(log, (std::vector<int>{1, 2}));
  EXPECT_EQ(Application->MainForm(), a);
  EXPECT_FALSE(Application->ExeName().empty());

  int closes = 0;
  a->OnClose = [&](TObject*, TCloseAction&) { ++closes; };
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(a->Showing());
    a->Handle()->close();  // the close box
  });
  // Run returns once the main form closes, leaving the application terminated.
  Application->Run();
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(Application->Terminated());
  Application->DestroyForms();
  EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(Application, AnExceptionInAKeyHandlerIsShownAndTypingGoesOn) {
  Dialog d(false);
  d.Show();
  d.Edit->OnKeyPress = [](TObject*, TKeyChar& k) {
    if (k == 'x') throw std::runtime_error("bad key");
  };
  plat::MessageBoxRecorder rec;
  d.Edit->SetFocus();
  // The throwing 'x' is dropped from the text; the characters around it still type.
  SimType(d.Edit->Handle(), "axb");
  EXPECT_EQ(d.Edit->Text(), "ab");
  EXPECT_EQ(rec.Texts(), std::vector<std::string>{"bad key"});
}

// A key belongs to the window that had the focus when it went down: Enter
// that closes a dialog, held down, neither repeats nor releases into the
// window below, whose focused button would open the dialog again.
TEST(Form, AKeyHeldAcrossAClosingDialogActsOnlyWhereItWentDown) {
  Dialog below(false), d(false);
  below.Ok->SetModalResult(mrNone);
  int opened = 0;
  below.Ok->OnClick = [&](TObject*) {
    ++opened;
    d.ShowModal();
  };
  d.OnShow = [&](TObject*) {
    if (opened > 1) QTimer::singleShot(0, [&] { d.Close(); });  // a second showing ends at once
  };
  below.Show();
  SimActivate(below.Handle());
  static_cast<QWidget*>(below.Ok->Handle())->setFocus();
  // This timer runs inside d's modal loop, which the first Enter opens through below.Ok's click: a
  // key-down on d's OK ends d, and the repeat and release that follow land on below, where they
  // must not click its button.
  QTimer::singleShot(0, [&] {
    SimActivate(d.Handle());
    static_cast<QWidget*>(d.Ok->Handle())->setFocus();
    SimKeyDown(d.Ok->Handle(), VK_RETURN, 0, U'\r');  // closes d
    QTimer::singleShot(0, [&] {
      SimActivate(below.Handle());
      SimKeyRepeat(below.Handle(), VK_RETURN, U'\r');
      SimKeyUp(below.Handle(), VK_RETURN);
    });
  });
  SimKey(below.Ok->Handle(), VK_RETURN, 0, U'\r');
  for (int i = 0; i < 5; ++i) ProcessEvents();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(d.ModalResult(), mrOk);
  // A new press is the window's own again.
  SimKey(below.Ok->Handle(), VK_RETURN, 0, U'\r');
  // The click counts the second opening at once; d's OnShow then closes that showing through a
  // zero-delay timer.
  EXPECT_EQ(opened, 2);
}

TEST(Memo, LinesAndTextWithLineBreaks) {
  Dialog d(false);
  auto* m = new TMemo(&d);
  m->SetText("one\r\ntwo\rthree\n");
  // \r\n, a lone \r and a lone \n each end a line, and the trailing break adds no empty fourth
  // line.
  EXPECT_EQ(m->Lines().Count(), 3);
  EXPECT_EQ(m->Lines()[1], "two");
  m->Lines().Add("four");
  // Text joins the lines with \n and ends without a break.
  EXPECT_EQ(m->Text(), "one\ntwo\nthree\nfour");
  m->Lines().Delete(0);
  EXPECT_EQ(m->Lines().ToVector(), (std::vector<std::string>{"two", "three", "four"}));
}

TEST(ListBox, OwnerDrawnItemsArePaintedByTheHandlerAndScrollToATopIndex) {
  Dialog d(false);
  auto* l = new TListBox(&d);
  l->SetBounds(0, 0, 120, 100);
  l->SetStyle(lbOwnerDrawFixed);
  l->SetItemHeight(20);
  // Twenty items of 20 px are far more than the 100 px box shows, so the top index can move to 10.
  for (int i = 0; i < 20; ++i) l->Items().Add(std::to_string(i));
  std::vector<int> drawn;
  l->OnDrawItem = [&](TWinControl* c, int index, const TRect& r, TOwnerDrawState) {
    EXPECT_EQ(c, l);
    drawn.push_back(index);
    l->Canvas().Brush.Color = index % 2 ? clRed : clBlue;
    l->Canvas().FillRect(r);
  };
  d.Show();
  ProcessEvents();
  EXPECT_EQ(l->TopIndex(), 0);
  EXPECT_EQ(l->ItemRect(1).Bottom - l->ItemRect(1).Top, 20);
  l->SetTopIndex(10);
  EXPECT_EQ(l->TopIndex(), 10);
  drawn.clear();
  TBitmap picture;
  l->PaintTo(picture);
  EXPECT_FALSE(drawn.empty());
  // Painting starts at the top index, so the handler's first item is 10.
  EXPECT_EQ(drawn.front(), 10);
  const TRect even = l->ItemRect(10), odd = l->ItemRect(11);
  // Centre pixels: even index 10 is painted blue, odd 11 red, by the handler.
  EXPECT_EQ(picture.Canvas().Pixel((even.Left + even.Right) / 2, (even.Top + even.Bottom) / 2), clBlue);
  EXPECT_EQ(picture.Canvas().Pixel((odd.Left + odd.Right) / 2, (odd.Top + odd.Bottom) / 2), clRed);
  // An index past the items gives a rect whose Right is 0.
  EXPECT_EQ(l->ItemRect(99).Right, 0);
}

TEST(ListBox, UserSelectionClicksCodeSelectionDoesNot) {
  Dialog d(false);
  auto* l = new TListBox(&d);
  l->Items().AddStrings({"Alpha", "beta"});
  int clicks = 0;
  l->OnClick = [&](TObject*) { ++clicks; };
  l->SetItemIndex(1);
  EXPECT_EQ(clicks, 0);
  // IndexOf ignores case: "BETA" finds "beta".
  EXPECT_EQ(l->Items().IndexOf("BETA"), 1);
  // UserSelect acts as the user's choice: it selects the item and fires OnClick once.
  l->UserSelect(0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(l->ItemIndex(), 0);
}

}  // namespace

namespace {

TEST(Form, ResizeHookMayHoldTheWidth) {
  TForm f;
  f.SetClientWidth(460);
  f.SetClientHeight(700);
  int resizes = 0;
  f.OnResize = [&](TObject*) {
    ++resizes;
    // Setting the width from inside OnResize overrides the 600 just asked for; the height change
    // passes untouched, and each change raises at least one resize.
    f.SetClientWidth(460);
  };
  f.SetClientWidth(600);
  f.SetClientHeight(500);
  EXPECT_EQ(f.ClientWidth(), 460);
  EXPECT_EQ(f.ClientHeight(), 500);
  EXPECT_GE(resizes, 2);
}

}  // namespace

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {

// The real box, answered by pressing its buttons.
TEST(MessageBox, RealBoxMapsItsButtonsToResults) {
  // With the unhooked handler cleared, MessageDlg shows the real QMessageBox the presses below
  // rely on; the previous handler is kept and restored at the end.
  plat::MessageBoxHandler keep = plat::SetUnhookedMessageBoxHandler(nullptr);
  auto press = [](QMessageBox::StandardButton which) {
    // The timer fires inside the box's own modal loop, so activeModalWidget is the box; NoButton
    // stands for closing it with its close box.
    QTimer::singleShot(0, [which] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      if (which == QMessageBox::NoButton) box->close();
      else box->button(which)->click();
    });
  };
  press(QMessageBox::No);
  EXPECT_EQ(MessageDlg("Continue?", mtWarning, mbYesNo), mrNo);
  press(QMessageBox::Yes);
  EXPECT_EQ(MessageDlg("Continue?", mtConfirmation, mbYesNoCancel), mrYes);
  press(QMessageBox::NoButton);
  EXPECT_EQ(MessageDlg("Continue?", mtConfirmation, mbYesNoCancel), mrCancel);
  press(QMessageBox::Ok);
  EXPECT_EQ(MessageDlg("Saved", mtInformation, mbOK), mrOk);
  plat::SetUnhookedMessageBoxHandler(keep);
}

// Enter presses the default button the caller names (the first button when
// it names none); Escape answers as the close box does. The hook is told both.
TEST(MessageBox, EnterPressesTheDefaultButtonAndEscapeAnswersAsTheCloseBox) {
  struct Case {
    TMsgDlgButtons buttons, asked, shownDefault;
    uint16_t key;
    int result;
  };
  // The expected default is the asked button, or the first when 0 is asked; Escape answers mrNo in
  // a box without Cancel and mrCancel in one with it.
  const Case cases[] = {
      {mbYesNo, 0, mbYes, VK_RETURN, mrYes},        {mbYesNo, mbNo, mbNo, VK_RETURN, mrNo},
      {mbYesNo, mbNo, mbNo, VK_ESCAPE, mrNo},       {mbYesNo, 0, mbYes, VK_ESCAPE, mrNo},
      {mbYesNoCancel, mbNo, mbNo, VK_ESCAPE, mrCancel}, {mbOKCancel, mbCancel, mbCancel, VK_RETURN, mrCancel},
      {mbOK, mbNo, mbOK, VK_RETURN, mrOk},  // a default the box lacks is none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.buttons) + " " + std::to_string(c.asked) + " key " + std::to_string(c.key));
    {
      // First the recorder shows what the hook is told: the default button and the Escape answer.
      plat::MessageBoxRecorder boxes;
      MessageDlg("Go on?", mtConfirmation, c.buttons, 0, c.asked);
      ASSERT_EQ(boxes.Calls.size(), 1u);
      EXPECT_EQ(boxes.Calls[0].DefaultButton, c.shownDefault);
      if (c.key == VK_ESCAPE) {
        EXPECT_EQ(boxes.Calls[0].EscapeResult, c.result);
      }
    }
    plat::MessageBoxHandler keep = plat::SetUnhookedMessageBoxHandler(nullptr);
    QTimer::singleShot(0, [&c] {
      QWidget* box = nullptr;
      // The key is sent only once the box is both the active modal widget and exposed, so it
      // reaches a shown box.
      ASSERT_TRUE(WaitUntil([&] {
        box = QApplication::activeModalWidget();
        return qobject_cast<QMessageBox*>(box) && IsExposed(box);
      }));
      SimKey(box, c.key, 0, c.key == VK_RETURN ? U'\r' : U'\x1b');
    });
    EXPECT_EQ(MessageDlg("Go on?", mtConfirmation, c.buttons, 0, c.asked), c.result);
    plat::SetUnhookedMessageBoxHandler(keep);
  }
}

}  // namespace

namespace {

// A modal form and a message box are dialogs of the window that opens them:
// the window manager keeps them in front of it, lists and minimises them with
// it. A dialog border gives no minimise or maximise box.
TEST(Form, AModalFormAndItsMessageBoxAreDialogsOfTheWindowThatOpensThem) {
  Dialog owner(false);
  owner.SetCaption("Owner");
  owner.Show();
  WaitExposed(owner.Handle());
  SimActivate(owner.Handle());
  Dialog d(false);
  d.SetBorderStyle(bsDialog);
  plat::MessageBoxHandler keep = plat::SetUnhookedMessageBoxHandler(nullptr);
  QWindow* boxOwner = nullptr;
  Qt::WindowFlags dialogFlags, boxFlags;
  {
    plat::ModalFormHook hook([&](TForm& f) {
      QWidget* w = f.Handle();
      // The modal form is a transient of the active owner window, so the window manager ties it to
      // that window.
      EXPECT_EQ(w->windowHandle()->transientParent(), owner.Handle()->windowHandle());
      dialogFlags = w->windowFlags();
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxOwner = box->windowHandle()->transientParent();
        boxFlags = box->windowFlags();
        box->button(QMessageBox::Ok)->click();
      });
      // A box raised inside the modal form belongs to that form; the timer above records its owner
      // and flags, then presses OK.
      MessageDlg("Refused", mtError, mbOK);
      return mrOk;
    });
    EXPECT_EQ(d.ShowModal(), mrOk);
  }
  plat::SetUnhookedMessageBoxHandler(keep);
  EXPECT_EQ(dialogFlags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_FALSE(dialogFlags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(boxOwner, d.Handle()->windowHandle());
  EXPECT_EQ(boxFlags & Qt::WindowType_Mask, Qt::Dialog);
  // Shown again without a modal loop it is a window of its own.
  EXPECT_EQ(d.Handle()->windowType(), Qt::Window);
  EXPECT_EQ(d.Handle()->windowHandle()->transientParent(), nullptr);
}

}  // namespace
