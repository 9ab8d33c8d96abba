#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/cell_editing/edit_link.h"
#include "controls/grid/column_grid.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/wanted_keys.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

// An application's link: a plain edit, connected to the link's key and exit handlers.
class TTestLink : public TEditLink {
 public:
  using TEditLink::TEditLink;
  TEdit* Edit = nullptr;
  int destroyed = 0, propsSet = 0;
  TColor cellColor = clNone;
  TWinControl* GetEditControl() override { return Edit; }
  void CreateEditor(TWinControl* AParent) override {
    if (Edit && Edit->Parent() == AParent) return;
    Edit = new TEdit(AParent);
    Edit->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { EditKeyDown(s, k, sh); };
    Edit->OnExit = [this](TObject* s) { EditExit(s); };
  }
  // The edit stays for the next opening; a real link might free it here.
  void DestroyEditor() override { ++destroyed; }
  void SetProperties() override { ++propsSet; }
  void SetCellProps(TColor AColor, const TFont&) override { cellColor = AColor; }
  std::string GetEditorValue() override { return Edit ? Edit->Text() : std::string(); }
  void SetEditorValue(const std::string& s) override {
    if (Edit) Edit->SetText(s);
  }
};

// A grid whose column 2 and 3 cells are edited by the link.
struct LinkGrid {
  std::unique_ptr<TExStringGrid> grid = std::make_unique<TExStringGrid>();
  TExStringGrid& g = *grid;
  TTestLink link{nullptr};
  std::vector<std::string> done;
  explicit LinkGrid(TEditStyle style = esInplace) {
    g.SetColCount(5);
    g.SetRowCount(6);
    g.SetDefaultColWidth(70);
    g.SetBounds(0, 0, 400, 200);
    g.SetOptions(g.Options() + goEditing);
    for (int r = 1; r < 6; ++r)
      for (int c = 1; c < 5; ++c) g.SetCells(c, r, "c" + std::to_string(c) + "r" + std::to_string(r));
    g.OnGetEditorType = [](TObject*, int ACol, int, TEditorType& e) {
      if (ACol == 2 || ACol == 3) e = edCustom;
    };
    link.EditStyle = style;
    link.PopupWidth = 120;
    link.PopupHeight = 60;
    g.EditLink = &link;
    g.OnEditingDone = [this](TObject*) { done.push_back(g.Cells(g.RealCol(), g.Row())); };
    ShowFocused(g);
  }
  void Open(int c, int r) {
    ClickCell(g, c, r);
    SimKey(&g, VK_F2);
    ProcessEvents();
  }
  bool EditorShown() const { return link.Edit && link.Edit->Visible(); }
};

}  // namespace

