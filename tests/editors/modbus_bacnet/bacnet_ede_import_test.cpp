// Reading EDE files: where the objects start, how a line splits, which
// objects are kept; and the import dialog's own table and checks.
#include "editors/modbus_bacnet/bacnet_ede_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "platform/core/files.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/editors/modbus_bacnet/bacnet_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

using V = std::vector<std::string>;

// Collects each entry's object_name in list order, so a test can compare which objects a read
// kept, and in what order, as one plain vector of strings.
V Names(const TBACnet_Var_List& list) {
  V names;
  for (const auto& v : list) names.push_back(v->object_name);
  return names;
}

// One object line of sixteen ";"-separated fields: keyname K, device 1, name Obj, type 2, instance
// 3, description D, commandable Y. The dialog tests repeat it to build files of any length.
const char* const kObject = "K;1;Obj;2;3;D;;;;Y;;;;;;";

}  // namespace

TEST(EdeReader, WhereTheObjectLinesStart) {
  struct Case {
    V lines;
    V names;
  };
  // Every case follows one rule. The objects begin two lines below the last line that reads "#",
  // optional spaces, then lowercase "mandatory". Below it, blank lines and lines that are not
  // objects are skipped, and surrounding spaces are trimmed. In the third case the header at index
  // 3 wins, so the objects start at index 5.
  const Case cases[] = {
      // The standard's layout: kinds at index 6, titles at 7, objects from 8.
      {{"t", "h", "h", "h", "h", "h", "# mandatory;x", "# keyname", "A;1;First;0;1", "B;1;Second;0;2"},
       {"First", "Second"}},
      // The device's own file: "# mandatory" at index 5, objects from 7.
      {{"t", "h", "h", "h", "h", "#   mandatory", "# keyname", "A;1;First;0;1"}, {"First"}},
      // Index 6 does not qualify: the last qualifying line wins.
      {{"#mandatory", "x", "A;1;Early;0;1", "#mandatory", "y", "B;1;Late;0;2", "no", "C;1;Later;0;3"},
       {"Late", "Later"}},
      // "Mandatory" with a capital M does not qualify.
      {{"# Mandatory", "x", "A;1;First;0;1"}, {}},
      {{"A;1;First;0;1"}, {}},
      {{}, {}},
      // Shorter than seven lines: the scan alone.
      {{"# mandatory", "# keyname", "", "  A;1;First;0;1  ", "   "}, {"First"}},
  };
  // The cases have no names, so the line count labels a failing case.
  for (const Case& c : cases) EXPECT_EQ(Names(Read_EDE_Lines(c.lines)), c.names) << c.lines.size();
}

TEST(EdeReader, FieldsOfAnObjectLine) {
  const V lines = {
      "# mandatory",
      "",
      " AV7 ; 1000 ; Room Temp ; 2 ; 7 ; Temperature ; 20 ; 0 ; 50 ; y ; Y ; 40 ; 5 ; st ; 62 ; vendor ; ",
      "BV1;x;Valve;5;y",
      "MSV;9;Mode;19;3;Modes;1;1;4;N;N;;;;;a;b;",
      "DEV;1;Device;8;1000",
      "LSZ;1;Zone;22;1;;;;;;;;;;;",
      "BAD;1;Bad;x;1",
  };
  // Two lines are dropped: DEV, with type 8, and BAD, whose type "x" is not a number. The other
  // four keep their file order.
  const TBACnet_Var_List list = Read_EDE_Lines(lines);
  ASSERT_EQ(Names(list), (V{"Room Temp", "Valve", "Mode", "Zone"}));
  // Each field is trimmed. The commandable field "y" counts as true even in lowercase, like the
  // COV field "Y".
  const TBACnet_Var& a = *list[0];
  EXPECT_EQ(a.keyname, "AV7");
  EXPECT_EQ(a.device_obj_instance, 1000);
  EXPECT_EQ(a.object_type, 2);
  EXPECT_EQ(a.object_instance, 7);
  EXPECT_EQ(V({a.description, a.present_value_default, a.min_present_value, a.max_present_value}),
            (V{"Temperature", "20", "0", "50"}));
  EXPECT_TRUE(a.commandable);
  EXPECT_TRUE(a.support_COV);
  EXPECT_EQ(V({a.hi_limit, a.low_limit, a.stete_text_reference, a.unit_code, a.vendor_specific_address}),
            (V{"40", "5", "st", "62", "vendor"}));
  // A commandable object starts with import, read and write all set.
  EXPECT_TRUE(a.import && a.read && a.write);
  // The last field without its ";" ends up in the vendor-specific address.
  const TBACnet_Var& b = *list[1];
  // A device or instance that is not a number becomes -1 and the line is kept. A type that is not
  // a number drops the whole line instead.
  EXPECT_EQ(b.device_obj_instance, -1);
  EXPECT_EQ(b.object_instance, -1);
  EXPECT_EQ(b.vendor_specific_address, "y");
  EXPECT_FALSE(b.commandable);
  // BV1 is not commandable, so only its write flag starts off.
  EXPECT_TRUE(b.import && b.read && !b.write);
  // MSV has fields past the sixteenth. The vendor field keeps "a", the ";" and "b", and loses only
  // the trailing ";".
  EXPECT_EQ(list[2]->vendor_specific_address, "a;b");
  // Empty trailing fields give an empty vendor address, not a stray ";".
  EXPECT_EQ(list[3]->vendor_specific_address, "");
}

