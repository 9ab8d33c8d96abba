/*
 * Tests the rule-file helpers on the MQTT publish section. Read_Rule_Section reads at most a given
 * number of row elements, filling read defaults and fixed values. Write_Rule_Section writes the
 * read fields back only up to the first row with an empty key. The tests also check which Enable
 * texts count as taken and the Num Byte limit of payload less two.
 */
#include "project/rule_files.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(RuleFiles, ReadGivesDefaultsAndFixedTextsAndWriteStopsAtTheFirstEmptyKey) {
  plat::XmlDocument doc;
  std::string err;
  ASSERT_TRUE(doc.LoadString("<MQTT_Set_Topic><MQTT_Publish>"
                             "<row Topic=\" a \" OnChange=\"Y\" Time=\"5\"/><!-- no row -->"
                             "<row Topic=\"b\"/><row Topic=\"c\"/></MQTT_Publish></MQTT_Set_Topic>",
                             err))
      << err;
  const TRule_Section& pub = MQTT_Topic_File().first;
  // With a limit of 2 the comment node is passed over and the third row, "c", is never read.
  std::vector<TRule_Row> rows = Read_Rule_Section(plat::ChildNode(doc.Root(), pub.name), pub, 2);
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_EQ(rows[0].Values.size(), size_t(mpMnemonic + 1));
  EXPECT_EQ(rows[0].Values[mpTopic], " a ");
  EXPECT_EQ(rows[0].Values[mpTime], "5");
  EXPECT_EQ(rows[1].Values[mpOnChange], "N");  // read default
  EXPECT_EQ(rows[1].Values[mpOnTimer], "N");
  EXPECT_EQ(rows[1].Values[mpSwap], "N");      // fixed: never in the file
  EXPECT_EQ(rows[1].Values[mpChannel], "");
  EXPECT_FALSE(pub.fields[mpOnCMD].Read());

  // A blank topic counts as an empty key, so writing stops at row 1 and the copy of row 0 appended
  // after it never reaches the output.
  rows[1].Values[mpTopic] = " ";
  rows.push_back(rows[0]);
  plat::XmlDocument back;
  Write_Rule_Section(back.CreateRoot("r").append_child(pub.name), pub, rows);
  EXPECT_EQ(back.ToString(),
            "<r>\n  <MQTT_Publish>\n    <row Topic=\" a \" Retained=\"\" QoS=\"\" DataType=\"\" Dimension=\"\" "
            "Position=\"\" IPAddress=\"\" InputTemplate=\"\" Template=\"\" OnChange=\"Y\" OnTimer=\"N\" Time=\"5\" "
            "Mnemonic=\"\" />\n  </MQTT_Publish>\n</r>\n");
}

TEST(RuleFiles, TheRulesTheCompileTakes) {
  struct {
    const char* enable;
    bool taken;
  } cases[] = {{nullptr, true}, {"Y", true}, {" y ", true}, {"N", false}, {"", false}, {"YES", false}};
  for (auto& c : cases) EXPECT_EQ(Rule_Taken(c.enable), c.taken) << (c.enable ? c.enable : "(none)");
}

TEST(RuleFiles, NumByteFitsThePayloadLessTwoForEverySize) {
  struct {
    const char* num;
    int payload;
    bool fits;
  } cases[] = {
      {"49", 51, true},        {"50", 51, false},       {"0", 51, true},
      {"-1", 51, false},       {"x", 51, false},        {"0", 2, true},
      {"0", 1, false},         {"0", 0, false},         {"5000", INT_MIN, false},
      {"0", INT_MIN, false},   {"2147483645", INT_MAX, true},
  };
  // The limit is payload - 2: 51 takes 0 to 49, 2 takes only 0, and 1, 0 or INT_MIN take nothing;
  // "2147483645" just fits INT_MAX.
  for (auto& c : cases) EXPECT_EQ(Rule_Bytes_Fit(c.num, c.payload), c.fits) << c.num << " of " << c.payload;
  // Worked in 64 bits, so INT_MIN - 2 is -2147483650 rather than wrapping around.
  EXPECT_EQ(Rule_Byte_Limit(INT_MIN), -2147483650LL);
}

}  // namespace
