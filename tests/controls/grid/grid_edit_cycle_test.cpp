#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>

#include <memory>
#include <string>
#include <vector>

#include "controls/grid/cell_editing/ex_inplace_edit.h"
#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/column_grid.h"
#include "platform/core/locale.h"
#include "platform/core/text.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/sound.h"
#include "platform/ui/test_hooks.h"
#include "platform/ui/timer.h"
#include "tests/controls/grid/grid_input_support.h"

namespace {

// A topic table as the MQTT window builds it: numbering column, topic text,
// a QoS pick list, a data-type pick list, the payload template (typing combo)
// and a fixed column.
struct TopicTable {
  std::unique_ptr<TExColumnGrid> grid = std::make_unique<TExColumnGrid>();
  TExColumnGrid& g = *grid;
  std::vector<std::string> events;
  TopicTable() {
    g.SetColCount(6);
    g.SetRowCount(4);
    g.SetDefaultColWidth(80);
    g.SetBounds(0, 0, 520, 160);
    g.Columns()[2]->SetEditor(edComboList);
    g.Columns()[2]->ComboItems = {"0", "1", "2"};
    g.Columns()[3]->SetEditor(edComboList);
    g.Columns()[3]->ComboItems = {"Bool", "Int", "Float"};
    g.Columns()[4]->SetEditor(edComboEdit);
    g.Columns()[4]->ComboItems = {"<value>$VALUE$</value>", "$VALUE$"};
    g.Columns()[5]->SetFixed(true);
    for (int r = 1; r < 4; ++r) {
      g.SetCells(1, r, "topic/" + std::to_string(r));
      g.SetCells(4, r, "<value>$VALUE$</value>");
      g.SetCells(5, r, "x");
    }
    g.SetCells(3, 1, "int");
    g.OnEditingDone = [this](TObject*) { events.push_back("done"); };
    g.OnEditCellDone = [this](TObject*, int ACol, int ARow) {
      events.push_back("cell " + std::to_string(ACol) + "," + std::to_string(ARow));
    };
    ShowFocused(g);
  }
  void Click(int c, int r) { ClickCell(g, c, r); }
  bool TextEditorShown() { return g.EditorMode() && g.InplaceEditor() && g.InplaceEditor()->Visible(); }
  TGridCombo* Combo() { return g.Combobox(); }
};

}  // namespace

TEST(GridUpdateLock, NestedLocksBalanceAlsoWhenTheGridIsHiddenBetween) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  g.BeginUpdate();
  g.BeginUpdate();
  g.EndUpdate();
  EXPECT_TRUE(g.LockUpdate());
  EXPECT_FALSE(g.Redraw());
  g.EndUpdate();
  EXPECT_FALSE(g.LockUpdate());
  EXPECT_TRUE(g.Redraw());
  // A lack of BeginUpdate leaves the count at 0.
  g.EndUpdate();
  EXPECT_EQ(g.UpdateCount(), 0);

  // Hidden between the two calls: the lock still ends and drawing comes back.
  g.BeginUpdate();
  g.SetVisible(false);
  g.EndUpdate();
  EXPECT_EQ(g.UpdateCount(), 0);
  g.SetVisible(true);
  EXPECT_TRUE(g.Redraw());
  // A hidden grid takes no lock: shown, it is not locked.
  g.SetVisible(false);
  g.SetLockUpdate(true);
  g.SetVisible(true);
  EXPECT_FALSE(g.LockUpdate());
  g.SetLockUpdate(false);
  EXPECT_FALSE(g.LockUpdate());
  EXPECT_TRUE(g.Redraw());

  // The short step's count ends whatever encloses it.
  g.BeginUpdate();
  g.StartUpdate();
  EXPECT_EQ(g.UpdateCount(), 2);
  g.ResetUpdate();
  EXPECT_FALSE(g.LockUpdate());
}

