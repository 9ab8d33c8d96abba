/*
 * Drives the receive CAN frames window end to end against a frame file in a temporary folder. A
 * test writes the file, then shows the window modally through a hook that runs its actions inside
 * the modal state and then cancels, and finally reads back what was saved. Between those steps,
 * cells are set directly or edited with simulated clicks, keys and clipboard, while message boxes
 * are recorded and answered in a given order. The cases cover the byte-for-byte round trip,
 * defaults for missing attributes, the row check and its messages, a damaged file, the discard
 * question, and row and cell copy and paste.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/fieldbus/can_receive_window.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "tests/support/temp_dir.h"

namespace {

// Each test gets its own temporary folder and window. Globals are reset before and after, so the
// program code, file path and row clipboard set by one test do not reach the next.
class ReceiveCAN : public ::testing::Test {
 protected:
  // The program code set here is what L_SW_Code shows. The file path points into the temporary
  // folder, so Write and Read act on the file the window uses.
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    App_State.Program_Code = "KT52M18";
    App_State.Project_File_Paths[kFile_CAN_Rec_Frames] = (dir / "CAN_Rec_Frames.xml").string();
    f.DoCreate();
  }
  void TearDown() override { Reset_Globals(); }
  // A failed ASSERT in this void helper ends only the helper, not the calling test.
  void Write(const std::string& text) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(dir / "CAN_Rec_Frames.xml", text, err)) << err;
  }
  std::string Read() {
    std::string text, err;
    // "(none)" marks a file that is missing or could not be read, so it can be told apart from an
    // empty one.
    return plat::ReadFileBytes(dir / "CAN_Rec_Frames.xml", text, err, plat::read_limit::Project) ? text
                                                                                                 : "(none)";
  }
  // Shows the window modally, runs `act`, and closes with Cancel unless the
  // window set its own result.
  int Show(const std::function<void()>& act) {
    plat::ModalFormHook hook([&](TForm&) {
      act();
      return mrCancel;
    });
    // The result is whatever closed the window: mrOk from a passing OK, otherwise the hook's
    // mrCancel.
    return f.ShowModal();
  }
  void Row(int r, std::vector<std::string> cells) {
    // Cell c goes to grid column c + 1, because column 0 holds the row labels.
    for (size_t c = 0; c < cells.size(); ++c) f.ECG_CAN_Receive->SetCells(int(c) + 1, r, cells[c]);
  }

  TempDir dir;
  TFReceiveCAN f;
};

// The first row writes its COBID as "$1A" and has blanks around the Mnemonic. The second row is
// disabled and holds values the check would refuse. Both must come back unchanged, so saving
// neither rewrites numbers nor trims text, and disabled rows pass.
const char* const kFile =
    "<Receive_Frames>\n"
    "  <row Enable=\"Y\" COBID=\"$1A\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" TimeOut=\"0\" Byte1=\"None\" "
    "Byte2=\"17\" Byte3=\"\" Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"  speed \" />\n"
    "  <row Enable=\"N\" COBID=\"99999999999\" CAN_Type=\"2.0B (29 bits)\" Dim=\"9\" TimeOut=\"\" Byte1=\"\" "
    "Byte2=\"\" Byte3=\"\" Byte4=\"\" Byte5=\"\" Byte6=\"\" Byte7=\"\" Byte8=\"\" Mnemonic=\"\" />\n"
    "</Receive_Frames>\n"
    "<!--SW_VERSION = 1.000-->\n";

}  // namespace

TEST_F(ReceiveCAN, TheFileRoundTripsByteForByte) {
  Write(kFile);
  EXPECT_EQ(Show([&] {
              EXPECT_EQ(f.Caption(), "Receive CAN Frames Set Access");
              EXPECT_EQ(f.L_SW_Code->Caption(), "KT52M18");
              // 513 rows: the title row plus 512 frame rows, labelled 1 to 512.
              EXPECT_EQ(f.ECG_CAN_Receive->RowCount(), 513);
              EXPECT_EQ(f.ECG_CAN_Receive->Cells(crMnemonic, 0), "Mnemonic");
              EXPECT_EQ(f.ECG_CAN_Receive->Cells(0, 512), "512");
              EXPECT_EQ(f.ECG_CAN_Receive->Cells(crEnable, 3), "Y");
              // crByte1 + 7 is Byte8. The byte columns offer 2001 choices, the last of them
              // "1999".
              EXPECT_EQ(f.ECG_CAN_Receive->Columns()[crByte1 + 7]->ComboItems.size(), 2001u);
              EXPECT_EQ(f.ECG_CAN_Receive->Columns()[crByte1]->ComboItems.back(), "1999");
              // Click runs the check and the save, and the window closes itself with mrOk.
              f.Btn_OK->Click();
            }),
            mrOk);
  EXPECT_EQ(Read(), kFile);
}

TEST_F(ReceiveCAN, MissingAttributesTakeTheirDefaults) {
  // Element names are not compared. The child named "anything" still becomes row 1 with COBID 5,
  // and the bare <row/> becomes row 2 with an empty COBID.
  Write("<x><anything COBID=\"5\"/><row/></x>");
  Show([&] {
    TExColumnGrid* g = f.ECG_CAN_Receive;
    EXPECT_EQ(g->Cells(crEnable, 1), "Y");
    // A missing Enable becomes "Y" and a missing TimeOut "0", while a missing Dimension stays
    // empty.
    EXPECT_EQ(g->Cells(crTimeOut, 1), "0");
    EXPECT_EQ(g->Cells(crCobID, 1), "5");
    EXPECT_EQ(g->Cells(crDimension, 1), "");
    EXPECT_EQ(g->Cells(crCobID, 2), "");
  });
}

// Each case fills row 1 of an empty table and presses OK. A failing row shows exactly one box and
// leaves the window open, so the hook cancels and the file stays as it was.
TEST_F(ReceiveCAN, TheCheckReportsTheFirstFailingRuleAndWritesNothing) {
  struct Case {
    std::vector<std::string> row;  // Enable .. Byte8
    const char* message;           // "" passes
  };
  const std::string t11 = "2.0A (11 bits)", t29 = "2.0B (29 bits)";
  // With 11 bits the COBID range is 0..2047: "0x7FF" is read as hexadecimal, but a bare "7FF" is
  // refused. With 29 bits 2048 passes, and with no type the range 0x00000000..0x1FFFFFFF applies,
  // so 536870912 is one too many. Byte cells are checked only up to Dimension, so Byte4 = 5000
  // passes when Dimension is 3. "None" passes and "none" does not. A lowercase "y" still enables
  // the row, and an "N" row passes whatever it holds.
  const Case cases[] = {
      {{"Y", "1", t11, "3", "0", "", "", "2000"}, "Error row 1!! Byte3 must be between 0 and 1999 or None"},
      {{"Y", "2048", t11, "1", "0"}, "Error row 1!! CobID must be between 0 and 2047"},
      {{"Y", "2048", t29, "1", "0"}, ""},
      {{"Y", "0x7FF", t11, "1", "0"}, ""},
      {{"Y", "7FF", t11, "1", "0"}, "Error row 1!! CobID must be between 0 and 2047"},
      {{"Y", "536870912", "", "1", "0"}, "Error row 1!! CobID must be between 0x00000000 and 0x1FFFFFFF"},
      {{"Y", "1", t11, "3", "0", "", "", "", "5000"}, ""},
      {{"Y", "1", t11, "1", "0", "none"}, "Error row 1!! Byte1 must be between 0 and 1999 or None"},
      {{"Y", "1", t11, "8", "0", "None", "", "", "", "", "", "", "1999"}, ""},
      {{"Y", "1", t11, "0", "0"}, "Error row 1!! Dimension must be between 1 and 8"},
      {{"Y", "1", t11, "1.5", "0"}, "Error row 1!! Dimension must be between 1 and 8"},
      {{"y", "1", t11, "1", ""}, "Error row 1!! TimeOut must be between 0 and 100000000 milliseconds"},
      {{"Y", "1", t11, "1", "12 "}, "Error row 1!! TimeOut must be between 0 and 100000000 milliseconds"},
      {{"N", "99999", t11, "0", ""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row[1] + " " + c.row[3]);
    // Each case starts from an empty file, so a refused check can be seen to write nothing.
    Write("<Receive_Frames/>");
    plat::MessageBoxRecorder boxes;
    const int result = Show([&] {
      Row(1, c.row);
      f.Btn_OK->Click();
    });
    // A non-empty expected message selects the failing branch.
    if (*c.message) {
      EXPECT_EQ(result, mrCancel);
      EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.message});
      EXPECT_EQ(Read(), "<Receive_Frames/>");
    } else {
      EXPECT_EQ(result, mrOk);
      EXPECT_TRUE(boxes.Calls.empty());
    }
  }
}

// Row 2's COBID of blanks counts as empty and ends the table. Row 3, whose COBID 5000 and
// Dimension 0 would fail, is neither reported nor written.
TEST_F(ReceiveCAN, RowsAfterTheFirstEmptyCobIDAreNeitherCheckedNorSaved) {
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(Show([&] {
              Row(1, {"Y", "1", "2.0A (11 bits)", "1", "0"});
              Row(2, {"Y", "  "});
              Row(3, {"Y", "5000", "2.0A (11 bits)", "0", "0"});
              f.Btn_OK->Click();
            }),
            mrOk);
  EXPECT_TRUE(boxes.Calls.empty());
  const std::string saved = Read();
  EXPECT_NE(saved.find("COBID=\"1\""), std::string::npos);
  EXPECT_EQ(saved.find("5000"), std::string::npos);
}

TEST_F(ReceiveCAN, ADamagedFileIsReportedAndOKAsksBeforeReplacingIt) {
  // Cut to its first 200 bytes, the file cannot be read whole, and the window marks the load as
  // incomplete.
  const std::string truncated = std::string(kFile).substr(0, 200);
  Write(truncated);
  {
    // The answers in order: OK to the load error box, then No to the question before the damaged
    // file is replaced.
    plat::MessageBoxRecorder boxes({mrOk, mrNo});
    EXPECT_EQ(Show([&] {
                EXPECT_TRUE(f.Load_Incomplete);
                f.Btn_OK->Click();  // No: the file stays
              }),
              mrCancel);
    ASSERT_EQ(boxes.Calls.size(), 2u);
    EXPECT_EQ(boxes.Calls[0].Type, mtError);
    // The replace question gives the file path, a blank line, then text 1106.
    EXPECT_EQ(boxes.Calls[1].Text, App_State.Project_File_Paths[kFile_CAN_Rec_Frames] + "\n\n" + Lang_Text(1106));
    EXPECT_EQ(Read(), truncated);
  }
  {
    plat::MessageBoxRecorder boxes({mrOk});
    // Cancel needs only the load error answer and leaves the file untouched.
    Show([] {});  // Cancel
    EXPECT_EQ(Read(), truncated);
  }
  plat::MessageBoxRecorder boxes({mrOk, mrYes});
  EXPECT_EQ(Show([&] { f.Btn_OK->Click(); }), mrOk);
  // With Yes the window writes its table, which holds no row, and this replaces the cut file.
  EXPECT_EQ(Read(), "<Receive_Frames />\n<!--SW_VERSION = 1.000-->\n");
}

// Only one box appears, the overwrite question answered Yes. No check error follows, so the edited
// rows pass with an empty CAN type.
TEST_F(ReceiveCAN, EditedWithKeysAndClicksAndSaved) {
  plat::MessageBoxRecorder boxes({mrYes});
  EXPECT_EQ(Show([&] {
              TExColumnGrid* g = f.ECG_CAN_Receive;
              ProcessEvents();
              // Each click lands at the centre of the cell's rectangle.
              auto click = [&](int col, int row) {
                const TRect r = g->CellRect(col, row);
                SimClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
              };
              click(crCobID, 1);
              SimType(g, "291");
              SimKey(g, VK_RETURN);
              click(crDimension, 1);
              SimType(g, "1");
              SimKey(g, VK_RETURN);
              click(crTimeOut, 1);
              SimType(g, "0");
              SimKey(g, VK_RETURN);
              click(crEnable, 2);  // the check box: "Y" to "N"
              click(crCobID, 2);
              SimType(g, "7");
              SimKey(g, VK_RETURN);
              EXPECT_EQ(g->Cells(crCobID, 1), "291");
              EXPECT_EQ(g->Cells(crEnable, 2), "N");
              // Copy row 1 and paste it over row 2: it is used, so the paste asks.
              click(crCobID, 1);
              // Copy Row and Paste Row act on the row of the cell clicked just before.
              SimClick(f.Btn_CopyRow, 5, 5);
              click(crCobID, 2);
              SimClick(f.Btn_PasteRow, 5, 5);
              // The paste replaced all of row 2, the Enable cell included.
              EXPECT_EQ(g->Cells(crEnable, 2), "Y");
              EXPECT_EQ(g->Cells(crCobID, 2), "291");
              SimClick(f.Btn_OK, 5, 5);
            }),
            mrOk);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Row Already used. Do you want to overwrite the values?"});
  const std::string saved = Read();
  const std::string row = "<row Enable=\"Y\" COBID=\"291\" CAN_Type=\"\" Dim=\"1\" TimeOut=\"0\"";
  ASSERT_NE(saved.find(row), std::string::npos);
  // Searching again past the first match finds the same row text a second time: row 1 and its
  // pasted copy.
  EXPECT_NE(saved.find(row, saved.find(row) + 1), std::string::npos);
}

// The family's table window keeps the rule of every editor: a change asks
// before Escape or the close box loses it (No keeps it, Yes writes nothing);
// the file's rows shown as they were close at once.
TEST_F(ReceiveCAN, EscapeAndTheCloseBoxAskBeforeAChangeIsLost) {
  Write(kFile);
  const std::string question = Lang_Text(txt::table_rows::Ask_Discard_Changes);
  TExColumnGrid* g = f.ECG_CAN_Receive;
  // The answers in order: No to the question on Escape, then Yes to it on close.
  plat::MessageBoxRecorder boxes({mrNo, mrYes});
  EXPECT_EQ(Show([&] {
              SimActivate(&f);
              ProcessEvents();
              const TRect r = g->CellRect(crDimension, 1);
              SimClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
              SimType(g, "4");
              // Return is sent with its character, and the cell editor commits the typed value.
              SimKey(g, VK_RETURN, 0, U'\r');
              ASSERT_EQ(g->Cells(crDimension, 1), "4");
              SimKey(&f, VK_ESCAPE, 0, U'\x1b');  // No
              // With No the window stays open with its change, and ModalResult stays mrNone.
              EXPECT_EQ(f.ModalResult(), mrNone);
              EXPECT_EQ(g->Cells(crDimension, 1), "4");
              // Closing the window handle acts as the close box. Yes discards the change, so the
              // result is mrCancel and the file remains kFile.
              f.Handle()->close();  // Yes
              EXPECT_EQ(f.ModalResult(), mrCancel);
            }),
            mrCancel);
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{question, question}));
  EXPECT_EQ(Read(), kFile);
  // The second show loads the unchanged file again, so Escape closes with no question and the box
  // count stays at two.
  EXPECT_EQ(Show([&] {
              SimActivate(&f);
              SimKey(&f, VK_ESCAPE, 0, U'\x1b');
              EXPECT_EQ(f.ModalResult(), mrCancel);
            }),
            mrCancel);
  EXPECT_EQ(boxes.Calls.size(), 2u);
}

TEST_F(ReceiveCAN, PasteWithoutACopyInThisWindowIsRefusedAndHeaderHintsComeFromTheList) {
  // A row clipboard of 14 cells that Copy Row in this window did not make, so Paste Row refuses
  // it.
  App_State.Row_Clipboard = std::vector<std::string>(14, "x");
  plat::MessageBoxRecorder boxes;
  Show([&] {
    f.ECG_CAN_Receive->SetRow(1);
    f.Btn_PasteRow->Click();
    std::string hint = "old";
    // Row 0 is the title row and gets the column's hint; a data row gets an empty hint, which
    // replaces "old".
    f.GridHint(f.ECG_CAN_Receive, 0, crCobID, hint);
    EXPECT_EQ(hint, "Insert the CobID of the CAN Frame in receive");
    f.GridHint(f.ECG_CAN_Receive, 1, crCobID, hint);
    EXPECT_EQ(hint, "");
  });
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Error!!! Copy a valid row before Paste it"});
}

TEST_F(ReceiveCAN, ClipboardKeysCopyAndPasteCells) {
  Show([&] {
    TExColumnGrid* g = f.ECG_CAN_Receive;
    ProcessEvents();
    // CellRect takes the displayed column position, so the column index goes through DisplColIndex
    // first.
    auto click = [&](int col, int row) {
      const TRect r = g->CellRect(g->DisplColIndex(col), row);
      SimClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    };
    g->SetCells(crMnemonic, 1, "speed");
    click(crMnemonic, 1);
    // Ctrl+C copies the focused cell, and Ctrl+V on row 3 writes the same text there.
    SimKey(g, 'C', ssCtrl);
    click(crMnemonic, 3);
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    EXPECT_EQ(g->Cells(crMnemonic, 3), "speed");
  });
}

// The family's table windows take the clipboard keys the same way: a block
// pasted into an open cell editor goes into the cells, a refusal quotes only
// the start of a long value and names the row as the table labels it, and OK
// refuses a value of one line that holds a tab.
TEST_F(ReceiveCAN, ABlockPastedIntoAnOpenEditorFillsTheCellsAndMessagesQuoteLittle) {
  plat::MessageBoxRecorder boxes;
  Show([&] {
    TExColumnGrid* g = f.ECG_CAN_Receive;
    SimActivate(&f);
    ProcessEvents();
    auto click = [&](int col, int row) {
      const TRect r = g->CellRect(g->DisplColIndex(col), row);
      SimClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
      ProcessEvents();
    };
    click(crDimension, 1);
    // The click is repeated only when the first one did not open the cell editor.
    if (!g->EditorMode()) click(crDimension, 1);
    ASSERT_TRUE(g->EditorMode());
    // Two lines of two tab-separated values, pasted at row 1's Dimension, fill Dimension and
    // TimeOut of rows 1 and 2. Read together they give "1" + "0" + "2" + "5" = "1025", and the
    // editor is closed afterwards.
    plat::SetClipboardText("1\t0\n2\t5\n");
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->Cells(crDimension, 1) + g->Cells(crTimeOut, 1) + g->Cells(crDimension, 2) + g->Cells(crTimeOut, 2),
              "1025");
    // A long text onto the Enable box of the row labelled 3 (within the
    // bound of one value, past which the size is the reason).
    g->FocusCell(g->DisplColIndex(crEnable), 3);
    // The Enable column accepts only "Y" or "N", so the paste is refused. The message quotes just
    // the first 40 characters of the value, adds an ellipsis, and names the row by its label.
    plat::SetClipboardText(std::string(60000, 'Y') + "\n");
    SimKey(g, 'V', ssCtrl);
    ProcessEvents();
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Nothing was pasted: the column \"Enable\" takes only \"Y\" or \"N\", not \"" +
                                    std::string(40, 'Y') + "\xE2\x80\xA6\" (row 3)");
    boxes.Calls.clear();
    // Cell 14 is the Mnemonic. It holds a tab, so OK refuses row 1 and names that column.
    Row(1, {"Y", "291", "", "1", "0", "", "", "", "", "", "", "", "", "a\tb"});
    f.Btn_OK->Click();
    ASSERT_EQ(boxes.Texts().size(), 1u);
    const std::string text = boxes.Texts()[0];
    // Only the part from the row number on is compared.
    EXPECT_EQ(text.substr(text.find("1!!")),
              "1!! Mnemonic must be one line, without tabs, line breaks or other control characters");
  });
}
