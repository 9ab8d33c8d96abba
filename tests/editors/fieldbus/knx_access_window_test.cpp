// The KNX access table: its file, the address and length rules with their
// exact messages, and the window edited with real keys and clicks.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "editors/fieldbus/knx_access_window.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/project_window.h"

namespace {

// SetUp creates the window once per test. Write and Read work on the KNX access file. Show runs
// the window with an action and returns its modal result.
class KNXAccess : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    f.DoCreate();
  }
  void Write(const std::string& text) { ProjectWindowTest::Write(kFile_KNX_SetAccess, text); }
  std::string Read() { return ProjectWindowTest::Read(kFile_KNX_SetAccess); }
  int Show(const std::function<void()>& act) { return ProjectWindowTest::Show(f, act); }
  // A row that passes every rule, with `changes` by column.
  void Row(int r, const std::map<int, std::string>& changes) {
    const char* base[kcCount] = {"",  "Y", "1.1.20", "1/2/3", "Write", "Normal", "None", "",  "N", "N",
                                 "N", "N", "N",      "",      "0",     "No",     "1",    "0", "m"};
    for (int c = 1; c < kcCount; ++c) f.ECG_KNX_in_Write->SetCells(c, r, base[c]);
    for (const auto& [c, text] : changes) f.ECG_KNX_in_Write->SetCells(c, r, text);
  }
  // "" when the check passes, else its message.
  std::string Check(const std::map<int, std::string>& changes) {
    f.FormShow(nullptr);
    Row(1, changes);
    plat::MessageBoxRecorder boxes;
    const bool ok = f.Controllo_dati();
    EXPECT_EQ(ok, boxes.Calls.empty());
    return ok ? "" : boxes.Texts().front();
  }

  TFKNXAccess f;
};

// The text includes a comma decimal, spaces around a mnemonic, a disabled row full of refused
// values and a closing XML comment line. All of these must come back unchanged after a save.
const char* const kFile =
    "<BACnet_to_KNX>\n"
    "  <KNX_in_Write>\n"
    "    <row Enable=\"Y\" Source_Address=\"1.1.20\" Destination_Address=\"1/2/3\" APCI=\"Write\" "
    "Priority=\"Low\" Format=\"Swap16\" MultiplicationFactor=\"0,5\" Extended=\"N\" ReTest=\"Y\" "
    "On_Command=\"N\" "
    "On_Change=\"Y\" On_Timer=\"Y\" Poll_Time=\"1000\" Position=\"12\" Bit_Mode=\"3\" Length=\"4\" "
    "TimeOut=\"250\" Mnemonic=\" lamp \" />\n"
    "    <row Enable=\"N\" Source_Address=\"x\" Destination_Address=\"\" APCI=\"\" Priority=\"System\" "
    "Format=\"\" MultiplicationFactor=\"\" Extended=\"\" ReTest=\"\" On_Command=\"\" On_Change=\"\" "
    "On_Timer=\"\" "
    "Poll_Time=\"\" Position=\"\" Bit_Mode=\"\" Length=\"\" TimeOut=\"\" Mnemonic=\"\" />\n"
    "  </KNX_in_Write>\n"
    "</BACnet_to_KNX>\n"
    "<!--SW_VERSION = 1.002-->\n";

}  // namespace

TEST_F(KNXAccess, TheFileRoundTripsByteForByte) {
  Write(kFile);
  EXPECT_EQ(Show([&] {
              TExColumnGrid* g = f.ECG_KNX_in_Write;
              EXPECT_EQ(f.Caption(), "KNX Set Access");
              EXPECT_EQ(f.L_SW_Code->Caption(), "KT52M18");
              EXPECT_EQ(f.ClientWidth(), 1250);
              // 1025 rows are the header plus 1024 data rows.
              EXPECT_EQ(g->RowCount(), 1025);
              EXPECT_EQ(g->Cells(kcMulFactor, 0), "Mul. Factor");
              EXPECT_EQ(g->Cells(kcExtended, 0), "Extended");
              EXPECT_EQ(g->Cells(kcTimeOut, 0), "TimeOut");
              EXPECT_EQ(g->Cells(kcMnemonic, 0), "Mnemonic");
              // The 1500 Position entries, 0 to 1499, match the range of the Position rule.
              EXPECT_EQ(g->Columns()[kcPosition]->ComboItems.size(), 1500u);
              EXPECT_EQ(g->Columns()[kcPosition]->ComboItems.back(), "1499");
              std::string hint;
              const std::pair<int, const char*> hints[] = {
                  {kcMulFactor, "Insert the Multiplication Factor"},
                  {kcExtended, "Enable/Disable the Extended of KNX Variable"},
                  {kcOnCMD, "Enable/Disable the Possibility to Send the KNX Message on Command"},
                  {kcTimeOut, "Insert the Data TimeOut in milliseconds"},
                  {kcMnemonic, "Insert a description of the KNX Message"}};
              for (const auto& [col, text] : hints) {
                // GridHint writes the hint for header row 0 of column col into hint.
                f.GridHint(g, 0, col, hint);
                EXPECT_EQ(hint, text);
              }
              f.Btn_OK->Click();
            }),
            mrOk);
  // OK saves the loaded rows. The disabled second row passes the check, and the output equals the
  // input byte for byte.
  EXPECT_EQ(Read(), kFile);
}