TEST(EditLink, OpensInTheCellAndEnterWritesBackAndMovesOn) {
  LinkGrid t;
  TExStringGrid& g = t.g;
  t.Open(2, 1);
  ASSERT_TRUE(t.EditorShown());
  EXPECT_EQ(t.link.Grid(), &g);
  EXPECT_EQ(t.link.EditCell(), (TPoint{2, 1}));
  EXPECT_EQ(t.link.Edit->Text(), "c2r1");
  EXPECT_TRUE(t.link.Edit->Focused());
  EXPECT_EQ(t.link.propsSet, 1);
  EXPECT_NE(t.link.cellColor, clNone);
  // In place: the cell's rectangle less the grid line.
  const TRect r = g.CellRect(2, 1);
  EXPECT_EQ(t.link.Edit->Left(), r.Left);
  EXPECT_EQ(t.link.Edit->Top(), r.Top);
  EXPECT_EQ(t.link.Edit->Width(), r.Right - r.Left - 1);  // the grid's own line width
  EXPECT_EQ(t.link.Edit->Height(), r.Bottom - r.Top - 1);
  EXPECT_TRUE(t.link.SubClassed());

  t.link.Edit->SetSelection(4, 0);
  SimType(&g, "x");
  SimKey(&g, VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_EQ(g.Cells(2, 1), "c2r1x");
  EXPECT_FALSE(t.EditorShown());
  EXPECT_FALSE(t.link.SubClassed());
  EXPECT_FALSE(g.EditCycleOpen());
  EXPECT_EQ(t.done, (std::vector<std::string>{"c2r1x"}));
  EXPECT_TRUE(g.Focused());
  // Enter advances (forced, in the default direction) without opening the next cell's editor.
  EXPECT_EQ(g.Navigation().AdvanceDirection(), adLeftRight);
  EXPECT_EQ(g.Col(), 3);
  EXPECT_FALSE(t.EditorShown());
}

TEST(EditLink, EscapeRestoresTheTextTheCellHadWhenEditingBegan) {
  LinkGrid t;
  TExStringGrid& g = t.g;
  ClickCell(g, 3, 2);
  // A character typed on the grid opens the link and goes into its control.
  SimType(&g, "z");
  ProcessEvents();
  ASSERT_TRUE(t.EditorShown());
  EXPECT_NE(t.link.Edit->Text().find('z'), std::string::npos);
  SimKey(&g, VK_ESCAPE, 0, U'\x1b');
  ProcessEvents();
  EXPECT_FALSE(t.EditorShown());
  EXPECT_EQ(g.Cells(3, 2), "c3r2");
  EXPECT_EQ(g.Row(), 2);
  EXPECT_TRUE(g.Focused());
}

TEST(EditLink, KeysTheLinkKeepsAndKeysThatCloseIt) {
  struct Case {
    uint16_t key;
    bool wantUpDown, wantHomeEnd;
    bool staysOpen;
    int col, row;  // the current cell afterwards
  };
  const Case cases[] = {
      {VK_DOWN, true, false, true, 2, 2},    // kept by the control
      {VK_DOWN, false, false, false, 2, 3},  // closes, the grid moves down
      {VK_LEFT, true, false, false, 1, 2},   // Left still closes with WantKeyUpDown
      {VK_HOME, false, false, true, 2, 2},   // Home never closes
      {VK_END, false, false, false, 2, 2},   // End closes and stays
      {VK_END, false, true, true, 2, 2},     // unless the link wants it
  };
  for (const Case& c : cases) {
    LinkGrid t;
    t.link.WantKeyUpDown = c.wantUpDown;
    t.link.WantKeyHomeEnd = c.wantHomeEnd;
    t.Open(2, 2);
    ASSERT_TRUE(t.EditorShown());
    t.link.Edit->SetText("new");
    SimKey(&t.g, c.key);
    ProcessEvents();
    SCOPED_TRACE(c.key);
    EXPECT_EQ(t.EditorShown(), c.staysOpen);
    EXPECT_EQ(t.g.Col(), c.col);
    EXPECT_EQ(t.g.Row(), c.row);
    if (!c.staysOpen) {
      EXPECT_EQ(t.g.Cells(2, 2), "new");
      EXPECT_TRUE(t.g.Focused());
    }
  }
}

TEST(EditLink, ARejectedValueReopensTheLinkOnTheSameCell) {
  LinkGrid t;
  TExStringGrid& g = t.g;
  g.OnCellValidate = [](TObject*, int, int, std::string& Value, bool& Valid) { Valid = Value != "bad"; };
  t.Open(2, 3);
  t.link.Edit->SetText("bad");
  SimKey(&g, VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_EQ(g.Row(), 3);
  ASSERT_TRUE(t.EditorShown());
  EXPECT_TRUE(t.link.Edit->Focused());
  EXPECT_EQ(t.link.Edit->Text(), "c2r3");
  EXPECT_EQ(g.Cells(2, 3), "c2r3");
  t.link.Edit->SetText("good");
  SimKey(&g, VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_EQ(g.Cells(2, 3), "good");
  EXPECT_FALSE(t.EditorShown());
}

TEST(EditLink, TabWithTheGridsTabsIsTheControlsOwnKey) {
  // With goTabs and WantTabs the edit keeps Tab: it stays open and focused.
  {
    LinkGrid t;
    t.g.SetOptions(t.g.Options() + goTabs);
    t.link.WantTabs = true;
    t.Open(2, 1);
    SimKey(&t.g, VK_TAB);
    ProcessEvents();
    EXPECT_TRUE(t.EditorShown());
    EXPECT_TRUE(t.link.Edit->Focused());
  }
  // Without goTabs the window's focus chain takes Tab: the edit loses the focus and closes.
  {
    LinkGrid t;
    t.link.WantTabs = true;
    t.Open(2, 1);
    t.link.Edit->SetText("gone");
    SimKey(&t.g, VK_TAB);
    ProcessEvents();
    EXPECT_FALSE(t.EditorShown());
    EXPECT_EQ(t.g.Cells(2, 1), "gone");
  }
  // With goTabs and TabToNextAtEnd the value is written, the next cell becomes
  // current and, being a link cell too, gets the editor.
  {
    LinkGrid t;
    t.g.SetOptions(t.g.Options() + goTabs);
    t.g.Navigation().SetTabToNextAtEnd(true);
    t.Open(2, 1);
    t.link.Edit->SetText("tabbed");
    SimKey(&t.g, VK_TAB);
    ProcessEvents();
    EXPECT_EQ(t.g.Cells(2, 1), "tabbed");
    EXPECT_EQ(t.g.Col(), 3);
    ASSERT_TRUE(t.EditorShown());
    EXPECT_EQ(t.link.EditCell(), (TPoint{3, 1}));
    EXPECT_EQ(t.link.Edit->Text(), "c3r1");
  }
}

TEST(EditLink, CellsTextColumnCopiesItsColumnsLink) {
  TExColumnGrid g;
  g.SetColCount(3);
  g.SetRowCount(3);
  TTestLink link(nullptr);
  g.Columns()[1]->SetEditor(edCustom);
  g.Columns()[1]->EditLink = &link;
  TEditorType kind = edNormal;
  g.GetCellEditorType(1, 1, kind);
  EXPECT_EQ(kind, edCustom);
  EXPECT_EQ(g.EditLink, &link);
}

TEST(EditLink, PopupFormAtTheCellAsWideAsTheCell) {
  LinkGrid t(esPopup);
  TExStringGrid& g = t.g;
  t.link.AutoPopupWidth = true;
  // A stray component of the form's name goes first.
  auto* stray = new TForm(Application);
  stray->Name = "gridform";
  t.Open(2, 2);
  TForm* form = t.link.PopupForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Name, "gridform");
  int named = 0;
  for (int i = 0; i < Application->ComponentCount(); ++i)
    named += Application->Components(i)->Name == "gridform";
  EXPECT_EQ(named, 1);
  const TRect cr = g.CellRect(2, 2);
  EXPECT_EQ((TPoint{form->Left(), form->Top()}), g.ClientToScreen(TPoint{cr.Left, cr.Top}));
  EXPECT_EQ(form->Width(), cr.Right - cr.Left);
  EXPECT_EQ(form->BorderStyle(), bsNone);
  ASSERT_TRUE(t.EditorShown());
  EXPECT_EQ(t.link.Edit->Parent(), form);
  EXPECT_EQ(t.link.Edit->Text(), "c2r2");

  // A grid key closing the popup keeps the editor's value in the cell.
  SimActivate(form);
  t.link.Edit->SetFocus();
  ProcessEvents();
  t.link.Edit->SetText("popped");
  SimKey(t.link.Edit, VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_EQ(g.Cells(2, 2), "popped");
  EXPECT_FALSE(form->Visible());
  EXPECT_GE(t.link.destroyed, 1);

  // Fixed coordinates place it there; the form is reused.
  t.link.PopupLeft = 30;
  t.link.PopupTop = 40;
  t.link.AutoPopupWidth = false;
  t.link.PopupWidth = 120;
  t.Open(3, 1);
  EXPECT_EQ(t.link.PopupForm(), form);
  EXPECT_EQ((TPoint{form->Left(), form->Top()}), (TPoint{30, 40}));
  EXPECT_EQ(form->Width(), 120);
  EXPECT_EQ(form->Height(), 60);
}

TEST(EditLink, ChangeNotifiersHearOfTheEditedCellAfterTheEvent) {
  struct Notifier : TGridChangeNotifier {
    std::vector<std::string>* log;
    void NotifyCellsChanged(const TGridRect& R) override {
      log->push_back("n" + std::to_string(R.Left) + std::to_string(R.Top));
    }
  };
  LinkGrid t;
  std::vector<std::string> log;
  Notifier a, b;
  a.log = b.log = &log;
  t.g.OnCellsChanged = [&](TObject*, const TGridRect& R) {
    log.push_back("e" + std::to_string(R.Left) + std::to_string(R.Top));
  };
  t.g.RegisterNotifier(&a);
  t.g.RegisterNotifier(&b);
  t.Open(2, 4);
  t.link.Edit->SetText("v");
  SimKey(&t.g, VK_RETURN, 0, U'\r');
  ProcessEvents();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
            (std::vector<std::string>{"e24", "n24", "n24"}));
  t.g.UnRegisterNotifier(&a);
  log.clear();
  t.g.SetCells(1, 1, "x");
  t.g.DoCellsChanged(TGridRect{1, 1, 1, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"e11", "n11"}));
}

namespace {
// A self-drawn control of the application's that keeps no keys of its own.
class TValueBox : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  std::string Value;
};

class TBoxLink : public TEditLink {
 public:
  using TEditLink::TEditLink;
  TValueBox* Box = nullptr;
  TWinControl* GetEditControl() override { return Box; }
  void CreateEditor(TWinControl* AParent) override {
    if (Box) return;
    Box = new TValueBox(AParent);
    Box->SetTabStop(true);
    Box->OnKeyDown = [this](TObject* s, uint16_t& k, TShiftState sh) { EditKeyDown(s, k, sh); };
    Box->OnExit = [this](TObject* s) { EditExit(s); };
  }
  std::string GetEditorValue() override { return Box ? Box->Value : std::string(); }
  void SetEditorValue(const std::string& s) override {
    if (Box) Box->Value = s;
  }
};
}  // namespace

