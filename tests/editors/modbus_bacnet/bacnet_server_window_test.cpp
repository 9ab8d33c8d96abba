// The BACnet server object tables: rows by the general parameters, the
// length and position rules, the limit of requests, the proposed lengths,
// the file, and the unit picker opened by a double click.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/modbus_bacnet/bacnet_client_window.h"
#include "editors/modbus_bacnet/bacnet_ede_import.h"
#include "editors/modbus_bacnet/bacnet_server_window.h"
#include "editors/modbus_bacnet/bacnet_unit_picker.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/editors/modbus_bacnet/bacnet_test_support.h"
#include "tests/support/program_windows.h"
#include "tests/support/temp_dir.h"

namespace {

using V = std::vector<std::string>;

class BACnetServer : public ::testing::Test {
 protected:
  // Project_Dir is set before Set_Project_Files, so the window finds ParGen.xml and
  // BACnet_Slave_SetAccess.xml in the temporary directory that Write fills. Globals are reset at
  // both ends so no test sees another's state.
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    App_State.Program_Code = "KT52M18";
    App_State.Project_Dir = dir.path().string();
    Set_Project_Files();
    f.DoCreate();
  }
  void TearDown() override { Reset_Globals(); }
  void Write(const std::string& name, const std::string& text) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(dir / name, text, err)) << err;
  }
  std::string Read() {
    std::string text, err;
    // A missing or unreadable file shows as "(none)", which no expected XML text can match.
    return plat::ReadFileBytes(dir / "BACnet_Slave_SetAccess.xml", text, err, plat::read_limit::Project)
               ? text
               : "(none)";
  }
  int Show(const std::function<void()>& act) { return Show_With(f, act); }
  static void Row(TExColumnGrid* g, int r, const V& cells) { Fill_Row(g, r, cells); }
  // OK on these rows: the boxes shown.
  V Check(const std::vector<V>& read, const std::vector<V>& write, int* result = nullptr) {
    // The recorder exists before the show, so it catches the boxes that the OK check raises. The
    // rows are filled from row 1, below the title row, and result, when given, receives the modal
    // result.
    plat::MessageBoxRecorder boxes;
    const int r = Show([&] {
      for (size_t i = 0; i < read.size(); ++i) Row(f.ECG_BACnet_in_Read, int(i) + 1, read[i]);
      for (size_t i = 0; i < write.size(); ++i) Row(f.ECG_BACnet_in_Write, int(i) + 1, write[i]);
      f.Btn_OK->Click();
    });
    if (result) *result = r;
    return boxes.Texts();
  }
  // Picks entry `downs` of the Data Type list of row 2 with the keys.
  void Choose_Type(TExColumnGrid* g, TTabSheet* sheet, int downs) {
    // The tab is made active and pending events are processed, so the grid is visible and takes
    // the click and the keys.
    f.PageControl1->SetActivePage(sheet);
    ProcessEvents();
    Click_Cell(g, bsDataType, 2);
    SimKey(g, VK_F2);
    // An empty cell's list starts on no item: the first Down takes the first.
    for (int i = 0; i <= downs; ++i) SimKey(g, VK_DOWN);
    // Return takes the highlighted entry into the cell, which also passes it to the window's combo
    // change handling.
    SimKey(g, VK_RETURN);
  }

  TempDir dir;
  TFBACnetSlaveSetAccess f;
};

// Data Type, Eng. Unit, Position, Start Bit, Length.
V Obj(const std::string& type, const std::string& position, const std::string& length,
      const std::string& bit = "") {
  // Eng. Unit is fixed at "95", the bit is empty unless given, and the later columns stay empty.
  return {type, "95", position, bit, length};
}

}  // namespace

