// The SNMP manager request table: its file, the row rules, the repeated
// request and the text budget with their exact messages, and the window
// edited with real keys and clicks.
#include "editors/iec_opcua_snmp/snmp_manager_window.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "controls/buttons/face_button.h"
#include "controls/grid/column_grid.h"
#include "platform/core/files.h"
#include "platform/gfx/keys.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/project_window.h"

namespace {

using Changes = std::map<int, std::string>;

class SnmpManager : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    // DoCreate runs once for each test, so every test starts from a newly built form before it
    // writes a file or shows the window.
    f.DoCreate();
  }
  void Write(const std::string& text) { ProjectWindowTest::Write(kFile_SNMP_Manager, text); }
  std::string Read() { return ProjectWindowTest::Read(kFile_SNMP_Manager); }
  // Runs `act` while the form is shown and returns the form's modal result, which the tests
  // compare with mrOk.
  int Show(const std::function<void()>& act) { return ProjectWindowTest::Show(f, act); }
  // A version-2 Get request that passes every rule, with `changes` by column.
  void Row(int r, const Changes& changes) {
    const char* base[smCount] = {"",    "Y",      "192.168.1.10",
                                 "2",   "public", "1.3.6.1.2.1.1.1.0",
                                 "Int", "Get",    "N",
                                 "N",   "N",      "",
                                 "0",   "4",      "None",
                                 "N",   "",       "",
                                 "",    "",       "",
                                 "",    "m"};
    // The base values are written first and the changes afterwards, so a change always overwrites
    // the base value of its column.
    for (int c = 1; c < smCount; ++c) f.ECG_SNMP->SetCells(c, r, base[c]);
    for (const auto& [c, text] : changes) f.ECG_SNMP->SetCells(c, r, text);
  }
  // "" when the check passes, else its one message.
  std::string Check(const std::vector<Changes>& rows) {
    // FormShow runs before the rows are filled, so the check sees the rows given here rather than
    // whatever the show step loaded.
    f.FormShow(nullptr);
    // Grid row 0 holds the column titles, which the round-trip test reads, so request i goes to
    // grid row i + 1.
    for (size_t r = 0; r < rows.size(); ++r) Row(int(r) + 1, rows[r]);
    plat::MessageBoxRecorder boxes;
    const bool ok = f.Controllo_dati();
    // A passing check shows no box and a failing check shows one, so front() is read only when a
    // box was recorded.
    EXPECT_EQ(ok, boxes.Calls.empty());
    EXPECT_LE(boxes.Calls.size(), 1u);
    return ok ? "" : boxes.Texts().front();
  }

  TFSNMPManagerAccess f;
};

// The first row sets every attribute, including an escaped & and leading and trailing spaces in
// Mnemonic. The second row is disabled and mostly empty. The file must come back byte for byte, so
// the writer has to keep the attribute order, the escaping, the spaces and the trailing version
// comment.
const char* const kFile =
    "<SNMP_Manager_Access>\n"
    "  <row Enable=\"Y\" IP_Address=\"10.0.0.5\" Version=\"3\" Community_String=\"\" OID=\"1.3.6.1.4.1.9.2\" "
    "Type=\"String\" Mode=\"Trap\" On_Change=\"N\" On_Command=\"Y\" On_Timer=\"Y\" Time=\"5000\" "
    "Position=\"1439\" "
    "Number_Bytes=\"16\" ConvertFrom=\"Float * 10\" Cancel=\"Y\" User=\"admin\" Auth_Pass=\"secret1\" "
    "Priv_Pass=\"secret2\" Security_Level=\"Auth Priv\" Auth_Mode=\"SHA\" Priv_Mode=\"AES\" Mnemonic=\" a "
    "&amp; b \" "
    "/>\n"
    "  <row Enable=\"N\" IP_Address=\"x\" Version=\"\" Community_String=\"Tandem\" OID=\"\" Type=\"\" "
    "Mode=\"\" "
    "On_Change=\"\" On_Command=\"\" On_Timer=\"\" Time=\"\" Position=\"\" Number_Bytes=\"\" ConvertFrom=\"\" "
    "Cancel=\"\" User=\"\" Auth_Pass=\"\" Priv_Pass=\"\" Security_Level=\"\" Auth_Mode=\"\" Priv_Mode=\"\" "
    "Mnemonic=\"\" />\n"
    "</SNMP_Manager_Access>\n"
    "<!--SW_VERSION = 1.000-->\n";

std::string Repeat(char c, size_t n) { return std::string(n, c); }

}  // namespace

