// The DeviceNet byte-offset window: slaves from the network file, offsets
// matched to them by position, the output-position check, and edits kept
// while the user clicks from slave to slave.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/fieldbus/devicenet_offsets_window.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/comctrls.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "tests/support/temp_dir.h"

namespace {

// Each field goes into the network file's attributes as text exactly as given, so a test can give
// empty values, as the mnemonic of slave 7 shows.
struct Slave {
  std::string id, in, out, mnemonic;
};

// Each test gets a fresh temporary project folder and one window that was created once; Show can
// run that same window several times in a test, so what a later show displays depends on what the
// window reads from the files again.
class DefOffset : public ::testing::Test {
 protected:
  // Globals are reset first so no earlier test's state leaks in. Default texts are loaded because
  // the captions and messages are compared with literal strings. The program code is what
  // L_SW_Code shows. Set_Project_Files is called only after the project folder is set, so the
  // paths that Write and Read index point into the temporary folder.
  void SetUp() override {
    Reset_Globals();
    Load_Default_Texts();
    App_State.Program_Code = "KT52M18";
    App_State.Project_Dir = dir.path().string();
    Set_Project_Files();
    f.DoCreate();
  }
  // Resetting the globals again keeps this test's temporary project folder from reaching later
  // tests.
  void TearDown() override { Reset_Globals(); }
  // `file` is one of the kFile_ indices. A failed ASSERT inside this void helper only returns from
  // the helper, so the test itself keeps running.
  void Write(int file, const std::string& text) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(App_State.Project_File_Paths[size_t(file)], text, err)) << err;
  }
  // "(none)" means the offsets file could not be read. This lets a test tell that nothing was
  // written apart from a file that was written empty.
  std::string Read() {
    std::string text, err;
    return plat::ReadFileBytes(App_State.Project_File_Paths[kFile_DNETM_DefOff], text, err,
                               plat::read_limit::Project)
               ? text
               : "(none)";
  }
  // The network file as the DeviceNet network table writes it.
  void Net(const std::vector<Slave>& slaves) {
    std::string x = "<DNET_Net>\n";
    for (const Slave& s : slaves)
      x += "  <row ID=\"" + s.id + "\" NB_IN=\"" + s.in + "\" NB_OUT=\"" + s.out + "\" Mnemonic=\"" + s.mnemonic +
           "\" />\n";
    // The document ends with a version comment line after the root.
    Write(kFile_DNETM_Net, x + "</DNET_Net>\n<!--SW_VERSION = 1.000-->\n");
  }
  // Shows the window modally, runs `act`, and closes with Cancel unless the
  // window set its own result.
  int Show(const std::function<void()>& act) {
    // The hook lives only until Show returns, so it serves exactly this one ShowModal.
    // ProcessEvents runs first so the window's loading on show has finished before `act` inspects
    // or clicks it.
    plat::ModalFormHook hook([&](TForm&) {
      ProcessEvents();
      act();
      return mrCancel;
    });
    // Gives mrOk when the window accepted OK itself, and otherwise the hook's mrCancel.
    return f.ShowModal();
  }
  // Clicks the middle of the cell. For example, Left 10, Right 50, Top 20 and Bottom 40 give the
  // point (30, 30). Row 0 is the title row, so data row n is grid row n.
  static void Click(TExColumnGrid* g, int col, int row) {
    const TRect r = g->CellRect(col, row);
    SimClick(g, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
  // Column `col` of the data rows.
  static std::vector<std::string> Column(TExColumnGrid* g, int col) {
    std::vector<std::string> v;
    // Starts at 1 to skip the titles, so a grid that holds only titles gives an empty vector.
    for (int r = 1; r < g->RowCount(); ++r) v.push_back(g->Cells(col, r));
    return v;
  }
  using V = std::vector<std::string>;

  // dir is declared before f, so the window is destroyed before the temporary folder is.
  TempDir dir;
  TFDefOffset f;
};

TEST_F(DefOffset, ShowsTheSlavesAndTheFirstSlavesBytes) {
  Net({{"3", "2", "1", "valve"}, {"7", "0", "3", ""}});
  Show([&] {
    EXPECT_EQ(f.Caption(), "Define Offset");
    EXPECT_EQ(f.L_SW_Code->Caption(), "KT52M18");
    EXPECT_EQ(f.L_SW_Desc->Caption(), "Define DeviceNet Offset");
    EXPECT_EQ(f.Btn_OK->Hint(), "Confirm and save the Bytes Configuration");
    EXPECT_EQ(f.TabSheet2->Caption(), "Byte Out");
    EXPECT_EQ(f.PageControl1->ActivePage(), f.TabSheet1);
    // Column 0 holds the IDs and column 3 the mnemonics. The first slave is selected on show, so
    // the byte tables show its 2 input bytes and 1 output byte.
    EXPECT_EQ(Column(f.ECG_DN_Slaves, 0), (V{"3", "7"}));
    EXPECT_EQ(Column(f.ECG_DN_Slaves, 3), (V{"valve", ""}));
    EXPECT_EQ(f.ECG_DN_Slaves->Cells(1, 0), "Num Byte In");
    EXPECT_EQ(f.ECG_ByteOUT->Cells(1, 0), "Offset");
    EXPECT_EQ(Column(f.ECG_ByteIN, 0), (V{"0", "1"}));
    EXPECT_EQ(Column(f.ECG_ByteIN, 1), (V{"None", "None"}));
    EXPECT_EQ(Column(f.ECG_ByteOUT, 1), (V{"None"}));
    const auto& items = f.ECG_ByteOUT->Columns()[1]->ComboItems;
    // 1441 entries are "None" plus the positions 0 to 1439.
    ASSERT_EQ(items.size(), 1441u);
    EXPECT_EQ(items.front(), "None");
    EXPECT_EQ(items.back(), "1439");
    // A slave with no input bytes: the input table keeps only its titles.
    Click(f.ECG_DN_Slaves, 1, 2);
    EXPECT_EQ(f.Slave_Before_Select, 1);
    EXPECT_EQ(f.ECG_ByteIN->RowCount(), 1);
    EXPECT_EQ(Column(f.ECG_ByteOUT, 0), (V{"0", "1", "2"}));
  });
}

// With no network file, all three grids hold only titles. OK still succeeds and writes an empty
// root plus the version line.
TEST_F(DefOffset, WithoutNetworkFileOkWritesOnlyTheRoot) {
  EXPECT_EQ(Show([&] {
              EXPECT_EQ(f.ECG_DN_Slaves->RowCount(), 1);
              EXPECT_EQ(f.ECG_ByteIN->RowCount(), 1);
              EXPECT_EQ(f.ECG_ByteOUT->RowCount(), 1);
              SimClick(f.Btn_OK, 5, 5);
            }),
            mrOk);
  EXPECT_EQ(Read(), "<Define_Offset />\n<!--SW_VERSION = 1.000-->\n");
}

// Stored nodes are matched to slaves by order, not by ID. Slave 9 (3 in, 1 out) takes 10 and 11
// plus one "None" row padded with an empty mnemonic, and only 20 of its outputs. Slave 4 (1 in, 2
// out) keeps 30 and gets two "None" outputs, because its node has no ByteOUT. The third node has
// no slave, so it is dropped.
TEST_F(DefOffset, StoredOffsetsApplyByPositionToGrownAndShrunkSlaves) {
  // The network table was reordered and resized after the offsets were saved.
  Net({{"9", "3", "1", ""}, {"4", "1", "2", ""}});
  Write(kFile_DNETM_DefOff,
        "<Define_Offset>"
        "<Nodo_DNET><ByteIN><row Offset=\"10\" Mnemonic=\"a\"/><row Offset=\"11\" Mnemonic=\"b\"/></ByteIN>"
        "<ByteOUT><row Offset=\"20\" Mnemonic=\"x\"/><row Offset=\"21\" Mnemonic=\"y\"/></ByteOUT></Nodo_DNET>"
        "<Nodo_DNET><ByteIN><row Offset=\"30\" Mnemonic=\"m\"/><row Offset=\"31\" Mnemonic=\"n\"/></ByteIN>"
        "</Nodo_DNET>"
        "<Nodo_DNET><ByteIN><row Offset=\"40\" Mnemonic=\"gone\"/></ByteIN></Nodo_DNET>"
        "</Define_Offset>");
  EXPECT_EQ(Show([&] {
              EXPECT_EQ(Column(f.ECG_ByteIN, 1), (V{"10", "11", "None"}));
              EXPECT_EQ(Column(f.ECG_ByteIN, 2), (V{"a", "b", ""}));
              EXPECT_EQ(Column(f.ECG_ByteOUT, 1), (V{"20"}));
              Click(f.ECG_DN_Slaves, 0, 2);
              EXPECT_EQ(Column(f.ECG_ByteIN, 1), (V{"30"}));
              EXPECT_EQ(Column(f.ECG_ByteOUT, 1), (V{"None", "None"}));
              SimClick(f.Btn_OK, 5, 5);
            }),
            mrOk);
  // The file is rewritten with two-space indentation and one node per slave. Padded rows are
  // written as "None" with an empty mnemonic, and surplus rows and nodes are gone.
  EXPECT_EQ(Read(),
            "<Define_Offset>\n"
            "  <Nodo_DNET>\n"
            "    <ByteIN>\n"
            "      <row Offset=\"10\" Mnemonic=\"a\" />\n"
            "      <row Offset=\"11\" Mnemonic=\"b\" />\n"
            "      <row Offset=\"None\" Mnemonic=\"\" />\n"
            "    </ByteIN>\n"
            "    <ByteOUT>\n"
            "      <row Offset=\"20\" Mnemonic=\"x\" />\n"
            "    </ByteOUT>\n"
            "  </Nodo_DNET>\n"
            "  <Nodo_DNET>\n"
            "    <ByteIN>\n"
            "      <row Offset=\"30\" Mnemonic=\"m\" />\n"
            "    </ByteIN>\n"
            "    <ByteOUT>\n"
            "      <row Offset=\"None\" Mnemonic=\"\" />\n"
            "      <row Offset=\"None\" Mnemonic=\"\" />\n"
            "    </ByteOUT>\n"
            "  </Nodo_DNET>\n"
            "</Define_Offset>\n"
            "<!--SW_VERSION = 1.000-->\n");
}

// Only output positions are checked. A position used twice, whether across slaves or within one
// slave, fails, and so does 1440. Repeated input positions pass, and so do 0 and 1439.
TEST_F(DefOffset, TheCheckRejectsOnlyRepeatedOrImpossibleOutputPositions) {
  struct Case {
    V out3, out7, in3, in7;  // positions of the slaves with IDs 3 and 7
    const char* message;     // "" passes
  };
  const Case cases[] = {
      {{"5", "None", "None"}, {"None", "None", "5"}, {}, {},
       "Error in ByteOUT! The same byte of LoRaWAN is used in two bytes DeviceNet.\n\r"
       "( First ID = 3 Byte = 0, Second ID = 7 Byte = 2)"},
      {{"None", "1", "1"}, {"None", "None", "None"}, {}, {},
       "Error in ByteOUT! The same byte of LoRaWAN is used in two bytes DeviceNet.\n\r"
       "( First ID = 3 Byte = 1, Second ID = 3 Byte = 2)"},
      {{"None", "None", "None"}, {"None", "None", "None"}, {"5", "5"}, {"5", "5"}, ""},
      {{"0", "None", "1439"}, {"None", "1", "None"}, {"0"}, {"0"}, ""},
      {{"None", "1440", "None"}, {"None", "None", "None"}, {}, {},
       "Error in ByteOUT! The position in array must be None or between 0 and 1439\n\r( ID = 3 Byte = 1)"},
  };
  // Both slaves have 2 input and 3 output bytes, so every case can fill up to 3 output rows.
  Net({{"3", "2", "3", ""}, {"7", "2", "3", ""}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    plat::MessageBoxRecorder boxes;
    const int result = Show([&] {
      // The cells are set directly, not by typing, at row j+1 because of the title row. Rows that
      // are left out keep "None".
      auto put = [&](int slaveRow, const V& in, const V& out) {
        Click(f.ECG_DN_Slaves, 0, slaveRow);
        for (size_t j = 0; j < in.size(); ++j) f.ECG_ByteIN->SetCells(1, int(j) + 1, in[j]);
        for (size_t j = 0; j < out.size(); ++j) f.ECG_ByteOUT->SetCells(1, int(j) + 1, out[j]);
      };
      put(1, c.in3, c.out3);
      put(2, c.in7, c.out7);
      SimClick(f.Btn_OK, 5, 5);
    });
    // An empty message means the check passes. On a refusal the window stays open, the hook closes
    // it with Cancel, and no file appears. On a pass the file is removed so the next case can
    // again expect "(none)".
    if (*c.message) {
      EXPECT_EQ(result, mrCancel);
      EXPECT_EQ(boxes.Texts(), V{c.message});
      EXPECT_EQ(Read(), "(none)");  // nothing written
    } else {
      EXPECT_EQ(result, mrOk);
      EXPECT_TRUE(boxes.Calls.empty());
      EXPECT_NE(Read(), "(none)");
      std::error_code ec;
      // The error_code overload does not throw if the file is missing.
      std::filesystem::remove(App_State.Project_File_Paths[kFile_DNETM_DefOff], ec);
    }
  }
}

TEST_F(DefOffset, EditsFollowTheSlaveThroughClicksAndCancelDropsThem) {
  Net({{"3", "1", "1", ""}, {"7", "1", "1", ""}});
  // Clicks the mnemonic column of the first byte row, types the text, and commits it with Enter.
  auto typeMnemonic = [&](const std::string& text) {
    Click(f.ECG_ByteIN, 2, 1);
    SimType(f.ECG_ByteIN, text);
    SimKey(f.ECG_ByteIN, VK_RETURN);
  };
  // The recorder answers Yes to the question that Cancel asks.
  plat::MessageBoxRecorder boxes({mrYes});  // Cancel gives the edits up once the user agrees
  EXPECT_EQ(Show([&] {
              typeMnemonic("speed");
              EXPECT_EQ(f.ECG_ByteIN->Cells(2, 1), "speed");
              Click(f.ECG_DN_Slaves, 1, 2);
              EXPECT_EQ(f.ECG_ByteIN->Cells(2, 1), "");
              typeMnemonic("level");
              // Going back to slave 3 shows "speed" again, so the edits made before switching were
              // kept per slave.
              Click(f.ECG_DN_Slaves, 2, 1);
              EXPECT_EQ(f.ECG_ByteIN->Cells(2, 1), "speed");
              Click(f.ECG_DN_Slaves, 3, 2);
              EXPECT_EQ(f.ECG_ByteIN->Cells(2, 1), "level");
              SimClick(f.Btn_Cancel, 5, 5);
              EXPECT_EQ(f.ModalResult(), mrCancel);
            }),
            mrCancel);
  // Exactly one question was asked, by Cancel, and nothing was saved.
  EXPECT_EQ(boxes.Texts(), V{Lang_Text(txt::table_rows::Ask_Discard_Changes)});
  EXPECT_EQ(Read(), "(none)");
  // The next show reads the files again: the edits are gone.
  EXPECT_EQ(Show([&] {
              EXPECT_EQ(f.ECG_ByteIN->Cells(2, 1), "");
              typeMnemonic("speed");
              Click(f.ECG_DN_Slaves, 0, 2);
              SimClick(f.Btn_OK, 5, 5);  // the shown slave's bytes are stored too
            }),
            mrOk);
  const std::string saved = Read();
  EXPECT_NE(saved.find("Mnemonic=\"speed\""), std::string::npos);
  // The first slave's input mnemonics stay in the window's slave list after it closes, with one
  // entry because NB_IN is 1.
  EXPECT_EQ(f.List_Slaves_DN[0]->SL_ByteIN_M, V{"speed"});
}

// Loading stops at the first damaged row. In the first case only slave 3 is loaded. In the second
// an ID that is not an integer loads no slave. In the third the offsets after the row missing its
// mnemonic show "None". In the fourth a truncated file applies no offsets, and its message text is
// not compared. Every case sets Load_Incomplete, so OK asks before replacing the file.
TEST_F(DefOffset, DamagedFilesAreReportedAndOkAsksBeforeReplacingTheOffsets) {
  const std::string stored =
      "<Define_Offset><Nodo_DNET><ByteIN><row Offset=\"1\" Mnemonic=\"a\"/><row Offset=\"2\"/>"
      "<row Offset=\"3\" Mnemonic=\"c\"/></ByteIN></Nodo_DNET></Define_Offset>";
  const std::string clean =
      "<Define_Offset><Nodo_DNET><ByteIN><row Offset=\"1\" Mnemonic=\"a\"/></ByteIN></Nodo_DNET></Define_Offset>";
  struct Case {
    std::string net, offsets;
    const char* message;
    int slaves;
    V shownIn;
  };
  const std::string okNet = "<DNET_Net><row ID=\"3\" NB_IN=\"3\" NB_OUT=\"0\" Mnemonic=\"\"/></DNET_Net>";
  const Case cases[] = {
      {"<DNET_Net><row ID=\"3\" NB_IN=\"3\" NB_OUT=\"0\" Mnemonic=\"\"/><row ID=\"4\" NB_IN=\"1\"/></DNET_Net>",
       clean, "Row 2: the attribute \"NB_OUT\" is missing.", 1, {"1", "None", "None"}},
      {"<DNET_Net><row ID=\"3a\" NB_IN=\"3\" NB_OUT=\"0\" Mnemonic=\"\"/></DNET_Net>", clean,
       "'3a' is not a valid integer value", 0, {}},
      {okNet, stored, "ByteIN row 1: the attribute \"Mnemonic\" is missing.", 1, {"1", "None", "None"}},
      {okNet, "<Define_Offset><Nodo_DNET>", nullptr, 1, {"None", "None", "None"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.net + c.offsets);
    Write(kFile_DNETM_Net, c.net);
    Write(kFile_DNETM_DefOff, c.offsets);
    // Answers in order: Ok to the load error, then No to the replace question.
    plat::MessageBoxRecorder boxes({mrOk, mrNo});
    EXPECT_EQ(Show([&] {
                EXPECT_EQ(f.ECG_DN_Slaves->RowCount(), c.slaves + 1);
                EXPECT_EQ(Column(f.ECG_ByteIN, 1), c.shownIn);
                EXPECT_TRUE(f.Load_Incomplete);
                SimClick(f.Btn_OK, 5, 5);  // No: the stored offsets stay
              }),
              mrCancel);
    ASSERT_EQ(boxes.Texts().size(), 2u);
    if (c.message) {
      EXPECT_EQ(boxes.Texts()[0], c.message);
    }
    // The question names the offsets file path, then a blank line, then text 1106.
    EXPECT_EQ(boxes.Texts()[1], App_State.Project_File_Paths[kFile_DNETM_DefOff] + "\n\n" + Lang_Text(1106));
    // The file is unchanged byte for byte, even the truncated one.
    EXPECT_EQ(Read(), c.offsets);
  }
}

// Every slave's offsets and mnemonics are values of one line: one holding a
// control character is refused, also when its slave is not shown, naming the
// byte row as its table shows it; the slave and its tab come into view.
TEST_F(DefOffset, AControlCharacterInAnySlavesByteIsRefusedNamingByteAndColumn) {
  // slaveRow is the grid row, 1 or 2. col 1 is the offset and col 2 the mnemonic. byte is 0-based.
  // message is compared as a prefix.
  struct Case {
    int slaveRow, col;
    bool out;
    int byte;
    std::string value;
    const char* message;  // "" passes
  };
  const Case cases[] = {
      {2, 2, true, 1, "a\tb", "Error in ByteOUT! ID = 7, Byte 1!! Mnemonic must be one line"},
      {1, 1, false, 0, "5\n", "Error in ByteIN! ID = 3, Byte 0!! Offset must be one line"},
      {2, 2, false, 1, "x\ry", "Error in ByteIN! ID = 7, Byte 1!! Mnemonic must be one line"},
      {1, 2, true, 0, "tank level", ""},
  };
  Net({{"3", "2", "2", ""}, {"7", "2", "2", ""}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    plat::MessageBoxRecorder boxes;
    const int result = Show([&] {
      // 3 - slaveRow picks the other slave, so 1 gives 2 and 2 gives 1.
      Click(f.ECG_DN_Slaves, 0, c.slaveRow);
      (c.out ? f.ECG_ByteOUT : f.ECG_ByteIN)->SetCells(c.col, c.byte + 1, c.value);
      // The other slave shown when OK is pressed.
      Click(f.ECG_DN_Slaves, 0, 3 - c.slaveRow);
      SimClick(f.Btn_OK, 5, 5);
      // A passing case was closed by OK, so there is nothing left to inspect.
      if (!*c.message) return;
      // On a refusal the window shows the offending slave and its tab again, with the value still
      // in place.
      EXPECT_EQ(f.ECG_DN_Slaves->Row(), c.slaveRow);
      EXPECT_EQ(f.PageControl1->ActivePage(), c.out ? f.TabSheet2 : f.TabSheet1);
      EXPECT_EQ((c.out ? f.ECG_ByteOUT : f.ECG_ByteIN)->Cells(c.col, c.byte + 1), c.value);
    });
    if (*c.message) {
      EXPECT_EQ(result, mrCancel);
      ASSERT_EQ(boxes.Texts().size(), 1u);
      // rfind at position 0 returns 0 only when the text starts with the message, so whatever
      // follows it is allowed.
      EXPECT_EQ(boxes.Texts()[0].rfind(c.message, 0), 0u) << boxes.Texts()[0];
      EXPECT_EQ(Read(), "(none)");
    } else {
      EXPECT_EQ(result, mrOk);
      EXPECT_TRUE(boxes.Calls.empty());
      std::error_code ec;
      std::filesystem::remove(App_State.Project_File_Paths[kFile_DNETM_DefOff], ec);
    }
  }
}

// The question before discarding weighs every slave's bytes, not the shown
// slave's alone: a change to a slave no longer shown is asked about, and
// looking through the slaves without a change is none.
TEST_F(DefOffset, EscapeAsksAboutAChangeToASlaveNoLongerShown) {
  // Only slave 3 has stored offsets, so slave 7 opens with its defaults.
  Net({{"3", "1", "1", "pump"}, {"7", "2", "1", "valve"}});
  Write(kFile_DNETM_DefOff,
        "<Define_Offset><Nodo_DNET><ByteIN><row Offset=\"4\" Mnemonic=\"speed\"/></ByteIN></Nodo_DNET>"
        "</Define_Offset>");
  struct Case {
    bool change;
    V questions;
  };
  for (const Case& c : {Case{true, V{Lang_Text(txt::table_rows::Ask_Discard_Changes)}}, Case{false, V{}}}) {
    SCOPED_TRACE(c.change);
    // No, then Yes. The case without a change asks nothing, so its answers go unused.
    plat::MessageBoxRecorder boxes({mrNo, mrYes});
    EXPECT_EQ(Show([&] {
                // Slave 7's mnemonic changed, then slave 3 shown again as it
                // opened; or only a look at slave 7.
                Click(f.ECG_DN_Slaves, 0, 2);
                if (c.change) {
                  Click(f.ECG_ByteIN, 2, 2);
                  SimType(f.ECG_ByteIN, "x");
                  SimKey(f.ECG_ByteIN, VK_RETURN);
                  Click(f.ECG_DN_Slaves, 0, 1);
                }
                f.ECG_DN_Slaves->SetFocus();
                // Escape is sent as both the key and its character, 0x1b. ProcessEvents lets the
                // window handle it before the result is read.
                SimKey(&f, VK_ESCAPE, 0, U'\x1b');
                ProcessEvents();
                // No: the window and the change stay; the second Escape gives it up.
                if (c.change) {
                  EXPECT_EQ(f.ModalResult(), mrNone);
                  SimKey(&f, VK_ESCAPE, 0, U'\x1b');
                  ProcessEvents();
                }
                EXPECT_EQ(f.ModalResult(), mrCancel);
              }),
              mrCancel);
    // The change case asked the same question twice, once for each Escape.
    EXPECT_EQ(boxes.Texts(), c.change ? (V{c.questions[0], c.questions[0]}) : V{});
  }
}

}  // namespace
