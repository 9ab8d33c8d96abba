/*
 * Tests the LoRaWAN rule tables: shaping and resetting the uplink and downlink grids, reading and
 * saving the rules XML, reading payload size and port mode from ParGen.xml, and the data check run
 * before saving. The fixture builds both grids in SetUp and resets them with Fresh, the way a show
 * leaves them before the file is read. Write, Read, Rules and Load all point into one temporary
 * directory. Each test compares cell text, saved file text, or the single string Check returns.
 */
#include "editors/gateway/lorawan_rules.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/core/files.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/temp_dir.h"

namespace {

class LoRaRules : public ::testing::Test {
 protected:
  // Columns must be shaped before Fresh resets and labels the rows. Starting with Fresh(true) puts
  // every test in fixed-port mode: 257 rows with FPort hidden, unless the test calls Fresh(false).
  void SetUp() override {
    Load_Default_Texts();
    Shape_Rule_Table(up, LoRa_Uplink_Columns());
    Shape_Rule_Table(down, LoRa_Downlink_Columns());
    Fresh(true);
  }
  // The tables as a show leaves them before reading the rules file.
  void Fresh(bool fixed) {
    // Both tables are reset before the port mode is applied. Per the first test, the mode alone
    // sets the row count: 257 when fixed, 224 when variable. Going back to fixed restores the last
    // row's label.
    Reset_LoRa_Table(up);
    Reset_LoRa_Table(down);
    Apply_LoRa_Port_Mode(up, down, fixed);
  }
  void Write(const std::string& name, const std::string& text) {
    std::string err;
    // A fatal assertion here returns only from this helper, and gtest still marks the test failed.
    ASSERT_TRUE(plat::WriteFileAtomic(dir / name, text, err)) << err;
  }
  std::string Read(const std::string& name) {
    std::string text, err;
    // Read errors are ignored. A failed read gives back whatever ReadFileBytes left in text, which
    // starts empty.
    plat::ReadFileBytes(dir / name, text, err, plat::read_limit::Project);
    return text;
  }
  void Load(const std::string& xml) {
    Write("LoRaWAN_SetAccess.xml", xml);
    std::string err;
    // Any other outcome, NoFile or Unreadable, fails the test with the loader's message.
    ASSERT_EQ(Load_LoRa_Rules(Rules(), doc, up, down, err), TRuleFileLoad::Loaded) << err;
  }
  std::string Rules() const { return (dir / "LoRaWAN_SetAccess.xml").string(); }
  // Rule on uplink row r: enable, start, num, on timer, time, fport.
  void Up(int r, const char* en, const char* start, const char* num, const char* onTimer = "N",
          const char* time = "", const char* fport = "") {
    // Every column of the rule is overwritten, so the previous case's cells never leak into the
    // next check.
    up.SetCells(luEnable, r, en);
    up.SetCells(luStartByte, r, start);
    up.SetCells(luNumByte, r, num);
    up.SetCells(luOnTimer, r, onTimer);
    up.SetCells(luTime, r, time);
    up.SetCells(luFPort, r, fport);
  }
  std::string Check(int maxPayload = 51) {
    std::string message;
    // Folding success into "ok" lets each case compare one string against the expected message.
    return Check_LoRa_Rules(up, down, maxPayload, message) ? "ok" : message;
  }

  TempDir dir;
  // The same document object is passed to every load and save, so a save after Load goes through
  // the object the load filled.
  plat::XmlDocument doc;
  TExColumnGrid up, down;
};

}  // namespace

