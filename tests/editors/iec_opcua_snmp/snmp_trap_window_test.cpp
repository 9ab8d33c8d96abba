// The SNMP agent object tables: their file, the numbering of the enabled
// rows, the rules of both tables and the unique descriptions with their exact
// messages, and the window used with real clicks and keys.
#include "editors/iec_opcua_snmp/snmp_trap_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/project_window.h"

namespace {

using Changes = std::map<int, std::string>;

class SnmpTrap : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    f.DoCreate();
  }
  void Write(const std::string& text) { ProjectWindowTest::Write(kFile_SNMP_Trap, text); }
  std::string Read() { return ProjectWindowTest::Read(kFile_SNMP_Trap); }
  int Show(const std::function<void()>& act) { return ProjectWindowTest::Show(f, act); }
  // Rows that pass every rule, described "rN" / "wN" by row, with `changes`.
  void ReadRow(int r, const Changes& changes) {
    const char* base[srCount] = {"",   "Y", "public", "Int", "N",        "N",    "N", "",
                                 "10", "0", "16",     "",    "10.0.0.1", "None", ""};
    for (int c = 1; c < srCount; ++c) f.ECG_SNMP_Read->SetCells(c, r, base[c]);
    f.ECG_SNMP_Read->SetCells(srDescription, r, "r" + std::to_string(r));
    for (const auto& [c, text] : changes) f.ECG_SNMP_Read->SetCells(c, r, text);
  }
  void WriteRow(int r, const Changes& changes) {
    const char* base[swCount] = {"", "Y", "private", "String", "20", "0", "8", "", "None", ""};
    for (int c = 1; c < swCount; ++c) f.ECG_SNMP_Write->SetCells(c, r, base[c]);
    f.ECG_SNMP_Write->SetCells(swDescription, r, "w" + std::to_string(r));
    for (const auto& [c, text] : changes) f.ECG_SNMP_Write->SetCells(c, r, text);
  }
  // "" when the check passes, else its one message.
  std::string Check(const std::vector<Changes>& read, const std::vector<Changes>& write) {
    f.FormShow(nullptr);
    for (size_t r = 0; r < read.size(); ++r) ReadRow(int(r) + 1, read[r]);
    for (size_t r = 0; r < write.size(); ++r) WriteRow(int(r) + 1, write[r]);
    plat::MessageBoxRecorder boxes;
    const bool ok = f.Controllo_dati();
    EXPECT_EQ(ok, boxes.Calls.empty());
    EXPECT_LE(boxes.Calls.size(), 1u);
    return ok ? "" : boxes.Texts().front();
  }
  std::vector<std::string> Numbers(TExColumnGrid* g, int rows) {
    std::vector<std::string> n;
    for (int r = 1; r <= rows; ++r) n.push_back(g->Cells(0, r));
    return n;
  }

  TFSNMP_Trap_Access f;
};

const char* const kFile =
    "<SNMP_Trap>\n"
    "  <SNMP_Trap_Read>\n"
    "    <row Enable=\"Y\" Community_Name=\"public\" Type=\"Int\" On_Change=\"Y\" On_Command=\"N\" "
    "On_Timer=\"Y\" "
    "Time=\"1000\" Position=\"1439\" Bit=\"3\" NumBits=\"64\" Description=\"temp1\" IP_Address=\"10.0.0.9\" "
    "Conversion=\"Float / 100\" Mnemonic=\" boiler \" />\n"
    "    <row Enable=\"N\" Community_Name=\"x y\" Type=\"\" On_Change=\"\" On_Command=\"\" On_Timer=\"\" "
    "Time=\"\" "
    "Position=\"\" Bit=\"\" NumBits=\"\" Description=\"Bad_\" IP_Address=\"\" Conversion=\"\" Mnemonic=\"\" "
    "/>\n"
    "    <row Enable=\"y\" Community_Name=\"Tandem\" Type=\"String\" On_Change=\"N\" On_Command=\"Y\" "
    "On_Timer=\"N\" Time=\"\" Position=\"0\" Bit=\"0\" NumBits=\"16\" Description=\"name\" "
    "IP_Address=\"192.168.0.1\" Conversion=\"None\" Mnemonic=\"\" />\n"
    "  </SNMP_Trap_Read>\n"
    "  <SNMP_Trap_Write>\n"
    "    <row Enable=\"Y\" Community_Name=\"private\" Type=\"Int\" Position=\"5\" Bit=\"7\" NumBits=\"1\" "
    "Description=\"relay1\" Conversion=\"Int * 1000\" Mnemonic=\"\" />\n"
    "  </SNMP_Trap_Write>\n"
    "</SNMP_Trap>\n"
    "<!--SW_VERSION = 1.000-->\n";

}  // namespace

