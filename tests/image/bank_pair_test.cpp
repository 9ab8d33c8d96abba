// The bank pair under SIGKILL: a save stopped at any moment leaves bin/ with both
// banks of one compile and every other file of the folder in place, and the next
// save leaves nothing of the stopped one behind.
#include "image_fixture.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <utility>

using namespace image_test;

namespace fs = std::filesystem;

namespace {

// In a child only: the number of the name change before which it is killed.
int gKillAt = 0;
int gNameChanges = 0;
// Run once before the next exchange of two names.
std::function<void()> gBeforeExchange;
// Plays a file system that cannot exchange two names.
bool gNoExchange = false;

void nameChange() {
  if (gKillAt > 0 && ++gNameChanges == gKillAt) ::raise(SIGKILL);
}

template <class F>
F* libc(const char* name) {
  return reinterpret_cast<F*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

// Every call that adds, removes or renames a name in a folder, counted on its way
// to the C library (the save is linked in statically, so these stand in for it).
extern "C" {
int rename(const char* from, const char* to) {
  nameChange();
  static auto* f = libc<int(const char*, const char*)>("rename");
  return f(from, to);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  nameChange();
  if (gBeforeExchange) std::exchange(gBeforeExchange, nullptr)();
  if (gNoExchange && (flags & RENAME_EXCHANGE)) {
    errno = EINVAL;
    return -1;
  }
  static auto* f = libc<int(int, const char*, int, const char*, unsigned)>("renameat2");
  return f(fromDir, from, toDir, to, flags);
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  nameChange();
  static auto* f = libc<int(int, const char*, int, const char*, int)>("linkat");
  return f(fromDir, from, toDir, to, flags);
}
int unlink(const char* path) {
  nameChange();
  static auto* f = libc<int(const char*)>("unlink");
  return f(path);
}
int remove(const char* path) {
  nameChange();
  static auto* f = libc<int(const char*)>("remove");
  return f(path);
}
int rmdir(const char* path) {
  nameChange();
  static auto* f = libc<int(const char*)>("rmdir");
  return f(path);
}
int mkdir(const char* path, mode_t mode) {
  nameChange();
  static auto* f = libc<int(const char*, mode_t)>("mkdir");
  return f(path, mode);
}
}

namespace {

struct Pair {
  Bytes bank1, bank2;
  bool operator==(const Pair&) const = default;
};

// A project whose bin/ holds the banks of compile A and files of the user's own;
// compiles A and B differ in both banks.
struct BankPair : ::testing::Test {
  Project p;
  std::unique_ptr<image::TDevice_Image> a = std::make_unique<image::TDevice_Image>(),
                                        b = std::make_unique<image::TDevice_Image>();
  Pair pairA, pairB;
  fs::path bin = p.dir / "bin";

  void SetUp() override {
    for (auto [img, pair, name] : {std::tuple{a.get(), &pairA, "a"}, std::tuple{b.get(), &pairB, "b"}}) {
      p.parGenFile({{"Eth_Conn_Device_Name", name}, {"MQTT_Server_URL", std::string("broker-") + name}});
      p.build();
      *img = p.img;
      *pair = {p.bank1(), p.bank2()};
    }
    ASSERT_NE(pairA.bank1, pairB.bank1);
    ASSERT_NE(pairA.bank2, pairB.bank2);
    fs::create_directories(bin / "notes");
    writeText(bin / "readme.txt", "mine");
    writeText(bin / "notes" / "deep.txt", "deeper");
    fs::create_symlink("readme.txt", bin / "link.txt");
    save(*a);
  }

  void save(const image::TDevice_Image& img) {
    image::TImage_Result r = image::Save_Bin_Files(p.ctx, img);
    ASSERT_TRUE(r.Ok) << r.Message;
  }
  Pair onDisk() const { return {readBytes(bin / "bank1.bin"), readBytes(bin / "bank2.bin")}; }

  // The user's files are where they were, and besides them bin/ holds the banks.
  void expectUsersFilesKept(const std::string& when) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(bin)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"bank1.bin", "bank2.bin", "link.txt", "notes", "readme.txt"}))
        << when;
    EXPECT_EQ(readBytes(bin / "readme.txt"), Bytes({'m', 'i', 'n', 'e'})) << when;
    EXPECT_EQ(readBytes(bin / "notes" / "deep.txt").size(), 6u) << when;
    EXPECT_EQ(fs::read_symlink(bin / "link.txt"), "readme.txt") << when;
  }
  // Only the project's own entries are left in its folder.
  void expectNoLeftovers(const std::string& when) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(p.dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ParGen.xml", "bin"})) << when;
    expectUsersFilesKept(when);
  }
};

