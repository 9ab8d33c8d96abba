/*
 * Tests the MQTT topic rule-file helpers against two grids shaped by the publish and subscribe
 * column lists: preparing the tables, loading an XML file into them, checking their rows and
 * saving them back. SetUp shapes and prepares both grids before each test, so every test starts
 * from the same hidden columns and empty rows. Load writes a file into the temporary directory and
 * reads it into the grids through the shared document. Saved writes the grids back out and returns
 * the file's text. Check reduces success to "ok", so one string compare covers both a pass and the
 * exact refusal message.
 */
#include "editors/gateway/mqtt_topics.h"

#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "services/text_table.h"
#include "tests/support/temp_dir.h"

namespace {

class MqttTopics : public ::testing::Test {
 protected:
  void SetUp() override {
    Load_Default_Texts();
    // Both grids are shaped from their column lists before Prepare_MQTT_Tables runs; the first
    // test pins the hidden columns and the column and row counts this order leaves.
    Shape_Rule_Table(pub, MQTT_Publish_Columns());
    Shape_Rule_Table(sub, MQTT_Subscribe_Columns());
    Prepare_MQTT_Tables(pub, sub);
  }
  std::string Path() const { return (dir / "MQTT_Set_Topic.xml").string(); }
  // The ASSERTs here only return from Load; the test goes on after a failed load, but the failure
  // is still reported.
  void Load(const std::string& xml) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(Path(), xml, err)) << err;
    ASSERT_EQ(Load_MQTT_Topics(Path(), doc, pub, sub, err), TRuleFileLoad::Loaded) << err;
  }
  // EXPECT is used rather than ASSERT because a fatal gtest assertion needs a void function; if
  // the save fails, the read that follows fails or returns stale text, and the caller's compare
  // shows it.
  std::string Saved() {
    std::string err, text;
    EXPECT_TRUE(Save_MQTT_Topics(Path(), doc, pub, sub, err)) << err;
    plat::ReadFileBytes(Path(), text, err, plat::read_limit::Project);
    return text;
  }
  // The message is only looked at when the check fails, so the first refusal found is what a test
  // compares against.
  std::string Check() {
    std::string message;
    return Check_MQTT_Topics(pub, sub, message) ? "ok" : message;
  }
  // Fills one publish row. The topic is "t" plus the row number, so row 3 gets "t3", and QoS is
  // fixed at "1". The defaults (position "0", no template, OnTimer "N", no time) are values the
  // case table shows the check accepts, so each call varies only the fields under test.
  void Pub(int r, const char* type, const char* dim, const char* pos = "0", const char* tmpl = "",
           const char* onTimer = "N", const char* time = "") {
    pub.SetCells(mpTopic, r, "t" + std::to_string(r));
    pub.SetCells(mpQoS, r, "1");
    pub.SetCells(mpDataType, r, type);
    pub.SetCells(mpDimension, r, dim);
    pub.SetCells(mpPosition, r, pos);
    pub.SetCells(mpTemplate, r, tmpl);
    pub.SetCells(mpOnTimer, r, onTimer);
    pub.SetCells(mpTime, r, time);
  }

  TempDir dir;
  // Shared by Load and Saved. In the first test it is never loaded, yet the save still writes the
  // root with both empty sections.
  plat::XmlDocument doc;
  TExColumnGrid pub, sub;
};

}  // namespace

TEST_F(MqttTopics, PreparedTablesHideTheFamilyColumnsAndNoTopicsWriteEmptySections) {
  // Column indices hidden by preparation: six in the publish grid, seven in the subscribe grid.
  for (int c : {7, 8, 11, 14, 15, 16}) EXPECT_TRUE(pub.IsHiddenColumn(c)) << c;
  for (int c : {2, 7, 8, 9, 10, 12, 13}) EXPECT_TRUE(sub.IsHiddenColumn(c)) << c;
  EXPECT_EQ(pub.ColCount(), 12);
  EXPECT_EQ(sub.ColCount(), 8);
  // 1025 rows are one title row plus data rows 1 to 1024; column 0 holds each row's number as
  // text.
  EXPECT_EQ(pub.RowCount(), 1025);
  EXPECT_EQ(sub.Cells(0, 1024), "1024");
  EXPECT_EQ(pub.Cells(0, 1), "1");
  EXPECT_EQ(Check(), "ok");
  EXPECT_EQ(Saved(),
            "<MQTT_Set_Topic>\n  <MQTT_Publish />\n  <MQTT_Subscribe />\n</MQTT_Set_Topic>\n"
            "<!--SW_VERSION = 1.003-->\n");
  // A second preparation keeps the same columns hidden and empties the rows.
  pub.SetCells(mpTopic, 3, "x");
  // Preparing again must not hide more columns; the count stays at 12, and the cell written just
  // before is emptied.
  Prepare_MQTT_Tables(pub, sub);
  EXPECT_EQ(pub.ColCount(), 12);
  EXPECT_EQ(pub.Cells(mpTopic, 3), "");
}

