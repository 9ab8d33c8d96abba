#include "services/unsaved_changes.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "controls/grid/column_grid.h"
#include "platform/gfx/keys.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "tests/support/other_windows.h"

namespace {

// A small editor: an edit, a check box, a list, a table with a check-box
// column, and OK and Cancel buttons.
struct Editor : TForm {
  Editor() {
    SetClientWidth(400);
    SetClientHeight(300);
    Name_ = new TEdit(this);
    Name_->SetBounds(10, 10, 150, 21);
    Flag = new TCheckBox(this);
    Flag->SetBounds(10, 40, 150, 17);
    List = new TComboBox(this, csDropDownList);
    List->SetBounds(10, 62, 150, 21);
    List->Items().Add("one");
    List->Items().Add("two");
    Grid = new TExColumnGrid(this);
    Grid->SetBounds(10, 90, 380, 150);
    Grid->SetColCount(3);
    Grid->SetRowCount(4);
    Grid->Columns()[1]->SetEditor(edDataCheckBox);
    Ok = new TButton(this);
    Ok->SetModalResult(mrOk);
    Ok->SetBounds(10, 260, 80, 25);
    Cancel = new TButton(this);
    Cancel->SetModalResult(mrCancel);
    Cancel->SetBounds(100, 260, 80, 25);
    OnShow = [this](TObject*) {
      Name_->SetText("gateway");
      List->SetItemIndex(0);
      Grid->SetCells(2, 1, "cell");
    };
    Ask_Before_Discarding(this);
  }
  TEdit* Name_;
  TCheckBox* Flag;
  TComboBox* List;
  TExColumnGrid* Grid;
  TButton* Ok;
  TButton* Cancel;
};

class UnsavedChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
  }
  void TearDown() override { Reset_Globals(); }
  static int Show(Editor& e, const std::function<void()>& act) {
    plat::ModalFormHook hook([&](TForm&) {
      SimActivate(&e);
      ProcessEvents();
      act();
      return mrCancel;
    });
    return e.ShowModal();
  }
  static std::string Question() { return Lang_Text(txt::table_rows::Ask_Discard_Changes); }
};

}  // namespace

// Every kind of field and cell tells a change, and back as it was it tells none.
TEST_F(UnsavedChanges, TheSnapshotSeesEveryFieldAndCellAndNothingElse) {
  Editor e;
  e.Show();
  const std::string opened = Form_Data_Snapshot(&e);
  const std::vector<std::pair<const char*, std::function<void(bool)>>> changes = {
      {"edit", [&](bool on) { e.Name_->SetText(on ? "gateway2" : "gateway"); }},
      {"check box", [&](bool on) { e.Flag->SetChecked(on); }},
      {"list", [&](bool on) { e.List->SetItemIndex(on ? 1 : 0); }},
      {"cell", [&](bool on) { e.Grid->SetCells(2, 1, on ? "cel" : "cell"); }},
      {"check-box cell", [&](bool on) { e.Grid->SetCells(1, 2, on ? "Y" : ""); }},
      {"hidden column",
       [&](bool on) {
         e.Grid->HideColumn(2);
         e.Grid->SetCells(2, 3, on ? "x" : "");
         e.Grid->UnHideColumn(2);
       }},
      // Texts that run into each other read apart.
      {"cells across",
       [&](bool on) {
         e.Grid->SetCells(2, 1, on ? "cel" : "cell");
         e.Grid->SetCells(0, 2, on ? "l" : "");
       }},
  };
  for (const auto& [name, change] : changes) {
    change(true);
    EXPECT_NE(Form_Data_Snapshot(&e), opened) << name;
    change(false);
    EXPECT_EQ(Form_Data_Snapshot(&e), opened) << name;
  }
  // Looks are no data.
  e.Name_->SetColor(clYellow);
  e.Grid->SetColWidths(2, 120);
  e.Flag->SetCaption("Flag");
  EXPECT_EQ(Form_Data_Snapshot(&e), opened);
}

