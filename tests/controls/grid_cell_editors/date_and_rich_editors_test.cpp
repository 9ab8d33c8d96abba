#include <gtest/gtest.h>

#include "controls/grid/model/number_text.h"
#include "controls/grid_cell_editors/grid_date_pickers.h"
#include "controls/grid_cell_editors/grid_rich_edit.h"
#include "platform/core/rich_text.h"
#include "tests/controls/grid_cell_editors/cell_editors_support.h"

namespace {
std::string Describe(const TRichText& t) {
  std::string out;
  for (const TRichParagraph& p : t.Paragraphs) {
    out += "|";
    for (const TRichRun& r : p)
      out += "[" + r.Text + " b" + std::to_string(r.Bold) + " i" + std::to_string(r.Italic) + " u" +
             std::to_string(r.Underline) + " o" + std::to_string(r.Offset) + " c" + std::to_string(r.Color) +
             " s" + std::to_string(r.Size) + "]";
  }
  return out;
}
}  // namespace

TEST(GridDateEditor, SetsUpFromTheCellAndWritesThePickersTextBack) {
  struct Case {
    TEditorType kind;
    const char* text;
    double minDate, maxDate;
    const char* shown;
  };
  const double dec1 = EncodeDate(2026, 12, 1), jan1 = EncodeDate(2026, 1, 1);
  const Case cases[] = {
      {edDateEdit, "24/12/2026", 0, 0, "24/12/2026"},
      {edDateEditUpDown, "03/02/2025", 0, 0, "03/02/2025"},
      // Past a limit: one day inside it.
      {edDateEdit, "24/12/2026", 0, dec1, "30/11/2026"},
      {edDateEdit, "01/01/2026", jan1, 0, "02/01/2026"},
      {edTimeEdit, "10:15:30", 0, 0, "10:15:30"},
  };
  for (const Case& c : cases) {
    TKindGrid t({c.kind});
    TGridDatePicker* p = t.set.DateTimePicker();
    p->MinDate = c.minDate;
    p->MaxDate = c.maxDate;
    t.g.SetCells(1, 1, c.text);
    t.Open(1, 1);
    ASSERT_TRUE(p->Visible()) << c.text;
    EXPECT_TRUE(p->Focused()) << c.text;
    EXPECT_EQ(p->Text(), c.shown) << c.text;
    // Up and Down change the field and never end the edit.
    t.Key(VK_DOWN);
    t.Key(VK_UP);
    EXPECT_TRUE(p->Visible()) << c.text;
    t.Key(VK_RETURN, 0, U'\r');
    EXPECT_FALSE(p->Visible()) << c.text;
    EXPECT_EQ(t.g.Cells(1, 1), c.shown) << c.text;
    EXPECT_TRUE(t.g.Focused()) << c.text;
  }
  // With an old common-controls library the date kinds open nothing.
  TKindGrid t({edDateEdit});
  t.set.SetComCtlFlatScrollOk(false);
  t.g.SetCells(1, 1, "24/12/2026");
  t.Open(1, 1);
  EXPECT_FALSE(t.set.DateTimePicker()->Visible());
  EXPECT_EQ(t.g.Cells(1, 1), "24/12/2026");
}

