// The OPC UA server variable table: lengths that follow the chosen type, the
// position check over every row, the file read and written, and the row
// buttons that keep check boxes and read-only lengths.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/column_grid.h"
#include "editors/iec_opcua_snmp/opcua_server_window.h"
#include "platform/gfx/keys.h"
#include "tests/support/project_window.h"

namespace {

using V = std::vector<std::string>;

class OpcUaServerTable : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    f.DoCreate();
  }
  void Write(const std::string& text) { ProjectWindowTest::Write(kFile_OPC_UA_Server, text); }
  std::string Read() { return ProjectWindowTest::Read(kFile_OPC_UA_Server); }
  int Show(const std::function<void()>& act) { return ProjectWindowTest::Show(f, act); }
  bool Ticked(int r) {
    bool state = false;
    f.ESG->GetCheckBoxState(osEnable, r, state);
    return state;
  }
  // Opens the type list of row `r` and moves `steps` items down from where it
  // starts (an empty cell starts on the first), then takes the choice.
  void Pick(int r, int steps) {
    Click(f.ESG, osType, r);
    SimKey(f.ESG, VK_F2);
    // An empty cell's list starts on no item: the first Down takes the first.
    for (int i = 0; i <= steps; ++i) SimKey(f.ESG->Combobox(), VK_DOWN);
    SimKey(f.ESG->Combobox(), VK_RETURN, 0, U'\r');
  }

  TFOPC_UA_Server_Access f;
};

const char* const kFile =
    "<OPC_UA_Server>\n"
    "  <OPC_UA_Server_Variables>\n"
    "    <row Enable=\"Y\" Type=\"Int16\" Position=\"0\" Length=\"5\" Name=\"Speed\" ReadWrite=\"Read Only\" "
    "Mnemonic=\" m \" />\n"
    "    <row Enable=\"N\" Type=\"String\" Position=\"5000\" Length=\"30\" Name=\"\" ReadWrite=\"\" "
    "Mnemonic=\"\" />\n"
    "  </OPC_UA_Server_Variables>\n"
    "</OPC_UA_Server>\n"
    "<!--SW_VERSION = 1.000-->\n";

TEST_F(OpcUaServerTable, TheFileRoundTripsAndLengthsKeepTheirTypesLock) {
  Write(kFile);
  EXPECT_EQ(Show([&] {
              EXPECT_EQ(f.Caption(), "Definition of OPC UA Server Variables");
              EXPECT_EQ(f.ESG->RowCount(), 251);
              EXPECT_EQ(f.ESG->Cells(osReadWrite, 0), "R/W");
              EXPECT_EQ(f.ESG->Cells(osMnemonic, 0), "Mnemonic");
              EXPECT_EQ(f.Btn_OK->Hint(), "Confirm and save the SNMP Trap List");
              EXPECT_EQ(f.Hint.at(5),
                        "Select the access of Var, Read Only or Read/Write for OPC UA Server Variable");
              EXPECT_EQ(f.ESG->Columns()[osType]->ComboItems.size(), 13u);
              EXPECT_TRUE(Ticked(1));
              EXPECT_FALSE(Ticked(2));
              EXPECT_TRUE(Ticked(3));  // every show ticks the empty rows
              EXPECT_EQ(f.ESG->Cells(osLength, 1), "5");
              EXPECT_TRUE(f.ESG->ReadOnly(osLength, 1));
              EXPECT_FALSE(f.ESG->ReadOnly(osLength, 2));
              EXPECT_EQ(f.ESG->Cells(osReadWrite, 2), "");  // stored empty stays empty
              SimClick(f.Btn_OK, 5, 5);
            }),
            mrOk);
  EXPECT_EQ(Read(), kFile);
}

TEST_F(OpcUaServerTable, OnlyACapitalNLeavesTheBoxUnticked) {
  Write(
      "<X><OPC_UA_Server_Variables><row Type=\"Byte\"/><row Enable=\"n\"/><row Enable=\"N\"/>"
      "</OPC_UA_Server_Variables></X>");
  Show([&] {
    EXPECT_TRUE(Ticked(1));
    EXPECT_TRUE(Ticked(2));
    EXPECT_FALSE(Ticked(3));
    EXPECT_EQ(f.ESG->Cells(osLength, 1), "");  // a missing attribute empties its cell
    EXPECT_TRUE(f.ESG->ReadOnly(osLength, 1));
    EXPECT_EQ(f.ESG->Cells(osReadWrite, 1), "");
  });
}

