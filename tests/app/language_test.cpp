#include "app/language.h"

#include <gtest/gtest.h>

#include "platform/core/files.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(TextTable, DefaultsHaveAllEntries) {
  Load_Default_Texts();
  ASSERT_EQ(Lang_Texts.size(), 6400u);
  EXPECT_EQ(Lang_Text_Count, 6400);
  EXPECT_EQ(Lang_Texts[0], "Begin");
  EXPECT_EQ(Lang_Texts[9], "None Configuration Opened ");
  EXPECT_EQ(Lang_Texts[106], "Error! Name project is not valid because directory already exists");
  EXPECT_EQ(Lang_Texts[207], "Cancel open of Configuration");
  EXPECT_EQ(Lang_Texts[99], " ");  // free slot
  EXPECT_EQ(Lang_Texts[2592], "");
}

// The BACnet panels' data-check messages had no English text: a translation
// file without them would have shown nothing.
TEST(TextTable, EveryBACnetPanelCheckMessageHasAnEnglishText) {
  Load_Default_Texts();
  for (int i = 589; i <= 630; ++i) {
    const std::string& t = Lang_Texts[i];
    EXPECT_EQ(t.rfind(i < 610 ? "Error BACnet Master!! " : "Error BACnet Slave!! ", 0), 0u) << i << " " << t;
  }
  EXPECT_EQ(Lang_Texts[600], "Error BACnet Master!! Gateway 4 must be between 0 and 255");
  EXPECT_EQ(Lang_Texts[630], "Error BACnet Slave!! NetWork must be between 1 and 65534");
}

// One rule for every window: the entry as the language left it, even empty;
// an index the table does not hold gives the built-in English text.
TEST(TextTable, LookupOfEntriesAndOfIndicesTheTableDoesNotHold) {
  Lang_Texts.clear();  // as the main window creates it
  Lang_Text_Count = 0;
  EXPECT_EQ(Lang_Text(1036), "Device Not Found!");
  EXPECT_EQ(Lang_Text(99), " ");
  Apply_Language_Lines({"STR1036 = Nicht gefunden"});  // no entry yet to replace
  EXPECT_EQ(Lang_Text(1036), "Device Not Found!");

  Load_Default_Texts();
  Apply_Language_Lines({"STR1036 = \xC2\xB6", "STR18 = Progetto non valido"});
  EXPECT_EQ(Lang_Text(1036), "");
  EXPECT_EQ(Lang_Text(18), "Progetto non valido");
  EXPECT_EQ(Lang_Text(0), "Begin");
  for (int outside : {-1, 6400, 100000}) EXPECT_EQ(Lang_Text(outside), "") << outside;
}

// Numbers go into a text's "%d" places in order; a language text without
// places shows no numbers, and a text is never a format string.
TEST(TextTable, NumbersFillThePlacesOfAText) {
  Load_Default_Texts();
  EXPECT_EQ(Lang_Text_Numbers(5827, {3, 2000}), "Error row 3!! Position Must be Between 0 and 2000");
  Apply_Language_Lines({"STR5827 = Riga errata", "STR5828 = %d%s%d %d"});
  EXPECT_EQ(Lang_Text_Numbers(5827, {3, 2000}), "Riga errata");
  EXPECT_EQ(Lang_Text_Numbers(5828, {7}), "7%s%d %d");
  // Texts go into the "%s" places the same way.
  EXPECT_EQ(Lang_Text_Strings(5828, {"%d", "b"}), "%d%d%d %d");
}

TEST(LanguageLines, Grammar) {
  struct Case {
    const char* line;
    int index;
    const char* text;  // nullptr: entry unchanged
  };
  const Case cases[] = {
      {"STR12 = Hello", 12, "Hello"},
      {"STR12= Hello", 1, "Hello"},
      {"STR1=Hello", 1, nullptr},
      {"STR 12 = Hello", 12, "Hello"},
      {"STR12\t= Hello", 12, "Hello"},
      {"  STR12 = a = b  ", 12, "a = b"},
      {"STR12 = Hello /#/ note", 12, "Hello"},
      {"STR12 = /#/ note", 12, nullptr},
      {"STR12 = ", 12, nullptr},
      {"STR12 = \xC2\xB6", 12, ""},
      {"STR12 = \xC2\xB6  Hi \xC2\xB6", 12, "  Hi "},
      {"STR12 = Hi\xC2\xB6 there", 12, "Hi"},
      {"STR12 = Caf\xC3\xA9", 12, "Caf\xC3\xA9"},
      {"str12 = Hello", 12, nullptr},
      {"STR6400 = Hello", 6399, nullptr},
      {"STR-1 = Hello", 0, nullptr},
      {"STRx1F = Hello", 31, "Hello"},  // hexadecimal, like every number
      {"STRa1 = Hello", 1, nullptr},
      {"// STR12 = Hello", 12, nullptr},
      {"STR12 \xC2\xB6= Hello", 12, "Hello"},  // a two-byte separator is one character
  };
  for (const Case& c : cases) {
    Load_Default_Texts();
    const std::string before = Lang_Texts[size_t(c.index)];
    Apply_Language_Lines({c.line});
    EXPECT_EQ(Lang_Texts[size_t(c.index)], c.text ? std::string(c.text) : before) << c.line;
  }
}