TEST_F(SnmpManager, TheFileRoundTripsByteForByte) {
  Write(kFile);
  EXPECT_EQ(Show([&] {
              TExColumnGrid* g = f.ECG_SNMP;
              EXPECT_EQ(f.Caption(), "Set SNMP Manager Access");
              EXPECT_EQ(f.ClientWidth(), 1230);
              // 513 rows are the title row plus 512 requests, the number TheTextBudget fills.
              EXPECT_EQ(g->RowCount(), 513);
              EXPECT_EQ(g->Cells(smConversion, 0), "Conversion");
              EXPECT_EQ(g->Cells(smCancel, 0), "Cancel");
              EXPECT_EQ(g->Cells(smSecurityLevel, 0), "Security Level");
              // The last Position choice is 1439, the value the first row of kFile uses.
              EXPECT_EQ(g->Columns()[smPosition]->ComboItems.back(), "1439");
              std::string hint;
              f.GridHint(g, 0, smPrivMode, hint);
              EXPECT_EQ(hint, "Select the Privacy Mode (only if Security Level is set to \"Auth Priv\"");
              f.GridHint(g, 0, smMnemonic, hint);
              EXPECT_EQ(hint, "Description of the SNMP Request");
              // OK saves the table and closes the form with mrOk, which allows the byte comparison
              // below.
              f.Btn_OK->Click();
            }),
            mrOk);
  EXPECT_EQ(Read(), kFile);
}

TEST_F(SnmpManager, MissingAttributesTakeTheirDefaults) {
  Write("<any><row IP_Address=\"1.2.3.4\"/></any>");
  f.FormShow(nullptr);
  // Only IP_Address is given. Every other column listed here must take the value shown, and OID
  // and Version stay empty.
  const Changes expected = {{smEnable, "Y"}, {smOnChange, "N"},      {smOnCMD, "N"}, {smOnTimer, "N"},
                            {smCancel, "N"}, {smConversion, "None"}, {smOID, ""},    {smVersion, ""}};
  for (const auto& [c, text] : expected) EXPECT_EQ(f.ECG_SNMP->Cells(c, 1), text) << c;
}