TEST(GridEditability, SelectingCellsSwitchesEditingPerColumnAndCell) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  ASSERT_FALSE(g.Options().Contains(goEditing));
  t.Click(1, 1);
  EXPECT_TRUE(g.Options().Contains(goEditing));
  SimKey(&g, VK_F2);
  EXPECT_TRUE(t.TextEditorShown());
  // A fixed column: the open editor closes and editing goes off.
  t.Click(5, 1);
  EXPECT_FALSE(g.Options().Contains(goEditing));
  EXPECT_FALSE(t.TextEditorShown());
  SimType(&g, "q");
  EXPECT_FALSE(g.EditorMode());
  EXPECT_EQ(g.Cells(5, 1), "x");
  t.Click(1, 2);
  EXPECT_TRUE(g.Options().Contains(goEditing));
  g.Columns()[1]->ReadOnly = true;
  t.Click(1, 3);
  EXPECT_FALSE(g.Options().Contains(goEditing));
  g.Columns()[1]->ReadOnly = false;
  // A read-only cell of an editable column.
  g.SetReadOnly(1, 2, true);
  t.Click(1, 2);
  EXPECT_FALSE(g.Options().Contains(goEditing));
  SimType(&g, "z");
  EXPECT_EQ(g.Cells(1, 2), "topic/2");
  t.Click(1, 3);
  EXPECT_TRUE(g.Options().Contains(goEditing));
  // Fixed cells never edit.
  EXPECT_FALSE(g.IsCellEditAllowed(0, 2));
  EXPECT_FALSE(g.IsCellEditAllowed(5, 2));
  EXPECT_TRUE(g.IsCellEditAllowed(4, 2));
}

TEST(GridValidation, RemembersTheOldValueMarksTheRowAndRestoresOnReject) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  g.ShowModified().SetEnabled(true);
  std::vector<std::string> changed;
  g.OnCellsChanged = [&](TObject*, const TGridRect& R) {
    changed.push_back(std::to_string(R.Left) + "," + std::to_string(R.Top));
  };
  g.InvalidEntryTitle = "Topic";
  g.InvalidEntryText = "Not a topic";
  std::vector<plat::BalloonTipCall> balloons;
  plat::BalloonTipHook hook([&](const plat::BalloonTipCall& c) { balloons.push_back(c); });
  g.OnCellValidate = [&](TObject*, int, int, std::string& Value, bool& Valid) {
    if (Value.find(' ') != std::string::npos) Valid = false;  // rejected as it stands
    if (Value.find('#') != std::string::npos) {               // corrected, and sent back
      Value = "fixed/#";
      Valid = false;
    }
  };
  t.Click(1, 2);
  SimKey(&g, VK_F2);
  EXPECT_EQ(g.EditState().FOldCellText, "topic/2");
  EXPECT_FALSE(g.Modified());
  SimType(g.InplaceEditor()->Widget(), " x");
  EXPECT_TRUE(g.Modified());
  SimKey(g.InplaceEditor()->Widget(), VK_RETURN, 0, U'\r');
  EXPECT_TRUE(t.TextEditorShown());
  EXPECT_EQ(g.InplaceEditor()->Text(), "topic/2");
  EXPECT_EQ(g.Cells(1, 2), "topic/2");
  EXPECT_FALSE(g.Modified());  // back to what it was before the edit
  EXPECT_FALSE(g.EditState().FLastValidation);
  ASSERT_EQ(balloons.size(), 1u);
  EXPECT_EQ(balloons[0].Title, "Topic");
  EXPECT_EQ(balloons[0].Text, "Not a topic");
  EXPECT_EQ(balloons[0].Icon, int(ieWarning));
  EXPECT_TRUE(changed.empty());
  // The handler's correction goes into the cell and the editor.
  g.InplaceEditor()->SetText("a#");
  SimKey(g.InplaceEditor()->Widget(), VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.InplaceEditor()->Text(), "fixed/#");
  EXPECT_EQ(g.Cells(1, 2), "fixed/#");
  // Accepted: written, row marked, change reported once for the cell.
  g.InplaceEditor()->SetText("topic/new");
  SimKey(g.InplaceEditor()->Widget(), VK_RETURN, 0, U'\r');
  EXPECT_FALSE(t.TextEditorShown());
  EXPECT_EQ(g.Cells(1, 2), "topic/new");
  EXPECT_TRUE(g.RowModified(2));
  EXPECT_FALSE(g.RowModified(1));
  EXPECT_EQ(changed, (std::vector<std::string>{"1,2"}));
  // After a validation the old value follows the current cell.
  EXPECT_EQ(g.EditState().FOldCellText, "topic/new");
}

