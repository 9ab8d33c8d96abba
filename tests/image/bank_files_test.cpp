/*
 * Tests image::Save_Bin_Files, which writes a compile's two bank files into the project's bin/
 * folder. Each test builds a Project, or an OldBanks that first puts known old banks in bin/, then
 * sets up a trouble: a file size limit, a folder where a bank belongs, read-only modes, leftovers
 * of stopped saves, a linked bin/ or another program's lock. It then checks the result's Ok and
 * Message and what bin/ and the project folder hold. The tests expect a failed save to keep both
 * old banks and a save to leave no temporaries.
 */
#include "image_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/folder_locker.h"
#include "tests/support/lock_clock.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

using namespace image_test;

namespace fs = std::filesystem;

namespace {

// A project with old bank files in bin/ and a new compile ready to save.
struct OldBanks : Project {
  // The two old banks differ in size and fill byte, so neither can pass for the other when the
  // tests check them.
  Bytes old1 = Bytes(2048, 0x11), old2 = Bytes(9000, 0x22);
  OldBanks() {
    fs::create_directories(dir / "bin");
    writeText(dir / "bin" / "bank1.bin", std::string(old1.begin(), old1.end()));
    writeText(dir / "bin" / "bank2.bin", std::string(old2.begin(), old2.end()));
    // build() comes after the old banks are written, so p.img holds a new compile that
    // Save_Bin_Files can put over them.
    build();
  }
  // Checks both old contents byte for byte and that bin/ holds only the two banks, with no
  // temporary of the failed save beside them.
  void expectOldKept() {
    EXPECT_EQ(readBytes(dir / "bin" / "bank1.bin"), old1);
    EXPECT_EQ(readBytes(dir / "bin" / "bank2.bin"), old2);
    for (const auto& e : fs::directory_iterator(dir / "bin")) {
      const std::string name = e.path().filename().string();
      EXPECT_TRUE(name == "bank1.bin" || name == "bank2.bin") << name;
    }
  }
};

}  // namespace

TEST(DeviceImage, SaveCreatesTheBinFolderAndReplacesBothBanks) {
  Project p;
  p.parGenFile({{"Eth_Conn_Device_Name", "new"}});
  p.build();
  ASSERT_TRUE(image::Save_Bin_Files(p.ctx, p.img).Ok);
  EXPECT_EQ(readBytes(p.dir / "bin" / "bank1.bin"), p.bank1());
  EXPECT_EQ(readBytes(p.dir / "bin" / "bank2.bin"), p.bank2());
  // Exactly two entries, so the save left nothing in bin/ but the banks.
  EXPECT_EQ(std::distance(fs::directory_iterator(p.dir / "bin"), fs::directory_iterator()), 2);
}

TEST(DeviceImage, BankTwoThatCannotBeWrittenKeepsBothOldBanks) {
  OldBanks p;
  image::TImage_Result r;
  {
    // The first bank fits, the second one finds the disk full.
    FileSizeLimit full(4096);
    // The limit lives only in this block, so the checks below read files without it.
    r = image::Save_Bin_Files(p.ctx, p.img);
  }
  EXPECT_FALSE(r.Ok);
  // The message names the bank that failed and ends with the text of EFBIG, the error a write past
  // the size limit gets.
  EXPECT_EQ(r.Message, "Error!!! The bank files cannot be written, the old ones are kept: " +
                           (p.dir / "bin" / "bank2.bin").string() + ": " + std::strerror(EFBIG));
  p.expectOldKept();
  // The project folder's single entry is bin/, so no temporary folder of the save is left there
  // either.
  EXPECT_EQ(std::distance(fs::directory_iterator(p.dir.path()), fs::directory_iterator()), 1);
}

TEST(DeviceImage, BankTwoThatCannotBeReplacedRestoresBankOne) {
  OldBanks p;
  fs::remove(p.dir / "bin" / "bank2.bin");
  // A folder with an entry now stands where bank2.bin was, so a file cannot be renamed onto that
  // name and the save fails after bank1 may already be in place.
  fs::create_directories(p.dir / "bin" / "bank2.bin" / "x");
  image::TImage_Result r = image::Save_Bin_Files(p.ctx, p.img);
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Message.find("bank2.bin"), std::string::npos) << r.Message;
  // bank1.bin must hold its old bytes again, which shows the save put back the first bank when the
  // second failed.
  EXPECT_EQ(readBytes(p.dir / "bin" / "bank1.bin"), p.old1);
  EXPECT_FALSE(fs::exists(p.dir / "bin" / ".bank1.bin.new"));
  EXPECT_FALSE(fs::exists(p.dir / "bin" / ".bank2.bin.new"));
}