TEST_F(LoRaRules, FreshTablesAndTheFileOfNoRules) {
  // One header row plus 256 rule rows, labelled 0 to 255 in column 0, as the next assertions show.
  EXPECT_EQ(up.RowCount(), 257);
  EXPECT_EQ(down.RowCount(), 257);
  EXPECT_TRUE(up.IsHiddenColumn(luFPort));
  EXPECT_TRUE(down.IsHiddenColumn(ldFPort));
  EXPECT_EQ(up.Cells(0, 1), "0");
  EXPECT_EQ(up.Cells(0, 256), "255");
  EXPECT_EQ(up.Cells(luEnable, 256), "Y");
  EXPECT_EQ(down.Cells(ldMnemonic, 7), "");
  // A payload of 0 fails any enabled rule. The default Enable of Y on reset rows therefore makes
  // no rule while Start Byte is empty.
  EXPECT_EQ(Check(0), "ok");
  std::string err;
  ASSERT_TRUE(Save_LoRa_Rules(Rules(), doc, up, down, err)) << err;
  // Empty tables still save both sections, as empty elements.
  EXPECT_EQ(Read("LoRaWAN_SetAccess.xml"),
            "<LoRaWAN_Set_Access>\n  <LoRaWAN_Uplink />\n  <LoRaWAN_Downlink />\n</LoRaWAN_Set_Access>\n"
            "<!--SW_VERSION = 1.003-->\n");

  Fresh(false);
  EXPECT_EQ(up.RowCount(), 224);
  EXPECT_FALSE(up.IsHiddenColumn(luFPort));
  EXPECT_FALSE(down.IsHiddenColumn(ldFPort));
  Fresh(true);
  EXPECT_EQ(up.RowCount(), 257);
  EXPECT_EQ(up.Cells(0, 256), "255");
}

TEST_F(LoRaRules, ReadDefaultsHiddenPortsGapsAndWritingBack) {
  // Padded and lower-case values, an escaped entity, a comment, missing attributes and a Start
  // Byte of one space all pass through the same load.
  Load("<LoRaWAN_Set_Access><LoRaWAN_Uplink>"
       "<row Enable=\"N\" StartByte=\" 10\" NumByte=\"4\" OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" Time=\"60\" "
       "FPort=\"9\" Mnemonic=\"a &amp; b\"/>"
       "<!-- a comment is no rule -->"
       "<row StartByte=\"20\"/>"
       "<row StartByte=\" \" NumByte=\"1\"/>"
       "<row StartByte=\"30\" NumByte=\"1\"/>"
       "</LoRaWAN_Uplink><LoRaWAN_Downlink><row Enable=\"y\" StartByte=\"5\" NumByte=\"2\" FPort=\"3\" "
       "Mnemonic=\"down\"/></LoRaWAN_Downlink></LoRaWAN_Set_Access>");
  // Values are stored as read, leading space included.
  EXPECT_EQ(up.Cells(luStartByte, 1), " 10");
  EXPECT_EQ(up.Cells(luMnemonic, 1), "a & b");
  // Missing attributes take the read defaults.
  EXPECT_EQ(up.Cells(luEnable, 2), "Y");
  EXPECT_EQ(up.Cells(luOnChange, 2), "N");
  EXPECT_EQ(up.Cells(luTime, 2), "");
  // Rows after the blank Start Byte are still loaded into the table; only saving stops at them.
  EXPECT_EQ(up.Cells(luStartByte, 4), "30");
  EXPECT_EQ(up.Cells(0, 1), "0");
  std::string err;
  // The third row's Start Byte of a single space counts as the gap. Row 2 is written with every
  // uplink attribute, missing ones filled with the read defaults. The downlink row keeps its
  // lower-case y.
  ASSERT_TRUE(Save_LoRa_Rules(Rules(), doc, up, down, err)) << err;
  // The hidden FPort keeps its value; the rules after the gap are dropped.
  EXPECT_EQ(Read("LoRaWAN_SetAccess.xml"),
            "<LoRaWAN_Set_Access>\n  <LoRaWAN_Uplink>\n"
            "    <row Enable=\"N\" StartByte=\" 10\" NumByte=\"4\" OnChange=\"Y\" OnCMD=\"N\" OnTimer=\"Y\" "
            "Time=\"60\" FPort=\"9\" Mnemonic=\"a &amp; b\" />\n"
            "    <row Enable=\"Y\" StartByte=\"20\" NumByte=\"\" OnChange=\"N\" OnCMD=\"N\" OnTimer=\"N\" Time=\"\" "
            "FPort=\"\" Mnemonic=\"\" />\n"
            "  </LoRaWAN_Uplink>\n  <LoRaWAN_Downlink>\n"
            "    <row Enable=\"y\" StartByte=\"5\" NumByte=\"2\" FPort=\"3\" Mnemonic=\"down\" />\n"
            "  </LoRaWAN_Downlink>\n</LoRaWAN_Set_Access>\n<!--SW_VERSION = 1.003-->\n");
}

