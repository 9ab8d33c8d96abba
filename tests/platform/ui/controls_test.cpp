#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <stdexcept>

#include "platform/ui/edit_mask.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/sound.h"
#include "platform/ui/test_hooks.h"
#include "platform/ui/ui.h"
#include "tests/support/context_menu.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Timer, EnablingFollowsTheFrameworkRules) {
  plat::FakeTimers time;
  TTimer t(nullptr);
  t.SetEnabled(false);
  t.SetInterval(10000);
  EXPECT_FALSE(t.Running());
  t.SetEnabled(true);
  ASSERT_TRUE(t.Running());
  time.Advance(60);
  int before = t.RemainingTime();
  t.SetEnabled(true);  // running: changes nothing
  EXPECT_LE(t.RemainingTime(), before);
  EXPECT_LT(t.RemainingTime(), 9970);

  // Bounds by the time really taken, so a busy machine does not fail them.
  QElapsedTimer clock;
  t.SetEnabled(false);
  clock.start();
  t.SetEnabled(true);  // stopped: a fresh countdown
  EXPECT_GE(t.RemainingTime(), 10000 - clock.elapsed() - 2);

  time.Advance(60);
  clock.restart();
  t.SetInterval(5000);  // a new interval restarts the countdown
  EXPECT_GE(t.RemainingTime(), 5000 - clock.elapsed() - 2);
  t.SetInterval(0);
  EXPECT_FALSE(t.Running());
}

TEST(Timer, AnExceptionInTheHandlerIsShownAndTheTimerGoesOn) {
  plat::MessageBoxRecorder rec;
  plat::FakeTimers time;
  TTimer t(nullptr);
  int ticks = 0;
  t.OnTimer = [&](TObject*) {
    if (++ticks == 1) throw std::runtime_error("tick failed");
  };
  t.SetInterval(5);
  time.Advance(15);
  EXPECT_GE(ticks, 3);
  EXPECT_TRUE(t.Running());
  EXPECT_EQ(rec.Texts(), std::vector<std::string>{"tick failed"});
}

struct Window : TForm {
  Window() {
    SetClientWidth(400);
    SetClientHeight(300);
    Show();
  }
};

TEST(ComboBox, ChangeEventOnlyForTheUsersChoices) {
  Window f;
  auto* cb = new TComboBox(&f);
  cb->SetStyle(csDropDownList);
  cb->Items().AddStrings({"AS923", "AU915", "EU868"});
  int changes = 0;
  cb->OnChange = [&](TObject*) { ++changes; };
  EXPECT_EQ(cb->ItemIndex(), -1);
  cb->SetItemIndex(2);
  cb->SetCaption("au915");
  EXPECT_EQ(cb->ItemIndex(), 1);
  EXPECT_EQ(cb->Text(), "AU915");
  cb->Items().Clear();
  cb->Items().AddStrings({"A", "B"});
  cb->SetItemIndex(0);
  EXPECT_EQ(changes, 0);

  cb->SetFocus();
  SimKey(cb->Handle(), VK_DOWN);
  EXPECT_EQ(cb->ItemIndex(), 1);
  EXPECT_EQ(changes, 1);

  auto* ed = new TComboBox(&f);  // editable
  int typed = 0;
  ed->OnChange = [&](TObject*) { ++typed; };
  ed->SetText("code");
  EXPECT_EQ(typed, 0);
  ed->SetFocus();
  SimType(ed->Handle(), "ab");
  EXPECT_EQ(ed->Text(), "codeab");
  EXPECT_EQ(typed, 2);
}

