/*
 * Builds the job file for the external update program from a TUpdate_Job. build writes a fixed
 * header for the device and then one Operation per step the option selects, always in the order
 * firmware, bank1, bank2. Update_Job_Xml and Write_Update_Job both go through build, so the
 * returned text and the saved file hold the same content. Update_Firmware_Path tells the caller
 * which firmware file the job will name, so it can be checked before anything starts.
 */
#include "image/update_job.h"

#include "platform/core/xml.h"
#include "services/globals.h"

namespace image {

namespace {

// The order of the steps is also the order in which their operations are written.
enum Step { kFirmware, kBank1, kBank2 };

std::string Firmware_File(const TUpdate_Job& job) { return Path_Join(job.Master_Dir, "Sim52M18.sim"); }

void addOperation(pugi::xml_node ops, Step step, const TUpdate_Job& job) {
  pugi::xml_node op = plat::AddChild(ops, "Operation");
  // Only the last operation of a run gets "1". For option Firmware that is the firmware step;
  // otherwise it is bank2, and the firmware and bank1 steps get "0".
  const char* goToAppAfter =
      step == kFirmware ? (job.Option == kOption_Firmware ? "1" : "0") : step == kBank1 ? "0" : "1";
  // The firmware image comes from Master_Dir; the bank files come from Project_Dir/bin.
  const std::string file = step == kFirmware ? Firmware_File(job)
                           : step == kBank1  ? Path_Join(Path_Join(job.Project_Dir, "bin"), "bank1.bin")
                                             : Path_Join(Path_Join(job.Project_Dir, "bin"), "bank2.bin");
  // Written as child elements in this order, each with its text. Start address, bank type, CSS
  // write and internal-data write depend on the step: the CSS write is on only for firmware, the
  // internal-data write only for bank1.
  const std::pair<const char*, std::string> children[] = {
      {"Ope_Protection_Enabled", ""},
      {"Ope_GoToBoot_Before", "0"},
      {"Ope_GoToApp_Before", "0"},
      {"Ope_IP_Address", ""},
      {"Ope_Port", "2008"},
      {"Ope_Port_Sec", "2007"},
      {"Ope_Erase_Memory", "0"},
      {"Ope_FileName", file},
      {"Ope_Start_Address", step == kFirmware ? "0x8000" : step == kBank1 ? "0x07000" : "0x80000"},
      {"Ope_Memory_Type", "0"},
      {"Ope_Bank_Type", step == kFirmware ? "1" : "2"},
      {"Ope_Read_Back", job.Read_Back ? "1" : "0"},
      {"Ope_Write_CSS", step == kFirmware ? "1" : "0"},
      {"Ope_Address_CSS", "0x07A00"},
      {"Ope_Command_CSS", "0x02"},
      {"Ope_Write_Internal_Data", step == kBank1 ? "1" : "0"},
      {"Ope_WID_Address", "0x07810"},
      {"Ope_WID_Command", "0x02"},
      {"Ope_WID_Data", "0x00, 0x00, 0x00, 0x01"},
      {"Ope_GoToApp_After", goToAppAfter},
  };
  for (const auto& [name, text] : children) plat::AddChild(op, name, text);
}

void build(plat::XmlDocument& doc, const TUpdate_Job& job) {
  pugi::xml_node root = doc.CreateRoot("Ethernet_Update");
  plat::AddChild(root, "Version", "1000");
  plat::AddChild(root, "Title", "Varnel - KT52M18 Ethernet Update");
  plat::AddChild(root, "IP_Address_Dev", job.IP_Address);
  plat::AddChild(root, "Application_Port", "10000");
  plat::AddChild(root, "Boot_Port", "2008");
  plat::AddChild(root, "Boot_Port_Sec", "2007");
  plat::AddChild(root, "Address_Protection", "0x07800");
  plat::AddChild(plat::AddChild(root, "Protections"), "Protection", "0x41D");
  pugi::xml_node ops = plat::AddChild(root, "Operations");
  // Any option other than Firmware or Configuration writes all three operations. This includes
  // option 0 and an index such as -1 from an empty selection.
  switch (job.Option) {
    case kOption_Firmware:
      addOperation(ops, kFirmware, job);
      break;
    case kOption_Configuration:
      addOperation(ops, kBank1, job);
      addOperation(ops, kBank2, job);
      break;
    default:
      addOperation(ops, kFirmware, job);
      addOperation(ops, kBank1, job);
      addOperation(ops, kBank2, job);
      break;
  }
}

}  // namespace

std::string Update_Firmware_Path(const TUpdate_Job& job) {
  // Only option Configuration gives an empty path; every other value, including an unknown one,
  // names the firmware file.
  return job.Option == kOption_Configuration ? std::string() : Firmware_File(job);
}

std::string Update_Job_Xml(const TUpdate_Job& job) {
  plat::XmlDocument doc;
  build(doc, job);
  return doc.ToString();
}

bool Write_Update_Job(const std::filesystem::path& file, const TUpdate_Job& job, std::string& error) {
  plat::XmlDocument doc;
  build(doc, job);
  return doc.SaveFile(file, error);
}

std::filesystem::path Update_Job_Path(const std::filesystem::path& program_dir) {
  return program_dir / "Ethernet_Update.xml";
}

}  // namespace image
