#include "image_fixture.h"

using namespace image_test;

namespace fs = std::filesystem;

namespace {

// A project with old bank files in bin/ and a new compile ready to save.
struct OldBanks : Project {
  Bytes old1 = Bytes(2048, 0x11), old2 = Bytes(9000, 0x22);
  OldBanks() {
    fs::create_directories(dir / "bin");
    writeText(dir / "bin" / "bank1.bin", std::string(old1.begin(), old1.end()));
    writeText(dir / "bin" / "bank2.bin", std::string(old2.begin(), old2.end()));
    build();
  }
  void expectOldKept() {
    EXPECT_EQ(readBytes(dir / "bin" / "bank1.bin"), old1);
    EXPECT_EQ(readBytes(dir / "bin" / "bank2.bin"), old2);
    for (const auto& e : fs::directory_iterator(dir / "bin")) {
      const std::string name = e.path().filename().string();
      EXPECT_TRUE(name == "bank1.bin" || name == "bank2.bin" || name == ".bank2.bin.new") << name;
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
  EXPECT_EQ(std::distance(fs::directory_iterator(p.dir / "bin"), fs::directory_iterator()), 2);
}

TEST(DeviceImage, BankTwoThatCannotBeWrittenKeepsBothOldBanks) {
  OldBanks p;
  // The second bank's temporary file is blocked by a folder of that name.
  fs::create_directories(p.dir / "bin" / ".bank2.bin.new" / "x");
  image::TImage_Result r = image::Save_Bin_Files(p.ctx, p.img);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Message.rfind("Error!!! The bank files cannot be written, the old ones are kept: ", 0), 0u)
      << r.Message;
  p.expectOldKept();
}

TEST(DeviceImage, BankTwoThatCannotBeReplacedRestoresBankOne) {
  OldBanks p;
  fs::remove(p.dir / "bin" / "bank2.bin");
  fs::create_directories(p.dir / "bin" / "bank2.bin" / "x");
  image::TImage_Result r = image::Save_Bin_Files(p.ctx, p.img);
  EXPECT_FALSE(r.Ok);
  EXPECT_NE(r.Message.find("bank2.bin"), std::string::npos) << r.Message;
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
  EXPECT_EQ(r.Message.rfind("Error!!! The folder of the bank files cannot be created: ", 0), 0u) << r.Message;
  EXPECT_EQ(readBytes(p.dir / "bin"), Bytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'l', 'd', 'e', 'r'}));
}

TEST(DeviceImage, NoOpenProjectIsReported) {
  image::TDevice_Image img;
  image::TCompile_Context ctx;
  EXPECT_EQ(image::Compile_Configuration(ctx, img).Message, "Error!!! No project is open");
  EXPECT_EQ(image::Save_Bin_Files(ctx, img).Message, "Error!!! No project is open");
}