TEST(Edit, KeyPressDropsAndReplacesCharacters) {
  Window f;
  auto* e = new TEdit(&f);
  // Digits pass, '.' becomes ',', everything else but Backspace is dropped.
  e->OnKeyPress = [](TObject*, TKeyChar& k) {
    if (k == '.') k = ',';
    else if (!(k >= '0' && k <= '9') && k != 8) k = 0;
  };
  int changes = 0;
  e->OnChange = [&](TObject*) { ++changes; };
  e->SetFocus();
  SimType(e->Handle(), "1a2.5x");
  EXPECT_EQ(e->Text(), "12,5");
  SimKey(e->Handle(), VK_BACK, 0, U'\b');
  EXPECT_EQ(e->Text(), "12,");
  EXPECT_EQ(changes, 5);
  e->SetText("7");
  EXPECT_EQ(changes, 6);  // code changes are reported too
}

TEST(Edit, ClipboardKeysAndTheMenuAskTheHandler) {
  Window f;
  auto* e = new TEdit(&f);
  e->SetText("abc");
  std::vector<TEdit::TClipboardAction> asked;
  e->OnClipboard = [&](TObject*, TEdit::TClipboardAction a, bool& handled) {
    asked.push_back(a);
    handled = true;
  };
  e->SetFocus();
  e->SelectAll();
  SimKey(e->Handle(), VK_DELETE, ssShift);
  SimKey(e->Handle(), VK_INSERT, ssCtrl);
  EXPECT_EQ(e->Text(), "abc");  // handled: the edit cut nothing
  QApplication::clipboard()->setText("x");  // else the menu's paste is disabled
  ASSERT_TRUE(ChooseFromContextMenu(e->Handle(), "&Paste"));
  EXPECT_EQ(asked, (std::vector<TEdit::TClipboardAction>{TEdit::caCut, TEdit::caCopy, TEdit::caPaste}));
}

// The closed field and the dropped-down list draw an item alike: a number, a
// tab and a description show as two columns, whole, in a list as wide as its
// widest item (up to the screen's width).
TEST(ComboBox, DroppedDownListShowsItemsWholeWithTheirTabAsAColumn) {
  Window f;
  f.SetClientWidth(900);
  auto* cb = new TComboBox(&f, csDropDownList);
  cb->SetBounds(10, 10, 145, 21);
  cb->Items().AddStrings({"0\t- LoRa: SF12/125kHz 250 [bit/s]", "6\t- LoRa: SF7/250kHz 11000 [bit/s]",
                          "12\t- LR-FHSS: CR1/3 1.523MHz OCW 162 [bit/s]"});
  const int description = cb->TextWidth("- LR-FHSS: CR1/3 1.523MHz OCW 162 [bit/s]");
  // Measured with the tab as a column: the description starts at the same
  // column after a short and a longer number.
  EXPECT_GT(cb->ItemWidth(2), description + cb->TextWidth("12"));
  EXPECT_EQ(cb->ItemWidth(0) - cb->TextWidth("- LoRa: SF12/125kHz 250 [bit/s]"),
            cb->ItemWidth(2) - description);
  EXPECT_EQ(cb->ItemWidth(3), 0);

  cb->SetItemIndex(0);
  cb->SetDroppedDown(true);
  ASSERT_TRUE(cb->DroppedDown());
  const TRect list = cb->DroppedRect();
  EXPECT_GE(list.Width(), cb->ItemWidth(2));
  EXPECT_GT(list.Width(), cb->Width());
  auto* view = static_cast<QComboBox*>(cb->Handle())->view();
  EXPECT_GE(view->viewport()->width(), cb->ItemWidth(2));

  // The item's ink in the list (a row not chosen) is the field's ink: the
  // closed field of a combo wide enough for the whole text draws the same pixels.
  const QRect row = view->visualRect(view->model()->index(2, 0));
  const QImage shown = view->viewport()->grab().toImage();
  auto* wide = new TComboBox(&f, csDropDownList);
  wide->SetBounds(10, 50, 800, 21);
  wide->Items().AddStrings({cb->Items()[2]});
  wide->SetItemIndex(0);
  const QImage field = wide->Handle()->grab().toImage();
  // Columns holding ink (darker than mid grey) from the first inked one.
  auto inked = [](const QImage& img, int top, int bottom, int left, int right) {
    std::string cols;
    for (int x = left; x < right; ++x) {
      bool ink = false;
      for (int y = top; y < bottom && !ink; ++y) ink = qGray(img.pixel(x, y)) < 110;
      cols += ink ? '#' : '.';
    }
    const size_t first = cols.find('#'), last = cols.rfind('#');
    return first == std::string::npos ? std::string() : cols.substr(first, last - first + 1);
  };
  const std::string inList = inked(shown, row.top(), row.bottom(), 0, shown.width());
  const std::string inField = inked(field, 2, field.height() - 2, 0, field.width() - 30);
  ASSERT_FALSE(inField.empty());
  EXPECT_EQ(inList, inField);
  EXPECT_GT(int(inList.size()), description);

  SimKey(view, VK_ESCAPE);
  EXPECT_FALSE(cb->DroppedDown());
  EXPECT_EQ(cb->ItemIndex(), 0);

  // An item wider than the screen: the list takes the screen's width.
  cb->Items().Add(std::string(2000, 'W'));
  cb->SetDroppedDown(true);
  const QRect screen = view->window()->screen()->availableGeometry();
  EXPECT_EQ(cb->DroppedRect().Width(), screen.width());
  EXPECT_GE(cb->DroppedRect().Left, screen.left());
  cb->SetDroppedDown(false);
}

