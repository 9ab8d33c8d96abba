/*
 * Tests Read_Settings and Write_Settings on the program's settings XML, which holds the last
 * project, the last device IP, the language and four flags written as 0 or 1. Reading first puts
 * the App_State fields back to their defaults, so a missing file, a missing group or a damaged
 * file leaves those defaults in place. Writing is compared byte for byte, so element order and
 * indentation are fixed.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "services/globals.h"
#include "tests/support/temp_dir.h"

namespace {

class SettingsFile : public ::testing::Test {
 protected:
  // Every test starts from the defaults.
  void SetUp() override { Reset_Globals(); }
  void Write(const std::string& text) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(path, text, err)) << err;
  }
  TempDir dir;
  // dir is declared first, so its path exists when this member is built.
  std::string path = (dir / "Vitrane.xml").string();
  plat::XmlDocument doc;
  std::string error;
};

TEST_F(SettingsFile, MissingFileGivesDefaults) {
  App_State.Project_Name = "x";
  App_State.enable_update = true;
  // A missing file counts as success, and values set earlier are replaced by the defaults.
  EXPECT_TRUE(Read_Settings(doc, path, error));
  EXPECT_EQ(App_State.Project_Name, "");
  EXPECT_EQ(App_State.Last_Device_IP, "192.168.2.205");
  EXPECT_EQ(App_State.Language_Name, "English");
  EXPECT_FALSE(App_State.enable_update);
}

TEST_F(SettingsFile, WritesEveryValueInOrder) {
  App_State.Project_Name = "Plant 1";
  App_State.Last_Device_IP = "10.0.0.7";
  App_State.Language_Name = "Italiano";
  App_State.enable_internet = true;
  App_State.Double_Click_Auto_Size = true;
  ASSERT_TRUE(Write_Settings(doc, path, error)) << error;
  std::string text;
  ASSERT_TRUE(plat::ReadFileBytes(path, text, error, plat::read_limit::Project));
  // The exact text: four groups in this order, two blanks per level, every flag written even when
  // false.
  EXPECT_EQ(text,
            "<Conf_Settings>\n"
            "  <lastproj>\n    <projectname>Plant 1</projectname>\n  </lastproj>\n"
            "  <lastipadd>\n    <ipaddress>10.0.0.7</ipaddress>\n  </lastipadd>\n"
            "  <lastlang>\n    <language>Italiano</language>\n  </lastlang>\n"
            "  <lastinternet>\n    <enable_internet>1</enable_internet>\n"
            "    <enable_update>0</enable_update>\n"
            "    <enable_jump_field_tables>0</enable_jump_field_tables>\n"
            "    <Double_Click_Auto_Size>1</Double_Click_Auto_Size>\n  </lastinternet>\n"
            "</Conf_Settings>\n");
  // Round trip: after a reset, reading the written file restores each value.
  Reset_Globals();
  ASSERT_TRUE(Read_Settings(doc, path, error));
  EXPECT_EQ(App_State.Project_Name, "Plant 1");
  EXPECT_EQ(App_State.Last_Device_IP, "10.0.0.7");
  EXPECT_EQ(App_State.Language_Name, "Italiano");
  EXPECT_TRUE(App_State.enable_internet);
  EXPECT_FALSE(App_State.enable_update);
  EXPECT_FALSE(App_State.enable_jump_field_tables);
  EXPECT_TRUE(App_State.Double_Click_Auto_Size);
}

TEST_F(SettingsFile, OtherRootNameAndLooseFlags) {
  // The root element's name is not checked. Only a flag of exactly "1" is true, so "yes" and " 1"
  // read as false, and an empty projectname reads as "".
  Write("<Other><lastproj><projectname/></lastproj>"
        "<lastlang><language>Deutsch</language></lastlang>"
        "<lastinternet><enable_internet>1</enable_internet><enable_update>yes</enable_update>"
        "<enable_jump_field_tables> 1</enable_jump_field_tables></lastinternet></Other>");
  ASSERT_TRUE(Read_Settings(doc, path, error));
  EXPECT_EQ(App_State.Project_Name, "");
  // The lastipadd group is absent, so the IP keeps its default.
  EXPECT_EQ(App_State.Last_Device_IP, "192.168.2.205");  // group missing
  EXPECT_EQ(App_State.Language_Name, "Deutsch");
  EXPECT_TRUE(App_State.enable_internet);
  EXPECT_FALSE(App_State.enable_update);
  EXPECT_FALSE(App_State.enable_jump_field_tables);
  EXPECT_FALSE(App_State.Double_Click_Auto_Size);
}

TEST_F(SettingsFile, DamagedFileGivesDefaultsAndTheParserMessage) {
  Write("<Conf_Settings><lastlang><language>Deutsch</language></lastlang");
  App_State.Language_Name = "Deutsch";
  // A parse failure returns false with the parser's message and still leaves defaults, so the
  // Deutsch set beforehand becomes English.
  EXPECT_FALSE(Read_Settings(doc, path, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(App_State.Language_Name, "English");
}

TEST_F(SettingsFile, FailedWriteKeepsTheOldFile) {
  Write("<Conf_Settings/>");
  std::string blocked = (dir / "no-such-folder" / "Vitrane.xml").string();
  // Writing into a folder that does not exist fails with a message and leaves the existing
  // settings file as it was.
  EXPECT_FALSE(Write_Settings(doc, blocked, error));
  EXPECT_FALSE(error.empty());
  std::string text;
  ASSERT_TRUE(plat::ReadFileBytes(path, text, error, plat::read_limit::Project));
  EXPECT_EQ(text, "<Conf_Settings/>");
}

}  // namespace
