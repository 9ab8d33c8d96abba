/*
 * Compiles a project's ParGen, MQTT and LoRaWAN files into the two bank buffers of a caller-owned
 * TDevice_Image, then writes both banks into the bin folder. TCompile_Context supplies each path,
 * falling back to the standard name in Project_Dir when its override is empty.
 * Compile_Configuration zeroes both lengths on any failure, and Save_Bin_Files refuses those
 * lengths, so a save only goes through after a compile that succeeded.
 */
#include "image/device_compile.h"

#include "image/image_messages.h"
#include "image/image_steps.h"
#include "platform/core/files.h"
#include "project/par_gen.h"
#include "project/rule_files.h"

namespace image {

namespace fs = std::filesystem;

// Only Project_Dir is set, so all three accessors below fall back to the standard names.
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

// The order matters: the records are reset, ParGen fills the general block, and then the two
// section addresses overwrite whatever ParGen put at their offsets.
bool Build_Banks(const TCompile_Context& ctx, TDevice_Image& img, std::string& error) {
  TProject_Xml xml;
  Init_General_Config(img.General_Config);
  Init_LoRaWAN_Config(img.LoRaWAN_Config);
  Init_MQTT_Config(img.MQTT_Config);
  if (!Read_ParGen(ctx.ParGen(), img, error)) return false;
  TGeneral_Config& g = img.General_Config;
  // Little-endian: 0x80000 is stored as bytes 00 00 08 00 at offsets 1628 to 1631.
  for (int i = 0; i < 4; ++i) {
    g.Bytes[general::LoRaWAN_Section_Address + uint32_t(i)] = uint8_t(kLoRaWAN_Section_Address >> (8 * i));
    g.Bytes[general::MQTT_Section_Address + uint32_t(i)] = uint8_t(kMQTT_Section_Address >> (8 * i));
  }
  if (!Read_MQTT_Topics(ctx.MQTT(), xml, img.MQTT_Config, error) ||
      !Read_LoRaWAN_Rules(ctx.LoRaWAN(), kLoRaWAN_Section_Address, xml, img.LoRaWAN_Config, error))
    return false;
  img.Bank1_Length = Store_General_Config(g, 0, img.Bank1_Buffer);
  img.Bank2_Length = Store_LoRaWAN_Config(img.LoRaWAN_Config, 0, img.Bank2_Buffer);
  // The MQTT store starts at the end position the LoRaWAN store returned and gives back the new
  // end of bank 2.
  img.Bank2_Length = Store_MQTT_Config(img.MQTT_Config, kMQTT_Section_Address, img.Bank2_Length,
                                       img.Bank2_Buffer);
  return true;
}

}  // namespace

TImage_Result Compile_Configuration(const TCompile_Context& ctx, TDevice_Image& image) {
  // The lengths are cleared first, so an early return for an empty Project_Dir also leaves an
  // image that Save_Bin_Files refuses.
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
  // A failure partway may already have set a length, and zeroing both marks the image as unfit for
  // writing.
  image.Bank1_Length = image.Bank2_Length = 0;
  return failure(error);
}

TImage_Result Save_Bin_Files(const TCompile_Context& ctx, const TDevice_Image& image) {
  if (ctx.Project_Dir.empty()) return failure(Lang_Text(kMsg_No_Project));
  // The clean-ups and the pair's save wait for another program's lock once.
  plat::TSaveAction save;
  // A writable image has exactly the 2048-byte general block in bank 1, and in bank 2 at least the
  // LoRaWAN section and no more than its buffer holds.
  if (image.Bank1_Length != kGeneral_Block_Size || image.Bank2_Length < kLoRaWAN_Section_Size ||
      image.Bank2_Length > image.Bank2_Buffer.size())
    return failure(Lang_Text(kMsg_Bank_Write) + "no compiled image");
  const fs::path dir = ctx.Bin_Dir();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    // When no error code came back but the path is still not a folder, not_a_directory supplies
    // the reason for the message.
    if (!ec) ec = std::make_error_code(std::errc::not_a_directory);
    return failure(Lang_Text(kMsg_Bin_Folder) + dir.string() + ": " + ec.message());
  }

  // What the earlier way of writing the banks (each beside its old one, then
  // renamed) left when it was stopped midway.
  for (const char* name : {".bank1.bin.new", ".bank2.bin.new"}) {
    plat::RemoveSaveLeftovers(dir / name);
    // The status is read without following links, so only a plain file of that name is removed.
    if (fs::is_regular_file(fs::symlink_status(dir / name, ec))) fs::remove(dir / name, ec);
  }

  // Both banks replace the old ones in one step, the bin folder's: a device
  // update never reads one bank of one compile beside the other of another.
  auto bytes = [](const TBank_Buffer& b, uint32_t n) {
    return std::string_view(reinterpret_cast<const char*>(b.data()), n);
  };
  std::string error;
  if (!plat::WriteFilesAtomic(dir,
                              {{"bank1.bin", bytes(image.Bank1_Buffer, image.Bank1_Length)},
                               {"bank2.bin", bytes(image.Bank2_Buffer, image.Bank2_Length)}},
                              error))
    return failure(Lang_Text(kMsg_Bank_Write) + error);
  return {};
}

}  // namespace image
