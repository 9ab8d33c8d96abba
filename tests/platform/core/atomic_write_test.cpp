#include "platform/core/files.h"
#include "tests/support/folder_locker.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace plat;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::string data, err;
  ReadFileBytes(p, data, err, plat::read_limit::Project);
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
// Run once at the next fsync, with the synced file.
std::function<void(const fs::path&)> gAtSync;
// Set in the savers of the race tests: a save waits a moment before each try of
// an exclusive lock, so a temporary lies there, not yet locked, while the other saves.
bool gSlowLocks = false;
// Every lock refused, as on a file system that takes none.
bool gNoLocks = false;
// The shared lock of a folder refused, as when another holds it beyond the moment.
bool gNoSharedFolderLocks = false;

}  // namespace

// Stands in for the C library's fsync in this test program (the atomic write is
// linked in statically) so a test sees what is synced when; it still syncs.
extern "C" int fsync(int fd) {
  std::error_code ec;
  if (gSyncs) {
    fs::path what = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    gSyncs->push_back({what, readAll(gTarget)});
  }
  if (gAtSync) std::exchange(gAtSync, nullptr)(fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec));
  return int(::syscall(SYS_fsync, fd));
}

extern "C" int flock(int fd, int op) {
  struct stat st;
  if (gNoLocks || (gNoSharedFolderLocks && (op & LOCK_SH) && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))) {
    errno = ENOLCK;
    return -1;
  }
  if (gSlowLocks && (op & LOCK_EX)) std::this_thread::sleep_for(std::chrono::microseconds(300));
  return int(::syscall(SYS_flock, fd, op));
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

namespace {

std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(AtomicWrite, ASaveRemovesWhatStoppedSavesOfTheSameFileLeftAndNothingElse) {
  TempDir dir;
  const fs::path file = dir / "ParGen.xml";
  std::string err;
  ASSERT_TRUE(WriteFileAtomic(file, "old", err)) << err;
  // a save killed once its temporary is written
  const pid_t pid = ::fork();
  if (pid == 0) {
    gAtSync = [](const fs::path&) { ::raise(SIGKILL); };
    std::string childErr;
    WriteFileAtomic(dir / "ParGen.xml", "killed", childErr);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(namesIn(dir.path()).size(), 2u);
  EXPECT_EQ(namesIn(dir.path())[0].rfind(".ParGen.xml.tmp", 0), 0u);
  // more of them, and names this program never gives a temporary of ParGen.xml
  for (const char* name : {".ParGen.xml.tmp0", ".ParGen.xml.tmp999999"})
    ASSERT_TRUE(WriteFileAtomic(dir / name, "left", err));
  const std::vector<std::string> others = {
      ".ParGen.xml.tmp",  ".ParGen.xml.tmp12a", ".ParGen.xml.tmp1234567", ".Other.xml.tmp12",
      "ParGen.xml.tmp12", "..ParGen.xml.tmp12", ".ParGen.xml.tmp55",      ".ParGen.xml.tmp66"};
  for (size_t i = 0; i + 2 < others.size(); ++i) ASSERT_TRUE(WriteFileAtomic(dir / others[i], "mine", err));
  fs::create_directories(dir / ".ParGen.xml.tmp55" / "inside");
  fs::create_symlink("ParGen.xml", dir / ".ParGen.xml.tmp66");

  ASSERT_TRUE(WriteFileAtomic(file, "new", err)) << err;
  std::vector<std::string> kept = others;
  kept.push_back("ParGen.xml");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(namesIn(dir.path()), kept);
  EXPECT_EQ(readAll(file), "new");
  EXPECT_TRUE(fs::exists(dir / ".ParGen.xml.tmp55" / "inside"));
}

TEST(AtomicWrite, ASaveLeavesTheTemporariesOfSavesStillRunning) {
  TempDir dir;
  const fs::path file = dir / "ParGen.xml";
  std::string err;
  ASSERT_TRUE(WriteFileAtomic(file, "old", err)) << err;

  // A save of another process holds its temporary locked.
  ASSERT_TRUE(WriteFileAtomic(dir / ".ParGen.xml.tmp31", "theirs", err));
  const int held = ::open((dir / ".ParGen.xml.tmp31").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ASSERT_TRUE(WriteFileAtomic(file, "one", err)) << err;
  EXPECT_TRUE(fs::exists(dir / ".ParGen.xml.tmp31"));
  ::close(held);
  ASSERT_TRUE(WriteFileAtomic(file, "two", err)) << err;
  EXPECT_FALSE(fs::exists(dir / ".ParGen.xml.tmp31"));

  // A second save of the file starts while the first one syncs its temporary:
  // both succeed, and the first one ends last.
  fs::path firstTemporary;
  bool firstStillThere = false;
  std::string secondErr;
  bool second = false;
  gAtSync = [&](const fs::path& synced) {
    firstTemporary = synced;
    second = WriteFileAtomic(file, "second", secondErr);
    firstStillThere = fs::exists(synced);
  };
  ASSERT_TRUE(WriteFileAtomic(file, "first", err)) << err;
  EXPECT_TRUE(second) << secondErr;
  EXPECT_EQ(firstTemporary.filename().string().rfind(".ParGen.xml.tmp", 0), 0u) << firstTemporary;
  EXPECT_TRUE(firstStillThere);
  EXPECT_EQ(readAll(file), "first");

  // Two threads saving the same file over and over.
  std::atomic<int> failures{0};
  auto saves = [&](const std::string& text) {
    std::string e;
    for (int i = 0; i < 100; ++i)
      if (!WriteFileAtomic(file, text, e)) ++failures;
  };
  std::thread one(saves, "one"), two(saves, "two");
  one.join();
  two.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"ParGen.xml"});
}

namespace {

// Runs `save(who, round, error)` in two processes at once, each until it has
// saved 1500 times or a second has passed; the number of failures.
int failuresOfTwoSavers(const std::function<bool(int, int, std::string&)>& save) {
  int start[2];
  if (::pipe(start) != 0) return -1;
  pid_t savers[2];
  for (int who = 0; who < 2; ++who) {
    savers[who] = ::fork();
    if (savers[who] != 0) continue;
    ::close(start[1]);
    char go;
    (void)!::read(start[0], &go, 1);  // both begin together
    gSlowLocks = true;
    int failed = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1000);
    for (int round = 0; round < 1500 && std::chrono::steady_clock::now() < end; ++round) {
      std::string err;
      if (save(who, round, err)) continue;
      if (failed++ == 0) std::fprintf(stderr, "saver %d, round %d: %s\n", who, round, err.c_str());
    }
    ::_exit(std::min(failed, 100));
  }
  ::close(start[0]);
  ::close(start[1]);
  int failures = 0;
  for (pid_t saver : savers) {
    int status = 0;
    ::waitpid(saver, &status, 0);
    failures += WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
  }
  return failures;
}

}  // namespace

