// The IEC 61850 server variable table: the file round trip, the defaults of
// missing attributes, the check rules in their order, and editing by mouse
// and keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/iec_opcua_snmp/iec61850_variables_window.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/project_window.h"

namespace {

using V = std::vector<std::string>;

// Fixture that builds the variables window once per test and drives it through the project-window
// helpers.
class IEC61850Variables : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    // The window is created here, before each test writes its file, so the file is read only when
    // Show opens the window.
    f.DoCreate();
  }
  void Write(const std::string& text) { ProjectWindowTest::Write(kFile_IEC61850_Variables, text); }
  std::string Read() { return ProjectWindowTest::Read(kFile_IEC61850_Variables); }
  // Runs act while the window is shown and returns the window's modal result, for example mrOk
  // after a successful OK click.
  int Show(const std::function<void()>& act) { return ProjectWindowTest::Show(f, act); }
  // Writes the values starting at grid column 1, so cells[0] is the Enable column; row 0 holds the
  // headers.
  void Row(int r, const V& cells) {
    for (size_t c = 0; c < cells.size(); ++c) f.ECG->SetCells(int(c) + 1, r, cells[c]);
  }
  // Reads columns 1 to ivMnemonic of one row; the tests compare the result with twelve values.
  V Cells(int r) {
    V v;
    for (int c = 1; c <= ivMnemonic; ++c) v.push_back(f.ECG->Cells(c, r));
    return v;
  }

  TFIEC61850_Variables f;
};

// Row 1 keeps the mnemonic's spaces and a comma decimal factor; row 2 is disabled and holds values
// the check would reject (Length 9, Position "x").
const char* const kFile =
    "<IEC61850_Variables>\n"
    "  <row Enable=\"Y\" Name=\"LD0/MMXU1.TotW\" Type=\"Float\" Length=\"4\" ReadOnly=\"Y\" Position=\"10\" "
    "StartBit=\"\" Conversion=\"Int to Float\" MultiplicationFactor=\"0,5\" Swap=\"N\" SwapWord=\"Y\" "
    "Mnemonic=\" power \" />\n"
    "  <row Enable=\"N\" Name=\"LD0/GGIO1.Ind1\" Type=\"Digital (Bit)\" Length=\"9\" ReadOnly=\"N\" "
    "Position=\"x\" "
    "StartBit=\"3\" Conversion=\"\" MultiplicationFactor=\"None\" Swap=\"Y\" SwapWord=\"N\" Mnemonic=\"\" "
    "/>\n"
    "</IEC61850_Variables>\n"
    "<!--SW_VERSION = 1.000-->\n";

}  // namespace

TEST_F(IEC61850Variables, TheFileRoundTripsByteForByte) {
  Write(kFile);
  EXPECT_EQ(
      Show([&] {
        EXPECT_EQ(f.Caption(), "Set Variables Access for IEC61850");
        EXPECT_EQ(f.ClientWidth(), 1155);
        // One header row plus 50 variable rows.
        EXPECT_EQ(f.ECG->RowCount(), 51);
        EXPECT_EQ(f.ECG->Cells(ivFactor, 0), "Molt. Factor");
        EXPECT_EQ(f.ECG->Cells(ivSwapWord, 0), "Swap Word");
        EXPECT_EQ(f.ECG->Columns()[ivType]->ComboItems, (V{"Int", "Float", "Digital (Bit)"}));
        EXPECT_EQ(f.ECG->Columns()[ivStartBit]->ComboItems.size(), 8u);
        EXPECT_EQ(f.ECG->Columns()[ivConversion]->ComboItems, (V{"None", "Int to Float", "Float to Int"}));
        EXPECT_EQ(f.ECG->Columns()[ivFactor]->Editor(), edComboEdit);
        EXPECT_EQ(f.ECG->Columns()[ivReadOnly]->Editor(), edDataCheckBox);
        EXPECT_EQ(f.Btn_OK->Hint(), "Confirm and save the Variables List of IEC61850");
        EXPECT_FALSE(f.ECG->Focused());
        // The spaces around the mnemonic survive loading.
        EXPECT_EQ(Cells(1)[ivMnemonic - 1], " power ");
        SimClick(f.Btn_OK, 5, 5);  // row 2 is disabled: its values are not checked
      }),
      mrOk);
  // The save reproduces the attribute order, spacing and trailing version comment exactly.
  EXPECT_EQ(Read(), kFile);
}

