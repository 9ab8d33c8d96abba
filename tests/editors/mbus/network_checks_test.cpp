/*
 * Drives the TMBusNetworkChecks validators with the editor's node and variable panel fields and
 * asserts the exact error boxes they raise. Each test builds a small node list in the fixture and
 * may set the checker's IND_NODO and IND_VAR selection. It then calls a check inside a message-box
 * recorder and asserts both the recorded texts, compared by number with the default English texts,
 * and the check's answer. The case tables start from fields that pass and change one or two of
 * them, so each row pins one rule: a range limit, a hidden field being ignored, or two fields
 * sharing a Modbus register.
 */
#include "editors/mbus/mbus_network_checks.h"

#include "platform/ui/test_hooks.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "tests/editors/mbus/mbus_test_support.h"

namespace {

// The built-in English text.
std::string T(int index) { return Lang_Text(index); }

// The checker is built from this fixture's node list. Nodes added later by a test are seen by
// every check that follows.
class NetworkChecks : public MBusTest {
 protected:
  TNodoList nodes;
  // Declared after nodes so the list already exists when checks is built from it.
  TMBusNetworkChecks checks{nodes};
  // Copied when the fixture is constructed, before SetUp replaces the texts, so TearDown can put
  // back the texts the process had.
  std::vector<std::string> saved = Lang_Texts;