// Runs `work` in a child process; with `killAt` > 0 the child is killed before
// its killAt-th name change. The child's end: 0 after its work, else the signal.
int inChild(int killAt, const std::function<bool()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    gKillAt = killAt;
    ::_exit(work() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFSIGNALED(status) ? -WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace

TEST_F(BankPair, AKillBeforeAnyNameChangeLeavesOnePairAndTheUsersFiles) {
  int killAt = 1;
  for (;; ++killAt) {
    ASSERT_LT(killAt, 100) << "the save never ends";
    const int end = inChild(killAt, [&] { return image::Save_Bin_Files(p.ctx, *b).Ok; });
    if (end == 0) break;
    ASSERT_EQ(end, -SIGKILL);
    const std::string when = "killed before name change " + std::to_string(killAt);
    const Pair now = onDisk();
    EXPECT_TRUE(now == pairA || now == pairB) << when;
    expectUsersFilesKept(when);
    // the next save clears what the stopped one left
    save(*b);
    EXPECT_EQ(onDisk(), pairB) << when;
    expectNoLeftovers(when);
    save(*a);
  }
  EXPECT_EQ(onDisk(), pairB);
  expectNoLeftovers("after a whole save");
}

TEST_F(BankPair, KillsAtRandomMomentsOfASaveLoopLeaveOnePair) {
  // A child saves A and B by turns and says so after each; it is killed a random
  // time into a save, up to about two saves long.
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 10; ++i) save(i % 2 ? *a : *b);
  const auto saveTime = (std::chrono::steady_clock::now() - t0) / 10;
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round < 30; ++round) {
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
      ::close(done[0]);
      for (int n = 0;; ++n) {
        if (!image::Save_Bin_Files(p.ctx, n % 2 ? *a : *b).Ok) ::_exit(1);
        if (::write(done[1], "s", 1) != 1) ::_exit(1);
      }
    }
    ::close(done[1]);
    // the first save in the child is done, then a random moment
    pollfd fd{done[0], POLLIN, 0};
    ASSERT_EQ(::poll(&fd, 1, 30000), 1) << "no save in the child";
    using Ticks = decltype(saveTime);
    const auto until = std::chrono::steady_clock::now() +
                       Ticks(std::uniform_int_distribution<Ticks::rep>(0, 2 * saveTime.count())(random));
    while (std::chrono::steady_clock::now() < until) {
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(done[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child's save failed";
    const std::string when = "round " + std::to_string(round);
    const Pair now = onDisk();
    ASSERT_TRUE(now == pairA || now == pairB) << when;
    expectUsersFilesKept(when);
  }
  save(*a);
  EXPECT_EQ(onDisk(), pairA);
  expectNoLeftovers("after the kills");
}

TEST_F(BankPair, WhatChangesInBinWhileTheBanksAreWrittenStays) {
  // Between the copy of bin/ and its exchange: a new file, a file replaced by
  // another, a file written in place, a new folder.
  gBeforeExchange = [&] {
    writeText(bin / "late.txt", "late");
    writeText(bin / "readme.new", "mine, newer");
    fs::rename(bin / "readme.new", bin / "readme.txt");
    std::ofstream(bin / "notes" / "deep.txt", std::ios::app) << " still";
    fs::create_directories(bin / "later" / "inside");
  };
  save(*b);
  ASSERT_FALSE(gBeforeExchange) << "no exchange of two names on this file system";
  EXPECT_EQ(onDisk(), pairB);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(bin)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"bank1.bin", "bank2.bin", "late.txt", "later", "link.txt",
                                             "notes", "readme.txt"}));
  EXPECT_EQ(readBytes(bin / "late.txt").size(), 4u);
  EXPECT_EQ(readBytes(bin / "readme.txt").size(), 11u);
  EXPECT_EQ(readBytes(bin / "notes" / "deep.txt").size(), 12u);
  EXPECT_TRUE(fs::is_directory(bin / "later" / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(p.dir.path()), fs::directory_iterator()), 2);
}

TEST_F(BankPair, WhereNoExchangeIsPossibleTwoRenamesReplaceTheFolder) {
  gNoExchange = true;
  image::TImage_Result r = image::Save_Bin_Files(p.ctx, *b);
  gNoExchange = false;
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_EQ(onDisk(), pairB);
  expectNoLeftovers("after two renames");
}