TEST(Edit, MemoAndComboKeyPressDropAndReplaceToo) {
  Window f;
  auto filter = [](TObject*, TKeyChar& k) {
    if (k == '.') k = ',';
    else if (k == 'x') k = 0;
  };
  auto* m = new TMemo(&f);
  auto* cb = new TComboBox(&f);  // editable
  m->OnKeyPress = filter;
  cb->OnKeyPress = filter;
  for (TWinControl* c : std::initializer_list<TWinControl*>{m, cb}) {
    c->SetFocus();
    SimType(c->Handle(), "1.x2");
  }
  EXPECT_EQ(m->Caption(), "1,2");
  EXPECT_EQ(cb->Text(), "1,2");
}

TEST(Edit, MaxLengthUpperCaseAndReadOnly) {
  Window f;
  auto* e = new TEdit(&f);
  e->SetMaxLength(8);
  e->SetCharCase(ecUpperCase);
  // A stored value longer than the limit shows whole: the limit is the typist's.
  e->SetText("abcdef0123");
  EXPECT_EQ(e->Text(), "ABCDEF0123");
  e->SetFocus();
  SimKey(e->Handle(), VK_END);
  SimType(e->Handle(), "x");
  EXPECT_EQ(e->Text(), "ABCDEF0123");
  e->SetText("");
  e->SetFocus();
  SimType(e->Handle(), "a1b2c3d4e5");
  EXPECT_EQ(e->Text(), "A1B2C3D4");
  e->SetReadOnly(true);
  e->SetText("ro");
  SimType(e->Handle(), "zz");
  EXPECT_EQ(e->Text(), "RO");
}