TEST_F(MqttTopics, HiddenColumnsKeepTheirFileValuesAndUnwrittenOnesAreFilled) {
  // Row 1 sets every attribute, including some the prepared publish table does not read. Row 2 has
  // only a topic. Row 3 has an empty topic with a QoS, followed by a fourth row, which leaves a
  // gap.
  Load("<MQTT_Set_Topic><MQTT_Publish>"
       "<row Topic=\"a/b\" Retained=\"Y\" QoS=\"1\" DataType=\"int\" Dimension=\"2\" Position=\"10\" "
       "IPAddress=\"not an ip\" InputTemplate=\"$odd\" Template=\"{&#10;&quot;v&quot;: $VALUE$&#10;}\" "
       "OnChange=\"Y\" OnCMD=\"Y\" OnTimer=\"N\" Time=\"5\" Channel=\"7\" Swap=\"Y\" SwapWord=\"Y\" Mnemonic=\"m\"/>"
       "<row Topic=\"c\"/>"
       "<row Topic=\"\" QoS=\"2\"/><row Topic=\"after the gap\"/>"
       "</MQTT_Publish><MQTT_Subscribe>"
       "<row Topic=\"s\" Retained=\"N\" QoS=\"0\" DataType=\"Float\" Dimension=\"4\" Position=\"1\" "
       "IPAddress=\"1.2.3.4\" Port=\"99999\" EthType=\"UDP\" InputTemplate=\"x\" Swap=\"Y\" Mnemonic=\"\"/>"
       "</MQTT_Subscribe></MQTT_Set_Topic>");
  // The &#10; and &quot; entities come back as a newline and a quote; the save below writes them
  // encoded again.
  EXPECT_EQ(pub.Cells(mpTemplate, 1), "{\n\"v\": $VALUE$\n}");
  EXPECT_EQ(pub.Cells(mpOnCMD, 1), "");  // not read
  EXPECT_EQ(pub.Cells(mpChannel, 1), "");
  // The file says "Y" for both swap attributes, but the cells show "N", so these values are not
  // taken from the file.
  EXPECT_EQ(pub.Cells(mpSwap, 1), "N");
  EXPECT_EQ(pub.Cells(mpSwapWord, 1), "N");
  EXPECT_EQ(pub.Cells(mpOnChange, 2), "N");  // read defaults
  EXPECT_EQ(pub.Cells(mpOnTimer, 2), "N");
  EXPECT_EQ(pub.Cells(mpQoS, 2), "");         // no default: the empty text
  EXPECT_EQ(sub.Cells(msSwap, 1), "N");
  EXPECT_EQ(sub.Cells(msTemplate, 1), "");
  // Completing row 2 leaves its empty QoS as the only fault, so the next check isolates the QoS
  // rule.
  pub.SetCells(mpDataType, 2, "String");
  pub.SetCells(mpDimension, 2, "1");
  pub.SetCells(mpPosition, 2, "0");
  // OK refuses the empty QoS, which the compile could not read.
  EXPECT_EQ(Check(), "Error row 2!! [MQTT Publish] QoS must be 0, 1 or 2");
  pub.SetCells(mpQoS, 2, "0");
  // A file with a gap shows it: the check names the empty row.
  EXPECT_EQ(Check(),
            "Error row 3!! [MQTT Publish] Topic is empty, but values or topics follow: fill it in or delete "
            "the row");
  // Clearing rows 3 and 4 over mpTopic..mpMnemonic relies on those column indices being
  // consecutive.
  for (int r : {3, 4})
    for (int c = mpTopic; c <= mpMnemonic; ++c) pub.SetCells(c, r, "");
  // Hidden IP address, input template and port are never checked.
  EXPECT_EQ(Check(), "ok");
  // Row 1 keeps the hidden IPAddress and InputTemplate, while OnCMD, Channel, Swap and SwapWord
  // are left out. Row 2 is written with every attribute, including the empty ones. The subscribe
  // row keeps Port 99999 and EthType, drops Swap and writes an empty Template.
  EXPECT_EQ(Saved(),
            "<MQTT_Set_Topic>\n  <MQTT_Publish>\n"
            "    <row Topic=\"a/b\" Retained=\"Y\" QoS=\"1\" DataType=\"int\" Dimension=\"2\" Position=\"10\" "
            "IPAddress=\"not an ip\" InputTemplate=\"$odd\" Template=\"{&#10;&quot;v&quot;: $VALUE$&#10;}\" "
            "OnChange=\"Y\" OnTimer=\"N\" Time=\"5\" Mnemonic=\"m\" />\n"
            "    <row Topic=\"c\" Retained=\"\" QoS=\"0\" DataType=\"String\" Dimension=\"1\" Position=\"0\" "
            "IPAddress=\"\" InputTemplate=\"\" Template=\"\" OnChange=\"N\" OnTimer=\"N\" Time=\"\" Mnemonic=\"\" />\n"
            "  </MQTT_Publish>\n  <MQTT_Subscribe>\n"
            "    <row Topic=\"s\" Retained=\"N\" QoS=\"0\" DataType=\"Float\" Dimension=\"4\" Position=\"1\" "
            "IPAddress=\"1.2.3.4\" Port=\"99999\" EthType=\"UDP\" InputTemplate=\"x\" Template=\"\" Mnemonic=\"\" />\n"
            "  </MQTT_Subscribe>\n</MQTT_Set_Topic>\n<!--SW_VERSION = 1.003-->\n");
}