// A click away that OnCellChanging refuses leaves the edit as it was: the
// next click away validates the text again.
TEST(GridValidation, AClickAwayAfterARefusedMoveStillValidates) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  int validations = 0, refusals = 1;
  g.OnCellValidate = [&](TObject*, int, int, std::string& Value, bool& Valid) {
    ++validations;
    Valid = Value.find(' ') == std::string::npos;
  };
  g.OnCellChanging = [&](TObject*, int, int, int, int, bool& Allow) {
    if (refusals > 0) {
      --refusals;
      Allow = false;
    }
  };
  t.Click(1, 1);
  SimKey(&g, VK_F2);
  ASSERT_TRUE(t.TextEditorShown());
  SimType(g.InplaceEditor()->Widget(), "x");
  t.Click(1, 2);  // validated, then refused
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(validations, 1);
  if (!t.TextEditorShown()) SimKey(&g, VK_F2);
  ASSERT_TRUE(t.TextEditorShown());
  SimType(g.InplaceEditor()->Widget(), " y");
  t.Click(1, 3);  // rejected: the edit stays on its cell
  EXPECT_EQ(validations, 2);
  EXPECT_EQ(g.Row(), 1);
}

// A typed text that begins as the grid's packed wide text does, left by a
// click on another cell, stays as it was typed.
TEST(GridValidation, ATypedTextThatBeginsLikeWideTextStaysAsTyped) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  g.SetCells(1, 1, "");
  t.Click(1, 1);
  SimKey(&g, VK_F2);
  ASSERT_TRUE(t.TextEditorShown());
  SimType(g.InplaceEditor()->Widget(), "|\\abc");
  t.Click(1, 2);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Cells(1, 1), "|\\abc");
}

TEST(GridValidation, AnEditUndoneThroughTheUndoListGetsItsOldTextBack) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  TExGridUndoRedo undo;
  g.SetUndoRedo(&undo);
  t.Click(1, 3);
  SimKey(&g, VK_F2);
  SimType(g.InplaceEditor()->Widget(), "/b");
  SimKey(g.InplaceEditor()->Widget(), VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.Cells(1, 3), "topic/3/b");
  ASSERT_EQ(undo.Items().size(), 1u);
  EXPECT_EQ(undo.Items()[0].OrigValue, "topic/3");
  EXPECT_EQ(undo.Items()[0].Value, "topic/3/b");
  t.Click(1, 1);
  undo.Undo();
  EXPECT_EQ(g.Cells(1, 3), "topic/3");
  EXPECT_EQ(g.Row(), 3);
  undo.Redo();
  EXPECT_EQ(g.Cells(1, 3), "topic/3/b");
}

TEST(GridTextEditor, TypingOpensTheEditorAndTheKeysCommitOrRestore) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  g.SetOptions(g.Options() + goTabs);
  t.Click(1, 1);
  SimType(&g, "n");
  ASSERT_TRUE(t.TextEditorShown());
  EXPECT_EQ(g.InplaceEditor()->Text(), "n");
  SimType(g.InplaceEditor()->Widget(), "ew");
  // Escape: the text the cell had before; the cell keeps it.
  SimKey(g.InplaceEditor()->Widget(), VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(t.TextEditorShown());
  EXPECT_EQ(g.Cells(1, 1), "topic/1");
  // Tab with goTabs commits and moves to the next cell.
  SimType(&g, "a");
  SimKey(g.InplaceEditor()->Widget(), VK_TAB);
  EXPECT_FALSE(t.TextEditorShown());
  EXPECT_EQ(g.Cells(1, 1), "a");
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(t.events.front(), "done");
}

