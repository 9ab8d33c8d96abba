// The EDS reader without a window: connection paths into instance and
// connection point numbers, the [Device] identity and the reading of the
// [Connection Manager] entries.
#include "editors/fieldbus/eds_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A connection entry whose path is `path`; parameters and names as given.
std::string Entry(const std::string& path, const std::string& params = "0x04010002",
                  const std::string& name = "\"Exclusive Owner\"", const std::string& size = "",
                  const std::string& format = "") {
  return "0x84010002," + params + ",,,,,,,,," + size + "," + format + "," + name + ",\"help\",\"" + path +
         "\"";
}

std::vector<TConnData> Decode(const std::string& text) {
  std::vector<TConnData> list;
  DecodeConnStr(text, list);
  return list;
}

TEST(EdsPath, DecodesInstanceAndConnectionPointsLikeTheTable) {
  struct Case {
    const char* path;
    bool yields;
    uint32_t instOT, instTO, cpOT, cpTO;
  };
  const Case cases[] = {
      {"20 04 24 96 2C 64 2C 65", true, 150, 150, 100, 101},
      {"20 04 24 64 2C 96 2C 97", true, 100, 100, 150, 151},
      // The instance's value byte 2C is not a connection point segment.
      {"20 04 24 2C 2C 64 2C 65", true, 44, 44, 100, 101},
      {"20 04 25 00 00 03 2C 64 2C 65", true, 768, 768, 100, 101},
      {"20 04 24 01 24 02 2C 64", false, 0, 0, 0, 0},
      {"20 04 24 01 2C 64 24 02 2C 65", true, 1, 2, 100, 101},
      {"20 04 2C 64 2C 65", true, 1, 1, 100, 101},     // no instance segment: instance 1
      {"20 04 24 01 2C 64", false, 0, 0, 0, 0},        // one connection point only
      {"20 04 24 01 2C", false, 0, 0, 0, 0},           // fewer than six bytes
      {"30 04 24 01 2C 64 2C 65", false, 0, 0, 0, 0},  // no class segment first
      {"21 00 04 00 24 07 2C 64 2C 65", true, 7, 7, 100, 101},
      {"20 04 24 01 2D 00 34 12 2E 00 00 00 78 56 34 12", true, 1, 1, 0x1234, 0x12345678},
      // Tokens that are no byte (a prefixed one, a parameter reference) are skipped.
      {"20 04 24 0x05 [Param1] 01 2C 64 2C 65", true, 1, 1, 100, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::vector<TConnData> list = Decode(Entry(c.path));
    ASSERT_EQ(list.size(), c.yields ? 1u : 0u);
    if (!c.yields) continue;
    EXPECT_EQ(list[0].InstanceOT, c.instOT);
    EXPECT_EQ(list[0].InstanceTO, c.instTO);
    EXPECT_EQ(list[0].ConnPointOT, c.cpOT);
    EXPECT_EQ(list[0].ConnPointTO, c.cpTO);
  }
}

TEST(EdsPath, SegmentsCutShortByTheEndOfThePathGiveNoConnection) {
  // Each of these would need bytes after the path's last one; the bytes
  // that follow in the buffer are not part of the path.
  const char* const damaged[] = {
      "20 04 25 00 2C 64 2C",           // 16-bit instance cut off
      "20 04 24 01 2C 64 2D 00 01",     // 16-bit T > O point: its high byte missing
      "20 04 24 01 2C 64 2E 00 01 02",  // 32-bit point: two of its four bytes
      "20 04 26 00 00 00 01 2C 64 2C",  // 32-bit instance and a point without its byte
      "22 00 00 00 01 00",              // 32-bit class: no instance after it
  };
  for (const char* path : damaged) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(Decode(Entry(path)).empty());
  }
  // A path as long as the buffer, ending in a point segment without its value.
  std::string longPath = "20 04 24 01 2C 64";
  for (int i = 0; i < 994; ++i) longPath += " 00";
  longPath += " 2D";
  EXPECT_EQ(Decode_Path_Bytes(longPath).Count, 1001);
  EXPECT_TRUE(Decode(Entry(longPath)).empty());
  longPath += " 01 02 03";  // bytes beyond the buffer are not stored
  EXPECT_EQ(Decode_Path_Bytes(longPath).Count, 1001);
  EXPECT_TRUE(Decode(Entry(longPath)).empty());
}

