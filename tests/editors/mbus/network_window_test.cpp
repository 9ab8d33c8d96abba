// The M-Bus network editor used as a person uses it: clicks on the tree and
// the sheets, typed values, the context menu, the paste dialog and the
// questions, on the window shown modally (off-screen).
#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/mbus/mbus_network_window.h"
#include "editors/mbus/mbus_new_id_dialog.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/menus.h"
#include "platform/ui/test_hooks.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "tests/support/project_window.h"

namespace {

using V = std::vector<std::string>;

// Builds one node, enabled, with the given priority and description. Each register in the list
// becomes one enabled variable named after the node with a 1-based suffix, holding that register
// in PositionData. Wired(3, "Heat", {10, 20}) gives Heat_v1 on register 10 and Heat_v2 on register
// 20, which the tree then shows as "VAR - Heat_v1" and "VAR - Heat_v2".
std::unique_ptr<TNodo> Wired(int pri, const std::string& desc, std::vector<int> registers = {}) {
  auto n = std::make_unique<TNodo>();
  n->Enable = 1;
  n->MBus_Type = 1;
  n->Node_Pri = pri;
  n->Description = desc;
  for (size_t k = 0; k < registers.size(); ++k) {
    auto v = std::make_unique<TVariabile>();
    v->Enable = true;
    v->Description = desc + "_v" + std::to_string(k + 1);
    v->PositionData = registers[k];
    v->Position = 1;
    n->Var_List.push_back(std::move(v));
  }
  return n;
}

// Each test gets a fresh M-Bus window, created by DoCreate after the base fixture's SetUp.
// TearDown destroys the window before the base TearDown, so the window never outlives what the
// base fixture set up. The tests write a network file with Network before Show, and read the
// result back with Saved after Show.
class NetworkWindow : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    f = std::make_unique<TFMeter_Bus>();
    f->DoCreate();
  }
  void TearDown() override {
    f.reset();
    ProjectWindowTest::TearDown();
  }
  // The M-Bus file of the project. The window reads it when shown and writes it on OK, and Saved
  // and the file checks read it after Show.
  std::string Path() const { return App_State.Project_File_Paths[kFile_M_Bus]; }
  // An empty path writes the project's own file. Another path, as in the import test, writes a
  // second network elsewhere. A failed write stops only this helper, since ASSERT returns from a
  // void function.
  void Network(TNodoList nodes, const std::string& path = {}) {
    std::string err;
    ASSERT_TRUE(Write_MBus_Network(path.empty() ? Path() : path, nodes, err)) << err;
  }
  // A failed read is recorded as a failure, but the test goes on with the list as it was read.
  TNodoList Saved() {
    TNodoList nodes;
    std::string err;
    EXPECT_TRUE(Read_MBus_Network(Path(), nodes, err)) << err;
    return nodes;
  }
  // Runs act while the window is shown modally and returns the modal result the window ended with.
  int Show(const std::function<void()>& act) { return ProjectWindowTest::Show(*f, act); }
  // A depth-first walk from the first root. Each item comes before its children, so a node's
  // variables follow it directly, and expansion plays no part. Without any tree item the list is
  // empty.
  V Tree() const {
    V v;
    std::function<void(TTreeNode*)> walk = [&](TTreeNode* n) {
      v.push_back(n->Text());
      for (int i = 0; i < n->Count(); ++i) walk(n->Item(i));
    };
    if (TTreeNode* root = f->TW->GetFirstNode()) walk(root);
    return v;
  }
  // Clicks the middle of the item's text rectangle. The width check stops a click from landing
  // nowhere when the item has no visible rectangle, for example a variable under a node that was
  // never opened.
  void ClickItem(TTreeNode* item) {
    ASSERT_NE(item, nullptr);
    const TRect r = item->DisplayRect(true);
    ASSERT_GT(r.Right, r.Left);
    SimClick(f->TW, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // The i-th node under the root item NODE_ORIG, counted in tree order.
  TTreeNode* NodeItem(int i) const { return f->NODE_ORIG->Item(i); }
  // Opens a node's variables as a person does: a double click on its item.
  void Open(TTreeNode* item) {
    // Unlike ClickItem, this does not check the item or its rectangle, so the item must exist.
    const TRect r = item->DisplayRect(true);
    SimDblClick(f->TW, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // A right click on the tree and the menu entry chosen by its caption.
  void Menu(const std::string& entry) {
    // The hook answers the popup with the 1-based position of the matching caption. When no entry
    // matches, it records a failure and returns 0. Any earlier ClickItem sets the selection the
    // entry is chosen under.
    plat::PopupMenuHook hook([&](const plat::PopupMenuCall& c) {
      for (size_t i = 0; i < c.Items.size(); ++i)
        if (c.Items[i] == entry) return int(i + 1);
      ADD_FAILURE() << "no menu entry " << entry;
      return 0;
    });
    // The right click falls at a fixed point 200 pixels below the root's row, near the tree's left
    // edge.
    const TRect r = f->NODE_ORIG->DisplayRect(false);
    SimMouseDown(f->TW, mbRight, 20, r.Bottom + 200);
    SimMouseUp(f->TW, mbRight, 20, r.Bottom + 200);
  }
  // Select-all after the click makes the typed text replace the field's old content instead of
  // adding to it.
  static void TypeInto(TEdit* e, const std::string& text) {
    SimClick(e, 5, 5);
    e->SelectAll();
    SimType(e, text);
  }
  // A click on a sheet's tab.
  void Tab(TExTabSheet* sheet) {
    // The assertion makes any later step fail at once if the click did not switch the sheet.
    const TRect r = f->ExPageControl1->TabRect(sheet->TabIndex());
    SimClick(f->ExPageControl1, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    ASSERT_EQ(f->ExPageControl1->ActivePage(), sheet);
  }
  static void Press(TControl* c) { SimClick(c, c->Width() / 2, c->Height() / 2); }
  // Enter after typing commits the cell, so the dialog's OK sees the new value.
  static void TypeCell(TExColumnGrid* g, int col, int row, const std::string& text) {
    const TRect r = g->CellRect(col, row);
    SimClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    SimType(g, text);
    SimKey(g, VK_RETURN);
  }

  // Recreated for every test in SetUp and released in TearDown.
  std::unique_ptr<TFMeter_Bus> f;
};

TEST_F(NetworkWindow, ShowsTheRootAloneWithoutAFileAndCancelClosesWithoutAQuestion) {
  // With no answers queued the recorder answers nothing, and the test requires that no box appears
  // at all.
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(Show([&] {
              EXPECT_EQ(Tree(), V{"M-Bus Network"});
              EXPECT_EQ(f->IND_NODO, -1);
              EXPECT_EQ(f->ExPageControl1->ActivePage(), f->ExTabSheet1);
              Press(f->Btn_Cancel);
            }),
            mrCancel);
  EXPECT_TRUE(boxes.Calls.empty());
  // Cancel on an untouched window must not create the file.
  EXPECT_FALSE(std::filesystem::exists(Path()));
}

// Every way out without OK asks the one question once the network changed:
// No keeps the window with its changes, Yes closes without writing.
TEST_F(NetworkWindow, EscapeTheCloseBoxAndCancelAskBeforeAChangedNetworkIsLost) {
  // The three ways out run through one loop, so each way gets the same No-then-Yes check.
  enum class Leave { Escape, CloseBox, Cancel };
  auto leave = [&](Leave how) {
    // The key goes to the description field because that field holds the focus, which is set just
    // before each call.
    if (how == Leave::Escape) SimKey(f->E_New_Node_Desc, VK_ESCAPE, 0, U'\x1b');  // the focus is in the field
    if (how == Leave::CloseBox) f->Handle()->close();
    if (how == Leave::Cancel) Press(f->Btn_Cancel);
    // Lets the close or key event be handled before the window's state is checked.
    ProcessEvents();
  };
  const std::string question = Lang_Text(txt::mbus_window::Ask_Exit);
  for (Leave how : {Leave::Escape, Leave::CloseBox, Leave::Cancel}) {
    SCOPED_TRACE(int(how));
    // Removing the file makes each round start from an empty network, whatever the round before
    // did.
    std::filesystem::remove(Path());
    // The answers are used in order: No to the first question, then Yes to the second.
    plat::MessageBoxRecorder boxes({mrNo, mrYes});
    EXPECT_EQ(Show([&] {
                SimActivate(f.get());
                TypeInto(f->E_New_Node_Desc, "Pump");
                TypeInto(f->E_New_Node_ID_Pri, "5");
                Press(f->btn_Add_Node);
                ASSERT_EQ(Tree(), (V{"M-Bus Network", "ID 5 - Pump"}));
                // Pressing the add button moved the focus, so it is put back for the Escape case.
                f->E_New_Node_Desc->SetFocus();
                leave(how);  // No
                EXPECT_EQ(f->ModalResult(), mrNone);
                EXPECT_TRUE(f->Showing());
                EXPECT_EQ(Tree(), (V{"M-Bus Network", "ID 5 - Pump"}));
                EXPECT_EQ(f->Nodi_List.size(), 1u);
                EXPECT_TRUE(f->Is_Change);
                leave(how);  // Yes
                EXPECT_EQ(f->ModalResult(), mrCancel);
              }),
              mrCancel);
    EXPECT_EQ(boxes.Texts(), (V{question, question}));
    ASSERT_EQ(boxes.Calls.size(), 2u);
    EXPECT_EQ(boxes.Calls[0].Type, mtConfirmation);
    EXPECT_EQ(boxes.Calls[0].Buttons, mbYesNo);
    // Enter and Escape keep the changes.
    EXPECT_EQ(boxes.Calls[0].DefaultButton, mbNo);
    EXPECT_EQ(boxes.Calls[0].EscapeResult, mrNo);
    EXPECT_FALSE(std::filesystem::exists(Path()));

    // Typing without adding changes no network: the window closes at once.
    plat::MessageBoxRecorder none;
    // The same window is shown again. Text typed into a field without pressing the add button is
    // not a network change, so no question is asked.
    EXPECT_EQ(Show([&] {
                SimActivate(f.get());
                TypeInto(f->E_New_Node_Desc, "Typed only");
                leave(how);
                EXPECT_EQ(f->ModalResult(), mrCancel);
              }),
              mrCancel);
    EXPECT_TRUE(none.Calls.empty());
  }

  // Escape on the tree right after a deletion there.
  TNodoList nodes;
  nodes.push_back(Wired(1, "A"));
  Network(std::move(nodes));
  // Yes confirms the deletion, and No answers the exit question that Escape then raises.
  plat::MessageBoxRecorder boxes({mrYes, mrNo});
  Show([&] {
    SimActivate(f.get());
    ClickItem(NodeItem(0));
    Menu("Delete Item");
    ASSERT_EQ(Tree(), V{"M-Bus Network"});
    // The Escape must reach the tree itself, not a field on a sheet.
    ASSERT_TRUE(f->TW->Focused());
    SimKey(f->TW, VK_ESCAPE, 0, U'\x1b');
    ProcessEvents();
    EXPECT_EQ(f->ModalResult(), mrNone);
    EXPECT_EQ(Tree(), V{"M-Bus Network"});
  });
  ASSERT_EQ(boxes.Calls.size(), 2u);
  EXPECT_EQ(boxes.Calls[1].Text, question);
  // The file still holds the node, because the deletion was never written.
  EXPECT_EQ(Saved().size(), 1u);
}

TEST_F(NetworkWindow, ClicksSelectNodesAndVariablesWithTheirSheetsAndCaptions) {
  TNodoList nodes;
  // The second variable's VIFE of 255 and Dimension of 7 are the values behind the "Not Selected"
  // text and the disabled float box checked below.
  nodes.push_back(Wired(3, "Heat", {10, 20}));
  nodes.back()->Var_List[1]->VIFE = 255;
  nodes.back()->Var_List[1]->Dimension = 7;
  Network(std::move(nodes));
  Show([&] {
    EXPECT_EQ(Tree(), (V{"M-Bus Network", "ID 3 - Heat", "VAR - Heat_v1", "VAR - Heat_v2"}));
    // Opening the node first gives its variable items a visible rectangle, which ClickItem needs.
    Open(NodeItem(0));
    ClickItem(NodeItem(0)->Item(1));
    EXPECT_EQ(f->IND_NODO, 0);
    EXPECT_EQ(f->IND_VAR, 1);
    EXPECT_EQ(f->ExPageControl1->ActivePage(), f->ExTabSheet2);
    // The button captions follow the selection: ADD for nothing or another kind of item selected,
    // MODIFY for the kind selected.
    EXPECT_EQ(f->btn_Add_Node->Caption(), "ADD NODE");
    EXPECT_EQ(f->btn_Add_Var->Caption(), "MODIFY VARIABLE");
    EXPECT_EQ(f->CB_VIFE->Text(), "Not Selected");
    EXPECT_EQ(f->E_Var_MR->Text(), "20");
    EXPECT_FALSE(f->CB_Float->Enabled());  // "Variable Length"
    EXPECT_TRUE(f->E_Length->Enabled());
    ClickItem(f->NODE_ORIG);  // from a variable: the variables sheet stays
    EXPECT_EQ(f->IND_NODO, -1);
    EXPECT_EQ(f->IND_VAR, -1);
    EXPECT_EQ(f->ExPageControl1->ActivePage(), f->ExTabSheet2);
    // A node chosen, then the variables sheet: the root keeps that sheet too.
    ClickItem(NodeItem(0));
    Tab(f->ExTabSheet2);
    ClickItem(f->NODE_ORIG);
    EXPECT_EQ(f->IND_NODO, -1);
    EXPECT_EQ(f->ExPageControl1->ActivePage(), f->ExTabSheet2);

    ClickItem(NodeItem(0));
    EXPECT_EQ(f->ExPageControl1->ActivePage(), f->ExTabSheet1);
    EXPECT_EQ(f->btn_Add_Node->Caption(), "MODIFY NODE");
    EXPECT_EQ(f->btn_Add_Var->Caption(), "ADD VARIABLE");
    EXPECT_EQ(f->E_New_Node_ID_Pri->Text(), "3");

    ClickItem(f->NODE_ORIG);  // the root clears the selection; the page stays
    EXPECT_EQ(f->IND_NODO, -1);
    EXPECT_EQ(f->btn_Add_Node->Caption(), "ADD NODE");
    EXPECT_EQ(f->ExPageControl1->ActivePage(), f->ExTabSheet1);
    // Selecting the root clears only IND_NODO and the caption, so the next add starts from the
    // last node's values.
    EXPECT_EQ(f->E_New_Node_ID_Pri->Text(), "3");  // the fields keep the node's values
  });
}

TEST_F(NetworkWindow, NodesAndVariablesTypedOnTheSheetsAreAddedAndWrittenOnOk) {
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(Show([&] {
              // Clicking at x = 6 hits the box itself rather than its caption text.
              SimClick(f->CB_Node_En, 6, f->CB_Node_En->Height() / 2);  // on the box itself
              EXPECT_TRUE(f->CB_Node_En->Checked());
              TypeInto(f->E_New_Node_Desc, "Pump");
              TypeInto(f->E_New_Node_ID_Pri, "5");
              Press(f->btn_Add_Node);
              EXPECT_EQ(Tree(), (V{"M-Bus Network", "ID 5 - Pump"}));
              // Adding a node counts as a change, which is what later makes Cancel ask its
              // question.
              EXPECT_TRUE(f->Is_Change);

              // A node must be selected for the variable to be added under it.
              ClickItem(NodeItem(0));
              Tab(f->ExTabSheet2);
              TypeInto(f->E_New_Var_Desc, "Flow");
              TypeInto(f->E_Var_MR, "100");
              Press(f->btn_Add_Var);
              EXPECT_EQ(Tree(), (V{"M-Bus Network", "ID 5 - Pump", "VAR - Flow"}));
              EXPECT_TRUE(boxes.Calls.empty());
              // The sheet keeps its values, so the same register again is refused.
              Press(f->btn_Add_Var);
              ASSERT_EQ(boxes.Calls.size(), 1u);
              EXPECT_EQ(
                  boxes.Calls[0].Text.rfind("Error!! ModBus Register already use in the Node \"Pump", 0), 0u);
              EXPECT_EQ(Tree().size(), 3u);

              // Changing the node renames its item.
              Open(NodeItem(0));
              ClickItem(NodeItem(0)->Item(0));
              ClickItem(NodeItem(0));
              TypeInto(f->E_New_Node_Desc, "Pump 2");
              Press(f->btn_Add_Node);
              EXPECT_EQ(NodeItem(0)->Text(), "ID 5 - Pump 2");
              Press(f->Btn_OK);
            }),
            mrOk);
  TNodoList saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]->Description, "Pump 2");
  EXPECT_EQ(saved[0]->Enable, 1);
  EXPECT_EQ(saved[0]->Node_Pri, 5);
  ASSERT_EQ(saved[0]->Var_List.size(), 1u);
  EXPECT_EQ(saved[0]->Var_List[0]->Description, "Flow");
  EXPECT_EQ(saved[0]->Var_List[0]->PositionData, 100);
}

TEST_F(NetworkWindow, AFieldStoredAsAnIntegerMustHoldOneOrNothingIsAdded) {
  plat::MessageBoxRecorder boxes;
  Show([&] {
    // The secondary ID field is checked even though primary addressing is chosen, so a non-integer
    // there still blocks the add.
    TypeInto(f->E_New_Node_ID_Sec, "x");  // hidden from the check: primary is chosen
    Press(f->btn_Add_Node);
    ASSERT_EQ(boxes.Texts(), V{"Error!! This field must hold an integer number: Secondary ID Node"});
    EXPECT_EQ(Tree(), V{"M-Bus Network"});
    // The error leaves both the tree and the list untouched.
    EXPECT_TRUE(f->Nodi_List.empty());
  });
}

// Text from another program keeps its tab and line end in a field; the sheet
// refuses it, naming the node and the field, and the user mends it. A meter's
// unit text with a tab, as a scan wrote it, does not keep its variable from
// being changed.
TEST_F(NetworkWindow, ATextOfMoreThanOneLineIsRefusedNamingTheNodeAndField) {
  TNodoList nodes;
  nodes.push_back(Wired(7, "Meter", {100}));
  // The variable is loaded with this data type and a unit text holding a tab. Later the variable
  // is changed through the sheet without touching that text.
  nodes[0]->Var_List[0]->Type_Of_Data = 21;
  nodes[0]->Var_List[0]->VIF_ASCII = "k\tWh";
  Network(std::move(nodes));
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(Show([&] {
              TypeInto(f->E_New_Node_ID_Pri, "5");
              SimClick(f->E_New_Node_Desc, 5, 5);
              f->E_New_Node_Desc->SelectAll();
              // Pasting through the clipboard puts the tab and line end into the field, which
              // typed keys would not do.
              plat::SetClipboardText("Pump\tA\n");
              SimKey(f->E_New_Node_Desc, 'V', ssCtrl);
              // The field must really hold a control character, or the refusal below would prove
              // nothing.
              ASSERT_NE(f->E_New_Node_Desc->Text().find_first_of("\t\n"), std::string::npos);
              Press(f->btn_Add_Node);
              EXPECT_EQ(boxes.Texts(),
                        V{"Error!! Node \"ID 5\"!! Description must be one line, without tabs, "
                          "line breaks or other control characters"});
              // The size stays at 1, the node loaded from the file, so the refused node was not
              // added.
              EXPECT_EQ(f->Nodi_List.size(), 1u);
              TypeInto(f->E_New_Node_Desc, "Pump A");
              Press(f->btn_Add_Node);
              // The count stays at 1, so the mended description is accepted without a new box.
              EXPECT_EQ(boxes.Calls.size(), 1u);
              EXPECT_EQ(Tree(), (V{"M-Bus Network", "ID 7 - Meter", "VAR - Meter_v1", "ID 5 - Pump A"}));

              Open(NodeItem(0));
              ClickItem(NodeItem(0)->Item(0));
              // The unit text arrives with its tab, and pressing the button below must not reject
              // it.
              ASSERT_EQ(f->E_VIF_ASCII->Text(), "k\tWh");
              TypeInto(f->E_New_Var_Desc, "Energy");
              Press(f->btn_Add_Var);
              EXPECT_EQ(boxes.Calls.size(), 1u);
              EXPECT_EQ(NodeItem(0)->Item(0)->Text(), "VAR - Energy");
              Press(f->Btn_OK);
            }),
            mrOk);
  TNodoList saved = Saved();
  ASSERT_EQ(saved.size(), 2u);
  // The tab in the unit text survives the write and read back unchanged.
  EXPECT_EQ(saved[0]->Var_List[0]->VIF_ASCII, "k\tWh");
  EXPECT_EQ(saved[1]->Description, "Pump A");
}

TEST_F(NetworkWindow, DeleteAsksAndRemovesTheNodeTheVariableOrTheWholeNetwork) {
  TNodoList nodes;
  nodes.push_back(Wired(1, "A", {10}));
  nodes.push_back(Wired(2, "B"));
  nodes.push_back(Wired(3, "C"));
  Network(std::move(nodes));
  // Answered in order: the node deletion, the variable deletion, No to the exit question, the
  // deletion of all nodes, then Yes to the second exit question.
  plat::MessageBoxRecorder boxes({mrYes, mrYes, mrNo, mrYes, mrYes});
  EXPECT_EQ(Show([&] {
              ClickItem(NodeItem(1));
              Menu("Delete Item");
              EXPECT_EQ(Tree(), (V{"M-Bus Network", "ID 1 - A", "VAR - A_v1", "ID 3 - C"}));
              EXPECT_EQ(f->Nodi_List.size(), 2u);
              // Deleting the middle node shifts C down to index 1, so the list and tree stay in
              // the same order.
              EXPECT_EQ(f->Nodi_List[1]->Description, "C");

              Open(NodeItem(0));
              ClickItem(NodeItem(0)->Item(0));
              Menu("Delete Item");
              EXPECT_EQ(Tree(), (V{"M-Bus Network", "ID 1 - A", "ID 3 - C"}));
              // Deleting the only variable leaves the node with an empty list.
              EXPECT_TRUE(f->Nodi_List[0]->Var_List.empty());

              Press(f->Btn_Cancel);  // answered No: the window stays
              EXPECT_EQ(f->ModalResult(), mrNone);

              // With the root selected, Delete Item removes every node.
              ClickItem(f->NODE_ORIG);
              Menu("Delete Item");
              EXPECT_EQ(Tree(), V{"M-Bus Network"});
              EXPECT_TRUE(f->Nodi_List.empty());
              Press(f->Btn_Cancel);
            }),
            mrCancel);
  EXPECT_EQ(boxes.Texts(),
            (V{"Are you sure to want to cancel this Node?", "Are you sure to want to cancel this Variable?",
               "Do you want to exit without saving changes?", "Are you sure to want to cancel all Nodes?",
               "Do you want to exit without saving changes?"}));
  // Cancel never writes, so the file still holds the three nodes it started with.
  EXPECT_EQ(Saved().size(), 3u);  // nothing written
}

TEST_F(NetworkWindow, CopyWithoutASuitableSelectionIsRefused) {
  TNodoList nodes;
  nodes.push_back(Wired(1, "A", {10}));
  Network(std::move(nodes));
  plat::MessageBoxRecorder boxes;
  Show([&] {
    // The three refusals depend on the order: nothing selected, then a node, then the root. Each
    // one raises its own box.
    Menu("Copy Variable");
    ClickItem(NodeItem(0));
    Menu("Copy Variable");
    ClickItem(f->NODE_ORIG);
    Menu("Copy Node");
  });
  EXPECT_EQ(boxes.Texts(),
            (V{"Error! Select a Variable from a Node", "Error! Select a Variable", "Error! Select a Node"}));
}

TEST_F(NetworkWindow, APastedNodeGetsItsNewAddressAndRegistersThroughTheDialogAndKeepsItsFlags) {
  TNodoList nodes;
  nodes.push_back(Wired(1, "A", {10}));
  // These flags and values are set so the test can check whether they survive the paste.
  nodes[0]->Enable_NS = 1;
  nodes[0]->Node_State = 30;
  nodes[0]->Enable_AN = 1;
  nodes[0]->Access_Number = 31;
  Network(std::move(nodes));
  plat::MessageBoxRecorder boxes;
  Show([&] {
    Open(NodeItem(0));
    ClickItem(NodeItem(0)->Item(0));
    // With a variable selected, Copy Node copies that variable's parent node, including its
    // variable list.
    Menu("Copy Node");  // the node of the selected variable
    ASSERT_TRUE(f->Copy_Node);
    ASSERT_EQ(f->Copy_Node->Var_List.size(), 1u);

    // The hook runs in place of the paste dialog's modal loop. Inside it, OK is pressed three
    // times: once refused for the empty scale row, once refused for the register still used by
    // node A, and once accepted after register 11 and node state 40 are typed.
    plat::ModalFormHook dialog([&](TForm& form) {
      auto& d = static_cast<TFNewIDNode&>(form);
      // Lets the dialog finish filling its grid before its contents are checked.
      ProcessEvents();
      EXPECT_EQ(d.Caption(), "New Node ID");
      EXPECT_EQ(d.Panel1->Height(), 161);
      EXPECT_TRUE(d.RB_ID_Primary->Checked());
      EXPECT_EQ(d.ESG_MR_Var->RowCount(), 4);
      EXPECT_EQ(d.ESG_MR_Var->Cells(0, 1), "Modbus Register");
      EXPECT_EQ(d.ESG_MR_Var->Cells(1, 1), "10");
      EXPECT_EQ(d.ESG_MR_Var->Cells(2, 3), "A_v1");
      // The scale row starts empty: OK is refused until it holds a register.
      TypeInto(d.E_New_Node_ID_Pri, "2");
      Press(d.Btn_OK);
      TypeCell(d.ESG_MR_Var, 1, 2, "0");
      Press(d.Btn_OK);  // register 10 is still used by the copied node
      TypeCell(d.ESG_MR_Var, 1, 1, "11");
      TypeInto(d.E_MR_NodeState, "40");
      Press(d.Btn_OK);
      return mrCancel;
    });
    Menu("Paste Node");
    // The pasted node keeps the copied description and variable, and only its address is taken
    // from the dialog.
    EXPECT_EQ(Tree(), (V{"M-Bus Network", "ID 1 - A", "VAR - A_v1", "ID 2 - A", "VAR - A_v1"}));
    ASSERT_EQ(f->Nodi_List.size(), 2u);
    // Node_State and PositionData come from the dialog, while the Enable flags are carried over
    // unchanged from the copy.
    const TNodo& pasted = *f->Nodi_List[1];
    EXPECT_EQ(pasted.Node_Pri, 2);
    EXPECT_EQ(pasted.Node_State, 40);
    EXPECT_EQ(pasted.Var_List[0]->PositionData, 11);
    EXPECT_EQ(pasted.Enable_NS, 1);
    EXPECT_EQ(pasted.Enable_AN, 1);
    EXPECT_TRUE(f->Is_Change);
  });
  // Exactly the two refusals appear, in the order the OK presses met them.
  ASSERT_EQ(boxes.Texts().size(), 2u);
  EXPECT_EQ(boxes.Texts()[0], "Error!! ModBus Register Scale must be between 0 and 59999");
  EXPECT_EQ(boxes.Texts()[1].rfind("Error!! ModBus Register already use in the Node \"A", 0), 0u);
}

TEST_F(NetworkWindow, APastedVariableGoesIntoTheSelectedNodeAndCancelAbandonsIt) {
  TNodoList nodes;
  nodes.push_back(Wired(1, "A", {10}));
  nodes.push_back(Wired(2, "B"));
  Network(std::move(nodes));
  Show([&] {
    Open(NodeItem(0));
    ClickItem(NodeItem(0)->Item(0));
    Menu("Copy Variable");
    ClickItem(NodeItem(1));
    {
      plat::ModalFormHook cancel([&](TForm& form) {
        EXPECT_EQ(form.Caption(), "New Variable");
        return mrCancel;
      });
      Menu("Paste Variable");
    }
    // A cancelled dialog adds nothing to node B.
    EXPECT_TRUE(f->Nodi_List[1]->Var_List.empty());
    plat::ModalFormHook dialog([&](TForm& form) {
      auto& d = static_cast<TFNewIDNode&>(form);
      // The register is set to 12, which differs from A's 10, and the scale row gets a value, so
      // the first OK is accepted.
      TypeCell(d.ESG_MR_Var, 1, 1, "12");
      TypeCell(d.ESG_MR_Var, 1, 2, "0");
      Press(d.Btn_OK);
      return mrCancel;
    });
    Menu("Paste Variable");
    EXPECT_EQ(Tree(), (V{"M-Bus Network", "ID 1 - A", "VAR - A_v1", "ID 2 - B", "VAR - A_v1"}));
    ASSERT_EQ(f->Nodi_List[1]->Var_List.size(), 1u);
    // The variable goes to the node selected before the paste, not to the node it was copied from.
    EXPECT_EQ(f->Nodi_List[1]->Var_List[0]->PositionData, 12);
  });
}

TEST_F(NetworkWindow, ImportReplacesTheFileAtOnceAndItsOwnFileChangesNothing) {
  TNodoList own;
  own.push_back(Wired(1, "Own"));
  Network(std::move(own));
  // dir is the base fixture's directory, so the second file lies beside the project file.
  const std::string other = (dir.path() / "other.xml").string();
  TNodoList theirs;
  theirs.push_back(Wired(7, "Theirs"));
  theirs.push_back(Wired(8, "More"));
  Network(std::move(theirs), other);
  std::string ownBytes, err;
  // The original bytes are kept to prove below that the file was replaced.
  ASSERT_TRUE(plat::ReadFileBytes(Path(), ownBytes, err, plat::read_limit::Project));

  std::string chosen;
  // Each file dialog is answered with whatever path chosen holds at that moment, without a user
  // picking a file.
  plat::FileDialogHook files([&](const plat::FileDialogCall& c, std::string& name) {
    EXPECT_EQ(c.Filter, "XML File (*.xml)|*.xml");
    name = chosen;
    return true;
  });
  plat::MessageBoxRecorder boxes({mrNo, mrYes});
  Show([&] {
    // Importing the project's own file asks nothing and changes nothing, so the two queued answers
    // go to the next two imports.
    chosen = Path();  // its own file: no question, no change
    Press(f->Btn_ImportNet);
    chosen = other;
    Press(f->Btn_ImportNet);  // No
    EXPECT_EQ(Tree(), (V{"M-Bus Network", "ID 1 - Own"}));
    Press(f->Btn_ImportNet);  // Yes
    EXPECT_EQ(Tree(), (V{"M-Bus Network", "ID 7 - Theirs", "ID 8 - More"}));
    // A replaced network drops the selection, and the import does not count as an unsaved change.
    EXPECT_EQ(f->IND_NODO, -1);
    EXPECT_FALSE(f->Is_Change);
  });
  EXPECT_EQ(boxes.Texts(), (V{"Do you really want to overwrite the existing M-Bus Network?",
                              "Do you really want to overwrite the existing M-Bus Network?"}));
  std::string now, theirBytes;
  ASSERT_TRUE(plat::ReadFileBytes(Path(), now, err, plat::read_limit::Project));
  ASSERT_TRUE(plat::ReadFileBytes(other, theirBytes, err, plat::read_limit::Project));
  // Import writes the project file at once. The Cancel that ends the window therefore cannot undo
  // it.
  EXPECT_EQ(now, theirBytes);  // kept although the window was cancelled
  EXPECT_NE(now, ownBytes);
}

// The sheets are made at their first showing: a language chosen before then
// is the one they show, with the menu and the tabs, as on a window re-texted.
TEST_F(NetworkWindow, ALanguageChosenBeforeTheFirstShowingTextsTheSheets) {
  namespace ids = txt::mbus_window;
  // The texts are replaced before Set_Lang and before the first Show, which is the order the
  // test's name describes.
  Lang_Texts[ids::Sheet_Nodes] = "Knoten";
  Lang_Texts[ids::Node_Enable] = "Knoten aktiv";
  // Key_1 + 15 is the sixteenth key label, shown in L_wMBus_K[15].
  Lang_Texts[ids::Key_1 + 15] = "S16";
  Lang_Texts[ids::MBus_Type_Wired] = "Draht";
  Lang_Texts[ids::Menu_Delete_Item] = "Entfernen";
  f->Set_Lang();
  Show([&] {
    EXPECT_EQ(f->ExTabSheet1->Caption(), "Knoten");
    EXPECT_EQ(f->CB_Node_En->Caption(), "Knoten aktiv");
    EXPECT_EQ(f->L_wMBus_K[15]->Caption(), "S16");
    EXPECT_EQ(f->CB_MBus_Type->Text(), "Draht");  // wired, as creation leaves it
    EXPECT_EQ(f->DeleteItem1->Caption, "Entfernen");
  });
}

TEST_F(NetworkWindow, SheetRulesFollowTheUsersChoices) {
  Show([&] {
    Tab(f->ExTabSheet2);
    TypeInto(f->E_TP_Year, "100");
    // Each later field shows one more than the one before it: year 100 gives month 101, day 102,
    // hour 103, minute 104 and second 105.
    EXPECT_EQ(f->ST_TP_Month->Caption() + f->ST_TP_Day->Caption() + f->ST_TP_Hour->Caption() +
                  f->ST_TP_Min->Caption() + f->ST_TP_Sec->Caption(),
              "101102103104105");
    // A year that is not a number leaves the derived captions at 0.
    TypeInto(f->E_TP_Year, "ab");
    EXPECT_EQ(f->ST_TP_Sec->Caption(), "0");

    f->CB_Float->SetChecked(true);
    // Choosing dimension 7 both clears and disables the float box. Choosing 2 afterwards enables
    // it again but does not restore the check.
    f->CB_Var_Dim->UserSelect(7);
    EXPECT_FALSE(f->CB_Float->Checked());
    EXPECT_FALSE(f->CB_Float->Enabled());
    f->CB_Var_Dim->UserSelect(2);
    EXPECT_TRUE(f->CB_Float->Enabled());
    EXPECT_FALSE(f->CB_Float->Checked());

    Tab(f->ExTabSheet1);
    EXPECT_TRUE(f->RB_ID_Primary->Visible());
    EXPECT_FALSE(f->P_wMBus_Node->Visible());
    // Index 0 is the wM-Bus entry, which swaps the primary ID and access number controls for the
    // wireless panel.
    f->CB_MBus_Type->UserSelect(0);  // wM-Bus
    EXPECT_FALSE(f->RB_ID_Primary->Visible());
    EXPECT_FALSE(f->CB_Access_Number->Visible());
    EXPECT_TRUE(f->P_wMBus_Node->Visible());
    EXPECT_TRUE(f->E_MSD_Length->Visible());
    // The comparison means the add button's top is at or below the panel's bottom edge, so the
    // button is not hidden behind the panel.
    EXPECT_GT(f->btn_Add_Node->Top(), f->P_wMBus_Node->Top() + f->P_wMBus_Node->Height() - 1);
  });
  // This is checked after Show, when the window has been laid out.
  EXPECT_GT(f->CB_VIFE->DroppedWidth(), f->CB_VIFE->Width());  // the long VIFE texts fit
}

// Every shown control of each layout lies wholly on its sheet, the wireless
// panel's own controls included, so nothing needs a larger window.
TEST_F(NetworkWindow, EveryLayoutFitsOnItsSheet) {
  // Checks that every visible control starts at or below the sheet's top and ends inside its
  // client width and height. The offsets add up the positions of parents, and the walk goes into
  // the wireless panel only, since the sheets' other children are checked as whole controls.
  std::function<void(const TWinControl*, int, int, const std::string&)> onSheet =
      [&](const TWinControl* parent, int dx, int dy, const std::string& layout) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
          const TControl* c = parent->Controls(i);
          if (!c->Visible()) continue;
          const int left = dx + c->Left(), top = dy + c->Top();
          // The sheet is chosen by which one is visible at the moment of the check.
          const TWinControl* sheet = f->ExTabSheet1->Visible() ? f->ExTabSheet1 : f->ExTabSheet2;
          EXPECT_GE(top, 0) << layout << " " << c->Name;
          EXPECT_LE(top + c->Height(), sheet->ClientHeight()) << layout << " " << c->Name;
          EXPECT_LE(left + c->Width(), sheet->ClientWidth()) << layout << " " << c->Name;
          if (c == f->P_wMBus_Node) onSheet(f->P_wMBus_Node, left, top, layout);
        }
      };
  TNodoList nodes;
  nodes.push_back(Wired(3, "Heat", {10}));
  nodes.push_back(Wired(4, "Cold", {10}));
  // The second node's list type is set so that its variable brings up the layout named "by
  // position" below.
  nodes.back()->Var_List_Type = 1;
  Network(std::move(nodes));
  Show([&] {
    // Both nodes are opened so their variable items have rectangles for ClickItem.
    Open(NodeItem(0));
    Open(NodeItem(1));
    Tab(f->ExTabSheet1);
    onSheet(f->ExTabSheet1, 0, 0, "wired");
    f->CB_MBus_Type->UserSelect(0);
    ASSERT_TRUE(f->P_wMBus_Node->Visible());
    onSheet(f->ExTabSheet1, 0, 0, "wireless");
    EXPECT_TRUE(f->btn_Add_Node->Visible());
    ClickItem(NodeItem(0)->Item(0));
    ASSERT_EQ(f->ExPageControl1->ActivePage(), f->ExTabSheet2);
    onSheet(f->ExTabSheet2, 0, 0, "by type");
    ClickItem(NodeItem(1)->Item(0));
    ASSERT_TRUE(f->E_Position->Visible());
    onSheet(f->ExTabSheet2, 0, 0, "by position");
  });
}

TEST_F(NetworkWindow, AFailedWriteKeepsTheWindowOpenWithItsNetwork) {
  TNodoList nodes;
  nodes.push_back(Wired(1, "A"));
  Network(std::move(nodes));
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(Show([&] {
              // Removing the directory makes the write on OK fail.
              std::filesystem::remove_all(dir.path());
              Press(f->Btn_OK);
              EXPECT_EQ(boxes.Calls.size(), 1u);
              // The failure is reported in one box, and the window stays open with nothing lost.
              EXPECT_EQ(f->ModalResult(), mrNone);
              EXPECT_EQ(f->Nodi_List.size(), 1u);
              EXPECT_EQ(Tree(), (V{"M-Bus Network", "ID 1 - A"}));
            }),
            mrCancel);
}

}  // namespace