TEST(GridEditors, TabWithOnlyAValidationHandlerCommitsAndMovesTheFocusOn) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  TCustomControl other(&g);
  other.SetTabStop(true);
  other.SetBounds(0, 140, 10, 10);
  other.SetVisible(true);
  int validations = 0;
  g.OnCellValidate = [&](TObject*, int, int, std::string&, bool&) { ++validations; };
  ASSERT_TRUE(g.WantsTabInEditor());
  t.Click(1, 2);
  SimKey(&g, VK_F2);
  SimType(g.InplaceEditor()->Widget(), "!");
  SimKey(g.InplaceEditor()->Widget(), VK_TAB);
  ProcessEvents();
  EXPECT_EQ(validations, 1);
  EXPECT_FALSE(t.TextEditorShown());
  EXPECT_EQ(g.Cells(1, 2), "topic/2!");
  EXPECT_FALSE(g.Focused());
  // The typing combo does the same.
  g.SetFocus();
  t.Click(4, 1);
  SimKey(&g, VK_F2);
  ASSERT_TRUE(t.Combo()->Visible());
  t.Combo()->SetText("$VALUE$");
  SimKey(t.Combo(), VK_TAB);
  ProcessEvents();
  EXPECT_EQ(validations, 2);
  EXPECT_FALSE(t.Combo()->Visible());
  EXPECT_EQ(g.Cells(4, 1), "$VALUE$");
  EXPECT_FALSE(g.Focused());
}

TEST(GridTextEditor, EditingDoneComesBeforeEditCellDone) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  t.Click(1, 2);
  SimKey(&g, VK_F2);
  SimType(g.InplaceEditor()->Widget(), "x");
  SimKey(g.InplaceEditor()->Widget(), VK_RETURN, 0, U'\r');
  t.Click(2, 2);
  SimKey(&g, VK_F2);
  SimKey(t.Combo(), VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_EQ(t.events, (std::vector<std::string>{"done", "done", "cell 1,2", "cell 2,2"}));
}

TEST(GridTextEditor, KindFiltersOfTypedCharacters) {
  struct Locale {
    Locale() { plat::SetLocaleOverride({",", ".", "/", ":", "dd/MM/yyyy"}); }
    ~Locale() { plat::ClearLocaleOverride(); }
  } locale;
  std::bitset<256> digits;
  for (char c = '0'; c <= '9'; ++c) digits.set(size_t(c));
  struct Case {
    TEditorType kind;
    const char* text;
    int selStart, selLength;
    char16_t typed;
    char16_t passed;
    bool beep;
    const char* validChars;
  } cases[] = {
      {edNumeric, "", 0, 0, u'-', u'-', false, ""},
      {edNumeric, "-1", 0, 0, u'-', 0, true, ""},
      {edNumeric, "1", 1, 0, u'-', 0, true, ""},
      {edNumeric, "1", 1, 0, u'a', 0, true, ""},
      {edPositiveNumeric, "", 0, 0, u'-', 0, true, ""},
      {edFloat, "1,5", 3, 0, u',', 0, false, ""},     // a second decimal separator
      {edFloat, "1,5", 1, 1, u',', u',', false, ""},  // unless the selection covers the first
      {edFloat, "15", 2, 0, u'.', 0, false, ""},      // the thousand separator never
      {edFloat, "-15", 1, 0, u'-', 0, true, ""},
      {edFloat, "-15", 0, 1, u'-', u'-', false, ""},
      {edFloat, "15", 2, 0, u'x', 0, false, ""},
      {edPositiveFloat, "", 0, 0, u'-', 0, false, ""},
      {edCapital, "", 0, 0, u'q', u'Q', false, ""},
      {edLowerCase, "", 0, 0, u'Q', u'q', false, ""},
      {edValidChars, "", 0, 0, u'b', u'b', false, "abc"},
      {edValidChars, "", 0, 0, u'd', 0, true, "abc"},
      {edValidChars, "", 0, 0, u'7', u'7', false, ""},  // the character set while ValidChars is empty
      {edValidChars, "", 0, 0, u'x', 0, true, ""},
      {edValidChars, "a", 1, 0, 8, 8, false, "abc"},
      {edPassword, "", 0, 0, u'#', u'#', false, ""},
  };
  for (const Case& c : cases) {
    const TTypedChar r =
        FilterTypedChar(c.kind, c.typed, c.text, c.selStart, c.selLength, c.validChars, digits);
    EXPECT_EQ(r.Char, c.passed) << int(c.kind) << " '" << c.text << "' " << char(c.typed);
    EXPECT_EQ(r.Beep, c.beep) << int(c.kind) << " '" << c.text << "' " << char(c.typed);
  }
  struct Paste {
    TEditorType kind;
    std::string text;
    bool accepted;
    std::string result;
  } pastes[] = {{edNumeric, "12", true, "12"},        {edNumeric, "1,5", false, ""},
                {edPositiveNumeric, "-3", false, ""}, {edFloat, "-1,5", true, "-1,5"},
                {edPositiveFloat, "-1,5", false, ""}, {edUpperCase, "ab", true, "AB"},
                {edValidChars, "abd", false, ""},     {edCapital, "ab", true, "ab"}};
  for (Paste p : pastes) {
    std::string text = p.text;
    EXPECT_EQ(AcceptPastedText(p.kind, text, "abc"), p.accepted) << p.text;
    if (p.accepted) {
      EXPECT_EQ(text, p.result);
    }
  }
}