// A stored value longer than the limit of an edit field or a combo's typing
// field shows whole, and what the user types or pastes never makes the text
// longer than the limit, nor a longer text longer than it was: it may only
// shorten it.
TEST(Edit, ALimitHoldsForTypingAndPastingOverAStoredLongerValue) {
  Window f;
  SimActivate(f.Handle());
  auto* edit = new TEdit(&f);
  auto* combo = new TComboBox(&f);  // editable
  combo->SetTop(40);
  const std::string stored = "0123456789abcdefghijklmnopqrstuvwxyzABCD";  // 40
  for (TWinControl* c : std::initializer_list<TWinControl*>{edit, combo}) {
    SCOPED_TRACE(c == edit ? "edit" : "combo");
    if (c == edit) edit->SetMaxLength(16);
    else combo->SetMaxLength(16);
    c->SetText(stored);
    EXPECT_EQ(c->Text(), stored);
    c->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return c->Focused(); }));
    QWidget* w = c->Handle();
    SimKey(w, VK_END);
    SimType(w, "x");
    EXPECT_EQ(c->Text(), stored);
    SimKey(w, VK_BACK, 0, U'\b');
    EXPECT_EQ(c->Text(), stored.substr(0, 39));
    // Five characters selected take one typed character in their place, not more.
    for (int i = 0; i < 5; ++i) SimKey(w, VK_LEFT, ssShift);
    SimType(w, "uvwxyz");
    EXPECT_EQ(c->Text(), stored.substr(0, 34) + "u");
    // A paste over a selection goes in as its characters typed would.
    for (int i = 0; i < 3; ++i) SimKey(w, VK_LEFT, ssShift);
    QApplication::clipboard()->setText("PQRSTUVWXYZ");
    SimKey(w, 'V', ssCtrl);
    EXPECT_EQ(c->Text(), stored.substr(0, 32) + "P");
    // All selected, 40 typed characters: the limit's 16 are taken.
    SimKey(w, 'A', ssCtrl);
    SimType(w, stored);
    EXPECT_EQ(c->Text(), stored.substr(0, 16));
    SimType(w, "x");
    EXPECT_EQ(c->Text(), stored.substr(0, 16));
  }
}

TEST(CheckBox, EveryChangeOfTheMarkRunsOnClick) {
  Window f;
  auto* a = new TCheckBox(&f);
  auto* b = new TCheckBox(&f);
  int clicks = 0;
  a->OnClick = [&](TObject*) {
    ++clicks;
    b->SetEnabled(a->Checked());
  };
  a->SetChecked(true);
  a->SetChecked(true);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(b->Enabled());
  a->Click();
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(a->Checked());
  EXPECT_FALSE(b->Enabled());
}

TEST(LinkLabel, ClickPassesTheLinkTarget) {
  Window f;
  auto* l = new TLinkLabel(&f);
  l->SetCaption("See <a href=\"http://127.0.0.1/x?a=1&b=2\">the page</a> & more");
  std::string got;
  l->OnLinkClick = [&](TObject*, const std::string& link, TSysLinkType) { got = link; };
  l->ClickLink(0);
  EXPECT_EQ(got, "http://127.0.0.1/x?a=1&b=2");
}

TEST(PageControl, SheetsCaptionsTabVisibilityAndUserChangesOnly) {
  Window f;
  auto* pc = new TPageControl(&f);
  auto* a = new TTabSheet(pc);
  auto* b = new TTabSheet(pc);
  a->SetCaption("Language");
  b->SetCaption("Connection");
  int changes = 0;
  pc->OnChange = [&](TObject*) { ++changes; };
  pc->SetActivePage(b);
  EXPECT_EQ(pc->ActivePage(), b);
  EXPECT_EQ(pc->PageCount(), 2);
  EXPECT_EQ(b->PageIndex(), 1);
  b->SetTabVisible(false);
  EXPECT_FALSE(b->TabVisible());
  EXPECT_EQ(changes, 0);
  auto* btn = new TButton(b);
  btn->SetModalResult(mrOk);
  EXPECT_EQ(btn->ParentForm(), &f);
}