namespace {

class EdeDialog : public ::testing::Test {
 protected:
  // Globals are reset, and the default texts loaded that the expected English messages below rely
  // on, before the form is built. TearDown resets the globals again so no state reaches the next
  // test.
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    App_State.Program_Code = "KT52M18";
    d.DoCreate();
  }
  void TearDown() override { Reset_Globals(); }
  // Writes the text to x.csv in the temporary directory, points the dialog at that file and runs
  // it through Show_With, which runs act during the show. Returns the modal result that Show_With
  // reports.
  int Show(const std::string& text, const std::function<void()>& act) {
    std::string err;
    EXPECT_TRUE(plat::WriteFileAtomic(dir / "x.csv", text, err)) << err;
    d.EDE_File = (dir / "x.csv").string();
    return Show_With(d, act);
  }
  void Click(int col, int row) { Click_Cell(d.ECG, col, row); }

  TempDir dir;
  TFImportEDEFile d;
};

}  // namespace

// The only line below the header is the device line (type 8), which the reader drops. The grid
// still shows the title row and one numbered empty row. Import and Write clicks on that row change
// nothing, and OK closes with mrOk, no box and no objects.
TEST_F(EdeDialog, AFileWithoutObjectsShowsOneEmptyRowThatClicksLeaveAlone) {
  plat::MessageBoxRecorder boxes;
  d.App_BACnet_Type = 5;  // no address test
  EXPECT_EQ(Show("# mandatory\r\n# keyname\r\nDEV;1;Device;8;1000\r\n",
                 [&] {
                   EXPECT_EQ(d.ECG->RowCount(), 2);
                   EXPECT_EQ(d.ECG->Cells(0, 1), "1");
                   Click(eiImport, 1);
                   Click(eiWrite, 1);
                   EXPECT_EQ(d.ECG->Cells(eiImport, 1), "");
                   EXPECT_EQ(d.ECG->Cells(eiWrite, 1), "");
                   SimClick(d.Btn_Select_All, 5, 5);
                   SimClick(d.Btn_OK, 5, 5);
                 }),
            mrOk);
  EXPECT_TRUE(boxes.Calls.empty());
  EXPECT_TRUE(d.List_EDE_Var.empty());
}

TEST_F(EdeDialog, EachShowReadsTheFileAgainAndForgetsTheLastChoices) {
  std::string lines = "# mandatory\r\n\r\n";
  // Six hundred copies of kObject after the header and one blank line.
  for (int i = 0; i < 600; ++i) lines += std::string(kObject) + "\r\n";
  Show(lines, [&] {
    // The title row plus one row per object; the numbering column counts from 1, so the last row
    // reads "600".
    EXPECT_EQ(d.ECG->RowCount(), 601);
    EXPECT_EQ(d.ECG->Cells(0, 600), "600");
    // A click in the Read column flips the object's flag and writes "N" into the cell, so the grid
    // and List_EDE_Var stay in step.
    Click(eiRead, 1);
    EXPECT_FALSE(d.List_EDE_Var[0]->read);
    EXPECT_EQ(d.ECG->Cells(eiRead, 1), "N");
    Click(eiName, 1);  // read-only
    // The commandable column does not toggle: the cell keeps the file's "Y".
    Click(eiCommandable, 1);
    EXPECT_EQ(d.ECG->Cells(eiCommandable, 1), "Y");
  });
  EXPECT_EQ(d.List_EDE_Var.size(), 600u);  // kept after Cancel until the next show
  // The second show reads the new one-object file, so row 1's Read is "Y" again despite the
  // earlier click.
  Show(std::string("# mandatory\r\n\r\n") + kObject + "\r\n", [&] {
    EXPECT_EQ(d.ECG->RowCount(), 2);
    EXPECT_EQ(d.ECG->Cells(eiRead, 1), "Y");
  });
}

