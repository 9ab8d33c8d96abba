// Target configurations without a window: the configuration assembly and its
// members from an EDS file, their data segment text, and damaged files.
#include "editors/fieldbus/target_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "tests/support/temp_dir.h"

namespace {

// An EDS-style text. Entries may span lines, "$" starts a trailing remark, fields are separated by
// commas, and an entry ends at ";". Assem100's members are size/name pairs: 16 Param1, 8 "
// Param2", 8 Param3, and 8 Param1 again. Param1's help text holds a ";" inside quotes. Param4 has
// eleven fields, and Param10's name starts with "Param1".
const char* const kEds =
    "[Assembly]\n"
    "        Assem100 =\n"
    "                \"Configuration\",   $ name\n"
    "                ,\n"
    "                32,\n"
    "                0x0000,\n"
    "                ,,\n"
    "                16,Param1,\n"
    "                8, Param2,\n"
    "                8,Param3,\n"
    "                8,Param1;\n"
    "        Assem101 = \"Short\",,8,0x0000,,,8,Param2;\n"
    "        Assem102 = \"Next\",,8,0x0000,,,8,Param3;\n"
    "        Assem103 = \"Missing\",,16,0x0000,,,8,Param2,8,Param9;\n"
    "        Assem104 = \"Few fields\",,16,0x0000,,,8,Param2,8,Param4;\n"
    "        Assem105 = \"Empty reference\",,16,0x0000,,,8,,8,Param2;\n"
    "        Assem106 = \"Six\",,0,0x0000,,;\n"
    "[Params]\n"
    "        Param1 =\n"
    "                0,,,0x0000,\n"
    "                0xC7,                   $ UINT\n"
    "                2,\n"
    "                \"Speed\",\n"
    "                \"rpm\",\n"
    "                \"help; with a semicolon\",\n"
    "                0,65535,4660;\n"
    "        Param2 = 0,,,0x0000,0xC6,1,\"Level\",\"\",\"\",0x10,100,31;\n"
    "        Param3 =\n"
    "                0,,,0x0000,0xC6,1,\"Mode\",\"\",\"\",\n"
    "                0,1,1;\n"
    "        Enum3 = 0,\"Off\",1,\"On\";\n"
    "        Param4 = 0,,,0x0000,0xC6,1,\"Short\",\"\",\"\",0,1;\n"
    "        Param10 = 0,,,0x0000,0xC6,1,\"Ten\",\"\",\"\",0,1,0;\n"
    "[Capacity]\n";

class TargetConf : public ::testing::Test {
 protected:
  // Writes kEds to drive.eds before each test; some tests write their own file over it.
  void SetUp() override {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(file, kEds, err)) << err;
  }
  // Decodes the assembly named by `format`, with `size` as the padding size, and expects the given
  // result, printing the error otherwise. It returns the configuration even on failure, so the
  // members kept so far can be checked.
  TTargetConfig Decoded(const std::string& format, const std::string& size, bool ok = true) {
    TTargetConfig tc;
    tc.FileName = file.string();
    tc.Format = format;
    tc.Size = size;
    error.clear();
    EXPECT_EQ(tc.DecodeTargetConf(error), ok) << error;
    return tc;
  }
  TempDir dir;
  // Declared after `dir`, which is built first, so this initializer can use it.
  std::filesystem::path file = dir / "drive.eds";
  std::string error;
};