  void SetUp() override {
    MBusTest::SetUp();
    // Loads the built-in texts so that T(n) and the texts inside the boxes come from the same
    // table.
    Load_Default_Texts();
  }
  void TearDown() override {
    // Restored before the base TearDown, which then clears the slave lists and the locale
    // override.
    Lang_Texts = saved;
    MBusTest::TearDown();
  }
  // Appends a node owned by the list and returns a reference to it. The reference stays valid as
  // more nodes are added because each node sits behind its own unique_ptr. Type 1 is used for
  // wired nodes and 0 for wireless ones throughout these tests. An enable of 0 makes the node hold
  // no register.
  TNodo& addNode(const std::string& description, int type, int primary, int enable = 1) {
    auto n = std::make_unique<TNodo>();
    n->Description = description;
    n->MBus_Type = uint8_t(type);
    n->Node_Pri = primary;
    n->Enable = uint8_t(enable);
    nodes.push_back(std::move(n));
    return *nodes.back();
  }
  // PositionData is the Modbus register the clash checks compare. A variable added with enable
  // false holds no register.
  TVariabile& addVar(TNodo& n, const std::string& description, int reg, bool enable = true) {
    auto v = std::make_unique<TVariabile>();
    v->Description = description;
    v->PositionData = reg;
    v->Enable = enable;
    n.Var_List.push_back(std::move(v));
    return *n.Var_List.back();
  }
  // The texts of the boxes `check` shows, and its answer.
  template <class F>
  std::vector<std::string> boxes(F check, bool& result) {
    // Records every box shown while check runs. Each must be an error box, so any other kind fails
    // the test.
    plat::MessageBoxRecorder recorder;
    result = check();
    for (const auto& c : recorder.Calls) EXPECT_EQ(c.Type, mtError);
    return recorder.Texts();
  }
  std::vector<std::string> nodeBoxes(const TNodePanelFields& f, bool& result) {
    return boxes([&] { return checks.Controllo_Dati_New_Nodo(f); }, result);
  }
  // newvar tells the check whether the fields describe a new variable or the selected one being
  // changed; only a changed one may keep its own register.
  std::vector<std::string> varBoxes(const TVariablePanelFields& f, bool& result, bool newvar = true) {
    return boxes([&] { return checks.Controllo_Dati_New_Var(f, newvar); }, result);
  }
  static TNodePanelFields wired(const std::string& primary) {
    // Only the primary address is set. The first case of NodeFieldRanges shows that the other
    // defaults pass.
    TNodePanelFields f;
    f.E_New_Node_ID_Pri = primary;
    return f;
  }
  static TNodePanelFields wireless() {
    TNodePanelFields f;
    // Item 0 selects the wireless type. The values that follow, such as address 4294967295,
    // version 255 and key bytes 255, pass as they stand; the cases show that one more than the
    // address, version or a key byte is refused.
    f.MBus_Type_Item = 0;
    f.E_wMBus_ManID = "0x0443", f.E_wMBus_Add = "4294967295", f.E_wMBus_Ver = "255", f.E_wMBus_DevType = "0";
    f.E_wMBus_NodeState = "0", f.E_wMBus_Ident = "0", f.E_wMBus_RSSI = "0", f.E_wMBus_Access_Number = "0";
    for (auto& k : f.E_wMBus_K) k = "255";
    return f;
  }
  static TVariablePanelFields variable(const std::string& reg) {
    TVariablePanelFields f;
    // A plain variable at register reg, with storage number, tariff and position at values that
    // pass.
    f.E_Var_MR = reg, f.E_Sto_Num = "0", f.E_Tariff = "0", f.E_Position = "1";
    return f;
  }
};

// Each case starts from a passing wired node at primary address 255, or from wireless(), applies
// its change and expects exactly one box with the given text or none. The rows give these bounds:
// primary 0 to 255, secondary up to 99999999, and MSD length plus offset at most 241. The sixteen
// key bytes get texts 1849 to 1864, so key 16 is 1849 + 15. Two node fields set to the same
// register clash, but both at 0 pass.
TEST_F(NetworkChecks, NodeFieldRanges) {
  struct Case {
    std::function<void(TNodePanelFields&)> change;
    bool wirelessNode;
    int text;  // 0: accepted
  } cases[] = {
      {[](auto&) {}, false, 0},
      {[](auto& f) { f.E_New_Node_ID_Pri = ""; }, false, 1875},
      {[](auto& f) { f.E_New_Node_ID_Pri = "256"; }, false, 1875},
      {[](auto& f) { f.Primary_ID_Node = false, f.E_New_Node_ID_Sec = "99999999"; }, false, 0},
      {[](auto& f) { f.Primary_ID_Node = false, f.E_New_Node_ID_Sec = "100000000"; }, false, 1876},
      {[](auto& f) { f.CB_Node_State = true, f.E_Node_State = "1537"; }, false, 1877},
      {[](auto& f) { f.E_Node_State = "1537"; }, false, 0},  // not ticked: not read
      {[](auto& f) { f.CB_Node_State = f.CB_Ident_Num = true, f.E_Node_State = f.E_Iden = "0"; }, false, 0},
      {[](auto& f) { f.CB_Node_State = f.CB_Ident_Num = true, f.E_Node_State = f.E_Iden = "5"; }, false,
       1879},
      {[](auto& f) { f.CB_Manu_Spec_Data = true, f.E_Manu_Spec_Data = "x"; }, false, 1880},
      {[](auto& f) { f.CB_Ident_Num = f.CB_Manu_Spec_Data = true, f.E_Iden = f.E_Manu_Spec_Data = "9"; },
       false, 1881},
      {[](auto& f) { f.CB_Manu_Spec_Data = true, f.E_Manu_Spec_Data = "0"; }, false, 0},
      {[](auto& f) { f.CB_Manu_Spec_Data = true, f.E_Manu_Spec_Data = "9", f.E_MSD_Offset = "0"; }, false,
       1883},
      {[](auto& f) {
         f.CB_Manu_Spec_Data = true, f.E_Manu_Spec_Data = "9", f.E_MSD_Length = "241", f.E_MSD_Offset = "241";
       },
       false, 1884},
      {[](auto& f) {
         // Length 200 plus offset 42 is 242, one past the 241 that the next case meets with offset
         // 41.
         f.CB_Manu_Spec_Data = true, f.E_Manu_Spec_Data = "9", f.E_MSD_Length = "200", f.E_MSD_Offset = "42";
       },
       false, 1885},
      {[](auto& f) {
         f.CB_Manu_Spec_Data = true, f.E_Manu_Spec_Data = "9", f.E_MSD_Length = "200", f.E_MSD_Offset = "41";
       },
       false, 0},
      {[](auto& f) { f.CB_Access_Number = true, f.E_Access_Number = "-1"; }, false, 1886},
      {[](auto& f) {
         f.CB_Access_Number = f.CB_Manu_Spec_Data = true, f.E_Access_Number = "9", f.E_Manu_Spec_Data = "9",
         f.E_MSD_Length = "1", f.E_MSD_Offset = "0";
       },
       false, 1889},
      {[](auto&) {}, true, 0},
      {[](auto& f) { f.E_wMBus_ManID = "0x10000"; }, true, 1845},
      {[](auto& f) { f.E_wMBus_Add = "4294967296"; }, true, 1846},
      {[](auto& f) { f.E_wMBus_Ver = "256"; }, true, 1847},
      {[](auto& f) { f.E_wMBus_DevType = ""; }, true, 1848},
      {[](auto& f) { f.E_wMBus_K[0] = "256"; }, true, 0},  // no key: the bytes are not read
      {[](auto& f) { f.CB_wMBus_EnKey = true, f.E_wMBus_K[0] = "256"; }, true, 1849},
      {[](auto& f) { f.CB_wMBus_EnKey = true, f.E_wMBus_K[15] = "-1"; }, true, 1864},
      {[](auto& f) { f.E_wMBus_NodeState = "60000"; }, true, 1865},
      {[](auto& f) { f.E_wMBus_Access_Number = ""; }, true, 1868},
      {[](auto& f) { f.E_wMBus_NodeState = f.E_wMBus_Ident = "7"; }, true, 1869},
      {[](auto& f) { f.E_wMBus_RSSI = f.E_wMBus_Access_Number = "59999"; }, true, 1874},
      {[](auto& f) { f.CB_Access_Number = true, f.E_Access_Number = "-1"; }, true, 0},  // hidden for wireless
      {[](auto& f) { f.E_wMBus_Ident = "60000"; }, true, 1866},
      {[](auto& f) { f.E_wMBus_RSSI = "a"; }, true, 1867},
      {[](auto& f) { f.E_wMBus_Ident = f.E_wMBus_RSSI = "3"; }, true, 1870},
      {[](auto& f) { f.E_wMBus_Ident = f.E_wMBus_Access_Number = "3"; }, true, 1871},
      {[](auto& f) { f.E_wMBus_NodeState = f.E_wMBus_RSSI = "3"; }, true, 1872},
      {[](auto& f) { f.E_wMBus_NodeState = f.E_wMBus_Access_Number = "3"; }, true, 1873},
      {[](auto& f) { f.E_wMBus_NodeState = "3", f.CB_Manu_Spec_Data = true, f.E_Manu_Spec_Data = "3"; }, true,
       1882},
      {[](auto& f) { f.CB_Ident_Num = true, f.E_Iden = "1537"; }, false, 1878},
      {[](auto& f) { f.CB_Ident_Num = f.CB_Access_Number = true, f.E_Iden = f.E_Access_Number = "8"; }, false,
       1887},
      {[](auto& f) { f.CB_Node_State = f.CB_Access_Number = true, f.E_Node_State = f.E_Access_Number = "8"; },
       false, 1888},
  };
  // Counts the cases so a failed expectation names its row of the table.
  int row = 0;
  for (const Case& c : cases) {
    // Every case starts from fresh fields, so no change carries over to the next row.
    TNodePanelFields f = c.wirelessNode ? wireless() : wired("255");
    c.change(f);
    bool result = false;
    const auto texts = nodeBoxes(f, result);
    // The check answers true only when it showed no box.
    EXPECT_EQ(result, c.text == 0) << "row " << row;
    EXPECT_EQ(texts, c.text ? std::vector<std::string>{T(c.text)} : std::vector<std::string>{})
        << "row " << row;
    ++row;
  }
}

// Meter 1 is a wired node at address 5. Radio is a wireless node whose Node_Pri is 6, and it holds
// one variable.
TEST_F(NetworkChecks, NodeAddresses) {
  addNode("Meter 1", 1, 5);
  TNodo& wirelessNode = addNode("Radio", 0, 6);
  addVar(wirelessNode, "V", 10);
  // Starts true so the check itself must turn it false.
  bool result = true;
  // Another wired node with the address: the box, and the later checks still run.
  auto f = wired("5");
  f.CB_Node_State = true, f.E_Node_State = "2000";
  // The address clash 1892 comes first, and the node-state range error 1877 still follows in the
  // same call.
  EXPECT_EQ(nodeBoxes(f, result), (std::vector<std::string>{T(1892), T(1877)}));
  EXPECT_FALSE(result);
  EXPECT_EQ(nodeBoxes(wired("5"), result), std::vector<std::string>{T(1892)});
  EXPECT_FALSE(result);
  // A wireless node's address field is not compared...
  EXPECT_TRUE(nodeBoxes(wired("6"), result).empty());
  EXPECT_TRUE(result);
  // ...unless one of its variables is selected: then a new node is being added.
  checks.IND_NODO = 1, checks.IND_VAR = 0;
  // With a variable of Radio selected, the same address 6 now clashes, reported with 1891 rather
  // than 1892.
  EXPECT_EQ(nodeBoxes(wired("6"), result), std::vector<std::string>{T(1891)});
  // Changing the selected node without changing its address.
  checks.IND_NODO = 0, checks.IND_VAR = -1;
  // Node 0 selected and no variable: Meter 1 keeping its own address 5 is no clash.
  EXPECT_TRUE(nodeBoxes(wired("5"), result).empty());
  EXPECT_TRUE(result);
  // A wireless node is not checked for its address at all.
  checks.IND_NODO = -1;
  EXPECT_TRUE(nodeBoxes(wireless(), result).empty());
  // The paste dialog compares every node.
  EXPECT_EQ(boxes([&] { return checks.Check_Node_ID2(6, 0); }, result), std::vector<std::string>{T(1890)});
  EXPECT_FALSE(result);
  // Radio holds address 6 and sits at index 1. With 1 as the second argument the same address
  // shows no box.
  EXPECT_TRUE(boxes([&] { return checks.Check_Node_ID2(6, 1); }, result).empty());
}

// Each case changes one field of a passing variable. Register 0 and 1537 are refused, as are a
// storage number of 4294967296 and a tariff of $100000 written in $ hex. A length of 192 is
// refused only when Dimension_Item is 7, a year of 59996 only for a time point, and a position of
// 513. Type_Of_Data_Item 20 makes the variable a time point, and CB_TP_MR enables its year field.
TEST_F(NetworkChecks, VariableFieldRanges) {
  struct Case {
    std::function<void(TVariablePanelFields&)> change;
    int text;
  } cases[] = {
      {[](auto&) {}, 0},
      {[](auto& f) { f.E_Var_MR = "0"; }, 1835},
      {[](auto& f) { f.E_Var_MR = "1537"; }, 1835},
      {[](auto& f) { f.E_Sto_Num = ""; }, 1838},
      {[](auto& f) { f.E_Sto_Num = "4294967295"; }, 0},
      {[](auto& f) { f.E_Sto_Num = "4294967296"; }, 1838},
      {[](auto& f) { f.E_Tariff = "$FFFFF"; }, 0},
      {[](auto& f) { f.E_Tariff = "$100000"; }, 1839},
      {[](auto& f) { f.E_Length = "192"; }, 0},  // only for variable length
      {[](auto& f) { f.Dimension_Item = 7, f.E_Length = "192"; }, 1840},
      {[](auto& f) { f.CB_TP_MR = true, f.E_TP_Year = "0"; }, 0},  // only for a time point
      {[](auto& f) { f.Type_Of_Data_Item = 20, f.CB_TP_MR = true, f.E_TP_Year = "59996"; }, 1841},
      {[](auto& f) { f.Type_Of_Data_Item = 20, f.CB_TP_MR = true, f.E_TP_Year = "5"; }, 1842},
      {[](auto& f) { f.Type_Of_Data_Item = 20, f.CB_TP_MR = true, f.E_TP_Year = "10", f.E_Var_MR = "15"; },
       1842},
      {[](auto& f) { f.Type_Of_Data_Item = 20, f.CB_TP_MR = true, f.E_TP_Year = "10", f.E_Var_MR = "16"; },
       0},
      {[](auto& f) { f.E_Position = ""; }, 1844},
      {[](auto& f) { f.E_Position = "513"; }, 1844},
  };
  int row = 0;
  for (const Case& c : cases) {
    // Register 5 is the value register. A time point at year 5 covers 5 to 10 and clashes with it
    // (1842), and year 10 covers 10 to 15, so register 15 clashes while 16 does not.
    TVariablePanelFields f = variable("5");
    c.change(f);
    bool result = false;
    const auto texts = varBoxes(f, result);
    EXPECT_EQ(result, c.text == 0) << "row " << row;
    EXPECT_EQ(texts, c.text ? std::vector<std::string>{T(c.text)} : std::vector<std::string>{})
        << "row " << row;
    ++row;
  }
}

// Meter 1 uses 50 and 51 for node state and ident, and Volume holds 20. Off is a disabled variable
// at 30, Off node a disabled node whose Energy sits at 40, and Radio keeps its RSSI at 60. A new
// variable on a held register gets a box that puts the owner's name between two texts, or the
// node's and variable's names among three.
TEST_F(NetworkChecks, RegistersUsedOnce) {
  TNodo& meter = addNode("Meter 1", 1, 1);
  meter.Node_State = 50;
  meter.Ident_Num = 51;
  addVar(meter, "Volume", 20);
  addVar(meter, "Off", 30, false);
  TNodo& off = addNode("Off node", 1, 2, 0);
  addVar(off, "Energy", 40);
  TNodo& radio = addNode("Radio", 0, 3);
  radio.RSSI = 60;
  bool result = false;
  const std::string nodeMsg = T(1787) + "Meter 1" + T(1788);
  // Pins the English wording, so T(1787) and T(1788) are the two halves around the node name.
  EXPECT_EQ(nodeMsg, "Error!! ModBus Register already use in the Node \"Meter 1\" (Node State)");
  EXPECT_EQ(varBoxes(variable("50"), result), std::vector<std::string>{nodeMsg});
  EXPECT_EQ(varBoxes(variable("51"), result), std::vector<std::string>{T(1789) + "Meter 1" + T(1790)});
  EXPECT_EQ(varBoxes(variable("60"), result), std::vector<std::string>{T(1791) + "Radio" + T(1792)});
  EXPECT_EQ(varBoxes(variable("20"), result),
            std::vector<std::string>{"Error!! ModBus Register already use in the Node \"Meter 1\", Variable "
                                     "\"Volume\" (Modbus Register)"});
  EXPECT_FALSE(result);
  // Disabled variables and nodes hold no register; nor does register 0.
  for (const char* reg : {"30", "40", "21"}) {
    // Registers 30 and 40 belong only to disabled owners and 21 to none, so each passes.
    EXPECT_TRUE(varBoxes(variable(reg), result).empty()) << reg;
    EXPECT_TRUE(result);
  }
  // Changing the selected variable without changing its register.
  checks.IND_NODO = 0, checks.IND_VAR = 0;
  // With Volume selected and newvar false, its own register 20 passes. The same fields as a new
  // variable clash with Volume.
  EXPECT_TRUE(varBoxes(variable("20"), result, false).empty());
  EXPECT_FALSE(varBoxes(variable("20"), result, true).empty());
  // A new time point whose six registers reach the node state.
  auto tp = variable("100");
  tp.Type_Of_Data_Item = 20, tp.CB_TP_MR = true, tp.E_TP_Year = "45";
  // Year 45 spans registers 45 to 50 and reaches Meter 1's node state at 50. Year 44 spans 44 to
  // 49 and is free.
  EXPECT_EQ(varBoxes(tp, result), std::vector<std::string>{T(1799) + "Meter 1" + T(1800)});
  tp.E_TP_Year = "44";
  EXPECT_TRUE(varBoxes(tp, result).empty());
}

// The paste dialog also hands over a scale register S.
TEST_F(NetworkChecks, ScaleAndTimePointRulesOfTheNodes) {
  // Meter 1 holds 50 and 51, Radio's RSSI holds 70, and Clock holds value register 80 plus time
  // point 90 to 95. The cases keep M at 1 and set either S or the time point year T.
  TNodo& meter = addNode("Meter 1", 1, 1);
  meter.Node_State = 50, meter.Ident_Num = 51;
  TNodo& radio = addNode("Radio", 0, 2);
  radio.RSSI = 70;
  TVariabile& clock = addVar(radio, "Clock", 80);
  clock.TP_Mod_Regs = true, clock.TP_Mod_Year = 90;
  struct Case {
    int M, S, T, first;
    const char* node;
    const char* var;
  } cases[] = {
      {1, 50, 0, 1793, "Meter 1", nullptr}, {1, 51, 0, 1795, "Meter 1", nullptr},
      {1, 70, 0, 1797, "Radio", nullptr},   {1, 0, 46, 1799, "Meter 1", nullptr},
      {1, 0, 51, 1801, "Meter 1", nullptr}, {1, 0, 65, 1803, "Radio", nullptr},
      {1, 80, 0, 1814, "Radio", "Clock"},   {1, 95, 0, 1820, "Radio", "Clock"},
      {1, 96, 0, 0, nullptr, nullptr},      {1, 0, 52, 0, nullptr, nullptr},
  };
  // Worked spans: T 46 covers 46 to 51 and reaches both 50 and 51, yet only the node-state text
  // 1799 shows. T 51 hits only the ident (1801). T 65 covers 65 to 70 and ends on RSSI. S 95 is
  // Clock's last time-point register, while 96 and T 52 (52 to 57) are free.
  for (const Case& c : cases) {
    bool result = false;
    const auto texts = boxes([&] { return checks.Check_Registers(c.M, c.S, c.T, true); }, result);
    // A clash makes Check_Registers answer true, the opposite of the panel checks.
    EXPECT_EQ(result, c.first != 0) << c.first;
    // The texts come in runs: first and first + 1 surround the node name, and first + 2 follows
    // the variable name when a variable owns the register, as in 1814, 1815 and 1816 for Clock.
    if (!c.first) EXPECT_TRUE(texts.empty());
    else if (!c.var) EXPECT_EQ(texts, std::vector<std::string>{T(c.first) + c.node + T(c.first + 1)});
    else
      EXPECT_EQ(texts,
                std::vector<std::string>{T(c.first) + c.node + T(c.first + 1) + c.var + T(c.first + 2)});
  }
}

// A time point takes six registers, Y to Y + 5, and every rule tests all of them.
TEST_F(NetworkChecks, TimePointSpans) {
  // Clock is an existing time point at year 100, so it holds registers 100 to 105. Flow is a plain
  // variable at 14.
  TNodo& meter = addNode("Meter 1", 1, 1);
  TVariabile& clock = addVar(meter, "Clock", 500);
  clock.TP_Mod_Regs = true;
  clock.TP_Mod_Year = 100;
  addVar(meter, "Flow", 14);
  bool result = false;
  // A plain new variable on any of 100 to 105 falls inside Clock's span (1811). 99 and 106, just
  // outside it, pass.
  for (int reg = 99; reg <= 106; ++reg) {
    const auto texts = varBoxes(variable(std::to_string(reg)), result);
    if (reg >= 100 && reg <= 105)
      EXPECT_EQ(texts, std::vector<std::string>{T(1811) + "Meter 1" + T(1812) + "Clock" + T(1813)}) << reg;
    else EXPECT_TRUE(texts.empty()) << reg;
  }
  // A new time point at t spans t to t + 5. From 95 to 100 it reaches Clock's first register, so
  // 95 gives 95 to 100 (1829). From 101 to 105 it starts inside Clock's span (1832). 93, 94, 106
  // and 107 miss it.
  for (int t = 93; t <= 107; ++t) {
    auto f = variable("1000");
    f.Type_Of_Data_Item = 20, f.CB_TP_MR = true, f.E_TP_Year = std::to_string(t);
    const auto texts = varBoxes(f, result);
    int expected = t >= 95 && t <= 100 ? 1829 : t >= 101 && t <= 105 ? 1832 : 0;
    if (expected)
      EXPECT_EQ(texts, std::vector<std::string>{T(expected) + "Meter 1" + T(expected + 1) + "Clock" +
                                                T(expected + 2)})
          << t;
    else EXPECT_TRUE(texts.empty()) << t;
  }
  // Another variable's value register inside a new time point T .. T + 5.
  for (int t : {9, 10, 14}) {
    // Years 9, 10 and 14 give spans 9 to 14, 10 to 15 and 14 to 19, each holding Flow's register
    // 14.
    auto f = variable("1000");
    f.Type_Of_Data_Item = 20, f.CB_TP_MR = true, f.E_TP_Year = std::to_string(t);
    EXPECT_EQ(varBoxes(f, result), std::vector<std::string>{T(1823) + "Meter 1" + T(1824) + "Flow" + T(1825)})
        << t;
  }
  // Year 15 spans 15 to 20 and year 8 spans 8 to 13, both just clear of 14.
  auto f = variable("1000");
  f.Type_Of_Data_Item = 20, f.CB_TP_MR = true, f.E_TP_Year = "15";
  EXPECT_TRUE(varBoxes(f, result).empty());
  f.E_TP_Year = "8";
  EXPECT_TRUE(varBoxes(f, result).empty());
}

}  // namespace