TEST(DeviceImage, BinThatIsNoFolderIsReported) {
  Project p;
  writeText(p.dir / "bin", "not a folder");
  p.build();
  image::TImage_Result r = image::Save_Bin_Files(p.ctx, p.img);
  EXPECT_FALSE(r.Ok);
  // rfind with position 0 is a starts-with check, since the rest of the message is not fixed here.
  EXPECT_EQ(r.Message.rfind("Error!!! The folder of the bank files cannot be created: ", 0), 0u) << r.Message;
  EXPECT_EQ(readBytes(p.dir / "bin"), Bytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'l', 'd', 'e', 'r'}));
}

TEST(DeviceImage, NoOpenProjectIsReported) {
  image::TDevice_Image img;
  image::TCompile_Context ctx;
  EXPECT_EQ(image::Compile_Configuration(ctx, img).Message, "Error!!! No project is open");
  EXPECT_EQ(image::Save_Bin_Files(ctx, img).Message, "Error!!! No project is open");
}

namespace {

mode_t modeOf(const fs::path& p) {
  struct stat st;
  // Only the permission bits are kept; a failed stat gives 0, which no case expects, so a missing
  // file fails the check.
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace

TEST(DeviceImage, ReadOnlyBanksOrBinFolderAreRefusedAndBanksKeepTheirModes) {
  struct Case {
    mode_t bank1, bank2, bin;
    const char* refused;  // the entry the message names, or nullptr
  };
  // A read-only bank makes the save fail with EACCES naming that bank, and a read-only bin/ names
  // bin itself. The last two cases are owner-writable, so they must succeed and still keep modes
  // such as 0640 or 0604.
  const Case cases[] = {
      {0444, 0644, 0755, "bin/bank1.bin"}, {0644, 0444, 0755, "bin/bank2.bin"},
      {0400, 0600, 0755, "bin/bank1.bin"}, {0644, 0644, 0555, "bin"},
      {0600, 0640, 0755, nullptr},         {0664, 0604, 0700, nullptr},
  };
  for (const Case& c : cases) {
    OldBanks p;
    const std::string what =
        std::to_string(c.bank1) + " " + std::to_string(c.bank2) + " " + std::to_string(c.bin);
    ::chmod((p.dir / "bin" / "bank1.bin").c_str(), c.bank1);
    ::chmod((p.dir / "bin" / "bank2.bin").c_str(), c.bank2);
    ::chmod((p.dir / "bin").c_str(), c.bin);
    image::TImage_Result r = image::Save_Bin_Files(p.ctx, p.img);
    if (c.refused) {
      EXPECT_EQ(r.Message, "Error!!! The bank files cannot be written, the old ones are kept: " +
                               (p.dir / c.refused).string() + ": " + std::strerror(EACCES))
          << what;
      p.expectOldKept();
    } else {
      EXPECT_TRUE(r.Ok) << what << ": " << r.Message;
      EXPECT_EQ(readBytes(p.dir / "bin" / "bank1.bin"), p.bank1()) << what;
      EXPECT_EQ(readBytes(p.dir / "bin" / "bank2.bin"), p.bank2()) << what;
    }
    // These mode checks run in every case, so a successful save must give each new bank the old
    // bank's mode.
    EXPECT_EQ(modeOf(p.dir / "bin" / "bank1.bin"), c.bank1) << what;
    EXPECT_EQ(modeOf(p.dir / "bin" / "bank2.bin"), c.bank2) << what;
    EXPECT_EQ(modeOf(p.dir / "bin"), c.bin) << what;
    // After each case bin/ is made writable again before the next case.
    EXPECT_EQ(std::distance(fs::directory_iterator(p.dir.path()), fs::directory_iterator()), 1) << what;
    ::chmod((p.dir / "bin").c_str(), 0755);
  }
}

TEST(DeviceImage, SaveRemovesWhatStoppedSavesLeftAndNothingElse) {
  OldBanks p;
  const fs::path bin = p.dir / "bin";
  // left by stopped saves: the earlier way's files beside the banks, and their temporaries
  const std::vector<std::string> leftovers = {".bank1.bin.new",         ".bank2.bin.new",
                                              "..bank1.bin.new.tmp123", "..bank2.bin.new.tmp9",
                                              ".bank1.bin.tmp42",       ".bank2.bin.tmp987654"};
  // names like them that the program never makes
  const std::vector<std::string> others = {".bank1.bin.new.keep", "bank1.bin.bak",
                                           ".bank1.bin.tmp",      ".bank2.bin.tmp1234567",
                                           ".bank1.bin.tmpx1",    "..bank1.bin.new.tmp"};
  for (const auto& n : leftovers) writeText(bin / n, "left");
  for (const auto& n : others) writeText(bin / n, "user's");
  // Only files are cleared: this folder has a leftover's name but must stay with its content.
  fs::create_directories(bin / "..bank2.bin.new.tmp5" / "x");  // a folder by that name is no file of ours
  // fresh or old bin folders of stopped saves: what bin/ holds as well goes, other things stay
  fs::create_directories(p.dir / ".bin.tmp777");
  writeText(p.dir / ".bin.tmp777" / "bank1.bin", "new bank");
  // A hard link to a user's file, so removing the copy in .bin.tmp777 must not touch bank1.bin.bak
  // in bin/.
  fs::create_hard_link(bin / "bank1.bin.bak", p.dir / ".bin.tmp777" / "bank1.bin.bak");
  fs::create_directories(p.dir / ".bin.tmp778");
  writeText(p.dir / ".bin.tmp778" / "bank2.bin", "old bank");
  writeText(p.dir / ".bin.tmp778" / "only here", "kept");
  fs::create_directories(p.dir / ".bin.tmpx" / "y");

  image::TImage_Result r = image::Save_Bin_Files(p.ctx, p.img);
  ASSERT_TRUE(r.Ok) << r.Message;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(bin)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::vector<std::string> kept = others;
  // The expected list is the six user-like names plus the two banks and the folder; all six
  // leftovers must be gone.
  kept.insert(kept.end(), {"bank1.bin", "bank2.bin", "..bank2.bin.new.tmp5"});
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(names, kept);
  EXPECT_TRUE(fs::exists(bin / "..bank2.bin.new.tmp5" / "x"));
  // Each entry of .bin.tmp777 also has a name in bin/, so all go and so does the now-empty folder.
  EXPECT_FALSE(fs::exists(p.dir / ".bin.tmp777"));
  EXPECT_FALSE(fs::exists(p.dir / ".bin.tmp778" / "bank2.bin"));
  // In .bin.tmp778, bank2.bin also exists in bin/ and goes, while "only here" has no match in bin/
  // and stays with its 4 bytes, so the folder stays.
  EXPECT_EQ(readBytes(p.dir / ".bin.tmp778" / "only here").size(), 4u);
  // A suffix that is not digits, as in .bin.tmpx, is never one of the save's folders.
  EXPECT_TRUE(fs::exists(p.dir / ".bin.tmpx" / "y"));
}

TEST(DeviceImage, ALinkedBinFolderAndItsReadOnlySubfolderStay) {
  OldBanks p;
  // bin/ is a link to a folder elsewhere, which holds a read-only folder of the user's
  fs::rename(p.dir / "bin", p.dir / "banks");
  // A relative link target, so bin/ points at banks/ in the same project folder.
  fs::create_symlink("banks", p.dir / "bin");
  fs::create_directories(p.dir / "banks" / "sealed");
  writeText(p.dir / "banks" / "sealed" / "kept.txt", "kept");
  ::chmod((p.dir / "banks" / "sealed").c_str(), 0555);
  image::TImage_Result r = image::Save_Bin_Files(p.ctx, p.img);
  ASSERT_TRUE(r.Ok) << r.Message;
  EXPECT_TRUE(fs::is_symlink(p.dir / "bin"));
  EXPECT_TRUE(sameBytes(readBytes(p.dir / "banks" / "bank1.bin"), p.bank1()));
  EXPECT_TRUE(sameBytes(readBytes(p.dir / "banks" / "bank2.bin"), p.bank2()));
  EXPECT_EQ(readBytes(p.dir / "banks" / "sealed" / "kept.txt").size(), 4u);
  EXPECT_EQ(modeOf(p.dir / "banks" / "sealed"), 0555u);
  // The project folder holds just bin and banks, so the link was written through, not replaced.
  EXPECT_EQ(std::distance(fs::directory_iterator(p.dir.path()), fs::directory_iterator()), 2);
  ::chmod((p.dir / "banks" / "sealed").c_str(), 0755);
}

// Another program holds a lock of bin/ or of the project folder, shared or
// alone, for ever. The banks' save, with its clean-up of what the earlier way
// of saving left, waits for it once, the moment one save waits at most, and
// then writes both banks all the same.
TEST(DeviceImage, TheBanksSaveWaitsOnceForAnotherProgramsLock) {
  // Each case holds its lock on bin/ or the project folder, as c.sub and c.op set.
  for (const kt_test::HeldLock& c : kt_test::kHeldLocks) {
    SCOPED_TRACE(c.Name());
    OldBanks p;
    kt_test::FolderLocker locker(p.dir / c.sub, c.op);
    ASSERT_TRUE(locker.Locked());
    kt_test::FakeLockClock clock;
    const image::TImage_Result r = image::Save_Bin_Files(p.ctx, p.img);
    ASSERT_TRUE(r.Ok) << r.Message;
    // At least one patience period but less than two means the save waited exactly once before
    // going on.
    EXPECT_GE(clock.Waited(), plat::kLockPatience);
    EXPECT_LT(clock.Waited(), 2 * plat::kLockPatience);
    // The save never takes the other program's lock away, yet writes both banks.
    EXPECT_TRUE(locker.StillHeld());
    EXPECT_EQ(readBytes(p.dir / "bin" / "bank1.bin"), p.bank1());
    EXPECT_EQ(readBytes(p.dir / "bin" / "bank2.bin"), p.bank2());
  }
}