TEST_F(TargetConf, DecodesTheAssemblyMembersFromTheirParameterEntries) {
  // The size is "8", so the data text below is padded to eight bytes.
  const TTargetConfig tc = Decoded("Assem100", "8");
  EXPECT_EQ(tc.AO_Name, "Configuration");
  EXPECT_EQ(tc.AO_SizeBit, "32");
  ASSERT_EQ(tc.ListParamObject.size(), 4u);
  const TTC_ParamObj& speed = tc.ListParamObject[0];
  EXPECT_EQ(speed.BitSize, "16");
  EXPECT_EQ(speed.ParamName, "Param1");
  EXPECT_EQ(speed.Name, "Speed");
  EXPECT_EQ(speed.DataSizeByte, 2);
  // The parameter fields give the data type (0xC7), the byte size (2), the name, then min, max and
  // default. The value starts as the default.
  EXPECT_EQ(speed.DataType, 0xC7);
  EXPECT_EQ(speed.Min, 0);
  EXPECT_EQ(speed.Max, 65535);
  EXPECT_EQ(speed.Default, 4660);  // the ";" inside the help string did not end the entry
  EXPECT_EQ(speed.Value, 4660);
  EXPECT_FALSE(speed.Enum);
  // The reference after a blank is kept as written and still found.
  const TTC_ParamObj& level = tc.ListParamObject[1];
  // The name keeps the blank after the comma in "8, Param2". Param2's minimum 0x10 reads as 16.
  EXPECT_EQ(level.ParamName, " Param2");
  EXPECT_EQ(level.Min, 16);
  EXPECT_EQ(level.Value, 31);
  const TTC_ParamObj& mode = tc.ListParamObject[2];
  EXPECT_TRUE(mode.Enum);
  EXPECT_EQ(mode.EnumString, (std::vector<std::string>{"Off", "On"}));
  // The enumeration text is the item whose value equals Value, 1.
  EXPECT_EQ(mode.GetEnumString(), "On");
  EXPECT_EQ(mode.SetValueFromEnum("Off"), 0);
  EXPECT_EQ(mode.SetValueFromEnum("off"), 1);  // no exact match: the default
  // Param1 named twice: the second takes the first one's data.
  const TTC_ParamObj& again = tc.ListParamObject[3];
  // The bit size comes from the assembly (8), while the byte size and value come from Param1's
  // entry.
  EXPECT_EQ(again.BitSize, "8");
  EXPECT_EQ(again.Name, "Speed");
  EXPECT_EQ(again.Value, 4660);
  // 4660 is 0x1234, written low byte first as 0x34,0x12. Then 31 gives 0x1F and 1 gives 0x01, and
  // the repeated Param1 adds two bytes. Six bytes are padded with two zeros to the size of 8.
  EXPECT_EQ(tc.GetConfigStrData(), "0x34,0x12,0x1F,0x01,0x34,0x12,0x00,0x00");
}

TEST_F(TargetConf, EntriesWrittenOnOneLineEndOnTheirOwnLine) {
  // Assem101 is followed by Assem102, Enum3 by Param4: neither is taken in.
  const TTargetConfig tc = Decoded("Assem101", "");
  // Assem101 keeps only its own member, Param2.
  ASSERT_EQ(tc.ListParamObject.size(), 1u);
  EXPECT_EQ(tc.ListParamObject[0].ParamName, "Param2");
  const TTargetConfig next = Decoded("Assem102", "");
  ASSERT_EQ(next.ListParamObject.size(), 1u);
  // Param3 gets Enum3's two items but nothing from Param4 on the next line.
  EXPECT_EQ(next.ListParamObject[0].ListEnum.size(), 2u);
}