TEST_F(LoRaRules, MoreRulesThanTheVariableTableHoldsAndMissingSections) {
  std::string rows;
  // 256 rules, Start Bytes 0 to 255, each with a port, so they load in variable mode.
  for (int i = 0; i < 256; ++i) rows += "<row StartByte=\"" + std::to_string(i) + "\" NumByte=\"1\" FPort=\"1\"/>";
  // Variable mode leaves 223 rule rows. Table row 223 takes the 223rd rule, Start Byte 222, and
  // the last 33 rules find no row.
  Fresh(false);
  Load("<X><LoRaWAN_Uplink>" + rows + "</LoRaWAN_Uplink></X>");  // the root's name is not checked
  EXPECT_EQ(up.Cells(luStartByte, 223), "222");
  EXPECT_EQ(down.Cells(ldStartByte, 1), "");  // no downlink section: reset rows
  std::string err;
  ASSERT_TRUE(Save_LoRa_Rules(Rules(), doc, up, down, err));
  plat::XmlDocument back;
  ASSERT_TRUE(back.LoadFile(Rules(), err, plat::read_limit::Project));
  int n = 0;
  // Counts the saved uplink rows, which must equal the 223 rows the table held.
  for (auto r : back.Root().child("LoRaWAN_Uplink").children("row")) n += bool(r);
  EXPECT_EQ(n, 223);
}

TEST_F(LoRaRules, UnreadableFileLeavesTheTablesReset) {
  // Truncated XML: the load reports Unreadable, names the file in err, and leaves the reset rows
  // empty.
  Write("LoRaWAN_SetAccess.xml", "<LoRaWAN_Set_Access><LoRaWAN_Uplink>");
  std::string err;
  EXPECT_EQ(Load_LoRa_Rules(Rules(), doc, up, down, err), TRuleFileLoad::Unreadable);
  EXPECT_NE(err.find("LoRaWAN_SetAccess.xml"), std::string::npos) << err;
  EXPECT_EQ(up.Cells(luStartByte, 1), "");
  // A missing file is NoFile, not Unreadable.
  EXPECT_EQ(Load_LoRa_Rules((dir / "none.xml").string(), doc, up, down, err), TRuleFileLoad::NoFile);
}

TEST_F(LoRaRules, ParGenGivesPayloadAndPortMode) {
  struct {
    const char* xml;
    int max;
    bool fixed;
  } cases[] = {
      {"<ParGen><LoRa_Payload_Size>51</LoRa_Payload_Size><LoRa_FPort>Variable</LoRa_FPort></ParGen>", 51, false},
      {"<ParGen><LoRa_Payload_Size>abc</LoRa_Payload_Size><LoRa_FPort> vARiable </LoRa_FPort></ParGen>", 0, false},
      {"<ParGen><LoRa_FPort>Fixed</LoRa_FPort></ParGen>", 0, true},
      {"<ParGen><LoRa_Payload_Size>242</LoRa_Payload_Size></ParGen>", 242, true},
  };
  // A payload size that is not a number reads as 0. The FPort word is matched ignoring case and
  // surrounding spaces. A missing FPort means fixed, and a missing size means 0.
  for (auto& c : cases) {
    Write("ParGen.xml", c.xml);
    TLoRaParGen p;
    std::string err;
    ASSERT_EQ(LoadLoRaParGen(dir / "ParGen.xml", p, err), ParGenLoadResult::Loaded) << c.xml;
    EXPECT_EQ(p.MaxPayloadSize, c.max) << c.xml;
    EXPECT_EQ(p.FPortFixed, c.fixed) << c.xml;
  }
  TLoRaParGen p;
  std::string err;
  // With no file, the fresh p reports size 0 and fixed ports.
  EXPECT_EQ(LoadLoRaParGen(dir / "none.xml", p, err), ParGenLoadResult::NoFile);
  EXPECT_EQ(p.MaxPayloadSize, 0);
  EXPECT_TRUE(p.FPortFixed);
  Write("ParGen.xml", "<ParGen><LoRa_Payload_Size>51");
  // A truncated ParGen.xml is Unreadable, not NoFile.
  EXPECT_EQ(LoadLoRaParGen(dir / "ParGen.xml", p, err), ParGenLoadResult::Unreadable);
}