TEST_F(OpcUaServerTable, AFileWithoutTheVariablesSectionIsReported) {
  Write("<OPC_UA_Server><row Type=\"Byte\" Position=\"1\"/></OPC_UA_Server>");
  plat::MessageBoxRecorder boxes({mrOk, mrNo});
  EXPECT_EQ(Show([&] {
              EXPECT_EQ(f.ESG->Cells(osType, 1), "");
              SimClick(f.Btn_OK, 5, 5);  // asks before replacing it: No
            }),
            mrCancel);
  EXPECT_EQ(boxes.Texts().at(0), "The element \"OPC_UA_Server_Variables\" is missing.");
  EXPECT_EQ(boxes.Calls.size(), 2u);
}

TEST_F(OpcUaServerTable, ChoosingATypeSetsItsLength) {
  Show([&] {
    Pick(1, 5);  // Boolean .. Int32
    EXPECT_EQ(f.ESG->Cells(osType, 1), "Int32");
    EXPECT_EQ(f.ESG->Cells(osLength, 1), "4");
    EXPECT_TRUE(f.ESG->ReadOnly(osLength, 1));
    EXPECT_EQ(f.ESG->Cells(osReadWrite, 1), "Read/Write");
    Pick(1, 6);  // .. String
    EXPECT_EQ(f.ESG->Cells(osLength, 1), "10");
    EXPECT_FALSE(f.ESG->ReadOnly(osLength, 1));
    f.ESG->SetCells(osReadWrite, 1, "Read Only");
    f.ESG->SetCells(osLength, 1, "32");
    // The same type again: the list steps away and back.
    Click(f.ESG, osType, 1);
    SimKey(f.ESG, VK_F2);
    SimKey(f.ESG->Combobox(), VK_DOWN);
    SimKey(f.ESG->Combobox(), VK_UP);
    SimKey(f.ESG->Combobox(), VK_RETURN, 0, U'\r');
    EXPECT_EQ(f.ESG->Cells(osType, 1), "String");
    EXPECT_EQ(f.ESG->Cells(osLength, 1), "10");
    EXPECT_EQ(f.ESG->Cells(osReadWrite, 1), "Read Only");
  });
}

TEST_F(OpcUaServerTable, TheCheckVisitsEveryRowAndTestsOnlyThePosition) {
  struct Case {
    const char* position;
    bool ticked;
    const char* message;
  };
  const Case cases[] = {
      {"1999", true, ""},
      {"2000", true, "Error row 3!! Position Must be Between 0 and 1999"},
      {"-1", true, "Error row 3!! Position Must be Between 0 and 1999"},
      {"", true, "Error row 3!! Position Must be Between 0 and 1999"},
      {"5000", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.position) + (c.ticked ? " ticked" : ""));
    plat::MessageBoxRecorder boxes;
    const int result = Show([&] {
      f.ESG->SetCells(osType, 1, "Float");
      f.ESG->SetCells(osPosition, 1, "7");
      // Row 3 stands below an empty type: checked, not saved.
      f.ESG->SetCells(osType, 3, "Int64");
      f.ESG->SetCells(osPosition, 3, c.position);
      f.ESG->SetCheckBoxState(osEnable, 3, c.ticked);
      SimClick(f.Btn_OK, 5, 5);
    });
    EXPECT_EQ(boxes.Texts(), *c.message ? V{c.message} : V{});
    EXPECT_EQ(result, *c.message ? mrCancel : mrOk);
    if (!*c.message) {
      EXPECT_EQ(Read(),
                "<OPC_UA_Server>\n  <OPC_UA_Server_Variables>\n"
                "    <row Enable=\"Y\" Type=\"Float\" Position=\"7\" Length=\"\" Name=\"\" ReadWrite=\"\" "
                "Mnemonic=\"\" />\n"
                "  </OPC_UA_Server_Variables>\n</OPC_UA_Server>\n<!--SW_VERSION = 1.000-->\n");
    }
  }
}

TEST_F(OpcUaServerTable, RowButtonsMoveBoxesAndKeepPastedLengths) {
  Write(kFile);
  plat::MessageBoxRecorder boxes({mrYes, mrYes});
  Show([&] {
    // Row 1 (Int16, length 5) onto row 2 (String): the length comes along and locks.
    Click(f.ESG, osName, 1);
    SimClick(f.Btn_CopyRow, 5, 5);
    Click(f.ESG, osName, 2);
    SimClick(f.Btn_PasteRow, 5, 5);
    EXPECT_EQ(f.ESG->Cells(osType, 2), "Int16");
    EXPECT_EQ(f.ESG->Cells(osLength, 2), "5");
    EXPECT_TRUE(f.ESG->ReadOnly(osLength, 2));
    EXPECT_TRUE(Ticked(2));
    SimClick(f.Btn_DelRow, 5, 5);
    EXPECT_EQ(boxes.Texts().back(), "Are you sure to delete the Row number 2");
    EXPECT_EQ(f.ESG->Cells(osType, 2), "");
    EXPECT_TRUE(Ticked(250));
  });
}

}  // namespace