TEST(GridDateEditor, EscapeRestoresTheCellAndKeepsATextThatIsNoDate) {
  TKindGrid t({edDateEdit});
  TGridDatePicker* p = t.set.DateTimePicker();
  t.g.SetCells(1, 1, "24/12/2026");
  t.Open(1, 1);
  t.Key(VK_UP);
  EXPECT_EQ(p->Text(), "25/12/2026");
  t.Key(VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(p->Visible());
  EXPECT_EQ(t.g.Cells(1, 1), "24/12/2026");
  // A cell holding no date: Escape leaves its text as it was.
  t.g.SetCells(1, 2, "soon");
  t.Open(1, 2);
  ASSERT_TRUE(p->Visible());
  t.Key(VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(p->Visible());
  EXPECT_EQ(t.g.Cells(1, 2), "soon");
  // Enter on the same cell stores the date shown (today's).
  t.Open(1, 2);
  const std::string today = p->Text();
  t.Key(VK_RETURN, 0, U'\r');
  EXPECT_EQ(t.g.Cells(1, 2), today);
}

TEST(GridDateEditor, ADigitThatCompletesAFieldMovesTheInputOn) {
  struct Case {
    TEditorType kind;
    const char* format;
    const char* cell;
    int field;  // the field typed into
    const char* digits;
    int fieldAfter;
  };
  const Case cases[] = {
      // No format of its own: a changed day moves on.
      {edDateEdit, "", "24/12/2026", 0, "05", 1},
      // Typing the same day again changes nothing and stays.
      {edDateEdit, "", "24/12/2026", 0, "24", 0},
      // The year alone does not move on.
      {edDateEdit, "", "24/12/2026", 2, "2031", 2},
      // A format ending in the year: the day moves on, the year does not.
      {edDateEdit, "dd/MM/yyyy", "24/12/2026", 0, "05", 1},
      {edDateEdit, "dd/MM/yyyy", "24/12/2026", 2, "2031", 2},
      // A format ending in the day: the day is the last field.
      {edDateEdit, "yyyy/MM/dd", "2026/12/24", 2, "05", 2},
      {edDateEdit, "yyyy/MM/dd", "2026/12/24", 0, "2031", 1},
      // Time: any changed part moves on.
      {edTimeEdit, "", "10:15:30", 0, "08", 1},
  };
  for (const Case& c : cases) {
    TKindGrid t({c.kind});
    TGridDatePicker* p = t.set.DateTimePicker();
    p->SetFormat(c.format);
    if (*c.format) {
      t.g.OnCustomStrToDate = [&](TObject*, const std::string&, double& d) { d = EncodeDate(2026, 12, 24); };
    }
    t.g.SetCells(1, 1, c.cell);
    t.Open(1, 1);
    ASSERT_TRUE(p->Visible());
    for (int i = 0; i < c.field; ++i) t.Key(VK_RIGHT);
    ASSERT_EQ(p->CurrentField(), c.field) << c.format << c.digits;
    // Typed one by one, as a person types: each digit's move comes before the next digit.
    for (const char* d = c.digits; *d; ++d) {
      SimType(&t.g, std::string(1, *d));
      ProcessEvents();
    }
    ProcessEvents();
    EXPECT_EQ(p->CurrentField(), c.fieldAfter) << c.format << " " << c.digits;
  }
}

// The up-down kind steps with arrows and has no calendar; the calendar of the
// other kind takes the editor's week-number and today settings as it drops
// down; a digit typed on the grid opens the editor and goes into its field;
// the editor shows no frame inside the cell.
TEST(GridDateEditor, UpDownModeCalendarSettingsOpeningDigitAndFrame) {
  {
    TKindGrid t({edDateEditUpDown});
    TGridDatePicker* p = t.set.DateTimePicker();
    t.g.SetCells(1, 1, "24/12/2026");
    t.Open(1, 1);
    ASSERT_TRUE(p->Visible());
    EXPECT_EQ(p->DateMode(), dmUpDown);
    t.Key(VK_F4);
    EXPECT_FALSE(p->DroppedDown());
    SimClick(p, p->Width() - 6, 4);  // the up arrow
    EXPECT_EQ(p->Text(), "25/12/2026");
    t.Key(VK_RETURN, 0, U'\r');
    EXPECT_EQ(t.g.Cells(1, 1), "25/12/2026");
  }
  TKindGrid t({edDateEdit});
  TGridDatePicker* p = t.set.DateTimePicker();
  t.g.SetCells(1, 1, "24/12/2026");
  ClickCell(t.g, 1, 1);
  SimType(&t.g, "2");
  ASSERT_TRUE(p->Visible());
  EXPECT_EQ(p->DateMode(), dmComboBox);
  SimType(&t.g, "5");
  EXPECT_EQ(p->Text(), "25/12/2026");
  EXPECT_FALSE(p->CalendarWeekNumbers());
  EXPECT_TRUE(p->CalendarShowToday());
  p->Weeknumbers = true;
  p->ShowToday = false;
  p->ShowTodayCircle = false;
  t.Key(VK_F4);
  ASSERT_TRUE(p->DroppedDown());
  EXPECT_TRUE(p->CalendarWeekNumbers());
  EXPECT_FALSE(p->CalendarShowToday());
  EXPECT_FALSE(p->CalendarShowTodayCircle());
  p->CloseUp();
  TBitmap b;
  p->PaintTo(b);
  for (const TPoint at : {TPoint{0, 0}, TPoint{1, 1}, TPoint{1, p->Height() / 2}, TPoint{p->Width() - 2, 1}})
    EXPECT_EQ(b.Pixel(at.X, at.Y), ColorToRGB(clWindow)) << at.X << "," << at.Y;
}

TEST(GridDateTimeEditor, EscapeBringsBackTheValueItOpenedWith) {
  TKindGrid t({edDateTimeEdit});
  TGridDateTimePicker* p = t.set.DateAndTimePicker();
  t.g.SetCells(1, 1, "24/12/2026 10:15");
  t.Open(1, 1);
  ASSERT_TRUE(p->Visible());
  const double opened = p->DateTime();
  t.Key(VK_UP);
  t.Key(VK_UP);
  EXPECT_NE(p->DateTime(), opened);
  t.Key(VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(p->Visible());
  EXPECT_EQ(t.g.Cells(1, 1), "24/12/2026 10:15");
  // Enter writes date and time in the short formats.
  t.Open(1, 1);
  t.Key(VK_UP);
  t.Key(VK_RETURN, 0, U'\r');
  EXPECT_EQ(t.g.Cells(1, 1), "25/12/2026 10:15");
}

// A value the user changes in a date editor is told with the current cell;
// the value the editor opens with is not; the editor-property events come
// before, the column first.
TEST(GridDateEditors, TheUsersChangeIsToldWithTheCurrentCell) {
  for (TEditorType kind : {edDateEdit, edDateTimeEdit}) {
    TKindGrid t({edNormal, kind});
    std::vector<std::string> seen;
    t.g.OnGetEditorProp = [&](TObject*, int c, int r, void*) {
      seen.push_back("prop " + std::to_string(c) + "," + std::to_string(r));
    };
    t.g.OnGetEditorPropInt = [&](TObject*, int first, int second) {
      seen.push_back("int " + std::to_string(first) + "," + std::to_string(second));
    };
    t.g.OnDateTimeChange = [&](TObject* s, int c, int r, double v) {
      EXPECT_EQ(s, &t.g);
      seen.push_back("change " + std::to_string(c) + "," + std::to_string(r) + " " + FormatShortDate(v));
    };
    t.g.SetCells(2, 3, kind == edDateEdit ? "24/12/2026" : "24/12/2026 10:15");
    t.Open(2, 3);
    t.Key(VK_UP);
    EXPECT_EQ(seen, (std::vector<std::string>{"prop 2,3", "int 2,3", "change 2,3 25/12/2026"})) << kind;
    t.Key(VK_ESCAPE, 0, U'\x1b');
  }
}

TEST(GridRichEditor, SubAndSuperscriptAreStoredAsRichText) {
  TKindGrid t({edRichEdit, edNormal});
  TRichText start;
  TRichRun h{"H"}, rest{"2O x2"};
  h.Bold = true;
  start.Paragraphs = {{h, rest}};
  t.g.SetCells(1, 1, WriteRtf(start));
  t.Open(1, 1);
  TExRichEdit* r = t.set.InplaceRichEdit();
  ASSERT_TRUE(r->Visible());
  EXPECT_TRUE(r->Focused());
  EXPECT_EQ(Describe(r->RichText()), Describe(start));
  r->SetSelection(1, 1);
  r->SelSubscript();
  EXPECT_TRUE(r->IsSelSubscript());
  r->SetSelection(5, 1);
  r->SelSuperscript();
  EXPECT_TRUE(r->IsSelSuperscript());
  EXPECT_FALSE(r->IsSelNormal());
  r->SetSelection(0, 1);
  EXPECT_TRUE(r->IsSelNormal());
  // The focus going back to the grid ends the edit and stores RTF.
  t.g.SetFocus();
  ProcessEvents();
  EXPECT_FALSE(r->Visible());
  const TRichText stored = ReadRtf(t.g.Cells(1, 1));
  ASSERT_EQ(stored.Paragraphs.size(), 1u);
  const TRichParagraph& p = stored.Paragraphs[0];
  ASSERT_EQ(p.size(), 4u);
  EXPECT_TRUE(p[0].Bold);
  EXPECT_EQ(p[1].Offset, -40);
  EXPECT_EQ(p[2].Text, "O x");
  EXPECT_EQ(p[3].Offset, 40);
  EXPECT_EQ(RichPlainText(stored), "H2O x2");
}

TEST(GridRichEditor, KeysAndFocusChanges) {
  TKindGrid t({edRichEdit, edNormal});
  TExRichEdit* r = t.set.InplaceRichEdit();
  t.g.SetCells(1, 1, "plain");
  t.Open(1, 1);
  ASSERT_TRUE(r->Visible());
  // While the grid moves the focus itself the edit stays open.
  t.g.InvokedFocusChange = true;
  t.g.SetFocus();
  ProcessEvents();
  EXPECT_TRUE(r->Visible());
  t.g.InvokedFocusChange = false;
  r->SetFocus();
  ProcessEvents();
  // The focus going to another window leaves the edit open.
  TCustomControl other;
  other.SetBounds(0, 0, 50, 50);
  other.SetTabStop(true);
  other.SetVisible(true);
  WaitExposed(&other);
  SimActivate(&other);
  other.SetFocus();
  ProcessEvents();
  EXPECT_TRUE(r->Visible());
  SimActivate(&t.g);
  r->SetFocus();
  ProcessEvents();
  r->SetSelection(0, 0);
  SimType(&t.g, "X");
  // With word wrap Up and Down stay in the editor; without, Down goes to the
  // grid, which writes the cell and moves.
  t.Key(VK_DOWN);
  EXPECT_TRUE(r->Visible());
  t.g.SetWordWrap(false);
  t.Key(VK_DOWN);
  EXPECT_FALSE(r->Visible());
  EXPECT_EQ(t.g.Row(), 2);
  EXPECT_EQ(RichPlainText(ReadRtf(t.g.Cells(1, 1))), "Xplain");
}

TEST(GridRichEditor, TheRowGrowsWithItsContentWhileItFits) {
  TKindGrid t({edRichEdit}, 6);
  t.g.SizeWhileTyping().Height = true;
  std::vector<int> sized;
  t.g.OnEndRowSize = [&](TObject*, int ARow) { sized.push_back(ARow); };
  t.g.SetCells(1, 1, "a");
  t.Open(1, 1);
  TExRichEdit* r = t.set.InplaceRichEdit();
  ASSERT_TRUE(r->Visible());
  for (int i = 0; i < 3; ++i) {
    t.Key(VK_END);
    t.Key(VK_RETURN, 0, U'\r');
    SimType(&t.g, "line");
  }
  ProcessEvents();
  const int h = t.g.RowHeights(1);
  EXPECT_GT(h, 24);
  EXPECT_EQ(r->Height(), h - 1);
  EXPECT_FALSE(sized.empty());
  EXPECT_EQ(sized.back(), 1);
  // The request of the content: the row is 10 pixels taller, the editor 9.
  r->HandleNotify(TRect{0, 0, 80, 80});
  EXPECT_EQ(t.g.RowHeights(1), 90);
  EXPECT_EQ(r->Height(), 89);
  // Past the grid's bottom the row keeps its height.
  r->HandleNotify(TRect{0, 0, 80, t.g.Height()});
  EXPECT_EQ(t.g.RowHeights(1), 90);
  // While locked nothing grows.
  r->Lock();
  r->HandleNotify(TRect{0, 0, 80, 100});
  EXPECT_EQ(t.g.RowHeights(1), 90);
  r->Unlock();
}
