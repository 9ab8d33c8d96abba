/*
 * Tests the plat file helpers on real files, each test working inside its own TempDir: existence
 * checks, one-level and nested folder creation, reading with a byte limit, listing subfolders and
 * mask-matched files, copying, deleting and the program-folder override. The read tests pin down
 * the exact error text, "<path>: <reason>", and that a failed read leaves the output string empty.
 * The program-folder test sets a process-wide override and must clear it again so that the
 * default, the executable's folder, comes back.
 */
#include "platform/core/files.h"
#include "platform/core/program_folder.h"
#include "tests/support/not_a_file.h"
#include "tests/support/temp_dir.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <gtest/gtest.h>
#include <cstring>
#include <fstream>

namespace {

// std::ofstream truncates an existing file, so an empty data string leaves a zero-byte file, which
// the sparse-file test then resizes.
void touch(const std::filesystem::path& p, const std::string& data = "x") { std::ofstream(p) << data; }

}  // namespace

TEST(Files, ExistsAndCreate) {
  TempDir t;
  touch(t / "a.txt");
  EXPECT_TRUE(plat::FileExists(t / "a.txt"));
  EXPECT_TRUE(plat::FileExists(t.path()));  // there, though no file: its reader reports it
  EXPECT_TRUE(plat::DirectoryExists(t.path()));
  EXPECT_FALSE(plat::DirectoryExists(t / "a.txt"));
  EXPECT_FALSE(plat::FileExists(t / "missing"));

  EXPECT_TRUE(plat::CreateDir(t / "one"));
  EXPECT_TRUE(plat::CreateDir(t / "one"));  // already there
  // CreateDir makes only the last level and fails when its parent is missing; ForceDirectories
  // makes the whole chain but fails when a regular file sits in the path.
  EXPECT_FALSE(plat::CreateDir(t / "x" / "y"));  // one level only
  EXPECT_FALSE(plat::CreateDir(t / "a.txt"));    // a file is in the way
  EXPECT_TRUE(plat::ForceDirectories(t / "x" / "y" / "bin"));
  EXPECT_TRUE(plat::DirectoryExists(t / "x" / "y" / "bin"));
  EXPECT_FALSE(plat::ForceDirectories(t / "a.txt" / "sub"));
}