TEST(GridTextEditor, LengthLimitAndMixedCaseWhileTyping) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  g.Columns()[1]->EditLength = 3;
  t.Click(1, 1);
  SimType(&g, "abcd");
  ASSERT_TRUE(t.TextEditorShown());
  EXPECT_EQ(g.InplaceEditor()->Text(), "abc");
  SimKey(g.InplaceEditor()->Widget(), VK_BACK, 0, 8);
  EXPECT_EQ(g.InplaceEditor()->Text(), "ab");
  g.InplaceEditor()->SelectAll();
  SimType(g.InplaceEditor()->Widget(), "z");
  EXPECT_EQ(g.InplaceEditor()->Text(), "z");
  SimKey(g.InplaceEditor()->Widget(), VK_RETURN, 0, U'\r');

  g.OnGetEditorType = [](TObject*, int ACol, int, TEditorType& e) {
    if (ACol == 1) e = edMixedCase;
  };
  g.Columns()[1]->EditLength = 0;
  t.Click(1, 2);
  SimType(&g, "hello world");
  EXPECT_EQ(g.InplaceEditor()->Text(), "Hello World");
}

TEST(GridTextEditor, LookupCompletesTheTypedText) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  g.Lookup = true;
  g.LookupItems = {"Alpha", "Beta"};
  t.Click(1, 1);
  SimType(&g, "b");
  ASSERT_TRUE(t.TextEditorShown());
  EXPECT_EQ(g.InplaceEditor()->Text(), "beta");
  EXPECT_EQ(g.InplaceEditor()->SelLength(), 3);
  SimKey(g.InplaceEditor()->Widget(), VK_BACK, 0, 8);
  EXPECT_EQ(g.InplaceEditor()->Text(), "b");
}

TEST(GridComboEditor, PickListsTakeTheListedTextAndChooseNothingThemselves) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  std::vector<std::string> reports;
  g.OnComboObjectChange = [&](TObject*, int ACol, int ARow, int AItemIndex, const std::string& S, void*) {
    reports.push_back(std::to_string(ACol) + "," + std::to_string(ARow) + ":" + std::to_string(AItemIndex) +
                      " " + S);
  };
  // An empty QoS cell starts on no item, and Enter leaves it empty.
  t.Click(2, 1);
  SimKey(&g, VK_F2);
  ASSERT_TRUE(t.Combo()->Visible());
  EXPECT_EQ(t.Combo()->ItemIndex(), -1);
  EXPECT_TRUE(reports.empty());
  SimKey(t.Combo(), VK_RETURN, 0, U'\r');
  EXPECT_FALSE(t.Combo()->Visible());
  EXPECT_EQ(g.Cells(2, 1), "");
  // A data type in another letter case selects its item and is stored as listed.
  t.Click(3, 1);
  SimKey(&g, VK_F2);
  EXPECT_EQ(t.Combo()->ItemIndex(), 1);
  SimKey(t.Combo(), VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.Cells(3, 1), "Int");
  EXPECT_TRUE(reports.empty());
  // Escape after another choice restores the stored text.
  SimKey(&g, VK_F2);
  SimKey(t.Combo(), VK_DOWN);
  EXPECT_EQ(t.Combo()->Text(), "Float");
  EXPECT_EQ(reports.back(), "3,1:2 Float");
  SimKey(t.Combo(), VK_ESCAPE, 0, U'\x1b');
  EXPECT_FALSE(t.Combo()->Visible());
  EXPECT_EQ(g.Cells(3, 1), "Int");
  // A default index chosen by the application is taken silently.
  g.OnGetEditorType = [](TObject* s, int ACol, int, TEditorType&) {
    if (ACol == 3) static_cast<TExColumnGrid*>(s)->SetComboSelection(2);
  };
  g.SetCells(3, 2, "long");
  t.Click(3, 2);
  SimKey(&g, VK_F2);
  EXPECT_EQ(t.Combo()->ItemIndex(), 2);
  EXPECT_EQ(reports.size(), 1u);
}