TEST_F(MqttTopics, DataCheckOfThePublishTable) {
  const std::string e = "Error row 1!! [MQTT Publish] ";
  // One publish row per case, with the expected Check result. Each case overwrites row 1, so only
  // one row is ever filled.
  struct {
    const char *type, *dim, *pos, *tmpl, *onTimer, *time;
    std::string result;
  } cases[] = {
      {"Int", "8", "0", "", "N", "", "ok"},
      {"int", "3", "0", "", "N", "", e + "Dimension must be equal to 1 or 2 or 4 or 8"},
      {" ", "1", "0", "", "N", "", e + "Data Type must be selected"},
      {"Float", "2", "0", "", "N", "", e + "Dimension must be equal to 4 or 8"},
      {"Float", "8", "0", "", "N", "", "ok"},
      {"String", "0", "0", "", "N", "", e + "Dimension must be major of 0"},
      {"Base64", "", "0", "", "N", "", e + "Dimension must be major of 0"},
      {"Other", "1", "0", "", "N", "", "ok"},
      {"Int", "1", "1499", "", "N", "", "ok"},
      {"Int", "1", "1500", "", "N", "", e + "Position must be beetween 0 and 1499"},
      {"Int", "1", "-1", "", "N", "", e + "Position must be beetween 0 and 1499"},
      {"Int", "1", "0", "$VALUE", "N", "", e + "Template not Correct, Check the Keywords"},
      {"Int", "1", "0", "$VALUE$ and $TIME$", "N", "", "ok"},
      {"Int", "1", "0", "no keywords", "N", "", "ok"},
      {"Int", "1", "0", "", "Y", "999999999", "ok"},
      {"Int", "1", "0", "", "y", "1000000000", e + "Time(ms) must be between 1 and 1000000000"},
      {"Int", "1", "0", "", "Y", "0", e + "Time(ms) must be between 1 and 1000000000"},
      {"Int", "1", "0", "", "N", "1000000000", "ok"},
      // Decimal numbers only, as the device image is compiled from them.
      {"Int", "0x4", "0", "", "N", "", e + "Dimension must be equal to 1 or 2 or 4 or 8"},
      {"Int", "1", "$5", "", "N", "", e + "Position must be beetween 0 and 1499"},
  };
  // The streamed fields name the failing case, because several cases share the same expected
  // message.
  for (auto& c : cases) {
    Pub(1, c.type, c.dim, c.pos, c.tmpl, c.onTimer, c.time);
    EXPECT_EQ(Check(), c.result) << c.type << "|" << c.dim << "|" << c.pos << "|" << c.tmpl << "|" << c.time;
  }
  // With row 1 valid and row 2 wrong, the error names row 2; a passing first row does not end the
  // check.
  Pub(1, "Int", "1");
  Pub(2, "Float", "2");
  EXPECT_EQ(Check(), "Error row 2!! [MQTT Publish] Dimension must be equal to 4 or 8");
  // An empty Topic ends the file: a row that still holds values is refused,
  // and so is an empty row with topics after it.
  pub.SetCells(mpTopic, 2, "  ");
  const std::string gap =
      "Error row 2!! [MQTT Publish] Topic is empty, but values or topics follow: fill it in or delete the "
      "row";
  EXPECT_EQ(Check(), gap);
  // Once the rest of row 2 is cleared, the empty row just ends the table and the check passes.
  for (int c = mpRetained; c <= mpMnemonic; ++c) pub.SetCells(c, 2, "");
  EXPECT_EQ(Check(), "ok");
  // A filled row 3 after the empty row 2 brings back the gap error, which still names row 2, the
  // empty one.
  Pub(3, "Int", "1");
  EXPECT_EQ(Check(), gap);
  pub.SetCells(mpTopic, 3, "");
  for (int c = mpRetained; c <= mpMnemonic; ++c) pub.SetCells(c, 3, "");
  // With the publish rows clean, a subscribe topic in row 4 behind empty rows 1 to 3 is refused at
  // row 1, the first empty row before it.
  sub.SetCells(msTopic, 4, "s4");
  EXPECT_EQ(Check(),
            "Error row 1!! [MQTT Subscribe] Topic is empty, but values or topics follow: fill it in or "
            "delete the row");
}