TEST(EdsEntry, FieldsNamesAndHeaderFormats) {
  EXPECT_EQ(Split_EDS_Fields("a,\"b,c;d\",,e;"), (std::vector<std::string>{"a", "\"b,c;d\"", "", "e"}));
  EXPECT_EQ(Split_EDS_Fields("a, b"), (std::vector<std::string>{"a", " b"}));

  std::vector<TConnData> list =
      Decode(Entry("20 04 24 01 2C 64 2C 65", "0x00003402", " \"Owner\" ", "10", "Assem1"));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].ConnIndex, 1);
  EXPECT_EQ(list[0].ConnName, "\"Owner\"");
  EXPECT_EQ(list[0].HelpStr, "\"help\"");
  EXPECT_EQ(list[0].DimHeaderOT, 4);
  EXPECT_EQ(list[0].DimHeaderTO, 3);
  EXPECT_EQ(list[0].TargetConfSize, "10");
  EXPECT_EQ(list[0].TargetConfFormat, "Assem1");
  // Parameters that are no number read as -1: every bit set.
  DecodeConnStr(Entry("20 04 24 01 2C 64 2C 65", "none"), list);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].ConnIndex, 2);
  EXPECT_EQ(list[1].DimHeaderOT, 7);
  EXPECT_EQ(list[1].DimHeaderTO, 7);
  // Fourteen fields are too few.
  EXPECT_TRUE(Decode("1,2,3,4,5,6,7,8,9,10,11,12,13,14").empty());
}

TEST(EdsDevice, KeyValuesNeedTheBlankAndTheSemicolon) {
  EXPECT_EQ(GetDeviceValue("VENDCODE = 1;", "VENDCODE ="), 1);
  EXPECT_EQ(GetDeviceValue("VENDCODE =1;", "VENDCODE ="), 0);
  EXPECT_EQ(GetDeviceValue("VENDCODE = 1", "VENDCODE ="), 0);
  EXPECT_EQ(GetDeviceValue("VENDCODE = 0X1F ;", "VENDCODE ="), 31);
  EXPECT_EQ(GetDeviceValue("VENDCODE = $20;", "VENDCODE ="), 32);
  EXPECT_EQ(GetDeviceValue("VENDCODE = abc;", "VENDCODE ="), 0);
  EXPECT_EQ(GetDeviceValue("VENDCODE =", "VENDCODE ="), 0);
}