// Escape, the close box and Cancel after a change ask; OK never does; a
// window as it opened closes at once. No keeps it open with the change.
TEST_F(UnsavedChanges, ACloseWithoutOkAfterAChangeAsksFirst) {
  enum Way { Escape, CloseBox, CancelButton, OkButton };
  struct Case {
    Way way;
    bool change;
    std::deque<int> answers;
    int asked;
    TModalResult result;
  };
  const Case cases[] = {
      {Escape, false, {}, 0, mrCancel},
      {CloseBox, false, {}, 0, mrCancel},
      {CancelButton, false, {}, 0, mrCancel},
      {OkButton, true, {}, 0, mrOk},
      {Escape, true, {mrNo, mrYes}, 2, mrCancel},
      {CloseBox, true, {mrNo, mrYes}, 2, mrCancel},
      {CancelButton, true, {mrNo, mrYes}, 2, mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.way)) + (c.change ? " changed" : " unchanged"));
    Editor e;
    plat::MessageBoxRecorder boxes(c.answers);
    auto leave = [&] {
      switch (c.way) {
        case Escape:
          SimKey(e.Name_, VK_ESCAPE, 0, U'\x1b');
          break;
        case CloseBox:
          e.Handle()->close();
          break;
        case CancelButton:
          SimClick(e.Cancel, 5, 5);
          break;
        case OkButton:
          SimClick(e.Ok, 5, 5);
          break;
      }
      ProcessEvents();
    };
    const int result = Show(e, [&] {
      if (c.change) {
        e.Name_->SetFocus();
        SimType(e.Name_, "x");
      }
      leave();
      if (c.asked == 2) {  // No: the window and the change stay
        EXPECT_EQ(e.ModalResult(), mrNone);
        EXPECT_TRUE(e.Showing());
        EXPECT_EQ(e.Name_->Text(), "gatewayx");
        leave();
      }
      EXPECT_EQ(e.ModalResult(), c.result);
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>(size_t(c.asked), Question()));
  }
}

// Enter pressed out of habit, or Escape, in the question keeps the window
// open with its edits: No is the question's default button and its Escape
// answer. The real box, answered by its keys; Yes still closes.
TEST_F(UnsavedChanges, EnterOrEscapeInTheQuestionKeepsTheWindowAndItsEdits) {
  for (const uint16_t key : {uint16_t(VK_RETURN), uint16_t(VK_ESCAPE)}) {
    SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Escape");
    Editor e;
    std::vector<plat::MessageBoxCall> asked;
    const int result = Show(e, [&] {
      e.Name_->SetFocus();
      SimType(e.Name_, "x");
      {
        RealMessageBoxes real;
        PressInNextBox(key, key == VK_RETURN ? U'\r' : U'\x1b');
        SimKey(e.Name_, VK_ESCAPE, 0, U'\x1b');
        ProcessEvents();
      }
      EXPECT_EQ(e.ModalResult(), mrNone);
      EXPECT_TRUE(e.Showing());
      EXPECT_EQ(e.Name_->Text(), "gatewayx");
      plat::MessageBoxRecorder boxes({mrYes});
      SimKey(e.Name_, VK_ESCAPE, 0, U'\x1b');
      ProcessEvents();
      asked = boxes.Calls;
      EXPECT_EQ(e.ModalResult(), mrCancel);
    });
    EXPECT_EQ(result, mrCancel);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Text, Question());
    EXPECT_EQ(asked[0].DefaultButton, mbNo);
    EXPECT_EQ(asked[0].EscapeResult, mrNo);
  }
}

// The next showing starts from what it shows then: a change given up is no
// change of the next one.
TEST_F(UnsavedChanges, EachShowingComparesWithItsOwnStart) {
  Editor e;
  plat::MessageBoxRecorder boxes({mrYes});
  Show(e, [&] {
    e.Flag->SetChecked(true);
    SimClick(e.Cancel, 5, 5);
  });
  EXPECT_EQ(boxes.Calls.size(), 1u);
  // The check box stays ticked (the show does not reset it): that is how
  // this showing opens.
  EXPECT_EQ(Show(e,
                 [&] {
                   SimClick(e.Cancel, 5, 5);
                   EXPECT_EQ(e.ModalResult(), mrCancel);
                 }),
            mrCancel);
  EXPECT_EQ(boxes.Calls.size(), 1u);
}