namespace {

// The open list of the combo editor: the keys a user presses go to it.
QWidget* OpenList(TGridCombo* cb) {
  auto* combo = qobject_cast<QComboBox*>(cb->Handle());
  return combo ? combo->view() : nullptr;
}

}  // namespace

// A pick list opened on a cell and left without a choice (Tab, Enter or a
// click elsewhere while its list is open) keeps the cell as it was, empty or
// unlisted, as Escape does; a pick from the open list is stored.
TEST(GridComboEditor, ALeftPickListWithoutAChoiceKeepsTheCell) {
  struct Case {
    const char* name;
    int col;
    std::string stored;
  };
  const Case cases[] = {{"empty QoS", 2, ""}, {"empty data type", 3, ""}, {"unlisted QoS", 2, "5"}};
  enum Leave { Tab, Enter, ClickElsewhere };
  for (const Case& c : cases)
    for (Leave leave : {Tab, Enter, ClickElsewhere}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(leave));
      TopicTable t;
      TExColumnGrid& g = t.g;
      g.SetCells(c.col, 2, c.stored);
      t.Click(c.col, 2);
      t.Click(c.col, 2);  // the second press on the current cell opens the editor
      ASSERT_TRUE(t.Combo()->Visible());
      SimKey(t.Combo(), VK_DOWN, ssAlt);
      ASSERT_TRUE(t.Combo()->DroppedDown());
      QWidget* list = OpenList(t.Combo());
      ASSERT_NE(list, nullptr);
      switch (leave) {
        case Tab:
          SimKey(list, VK_TAB, 0, U'\t');
          EXPECT_FALSE(t.Combo()->Visible());
          break;
        case Enter:  // the first closes the list, the second leaves the editor
          SimKey(list, VK_RETURN, 0, U'\r');
          EXPECT_FALSE(t.Combo()->DroppedDown());
          SimKey(t.Combo(), VK_RETURN, 0, U'\r');
          break;
        case ClickElsewhere:
          // The press outside the list closes it; the next click lands on a cell.
          SimClick(list->window(), -20, -20);
          t.Click(1, 3);
          break;
      }
      ProcessEvents();
      EXPECT_FALSE(t.Combo()->Visible());
      EXPECT_FALSE(t.Combo()->DroppedDown());
      EXPECT_EQ(g.Cells(c.col, 2), c.stored);
    }

  // Picked from the open list with the keys, the item is stored.
  TopicTable t;
  t.Click(2, 2);
  t.Click(2, 2);
  ASSERT_TRUE(t.Combo()->Visible());
  SimKey(t.Combo(), VK_DOWN, ssAlt);
  ASSERT_TRUE(t.Combo()->DroppedDown());
  SimKey(OpenList(t.Combo()), VK_DOWN);
  SimKey(OpenList(t.Combo()), VK_DOWN);
  SimKey(OpenList(t.Combo()), VK_RETURN, 0, U'\r');
  if (t.Combo()->Visible()) SimKey(t.Combo(), VK_RETURN, 0, U'\r');
  EXPECT_EQ(t.g.Cells(2, 2), "1");
}

TEST(GridComboEditor, TypingComboKeepsUnlistedTextAndTemplatesKeepTheirTags) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  t.Click(4, 2);
  SimKey(&g, VK_F2);
  ASSERT_TRUE(t.Combo()->Visible());
  EXPECT_EQ(t.Combo()->Text(), "<value>$VALUE$</value>");
  SimKey(t.Combo(), VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.Cells(4, 2), "<value>$VALUE$</value>");
  SimKey(&g, VK_F2);
  t.Combo()->SetText("<t>$VALUE$</t>");
  SimKey(t.Combo(), VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.Cells(4, 2), "<t>$VALUE$</t>");
  // A template in a text cell survives an edit unchanged.
  g.SetCells(1, 2, "<value>$VALUE$</value>");
  t.Click(1, 2);
  SimKey(&g, VK_F2);
  EXPECT_EQ(g.InplaceEditor()->Text(), "<value>$VALUE$</value>");
  SimKey(g.InplaceEditor()->Widget(), VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.Cells(1, 2), "<value>$VALUE$</value>");
  // A grid that asks for it edits HTML cells as plain text.
  g.EditWithTags = false;
  SimKey(&g, VK_F2);
  EXPECT_EQ(g.InplaceEditor()->Text(), "$VALUE$");
}