TEST_F(LoRaRules, DataCheckOfTheEnabledUplinkRules) {
  // Row numbers in messages are the table label, so table row 1 is "row 0".
  const std::string up0 = "Error row 0!! [LoraWAN Uplink] ";
  struct {
    const char *en, *start, *num, *onTimer, *time;
    std::string result;
  } cases[] = {
      {"Y", "1536", "49", "N", "", "ok"},
      {"Y", "1537", "0", "N", "", up0 + "Start Byte must be between 0 and 1536"},
      {"Y", "-1", "0", "N", "", up0 + "Start Byte must be between 0 and 1536"},
      {"Y", "0", "50", "N", "", up0 + "Number Byte must be between 0 and 49"},
      {"Y", "0", "x", "N", "", up0 + "Number Byte must be between 0 and 49"},
      {"Y", "0", "1", "Y", "30", "ok"},
      {"Y", "0", "1", "Y", "86400", "ok"},
      {"Y", "0", "1", "Y", "29", up0 + "Time (s) must be between 30 and 86400"},
      {"Y", "0", "1", "Y", "86401", up0 + "Time (s) must be between 30 and 86400"},
      // The rules and timers the compile takes are checked: it reads "y" as "Y".
      {"Y", "0", "1", "y", "1", up0 + "Time (s) must be between 30 and 86400"},
      {"N", "9999", "x", "Y", "1", "ok"},  // disabled rules are not checked
      {" y ", "9999", "x", "Y", "1", up0 + "Start Byte must be between 0 and 1536"},
      {"", "9999", "x", "Y", "1", "ok"},
      {" Y ", "9999", "0", "N", "", up0 + "Start Byte must be between 0 and 1536"},
      // Decimal numbers only, as the device image is compiled from them.
      {"Y", "$10", "0", "N", "", up0 + "Start Byte must be between 0 and 1536"},
      {"Y", "0", "0x1", "N", "", up0 + "Number Byte must be between 0 and 49"},
      {"Y", "0", "1", "Y", "x100", up0 + "Time (s) must be between 30 and 86400"},
  };
  // With payload 51 the Num limit is 51 - 2 = 49. Time is checked only when On Timer is Y or y.
  // Enable is trimmed and compared ignoring case, so " y " is checked, while "N" and "" are
  // skipped.
  for (auto& c : cases) {
    Up(1, c.en, c.start, c.num, c.onTimer, c.time);
    EXPECT_EQ(Check(), c.result) << c.en << "|" << c.start << "|" << c.num << "|" << c.time;
  }
  // Rows are named by the number the table shows in front of them, 0 for the first.
  Up(1, "Y", "0", "1");
  Up(2, "Y", "0", "1");
  Up(3, "Y", "2000", "1");
  EXPECT_EQ(Check(), "Error row 2!! [LoraWAN Uplink] Start Byte must be between 0 and 1536");
  // The file ends at the first empty Start Byte: what was typed there or
  // below it is refused rather than dropped; check boxes alone are no rule.
  const std::string gap =
      "Error row 1!! [LoraWAN Uplink] Start Byte is empty, but values or rules follow: fill "
      "it in or delete the row";
  // A blank Start Byte at table row 2 (label 1) with any later cell filled in fails the check
  // rather than silently losing rows.
  Up(2, "Y", "", "1");
  EXPECT_EQ(Check(), gap);
  Up(2, "Y", "", "");
  EXPECT_EQ(Check(), gap);  // row 3 follows
  // Row 3 now has only an unset Enable and a timer flag, which the check does not count as a rule,
  // so nothing follows the gap.
  Up(3, "N", "", "", "Y");
  EXPECT_EQ(Check(), "ok");
  // Any typed cell far below the gap, even a mnemonic, still triggers the gap error.
  up.SetCells(luMnemonic, 200, "typed far below");
  EXPECT_EQ(Check(), gap);
  up.SetCells(luMnemonic, 200, "");
  // Downlink row 2 is blank while row 3 has a Start Byte, so the same gap rule applies to the
  // downlink.
  down.SetCells(ldStartByte, 1, "0");
  down.SetCells(ldNumByte, 1, "1");
  down.SetCells(ldStartByte, 3, "7");
  EXPECT_EQ(Check(),
            "Error row 1!! [LoraWAN Downlink] Start Byte is empty, but values or rules follow: fill it "
            "in or delete the row");
  // Without a payload size every enabled rule fails its Num. Byte check, and
  // the message says what is missing instead of a range that no value fits.
  const std::string noPayload =
      "Error row 0!! [LoraWAN Uplink] Number Byte cannot be checked: Max Payload Size not Set Up. Set it in "
      "\"Set Communication\" section";
  // Payloads 0 and 1 give limits of -2 and -1, which no value fits, so the missing-setting message
  // is shown instead of a range.
  EXPECT_EQ(Check(0), noPayload);
  EXPECT_EQ(Check(1), noPayload);
  // Room for 0 bytes is a range all the same.
  Up(1, "Y", "0", "0");
  EXPECT_EQ(Check(2), "Error row 0!! [LoraWAN Downlink] Number Byte must be between 0 and 0");
}