// The root element is not the one the sample file uses, but the KNX_in_Write section inside it is
// still read.
TEST_F(KNXAccess, MissingAttributesAndAForeignPriority) {
  Write(
      "<x><KNX_in_Write><row Source_Address=\"1.1.1\" Priority=\"normal\"/><row Priority=\"Urgent\"/>"
      "</KNX_in_Write></x>");
  f.FormShow(nullptr);
  TExColumnGrid* g = f.ECG_KNX_in_Write;
  const std::map<int, std::string> first = {{kcEnable, "Y"},        {kcSource, "1.1.1"}, {kcDest, ""},
                                            {kcPriority, "Normal"}, {kcFormat, "None"},  {kcMulFactor, ""},
                                            {kcOnCMD, "N"},         {kcOnChange, ""},    {kcOnTimer, "N"},
                                            {kcTimeOut, "0"},       {kcBitMode, ""}};
  // A missing attribute gives either a default (Y, None, N, 0) or an empty cell, by column.
  // Priority "normal" is read as "Normal", although the check refuses the lowercase form.
  for (const auto& [c, text] : first) EXPECT_EQ(g->Cells(c, 1), text) << c;
  // A priority the check would refuse is still loaded as written.
  EXPECT_EQ(g->Cells(kcPriority, 2), "Urgent");
  EXPECT_EQ(g->Cells(kcSource, 3), "");
  // A file without the section gives an empty table.
  Write("<BACnet_to_KNX><row Source_Address=\"1.1.1\"/></BACnet_to_KNX>");
  plat::MessageBoxRecorder boxes;
  f.FormShow(nullptr);
  EXPECT_TRUE(boxes.Calls.empty());
  EXPECT_EQ(g->Cells(kcSource, 1), "");
  EXPECT_EQ(g->Cells(kcEnable, 1), "Y");
}

TEST_F(KNXAccess, TheRulesWithTheirMessages) {
  const std::string source =
      "Error row 1!! [KNX in Write] Source Address must be a valid KNX Address (Ex. 1.1.20)";
  const std::string destI =
      "Error row 1!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 1.1.20)";
  const std::string destG =
      "Error row 1!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 230.240)";
  const std::string apci =
      "Error row 1!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read or Write";
  const std::string length = "Error row 1!! [KNX in Write] Length must be between 1 and ";
  const std::string sum = "Error row 1!! [KNX in Write] Position plus Length must be minor or equal to 1500";
  const std::string poll = "Error row 1!! [KNX in Write] Poll Time must be between 1 and 100000000";
  const struct {
    std::map<int, std::string> changes;
    // Length tops out at 14, or 255 when Extended. With a bit mode the limits are eight times as
    // large: 112 and 2040.
    std::string message;
  } cases[] = {
      {{}, ""},
      {{{kcSource, "16.1.1"}}, source},
      {{{kcSource, "0.0.0"}}, ""},
      {{{kcSource, "65535"}}, ""},
      {{{kcSource, "0"}}, source},
      {{{kcSource, "1/1"}}, source},
      {{{kcDest, "1/2047"}}, ""},
      {{{kcDest, "1/2048"}}, destG},
      {{{kcDest, "0/0"}}, destG},
      {{{kcDest, "31/7/255"}}, ""},
      {{{kcDest, "1/8/1"}}, destG},
      {{{kcDest, " 1.1.20 "}}, ""},
      {{{kcDest, "1.1.256"}}, destI},
      // Two dotted parts are no individual address, whatever they hold.
      {{{kcDest, "1.1"}}, destI},
      {{{kcAPCI, "read"}}, ""},
      {{{kcAPCI, "1023"}}, ""},
      {{{kcAPCI, "1024"}}, apci},
      {{{kcAPCI, ""}}, apci},
      {{{kcPriority, "normal"}},
       "Error row 1!! [KNX in Write] Priority must be System or Urgent or Normal or Low"},
      {{{kcFormat, " "}}, "Error row 1!! [KNX in Write] Format is not correct"},
      {{{kcMulFactor, "1,5"}}, ""},
      {{{kcMulFactor, "1.5"}}, ""},
      {{{kcMulFactor, "abc"}}, "Error row 1!! [KNX in Write] Mul. Factor must be a valid Float"},
      {{{kcOnTimer, "N"}, {kcPollTime, ""}}, ""},
      {{{kcOnTimer, "y"}, {kcPollTime, "0"}}, poll},
      {{{kcOnTimer, "Y"}, {kcPollTime, "100000000"}}, ""},
      {{{kcPosition, "1500"}}, "Error row 1!! [KNX in Write] Position must be between 0 and 1499"},
      {{{kcPosition, ""}}, "Error row 1!! [KNX in Write] Position must be between 0 and 1499"},
      {{{kcBitMode, "8"}}, "Error row 1!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7"},
      {{{kcBitMode, "no"}, {kcLength, "14"}}, ""},
      {{{kcLength, "15"}}, length + "14"},
      {{{kcLength, "0"}}, length + "14"},
      {{{kcExtended, "Y"}, {kcLength, "255"}}, ""},
      {{{kcExtended, "Y"}, {kcLength, "256"}}, length + "255"},
      {{{kcBitMode, "0"}, {kcLength, "112"}}, ""},
      {{{kcBitMode, "0"}, {kcLength, "113"}}, length + "112"},
      {{{kcBitMode, "0"}, {kcExtended, "y"}, {kcLength, "2041"}}, length + "2040"},
      {{{kcBitMode, "7"}, {kcLength, "2"}, {kcPosition, "1499"}}, sum},
      {{{kcBitMode, "0"}, {kcLength, "8"}, {kcPosition, "1499"}}, ""},
      {{{kcLength, "14"}, {kcPosition, "1486"}}, ""},
      {{{kcLength, "14"}, {kcPosition, "1487"}}, sum},
      {{{kcTimeOut, "100000001"}},
       "Error row 1!! [KNX in Write] TimeOut must be between 0 and 100000000 milliseconds"},
      {{{kcEnable, "N"}, {kcSource, "bad"}, {kcTimeOut, "x"}}, ""},
      {{{kcEnable, " Y "}, {kcSource, "bad"}}, source},
  };
  for (const auto& c : cases) {
    // The trace names the expected message and the first changed value, so a failing case can be
    // found.
    SCOPED_TRACE(c.message + " / " + (c.changes.empty() ? "" : c.changes.begin()->second));
    EXPECT_EQ(Check(c.changes), c.message);
  }
}