TEST_F(TargetConf, MembersWithoutAUsableParameterEntryFailWithAMessage) {
  struct Case {
    const char* format;
    const char* message;
  };
  const Case cases[] = {
      {"Assem103",
       "The assembly \"Assem103\" names the parameter \"Param9\", whose entry is missing or has fewer "
       "than 12 fields."},
      {"Assem104",
       "The assembly \"Assem104\" names the parameter \"Param4\", whose entry is missing or has fewer "
       "than 12 fields."},
      {"Assem105",
       "The assembly \"Assem105\" names the parameter \"\", whose entry is missing or has fewer than "
       "12 fields."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // The size does not matter here, since decoding fails before the data text is built.
    const TTargetConfig tc = Decoded(c.format, "4", false);
    EXPECT_EQ(error, c.message);
  }
  // The members before the bad one stay.
  EXPECT_EQ(Decoded("Assem103", "", false).ListParamObject.size(), 1u);
}

TEST_F(TargetConf, WithoutFileAssemblyOrMembersOnlyThePaddingIsLeft) {
  // Assem106 has six fields and no member pairs, so size 3 gives three zero bytes.
  EXPECT_EQ(Decoded("Assem106", "3").GetConfigStrData(), "0x00,0x00,0x00");  // six fields: no members
  // An assembly absent from the file still decodes successfully; only the padding is left.
  EXPECT_EQ(Decoded("Assem999", "2").GetConfigStrData(), "0x00,0x00");
  TTargetConfig missing;
  missing.FileName = (dir / "gone.eds").string();
  missing.Format = "Assem100";
  missing.Size = "1";
  // A missing file decodes successfully, with no members.
  EXPECT_TRUE(missing.DecodeTargetConf(error));
  EXPECT_TRUE(missing.ListParamObject.empty());
  EXPECT_EQ(missing.GetConfigStrData(), "0x00");
}

TEST_F(TargetConf, AnEntryIsFoundByItsNameAndEndsBeforeTheNextOne) {
  // Param7 is named inside Param6's help text, before its own entry; Param8
  // lacks its ";" and ends where Param9 starts.
  const char* const eds =
      "[Assembly]\n"
      "Assem1 = \"c\",,24,0x0000,,,8,Param7,8,Param8,8,Param9;\n"
      "[Params]\n"
      "Param6 = 0,,,0x0000,0xC6,1,\"Six\",\"\",\n"
      "  \"see Param7 = speed\",0,1,6;\n"
      "Param7 = 0,,,0x0000,0xC6,1,\"Seven\",\"\",\"\",0,9,7;\n"
      "Param8 = 0,,,0x0000,0xC6,1,\"Eight\",\"\",\"\",0,9,\n"
      "  8\n"
      "Param9 = 0,,,0x0000,0xC6,1,\"Nine\",\"\",\"\",0,9,9;\n";
  ASSERT_TRUE(plat::WriteFileAtomic(file, eds, error)) << error;
  // "Param7 = speed" inside Param6's help text is not taken as Param7's entry; the real one gives
  // "Seven" and 7.
  const TTargetConfig tc = Decoded("Assem1", "");
  ASSERT_EQ(tc.ListParamObject.size(), 3u);
  EXPECT_EQ(tc.ListParamObject[0].Name, "Seven");
  EXPECT_EQ(tc.ListParamObject[0].Value, 7);
  EXPECT_EQ(tc.ListParamObject[1].Name, "Eight");
  EXPECT_EQ(tc.ListParamObject[1].Value, 8);
  EXPECT_EQ(tc.ListParamObject[2].Value, 9);
  // Each one-byte value is written as one byte: 7, 8, 9.
  EXPECT_EQ(tc.GetConfigStrData(), "0x07,0x08,0x09");
}

// Thousands of members, each named twice: one pass finds every entry.
TEST_F(TargetConf, ManyMembersEachFindTheirOwnEntry) {
  // The header has six fields and a size of 0, then 3000 member pairs are written twice: 6000
  // members in all.
  std::string eds = "[Assembly]\nAssem1 = \"c\",,0,0x0000,,";
  for (int round = 0; round < 2; ++round)
    for (int i = 1; i <= 3000; ++i) eds += ",8,Param" + std::to_string(i);
  eds += ";\n[Params]\n";
  // Entries are written in reverse order, from Param3000 down to Param1. Each value is i % 256;
  // for example, Param300 holds 44.
  for (int i = 3000; i >= 1; --i)
    eds += "Param" + std::to_string(i) + " = 0,,,0x0000,0xC6,1,\"P" + std::to_string(i) + "\",\"\",\"\",0,255," +
           std::to_string(i % 256) + ";\n";
  ASSERT_TRUE(plat::WriteFileAtomic(file, eds, error)) << error;
  const TTargetConfig tc = Decoded("Assem1", "");
  ASSERT_EQ(tc.ListParamObject.size(), 6000u);
  for (size_t k = 0; k < 6000; ++k) {
    // Members 0 to 2999 and 3000 to 5999 both map to Param1 to Param3000.
    const int i = int(k % 3000) + 1;
    ASSERT_EQ(tc.ListParamObject[k].Name, "P" + std::to_string(i)) << k;
    ASSERT_EQ(tc.ListParamObject[k].Value, i % 256) << k;
  }
}

TEST_F(TargetConf, AnEnumerationNamedAgainAndAgainIsRefusedPastItsItems) {
  // Each naming copies the enumeration's two items into its member.
  auto assembly = [](int members) {
    std::string eds = "[Assembly]\nAssem1 = \"c\",,0,0x0000,,";
    for (int i = 0; i < members; ++i) eds += ",8,Param3";
    // Param3's twelve fields come before Enum3, which has two items.
    return eds + ";\n[Params]\nParam3 = 0,,,0x0000,0xC6,1,\"Mode\",\"\",\"\",0,1,1;\nEnum3 = 0,\"Off\",1,\"On\";\n";
  };
  ASSERT_TRUE(plat::WriteFileAtomic(file, assembly(32768), error)) << error;
  // 32768 members times two items makes exactly 65536 enumeration items, which is accepted.
  EXPECT_EQ(Decoded("Assem1", "").ListParamObject.size(), 32768u);
  ASSERT_TRUE(plat::WriteFileAtomic(file, assembly(32769), error)) << error;
  const TTargetConfig tc = Decoded("Assem1", "", false);
  EXPECT_EQ(error, "The assembly \"Assem1\" holds more than 65536 enumeration items.");
  // 32769 members make 65538 items. The refusal comes at the last member, so the 32768 before it
  // stay.
  EXPECT_EQ(tc.ListParamObject.size(), 32768u);
}

TEST(ConfigData, BytesLowFirstPaddedToTheSizeAndNeverCut) {
  TTargetConfig tc;
  TTC_ParamObj a, b;
  // a gives two bytes from 4660 (0x34,0x12) and b one byte from 31 (0x1F): three bytes before any
  // padding.
  a.DataSizeByte = 2;
  a.Value = 4660;
  b.DataSizeByte = 1;
  b.Value = 31;
  tc.ListParamObject = {a, b};
  // "" adds no padding. "5" pads to five bytes. "2" is below the three bytes and cuts nothing.
  // "many" is not a number and adds nothing. "0x4" reads as hexadecimal 4 and pads to four.
  const std::pair<const char*, const char*> cases[] = {
      {"", "0x34,0x12,0x1F"},     {"5", "0x34,0x12,0x1F,0x00,0x00"}, {"2", "0x34,0x12,0x1F"},
      {"many", "0x34,0x12,0x1F"}, {"0x4", "0x34,0x12,0x1F,0x00"},
  };
  for (const auto& [size, text] : cases) {
    tc.Size = size;
    EXPECT_EQ(tc.GetConfigStrData(), text) << size;
  }
  // A negative value gives its two's complement bytes.
  tc.ListParamObject = {a};
  tc.ListParamObject[0].Value = -2;
  tc.Size = "";
  // Over two bytes, -2 is 0xFFFE, written low byte first.
  EXPECT_EQ(tc.GetConfigStrData(), "0xFE,0xFF");
  // A size from a damaged file does not make the text endless.
  tc.Size = "2147483647";
  const std::string padded = tc.GetConfigStrData();
  // The padding stops at 65535 bytes, which is 65534 commas.
  EXPECT_EQ(std::count(padded.begin(), padded.end(), ','), 65534);
}

TEST(ConfigFields, QuotedFieldsLoseTheirQuotes) {
  // Quotes are removed and commas inside them kept, a doubled quote becomes one, a leading blank
  // in an unquoted field is kept, and a trailing comma adds an empty last field.
  EXPECT_EQ(Split_Quoted_Fields("\"a,b\",, c,\"say \"\"hi\"\"\","),
            (std::vector<std::string>{"a,b", "", " c", "say \"hi\"", ""}));
  EXPECT_TRUE(Split_Quoted_Fields("").empty());
}

}  // namespace