TEST(CategoryPanels, StackInTopOrderCollapseAndScrollByLines) {
  Window f;
  auto* g = new TCategoryPanelGroup(&f);
  g->SetAlign(alClient);
  std::vector<TCategoryPanel*> p;
  for (int i = 0; i < 3; ++i) {
    p.push_back(new TCategoryPanel(g));
    p.back()->SetCaption("Panel " + std::to_string(i));
  }
  // Stacked by Top: third, first, second.
  p[2]->SetBounds(0, 0, 100, 150);
  p[0]->SetBounds(0, 150, 100, 200);
  p[1]->SetBounds(0, 350, 100, 100);
  EXPECT_EQ(p[0]->Top(), 150);
  EXPECT_EQ(p[1]->Top(), 350);
  EXPECT_EQ(g->Panels(0), p[2]);
  auto* e = new TEdit(p[0]);
  e->SetBounds(191, 9, 238, 21);
  EXPECT_EQ(e->Handle()->parentWidget()->y(), 24);  // below the header

  p[0]->SetHeight(100);  // the panels below move up
  EXPECT_EQ(p[1]->Top(), 250);
  p[0]->Collapse();
  EXPECT_EQ(p[0]->Height(), 24);
  EXPECT_EQ(p[1]->Top(), 174);
  p[0]->SetHeight(300);  // kept for the expansion
  EXPECT_EQ(p[0]->Height(), 24);
  p[0]->Expand();
  EXPECT_EQ(p[0]->Height(), 300);
  p[2]->Hide();
  EXPECT_EQ(p[0]->Top(), 0);
  EXPECT_EQ(p[1]->Top(), 300);

  Application->ProcessMessages();
  EXPECT_GT(g->ScrollRange(), 0);
  EXPECT_FALSE(g->ScrollLineUp());
  EXPECT_TRUE(g->ScrollLineDown());
  EXPECT_EQ(g->ScrollPosition(), g->ScrollIncrement);
}

TEST(Form, WheelHookSeesTheWheelFirst) {
  Window f;
  auto* g = new TCategoryPanelGroup(&f);
  g->SetAlign(alClient);
  int deltas = 0;
  f.OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
    deltas += delta;
    handled = true;
  };
  SimWheel(g->ClientHandle(), -120, 5, 5);
  EXPECT_EQ(deltas, -120);
}

TEST(Splitter, DragTradesHeightWithItsNeighbour) {
  Window f;
  auto* legend = new TPanel(&f);
  legend->SetHeight(108);
  legend->SetAlign(alBottom);
  auto* split = new TSplitter(&f);
  split->SetAlign(alBottom);
  split->SetHeight(3);
  auto* text = new TPanel(&f);
  text->SetAlign(alClient);
  EXPECT_EQ(split->Top(), 300 - 108 - 3);
  split->DragBy(-50);
  EXPECT_EQ(legend->Height(), 158);
  EXPECT_EQ(split->Top(), 300 - 158 - 3);
  EXPECT_EQ(text->Height(), 300 - 158 - 3);
  split->DragBy(1000);
  EXPECT_EQ(legend->Height(), split->MinSize);
}

// A splitter made on a side keeps its thickness when it is turned to the
// bottom, its height set before or after: it never takes the room of the
// control it shares with.
TEST(Splitter, TurnedToTheBottomKeepsItsThicknessWhicheverComesFirst) {
  for (bool heightFirst : {true, false}) {
    Window f;
    auto* legend = new TPanel(&f);
    legend->SetHeight(108);
    legend->SetAlign(alBottom);
    auto* split = new TSplitter(&f);
    if (heightFirst) split->SetHeight(3);
    split->SetAlign(alBottom);
    if (!heightFirst) split->SetHeight(3);
    auto* text = new TPanel(&f);
    text->SetAlign(alClient);
    ProcessEvents();
    EXPECT_EQ(split->Height(), 3) << heightFirst;
    EXPECT_EQ(split->Width(), 400) << heightFirst;
    EXPECT_EQ(text->Height(), 300 - 108 - 3) << heightFirst;
    EXPECT_EQ(split->Cursor(), crSizeNS);
    split->SetAlign(alRight);
    EXPECT_EQ(split->Width(), 3);
    EXPECT_EQ(split->Cursor(), crSizeWE);
  }
}