// Type 0 wants an IP address whose parts are at most 255; a leading space is accepted and an empty
// field is not. Type 1 wants a slave ID from 0 to 254. Type 7 takes any text. A refused address
// ends the show as mrCancel with exactly that one box.
TEST_F(EdeDialog, TheAddressIsCheckedByTheBACnetType) {
  const std::string file = std::string("# mandatory\r\n\r\n") + kObject + "\r\n";
  struct Case {
    int type;
    const char* address;
    const char* message;  // "" passes
  };
  const Case cases[] = {
      {0, "192.168.0.1", ""},
      {0, "", "Error!! IP Address is not correct"},
      {0, " 192.168.0.1", ""},
      {0, "192.168.0.256", "Error!! IP Address is not correct"},
      {1, "254", ""},
      {1, "255", "Error!! Slave ID must be between 0 and 254"},
      {1, "0", ""},
      {1, "", "Error!! Slave ID must be between 0 and 254"},
      {7, "anything", ""},
  };
  for (const Case& c : cases) {
    d.App_BACnet_Type = c.type;
    // A new recorder for each case, so each case counts only its own boxes.
    plat::MessageBoxRecorder boxes;
    const int result = Show(file, [&] {
      d.E_ID_IP->SetText(c.address);
      SimClick(d.Btn_OK, 5, 5);
    });
    if (*c.message) {
      EXPECT_EQ(result, mrCancel) << c.address;
      EXPECT_EQ(boxes.Texts(), V{c.message});
    } else {
      EXPECT_EQ(result, mrOk) << c.address;
      EXPECT_TRUE(boxes.Calls.empty()) << c.address;
    }
  }
}

// A file that is no EDE file (the wrong file picked, random bytes) is refused
// with its name, and the dialog closes as cancelled with nothing to import.
TEST_F(EdeDialog, AFileWithoutTheMandatoryLineIsRefusedByName) {
  const std::string random = {'\x8f', 'Z', '\0', '\xff', ';', '\r', '\n', '#', ' ', 'M', 'a', 'n', 'd', 'a', 't', 'o', 'r', 'y', '\r', '\n', 'A', ';', '1', ';', 'O', ';', '2', ';', '1'};
  // The three texts are a line without the header, raw bytes and an empty file. Each is refused
  // the same way, and the box names the file as x.csv, not by its full path.
  for (const std::string& text : {std::string("no header\r\n"), random, std::string()}) {
    plat::MessageBoxRecorder boxes;
    d.App_BACnet_Type = 5;  // no address test
    // The result is already mrCancel while the dialog is shown, so the refusal happens as it
    // opens.
    EXPECT_EQ(Show(text, [&] { EXPECT_EQ(d.ModalResult(), mrCancel); }), mrCancel);
    EXPECT_EQ(boxes.Texts(), V{"x.csv: Not an EDE file (no line \"# mandatory\")"});
    ASSERT_EQ(boxes.Calls.size(), 1u);
    EXPECT_EQ(boxes.Calls[0].Type, mtError);
    EXPECT_TRUE(d.List_EDE_Var.empty());
    EXPECT_EQ(d.ECG->RowCount(), 2);
  }
  TBACnet_Var_List list;
  std::string error;
  // Read_EDE_File gives the same message outside the dialog, returns false and leaves the list
  // empty.
  EXPECT_FALSE(Read_EDE_File(dir / "x.csv", list, error));
  EXPECT_EQ(error, "x.csv: Not an EDE file (no line \"# mandatory\")");
  EXPECT_TRUE(list.empty());
}

TEST_F(EdeDialog, AFileThatCannotBeReadIsReported) {
  plat::MessageBoxRecorder boxes;
  d.EDE_File = (dir / "missing.csv").string();
  // The hook gives the dialog its modal result, so the test needs no user input. The one error box
  // comes from the missing file.
  plat::ModalFormHook hook([&](TForm&) { return mrCancel; });
  d.ShowModal();
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
  EXPECT_EQ(d.ECG->RowCount(), 2);
}
