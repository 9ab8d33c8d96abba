// The EtherNet/IP scanner window with its two dialogs, as a person uses
// them: Import EDS through the file dialog and the connection picker, the
// data segment editor opened by a double click, the check, the row buttons
// that carry the target configurations along, and the project file.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/cell_editing/grid_combo.h"
#include "controls/grid/column_grid.h"
#include "controls/grid/ex_string_grid.h"
#include "editors/fieldbus/ethernetip_data_segment_window.h"
#include "editors/fieldbus/ethernetip_eds_window.h"
#include "editors/fieldbus/ethernetip_scanner_window.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "platform/ui/timer.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "tests/support/temp_dir.h"

namespace {

using V = std::vector<std::string>;

// A drive whose first connection carries a configuration of two members.
const char* const kDriveEds =
    "[Device]\n"
    "        VendCode = 1;\n"
    "        ProdType = 12;\n"
    "        ProdCode = 42;\n"
    "        MajRev = 1;\n"
    "        MinRev = 5;\n"
    "[Connection Manager]\n"
    "        Connection1 =\n"
    "                0x04010002,0x44640405,,,,,,,,,\n"
    "                5,Assem150,\n"
    "                \"Exclusive Owner\",\"\",\n"
    "                \"20 04 24 2C 2C 64 2C 65\";\n"
    "        Connection2 = 0x02010002,0x44643405,,,,,,,,,,,\"Input Only\",\"\",\"20 04 24 03 2C 66 2C 67\";\n"
    "        Connection3 = 0x02010002,0x44640305,,,,,,,,,1,Assem151,\"Broken\",\"\",\"20 04 24 03 2C 66 2C "
    "67\";\n"
    "[Assembly]\n"
    "        Assem150 = \"Config\",,24,0x0000,,,16,Param1,8,Param2;\n"
    "        Assem151 = \"Config\",,24,0x0000,,,16,Param1,8,Param7;\n"
    "[Params]\n"
    "        Param1 = 0,,,0x0000,0xC7,2,\"Speed\",\"\",\"\",0,65535,4660;\n"
    "        Param2 =\n"
    "                0,,,0x0000,0xC6,1,\"Mode\",\"\",\"\",\n"
    "                0,255,31;\n"
    "        Enum2 = 31,\"Run\",7,\"Stop\";\n";

// Each test gets a fresh temp directory, with a project file the scanner reads and writes, plus
// one picker, one data segment editor and one scanner. The scanner opens the very picker and
// editor held here, so tests can read picker.List_Conn and seg.TC directly.
class Scanner : public ::testing::Test {
 protected:
  // Globals are reset before the default texts load, so captions and messages compare against
  // those texts. All three forms are created here, before any show.
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    App_State.Program_Code = "KT52M18";
    // The scanner's rules file is mapped to the temp path, so each Show loads from `file` and each
    // successful OK saves to it.
    App_State.Project_File_Paths[kFile_EtherNetIP_Master_Rules] = file.string();
    picker.DoCreate();
    seg.DoCreate();
    f.DoCreate();
  }
  // Resetting again keeps the mapping to this test's temp file from reaching the next test.
  void TearDown() override { Reset_Globals(); }
  // Writes an EDS text into the temp directory and returns its full path, which is the name the
  // file dialog hook hands back. A failed write is reported, but the path is still returned.
  std::string Eds(const std::string& name, const std::string& text) {
    std::string err;
    EXPECT_TRUE(plat::WriteFileAtomic(dir / name, text, err)) << err;
    return (dir / name).string();
  }
  std::string Read() {
    std::string text, err;
    // A missing or unreadable file yields "(none)", so it compares unequal to any expected file
    // text.
    return plat::ReadFileBytes(file, text, err, plat::read_limit::Project) ? text : "(none)";
  }
  void Write(const std::string& text) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(file, text, err)) << err;
  }
  // Shows the scanner modally, runs `act`, and closes with Cancel unless the
  // window set its own result.
  int Show(const std::function<void()>& act) {
    // The hook takes the next modal form, here the scanner itself. Events are processed first so
    // the shown window has settled before `act` clicks into it.
    plat::ModalFormHook hook([&](TForm&) {
      ProcessEvents();
      act();
      return mrCancel;
    });
    return f.ShowModal();
  }
  // The next modal form (a dialog the scanner opens) is handed to `act`.
  static plat::ModalFormHook* Dialog(const std::function<int(TForm&)>& act) {
    // Heap-allocated so a caller can keep the hook in a unique_ptr across the click that opens the
    // dialog, and reset it afterwards. The lambda copies `act` because it outlives this call.
    return new plat::ModalFormHook([act](TForm& form) {
      ProcessEvents();
      return act(form);
    });
  }
  // The middle of a cell, scrolled into view first as a person would.
  static TPoint Middle(TExStringGrid* g, int col, int row) {
    // Only scrollable columns are moved into view. A fixed column, or one already visible, leaves
    // LeftCol alone, so CellRect gives coordinates inside the grid.
    if (col >= g->FixedCols() && (col < g->LeftCol() || col >= g->LeftCol() + g->VisibleColCount()))
      g->SetLeftCol(col);
    const TRect r = g->CellRect(col, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  static void Click(TExStringGrid* g, int col, int row) {
    const TPoint p = Middle(g, col, row);
    SimClick(g, p.X, p.Y);
  }
  static void DblClick(TExStringGrid* g, int col, int row) {
    const TPoint p = Middle(g, col, row);
    SimDblClick(g, p.X, p.Y);
  }
  // Import EDS pressed; the file dialog answers `eds` and the picker is
  // handed to `inPicker`.
  void Import(const std::string& eds, const std::function<int(TFEtherNEtIP_EDS&)>& inPicker) {
    // Answers the next file dialog with `eds` and true, as if the user had chosen it. The filter
    // is checked on every Import.
    plat::FileDialogHook files([&](const plat::FileDialogCall& call, std::string& name) {
      EXPECT_EQ(call.Filter, "EtherNet/IP EDS (*.eds)|*.eds");
      name = eds;
      return true;
    });
    // Installed before the click, because pressing Import EDS opens the picker modally within
    // SimClick. Both hooks end when Import returns.
    std::unique_ptr<plat::ModalFormHook> hook(
        Dialog([&](TForm& form) { return inPicker(dynamic_cast<TFEtherNEtIP_EDS&>(form)); }));
    SimClick(f.Btn_Import_EDS, 5, 5);
  }
  static V Row(TExStringGrid* g, int row, int from, int to) {
    V v;
    // Both ends are inclusive: Row(g, 1, 0, 2) gives three cells, from columns 0, 1 and 2.
    for (int c = from; c <= to; ++c) v.push_back(g->Cells(c, row));
    return v;
  }
  void Fill(int row, const V& cells) {
    // cells[0] goes to column 1, since column 0 holds the row number, so a V listed from snEnable
    // onward fills a row from its left.
    for (size_t c = 0; c < cells.size(); ++c) f.ECG->SetCells(int(c) + 1, row, cells[c]);
  }

  // Declared before `file` so the path can be built from it during member initialization.
  TempDir dir;
  std::filesystem::path file = dir / "EtherNetIP_Master_Rules.xml";
  TFEtherNEtIP_EDS picker;
  TFEtherNetIP_Data_Seg seg;
  TFEtherNetIP_Master_Access f;
};

// Import goes to the first row with no T > O instance, so row 2 here. Each later import takes the
// next such row. The configuration lands in the zero-based slot of that row.
TEST_F(Scanner, ImportFillsTheFirstFreeRowFromThePickedConnection) {
  const std::string eds = Eds("drive.eds", kDriveEds);
  EXPECT_EQ(
      Show([&] {
        EXPECT_EQ(f.Caption(), "Set EtherNet/IP Slaves Access");
        EXPECT_EQ(f.Btn_Import_EDS->Caption(), "Import EDS");
        EXPECT_EQ(f.ECG->Cells(snDimHeaderOT, 0), "Dim Header O > T");
        EXPECT_EQ(Row(f.ECG, 1, 0, 2), (V{"1", "Y", ""}));
        // Row 1 has a T > O instance: it is not free.
        f.ECG->SetCells(snInstanceTO, 1, "9");
        Import(eds, [&](TFEtherNEtIP_EDS& p) {
          EXPECT_EQ(p.Caption(), "EtherNet/IP EDS Decode - Select the Connection to use");
          // Four rows: the header and all three connections. The broken Connection3 is still
          // listed; its error appears only after it is chosen.
          EXPECT_EQ(p.ECG->RowCount(), 4);
          EXPECT_EQ(p.ECG->Cells(1, 0), "Connection Name");
          // The path bytes 2C, 64 and 65 are 44, 100 and 101 in hex, which gives the instance and
          // the two connection points shown.
          EXPECT_EQ(Row(p.ECG, 1, 0, 8), (V{"Connection1", "\"Exclusive Owner\"", "\"\"", "44", "100", "44",
                                            "101", "Default", "Default"}));
          EXPECT_EQ(Row(p.ECG, 2, 0, 8),
                    (V{"Connection2", "\"Input Only\"", "\"\"", "3", "102", "3", "103", "Default", "3"}));
          // The first connection is selected on show, so OK without a click takes Connection1.
          EXPECT_EQ(p.ECG->Row(), 1);
          SimClick(p.Btn_OK, 5, 5);
          return mrCancel;
        });
        // The key packs VendCode 1, ProdType 12 and ProdCode 42 as two bytes each, low byte first,
        // then the revision bytes. The segment starts with Speed's 4660 (0x1234) as 0x34,0x12 and
        // Mode's 31 as 0x1F.
        EXPECT_EQ(Row(f.ECG, 2, snIP, snSegment),
                  (V{"", "", "", "", "", "", "44", "101", "44", "100", "Default", "Default", "",
                     "0x01, 0x00, 0x0C, 0x00, 0x2A, 0x00, 0x81, 0x05", "", "0x34,0x12,0x1F,0x00,0x00"}));
        // Slot 1 belongs to row 2, the row the import filled.
        ASSERT_TRUE(f.ArrTargetConf[1]);
        EXPECT_EQ(f.ArrTargetConf[1]->FileName, eds);
        EXPECT_EQ(f.ArrTargetConf[1]->ListParamObject.size(), 2u);
        EXPECT_FALSE(f.ArrTargetConf[0]);

        // The second connection, picked with the mouse, goes to row 3
        // and has no configuration.
        Import(eds, [&](TFEtherNEtIP_EDS& p) {
          Click(p.ECG, 1, 2);
          SimClick(p.Btn_OK, 5, 5);
          return mrCancel;
        });
        // Row 2 now has an instance, so row 3 is used. Connection2 names no assembly in its entry,
        // so no configuration is built for it.
        EXPECT_EQ(Row(f.ECG, 3, snInstanceTO, snSegment),
                  (V{"3", "103", "3", "102", "3", "Default", "",
                     "0x01, 0x00, 0x0C, 0x00, 0x2A, 0x00, 0x81, 0x05", "", ""}));
        EXPECT_FALSE(f.ArrTargetConf[2]);
        // Cancel in the picker changes nothing.
        Import(eds, [&](TFEtherNEtIP_EDS& p) {
          SimClick(p.Btn_Cancel, 5, 5);
          return mrCancel;
        });
        EXPECT_EQ(f.ECG->Cells(snInstanceTO, 4), "");
      }),
      mrCancel);
  // The picker's entries stay readable until its next show.
  EXPECT_EQ(picker.List_Conn.size(), 3u);
}

// Param7 has no entry in [Params], so building Assem151's configuration fails with an error box.
// The row still takes the connection's numbers and key, but gets no configuration.
TEST_F(Scanner, ABrokenConfigurationIsReportedAndTheRowKeepsItsNumbers) {
  const std::string eds = Eds("drive.eds", kDriveEds);
  plat::MessageBoxRecorder boxes;
  Show([&] {
    // A segment text alone does not take a row: row 1 stays free, and the import leaves its
    // segment cell empty.
    f.ECG->SetCells(snSegment, 1, "0x01");
    Import(eds, [&](TFEtherNEtIP_EDS& p) {
      // Column 0 of the third list row picks Connection3, the one whose assembly is Assem151.
      Click(p.ECG, 0, 3);
      SimClick(p.Btn_OK, 5, 5);
      return mrCancel;
    });
    EXPECT_EQ(boxes.Texts(),
              V{"The assembly \"Assem151\" names the parameter \"Param7\", whose entry is missing or "
                "has fewer than 12 fields."});
    EXPECT_EQ(boxes.Calls[0].Type, mtError);
    EXPECT_EQ(Row(f.ECG, 1, snInstanceTO, snSegment),
              (V{"3", "103", "3", "102", "Default", "3", "", "0x01, 0x00, 0x0C, 0x00, 0x2A, 0x00, 0x81, 0x05",
                 "", ""}));
    EXPECT_FALSE(f.ArrTargetConf[0]);
  });
}

// A file whose every path is cut and a path that does not exist end the same way. The picker
// shows, its close timer fires, and the scanner's row 1 is left as it was.
TEST_F(Scanner, AFileWithoutUsableConnectionClosesThePickerWithItsMessage) {
  // Every path ends inside a segment: the bytes after it are no part of it.
  const std::string eds =
      Eds("cut.eds",
          "[Connection Manager]\n"
          "Connection1 = 0x1,0x2,,,,,,,,,,,\"Short\",\"\",\"20 04 24 01 2C\";\n"
          "Connection2 = 0x1,0x2,,,,,,,,,,,\"Cut\",\"\",\"20 04 24 01 2C 64 2D 00 01\";\n"
          "Connection3 = 0x1,0x2,,,,,,,,,,,\"Cut\",\"\",\"20 04 26 00 00 00 01 2C 64 2C\";\n");
  // The missing file is never written, so its read fails and gives the same message as the cut
  // file.
  for (const std::string& name : {eds, (dir / "missing.eds").string()}) {
    SCOPED_TRACE(name);
    plat::MessageBoxRecorder boxes;
    plat::FakeTimers timers;
    Show([&] {
      f.ECG->SetCells(snKey, 1, "keep");
      Import(name, [&](TFEtherNEtIP_EDS& p) {
        // TClose is the picker's timer that closes it when nothing usable was found. Advancing
        // fake time by 10 fires it and disables it, and the message follows.
        EXPECT_TRUE(p.TClose->Enabled());
        EXPECT_TRUE(boxes.Calls.empty());  // the window appears first
        timers.Advance(10);
        EXPECT_FALSE(p.TClose->Enabled());
        return mrOk;  // the picker closed itself with Cancel
      });
      EXPECT_EQ(boxes.Texts(), V{"Error!! No Valid Connection found"});
      EXPECT_EQ(f.ECG->Cells(snKey, 1), "keep");
      EXPECT_EQ(f.ECG->Cells(snInstanceOT, 1), "");
    });
  }
}

// A file that is no EDS file (the wrong file picked, random bytes, a data
// sheet without connections) is refused by its name: the picker closes with
// Cancel and the scanner's row stays as it was.
TEST_F(Scanner, AFileWithoutTheConnectionManagerIsRefusedByName) {
  // The bytes include a NUL and text shaped like a connection entry, but no section header.
  const std::string random = {'\x8f', '[', '\0', '\xff', 'C', 'o', 'n', 'n', '\n', 'C', 'o', 'n', 'n', 'e',
                              'c', 't', 'i', 'o', 'n', '1', ' ', '=', ' ', '0', 'x', '1', ';', '\r'};
  // [Connection] is not [Connection Manager], so the valid-looking connection under it is never
  // looked at.
  const std::string sheet = "[Device]\nVendCode = 1;\n[Connection]\nConnection1 = 0x1,0x2,,,,,,,,,,,\"c\",\"\","
                            "\"20 04 24 01 2C 64 2C 65\";\n";
  // The empty string is the third case. Each case rewrites the same wrong.eds.
  for (const std::string& text : {random, sheet, std::string()}) {
    const std::string eds = Eds("wrong.eds", text);
    plat::MessageBoxRecorder boxes;
    plat::FakeTimers timers;
    Show([&] {
      f.ECG->SetCells(snKey, 1, "keep");
      Import(eds, [&](TFEtherNEtIP_EDS& p) {
        EXPECT_TRUE(p.List_Conn.empty());
        EXPECT_TRUE(boxes.Calls.empty());  // the window appears first
        timers.Advance(10);
        return mrOk;  // the picker closed itself with Cancel
      });
      // The message names the file by its base name, not the full temp path.
      EXPECT_EQ(boxes.Texts(), V{"wrong.eds: Not an EDS file (no section [Connection Manager])"});
      EXPECT_EQ(f.ECG->Cells(snKey, 1), "keep");
      EXPECT_EQ(f.ECG->Cells(snInstanceOT, 1), "");
    });
  }
}

// Entries 3, 6, 9 and 12 are dropped, leaving eight rows plus the header. The picker numbers the
// kept entries anew, so list row 8 reads Connection8 with ConnIndex 8 while carrying c11's data.
TEST_F(Scanner, ThePickerListsTheGoodConnectionsOfADamagedFile) {
  std::string text = "[Connection Manager]\n";
  for (int i = 1; i <= 12; ++i) {
    // Every third entry's path ends inside its T > O connection point.
    const std::string path =
        i % 3 == 0 ? "20 04 24 01 2C 64 2E 00 01 02" : "20 04 24 0" + std::to_string(i % 10) + " 2C 64 2C 65";
    text += "Connection" + std::to_string(i) + " = 0x1,0x2,,,,,,,,,,,\"c" + std::to_string(i) + "\",\"\",\"" +
            path + "\";\n";
  }
  const std::string eds = Eds("damaged.eds", text);
  Show([&] {
    f.ECG->SetCells(snKey, 1, "0x01");
    Import(eds, [&](TFEtherNEtIP_EDS& p) {
      EXPECT_EQ(p.ECG->RowCount(), 9);
      EXPECT_EQ(Row(p.ECG, 1, 0, 3), (V{"Connection1", "\"c1\"", "\"\"", "1"}));
      EXPECT_EQ(Row(p.ECG, 8, 0, 3), (V{"Connection8", "\"c11\"", "\"\"", "1"}));
      EXPECT_EQ(p.List_Conn[7].ConnIndex, 8);
      // Column 2 of list row 8 picks c11.
      Click(p.ECG, 2, 8);
      SimClick(p.Btn_OK, 5, 5);
      return mrCancel;
    });
    // Without [Device] the key stays as it was.
    EXPECT_EQ(Row(f.ECG, 1, snInstanceTO, snKey), (V{"1", "101", "1", "100", "Default", "0", "", "0x01"}));
  });
}

// Row 0 is the title row: there GridHint replaces the hint with the column's hint. For any other
// row it leaves the text it was given.
TEST_F(Scanner, TitleHintsByColumnAndCellsKeepTheirOwn) {
  std::string hint = "unchanged";
  f.GridHint(f.ECG, 0, snKey, hint);
  EXPECT_EQ(hint, "Insert Elctronic Key bytes. 8 bytes");
  f.GridHint(f.ECG, 0, snMnemonic, hint);
  EXPECT_EQ(hint, "Description of Slave EtherNet/IP");
  hint = "cell text";
  f.GridHint(f.ECG, 2, snKey, hint);
  EXPECT_EQ(hint, "cell text");
  EXPECT_EQ(f.Btn_Import_EDS->Hint(), "Import a slave EtherNet/IP from EDS File");
  EXPECT_EQ(f.Btn_OK->Hint(), "Confirm and save the MQTT Set Topics List");
}

// The editor works on a copy of the row's configuration. Cancel leaves the original and the
// segment cell untouched, while OK writes the values back and rebuilds the segment cell from them.
TEST_F(Scanner, TheDataSegmentEditorChangesTheValuesOfTheRowsConfiguration) {
  const std::string eds = Eds("drive.eds", kDriveEds);
  plat::MessageBoxRecorder boxes;
  Show([&] {
    Import(eds, [&](TFEtherNEtIP_EDS& p) {
      SimClick(p.Btn_OK, 5, 5);
      return mrCancel;
    });
    // Row 1 was free here, so the imported configuration sits in slot 0.
    TTargetConfig* tc = f.ArrTargetConf[0].get();
    ASSERT_TRUE(tc);
    // Out of range first: the editor stays open and nothing is copied.
    std::unique_ptr<plat::ModalFormHook> hook(Dialog([&](TForm&) {
      EXPECT_EQ(seg.Caption(), "EtherNet/IP Data Segment Editor");
      EXPECT_NE(seg.TC, tc);  // a copy
      EXPECT_EQ(Row(seg.ESG_DataSeg, 0, 0, 8), (V{"Param", "Name", "Num Bytes", "Data Type", "Value",
                                                  "Default", "Min", "Max", "Value (int)"}));
      EXPECT_EQ(Row(seg.ESG_DataSeg, 1, 0, 8),
                (V{"1", "Speed", "2", "199", "4660", "4660", "0", "65535", ""}));
      // Value (int) is empty for Speed, which has no enumeration. Mode shows its enum text Run
      // under Value and 31 under Value (int).
      EXPECT_EQ(Row(seg.ESG_DataSeg, 2, 0, 8), (V{"2", "Mode", "1", "198", "Run", "31", "0", "255", "31"}));
      EXPECT_TRUE(seg.ESG_DataSeg->ReadOnly(5, 1));
      EXPECT_FALSE(seg.ESG_DataSeg->ReadOnly(4, 1));
      Click(seg.ESG_DataSeg, 4, 1);
      // F2 opens the in-place editor and Return commits its text to the cell, as a user typing
      // would.
      SimKey(seg.ESG_DataSeg, VK_F2);
      seg.ESG_DataSeg->InplaceEditor()->SetText("70000");
      SimKey(seg.ESG_DataSeg->InplaceEditor()->Widget(), VK_RETURN, 0, U'\r');
      SimClick(seg.Btn_OK, 5, 5);
      EXPECT_EQ(boxes.Texts(), V{"Param Number 1. The Value must be between 0 and 65535"});
      // mrNone means the range message kept the editor open.
      EXPECT_EQ(seg.ModalResult(), mrNone);
      // The typed value is given up once the user agrees.
      boxes.Answers = {mrYes};
      SimClick(seg.Btn_Cancel, 5, 5);
      EXPECT_EQ(seg.ModalResult(), mrCancel);
      // Cancel after an edit asks before discarding, and the recorded Yes lets the editor close.
      EXPECT_EQ(boxes.Texts().back(), Lang_Text(txt::table_rows::Ask_Discard_Changes));
      return mrCancel;
    }));
    DblClick(f.ECG, snSegment, 1);
    // Removed once the dialog has closed, so it cannot catch a later modal form.
    hook.reset();
    EXPECT_EQ(tc->ListParamObject[0].Value, 4660);
    EXPECT_EQ(f.ECG->Cells(snSegment, 1), "0x34,0x12,0x1F,0x00,0x00");

    // Now a good value and a choice from the enumeration.
    hook.reset(Dialog([&](TForm&) {
      Click(seg.ESG_DataSeg, 4, 1);
      SimKey(seg.ESG_DataSeg, VK_F2);
      seg.ESG_DataSeg->InplaceEditor()->SetText("1000");
      SimKey(seg.ESG_DataSeg->InplaceEditor()->Widget(), VK_RETURN, 0, U'\r');
      Click(seg.ESG_DataSeg, 4, 2);
      SimKey(seg.ESG_DataSeg, VK_F2);
      TGridCombo* combo = seg.ESG_DataSeg->Combobox();
      EXPECT_TRUE(combo->Visible());
      EXPECT_EQ(seg.ESG_DataSeg->EditState().ComboItems, (V{"Run", "Stop"}));
      // Index 1 is Stop, whose value is 7.
      combo->UserSelect(1);
      SimKey(combo, VK_RETURN, 0, U'\r');
      EXPECT_EQ(Row(seg.ESG_DataSeg, 2, 4, 8), (V{"Stop", "31", "0", "255", "7"}));
      SimClick(seg.Btn_OK, 5, 5);
      return mrCancel;
    }));
    DblClick(f.ECG, snSegment, 1);
    hook.reset();
    EXPECT_EQ(tc->ListParamObject[0].Value, 1000);
    EXPECT_EQ(tc->ListParamObject[1].Value, 7);
    // 1000 is 0x03E8, written low byte first as 0xE8,0x03, and Mode's 7 follows as 0x07.
    EXPECT_EQ(f.ECG->Cells(snSegment, 1), "0xE8,0x03,0x07,0x00,0x00");
    // After closing, the editor no longer points at its copy.
    EXPECT_EQ(seg.TC, nullptr);
  });
  // Two boxes in all: the range message and the discard question. The good values raised none.
  EXPECT_EQ(boxes.Calls.size(), 2u);
}

// The editor is shown directly on a local configuration, without the scanner.
TEST_F(Scanner, EditorRangesAndEmptyConfigurations) {
  TTargetConfig tc;
  TTC_ParamObj p;
  p.Name = "Level";
  p.DataSizeByte = 1;
  p.Max = 100;
  TTC_ParamObj fixed;  // no minimum and maximum in its entry
  fixed.DataSizeByte = 1;
  // p keeps the default minimum with Max 100, hence the range 0 to 100 in the message.
  tc.ListParamObject = {p, fixed};
  seg.TC = &tc;
  // Decimal text and hex text with 0x both pass. Text above the maximum, negative text, empty text
  // and non-numeric text fail.
  const std::pair<const char*, bool> cases[] = {{"100", true}, {"0x10", true}, {"101", false},
                                                {"-1", false}, {"", false},    {"ten", false}};
  for (const auto& [text, ok] : cases) {
    SCOPED_TRACE(text);
    plat::MessageBoxRecorder boxes;
    // OK on a valid value closes with mrOk, and that result wins over the hook's. Otherwise the
    // editor stays open and the hook's mrCancel is returned.
    plat::ModalFormHook hook([&, text = text](TForm&) {
      seg.ESG_DataSeg->SetCells(4, 1, text);
      SimClick(seg.Btn_OK, 5, 5);
      return mrCancel;
    });
    EXPECT_EQ(seg.ShowModal(), ok ? mrOk : mrCancel);
    EXPECT_EQ(boxes.Texts(), ok ? V{} : V{"Param Number 1. The Value must be between 0 and 100"});
  }
  // "100" and then "0x10" passed, so the last accepted value is 16. The failing cases wrote
  // nothing back.
  EXPECT_EQ(tc.ListParamObject[0].Value, 16);
  // Only 0 passes a member whose limits are both 0.
  plat::MessageBoxRecorder boxes;
  plat::ModalFormHook hook([&](TForm&) {
    seg.ESG_DataSeg->SetCells(4, 2, "1");
    SimClick(seg.Btn_OK, 5, 5);
    return mrCancel;
  });
  EXPECT_EQ(seg.ShowModal(), mrCancel);
  EXPECT_EQ(boxes.Texts(), V{"Param Number 2. The Value must be between 0 and 0"});
  // A configuration without members: one empty read-only row.
  tc.ListParamObject.clear();
  plat::ModalFormHook empty([&](TForm&) {
    EXPECT_EQ(seg.ESG_DataSeg->RowCount(), 2);
    EXPECT_EQ(seg.ESG_DataSeg->Cells(1, 1), "");
    EXPECT_TRUE(seg.ESG_DataSeg->ReadOnly(4, 1));
    return mrCancel;
  });
  seg.ShowModal();
  // tc is a local, so the editor's pointer is cleared before tc goes out of scope.
  seg.TC = nullptr;
}

// Rows are visited from the top. Disabled rows are skipped, and an enabled row with a blank IP
// ends the visit. A row that breaks its own rule stops the check with that row's number, and the
// input and output totals, each limited to 1438 bytes, are tested only afterwards.
TEST_F(Scanner, TheCheckVisitsEnabledRowsAndTestsTheTotalsAfterTheVisit) {
  // A passing row of all 19 columns. Its O > T header uses a lowercase "default", which is
  // accepted.
  const V good = {"Y",   "192.168.1.10", "0",       "8", "0", "8", "100", "1", "100", "1",
                  "101", "Default",      "default", "N", "",  "N", "",    "N", ""};
  auto with = [&](V row, std::initializer_list<std::pair<int, const char*>> cells) {
    // Columns count from 1, as snEnable and the other column names do, hence c - 1.
    for (const auto& [c, text] : cells) row[size_t(c - 1)] = text;
    return row;
  };
  struct Case {
    const char* name;
    std::vector<V> rows;
    const char* message;  // "" passes
  };
  const std::string key7 = "1,2,3,4,5,6,7";
  std::string seg510, seg511;
  // 510 entries of 0x1F make the largest segment allowed; seg511 adds one more, written as decimal
  // 31.
  for (int i = 0; i < 510; ++i) seg510 += i ? ",0x1F" : "0x1F";
  seg511 = seg510 + ",31";
  // Input 800 + 700 = 1500 fails, 700 + 738 = 1438 and output 1438 + 0 pass, and output 1000 + 439
  // = 1439 fails. In "a row's rule before the totals", 2000 input bytes would fail, but row 3's
  // instance error comes first. " Y" is not trimmed, so that row counts as disabled, while "
  // DeFault " passes as a header.
  const Case cases[] = {
      {"disabled rows neither fail nor end the visit",
       {with(good, {{snEnable, "N"}, {snIP, "1.2"}}), with(good, {{snEnable, "n"}, {snIP, ""}}),
        with(good, {{snPoll, "0"}})},
       "Error row 3!! Poll Time must be between 1 and 100000000"},
      {"an enabled row with an empty IP address ends it",
       {with(good, {{snIP, " "}}), with(good, {{snPoll, "0"}})},
       ""},
      {"enable is upper-cased, not trimmed", {with(good, {{snEnable, " Y"}, {snIP, "x"}})}, ""},
      {"IP address",
       {with(good, {{snIP, "192.168.1"}})},
       "Error row 1!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {"input total",
       {with(good, {{snNumIn, "800"}}), with(good, {{snNumIn, "700"}})},
       "Error!! The Total Number of Input Bytes must be between 0 and 1438"},
      {"totals that fit",
       {with(good, {{snNumIn, "700"}, {snNumOut, "1438"}}), with(good, {{snNumIn, "738"}, {snNumOut, "0"}})},
       ""},
      {"output total",
       {with(good, {{snNumOut, "1000"}}), with(good, {{snNumOut, "439"}})},
       "Error!! The Total Number of Output Bytes must be between 0 and 1438"},
      {"a row's rule before the totals",
       {with(good, {{snNumIn, "1000"}}), with(good, {{snNumIn, "1000"}}),
        with(good, {{snInstanceOT, "65536"}})},
       "Error row 3!! Instance O > T must be between 0 and 65535. Default Value 1"},
      {"headers", {with(good, {{snDimHeaderTO, " DeFault "}, {snDimHeaderOT, "5"}})}, ""},
      {"header T > O",
       {with(good, {{snDimHeaderTO, "8"}})},
       "Error row 1!! Dimension Header T > O must be between 0 and 7. Default Value 0"},
      {"header O > T",
       {with(good, {{snDimHeaderOT, "-1"}})},
       "Error row 1!! Dimension Header O > T must be between 0 and 7. Default Value 4"},
      {"key of seven bytes",
       {with(good, {{snKeyEnable, "Y"}, {snKey, key7.c_str()}})},
       "Error row 1!! Eletronic Key must contain 8 bytes"},
      {"empty key",
       {with(good, {{snKeyEnable, "y"}, {snKey, "  "}})},
       "Error row 1!! Eletronic Key must contain 8 bytes"},
      {"bad key byte",
       {with(good, {{snKeyEnable, "Y"}, {snKey, "1,2,,4,5,6,7,8"}})},
       "Error row 1!! Eletronic Key one or more bytes are wrong. Bytes must have a value between 0 and 255"},
      {"key not enabled", {with(good, {{snKeyEnable, "N"}, {snKey, "junk"}})}, ""},
      {"key with a final comma", {with(good, {{snKeyEnable, "Y"}, {snKey, "0x1F,31,0,0,0,0,0,255,"}})}, ""},
      {"segment of 510 bytes", {with(good, {{snSegmentEnable, "Y"}, {snSegment, seg510.c_str()}})}, ""},
      {"segment of 511 bytes",
       {with(good, {{snSegmentEnable, "Y"}, {snSegment, seg511.c_str()}})},
       "Error row 1!! Data Segment must at max 510 bytes"},
      {"empty segment",
       {with(good, {{snSegmentEnable, "Y"}})},
       "Error row 1!! Data Segment must contain at least one byte"},
      {"bad segment byte",
       {with(good, {{snSegmentEnable, "Y"}, {snSegment, "256"}})},
       "Error row 1!! Data Segment one or more bytes are wrong. Bytes must have a value between 0 and 255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::MessageBoxRecorder boxes;
    const int result = Show([&] {
      for (size_t r = 0; r < c.rows.size(); ++r) Fill(int(r) + 1, c.rows[r]);
      SimClick(f.Btn_OK, 5, 5);
    });
    // A passing check saves and closes with mrOk. A failing one leaves the window open, so the
    // hook's Cancel is the result.
    EXPECT_EQ(result, *c.message ? mrCancel : mrOk);
    EXPECT_EQ(boxes.Texts(), *c.message ? V{c.message} : V{});
    std::error_code ec;
    // Removes the file a passing case saved, so the next case's show does not load its rows.
    std::filesystem::remove(file, ec);
  }
}

// Deleting a row shifts the later configurations up and empties the last slot. Inserting shifts
// them down and, once row 10 holds a target, asks before dropping it.
TEST_F(Scanner, RowButtonsCarryTheConfigurationsWithTheirRows) {
  Show([&] {
    for (int r = 1; r <= 10; ++r) {
      f.ECG->SetCells(snIP, r, "10.0.0." + std::to_string(r));
      // Ten rows, each with a configuration tagged A1 to A10 through Format, so the shifts can be
      // followed.
      f.ArrTargetConf[size_t(r - 1)] = std::make_unique<TTargetConfig>();
      f.ArrTargetConf[size_t(r - 1)]->Format = "A" + std::to_string(r);
    }
    auto formats = [&] {
      V v;
      for (const auto& tc : f.ArrTargetConf) v.push_back(tc ? tc->Format : "-");
      return v;
    };
    {
      plat::MessageBoxRecorder boxes({mrYes});
      Click(f.ECG, snIP, 3);
      // Delete acts on the selected row 3 and asks first; the recorded Yes confirms.
      SimClick(f.Btn_DelRow, 5, 5);
      EXPECT_EQ(boxes.Texts(), V{"Are you sure to delete the Row number 3"});
    }
    EXPECT_EQ(formats(), (V{"A1", "A2", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "-"}));
    EXPECT_EQ(f.ECG->Cells(snIP, 3), "10.0.0.4");
    {
      plat::MessageBoxRecorder boxes({mrNo});
      // No leaves the rows and the configurations unchanged.
      SimClick(f.Btn_DelRow, 5, 5);
    }
    EXPECT_EQ(formats()[2], "A4");
    Click(f.ECG, snIP, 3);
    // The inserted row 3 gets no configuration, Enable Y and an empty IP.
    SimClick(f.Btn_InsRow, 5, 5);
    EXPECT_EQ(formats(), (V{"A1", "A2", "-", "A4", "A5", "A6", "A7", "A8", "A9", "A10"}));
    EXPECT_EQ(Row(f.ECG, 3, snEnable, snIP), (V{"Y", ""}));
    EXPECT_EQ(f.ECG->Cells(snIP, 4), "10.0.0.4");
    {  // row 10 holds a target now: No keeps it and its configuration
      plat::MessageBoxRecorder boxes({mrNo});
      SimClick(f.Btn_InsRow, 5, 5);
      EXPECT_EQ(boxes.Texts(), V{Lang_Text_Numbers(1108, {10})});
    }
    EXPECT_EQ(formats(), (V{"A1", "A2", "-", "A4", "A5", "A6", "A7", "A8", "A9", "A10"}));
    {
      plat::MessageBoxRecorder boxes({mrYes});
      SimClick(f.Btn_InsRow, 5, 5);  // pushes row 10's configuration out
    }
    EXPECT_EQ(formats(), (V{"A1", "A2", "-", "-", "A4", "A5", "A6", "A7", "A8", "A9"}));
    // A pasted row takes the texts only.
    Click(f.ECG, snIP, 1);
    SimClick(f.Btn_CopyRow, 5, 5);
    Click(f.ECG, snIP, 5);
    {
      plat::MessageBoxRecorder boxes({mrYes});
      // Pasting over row 5 asks first. Yes copies row 1's texts and drops the A4 configuration row
      // 5 had.
      SimClick(f.Btn_PasteRow, 5, 5);
    }
    EXPECT_EQ(f.ECG->Cells(snIP, 5), "10.0.0.1");
    EXPECT_EQ(formats()[4], "-");
    EXPECT_EQ(formats()[0], "A1");
  });
}

// Saving writes each row's columns as attributes, with its configuration nested inside, then frees
// the configurations. A later show rebuilds them from the project file alone, since the EDS is
// deleted.
TEST_F(Scanner, TheFileRoundTripsWithItsTargetConfigurations) {
  const std::string eds = Eds("drive.eds", kDriveEds);
  EXPECT_EQ(Show([&] {
              Import(eds, [&](TFEtherNEtIP_EDS& p) {
                SimClick(p.Btn_OK, 5, 5);
                return mrCancel;
              });
              // Seven cells, Enable to Poll; the imported numbers in the later columns stay.
              Fill(1, {"Y", "192.168.1.20", "0", "4", "10", "2", "50"});
              f.ECG->SetCells(snMnemonic, 1, " drive ");
              Fill(2, {"N", "192.168.1.21"});  // disabled, saved all the same
              SimClick(f.Btn_OK, 5, 5);
            }),
            mrOk);
  EXPECT_FALSE(f.ArrTargetConf[0]);  // freed once saved
  const std::string saved = Read();
  // Enable flags the import left empty are saved empty, and the mnemonic keeps its spaces. Enum is
  // 1 only for Mode, the member that carries an EnumList.
  EXPECT_EQ(
      saved,
      "<EtherNetIP_Master_Access>\n"
      "  <row Enable=\"Y\" IP_Address=\"192.168.1.20\" Start_Input=\"0\" Num_Input=\"4\" Start_Output=\"10\" "
      "Num_Output=\"2\" Time_Poll=\"50\" Instance_T_O=\"44\" Connection_Point_T_O=\"101\" "
      "Instance_O_T=\"44\" "
      "Connection_Point_O_T=\"100\" Dim_Header_T_O=\"Default\" Dim_Header_O_T=\"Default\" "
      "EnableElectronicKey=\"\" ElectronicKey=\"0x01, 0x00, 0x0C, 0x00, 0x2A, 0x00, 0x81, 0x05\" "
      "EnableDataSegment=\"\" DataSegment=\"0x34,0x12,0x1F,0x00,0x00\" ResetData=\"\" Mnemonic=\" drive \">\n"
      "    <TargetCong FileName=\"" +
          eds +
          "\" Size=\"5\" Format=\"Assem150\" AO_Name=\"Config\" "
          "AO_SizeBit=\"24\">\n"
          "      <ParamObjects>\n"
          "        <ParamObject BitSize=\"16\" ParamName=\"Param1\" Name=\"Speed\" DataSizeByte=\"2\" "
          "DataType=\"199\" Min=\"0\" Max=\"65535\" Default=\"4660\" Value=\"4660\" Enum=\"0\">\n"
          "          <EnumList />\n"
          "        </ParamObject>\n"
          "        <ParamObject BitSize=\"8\" ParamName=\"Param2\" Name=\"Mode\" DataSizeByte=\"1\" "
          "DataType=\"198\" Min=\"0\" Max=\"255\" Default=\"31\" Value=\"31\" Enum=\"1\">\n"
          "          <EnumList>\n"
          "            <Enum Value=\"31\" Description=\"Run\" />\n"
          "            <Enum Value=\"7\" Description=\"Stop\" />\n"
          "          </EnumList>\n"
          "        </ParamObject>\n"
          "      </ParamObjects>\n"
          "    </TargetCong>\n"
          "  </row>\n"
          "  <row Enable=\"N\" IP_Address=\"192.168.1.21\" Start_Input=\"\" Num_Input=\"\" Start_Output=\"\" "
          "Num_Output=\"\" Time_Poll=\"\" Instance_T_O=\"\" Connection_Point_T_O=\"\" Instance_O_T=\"\" "
          "Connection_Point_O_T=\"\" Dim_Header_T_O=\"\" Dim_Header_O_T=\"\" EnableElectronicKey=\"\" "
          "ElectronicKey=\"\" EnableDataSegment=\"\" DataSegment=\"\" ResetData=\"\" Mnemonic=\"\" />\n"
          "</EtherNetIP_Master_Access>\n"
          "<!--SW_VERSION = 1.000-->\n");
  // Read back and saved again: the same file, the configuration restored.
  std::filesystem::remove(eds);
  // Only row 1's configuration comes back; row 2 never had one.
  EXPECT_EQ(Show([&] {
              ASSERT_TRUE(f.ArrTargetConf[0]);
              EXPECT_EQ(f.ArrTargetConf[0]->ListParamObject[1].EnumString, (V{"Run", "Stop"}));
              EXPECT_FALSE(f.ArrTargetConf[1]);
              EXPECT_EQ(f.ECG->Cells(snMnemonic, 1), " drive ");
              SimClick(f.Btn_OK, 5, 5);
            }),
            mrOk);
  // Loaded and saved again, the text matches byte for byte.
  EXPECT_EQ(Read(), saved);
}

// Rows missing attributes take defaults: Enable N, both headers Default, and the key, segment and
// reset flags N. A configuration that fails to load stops the reading of later rows, and OK then
// asks before overwriting.
TEST_F(Scanner, MissingAttributesTakeTheirDefaultsAndADamagedConfigurationStopsTheLoad) {
  // The root element has a different name, yet its rows are still read.
  Write(
      "<Other><row IP_Address=\"1.1.1.1\"/>"
      "<row IP_Address=\"2.2.2.2\"><TargetCong FileName=\"a.eds\" Size=\"2\" Format=\"X\" AO_Name=\"\" "
      "AO_SizeBit=\"\"><ParamObjects><ParamObject BitSize=\"8\" ParamName=\"P\" Name=\"n\" "
      "DataSizeByte=\"1\" "
      "DataType=\"198\" Min=\"0\" Max=\"9\" Default=\"1\" Value=\"big\" "
      "Enum=\"0\"/></ParamObjects></TargetCong></row>"
      "<row IP_Address=\"3.3.3.3\"/></Other>");
  // The recorded No answers the confirmation that OK raises after the load error.
  plat::MessageBoxRecorder boxes({mrNo});
  Show([&] {
    EXPECT_EQ(Row(f.ECG, 1, snEnable, snMnemonic), (V{"N", "1.1.1.1", "", "", "", "", "", "", "", "", "",
                                                      "Default", "Default", "N", "", "N", "", "N", ""}));
    EXPECT_EQ(f.ECG->Cells(snIP, 2), "2.2.2.2");
    // "big" does not parse, so row 2 keeps its IP but gets no configuration.
    EXPECT_FALSE(f.ArrTargetConf[1]);
    EXPECT_EQ(f.ECG->Cells(snIP, 3), "");  // not read
    // Row 3 was never read, so it shows the grid's own defaults, number 3 and Enable Y, unlike row
    // 1's loaded N.
    EXPECT_EQ(Row(f.ECG, 3, 0, 1), (V{"3", "Y"}));
    // OK asks before it replaces a file it could not read whole.
    SimClick(f.Btn_OK, 5, 5);
  });
  EXPECT_EQ(boxes.Texts()[0], "'big' is not a valid integer value");
  ASSERT_EQ(boxes.Calls.size(), 2u);
  EXPECT_EQ(boxes.Calls[1].Type, mtConfirmation);
  // No to the question keeps the file as it was, with Value "big" still in it.
  EXPECT_NE(Read().find("Value=\"big\""), std::string::npos);
}

}  // namespace