TEST_F(SnmpTrap, TheFileRoundTripsAndTheEnabledRowsAreNumbered) {
  Write(kFile);
  EXPECT_EQ(Show([&] {
              EXPECT_EQ(f.Caption(), "Set SNMP Trap Access");
              EXPECT_EQ(f.ClientWidth(), 1256);
              EXPECT_EQ(f.ECG_SNMP_Read->RowCount(), 257);
              EXPECT_EQ(f.ECG_SNMP_Write->RowCount(), 257);
              EXPECT_EQ(f.ECG_SNMP_Read->Cells(srConversion, 0), "Conversion");
              EXPECT_EQ(f.ECG_SNMP_Write->Cells(swDescription, 0), "Description");
              EXPECT_EQ(f.ECG_SNMP_Read->Columns()[srDescription]->EditLength, 15);
              EXPECT_EQ(f.ECG_SNMP_Write->Columns()[swCommunity]->EditLength, 15);
              EXPECT_EQ(f.ECG_SNMP_Write->Columns()[swConversion]->ComboItems.size(), 11u);
              EXPECT_EQ(f.ECG_SNMP_Write->Columns()[swPosition]->ComboItems.back(), "1439");
              // Rows after the last filled one still hold "Y" and are numbered on.
              EXPECT_EQ(Numbers(f.ECG_SNMP_Read, 4), (std::vector<std::string>{"1", "", "2", "3"}));
              EXPECT_EQ(f.ECG_SNMP_Write->Cells(0, 256), "256");
              std::string hint;
              f.GridHint(f.ECG_SNMP_Write, 0, swConversion, hint);
              EXPECT_EQ(hint, "Select the Data Conversion from Int to Float");
              f.Btn_OK->Click();
            }),
            mrOk);
  EXPECT_EQ(Read(), kFile);
}

TEST_F(SnmpTrap, MissingSectionsAndAttributes) {
  Write("<root><SNMP_Trap_Write><row Community_Name=\"c\"/><row Type=\"Int\"/></SNMP_Trap_Write></root>");
  plat::MessageBoxRecorder boxes;
  f.FormShow(nullptr);
  EXPECT_TRUE(boxes.Calls.empty());
  EXPECT_EQ(f.ECG_SNMP_Read->Cells(srCommunity, 1), "");
  TExColumnGrid* w = f.ECG_SNMP_Write;
  EXPECT_EQ(w->Cells(swEnable, 1), "Y");
  EXPECT_EQ(w->Cells(swConversion, 1), "None");
  EXPECT_EQ(w->Cells(swType, 1), "");
  // A row without its community name ends the table for the check and the save.
  EXPECT_EQ(w->Cells(swCommunity, 2), "");
  EXPECT_FALSE(f.Controllo_dati());
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error row 1!! [SNMP Write] Type must be selected"});
}

