// The gateway's own EDE file: one project byte for byte against the expected
// file, object lines numbered per type, the device instance and name length
// from the general parameters.
#include "editors/modbus_bacnet/bacnet_ede_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/modbus_bacnet/bacnet_ede_import.h"
#include "platform/core/files.h"
#include "platform/core/text_file.h"
#include "tests/support/golden_file.h"
#include "tests/support/temp_dir.h"

namespace {

using V = std::vector<std::string>;

class EdeWriter : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(project); }
  void Write(const std::string& name, const std::string& text) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(project / name, text, err)) << err;
  }
  void ParGen(const std::string& elements) { Write("ParGen.xml", "<ParGen>" + elements + "</ParGen>"); }
  // The server objects: (Data_Type, Eng_Unit, Mnemonic) of each section.
  void Objects(const std::vector<V>& read, const std::vector<V>& write) {
    std::string x = "<BACnet_to_Modbus><BACnet_in_Read>";
    for (const V& o : read)
      x += "<row Data_Type=\"" + o[0] + "\" Eng_Unit=\"" + o[1] + "\" Position=\"0\" Mnemonic=\"" + o[2] +
           "\"/>";
    x += "</BACnet_in_Read><BACnet_in_Write>";
    for (const V& o : write)
      x += "<row Data_Type=\"" + o[0] + "\" Eng_Unit=\"" + o[1] + "\" Position=\"0\" Mnemonic=\"" + o[2] +
           "\"/>";
    Write("BACnet_Slave_SetAccess.xml", x + "</BACnet_in_Write></BACnet_to_Modbus>");
  }
  // The file's bytes, and its lines after the seven header lines.
  std::string Export() {
    std::string error, bytes;
    EXPECT_TRUE(Create_EDE_File(project.string(), out.string(), error)) << error;
    EXPECT_TRUE(plat::ReadFileBytes(out, bytes, error, plat::read_limit::Project)) << error;
    return bytes;
  }
  // The object lines after the eight header lines, each as its six leading
  // fields and the unit code ("k;d;n;t;i;desc;unit;"); the other columns of
  // the sixteen must be empty.
  V Objects_Lines() {
    V lines = plat::SplitLines(Export());
    V objects;
    for (size_t i = 8; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      size_t at = 0;
      for (int f = 0; f < 6; ++f) at = l.find(';', at) + 1;
      const size_t unitEnd = l.find(';', at + 8);
      EXPECT_EQ(l.substr(at, 8), std::string(8, ';')) << l;
      EXPECT_EQ(l.substr(unitEnd), ";;") << l;
      objects.push_back(l.substr(0, at) + l.substr(at + 8, unitEnd - at - 8) + ";");
    }
    return objects;
  }

  TempDir dir;
  std::filesystem::path project = dir / "Demo";
  std::filesystem::path out = dir / "demo.csv";
};

}  // namespace

// A project with objects of two types each way: the whole file, byte for
// byte, as the expected file holds it; only the time stamp of the export
// differs, in its form.
TEST_F(EdeWriter, AProjectsFileIsWrittenByteForByte) {
  ParGen("<BACnet_DEV_IDE>1234</BACnet_DEV_IDE>");
  Objects(
      {{"Analog Input", "62", "TEMP_1"}, {"Binary Input", "95", "ALARM"}, {"Analog Input", "98", "HUM_1"}},
      {{"Analog Out", "62", "SETPOINT"}, {"Binary Out", "95", "PUMP"}});
  const std::string text = Export();
  EXPECT_TRUE(MatchesGoldenFile(text, "description_files/Demo_ede.csv",
                                {"TIMESTAMP_OF_LAST_CHANGE;\\d\\d:\\d\\d:\\d\\d \\d\\d/\\d\\d/\\d{4};"}));
  // An EDE reader, ours among them, finds every field where it belongs.
  const TBACnet_Var_List read = Read_EDE_Lines(plat::SplitLines(text));
  ASSERT_EQ(read.size(), 5u);
  EXPECT_EQ(read[0]->keyname, "1234_TEMP_1_0");
  EXPECT_EQ(read[0]->device_obj_instance, 1234);
  EXPECT_EQ(read[0]->description, "TEMP_1");
  EXPECT_EQ(read[0]->present_value_default, "");
  EXPECT_EQ(read[0]->unit_code, "62");
}

TEST_F(EdeWriter, InstancesCountPerTypeAcrossBothSections) {
  ParGen("<BACnet_DEV_IDE>5</BACnet_DEV_IDE>");
  Objects({{"Analog Value", "95", "A"},
           {" binary value ", "95", "B"},
           {"ANALOG VALUE", "95", "C"},
           {"Multi State Value", "95", "M"},
           {"Thermostat", "1", "X"},
           {"Analog Input", "62", "I"}},
          {{"Analog Value", "95", "D"}, {"Access Door", "95", "E"}, {"Positive Integer Value", "95", "P"}});
  EXPECT_EQ(Objects_Lines(), (V{"5_A_0;5;A;2;0;A;95;", "5_B_0;5;B;5;0;B;95;", "5_C_1;5;C;2;1;C;95;",
                                "5_M_0;5;M;19;0;M;95;", "5_X_0;5;X;0;0;X;1;", "5_I_1;5;I;0;1;I;62;",
                                "5_D_2;5;D;2;2;D;95;", "5_E_0;5;E;30;0;E;95;", "5_P_0;5;P;48;0;P;95;"}));
}