TEST(Files, WhatIsNoPlainFileIsThereAndRefusedAtOnce) {
  TempDir t;
  const uint64_t limit = plat::read_limit::kMiB;
  // Each kind of non-file is put in place at f.xml: FileExists still reports it, while
  // ReadFileBytes fails with the message the helper predicts and empties data, which starts as
  // "old" to prove that.
  for (TNotAFile kind : kNotAFiles) {
    TNotAFileInPlace thing(t / "f.xml", kind, limit);
    ASSERT_TRUE(thing.Made()) << Name(kind);
    EXPECT_TRUE(plat::FileExists(t / "f.xml")) << Name(kind);
    std::string data = "old", err;
    EXPECT_FALSE(plat::ReadFileBytes(t / "f.xml", data, err, limit)) << Name(kind);
    EXPECT_EQ(err, thing.Message()) << Name(kind);
    EXPECT_TRUE(data.empty()) << Name(kind);
  }

  // A device and a socket in a file's place are refused as well.
  std::filesystem::create_symlink("/dev/null", t / "device");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string socketPath = (t / "socket").string();
  // sun_path needs room for the terminating NUL as well, hence the strict less-than before strcpy.
  ASSERT_LT(socketPath.size(), sizeof addr.sun_path);
  std::strcpy(addr.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // Nothing at all, also at the end of a dangling link, is the one "no file".
  std::filesystem::create_symlink("gone", t / "dangling");
  // A device reached through a link is refused by type, a socket by ENXIO on open; a missing name
  // and a dangling link both give ENOENT, and FileExists is false for both.
  const struct {
    const char* name;
    bool there;
    std::string why;
  } cases[] = {{"device", true, "Not a regular file"},
               {"socket", true, std::strerror(ENXIO)},
               {"missing", false, std::strerror(ENOENT)},
               {"dangling", false, std::strerror(ENOENT)}};
  for (const auto& c : cases) {
    EXPECT_EQ(plat::FileExists(t / c.name), c.there) << c.name;
    std::string data, err;
    EXPECT_FALSE(plat::ReadFileBytes(t / c.name, data, err, limit)) << c.name;
    EXPECT_EQ(err, (t / c.name).string() + ": " + c.why);
  }
  ::close(sock);
}

TEST(Files, ReadFileBytesTakesNoMoreThanItsLimit) {
  TempDir t;
  const uint64_t limit = plat::read_limit::kMiB;
  touch(t / "full", "");
  // The file is exactly limit bytes of zeros, so a read of precisely the limit still succeeds: the
  // limit is inclusive.
  std::filesystem::resize_file(t / "full", limit);  // sparse: a limit's worth, no more
  std::string data, err;
  ASSERT_TRUE(plat::ReadFileBytes(t / "full", data, err, limit)) << err;
  EXPECT_EQ(data.size(), limit);
  EXPECT_EQ(data.find_first_not_of('\0'), std::string::npos);
  // The system's files say they are empty and hold more: the limit also holds
  // for what is read beyond the size the file gave at first.
  ASSERT_TRUE(plat::ReadFileBytes("/proc/self/maps", data, err, limit)) << err;
  ASSERT_GT(data.size(), 100u);
  // /proc/self/maps reports size 0 but yields text; with a limit of 100 the read fails with EFBIG,
  // the limit appended to the message, and no partial data kept.
  EXPECT_FALSE(plat::ReadFileBytes("/proc/self/maps", data, err, 100));
  EXPECT_EQ(err, "/proc/self/maps: " + std::string(std::strerror(EFBIG)) + " (more than 100 bytes)");
  EXPECT_TRUE(data.empty());
}

TEST(Files, SubFoldersSortedWithoutHiddenOnes) {
  TempDir t;
  for (const char* d : {"beta", "Alpha", ".hidden", "gamma", "alpha2"}) std::filesystem::create_directory(t / d);
  touch(t / "file.xml");
  // Dot folders and plain files are left out, and a missing folder gives an empty list rather than
  // an error.
  EXPECT_EQ(plat::SubFolders(t.path()), (std::vector<std::string>{"Alpha", "alpha2", "beta", "gamma"}));
  EXPECT_TRUE(plat::SubFolders(t / "missing").empty());
}

TEST(Files, FindFilesIgnoresCase) {
  TempDir t;
  for (const char* f : {"English.lng", "ITALIANO.LNG", "de.Lng", "fr.lng.bak", "notes.txt", "Ünï.lng"}) touch(t / f);
  std::filesystem::create_directory(t / "dir.lng");
  // The extension matches whatever its case, the mask must cover the whole name (fr.lng.bak is
  // out), a folder named like a file is skipped, and the order ignores case (de, English,
  // ITALIANO, then Ü).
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
  // With overwrite false, an existing destination is refused with an error and keeps its old
  // content.
  EXPECT_FALSE(plat::CopyFileTo(t / "src", t / "dst", false, plat::read_limit::Project, err));
  EXPECT_FALSE(err.empty());
  std::string data;
  ASSERT_TRUE(plat::ReadFileBytes(t / "dst", data, err, plat::read_limit::Project));
  EXPECT_EQ(data, "old");

  ASSERT_TRUE(plat::CopyFileTo(t / "src", t / "dst", true, plat::read_limit::Project, err)) << err;
  ASSERT_TRUE(plat::ReadFileBytes(t / "dst", data, err, plat::read_limit::Project));
  EXPECT_EQ(data, "payload");
  err.clear();
  // A missing source gives an error naming it, and no destination file is created.
  EXPECT_FALSE(plat::CopyFileTo(t / "missing", t / "new", true, plat::read_limit::Project, err));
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
  // The override replaces the folder verbatim, and ClearProgramFolder brings back the executable's
  // folder, where the test binary is found again.
  plat::SetProgramFolder("/tmp/somewhere");
  EXPECT_EQ(plat::ProgramFolder(), std::filesystem::path("/tmp/somewhere"));
  plat::ClearProgramFolder();
  EXPECT_TRUE(plat::FileExists(plat::ProgramFolder() / "test_platform_core"));
}