TEST_F(SnmpTrap, TheRulesOfBothTablesWithTheirMessages) {
  const std::string e = "Error row 1!! [SNMP Read] ";
  const std::string ew = "Error row 1!! [SNMP Write] ";
  const std::string chars =
      " is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" and \"0\"..\"9\")";
  const std::string desc = chars + ". First character must be a letter and must be lowercase";
  const struct {
    Changes read, write;
    std::string message;
  } cases[] = {
      {{}, {}, ""},
      {{{srCommunity, "pub lic"}}, {}, e + "Community Name" + chars},
      {{{srCommunity, "Pub1ic"}}, {}, ""},
      {{{srType, " "}}, {}, e + "Type must be selected"},
      {{{srOnTimer, "y"}, {srTime, "0"}}, {}, e + "Time must be between 1 and 1000000000 ms"},
      {{{srOnTimer, "Y"}, {srTime, "1000000000"}}, {}, ""},
      {{{srOnTimer, "N"}, {srTime, "0"}}, {}, ""},
      {{{srPosition, ""}}, {}, e + "Position must be selected"},
      {{{srBit, " "}}, {}, e + "Start Bit must be selected"},
      // A file can hold what the list does not offer.
      {{{srBit, "8"}}, {}, e + "Start Bit must be selected"},
      {{}, {{swBit, "-1"}}, ew + "Start Bit must be selected"},
      {{{srType, "String"}, {srBit, "3"}}, {}, e + "Start Bit must be 0 if Type is String"},
      {{{srType, "int"}, {srBit, "3"}, {srNumBits, "64"}}, {}, ""},
      {{{srNumBits, "65"}}, {}, e + "Num Bits/Bytes must be between 1 and 64 bits"},
      {{{srType, "String"}, {srNumBits, "17"}}, {}, e + "Num Bits/Bytes must be between 1 and 16 bytes"},
      {{{srType, "Text"}, {srNumBits, "0"}}, {}, e + "Num Bits/Bytes must be between 1 and 16 bytes"},
      {{{srDescription, "Temp"}}, {}, e + "Description" + desc},
      {{{srDescription, "1temp"}}, {}, e + "Description" + desc},
      {{{srDescription, "temp_1"}}, {}, e + "Description" + desc},
      {{{srDescription, "temp 1"}}, {}, e + "Description" + desc},
      {{{srDescription, "tEMP123"}}, {}, ""},
      {{{srDescription, ""}}, {}, ""},
      {{{srIP, "10.0.0"}}, {}, e + "IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {{{srConversion, ""}}, {}, e + "Conversion must be selected"},
      {{{srEnable, "N"}, {srType, ""}, {srDescription, "Bad"}}, {}, ""},
      {{{srEnable, " Y"}, {srType, ""}}, {}, ""},  // only "Y" in upper case enables
      {{}, {{swCommunity, "a-b"}}, ew + "Community Name" + chars},
      {{}, {{swType, ""}}, ew + "Type must be selected"},
      {{}, {{swPosition, " "}}, ew + "Position must be selected"},
      {{}, {{swBit, ""}}, ew + "Start Bit must be selected"},
      {{}, {{swBit, "3"}}, ew + "Start Bit must be 0 if Type is String"},
      {{}, {{swType, "INT"}, {swBit, "3"}, {swNumBits, "64"}}, ""},
      {{}, {{swType, "Int"}, {swNumBits, "0"}}, ew + "Num Bits/Bytes must be between 1 and 64 bits"},
      {{}, {{swNumBits, "17"}}, ew + "Num Bits/Bytes must be between 1 and 16 bytes"},
      {{}, {{swDescription, "W1"}}, ew + "Descrtiption" + desc},
      {{}, {{swConversion, " "}}, ew + "Conversion must be selected"},
      // The read table is checked first.
      {{{srType, ""}}, {{swType, ""}}, e + "Type must be selected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(Check({c.read}, {c.write}), c.message);
  }
}

TEST_F(SnmpTrap, DescriptionsMustDifferAcrossBothTables) {
  const std::string notUnique = "Error!! The Descriptions must be all differents";
  EXPECT_EQ(Check({{}, {}}, {{}}), "");
  EXPECT_EQ(Check({{}, {{srDescription, "r1"}}}, {}), notUnique);
  EXPECT_EQ(Check({{{srDescription, "same"}}}, {{{swDescription, "same"}}}), notUnique);
  EXPECT_EQ(Check({{{srDescription, "same"}}}, {{{swDescription, "sAme"}}}), "");
  EXPECT_EQ(Check({{{srDescription, ""}}}, {{{swDescription, ""}}}), notUnique);
  EXPECT_EQ(Check({{{srDescription, ""}}}, {{{swDescription, "x"}}}), "");
  // A disabled row's description is free, and it is saved.
  EXPECT_EQ(Check({{{srDescription, "same"}}}, {{{swDescription, "same"}, {swEnable, "N"}}}), "");
  // Rows after an empty community name count neither.
  EXPECT_EQ(Check({{{srDescription, "same"}}, {{srCommunity, " "}}, {{srDescription, "same"}}}, {}), "");
  EXPECT_EQ(f.SL_Check_Desc, std::vector<std::string>{"same"});
  // A name the MIB module defines itself would be defined twice there.
  const std::string taken = "Error!! The Description is already a name of the MIB module: ";
  EXPECT_EQ(Check({{{srDescription, "countin"}}}, {}), taken + "countin");
  EXPECT_EQ(Check({}, {{{swDescription, "trapval1"}}}), taken + "trapval1");
  EXPECT_EQ(Check({{{srDescription, "countin"}, {srEnable, "N"}}}, {}), "");
  // The rows' own faults come first.
  EXPECT_EQ(Check({{}, {{srDescription, "r1"}}}, {{{swType, ""}}}),
            "Error row 1!! [SNMP Write] Type must be selected");
}

TEST_F(SnmpTrap, TheCharacterRule) {
  EXPECT_FALSE(TFSNMP_Trap_Access::Check_Error_CommName_Desc("", 1));
  EXPECT_FALSE(TFSNMP_Trap_Access::Check_Error_CommName_Desc("Abc09z", 0));
  EXPECT_TRUE(TFSNMP_Trap_Access::Check_Error_CommName_Desc("Abc09z", 1));
  EXPECT_FALSE(TFSNMP_Trap_Access::Check_Error_CommName_Desc("a", 1));
  EXPECT_TRUE(TFSNMP_Trap_Access::Check_Error_CommName_Desc("ab\xC3\xA9", 1));
  EXPECT_TRUE(TFSNMP_Trap_Access::Check_Error_CommName_Desc("ab ", 0));
}

TEST_F(SnmpTrap, UsedWithClicksAndKeys) {
  plat::MessageBoxRecorder boxes;
  Show([&] {
    ProcessEvents();
    TExColumnGrid* g = f.ECG_SNMP_Read;
    ReadRow(1, {});
    ReadRow(2, {});
    ReadRow(3, {});
    // Unticking row 2's Enable renumbers the read table at once.
    Click(g, srEnable, 2);
    EXPECT_EQ(g->Cells(srEnable, 2), "N");
    EXPECT_EQ(Numbers(g, 4), (std::vector<std::string>{"1", "", "2", "3"}));
    // The same with the space bar on the focused check box.
    SimKey(g, VK_SPACE, 0, U' ');
    EXPECT_EQ(g->Cells(srEnable, 2), "Y");
    EXPECT_EQ(Numbers(g, 4), (std::vector<std::string>{"1", "2", "3", "4"}));
    // A description takes at most 15 characters.
    Click(g, srDescription, 3);
    SimKey(g, VK_F2);
    SimKey(g, 'A', ssCtrl);
    SimType(g, "abcdefghijklmnopqrst");
    SimKey(g, VK_RETURN);
    EXPECT_EQ(g->Cells(srDescription, 3), "abcdefghijklmno");
    // Inserting does not renumber.
    Click(g, srCommunity, 1);
    SimClick(f.Btn_InsRow, 5, 5);
    EXPECT_EQ(g->Cells(srCommunity, 2), "public");
    EXPECT_EQ(g->Cells(srCommunity, 1), "");
    EXPECT_EQ(Numbers(g, 2), (std::vector<std::string>{"1", "2"}));
    // A row copied on the read page is no copy on the write page.
    Click(g, srCommunity, 2);
    SimClick(f.Btn_CopyRow, 5, 5);
    f.PageControl1->SetActivePage(f.PageControl1->Pages(1));
    ASSERT_EQ(f.ActiveTable(), f.ECG_SNMP_Write);
    Click(f.ECG_SNMP_Write, swCommunity, 1);
    SimClick(f.Btn_PasteRow, 5, 5);
    EXPECT_EQ(f.ECG_SNMP_Write->Cells(swCommunity, 1), "");
  });
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error!!! Copy a valid row before Paste it"});
}

// A description longer than its column's 15 characters (as a file may hold
// it) is not cut by opening its editor; a paste that would pass the 15 pastes
// nothing and says so.
TEST_F(SnmpTrap, ADescriptionsLimitRefusesAPasteAndCutsNoValue) {
  plat::MessageBoxRecorder boxes;
  Show([&] {
    ProcessEvents();
    TExColumnGrid* g = f.ECG_SNMP_Read;
    ReadRow(1, {{srDescription, "abcdefghijklmnopqrst"}});
    ReadRow(2, {{srDescription, ""}});
    Click(g, srDescription, 1);
    SimKey(g, VK_F2);
    ASSERT_TRUE(g->EditorMode());
    SimKey(g, VK_RETURN, 0, U'\r');
    EXPECT_EQ(g->Cells(srDescription, 1), "abcdefghijklmnopqrst");
    EXPECT_TRUE(boxes.Calls.empty());
    Click(g, srDescription, 2);
    SimKey(g, VK_F2);
    SimType(g, "temp");
    plat::SetClipboardText("abcdefghijkl\n");
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    EXPECT_EQ(g->InplaceEditor()->Text(), "temp");
    SimKey(g, VK_RETURN, 0, U'\r');
    EXPECT_EQ(g->Cells(srDescription, 2), "temp");
  });
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Nothing was pasted: the column \"Description\" takes at most "
                                     "15 characters, and the value would have 16 (row 2)"});
}