TEST(Image, LoadsBmpAndPngAndKeepsThePictureOnFailure) {
  TempDir dir;
  QImage img(4, 3, QImage::Format_RGB32);
  img.fill(Qt::red);
  ASSERT_TRUE(img.save(QString::fromStdString((dir / "flag.bmp").string())));
  ASSERT_TRUE(img.save(QString::fromStdString((dir / "flag.png").string())));
  Window f;
  auto* i = new TImage(&f);
  EXPECT_TRUE(i->Empty());
  EXPECT_TRUE(i->LoadFromFile((dir / "flag.bmp").string()));
  EXPECT_EQ(i->PictureWidth(), 4);
  EXPECT_TRUE(i->LoadFromFile((dir / "flag.png").string()));
  std::string junk;
  EXPECT_FALSE(i->LoadFromFile((dir / "missing.bmp").string()));
  EXPECT_EQ(i->PictureHeight(), 3);
}

TEST(FileDialog, HookAnswersAndTheDefaultEndingIsAdded) {
  TSaveDialog d(nullptr);
  d.Filter = "Electronic Data Sheet (*.eds)|*.eds";
  d.DefaultExt = "*.eds";
  d.InitialDir = "/tmp";
  plat::FileDialogCall seen;
  plat::FileDialogHook hook([&](const plat::FileDialogCall& c, std::string& name) {
    seen = c;
    name = "/tmp/device";
    return true;
  });
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName, "/tmp/device.eds");
  EXPECT_TRUE(seen.Save);
  EXPECT_EQ(seen.Filter, d.Filter);
  EXPECT_EQ(plat::AddDefaultExt("/tmp/a.b/c.csv", "csv"), "/tmp/a.b/c.csv");
  EXPECT_EQ(plat::AddDefaultExt("/tmp/a.b/c", "csv"), "/tmp/a.b/c.csv");
}

TEST(Shell, OpenGoesToTheTestsHook) {
  std::vector<std::string> opened;
  plat::ShellOpenHook hook([&](const std::string& t) {
    opened.push_back(t);
    return true;
  });
  EXPECT_TRUE(plat::ShellOpen("http://127.0.0.1/HOME/default.asp?frompg=KT52M18"));
  EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1/HOME/default.asp?frompg=KT52M18"});
}

TEST(Edit, AMaskKeepsItsLiteralsAndTheCaretMayRestBeforeThem) {
  Window f;
  SimActivate(f.Handle());
  auto* e = new TEdit(&f);
  SetEditMask(e, "!90:00:00;1; ");
  EXPECT_EQ(e->Text(), "  :  :  ");
  e->SetText("12:30:45");
  e->SetFocus();
  e->SetSelStart(0);
  SimKey(e->Handle(), VK_RIGHT);
  SimKey(e->Handle(), VK_RIGHT);
  EXPECT_EQ(e->SelStart(), 2);  // before the separator, not pushed past it
  SimKey(e->Handle(), VK_RIGHT);
  SimKey(e->Handle(), VK_LEFT);
  EXPECT_EQ(e->SelStart(), 2);
  // Typing overwrites the next position that takes it; the literal typed as it stands steps over it.
  SimType(e->Handle(), "4");
  EXPECT_EQ(e->Text(), "12:40:45");
  EXPECT_EQ(e->SelStart(), 4);
  SimType(e->Handle(), "1:5");
  EXPECT_EQ(e->Text(), "12:41:55");
  // Backspace and Delete put blanks back, stepping back over a literal.
  e->SetSelStart(3);
  SimKey(e->Handle(), VK_BACK, 0, U'\b');
  EXPECT_EQ(e->Text(), "1 :41:55");
  EXPECT_EQ(e->SelStart(), 1);
  SimKey(e->Handle(), VK_DELETE);
  EXPECT_EQ(e->Text(), "1 :41:55");  // the caret's position was blank already
  e->SetSelStart(6);
  SimKey(e->Handle(), VK_DELETE);
  EXPECT_EQ(e->Text(), "1 :41: 5");
  // A character the position does not take is refused with a beep.
  {
    plat::BeepRecorder beeps;
    SimType(e->Handle(), "x");
    EXPECT_EQ(beeps.Count, 1);
  }
  EXPECT_EQ(e->Text(), "1 :41: 5");
  // A selection typed over goes back to blanks; paste types each character.
  e->SelectAll();
  SimType(e->Handle(), "7");
  EXPECT_EQ(e->Text(), "7 :  :  ");
  QApplication::clipboard()->setText("0815");
  SimKey(e->Handle(), 'V', ssCtrl);
  EXPECT_EQ(e->Text(), "70:81:5 ");
  // Case marks and no mask at all.
  SetEditMask(e, ">LL-0;0;_");
  e->SetText("");
  e->SetSelStart(0);
  SimType(e->Handle(), "ab7");
  EXPECT_EQ(e->Text(), "AB-7");
  SetEditMask(e, "");
  e->SetText("");
  SimType(e->Handle(), "ab:7");
  EXPECT_EQ(e->Text(), "ab:7");
}