// Every text the user types into the sheets is one line: a tab, a line break
// or another control character is refused, naming the node (and the variable's
// place in it) and the field; the wireless fields count only on a wireless node.
TEST_F(NetworkChecks, TypedTextsAreOneLine) {
  // The expected box: the node, and the variable's place when there is one, followed by the
  // one-line message naming the field.
  auto refused = [&](const std::string& where, const std::string& field) {
    return where + Lang_Text_Strings(txt::table_rows::Msg_Control_Char, {field});
  };
  // Pins the English template once so every row below can be built with refused.
  ASSERT_EQ(
      refused("Error!! Node \"ID 5\"", "Description"),
      "Error!! Node \"ID 5\"!! Description must be one line, without tabs, line breaks or other control "
      "characters");
  // The first row has non-ASCII letters and symbols but no control character, and passes. Tab,
  // line breaks, DEL and a control character encoded in two UTF-8 bytes are refused.
  struct NodeCase {
    std::function<void(TNodePanelFields&)> change;
    bool wirelessNode;
    std::string text;  // empty: accepted
  } nodeCases[] = {
      {[](auto& f) { f.E_New_Node_Desc = "Zähler °C – Keller"; }, false, ""},
      {[](auto& f) { f.E_New_Node_Desc = "Pump\tA"; }, false,
       refused("Error!! Node \"ID 5\"", "Description")},
      {[](auto& f) { f.E_New_Node_Desc = "Pump\r\n"; }, true,
       refused("Error!! Node \"wM-Bus Node - Address 4294967295\"", "Description")},
      {[](auto& f) { f.E_New_Node_Desc = "Pump\x7f"; }, false,
       refused("Error!! Node \"ID 5\"", "Description")},
      {[](auto& f) { f.E_New_Node_Desc = "Pump\xC2\x85"; }, false,
       refused("Error!! Node \"ID 5\"", "Description")},
      // Hidden on a wired node: neither shown nor typed there.
      {[](auto& f) { f.E_wMBus_ManID = "\t1"; }, false, ""},
      {[](auto& f) { f.E_wMBus_ManID = "\t1"; }, true,
       refused("Error!! Node \"wM-Bus Node - Address 4294967295\"", "Manufacturer ID")},
      // The number reads past a leading tab; the text would be stored with it.
      {[](auto& f) { f.E_wMBus_Add = "\t16"; }, true,
       refused("Error!! Node \"wM-Bus Node - Address 16\"", "Address")},
      {[](auto& f) { f.E_wMBus_Ver = "\t1"; }, true,
       refused("Error!! Node \"wM-Bus Node - Address 4294967295\"", "Version")},
      {[](auto& f) { f.E_wMBus_DevType = "\t1"; }, true,
       refused("Error!! Node \"wM-Bus Node - Address 4294967295\"", "Device Type")},
      // A key is stored also while keys are off.
      {[](auto& f) { f.E_wMBus_K[15] = "1\x1b"; }, true,
       refused("Error!! Node \"wM-Bus Node - Address 4294967295\"", "Key 16")},
  };
  int row = 0;
  for (const NodeCase& c : nodeCases) {
    // Wired nodes use address 5, so they are named ID 5. Wireless ones are named by their address
    // text, 4294967295 from wireless().
    TNodePanelFields f = c.wirelessNode ? wireless() : wired("5");
    // Keys are off in every row, so the Key 16 row shows that key texts are checked regardless.
    f.CB_wMBus_EnKey = false;
    c.change(f);
    bool result = false;
    const auto texts = nodeBoxes(f, result);
    EXPECT_EQ(result, c.text.empty()) << "row " << row;
    EXPECT_EQ(texts, c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text})
        << "row " << row;
    ++row;
  }

  // Variables: a new one is named by the place it takes, a changed one by its own.
  TNodo& wiredNode = addNode("Meter", 1, 7);
  // Flow is variable 1 of node 0, at register 100.
  addVar(wiredNode, "Flow", 100).VIF_ASCII = "k\tWh";  // a meter's unit as a scan wrote it
  TNodo& radio = addNode("Radio", 0, 0);
  // Radio is node 1, has no variables and is named by this address text.
  radio.wMBus_Add = "0x10";
  // Type 21 is the VIF-in-ASCII type, the only one whose unit text is checked. A changed variable
  // passes while the text equals what Flow already holds, and one added space makes it checked.
  struct VarCase {
    int node;
    bool newvar;
    std::function<void(TVariablePanelFields&)> change;
    std::string text;
  } varCases[] = {
      {0, true, [](auto& f) { f.E_New_Var_Desc = "Volume m³"; }, ""},
      {0, true, [](auto& f) { f.E_New_Var_Desc = "Volume\n"; },
       refused("Error!! Node \"ID 7\", Variable 2", "Description")},
      {1, true, [](auto& f) { f.E_New_Var_Desc = "Volume\n"; },
       refused("Error!! Node \"wM-Bus Node - Address 0x10\", Variable 1", "Description")},
      {0, false, [](auto& f) { f.E_New_Var_Desc = "Flow\t"; },
       refused("Error!! Node \"ID 7\", Variable 1", "Description")},
      // The unit text counts only for its type of data, and a meter's own text
      // left as it stands passes: the user must be able to change the rest.
      {0, true, [](auto& f) { f.Type_Of_Data_Item = 21, f.E_VIF_ASCII = "k\tWh"; },
       refused("Error!! Node \"ID 7\", Variable 2", "VIF ASCII String")},
      {0, true, [](auto& f) { f.Type_Of_Data_Item = 3, f.E_VIF_ASCII = "k\tWh"; }, ""},
      {0, false, [](auto& f) { f.Type_Of_Data_Item = 21, f.E_VIF_ASCII = "k\tWh"; }, ""},
      {0, false, [](auto& f) { f.Type_Of_Data_Item = 21, f.E_VIF_ASCII = "k\tWh "; },
       refused("Error!! Node \"ID 7\", Variable 1", "VIF ASCII String")},
  };
  row = 0;
  for (const VarCase& c : varCases) {
    checks.IND_NODO = c.node;
    // IND_VAR -1 marks a new variable, while 0 selects Flow for change.
    checks.IND_VAR = c.newvar ? -1 : 0;
    // New variables take register 5, free on both nodes. A changed one keeps Flow's register 100,
    // so no register clash is shown.
    TVariablePanelFields f = variable(c.newvar ? "5" : "100");
    c.change(f);
    bool result = false;
    const auto texts = varBoxes(f, result, c.newvar);
    EXPECT_EQ(result, c.text.empty()) << "row " << row;
    EXPECT_EQ(texts, c.text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.text})
        << "row " << row;
    ++row;
  }
}