TEST_F(MqttTopics, DataCheckOfTheSubscribeTable) {
  sub.SetCells(msTopic, 1, "s");
  sub.SetCells(msQoS, 1, "2");
  sub.SetCells(msDataType, 1, "Float");
  sub.SetCells(msDimension, 1, "4");
  sub.SetCells(msPosition, 1, "1500");
  EXPECT_EQ(Check(), "Error row 1!! [MQTT Subscribe] Position must be beetween 0 and 1499");
  sub.SetCells(msPosition, 1, "0");
  // Three dollar signs, an odd count, are refused even though "$A$" appears inside.
  sub.SetCells(msTemplate, 1, "$A$$");
  EXPECT_EQ(Check(), "Error row 1!! [MQTT Subscribe] Template not Correct, Check the Keywords");
  sub.SetCells(msTemplate, 1, "$A$");
  sub.SetCells(msDataType, 1, "");
  EXPECT_EQ(Check(), "Error row 1!! [MQTT Subscribe] Data Type must be selected");
  // "INT" in capitals is accepted as the integer type, so the size rule then applies: 16 fails and
  // 2 passes.
  sub.SetCells(msDataType, 1, "INT");
  sub.SetCells(msDimension, 1, "16");
  EXPECT_EQ(Check(), "Error row 1!! [MQTT Subscribe] Dimension must be equal to 1 or 2 or 4 or 8");
  sub.SetCells(msDimension, 1, "2");
  EXPECT_EQ(Check(), "ok");
  sub.SetCells(msQoS, 1, " ");
  EXPECT_EQ(Check(), "Error row 1!! [MQTT Subscribe] QoS must be 0, 1 or 2");
  sub.SetCells(msQoS, 1, "2");
  // The family's columns this model never uses are not checked: Update Device
  // judges the file by the same rule and has no table to ask.
  sub.UnHideColumn(msPort);
  sub.SetCells(msPort, 1, "65536");
  EXPECT_EQ(Check(), "ok");
}

// Going by these cases, the result is true exactly when the count of '$' is odd: 0, 0 and 2 give
// false, 1 and 3 give true.
TEST(TopicTemplate, OddDollarCountIsAnError) {
  EXPECT_FALSE(Error_In_Topic_Template(""));
  EXPECT_FALSE(Error_In_Topic_Template("plain"));
  EXPECT_FALSE(Error_In_Topic_Template("$VALUE$"));
  EXPECT_TRUE(Error_In_Topic_Template("$VALUE"));
  EXPECT_TRUE(Error_In_Topic_Template("$A$ $B"));
}
