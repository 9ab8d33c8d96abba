#include "platform/core/files.h"
#include "platform/core/program_folder.h"
#include "tests/support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

void touch(const std::filesystem::path& p, const std::string& data = "x") { std::ofstream(p) << data; }

}  // namespace

TEST(Files, ExistsAndCreate) {
  TempDir t;
  touch(t / "a.txt");
  EXPECT_TRUE(plat::FileExists(t / "a.txt"));
  EXPECT_FALSE(plat::FileExists(t.path()));
  EXPECT_TRUE(plat::DirectoryExists(t.path()));
  EXPECT_FALSE(plat::DirectoryExists(t / "a.txt"));
  EXPECT_FALSE(plat::FileExists(t / "missing"));

  EXPECT_TRUE(plat::CreateDir(t / "one"));
  EXPECT_TRUE(plat::CreateDir(t / "one"));  // already there
  EXPECT_FALSE(plat::CreateDir(t / "x" / "y"));  // one level only
  EXPECT_FALSE(plat::CreateDir(t / "a.txt"));    // a file is in the way
  EXPECT_TRUE(plat::ForceDirectories(t / "x" / "y" / "bin"));
  EXPECT_TRUE(plat::DirectoryExists(t / "x" / "y" / "bin"));
  EXPECT_FALSE(plat::ForceDirectories(t / "a.txt" / "sub"));
}

TEST(Files, SubFoldersSortedWithoutHiddenOnes) {
  TempDir t;
  for (const char* d : {"beta", "Alpha", ".hidden", "gamma", "alpha2"}) std::filesystem::create_directory(t / d);
  touch(t / "file.xml");
  EXPECT_EQ(plat::SubFolders(t.path()), (std::vector<std::string>{"Alpha", "alpha2", "beta", "gamma"}));
  EXPECT_TRUE(plat::SubFolders(t / "missing").empty());
}

TEST(Files, FindFilesIgnoresCase) {
  TempDir t;
  for (const char* f : {"English.lng", "ITALIANO.LNG", "de.Lng", "fr.lng.bak", "notes.txt", "Ünï.lng"}) touch(t / f);
  std::filesystem::create_directory(t / "dir.lng");
  EXPECT_EQ(plat::FindFiles(t.path(), "*.lng"),
            (std::vector<std::string>{"de.Lng", "English.lng", "ITALIANO.LNG", "Ünï.lng"}));

  struct Case {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {{"abc", "a?c", true}, {"ac", "a?c", false},     {"abc", "*", true},   {"", "*", true},
               {"abcbc", "*bc", true}, {"abcbd", "*bc", false}, {"ÄBC.TXT", "äbc.*", true},
               {"a.b", "a*b*", true},  {"abc", "ab", false}};
  for (const Case& c : cases) EXPECT_EQ(plat::MatchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

TEST(Files, CopyAndDelete) {
  TempDir t;
  touch(t / "src", "payload");
  touch(t / "dst", "old");
  std::string err;
  EXPECT_FALSE(plat::CopyFileTo(t / "src", t / "dst", false, err));
  EXPECT_FALSE(err.empty());
  std::string data;
  ASSERT_TRUE(plat::ReadFileBytes(t / "dst", data, err));
  EXPECT_EQ(data, "old");

  ASSERT_TRUE(plat::CopyFileTo(t / "src", t / "dst", true, err)) << err;
  ASSERT_TRUE(plat::ReadFileBytes(t / "dst", data, err));
  EXPECT_EQ(data, "payload");
  err.clear();
  EXPECT_FALSE(plat::CopyFileTo(t / "missing", t / "new", true, err));
  EXPECT_NE(err.find("missing"), std::string::npos);
  EXPECT_FALSE(plat::FileExists(t / "new"));

  ASSERT_TRUE(plat::DeleteFile(t / "dst", err)) << err;
  EXPECT_FALSE(plat::FileExists(t / "dst"));
  err.clear();
  EXPECT_FALSE(plat::DeleteFile(t / "dst", err));
  EXPECT_FALSE(err.empty());
}

TEST(ProgramFolder, ExecutableFolderUnlessOverridden) {
  EXPECT_TRUE(plat::FileExists(plat::ProgramFolder() / "test_platform_core"));
  plat::SetProgramFolder("/tmp/somewhere");
  EXPECT_EQ(plat::ProgramFolder(), std::filesystem::path("/tmp/somewhere"));
  plat::ClearProgramFolder();
  EXPECT_TRUE(plat::FileExists(plat::ProgramFolder() / "test_platform_core"));
}