TEST_F(BACnetServer, LengthAndPositionRulesOfBothTables) {
  const std::string R = "Error row 1!! [BACnet in Read] ", W = "Error row 1!! [BACnet in Write] ";
  struct Case {
    V row;
    bool write;
    std::string message;  // "" passes
  };
  // A copy of a valid row with Eng. Unit 65536, one above the limit of 65535.
  V unit = Obj("Analog Value", "0", "4");
  unit[1] = "65536";
  // Positions run from 0 to 1499, so position plus length may reach 1500: 1498+2 and 1492+8 pass,
  // 1498+3 does not. The lowercase "analog value" matches no length rule, so 1400+99 passes and
  // only 1400+101 overflows. Integer Value allows length 9 when read, but only 1 to 4 when
  // written.
  const Case cases[] = {
      {Obj("Analog Value", "1498", "2"), false, ""},
      {Obj("Analog Value", "1498", "3"), false, "Too many bytes to save starting from the Position indicate"},
      {Obj("Analog Value", "1500", "1"), false, "Position must be between 0 and 1499"},
      {Obj("Analog Value", "", "1"), true, "Position must be between 0 and 1499"},
      {unit, false, "Eng. Unit must be between 0 and 65535"},
      {Obj("Analog Input", "0", "5"), false, "Length with variable \"Analog Input\" must be between 1 and 4"},
      {Obj("Analog Input", "0", "x"), false, "Length with variable \"Analog Input\" must be between 1 and 4"},
      {Obj("Integer Value", "0", "9"), false, ""},
      {Obj("Integer Value", "0", "9"), true,
       "Length with variable \"Integer Value\" must be between 1 and 4"},
      {Obj("Large Analog Value", "1492", "8"), true, ""},
      {Obj("Life Safety Zone", "0", "3"), false, "Length with variable \"Life Safety Zone\" must be 1 or 2"},
      {Obj("Access Door", "0", "2"), false, "Length with variable \"Access Door\" must be equal to 1"},
      {Obj("Access Door", "0", "2"), true, "Length with variable \"Access Door\" must be equal to 1"},
      {Obj("Multi State Output", "0", "0"), true,
       "Length with variable \"Multi State Output\" must be between 1 and 4"},
      {Obj("Binary Value", "1499", "99", ""), false, "Bit must be between 0 and 7"},
      {Obj("Binary Value", "1499", "99", ""), true, "Bit must be between 0 and 7"},
      {Obj("Binary Out", "1499", "", "x"), true, ""},
      {Obj("Binary Input", "1499", "", "0"), false, ""},
      // The mnemonic names the object in the EDE file, whose separator is ";".
      {V{"Analog Value", "95", "0", "", "2", "N", "hall;1"}, false, "Mnemonic must not hold \";\""},
      {V{"Analog Value", "95", "0", "", "2", "N", "hall;1"}, true, "Mnemonic must not hold \";\""},
      {V{"Analog Value", "95", "0", "", "2", "N", "hall 1"}, true, ""},
      // Another case matches no rule: the length is taken as it converts.
      {Obj("analog value", "1400", "99"), false, ""},
      {Obj("analog value", "1400", "101"), false,
       "Too many bytes to save starting from the Position indicate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row[0] + " " + c.row[2] + " " + c.row[4] + (c.write ? " write" : " read"));
    int result = 0;
    // Each case gets its own show with the row in one table only, so the table name in the prefix
    // identifies the table that failed.
    const V boxes = c.write ? Check({}, {c.row}, &result) : Check({c.row}, {}, &result);
    if (c.message.empty()) {
      EXPECT_TRUE(boxes.empty()) << boxes.front();
      EXPECT_EQ(result, mrOk);
    } else {
      EXPECT_EQ(boxes, V{(c.write ? W : R) + c.message});
    }
  }
}

TEST_F(BACnetServer, RowsAndTheLimitOfRequestsFollowTheNameLength) {
  auto fill = [&](int read, int write) {
    for (int r = 1; r <= read; ++r) Row(f.ECG_BACnet_in_Read, r, Obj("Analog Value", "0", "1"));
    for (int r = 1; r <= write; ++r) Row(f.ECG_BACnet_in_Write, r, Obj("Analog Value", "0", "1"));
  };
  // A description limit of 1 sets Desc_Lenght and gives each table 1000 rows. Without the element,
  // each table has 2000 rows.
  Write("ParGen.xml", "<ParGen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></ParGen>");
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(Show([&] {
              EXPECT_TRUE(f.Desc_Lenght);
              EXPECT_EQ(f.ECG_BACnet_in_Read->RowCount(), 1001);
              EXPECT_EQ(f.ECG_BACnet_in_Write->RowCount(), 1001);
              // 600 read rows and 401 write rows make 1001 requests. That is one above the limit
              // of 1000, so OK shows the box and the window stays open (mrNone).
              fill(600, 401);
              f.Btn_OK->Click();
              EXPECT_EQ(f.ModalResult(), mrNone);
              // With row 401's Data Type cleared, that row no longer counts. At 1000 requests OK
              // closes.
              f.ECG_BACnet_in_Write->SetCells(1, 401, "");
              f.Btn_OK->Click();
            }),
            mrOk);
  EXPECT_EQ(boxes.Texts(), V{"Error!! Too many Requests. Max requests 1000"});

  Write("ParGen.xml", "<ParGen/>");
  EXPECT_EQ(Show([&] {
              EXPECT_FALSE(f.Desc_Lenght);
              EXPECT_EQ(f.ECG_BACnet_in_Read->RowCount(), 2001);
              EXPECT_EQ(f.ECG_BACnet_in_Read->Cells(0, 2000), "2000");
              // The 600 read rows saved by the first OK are loaded back into the larger table.
              EXPECT_EQ(f.ECG_BACnet_in_Read->Cells(1, 600), "Analog Value");  // loaded back
              fill(600, 401);
              f.Btn_OK->Click();
            }),
            mrOk);
  // Still only the first show's box: with 2000 rows per table, 1001 requests pass.
  EXPECT_EQ(boxes.Calls.size(), 1u);
}

TEST_F(BACnetServer, TheFileRoundTripsWithTheHiddenSwapColumn) {
  // The text is saved back exactly as read: the indentation, the attribute order, the hidden Swap
  // value and the closing comment line.
  const std::string file =
      "<BACnet_to_Modbus>\n"
      "  <BACnet_in_Read>\n"
      "    <row Data_Type=\"Analog Input\" Eng_Unit=\"62\" Position=\"0\" Bit=\"\" Length=\"4\" Swap=\"Y\" "
      "Mnemonic=\"TEMP_1\" />\n"
      "  </BACnet_in_Read>\n"
      "  <BACnet_in_Write>\n"
      "    <row Data_Type=\"Binary Out\" Eng_Unit=\"95\" Position=\"3\" Bit=\"2\" Length=\"1\" Swap=\"N\" "
      "Mnemonic=\"RELAY\" />\n"
      "  </BACnet_in_Write>\n"
      "</BACnet_to_Modbus>\n"
      "<!--SW_VERSION = 1.000-->\n";
  Write("BACnet_Slave_SetAccess.xml", file);
  EXPECT_EQ(Show([&] {
              EXPECT_EQ(f.Caption(), "BACnet Set Access");
              EXPECT_EQ(f.PageControl1->ActivePage(), f.TS_BACnet_in_Read);
              EXPECT_TRUE(f.ECG_BACnet_in_Read->IsHiddenColumn(bsSwap));
              EXPECT_EQ(f.ECG_BACnet_in_Read->Cells(bsSwap, 1), "Y");
              EXPECT_EQ(f.ECG_BACnet_in_Write->Cells(bsEngUnit, 0), "Eng. Unit");
              EXPECT_EQ(f.Btn_PasteRow->Hint(), "Paste the Copied Fields in the Selected Row");
              // The Position list holds 1500 entries, one for each position from 0 to 1499.
              EXPECT_EQ(f.ECG_BACnet_in_Write->Columns()[bsPosition]->ComboItems.size(), 1500u);
              f.Btn_OK->Click();
            }),
            mrOk);
  EXPECT_EQ(Read(), file);

  // A row without attributes gets Swap "N" and an empty Mnemonic. The file has no read section, so
  // the read table stays empty.
  Write("BACnet_Slave_SetAccess.xml",
        "<x><BACnet_in_Write><row Data_Type=\"Access Door\"/></BACnet_in_Write></x>");
  Show([&] {
    EXPECT_EQ(f.ECG_BACnet_in_Write->Cells(bsSwap, 1), "N");
    EXPECT_EQ(f.ECG_BACnet_in_Write->Cells(bsMnemonic, 1), "");
    EXPECT_EQ(f.ECG_BACnet_in_Read->Cells(bsDataType, 1), "");
  });
}

TEST_F(BACnetServer, ADataTypeChosenInTheWriteTableProposesItsLength) {
  Show([&] {
    TExColumnGrid* w = f.ECG_BACnet_in_Write;
    const std::pair<const char*, const char*> cases[] = {
        {"Large Analog Value", "8"}, {"Analog Out", "4"},  {"Multi State Value", "4"},
        {"Binary Out", "1"},         {"Access Door", "1"}, {"Octet String", "1"},
    };
    for (const auto& [type, length] : cases) {
      // The length is cleared before each type, so the cell shows the proposed value and not the
      // value the last case left.
      w->SetCells(bsLength, 1, "");
      f.ECG_BACnet_in_WriteComboChange(w, bsDataType, 1, 0, type);
      EXPECT_EQ(w->Cells(bsLength, 1), length) << type;
    }
    // A change reported for the Eng. Unit column leaves the length alone, so the last case's "1"
    // remains.
    f.ECG_BACnet_in_WriteComboChange(w, bsEngUnit, 1, 0, "Analog Out");
    EXPECT_EQ(w->Cells(bsLength, 1), "1");

    // Chosen with the keys in the cell's list.
    Choose_Type(w, f.TS_BACnet_in_Write, 2);
    EXPECT_EQ(w->Cells(bsDataType, 2), "Binary Out");
    EXPECT_EQ(w->Cells(bsLength, 2), "1");

    TExColumnGrid* r = f.ECG_BACnet_in_Read;
    // The same third entry in the read list is Binary Input, and no length is proposed; only the
    // write table proposes lengths.
    Choose_Type(r, f.TS_BACnet_in_Read, 2);
    EXPECT_EQ(r->Cells(bsDataType, 2), "Binary Input");
    EXPECT_EQ(r->Cells(bsLength, 2), "");
  });
}

TEST_F(BACnetServer, ADoubleClickOnAUnitCellOpensThePicker) {
  Write("BACnet_Slave_SetAccess.xml",
        "<r><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\"/><row Data_Type=\"Analog Value\" "
        "Eng_Unit=\"\"/></BACnet_in_Read></r>");
  Show([&] {
    TExColumnGrid* g = f.ECG_BACnet_in_Read;
    int shown = 0;
    // Cancel leaves the cell.
    {
      // The hook returns mrNone and the picker's own buttons set its result. The picker opens with
      // the cell's number and the name of that unit.
      plat::ModalFormHook picker([&](TForm& form) {
        auto& p = dynamic_cast<TFBACnet_Eng_Unit&>(form);
        ++shown;
        EXPECT_EQ(p.E_Selected_EU->Text(), "62");
        EXPECT_EQ(p.Label5->Caption(), "-> degrees-Celsius");
        SimClick(p.Btn_Cancel, 5, 5);
        return mrNone;
      });
      const TPoint c = Cell_Centre(g, bsEngUnit, 1);
      SimDblClick(g, c.X, c.Y);
    }
    EXPECT_EQ(g->Cells(bsEngUnit, 1), "62");
    // OK takes the number the picker shows.
    {
      plat::ModalFormHook picker([&](TForm& form) {
        auto& p = dynamic_cast<TFBACnet_Eng_Unit&>(form);
        ++shown;
        EXPECT_EQ(p.E_Selected_EU->Text(), "");
        EXPECT_EQ(p.Label5->Caption(), "-> unknown");
        p.CB_Select_Type->SetFocus();
        for (int i = 0; i < 22; ++i) SimKey(p.CB_Select_Type, VK_DOWN);  // "Other"
        EXPECT_EQ(p.CB_Select_Type->Caption(), "Other");
        SimClick(p.CB_Select_Unit, 5, 5);
        p.CB_Select_Unit->SetDroppedDown(false);
        p.CB_Select_Unit->SetFocus();
        for (int i = 0; i < 29; ++i) SimKey(p.CB_Select_Unit, VK_DOWN);  // "per-mille"
        EXPECT_EQ(p.CB_Select_Unit->Caption(), "per-mille");
        SimClick(p.Btn_Select_Eng_Unit, 5, 5);
        EXPECT_EQ(p.Label5->Caption(), "-> per-mille");
        SimClick(p.Btn_OK, 5, 5);
        return mrNone;
      });
      const TPoint c = Cell_Centre(g, bsEngUnit, 2);
      SimDblClick(g, c.X, c.Y);
    }
    // OK writes the picker's shown number into the cell.
    EXPECT_EQ(g->Cells(bsEngUnit, 2), "207");
    // The title opens nothing; another column opens nothing.
    {
      plat::ModalFormHook picker([&](TForm&) {
        ++shown;
        return mrOk;
      });
      const TPoint t = Cell_Centre(g, bsEngUnit, 0);
      SimDblClick(g, t.X, t.Y);
      const TPoint m = Cell_Centre(g, bsMnemonic, 1);
      SimDblClick(g, m.X, m.Y);
      // A direct call on row 0, the title row, opens no picker either, so shown stays at the two
      // real openings.
      f.DblClickCell(g, 0, g->DisplColIndex(bsEngUnit));
    }
    EXPECT_EQ(g->Cells(bsEngUnit, 0), "Eng. Unit");
    EXPECT_EQ(shown, 2);
  });
}

TEST_F(BACnetServer, RowButtonsCopyAndPastePerTableAndInsertWritesNoEnable) {
  // The recorder answers Yes, so the delete confirmation goes ahead.
  plat::MessageBoxRecorder boxes({mrYes});
  Show([&] {
    TExColumnGrid* r = f.ECG_BACnet_in_Read;
    Row(r, 1, Obj("Analog Input", "0", "4"));
    Click_Cell(r, bsMnemonic, 1);
    // Insert puts an empty row at the selected row 1 and moves the existing row down to row 2.
    SimClick(f.Btn_InsRow, 5, 5);
    EXPECT_EQ(r->Cells(bsDataType, 1), "");
    EXPECT_EQ(r->Cells(bsDataType, 2), "Analog Input");
    Click_Cell(r, bsMnemonic, 2);
    SimClick(f.Btn_CopyRow, 5, 5);
    Click_Cell(r, bsMnemonic, 1);
    SimClick(f.Btn_PasteRow, 5, 5);
    EXPECT_EQ(r->Cells(bsDataType, 1), "Analog Input");
    // The copy was made in the read table: the write table refuses it.
    f.PageControl1->SetActivePage(f.TS_BACnet_in_Write);
    ProcessEvents();
    Click_Cell(f.ECG_BACnet_in_Write, bsMnemonic, 1);
    // The copy was made in the read table, so the write table refuses it with the first recorded
    // box.
    SimClick(f.Btn_PasteRow, 5, 5);
    EXPECT_EQ(f.ECG_BACnet_in_Write->Cells(bsDataType, 1), "");
    f.PageControl1->SetActivePage(f.TS_BACnet_in_Read);
    ProcessEvents();
    Click_Cell(r, bsMnemonic, 1);
    // Delete asks for confirmation and names the selected row number in the question.
    SimClick(f.Btn_DelRow, 5, 5);
    // A click in the numbering column selects the row.
    Click_Cell(r, bsNumber, 3);
    EXPECT_EQ(r->Selection().Top, 3);
    // The selection reaches the last column, so the whole row is selected.
    EXPECT_EQ(r->Selection().Right, r->ColCount() - 1);
  });
  EXPECT_EQ(boxes.Texts(),
            (V{"Error!!! Copy a valid row before Paste it", "Are you sure to delete the Row number 1"}));
}

TEST_F(BACnetServer, TheProgramCreatesTheFourBACnetWindowsAndTheHiddenButtonOpensTheClient) {
  // Creates the program's windows in the temporary directory; the captions show the default texts.
  ProgramWindows windows(dir.path());
  EXPECT_NE(Window_As<TFBACnetSlaveSetAccess>(wFBACnetSlaveSetAccess), nullptr);
  EXPECT_EQ(Window(wFBACnetAccess)->Caption(), "Set BACnet Access");
  EXPECT_EQ(Window(wFImportEDEFile)->Caption(), "Import BACnet EDE File");
  EXPECT_EQ(Window(wFBACnet_Eng_Unit)->Caption(), "Select the BACnet Engineering Unit");
  EXPECT_EQ(Window(wFBACnetSlaveSetAccess)->Caption(), "BACnet Set Access");
  // The main window's hidden button opens the client tables, whose Import EDE
  // opens the import dialog created at start-up.
  App_State.Project_Dir = dir.path().string();
  Set_Project_Files();
  Write("ParGen.xml", "<ParGen><BACnet_Master_Type>0</BACnet_Master_Type></ParGen>");
  Write("x.csv", "# mandatory\r\n\r\nA;1;T;0;1\r\n");
  std::vector<std::string> shown;
  plat::FileDialogHook files([&](const plat::FileDialogCall&, std::string& name) {
    name = (dir / "x.csv").string();
    return true;
  });
  // The hook records each form shown and cancels it. In the client window it first clicks Import,
  // whose file dialog is answered with x.csv.
  plat::ModalFormHook forms([&](TForm& form) {
    shown.push_back(form.Name);
    if (auto* client = dynamic_cast<TFBACnetAccess*>(&form)) SimClick(client->Btn_Import_CSV, 5, 5);
    return mrCancel;
  });
  // The button is looked up by its name among the main window's protocol buttons.
  FVitraneFirmWare->Btn_Click(FVitraneFirmWare->Protocol_Button("Btn_BACnet_SetAccess"));
  EXPECT_EQ(shown, (V{"FBACnetAccess", "FImportEDEFile"}));
  // Although cancelled, the import dialog read the file's one object and keeps it until its next
  // show.
  EXPECT_EQ(Window_As<TFImportEDEFile>(wFImportEDEFile)->List_EDE_Var.size(), 1u);
}