TEST(Memo, MaxLengthLimitsTypingAndPastingAndTheOwnersMenuReplacesTheMemos) {
  Window f;
  SimActivate(f.Handle());
  auto* m = new TMemo(&f);
  m->SetMaxLength(5);
  m->SetFocus();
  SimType(m->Handle(), "abc");
  SimKey(m->Handle(), VK_RETURN, 0, U'\r');
  SimType(m->Handle(), "defg");
  EXPECT_EQ(m->Caption(), "abc\nd");
  m->SelectAll();
  QApplication::clipboard()->setText("123456789");
  SimKey(m->Handle(), 'V', ssCtrl);
  EXPECT_EQ(m->Caption(), "12345");
  m->SetCaption("the program's text is not cut");
  EXPECT_EQ(m->Caption(), "the program's text is not cut");

  TPopupMenu menu(nullptr);
  int chosen = 0;
  menu.Add("Own entry", [&](TObject*) { ++chosen; });
  std::vector<std::string> shown;
  plat::PopupMenuHook hook([&](const plat::PopupMenuCall& c) {
    shown = c.Items;
    return 1;
  });
  m->PopupMenu = &menu;
  // A right click reaches the memo's viewport.
  QWidget* area = static_cast<QAbstractScrollArea*>(m->Handle())->viewport();
  QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(5, 5), area->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(area, &right);
  EXPECT_EQ(shown, std::vector<std::string>{"Own entry"});
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(menu.PopupComponent, m);
}

TEST(Label, AltWithTheAcceleratorFocusesTheFocusControlWhileItLives) {
  Window f;
  SimActivate(f.Handle());
  auto* first = new TEdit(&f);
  auto* named = new TEdit(&f);
  named->SetTop(40);
  auto* l = new TLabel(&f);
  l->SetTop(80);
  l->SetCaption("&Name");
  l->SetFocusControl(named);
  first->SetFocus();
  SimKey(first->Handle(), 'A', ssAlt, U'a');
  EXPECT_TRUE(first->Focused());
  SimKey(first->Handle(), 'N', ssAlt, U'n');
  EXPECT_TRUE(named->Focused());
  EXPECT_EQ(named->Text(), "");
  // A disabled label takes no accelerator.
  first->SetFocus();
  l->SetEnabled(false);
  SimKey(first->Handle(), 'N', ssAlt, U'n');
  EXPECT_TRUE(first->Focused());
  l->SetEnabled(true);
  delete named;
  EXPECT_EQ(l->FocusControl(), nullptr);
  SimKey(first->Handle(), 'N', ssAlt, U'n');
  EXPECT_TRUE(first->Focused());

  struct {
    const char* caption;
    TKeyChar ch;
    bool accel;
  } const cases[] = {{"&Name", 'n', true},      {"&Name", 'N', true},       {"&&Name", 'n', false},
                     {"A && B &Cd", 'c', true}, {"A && B &Cd", 'b', false}, {"Name&", 'n', false}};
  for (const auto& c : cases) EXPECT_EQ(IsAccel(c.ch, c.caption), c.accel) << c.caption << char(c.ch);
}

