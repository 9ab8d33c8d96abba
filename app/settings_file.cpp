/*
 * Reads and writes the settings XML, where each setting is a value element inside its own group
 * under the root, such as lastproj/projectname. Read_Settings sets the defaults first, so a
 * missing file, group or value leaves the default in place. A parse failure returns false with the
 * defaults already applied. Write_Settings builds a fresh tree from the globals in the given
 * document and saves it.
 */
#include "app/settings_file.h"

#include <filesystem>
#include <system_error>

#include "platform/core/files.h"
#include "services/globals.h"

namespace {

const char* const kDefaultDeviceIP = "192.168.2.205";

// The values in force when no settings file exists: no project open, English, the default device
// address, and every flag off.
void SetDefaults() {
  App_State.Project_Name.clear();
  App_State.Project_Dir.clear();
  App_State.Last_Device_IP = kDefaultDeviceIP;
  App_State.Language_Name = "English";
  App_State.enable_internet = App_State.enable_update = false;
  App_State.enable_jump_field_tables = App_State.Double_Click_Auto_Size = false;
}

// The value element `name` of the group `group` under the root, or `def`.
std::string Value(plat::XmlNode root, const char* group, const char* name, const std::string& def) {
  plat::XmlNode g = plat::ChildNode(root, group);
  if (!g) return def;
  return plat::ChildText(g, name, def);
}

// Flags are written as 1 and 0; Read_Settings takes only the exact text 1 as on, so any other text
// reads as off.
const char* Flag(bool on) { return on ? "1" : "0"; }

}  // namespace

std::string Settings_File_Path() { return Path_Join(App_State.Program_Dir, "Vitrane.xml"); }

bool Read_Settings(plat::XmlDocument& doc, const std::string& path, std::string& error) {
  // The defaults go in before any return, so every way out of this function leaves complete
  // settings in the globals.
  SetDefaults();
  if (!plat::FileExists(path)) return true;
  if (!doc.LoadFile(path, error, plat::read_limit::Settings)) return false;
  plat::XmlNode root = doc.Root();  // its name is not compared
  App_State.Project_Name = Value(root, "lastproj", "projectname", "");
  App_State.Last_Device_IP = Value(root, "lastipadd", "ipaddress", kDefaultDeviceIP);
  App_State.Language_Name = Value(root, "lastlang", "language", "English");
  App_State.enable_internet = Value(root, "lastinternet", "enable_internet", "") == "1";
  App_State.enable_update = Value(root, "lastinternet", "enable_update", "") == "1";
  App_State.enable_jump_field_tables = Value(root, "lastinternet", "enable_jump_field_tables", "") == "1";
  App_State.Double_Click_Auto_Size = Value(root, "lastinternet", "Double_Click_Auto_Size", "") == "1";
  return true;
}

bool Write_Settings(plat::XmlDocument& doc, const std::string& path, std::string& error) {
  // The root name written here is not compared on reading.
  plat::XmlNode root = doc.CreateRoot("Conf_Settings");
  plat::AddChild(plat::AddChild(root, "lastproj"), "projectname", App_State.Project_Name);
  plat::AddChild(plat::AddChild(root, "lastipadd"), "ipaddress", App_State.Last_Device_IP);
  plat::AddChild(plat::AddChild(root, "lastlang"), "language", App_State.Language_Name);
  plat::XmlNode net = plat::AddChild(root, "lastinternet");
  plat::AddChild(net, "enable_internet", Flag(App_State.enable_internet));
  plat::AddChild(net, "enable_update", Flag(App_State.enable_update));
  plat::AddChild(net, "enable_jump_field_tables", Flag(App_State.enable_jump_field_tables));
  plat::AddChild(net, "Double_Click_Auto_Size", Flag(App_State.Double_Click_Auto_Size));
  return doc.SaveFile(path, error);
}