// Row 2's blank source ends the table. Row 3, with a refused source, is neither checked nor saved,
// and OK shows no message.
TEST_F(KNXAccess, OnlyRowsUpToTheFirstEmptySourceAreCheckedAndSaved) {
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(Show([&] {
              Row(1, {});
              Row(2, {{kcSource, " "}});
              Row(3, {{kcSource, "99.99.99"}, {kcMnemonic, "after"}});
              f.Btn_OK->Click();
            }),
            mrOk);
  EXPECT_TRUE(boxes.Calls.empty());
  EXPECT_NE(Read().find("Mnemonic=\"m\""), std::string::npos);
  EXPECT_EQ(Read().find("after"), std::string::npos);
}

TEST_F(KNXAccess, EditedWithKeysAndClicksAndSaved) {
  // The recorder answers Yes to the one question, which is the delete confirmation.
  plat::MessageBoxRecorder boxes({mrYes});
  EXPECT_EQ(Show([&] {
              TExColumnGrid* g = f.ECG_KNX_in_Write;
              // The shown window handles its pending events before any simulated input reaches it.
              ProcessEvents();
              Row(1, {});
              Row(2, {{kcSource, "2.2.2"}});
              auto click = [&](int col, int row) { Click(g, col, row); };
              auto type = [&](int col, int row, const std::string& text) {
                click(col, row);
                SimType(g, text);
                SimKey(g, VK_RETURN);
              };
              type(kcSource, 1, "1.1.7");
              type(kcLength, 1, "4");
              click(kcExtended, 1);  // the check box: "N" to "Y"
              EXPECT_EQ(g->Cells(kcExtended, 1), "Y");
              // A click in the numbering column selects the row; Delete Row asks and moves row 2 up.
              click(kcNumber, 1);
              // A click in the numbering column selects the whole row, from column 1 to the last
              // column.
              EXPECT_EQ(g->Selection().Right, kcCount - 1);
              EXPECT_EQ(g->Selection().Left, 1);
              // After Yes, the old row 2 moves up, so the source typed into row 1 is gone.
              SimClick(f.Btn_DelRow, 5, 5);
              EXPECT_EQ(g->Cells(kcSource, 1), "2.2.2");
              // The poll time is typed before On Timer is switched to "Y", so the row passes the
              // Poll Time rule when OK is clicked.
              type(kcPollTime, 1, "500");
              click(kcOnTimer, 1);
              SimClick(f.Btn_OK, 5, 5);
            }),
            mrOk);
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Are you sure to delete the Row number 1"});
  const std::string saved = Read();
  EXPECT_NE(saved.find("Source_Address=\"2.2.2\""), std::string::npos);
  EXPECT_NE(saved.find("On_Timer=\"Y\" Poll_Time=\"500\""), std::string::npos);
  EXPECT_EQ(saved.find("1.1.7"), std::string::npos);
}