TEST_F(IEC61850Variables, MissingAttributesTakeTheirDefaults) {
  // The element names do not matter: 56 rows are read from any root and any child name.
  std::string many = "<any><r Name=\"a\"/>";
  for (int i = 0; i < 55; ++i) many += "<r Name=\"n" + std::to_string(i) + "\"/>";
  Write(many + "</any>");
  Show([&] {
    // A row read from the file defaults Enable to "Y", and ReadOnly, Swap and SwapWord to "N"; the
    // other missing attributes stay empty.
    EXPECT_EQ(Cells(1), (V{"Y", "a", "", "", "N", "", "", "", "", "N", "N", ""}));
    // Row 1 is "a" and rows 2 to 50 are n0 to n48, so rows beyond the fiftieth (n49 to n54) are
    // dropped.
    EXPECT_EQ(f.ECG->Cells(ivName, 50), "n48");
  });
  Write("<any/>");
  // An untouched grid row shows only Enable as "Y" and leaves ReadOnly and the swaps empty.
  Show([&] { EXPECT_EQ(Cells(1), (V{"Y", "", "", "", "", "", "", "", "", "", "", ""})); });
}

TEST_F(IEC61850Variables, TheCheckReportsTheFirstFailingRule) {
  const V good = {"Y", "v", "Int", "4", "N", "1437", "", "None", "None"};
  // Copies the valid row and replaces one 1-based column, matching the iv column constants.
  auto with = [&](size_t col, const std::string& value) {
    V row = good;
    row[col - 1] = value;
    return row;
  };
  V bitOutside = with(ivType, "Digital (Bit)");
  bitOutside[ivStartBit - 1] = "8";  // only a file holds what the list does not offer
  V bitInside = bitOutside;
  // With its leading space trimmed, " 7" is one of the eight offered start bits and passes.
  bitInside[ivStartBit - 1] = " 7";
  V spacedEnable = with(ivFactor, "abc");
  spacedEnable[0] = " Y ";  // trimmed, it enables the row
  // Each message names the first rule that fails, so every case breaks exactly one rule of the
  // good row.
  const std::pair<V, const char*> cases[] = {
      {good, ""},
      {with(ivLength, "0"), "Error row 1!! Length must be between 1 and 4"},
      {with(ivLength, "5"), "Error row 1!! Length must be between 1 and 4"},
      {with(ivLength, ""), "Error row 1!! Length must be between 1 and 4"},
      {with(ivPosition, "1438"), "Error row 1!! Position must be between 0 and 1437"},
      {with(ivPosition, ""), "Error row 1!! Position must be between 0 and 1437"},
      {with(ivType, "Digital (Bit)"), "Error row 1!! Start Bit must be Selected "},
      {bitOutside, "Error row 1!! Start Bit must be Selected "},
      {bitInside, ""},
      {with(ivConversion, " "), "Error row 1!! Conversion must be Selected "},
      {with(ivFactor, "nOnE "), ""},
      {with(ivFactor, "1,5"), ""},
      {with(ivFactor, "1.5"), ""},
      {with(ivFactor, "abc"), "Error row 1!! Molt. Factor must be a valid Float"},
      {with(ivFactor, ""), "Error row 1!! Molt. Factor must be a valid Float"},
      {with(ivEnable, "y"), ""},  // only "Y" is enabled
      {spacedEnable, "Error row 1!! Molt. Factor must be a valid Float"},
  };
  for (const auto& [row, message] : cases) {
    // Shows Enable, Type, Length, Position, Conversion and Factor, the columns these cases vary.
    SCOPED_TRACE(row[0] + "|" + row[2] + "|" + row[3] + "|" + row[5] + "|" + row[7] + "|" + row[8]);
    plat::MessageBoxRecorder boxes;
    // The structured binding is captured through a named reference because a lambda cannot capture
    // a binding directly before C++20.
    const int result = Show([&, &row = row] {
      Row(1, row);
      // Row 2 is always valid, so any message comes from row 1.
      Row(2, {"Y", "w", "Int", "1", "N", "0", "", "None", "2"});
      SimClick(f.Btn_OK, 5, 5);
    });
    // A failed check shows one box and keeps the window open; closing it then yields mrCancel.
    EXPECT_EQ(result, *message ? mrCancel : mrOk);
    EXPECT_EQ(boxes.Texts(), *message ? V{message} : V{});
  }
  // A digital variable with its bit passes; the second row is checked too.
  plat::MessageBoxRecorder boxes;
  Show([&] {
    Row(1, with(ivType, "Digital (Bit)"));
    f.ECG->SetCells(ivStartBit, 1, "7");
    // Position -1 is below the allowed range of 0 to 1437.
    Row(2, {"Y", "w", "Int", "1", "N", "-1", "", "None", "2"});
    SimClick(f.Btn_OK, 5, 5);
  });
  EXPECT_EQ(boxes.Texts(), V{"Error row 2!! Position must be between 0 and 1437"});
}