TEST_F(LoRaRules, PortsAreCheckedOnlyWhenShownAndTheDownlinkPass) {
  // Port 0 would fail in variable mode; here FPort is hidden and not checked.
  Up(1, "Y", "0", "1", "N", "", "0");
  EXPECT_EQ(Check(), "ok");  // fixed port: FPort hidden
  Fresh(false);
  struct {
    const char* fport;
    bool ok;
  } ports[] = {{"1", true}, {"223", true}, {"0", false}, {"224", false}, {"", false}};
  for (auto& p : ports) {
    Up(1, "Y", "0", "1", "N", "", p.fport);
    EXPECT_EQ(Check(), p.ok ? "ok" : "Error row 0!! [LoraWAN Uplink] FPort must be between 1 and 223") << p.fport;
  }
  Up(1, "Y", "0", "1", "N", "", "5");
  down.SetCells(ldStartByte, 1, "0");
  down.SetCells(ldNumByte, 1, "1");
  down.SetCells(ldFPort, 1, "300");
  // The downlink pass runs only after every uplink rule passes.
  EXPECT_EQ(Check(), "Error row 0!! [LoraWAN Downlink] FPort must be between 1 and 223");
  down.SetCells(ldFPort, 1, "3");
  down.SetCells(ldStartByte, 2, "1537");
  EXPECT_EQ(Check(), "Error row 1!! [LoraWAN Downlink] Start Byte must be between 0 and 1536");
  down.SetCells(ldStartByte, 2, "7");
  down.SetCells(ldNumByte, 2, "50");
  down.SetCells(ldFPort, 2, "3");
  EXPECT_EQ(Check(), "Error row 1!! [LoraWAN Downlink] Number Byte must be between 0 and 49");
  down.SetCells(ldNumByte, 2, "49");
  EXPECT_EQ(Check(), "ok");
}

TEST_F(LoRaRules, TheLowestPayloadSizeFailsEveryRule) {
  // The limit is the size less two; it must not wrap round to a huge number,
  // and a range that ends below its start is never named.
  const std::string tail =
      " Number Byte cannot be checked: Max Payload Size not Set Up. Set it in \"Set "
      "Communication\" section";
  // INT_MIN - 2 cannot be held in an int. Both a large and a zero Num must still get the
  // missing-setting message.
  for (const char* num : {"5000", "0"}) {
    Up(1, "Y", "0", num);
    EXPECT_EQ(Check(INT_MIN), "Error row 0!! [LoraWAN Uplink]" + tail) << num;
  }
  // A disabled uplink rule is skipped, so the failing downlink rule is reported.
  Up(1, "N", "0", "1");
  down.SetCells(ldStartByte, 1, "0");
  down.SetCells(ldNumByte, 1, "5000");
  EXPECT_EQ(Check(INT_MIN), "Error row 0!! [LoraWAN Downlink]" + tail);
}