// With goTabs the grid stands in front of a custom editor's keys: Tab and the
// arrows reach its key handling, so they end the edit and move in the grid;
// without goTabs the window takes Tab and the arrows as usual.
TEST(EditLink, ACustomEditorGetsTheGridsTabAndArrowKeys) {
  struct Case {
    bool tabs;
    uint16_t key;
    int col, row;
    bool gridFocused;
  };
  const Case cases[] = {
      {true, VK_TAB, 2, 1, true},  // written; the grid moves on only with TabToNextAtEnd
      {true, VK_RIGHT, 3, 1, true},
      {true, VK_DOWN, 2, 2, true},
      {false, VK_TAB, 2, 1, false},  // the focus goes on to the next control
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + (c.tabs ? " goTabs" : ""));
    TForm form;
    form.SetBounds(0, 0, 500, 300);
    auto* g = new TExStringGrid(&form);
    g->SetColCount(5);
    g->SetRowCount(4);
    g->SetBounds(0, 0, 400, 200);
    g->SetOptions(g->Options() + goEditing + (c.tabs ? goTabs : goEditing));
    auto* after = new TEdit(&form);
    after->SetBounds(0, 210, 100, 24);
    TBoxLink link(nullptr);
    g->EditLink = &link;
    g->OnGetEditorType = [](TObject*, int ACol, int, TEditorType& e) {
      if (ACol == 2) e = edCustom;
    };
    form.Show();
    SimActivate(g);
    g->SetFocus();
    WaitExposed(g);
    ClickCell(*g, 2, 1);
    SimKey(g, VK_F2);
    ProcessEvents();
    ASSERT_TRUE(link.Box && link.Box->Focused());
    EXPECT_TRUE(HasWantedKeysFilter(link.Box));
    link.Box->Value = "typed";
    SimKey(link.Box, c.key, 0, c.key == VK_TAB ? U'\t' : 0);
    ProcessEvents();
    EXPECT_EQ(g->Col(), c.col);
    EXPECT_EQ(g->Row(), c.row);
    EXPECT_EQ(g->Focused(), c.gridFocused);
    EXPECT_EQ(g->Cells(2, 1), "typed");
    // Closed, the control keeps its own answer again.
    EXPECT_FALSE(HasWantedKeysFilter(link.Box));
    g->EditLink = nullptr;
  }
}