TEST(EdsFile, ReadsTheIdentityAndEveryConnectionEntry) {
  const std::vector<std::string> lines = {
      "$ EZ-EDS Version 3.0",
      "[File]",
      "        DescText = \"Drive\";",
      "VendCode = 99;  $ outside [Device]: not read",
      "[Device]",
      "        VendCode = 1;",
      "        ProdType = 12;      $ drive",
      "        ProdCode = 42;",
      "        majrev = 1;",
      "        MinRev = 5;",
      "        ProdName = \"Drive\";",
      "[Device Classification]",
      "        MinRev = 9;",
      "[Connection Manager]",
      "        Connection1 =",
      "                0x04010002,             $ trigger and transport",
      "                0x44640405,             $ connection parameters",
      "                ,,,,,,,,",
      "                ,Assem100,",
      "                \"Exclusive Owner\",      $ connection name",
      "                \"\",",
      "                \"20 04 24 2C 2C 64 2C 65\";",
      "        Connection2 = 0x02010002,0x44640305,,,,,,,,,,,\"In$put Only\",\"\",\"20 04 24 01 2C 64 2C "
      "65\";",
      "        Connection3 =",
      "                0x02010002,0x44640305,,,,,,,,,,,\"Listen\",",
      "                \"help = text\",",  // a continuation line with "=" is dropped
      "                \"\",\"20 04 24 01 2C 64 2C 66\";",
      "[Capacity]",
      "        Connection4 = 0x02010002,0x00000000,,,,,,,,,,,\"Late\",\"\",\"20 04 24 01 2C 64 2C 66\";",
  };
  std::vector<TConnData> list;
  TEdsIdentity id;
  Read_EDS_Lines(lines, list, id);
  EXPECT_EQ(id.VendCode, 1);
  EXPECT_EQ(id.ProdType, 12);
  EXPECT_EQ(id.ProdCode, 42);
  EXPECT_EQ(id.MajRev, 1);
  EXPECT_EQ(id.MinRev, 5);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].ConnName, "\"Exclusive Owner\"");
  EXPECT_EQ(list[0].TargetConfFormat, "Assem100");
  EXPECT_EQ(list[0].InstanceOT, 44u);
  EXPECT_EQ(list[0].ConnPointOT, 100u);
  EXPECT_EQ(list[0].ConnPointTO, 101u);
  EXPECT_EQ(list[0].DimHeaderOT, 4);
  EXPECT_EQ(list[0].DimHeaderTO, 0);
  // The "$" inside Connection2's quoted name cut the line and its path;
  // Connection3 lost its help line, which holds an "=".
  EXPECT_EQ(list[1].ConnIndex, 2);
  EXPECT_EQ(list[1].ConnName, "\"Listen\"");
  EXPECT_EQ(list[1].HelpStr, "\"\"");
  EXPECT_EQ(list[1].ConnPointTO, 102u);

  // Paths that name parameters take their defaults' bytes, low byte first,
  // as many as the parameter's size; [Params] may follow the connections.
  Read_EDS_Lines({"[Connection Manager]",
                  "Connection1 = " + Entry("20 04 24 [Param1] 2C [Param2] 2C [Param3]"),
                  "Connection2 = " + Entry("20 04 25 00 [Param4] 2C 64 2C Param2"),
                  "Connection3 = " + Entry("20 04 24 01 [Param9] 2C [Param2] 2C [Param3]"),
                  "[Params]",
                  "Param1 = 0,,,0x0000,0xC6,1,\"Instance\",\"\",\"\",0,255,150;",
                  "Param2 = 0,,,0x0000,0xC6,1,\"Point\",\"\",\"\",",
                  "        0,255,0x64;",
                  "Enum2 = 0,\"a\",",
                  "        1,\"b\";",
                  "Param3 = 0,,,0x0000,0xC6,1,\"Point\",\"\",\"\",0,255,101;",
                  "Param4 = 0,,,0x0000,0xC7,2,\"Instance\",\"\",\"\",0,65535,768;"},
                 list, id);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(std::vector<uint32_t>({list[0].InstanceOT, list[0].ConnPointOT, list[0].ConnPointTO}),
            std::vector<uint32_t>({150, 100, 101}));
  EXPECT_EQ(std::vector<uint32_t>({list[1].InstanceOT, list[1].ConnPointOT, list[1].ConnPointTO}),
            std::vector<uint32_t>({768, 100, 100}));
  // An unknown parameter stands for nothing: the path is read without it.
  EXPECT_EQ(std::vector<uint32_t>({list[2].InstanceOT, list[2].ConnPointOT, list[2].ConnPointTO}),
            std::vector<uint32_t>({1, 100, 101}));

  // No [Device] section: the identity stays 0.
  Read_EDS_Lines({"[Connection Manager]", "Connection1 = " + Entry("20 04 24 01 2C 64 2C 65")}, list, id);
  EXPECT_FALSE(id.Any());
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