// Ctrl+V on a selected cell with its editor closed keeps the column's limit
// as the open editor does: a text from another program that would pass it
// pastes nothing and says so; in a block, nothing at all, naming the first
// cell that would pass it.
TEST_F(SnmpTrap, APasteIntoAClosedCellKeepsItsColumnsLimit) {
  plat::MessageBoxRecorder boxes;
  Show([&] {
    ProcessEvents();
    TExColumnGrid* g = f.ECG_SNMP_Read;
    ReadRow(1, {});
    ReadRow(2, {});
    ReadRow(3, {});
    Click(g, srDescription, 2);
    ASSERT_FALSE(g->EditorMode());
    plat::SetClipboardText("abcdefghijklmnopqrstuvwxyz\n");
    SimKey(g, 'V', ssCtrl);
    EXPECT_EQ(g->Cells(srDescription, 2), "r2");
    // The second line's description would pass the limit; the first would fit.
    Click(g, srNumBits, 1);
    plat::SetClipboardText("8\tshort\n8\tabcdefghijklmnopqrst\n");
    SimKey(g, 'V', ssCtrl);
    EXPECT_EQ(g->Cells(srNumBits, 1), "16");
    EXPECT_EQ(g->Cells(srDescription, 1), "r1");
    EXPECT_EQ(g->Cells(srDescription, 2), "r2");
    // Within the limit it pastes.
    plat::SetClipboardText("8\tshort\n8\tfifteen_chars15\n");
    SimKey(g, 'V', ssCtrl);
    EXPECT_EQ(g->Cells(srDescription, 1), "short");
    EXPECT_EQ(g->Cells(srDescription, 2), "fifteen_chars15");
    EXPECT_EQ(g->Cells(srNumBits, 2), "8");
  });
  EXPECT_EQ(boxes.Texts(),
            (std::vector<std::string>{"Nothing was pasted: the column \"Description\" takes at most "
                                      "15 characters, and the value would have 26 (row 2)",
                                      "Nothing was pasted: the column \"Description\" takes at most "
                                      "15 characters, and the value would have 20 (row 2)"}));
}