TEST_F(IEC61850Variables, EditedWithMouseAndKeysAndRowButtons) {
  // The recorder answers the delete confirmation with Yes.
  plat::MessageBoxRecorder boxes({mrYes});
  EXPECT_EQ(Show([&] {
              TExColumnGrid* g = f.ECG;
              Click(g, ivName, 1);
              SimType(g, "T1");
              SimKey(g, VK_RETURN);
              Click(g, ivLength, 1);
              SimType(g, "2");
              SimKey(g, VK_RETURN);
              // The ReadOnly checkbox goes from an empty value to "Y" on one click.
              Click(g, ivReadOnly, 1);  // "" to checked
              Click(g, ivEnable, 1);    // "Y" to "N"
              EXPECT_EQ(g->Cells(ivReadOnly, 1), "Y");
              EXPECT_EQ(g->Cells(ivEnable, 1), "N");
              // Copy row 1, insert above it, paste into the new row 1.
              Click(g, ivName, 1);
              SimClick(f.Btn_CopyRow, 5, 5);
              // Insert puts an empty row above the selected one, so the edited row moves to row 2.
              SimClick(f.Btn_InsRow, 5, 5);
              EXPECT_EQ(g->Cells(ivEnable, 1), "Y");
              EXPECT_EQ(g->Cells(ivName, 2), "T1");
              SimClick(f.Btn_PasteRow, 5, 5);
              EXPECT_EQ(Cells(1), Cells(2));
              Click(g, ivName, 2);
              // Deleting row 2 leaves it empty, and the copy pasted into row 1 remains.
              SimClick(f.Btn_DelRow, 5, 5);  // asks, Yes
              EXPECT_EQ(g->Cells(ivName, 2), "");
              // Row 1 is disabled, so its empty Type and Position pass the check.
              SimClick(f.Btn_OK, 5, 5);
            }),
            mrOk);
  EXPECT_EQ(boxes.Texts(), V{"Are you sure to delete the Row number 2"});
  // Only the remaining row is written; cells never set are saved as empty attributes, not as the
  // "N" defaults used when loading.
  EXPECT_EQ(
      Read(),
      "<IEC61850_Variables>\n  <row Enable=\"N\" Name=\"T1\" Type=\"\" Length=\"2\" ReadOnly=\"Y\" "
      "Position=\"\" "
      "StartBit=\"\" Conversion=\"\" MultiplicationFactor=\"\" Swap=\"\" SwapWord=\"\" Mnemonic=\"\" />\n"
      "</IEC61850_Variables>\n<!--SW_VERSION = 1.000-->\n");
}