TEST(LanguageLines, LaterLineWins) {
  Load_Default_Texts();
  Apply_Language_Lines({"STR18 = first", "STR18 = second"});
  EXPECT_EQ(Lang_Texts[18], "second");
  EXPECT_EQ(Lang_Texts[17], "Update Device UDP");
}

class LanguageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    Init_Program_Folders(dir.path().string());
  }
  void Put(const std::string& name, const std::string& bytes) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(Path_Join(App_State.Language_Dir, name), bytes, err)) << err;
  }
  TempDir dir;
  std::string error;
};

TEST_F(LanguageFiles, EncodingsGiveTheSameTable) {
  // "STR15 = Nuovo caffè\r\nSTR16 = Apri" in each encoding
  std::string ansi = "STR15 = Nuovo caff\xE8\r\nSTR16 = Apri\r\n";
  std::string utf8 = "\xEF\xBB\xBFSTR15 = Nuovo caff\xC3\xA8\nSTR16 = Apri";
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (char ch : std::string("STR15 = Nuovo caff\xE8\rSTR16 = Apri")) {
    le += ch;
    le += '\0';
    be += '\0';
    be += ch;
  }
  for (const std::string* bytes : {&ansi, &utf8, &le, &be}) {
    Put("Italiano.lng", *bytes);
    App_State.Language_Name = "Italiano";
    ASSERT_TRUE(Load_Language(error)) << error;
    EXPECT_EQ(Lang_Texts[15], "Nuovo caff\xC3\xA8");
    EXPECT_EQ(Lang_Texts[16], "Apri");
    EXPECT_EQ(App_State.Language_Name, "Italiano");
  }
}

TEST_F(LanguageFiles, FileMarkedAsUtf8ThatIsNotIsRefusedAndLeavesTheBuiltInTexts) {
  Put("Italiano.lng", "\xEF\xBB\xBFSTR15 = Nuovo\r\nSTR16 = Apri \xE8\r\n");
  App_State.Language_Name = "Italiano";
  EXPECT_FALSE(Load_Language(error));
  EXPECT_EQ(error, "Italiano.lng: Invalid UTF-8 at line 2, column 14");
  EXPECT_EQ(Lang_Texts[15], "New Configuration");
  EXPECT_EQ(App_State.Language_Name, "Italiano");
}

TEST_F(LanguageFiles, MissingLanguageFallsBackToEnglishFile) {
  Put("English.lng", "STR18 = Project?\n");
  App_State.Language_Name = "Klingon";
  ASSERT_TRUE(Load_Language(error));
  EXPECT_EQ(App_State.Language_Name, "English");
  EXPECT_EQ(Lang_Texts[18], "Project?");
}

TEST_F(LanguageFiles, SwitchingLanguageRestoresEnglish) {
  Put("A.lng", "STR15 = Neu\n");
  Put("B.lng", "STR16 = Oeffnen\n");
  App_State.Language_Name = "A";
  ASSERT_TRUE(Load_Language(error));
  EXPECT_EQ(Lang_Texts[15], "Neu");
  App_State.Language_Name = "B";
  ASSERT_TRUE(Load_Language(error));
  EXPECT_EQ(Lang_Texts[15], "New Configuration");
  EXPECT_EQ(Lang_Texts[16], "Oeffnen");
}

TEST_F(LanguageFiles, UnreadableFileIsReportedAndDefaultsStay) {
  std::filesystem::create_directory(Path_Join(App_State.Language_Dir, "Odd.lng"));  // not a file
  EXPECT_FALSE(Load_Language_File(Path_Join(App_State.Language_Dir, "Odd.lng"), error));
  EXPECT_FALSE(error.empty());
  App_State.Language_Name = "Odd";  // a folder of that name is no language file
  EXPECT_TRUE(Load_Language(error));
  EXPECT_EQ(App_State.Language_Name, "English");
  EXPECT_EQ(Lang_Texts[15], "New Configuration");
}

// The file of the built-in texts gives back exactly the built-in table over
// another language's, blanks at the ends and the empty entry included; a
// file already there is the user's and stays.
TEST_F(LanguageFiles, EnglishFileOfTheBuiltInTextsIsWrittenOnceAndReadsBackWhole) {
  ASSERT_TRUE(Ensure_English_Language_File(error)) << error;
  const std::string english = Path_Join(App_State.Language_Dir, "English.lng");
  ASSERT_TRUE(plat::FileExists(english));
  Put("Italiano.lng", "STR0 = Inizio\r\nSTR9 = Nessuna\r\nSTR2592 = x\r\n");
  App_State.Language_Name = "Italiano";
  ASSERT_TRUE(Load_Language(error));
  ASSERT_EQ(Lang_Texts[0], "Inizio");
  ASSERT_TRUE(Load_Language_File(english, error)) << error;
  EXPECT_EQ(Lang_Texts[0], "Begin");
  EXPECT_EQ(Lang_Texts[9], "None Configuration Opened ");
  EXPECT_EQ(Lang_Texts[2592], "");
  EXPECT_TRUE(Lang_Texts == Default_Texts());

  Put("English.lng", "STR0 = Start\r\n");
  ASSERT_TRUE(Ensure_English_Language_File(error));
  App_State.Language_Name = "English";
  ASSERT_TRUE(Load_Language(error));
  EXPECT_EQ(Lang_Texts[0], "Start");
}

}  // namespace