TEST(Label, AutoSizeFollowsTextAndClickRuns) {
  Window f;
  auto* l = new TLabel(&f);
  l->SetCaption("Short");
  int w1 = l->Width();
  l->SetCaption("A much longer caption");
  EXPECT_GT(l->Width(), w1);
  l->Font().SetHeight(-32);
  EXPECT_GT(l->Height(), 30);
  int clicks = 0;
  l->OnClick = [&](TObject*) { ++clicks; };
  SimClick(l->Handle(), 2, 2);
  EXPECT_EQ(clicks, 1);
}

// A label of a window not shown yet measures its text only when its size is
// looked at, laid out or shown, and ends as one measured at every change.
TEST(Label, InAHiddenWindowItIsMeasuredWhenLookedAtAndEndsTheSame) {
  Window shown;
  auto* ref = new TLabel(&shown);
  ref->Font().SetHeight(-32);
  ref->SetCaption("A much longer caption");
  TForm hidden;
  hidden.SetClientWidth(400);
  hidden.SetClientHeight(300);
  auto* l = new TLabel(&hidden);
  l->Font().SetHeight(-32);
  l->SetCaption("A much longer caption");
  EXPECT_EQ(l->Width(), ref->Width());
  EXPECT_EQ(l->Height(), ref->Height());

  // Laid out at the top: the next top panel sits under the measured height.
  auto* top = new TLabel(&hidden);
  top->SetAlign(alTop);
  top->Font().SetHeight(-32);
  top->SetCaption("Title");
  auto* under = new TPanel(&hidden);
  under->SetHeight(20);
  under->SetAlign(alTop);
  EXPECT_GT(top->Height(), 30);
  EXPECT_EQ(under->Top(), top->Height());

  // Switched off while waiting: the size measured while on stays.
  auto* off = new TLabel(&hidden);
  off->SetCaption("Short");
  off->SetAutoSize(false);
  off->SetCaption("A much longer caption");
  // Given a size after the text: that size stays, also when shown.
  auto* given = new TLabel(&hidden);
  given->SetCaption("A much longer caption");
  given->SetBounds(5, 250, 10, 10);
  hidden.Show();
  EXPECT_LT(off->Width(), l->Width() / 2);
  EXPECT_EQ(given->Width(), 10);
  EXPECT_EQ(given->Height(), 10);
}

}  // namespace

namespace {

TEST(Font, ControlsFollowTheFormUntilTheirOwnFontChanges) {
  TForm f;
  f.Font().SetName("DejaVu Sans");
  f.Font().SetHeight(-11);
  auto* plain = new TLabel(&f);
  auto* bold = new TLabel(&f);
  bold->Font().SetStyle(fsBold);  // starts from a copy of the form's font
  EXPECT_TRUE(plain->ParentFont());
  EXPECT_FALSE(bold->ParentFont());
  EXPECT_EQ(bold->Font().Name(), "DejaVu Sans");
  EXPECT_EQ(bold->Font().Height(), -11);
  f.Font().SetHeight(-20);
  EXPECT_EQ(plain->EffectiveFont().Height(), -20);
  EXPECT_EQ(bold->EffectiveFont().Height(), -11);
  EXPECT_EQ(plain->Handle()->font().pixelSize(), bold->Handle()->font().pixelSize() + 9);
}

TEST(Hint, ShownAsTooltipUpToTheBar) {
  TForm f;
  auto* e = new TEdit(&f);
  e->SetHint("Insert first byte|of the address");
  EXPECT_EQ(e->Handle()->toolTip().toStdString(), "Insert first byte");
  e->SetShowHint(false);
  EXPECT_TRUE(e->Handle()->toolTip().isEmpty());
}

}  // namespace
