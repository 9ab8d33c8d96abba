// The scan window's three dialogs worked as a person does: typed input, the
// OK button pressed, the error boxes and what each dialog keeps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/mbus/mbus_scan_dialogs.h"
#include "platform/gfx/keys.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/test_hooks.h"
#include "tests/support/project_window.h"

namespace {

// The dialogs' error boxes are compared against these whole texts, so any change to a dialog's
// wording has to be made here as well.
const std::string kLength = "Error!! The Key must contain 16 bytes (32 characters in HEX)";
const std::string kCharacters = "Error!! Acceptable characters are from 0 to 9 and from A to F";
const std::string kStartRange = "Error!! The Star Modbus Address must be between 1 and 65535";

// Clicks the centre of the control, so the click lands inside it whatever its size.
void Press(TControl* c) { SimClick(c, c->Width() / 2, c->Height() / 2); }

// Clicks to focus the edit, then selects all and deletes, so the typed text replaces whatever the
// dialog kept from an earlier Show instead of being added to it.
void TypeInto(TEdit* e, const std::string& text) {
  SimClick(e, 5, 5);
  e->SelectAll();
  SimKey(e, VK_DELETE);
  SimType(e, text);
}

class ScanDialogs : public ProjectWindowTest {
 protected:
  // Shows the dialog, types `text` into `edit`, presses OK and gives the
  // result with the error boxes shown.
  template <class Dialog>
  static int TypeAndConfirm(Dialog& d, TEdit* edit, const std::string& text,
                            std::vector<std::string>& boxes) {
    // The recorder exists before Show, so it captures every box raised while the dialog is up;
    // `boxes` is overwritten afterwards and so holds only this confirmation's boxes.
    plat::MessageBoxRecorder recorder;
    const int result = Show(d, [&] {
      TypeInto(edit, text);
      Press(d.Btn_OK);
    });
    boxes = recorder.Texts();
    return result;
  }
};

TEST_F(ScanDialogs, KeyDialogTakesExactlyThirtyTwoHexCharactersInUpperCase) {
  TFInsertKeyWireless d;
  d.DoCreate();
  EXPECT_EQ(d.ClientWidth(), 481);
  EXPECT_EQ(d.L_InsKey->Caption(), "Insert Key (HEX)");
  std::vector<std::string> boxes;
  // One character short of 32 gives Cancel and only the length error, with no character check
  // reported.
  EXPECT_EQ(TypeAndConfirm(d, d.E_Key, std::string(31, 'A'), boxes), mrCancel);
  EXPECT_EQ(boxes, std::vector<std::string>{kLength});
  // The edit takes no more than 32 characters.
  EXPECT_EQ(TypeAndConfirm(d, d.E_Key, std::string(33, 'B'), boxes), mrOk);
  // The 33rd character was dropped by the edit, so the 32 that remain pass both checks.
  EXPECT_EQ(d.E_Key->Text(), std::string(32, 'B'));
  // Thirty-one zeros plus "G" has the right length, so only the character check fails.
  EXPECT_EQ(TypeAndConfirm(d, d.E_Key, std::string(31, '0') + "G", boxes), mrCancel);
  EXPECT_EQ(boxes, std::vector<std::string>{kCharacters});
  // Lower-case hex digits are accepted and stored in upper case.
  EXPECT_EQ(TypeAndConfirm(d, d.E_Key, "00112233445566778899aabbccddeeff", boxes), mrOk);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(d.E_Key->Text(), "00112233445566778899AABBCCDDEEFF");
  // Shown again, it still holds the key of its last use; Cancel changes nothing.
  Show(d, [&] {
    // Inside the second Show the edit still holds the accepted key, before Cancel is pressed.
    EXPECT_EQ(d.E_Key->Text(), "00112233445566778899AABBCCDDEEFF");
    Press(d.Btn_Cancel);
  });
  EXPECT_EQ(d.E_Key->Text(), "00112233445566778899AABBCCDDEEFF");
}

TEST_F(ScanDialogs, StartRegisterMustLieBetweenOneAnd65535) {
  TFScanModbusStart d;
  d.DoCreate();
  EXPECT_EQ(d.Caption(), "Start Modbus Register");
  EXPECT_EQ(d.ClientHeight(), 162);
  std::vector<std::string> boxes;
  // Non-numeric text and empty text get the same range message as numbers outside 1..65535; there
  // is no separate message for them.
  for (const char* bad : {"0", "65536", "x", ""}) {
    EXPECT_EQ(TypeAndConfirm(d, d.E_StartModAdd, bad, boxes), mrCancel) << bad;
    EXPECT_EQ(boxes, std::vector<std::string>{kStartRange}) << bad;
  }
  // Both bounds are accepted, and StartModAdd takes the typed value.
  for (const auto& [text, value] : std::vector<std::pair<std::string, int>>{{"1", 1}, {"65535", 65535}}) {
    EXPECT_EQ(TypeAndConfirm(d, d.E_StartModAdd, text, boxes), mrOk) << text;
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(d.StartModAdd, value);
  }
  // The edit shows the last accepted value, 65535, when the dialog opens again.
  Show(d, [&] { EXPECT_EQ(d.E_StartModAdd->Text(), "65535"); });
}

TEST_F(ScanDialogs, PerNodeRegistersAreCheckedRowByRowAndTheFirstFaultIsNamed) {
  TFModbusStartAdd_SD d;
  d.DoCreate();
  EXPECT_EQ(d.Title.L_SW_Code->Caption(), "KT52M18");
  EXPECT_EQ(d.sga->Columns()[0]->Header(), "M-Bus ID");
  EXPECT_EQ(d.sga->Columns()[1]->Header(), "Modbus Start Address");
  EXPECT_FALSE(d.CB_En_NodeState->Checked());
  // Each case is the grid's data rows, the expected modal result and the boxes expected. The upper
  // bound here is 59999, not the 65535 of the start dialog.
  struct Case {
    std::vector<std::string> cells;
    int result;
    std::vector<std::string> boxes;
  } cases[] = {
      {{"1", "60000"}, mrCancel, {"Error row 2!! Modbus Start Address must be between 1 and 59999"}},
      {{"59999", "1"}, mrOk, {}},
      {{"0", ""}, mrCancel, {"Error row 1!! Modbus Start Address must be between 1 and 59999"}},
      {{"", "5"}, mrCancel, {"Error row 1!! Modbus Start Address cannot be empty"}},
      {{}, mrOk, {}},
  };
  for (const Case& c : cases) {
    // Row 0 is the header row, so the row count is the data rows plus one; the error names rows
    // from 1, so {"1", "60000"} reports "row 2". The last case has only the header row and is
    // accepted.
    d.sga->SetRowCount(int(c.cells.size()) + 1);
    // Data goes into column 1 only, the Modbus start address column, from grid row 1 on.
    for (size_t i = 0; i < c.cells.size(); ++i) d.sga->SetCells(1, int(i) + 1, c.cells[i]);
    plat::MessageBoxRecorder recorder;
    EXPECT_EQ(Show(d, [&] { Press(d.Btn_OK); }), c.result);
    EXPECT_EQ(recorder.Texts(), c.boxes);
  }
}

}  // namespace