TEST(GridComboEditor, WheelStepsThroughTheItemsAndReportsEveryTurn) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  std::vector<int> indices;
  g.OnComboChange = [&](TObject*, int, int, int AItemIndex, const std::string&) {
    indices.push_back(AItemIndex);
  };
  g.SetCells(2, 3, "2");
  t.Click(2, 3);
  SimKey(&g, VK_F2);
  ASSERT_TRUE(t.Combo()->Visible());
  t.Combo()->Wheel(-1);  // towards the user, at the last item: stays
  t.Combo()->Wheel(1);
  t.Combo()->Wheel(1);
  t.Combo()->Wheel(1);  // at the first item: stays
  EXPECT_EQ(indices, (std::vector<int>{2, 1, 0, 0}));
  SimKey(t.Combo(), VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.Cells(2, 3), "0");
}

TEST(GridComboEditor, ListWidthFollowsTheLongestItem) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  g.Columns()[3]->ComboItems = {"a very long data type name indeed", "Int"};
  t.Click(3, 2);
  SimKey(&g, VK_F2);
  TGridCombo* cb = t.Combo();
  ASSERT_TRUE(cb->Visible());
  cb->SizeDropDownWidth();
  EXPECT_EQ(cb->DroppedWidth(), cb->TextWidth("a very long data type name indeed") + 8);
  cb->SetDropDownCount(1);  // now the list scrolls
  cb->SizeDropDownWidth();
  EXPECT_EQ(cb->DroppedWidth(), cb->TextWidth("a very long data type name indeed") + 25);
  g.Columns()[3]->ComboItems = {"Int"};
  SimKey(cb, VK_ESCAPE, 0, U'\x1b');
  SimKey(&g, VK_F2);
  cb->SizeDropDownWidth();
  EXPECT_EQ(cb->DroppedWidth(), cb->Width());  // never narrower than the editor
}

TEST(GridCellSelection, ChangingEventsFireOnlyForRealMovesAndDisabledRowsAreSkipped) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  std::vector<std::string> seen;
  g.OnRowChanging = [&](TObject*, int OldRow, int NewRow, bool&) {
    seen.push_back("row " + std::to_string(OldRow) + ">" + std::to_string(NewRow));
  };
  g.OnColChanging = [&](TObject*, int OldCol, int NewCol, bool&) {
    seen.push_back("col " + std::to_string(OldCol) + ">" + std::to_string(NewCol));
  };
  g.OnCellChanging = [&](TObject*, int, int, int NewRow, int NewCol, bool& Allow) {
    seen.push_back("cell " + std::to_string(NewCol) + "," + std::to_string(NewRow));
    if (NewRow == 3) Allow = false;
  };
  t.Click(1, 1);
  seen.clear();
  t.Click(1, 1);  // the same cell: nothing
  EXPECT_TRUE(seen.empty());
  t.Click(2, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"row 1>2", "col 1>2", "cell 2,2"}));
  t.Click(2, 3);  // refused
  EXPECT_EQ(g.Row(), 2);
  g.OnCellChanging = nullptr;
  g.SetRowEnabled(3, false);
  SimKey(&g, VK_DOWN);
  EXPECT_EQ(g.Row(), 2);
  g.Navigation().SetSkipDisabledRows(false);
  SimKey(&g, VK_DOWN);
  EXPECT_EQ(g.Row(), 3);
}

TEST(GridEditability, EditingOnlyByDoubleClickEndsWithEveryEdit) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  g.MouseActions().SetEditOnDblClickOnly(true);
  TRect r = g.CellRect(1, 2);
  SimDblClick(&g, r.Left + 10, r.Top + 5);
  ASSERT_TRUE(t.TextEditorShown());
  SimKey(g.InplaceEditor()->Widget(), VK_RETURN, 0, U'\r');
  ProcessEvents();
  EXPECT_FALSE(g.Options().Contains(goEditing));
  // Only the mouse needs the double click: typing still opens the editor.
  SimType(&g, "q");
  EXPECT_TRUE(t.TextEditorShown());
}