TEST_F(EdeWriter, NamesAreCutTo16Or32CharactersButTheKeynameKeepsThemWhole) {
  const std::string name40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
  Objects({{"Analog Input", "62", name40}}, {});
  ParGen("<BACnet_DEV_IDE>1</BACnet_DEV_IDE><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>");
  EXPECT_EQ(Objects_Lines(),
            V{"1_" + name40 + "_0;1;" + name40.substr(0, 32) + ";0;0;" + name40.substr(0, 32) + ";62;"});
  // A second export from a project without the element: 16 characters again.
  ParGen("<BACnet_DEV_IDE>1</BACnet_DEV_IDE>");
  EXPECT_EQ(Objects_Lines(),
            V{"1_" + name40 + "_0;1;" + name40.substr(0, 16) + ";0;0;" + name40.substr(0, 16) + ";62;"});
  // Characters, not bytes; the file is in the single-byte code page.
  Objects({{"Analog Input", "62", "Température_salle_1"}}, {});
  const V lines = Objects_Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(plat::Cp1252ToUtf8(lines[0]),
            "1_Température_salle_1_0;1;Température_sall;0;0;Température_sall;62;");
}

TEST_F(EdeWriter, TheDeviceInstanceFollowsTheBACnetType) {
  Objects({{"Analog Input", "62", "T"}}, {});
  const std::pair<std::string, std::string> cases[] = {
      {"<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>10</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>20</"
       "BACnet_Ser_DEV_IDE>",
       "20_T_0;20;T;0;0;T;62;"},
      {"<BACnet_Type>0</BACnet_Type><BACnet_DEV_IDE>10</BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>20</"
       "BACnet_Ser_DEV_IDE>",
       "10_T_0;10;T;0;0;T;62;"},
      {"<BACnet_DEV_IDE> 10 </BACnet_DEV_IDE><BACnet_Ser_DEV_IDE>20</BACnet_Ser_DEV_IDE>",
       " 10 _T_0; 10 ;T;0;0;T;62;"},
      {"<BACnet_Type>1</BACnet_Type><BACnet_DEV_IDE>10</BACnet_DEV_IDE>", "_T_0;;T;0;0;T;62;"},
  };
  for (const auto& [elements, line] : cases) {
    ParGen(elements);
    EXPECT_EQ(Objects_Lines(), V{line}) << elements;
  }
  std::filesystem::remove(project / "ParGen.xml");
  EXPECT_EQ(Objects_Lines(), V{"_T_0;;T;0;0;T;62;"});
}

TEST_F(EdeWriter, MissingFilesSectionsAndAttributesGiveDefaults) {
  // No project files at all: the header alone.
  EXPECT_EQ(plat::SplitLines(Export()).size(), 8u);
  Write("BACnet_Slave_SetAccess.xml",
        "<x><BACnet_in_Write><row/><row Mnemonic=\"M\"/></BACnet_in_Write></x>");
  EXPECT_EQ(Objects_Lines(), (V{"__0;;;0;0;;;", "_M_1;;M;0;1;M;;"}));
}

TEST_F(EdeWriter, AFailureIsReportedAndLeavesTheOldFileWhole) {
  Objects({{"Analog Input", "62", "T"}}, {});
  std::string error;
  ASSERT_TRUE(plat::WriteFileAtomic(out, "old", error));
  Write("ParGen.xml", "<ParGen><BACnet_DEV_IDE>1</BACnet_DEV");
  EXPECT_FALSE(Create_EDE_File(project.string(), out.string(), error));
  EXPECT_FALSE(error.empty());
  std::string bytes;
  ASSERT_TRUE(plat::ReadFileBytes(out, bytes, error, plat::read_limit::Project));
  EXPECT_EQ(bytes, "old");

  ParGen("");
  error.clear();
  EXPECT_FALSE(Create_EDE_File(project.string(), (dir / "no" / "such" / "x.csv").string(), error));
  EXPECT_FALSE(error.empty());
}

TEST(EdeTimeStamp, HoursMinutesSecondsThenDayMonthYear) {
  std::tm t{};
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  t.tm_mday = 7;
  t.tm_mon = 1;
  t.tm_year = 126;
  EXPECT_EQ(TBACnet_EDE_Writer::Format_TimeStamp(t), "09:05:03 07/02/2026");
  t.tm_hour = 23;
  t.tm_mday = 31;
  t.tm_mon = 11;
  EXPECT_EQ(TBACnet_EDE_Writer::Format_TimeStamp(t), "23:05:03 31/12/2026");
}