TEST(AtomicWrite, TwoProcessesSavingOneFileNeverTakeEachOthersTemporary) {
  TempDir dir;
  const fs::path file = dir / "M_Bus.xml";
  std::string err;
  ASSERT_TRUE(WriteFileAtomic(file, "old", err)) << err;
  EXPECT_EQ(failuresOfTwoSavers([&](int who, int round, std::string& e) {
              return WriteFileAtomic(file, std::to_string(who) + ":" + std::to_string(round), e);
            }),
            0);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"M_Bus.xml"});
}

TEST(AtomicWrite, TwoProcessesSavingOneFolderPairNeverTakeEachOthersFolder) {
  TempDir dir;
  const fs::path bin = dir / "bin";
  std::string err;
  ASSERT_TRUE(WriteFilesAtomic(bin, {{"bank1.bin", "old"}, {"bank2.bin", "old"}}, err)) << err;
  ASSERT_TRUE(WriteFileAtomic(bin / "notes.txt", "mine", err)) << err;
  EXPECT_EQ(failuresOfTwoSavers([&](int who, int round, std::string& e) {
              const std::string text = std::to_string(who) + ":" + std::to_string(round);
              if (!WriteFilesAtomic(bin, {{"bank1.bin", text}, {"bank2.bin", text}}, e)) return false;
              // What the folder holds at one moment is a pair of one save.
              const int folder = ::open(bin.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
              std::string banks[2];
              for (int i = 0; i < 2; ++i) {
                const int fd = ::openat(folder, i == 0 ? "bank1.bin" : "bank2.bin", O_RDONLY | O_CLOEXEC);
                char buf[64];
                const ssize_t n = fd < 0 ? 0 : ::read(fd, buf, sizeof buf);
                banks[i].assign(buf, size_t(std::max<ssize_t>(n, 0)));
                if (fd >= 0) ::close(fd);
              }
              ::close(folder);
              // (a folder replaced meanwhile may have lost its entries already)
              if (banks[0] == banks[1] || banks[0].empty() || banks[1].empty()) return true;
              e = "mixed pair " + banks[0] + " / " + banks[1];
              return false;
            }),
            0);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"bin"});
  EXPECT_EQ(namesIn(bin), (std::vector<std::string>{"bank1.bin", "bank2.bin", "notes.txt"}));
  EXPECT_EQ(readAll(bin / "bank1.bin"), readAll(bin / "bank2.bin"));
  EXPECT_EQ(readAll(bin / "notes.txt"), "mine");
}