TEST_F(SnmpManager, TheRowRulesWithTheirMessages) {
  const std::string e = "Error row 1";
  std::string oid = "11";
  while (oid.size() < 128) oid = "1." + oid;
  const struct {
    Changes row;
    std::string message;
  } cases[] = {
      {{}, ""},
      {{{smIP, "192.168.1"}}, e + "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {{{smIP, "192.168.1.256"}}, e + "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {{{smOID, oid}}, ""},
      {{{smOID, oid + "1"}}, e + "!! OID string is too much length"},
      {{{smOID, "1.3.a"}}, e + "!! OID string can contains only number and \".\""},
      {{{smOID, "1.3 .6"}}, e + "!! OID string can contains only number and \".\""},
      {{{smOID, ""}}, e + "!! OID string can contains only number and \".\""},
      {{{smOID, ".1.3"}}, e + "!! OID string cannot start with a \".\""},
      {{{smOID, "1.3."}}, e + "!! OID string cannot finish with a \".\""},
      {{{smOID, "1..3"}}, e + "!! OID string cannot contains two or more consecutive \".\""},
      {{{smOID, "1.4294967296"}},
       e + "!! OID string cannot contains number major of $FFFFFFFF between two \".\""},
      {{{smOID, "1.4294967295"}}, ""},
      {{{smOnTimer, "Y"}, {smTime, "0"}}, e + "!! Time must be between 1 and 100000000 ms"},
      {{{smOnTimer, " Y "}, {smTime, ""}}, e + "!! Time must be between 1 and 100000000 ms"},
      {{{smOnTimer, "y"}, {smTime, ""}}, ""},
      {{{smOnTimer, "Y"}, {smTime, "100000000"}}, ""},
      {{{smNumBytes, "0"}}, ""},
      {{{smNumBytes, "1025"}}, e + "!! Number bytes must be between 0 and 1024"},
      {{{smNumBytes, ""}}, e + "!! Number bytes must be between 0 and 1024"},
      {{{smConversion, " "}}, e + "!! Conversion not selected"},
      {{{smVersion, "3"}, {smSecurityLevel, "Auth Priv"}, {smAuthMode, "MD5"}},
       e + "!! Priv Mode must be selected"},
      {{{smVersion, "3"}, {smSecurityLevel, "auth nopriv"}}, e + "!! Auth Mode must be selected"},
      {{{smVersion, "3"}, {smSecurityLevel, "Auth NoPriv"}, {smAuthMode, "SHA"}}, ""},
      {{{smVersion, "3"}, {smSecurityLevel, ""}, {smAuthMode, "SHA"}}, e + "!! Priv Mode must be selected"},
      {{{smVersion, "3"}, {smSecurityLevel, "NoAuth NoPriv"}}, ""},
      {{{smVersion, "2"}, {smSecurityLevel, "Auth Priv"}}, ""},
      {{{smEnable, "N"}, {smIP, "bad"}, {smOID, ".."}}, ""},
      {{{smEnable, " Y "}, {smIP, "bad"}},
       e + "!! IP Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
      {{{smEnable, "y"}, {smIP, "bad"}}, ""},
  };
  // The trace prints the expected message, or an empty one for passing cases, so a failing entry
  // can be found in the list.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(Check({c.row}), c.message);
  }
}

TEST_F(SnmpManager, TheSameRequestTwiceIsRefusedAfterTheRowRules) {
  const std::string same = "Error in rows 1 and 2!! Same IP Address, Version and OID used";
  EXPECT_EQ(Check({{}, {}}), same);
  // " 2" and the trailing space in the address still match row 1, so the values are compared after
  // trimming. A different Mode does not make the requests distinct.
  EXPECT_EQ(Check({{}, {{smVersion, " 2"}, {smIP, "192.168.1.10 "}, {smMode, "Set"}}}), same);
  EXPECT_EQ(Check({{}, {{smEnable, "N"}}}), "");
  // Row 1 uses version 2 and row 3 has a different OID, so rows 2 and 4 form the only repeated
  // pair.
  EXPECT_EQ(Check({{}, {{smVersion, "1"}}, {{smOID, "1.3"}}, {{smVersion, "1"}}}),
            "Error in rows 2 and 4!! Same IP Address, Version and OID used");
  // A later row's own fault comes first; rows after the first empty address do not count.
  EXPECT_EQ(Check({{}, {}, {{smNumBytes, "-1"}}}), "Error row 3!! Number bytes must be between 0 and 1024");
  // Row 2's address is only a space, yet it raises no address error. Row 3, which repeats row 1,
  // is not compared.
  EXPECT_EQ(Check({{}, {{smIP, " "}}, {}}), "");
}

TEST_F(SnmpManager, TheTextBudget) {
  // 512 requests filled up to the limit exactly, then one character more.
  std::vector<Changes> rows;
  // Each OID ends in its own index, so no two rows repeat. The 60-character community gives each
  // row a known size.
  for (int i = 0; i < 512; ++i)
    rows.push_back({{smOID, "1.3.6.1.4.1.9." + std::to_string(i)}, {smCommunity, Repeat('c', 60)}});
  f.FormShow(nullptr);
  for (size_t r = 0; r < rows.size(); ++r) Row(int(r) + 1, rows[r]);
  const int64_t total = SNMP_Manager_Text_Total(*f.ECG_SNMP, f.Def().tables[0]);
  ASSERT_LT(total, 47104);
  // The last community grows by 47104 - total characters, so the sum is exactly 47104. That sum
  // passes and one more character fails, so the limit is inclusive.
  rows.back()[smCommunity] = Repeat('c', size_t(60 + 47104 - total));
  EXPECT_EQ(Check(rows), "");
  rows.back()[smCommunity] += "c";
  EXPECT_EQ(Check(rows),
            "Error!! Too many charaters used for Community Name / User, OID, AuthPass and PrivPass");
  // The budget comes after the repeated request.
  rows[1] = rows[0];
  EXPECT_EQ(Check(rows), "Error in rows 1 and 2!! Same IP Address, Version and OID used");
  // Version 3 counts the user and the passwords the level uses instead of the community.
  f.FormShow(nullptr);
  Row(1, {{smOID, "1.3"},
          {smVersion, "3"},
          {smCommunity, "ignored"},
          {smUser, "u"},
          {smAuthPass, "ab"},
          {smPrivPass, "xyz"},
          {smSecurityLevel, "Auth NoPriv"},
          {smAuthMode, "MD5"}});
  // Row 2 is disabled, and its 11-character OID has no term in the expected sum.
  Row(2, {{smEnable, "N"}, {smOID, "1.2.3.4.5.6"}});
  Row(3, {{smOID, "1.4"}, {smCommunity, "pub"}});
  EXPECT_EQ(SNMP_Manager_Text_Total(*f.ECG_SNMP, f.Def().tables[0]), 1 + 4 + 2 + 3 + 4 + 4);
}

TEST_F(SnmpManager, EditedWithKeysAndClicksAndSaved) {
  plat::MessageBoxRecorder boxes;
  EXPECT_EQ(Show([&] {
              TExColumnGrid* g = f.ECG_SNMP;
              // The queued events are processed first so the shown grid is laid out before the
              // simulated clicks reach it.
              ProcessEvents();
              Row(1, {});
              auto click = [&](int col, int row) { Click(g, col, row); };
              // Copy row 1 onto the empty row 2: the same request, which OK refuses.
              click(smIP, 1);
              SimClick(f.Btn_CopyRow, 5, 5);
              click(smIP, 2);
              SimClick(f.Btn_PasteRow, 5, 5);
              SimClick(f.Btn_OK, 5, 5);
              // OK is refused with only the repeated-request message, and the form stays open for
              // the edit below.
              EXPECT_EQ(boxes.Texts(), std::vector<std::string>{
                                           "Error in rows 1 and 2!! Same IP Address, Version and OID used"});
              click(smOID, 2);
              SimType(g, "1.3.6.1.2.1.1.5.0");
              // Return commits the typed OID, so row 2 differs from row 1 when OK is pressed
              // again.
              SimKey(g, VK_RETURN);
              SimClick(f.Btn_OK, 5, 5);
            }),
            mrOk);
  // The second OK shows no box, so the only recorded box is the first refusal.
  EXPECT_EQ(boxes.Calls.size(), 1u);
  EXPECT_NE(Read().find("OID=\"1.3.6.1.2.1.1.5.0\""), std::string::npos);
}