// The grid's own timer ticks every half second on the test's clock.
TEST(GridTimer, TicksClearTheSearchTextAndBlink) {
  plat::FakeTimers clock;
  TopicTable t;
  TExColumnGrid& g = t.g;
  EXPECT_TRUE(g.TimerActive(TExStringGrid::kGridTimerID));
  g.Navigation().SetAutoGotoIncremental(true);
  g.SearchInc = "top";
  clock.Advance(3 * 500);
  EXPECT_EQ(g.SearchInc, "top");
  clock.Advance(500);
  EXPECT_EQ(g.SearchInc, "");
  EXPECT_EQ(g.TimerTicks(), 4);
  const bool blink = g.GridBlink();
  clock.Advance(500);
  EXPECT_EQ(g.GridBlink(), blink);  // without EnableBlink nothing blinks
  g.SetEnableBlink(true);
  clock.Advance(500);
  EXPECT_NE(g.GridBlink(), blink);
}

TEST(GridHover, FixedCellsTakeTheHoverHighlightAsSet) {
  TExStringGrid g;
  struct Case {
    TExStringGrid::THoverFixedCells mode;
    bool fixedCol, fixedRow, normal;
  } cases[] = {{TExStringGrid::hfNone, false, false, false},
               {TExStringGrid::hfAll, true, true, false},
               {TExStringGrid::hfFixedRows, false, true, false},
               {TExStringGrid::hfFixedColumns, true, false, false}};
  for (const Case& c : cases) {
    g.SetHoverFixedCells(c.mode);
    EXPECT_EQ(g.IsHoverFixedCell(0, 2), c.fixedCol) << int(c.mode);
    EXPECT_EQ(g.IsHoverFixedCell(2, 0), c.fixedRow) << int(c.mode);
    EXPECT_EQ(g.IsHoverFixedCell(2, 2), c.normal) << int(c.mode);
  }
  g.SetHoverFixedCell(0, 3, false);
  g.FSizeFixed = true;
  g.ResetFixedCellHighlight();
  EXPECT_EQ(g.HoverFixedCell().X, -1);
  EXPECT_FALSE(g.FSizeFixed);
}

TEST(GridValidation, TheCellCheckerCorrectsAndMarksValidatedValues) {
  struct Checker : TExStringGridCheck {
    std::string Correct(int, int, const std::string& s) override { return LowerCase(s); }
    std::string MarkError(int, int, const std::string& s) override { return s + "!"; }
  } checker;
  TopicTable t;
  TExColumnGrid& g = t.g;
  g.CellChecker = &checker;
  std::string seen;
  g.OnCellValidate = [&](TObject*, int, int, std::string& Value, bool&) { seen = Value; };
  t.Click(1, 1);
  SimKey(&g, VK_F2);
  g.InplaceEditor()->SetText("A/B");
  SimKey(g.InplaceEditor()->Widget(), VK_RETURN, 0, U'\r');
  EXPECT_EQ(g.Cells(1, 1), "A/B");  // flags off: the checker is not asked
  checker.AutoCorrect = checker.AutoMarkError = true;
  SimKey(&g, VK_F2);
  g.InplaceEditor()->SetText("C/D");
  SimKey(g.InplaceEditor()->Widget(), VK_RETURN, 0, U'\r');
  EXPECT_EQ(seen, "c/d");  // corrected before the application sees it
  EXPECT_EQ(g.Cells(1, 1), "c/d!");
}

TEST(GridTextEditor, ARefusedCharacterBeeps) {
  TopicTable t;
  TExColumnGrid& g = t.g;
  g.OnGetEditorType = [](TObject*, int ACol, int, TEditorType& e) {
    if (ACol == 1) e = edNumeric;
  };
  t.Click(1, 1);
  SimType(&g, "1");
  ASSERT_TRUE(t.TextEditorShown());
  plat::BeepRecorder beeps;
  SimType(g.InplaceEditor()->Widget(), "x2-");
  EXPECT_EQ(g.InplaceEditor()->Text(), "12");
  EXPECT_EQ(beeps.Count, 2);
}
