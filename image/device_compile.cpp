#include "image/device_compile.h"

#include "image/image_messages.h"
#include "image/image_steps.h"
#include "platform/core/files.h"
#include "project/par_gen.h"
#include "project/rule_files.h"

namespace image {

namespace fs = std::filesystem;

TCompile_Context TCompile_Context::For_Project(const fs::path& project_dir) {
  TCompile_Context c;
  c.Project_Dir = project_dir;
  return c;
}

fs::path TCompile_Context::ParGen() const {
  return ParGen_File.empty() ? Project_Dir / pargen::File : ParGen_File;
}
fs::path TCompile_Context::LoRaWAN() const {
  return LoRaWAN_File.empty() ? Project_Dir / LoRa_Rule_File().file : LoRaWAN_File;
}
fs::path TCompile_Context::MQTT() const {
  return MQTT_File.empty() ? Project_Dir / MQTT_Topic_File().file : MQTT_File;
}

namespace {

TImage_Result failure(std::string message) { return TImage_Result{false, std::move(message)}; }

bool Build_Banks(const TCompile_Context& ctx, TDevice_Image& img, std::string& error) {
  TProject_Xml xml;
  Init_General_Config(img.General_Config);
  Init_LoRaWAN_Config(img.LoRaWAN_Config);
  Init_MQTT_Config(img.MQTT_Config);
  if (!Read_ParGen(ctx.ParGen(), img, error)) return false;
  TGeneral_Config& g = img.General_Config;
  for (int i = 0; i < 4; ++i) {
    g.Bytes[general::LoRaWAN_Section_Address + uint32_t(i)] = uint8_t(kLoRaWAN_Section_Address >> (8 * i));
    g.Bytes[general::MQTT_Section_Address + uint32_t(i)] = uint8_t(kMQTT_Section_Address >> (8 * i));
  }
  if (!Read_MQTT_Topics(ctx.MQTT(), xml, img.MQTT_Config, error) ||
      !Read_LoRaWAN_Rules(ctx.LoRaWAN(), kLoRaWAN_Section_Address, xml, img.LoRaWAN_Config, error))
    return false;
  img.Bank1_Length = Store_General_Config(g, 0, img.Bank1_Buffer);
  img.Bank2_Length = Store_LoRaWAN_Config(img.LoRaWAN_Config, 0, img.Bank2_Buffer);
  img.Bank2_Length = Store_MQTT_Config(img.MQTT_Config, kMQTT_Section_Address, img.Bank2_Length,
                                       img.Bank2_Buffer);
  return true;
}

// Renames with the system's message on failure.
bool renameFile(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) error = to.string() + ": " + ec.message();
  return !ec;
}

void removeQuietly(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

}  // namespace

TImage_Result Compile_Configuration(const TCompile_Context& ctx, TDevice_Image& image) {
  image.Bank1_Length = 0;
  image.Bank2_Length = 0;
  if (ctx.Project_Dir.empty()) return failure(Lang_Text(kMsg_No_Project));
  std::string error;
  bool built = false;
  try {
    built = Build_Banks(ctx, image, error);
  } catch (const std::exception& e) {  // a fault of the compile itself (EImage_Overflow, memory)
    error = e.what();
  }
  if (built) return {};
  image.Bank1_Length = image.Bank2_Length = 0;
  return failure(error);
}

TImage_Result Save_Bin_Files(const TCompile_Context& ctx, const TDevice_Image& image) {
  if (ctx.Project_Dir.empty()) return failure(Lang_Text(kMsg_No_Project));
  if (image.Bank1_Length != kGeneral_Block_Size || image.Bank2_Length < kLoRaWAN_Section_Size ||
      image.Bank2_Length > image.Bank2_Buffer.size())
    return failure(Lang_Text(kMsg_Bank_Write) + "no compiled image");
  const fs::path dir = ctx.Bin_Dir();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    return failure(Lang_Text(kMsg_Bin_Folder) + dir.string() + ": " + ec.message());
  }

  // Both new images first beside the old ones, then into place; bank 1 is
  // restored when bank 2 cannot follow it, so the device never gets a mix.
  const fs::path bank1 = dir / "bank1.bin", bank2 = dir / "bank2.bin";
  const fs::path new1 = dir / ".bank1.bin.new", new2 = dir / ".bank2.bin.new";
  std::string error;
  auto bytes = [](const TBank_Buffer& b, uint32_t n) {
    return std::string_view(reinterpret_cast<const char*>(b.data()), n);
  };
  if (!plat::WriteFileAtomic(new1, bytes(image.Bank1_Buffer, image.Bank1_Length), error) ||
      !plat::WriteFileAtomic(new2, bytes(image.Bank2_Buffer, image.Bank2_Length), error)) {
    removeQuietly(new1);
    removeQuietly(new2);
    return failure(Lang_Text(kMsg_Bank_Write) + error);
  }
  std::string old1;
  const bool had1 = fs::exists(bank1, ec);
  if (had1) {
    std::string readError;
    if (!plat::ReadFileBytes(bank1, old1, readError)) {
      removeQuietly(new1);
      removeQuietly(new2);
      return failure(Lang_Text(kMsg_Bank_Write) + readError);
    }
  }
  if (!renameFile(new1, bank1, error)) {
    removeQuietly(new1);
    removeQuietly(new2);
    return failure(Lang_Text(kMsg_Bank_Write) + error);
  }
  if (!renameFile(new2, bank2, error)) {
    removeQuietly(new2);
    std::string restoreError;
    if (had1) {
      if (!plat::WriteFileAtomic(bank1, old1, restoreError)) error += "; " + restoreError;
    } else {
      removeQuietly(bank1);
    }
    return failure(Lang_Text(kMsg_Bank_Write) + error);
  }
  return {};
}

}  // namespace image
