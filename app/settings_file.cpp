#include "app/settings_file.h"

#include <filesystem>
#include <system_error>

#include "app/globals.h"

namespace {

const char* const kDefaultDeviceIP = "192.168.2.205";

void SetDefaults() {
  Project_Name.clear();
  Project_Dir.clear();
  Last_Device_IP = kDefaultDeviceIP;
  Language_Name = "English";
  enable_internet = enable_update = enable_jump_field_tables = Double_Click_Auto_Size = false;
}

// The value element `name` of the group `group` under the root, or `def`.
std::string Value(plat::XmlNode root, const char* group, const char* name, const std::string& def) {
  plat::XmlNode g = plat::ChildNode(root, group);
  if (!g) return def;
  return plat::ChildText(g, name, def);
}

const char* Flag(bool on) { return on ? "1" : "0"; }

}  // namespace

std::string Settings_File_Path() { return Path_Join(Program_Dir, "Vitrane.xml"); }

bool Read_Settings(plat::XmlDocument& doc, const std::string& path, std::string& error) {
  SetDefaults();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  if (!doc.LoadFile(path, error)) return false;
  plat::XmlNode root = doc.Root();  // its name is not compared
  Project_Name = Value(root, "lastproj", "projectname", "");
  Last_Device_IP = Value(root, "lastipadd", "ipaddress", kDefaultDeviceIP);
  Language_Name = Value(root, "lastlang", "language", "English");
  enable_internet = Value(root, "lastinternet", "enable_internet", "") == "1";
  enable_update = Value(root, "lastinternet", "enable_update", "") == "1";
  enable_jump_field_tables = Value(root, "lastinternet", "enable_jump_field_tables", "") == "1";
  Double_Click_Auto_Size = Value(root, "lastinternet", "Double_Click_Auto_Size", "") == "1";
  return true;
}

bool Write_Settings(plat::XmlDocument& doc, const std::string& path, std::string& error) {
  plat::XmlNode root = doc.CreateRoot("Conf_Settings");
  plat::AddChild(plat::AddChild(root, "lastproj"), "projectname", Project_Name);
  plat::AddChild(plat::AddChild(root, "lastipadd"), "ipaddress", Last_Device_IP);
  plat::AddChild(plat::AddChild(root, "lastlang"), "language", Language_Name);
  plat::XmlNode net = plat::AddChild(root, "lastinternet");
  plat::AddChild(net, "enable_internet", Flag(enable_internet));
  plat::AddChild(net, "enable_update", Flag(enable_update));
  plat::AddChild(net, "enable_jump_field_tables", Flag(enable_jump_field_tables));
  plat::AddChild(net, "Double_Click_Auto_Size", Flag(Double_Click_Auto_Size));
  return doc.SaveFile(path, error);
}