// Runs both race tests' savers again where no save makes its temporary under the
// folder's lock: the temporary's own lock, checked against its name, keeps a
// clean-up from taking it.
TEST(AtomicWrite, SavesWithoutTheFolderLockNeverTakeEachOthersTemporary) {
  TempDir dir;
  const fs::path file = dir / "M_Bus.xml", bin = dir / "bin";
  std::string err;
  ASSERT_TRUE(WriteFileAtomic(file, "old", err)) << err;
  ASSERT_TRUE(WriteFilesAtomic(bin, {{"bank1.bin", "old"}, {"bank2.bin", "old"}}, err)) << err;
  gNoSharedFolderLocks = true;
  const int failures = failuresOfTwoSavers([&](int who, int round, std::string& e) {
    const std::string text = std::to_string(who) + ":" + std::to_string(round);
    return round % 2 == 0 ? WriteFileAtomic(file, text, e)
                          : WriteFilesAtomic(bin, {{"bank1.bin", text}, {"bank2.bin", text}}, e);
  });
  gNoSharedFolderLocks = false;
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"M_Bus.xml", "bin"}));
  EXPECT_EQ(namesIn(bin), (std::vector<std::string>{"bank1.bin", "bank2.bin"}));
}

namespace {

// A program folder with a file and bin/ with its pair of banks, saved once, and
// what stopped saves of each left.
struct SavedFolder {
  SavedFolder() {
    std::string err;
    ok = Save("old", err) && WriteFileAtomic(dir / ".Vitrane.xml.tmp12", "left", err) &&
         WriteFileAtomic(bin / ".bank1.bin.tmp34", "left", err) && fs::create_directory(dir / ".bin.tmp56");
  }
  bool Save(const std::string& text, std::string& err) {
    return WriteFileAtomic(file, text, err) &&
           WriteFilesAtomic(bin, {{"bank1.bin", text + "1"}, {"bank2.bin", text + "2"}}, err);
  }
  bool Holds(const std::string& text) {
    return readAll(file) == text && readAll(bin / "bank1.bin") == text + "1" &&
           readAll(bin / "bank2.bin") == text + "2";
  }
  TempDir dir;
  const fs::path file = dir / "Vitrane.xml", bin = dir / "bin";
  bool ok = false;
};

}  // namespace

// Another program holds a lock of the program folder or of bin/, shared or
// alone. A save does not wait for it beyond a moment: it writes its files whole
// while the lock is still held, and a later save removes the leftovers once the
// lock is gone.
TEST(AtomicWrite, ASaveDoesNotWaitForAnotherProgramsLockOfItsFolder) {
  for (const kt_test::HeldLock& c : kt_test::kHeldLocks) {
    SCOPED_TRACE(c.Name());
    SavedFolder f;
    ASSERT_TRUE(f.ok);
    std::string err;
    kt_test::FolderLocker locker(f.dir / c.sub, c.op);
    ASSERT_TRUE(locker.Locked());
    EXPECT_TRUE(f.Save("new", err)) << err;
    EXPECT_TRUE(locker.StillHeld());
    EXPECT_TRUE(f.Holds("new"));

    locker.Release();
    EXPECT_TRUE(f.Save("later", err)) << err;
    EXPECT_TRUE(f.Holds("later"));
    EXPECT_EQ(namesIn(f.dir.path()), (std::vector<std::string>{"Vitrane.xml", "bin"}));
    EXPECT_EQ(namesIn(f.bin), (std::vector<std::string>{"bank1.bin", "bank2.bin"}));
  }
}

// Where the file system takes no locks, saves work all the same, and no save
// removes a leftover: none can tell it from a temporary still being written.
TEST(AtomicWrite, InAFolderThatTakesNoLocksSavesWorkAndLeftoversStay) {
  SavedFolder f;
  ASSERT_TRUE(f.ok);
  std::string err;
  gNoLocks = true;
  const bool saved = f.Save("new", err) && f.Save("newer", err);
  gNoLocks = false;
  EXPECT_TRUE(saved) << err;
  EXPECT_TRUE(f.Holds("newer"));
  EXPECT_EQ(namesIn(f.dir.path()),
            (std::vector<std::string>{".Vitrane.xml.tmp12", ".bin.tmp56", "Vitrane.xml", "bin"}));
  EXPECT_EQ(namesIn(f.bin), (std::vector<std::string>{".bank1.bin.tmp34", "bank1.bin", "bank2.bin"}));
}