// A line past the bound of every open cell editor, pasted into a column
// without a limit of characters, pastes nothing, and the error box names its
// size; what was typed stays.
TEST_F(SnmpTrap, APastePastTheEditorsBoundSaysHowLongItIs) {
  plat::MessageBoxRecorder boxes;
  Show([&] {
    ProcessEvents();
    TExColumnGrid* g = f.ECG_SNMP_Read;
    ReadRow(1, {{srMnemonic, ""}});
    Click(g, srMnemonic, 1);
    SimKey(g, VK_F2);
    ASSERT_TRUE(g->EditorMode());
    SimType(g, "m");
    plat::SetClipboardText(std::string(100000, 'x'));
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    EXPECT_TRUE(g->InplaceEditor()->Text() == "m") << g->InplaceEditor()->Text().size();
    SimKey(g, VK_RETURN, 0, U'\r');
    EXPECT_TRUE(g->Cells(srMnemonic, 1) == "m") << g->Cells(srMnemonic, 1).size();
  });
  EXPECT_EQ(boxes.Texts(),
            std::vector<std::string>{"Nothing was pasted: a copied value has 100000 characters, more "
                                     "than the 65536 that one paste into a cell takes "
                                     "(column \"Mnemonic\", row 1)"});
}

// Ctrl+V onto a selected cell with its editor closed, in a column without a
// limit of characters: a line of the bound of one pasted value pastes, and so
// does a block with such a value in its second line; one character more (as
// the editor counts them: 𝄞, outside the BMP, counts two) pastes nothing, the
// error box names its size and its cell, and the cells keep what they held.
TEST_F(SnmpTrap, APastePastTheBoundIntoAClosedCellIsRefusedWithItsSize) {
  std::string astral;
  for (int i = 0; i < 32768; ++i) astral += "\xf0\x9d\x84\x9e";
  const std::string bmp(65536, 'x');
  struct Case {
    std::string line;
    int count;
  } cases[] = {{bmp, 65536}, {bmp + "x", 65537}, {astral, 65536}, {astral + "\xf0\x9d\x84\x9e", 65538}};
  plat::MessageBoxRecorder boxes;
  Show([&] {
    ProcessEvents();
    TExColumnGrid* g = f.ECG_SNMP_Read;
    for (const Case& k : cases) {
      const std::string what = std::to_string(k.count) + " characters";
      const bool fits = k.count <= 65536;
      const size_t shown = boxes.Calls.size();
      ReadRow(1, {{srMnemonic, "m1"}});
      ReadRow(2, {{srMnemonic, "m2"}});
      // Another cell first: a click on the current cell opens its editor.
      Click(g, srDescription, 2);
      Click(g, srMnemonic, 1);
      ProcessEvents();
      ASSERT_FALSE(g->EditorMode()) << what;
      ASSERT_EQ(g->Row(), 1) << what;
      plat::SetClipboardText(k.line + "\r\n");
      SimKey(g, 'V', ssCtrl);
      EXPECT_TRUE(g->Cells(srMnemonic, 1) == (fits ? k.line : "m1")) << what;
      g->SetCells(srMnemonic, 1, "m1");
      plat::SetClipboardText("short\n" + k.line + "\n");
      SimKey(g, 'V', ssCtrl);
      ProcessEvents();
      EXPECT_FALSE(g->EditorMode()) << what;
      EXPECT_EQ(g->Cells(srMnemonic, 1), fits ? "short" : "m1") << what;
      EXPECT_TRUE(g->Cells(srMnemonic, 2) == (fits ? k.line : "m2")) << what;
      std::vector<std::string> told;
      if (!fits)
        for (const char* row : {"1", "2"})
          told.push_back("Nothing was pasted: a copied value has " + std::to_string(k.count) +
                         " characters, more than the 65536 that one paste into a cell takes (column "
                         "\"Mnemonic\", row " +
                         row + ")");
      const std::vector<std::string> texts = boxes.Texts();
      EXPECT_EQ(std::vector<std::string>(texts.begin() + std::ptrdiff_t(shown), texts.end()), told) << what;
    }
    plat::SetClipboardText("");
  });
}
