/*
 * Tests the project folder functions over a fresh temporary program folder. Init_Program_Folders
 * creates MASTER, PROJECTS and LANGUAGE and records the folders in App_State. Create_Project
 * validates a name, creates the folder with a bin subfolder and opens it, filling every entry of
 * Project_File_Paths. List_Project_Folders offers only folders that could be opened, sorted
 * ignoring case, and Select_Project records a name even when its folder is gone.
 */
#include "app/projects.h"

#include <gtest/gtest.h>

#include <fstream>

#include "services/globals.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class Projects : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Globals();
    // Globals are reset first, so each test's paths come from this temporary folder only.
    Init_Program_Folders(dir.path().string());
  }
  TempDir dir;
};

TEST_F(Projects, FoldersAndPathsBesideTheProgram) {
  for (const char* d : {"MASTER", "PROJECTS", "LANGUAGE"}) EXPECT_TRUE(fs::is_directory(dir / d)) << d;
  EXPECT_EQ(App_State.Projects_Dir, (dir / "PROJECTS").string());
  // A trailing slash is dropped from the stored program folder.
  Init_Program_Folders(dir.path().string() + "/");
  EXPECT_EQ(App_State.Program_Dir, dir.path().string());
}

TEST_F(Projects, CreateOpensTheNewProject) {
  // 0 means created; a refusal returns the number of a message text (105 to 107, below).
  ASSERT_EQ(Create_Project("Plant 1"), 0);
  EXPECT_TRUE(fs::is_directory(dir / "PROJECTS" / "Plant 1" / "bin"));
  EXPECT_EQ(App_State.Project_Name, "Plant 1");
  EXPECT_EQ(App_State.Project_Dir, (dir / "PROJECTS" / "Plant 1").string());
  EXPECT_EQ(App_State.Project_File_Paths[kFile_ParGen],
            (dir / "PROJECTS" / "Plant 1" / "ParGen.xml").string());
  // Index 29 of the path table is the SNMP trap file.
  EXPECT_EQ(App_State.Project_File_Paths[29], (dir / "PROJECTS" / "Plant 1" / "SNMP_Trap.xml").string());
  EXPECT_EQ(Open_Project_Name(), "Plant 1");

  // A second project replaces every path.
  ASSERT_EQ(Create_Project("Other"), 0);
  for (const std::string& p : App_State.Project_File_Paths)
    EXPECT_EQ(p.find("Plant 1"), std::string::npos) << p;
}

TEST_F(Projects, RefusedNames) {
  fs::create_directory(dir / "PROJECTS" / "Alpha");
  struct Case {
    const char* name;
    int text;
  };
  // 107 for an empty name, 106 for a name already there compared ignoring case, and 105 for blank,
  // separator, colon, dot-only, trailing-dot or leading-dot names.
  const Case cases[] = {{"", 107},     {"Alpha", 106}, {"ALPHA", 106}, {"   ", 105},
                        {"a:b", 105},  {"a/b", 105},   {"a\\b", 105},  {"..", 105},
                        {".", 105},    {"x.", 105},    {".hidden", 105}};
  for (const Case& c : cases) {
    EXPECT_EQ(Create_Project(c.name), c.text) << "'" << c.name << "'";
    // A refused name leaves no project open.
    EXPECT_EQ(App_State.Project_Dir, "") << c.name;
  }
  // Nothing was created outside PROJECTS and no other project appeared.
  EXPECT_EQ(List_Project_Folders(), std::vector<std::string>{"Alpha"});
  // "a/b" did not create a folder "a" beside PROJECTS.
  EXPECT_FALSE(fs::exists(dir / "a"));
}

TEST_F(Projects, ListSkipsFilesAndHiddenFolders) {
  fs::create_directory(dir / "PROJECTS" / "beta");
  fs::create_directory(dir / "PROJECTS" / "Alpha");
  fs::create_directory(dir / "PROJECTS" / ".trash");
  std::ofstream(dir / "PROJECTS" / "note.txt") << "x";
  std::vector<std::string> list = List_Project_Folders();
  // The file and the dot-prefixed folder are left out, and "beta" follows "Alpha" because case is
  // ignored.
  EXPECT_EQ(list, (std::vector<std::string>{"Alpha", "beta"}));
  // The search ignores case and gives the index in the list, or -1.
  EXPECT_EQ(Search_Project_Name(list, "BETA"), 1);
  EXPECT_EQ(Search_Project_Name(list, "gamma"), -1);
}

TEST_F(Projects, ListOffersOnlyOpenableFoldersInNameOrderIgnoringCase) {
  for (const char* n : {"Zeta", "Site:A", "alpha", "Plant ", "Beta", "end.", "tab\tname"})
    fs::create_directory(dir / "PROJECTS" / n);
  // Names with a colon, a trailing blank or dot, or a tab are not offered.
  EXPECT_EQ(List_Project_Folders(), (std::vector<std::string>{"alpha", "Beta", "Zeta"}));
}

TEST_F(Projects, ListOfMissingFolderIsEmpty) {
  App_State.Projects_Dir = (dir / "gone").string();
  // A missing PROJECTS folder yields an empty list, not an error.
  EXPECT_TRUE(List_Project_Folders().empty());
}

TEST_F(Projects, SelectKeepsTheNameOfAMissingFolder) {
  // The name is kept for display, but Project_Dir stays empty until a folder exists; ".." is never
  // resolved to a folder.
  Select_Project("Deleted");
  EXPECT_EQ(App_State.Project_Name, "Deleted");
  EXPECT_EQ(App_State.Project_Dir, "");
  Select_Project("..");  // never a folder outside PROJECTS
  EXPECT_EQ(App_State.Project_Dir, "");
  fs::create_directory(dir / "PROJECTS" / "Kept");
  Select_Project("Kept");
  EXPECT_EQ(App_State.Project_Dir, (dir / "PROJECTS" / "Kept").string());
}

}  // namespace
