#include "platform/core/files.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using namespace plat;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::string data, err;
  ReadFileBytes(p, data, err);
  return data;
}

mode_t modeOf(const fs::path& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// What each fsync of this program saw: the synced path and, at that moment,
// what the file being saved held.
struct Sync {
  fs::path what;
  std::string targetHeld;
};
std::vector<Sync>* gSyncs = nullptr;
fs::path gTarget;

}  // namespace

// Stands in for the C library's fsync in this test program (the atomic write is
// linked in statically) so a test sees what is synced when; it still syncs.
extern "C" int fsync(int fd) {
  if (gSyncs) {
    std::error_code ec;
    fs::path what = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    gSyncs->push_back({what, readAll(gTarget)});
  }
  return int(::syscall(SYS_fsync, fd));
}

TEST(AtomicWrite, KeepsPermissionBitsAndNewFilesFollowTheUmask) {
  TempDir dir;
  std::string err;
  for (mode_t mode : {mode_t(0600), mode_t(0640), mode_t(0755)}) {
    const fs::path f = dir / ("f" + std::to_string(mode));
    ASSERT_TRUE(WriteFileAtomic(f, "old", err)) << err;
    ::chmod(f.c_str(), mode);
    ASSERT_TRUE(WriteFileAtomic(f, "password=secret", err)) << err;
    EXPECT_EQ(modeOf(f), mode);
    EXPECT_EQ(readAll(f), "password=secret");
  }

  const mode_t old = ::umask(077);
  ASSERT_TRUE(WriteFileAtomic(dir / "private", "x", err)) << err;
  ::umask(022);
  ASSERT_TRUE(WriteFileAtomic(dir / "shared", "x", err)) << err;
  ::umask(old);
  EXPECT_EQ(modeOf(dir / "private"), 0600u);
  EXPECT_EQ(modeOf(dir / "shared"), 0644u);
}

TEST(AtomicWrite, RefusesAFileMadeReadOnlyInAWritableFolder) {
  TempDir dir;
  std::string err;
  for (mode_t mode : {mode_t(0444), mode_t(0400), mode_t(0555)}) {
    const fs::path f = dir / ("ro" + std::to_string(mode));
    ASSERT_TRUE(WriteFileAtomic(f, "old", err)) << err;
    ::chmod(f.c_str(), mode);
    err.clear();
    EXPECT_FALSE(WriteFileAtomic(f, "new", err));
    EXPECT_EQ(err, f.string() + ": " + std::strerror(EACCES));
    EXPECT_EQ(readAll(f), "old");
    EXPECT_EQ(modeOf(f), mode);
    // also when reached through a link
    const fs::path link = dir / ("link" + std::to_string(mode));
    fs::create_symlink(f.filename(), link);
    err.clear();
    EXPECT_FALSE(WriteFileAtomic(link, "new", err));
    EXPECT_EQ(err, link.string() + ": " + std::strerror(EACCES));
    EXPECT_EQ(readAll(f), "old");
  }
  // nothing left behind
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 6);
}

TEST(AtomicWrite, WritesThroughSymbolicLinks) {
  TempDir dir;
  fs::create_directory(dir / "store");
  std::string err;
  ASSERT_TRUE(WriteFileAtomic(dir / "store" / "ParGen.xml", "old", err)) << err;
  ::chmod((dir / "store" / "ParGen.xml").c_str(), 0600);
  // a relative link, and an absolute one pointing at that link
  fs::create_symlink("store/ParGen.xml", dir / "link.xml");
  fs::create_symlink(dir / "link.xml", dir / "chain.xml");

  ASSERT_TRUE(WriteFileAtomic(dir / "link.xml", "through link", err)) << err;
  EXPECT_TRUE(fs::is_symlink(dir / "link.xml"));
  EXPECT_EQ(readAll(dir / "store" / "ParGen.xml"), "through link");
  EXPECT_EQ(modeOf(dir / "store" / "ParGen.xml"), 0600u);

  ASSERT_TRUE(WriteFileAtomic(dir / "chain.xml", "through chain", err)) << err;
  EXPECT_TRUE(fs::is_symlink(dir / "chain.xml"));
  EXPECT_TRUE(fs::is_symlink(dir / "link.xml"));
  EXPECT_EQ(readAll(dir / "store" / "ParGen.xml"), "through chain");

  // a link whose target is not there yet creates the target
  fs::create_symlink("store/new.xml", dir / "dangling.xml");
  ASSERT_TRUE(WriteFileAtomic(dir / "dangling.xml", "made", err)) << err;
  EXPECT_TRUE(fs::is_symlink(dir / "dangling.xml"));
  EXPECT_EQ(readAll(dir / "store" / "new.xml"), "made");

  // a loop of links is an error that writes nothing
  fs::create_symlink("loop2", dir / "loop1");
  fs::create_symlink("loop1", dir / "loop2");
  err.clear();
  EXPECT_FALSE(WriteFileAtomic(dir / "loop1", "x", err));
  EXPECT_FALSE(err.empty());
  EXPECT_TRUE(fs::is_symlink(dir / "loop1"));
  // and nothing was left behind in any folder
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 6);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "store"), {}), 2);
}

TEST(AtomicWrite, SyncsNewFileBeforeRenameAndFolderAfter) {
  TempDir dir;
  gTarget = dir / "ParGen.xml";
  std::string err;
  ASSERT_TRUE(WriteFileAtomic(gTarget, "old", err)) << err;

  std::vector<Sync> syncs;
  gSyncs = &syncs;
  const bool ok = WriteFileAtomic(gTarget, "new", err);
  gSyncs = nullptr;
  ASSERT_TRUE(ok) << err;

  ASSERT_EQ(syncs.size(), 2u);
  // the temporary file, while the old one is still in place
  EXPECT_EQ(syncs[0].what.parent_path(), fs::canonical(dir.path()));
  EXPECT_NE(syncs[0].what.filename(), "ParGen.xml");
  EXPECT_EQ(syncs[0].targetHeld, "old");
  // the folder, once the new file has taken the name
  EXPECT_EQ(syncs[1].what, fs::canonical(dir.path()));
  EXPECT_EQ(syncs[1].targetHeld, "new");
}
