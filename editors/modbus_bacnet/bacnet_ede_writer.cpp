/*
 * Builds the EDE text file that describes the gateway's own BACnet server objects. Build_EDE_File
 * resets the writer's state, then reads the device instance and name-length flag from ParGen.xml,
 * then turns each row of the server's read and write sections into one object line. Each line is
 * numbered by a per-type instance counter. EDE_Text then renders the fixed header and those lines,
 * and Write_EDE_File stores them as CP1252. A missing project file is not an error: it just
 * contributes nothing.
 */
#include "editors/modbus_bacnet/bacnet_ede_writer.h"

#include <cstdio>
#include <filesystem>
#include <iterator>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/core/xml.h"
#include "project/par_gen.h"
#include "services/globals.h"

namespace {

// The object types the file numbers, in counter order.
struct TObjectType {
  const char* name;
  int code;
};
// EDE_Instance_Counters has one counter per entry, at the same index.
const TObjectType kObjectTypes[18] = {
    {"ANALOG INPUT", 0},        {"ANALOG OUT", 1},
    {"ANALOG VALUE", 2},        {"BINARY INPUT", 3},
    {"BINARY OUT", 4},          {"BINARY VALUE", 5},
    {"MULTI STATE INPUT", 13},  {"MULTI STATE OUTPUT", 14},
    {"MULTI STATE VALUE", 19},  {"LIFE SAFETY POINT", 21},
    {"LIFE SAFETY ZONE", 22},   {"ACCUMULATOR", 23},
    {"ACCESS DOOR", 30},        {"CHARACTERSTRING VALUE", 40},
    {"DATETIME VALUE", 44},     {"INTEGER VALUE", 45},
    {"LARGE ANALOG VALUE", 46}, {"POSITIVE INTEGER VALUE", 48},
};

std::string Two(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// The first `count` characters of a UTF-8 text.
std::string First_Chars(const std::string& s, size_t count) {
  size_t i = 0;
  for (size_t chars = 0; i < s.size(); ++i) {
    // UTF-8 continuation bytes (10xxxxxx) do not start a character. Example: "éx" with count 1
    // keeps both bytes of "é" and stops at "x".
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (chars++ == count) break;
  }
  return s.substr(0, i);
}

// The folder's own name, whatever separators end it.
std::string Folder_Name(std::string dir) {
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  return std::filesystem::path(dir).filename().string();
}

// False with the parser's message when the file is there but unreadable;
// `loaded` tells whether it was there.
bool Load_Project_File(const std::string& path, plat::XmlDocument& doc, bool& loaded, std::string& error) {
  // An absent file is a success with loaded false, and the caller then skips it.
  loaded = plat::FileExists(path);
  return !loaded || doc.LoadFile(path, error, plat::read_limit::Project);
}

}  // namespace

TBACnet_EDE_Writer::TBACnet_EDE_Writer(std::string projectDir) : projectDir_(std::move(projectDir)) {}

// Each build numbers objects from 0 again.
void TBACnet_EDE_Writer::Reset_Instance_Counters() { EDE_Instance_Counters.fill(0); }

int TBACnet_EDE_Writer::Get_Object_Type_Code(const std::string& text) {
  const std::string key = UpperCase(Trim(text));
  for (const TObjectType& t : kObjectTypes)
    if (key == t.name) return t.code;
  // An unknown text gets 0, the ANALOG INPUT code, so it is numbered with the analog inputs.
  return 0;
}

int TBACnet_EDE_Writer::Next_Object_Instance(int type) {
  for (size_t i = 0; i < std::size(kObjectTypes); ++i)
    if (kObjectTypes[i].code == type) return EDE_Instance_Counters[i]++;
  return 0;
}

std::string TBACnet_EDE_Writer::Get_EDE_Model_Text() { return ""; }

// tm counts months from 0 and years from 1900, hence the +1 and +1900.
std::string TBACnet_EDE_Writer::Format_TimeStamp(const std::tm& t) {
  return Two(t.tm_hour) + ":" + Two(t.tm_min) + ":" + Two(t.tm_sec) + " " + Two(t.tm_mday) + "/" +
         Two(t.tm_mon + 1) + "/" + std::to_string(t.tm_year + 1900);
}

std::string TBACnet_EDE_Writer::Get_TimeStamp() {
  const std::time_t now = std::time(nullptr);
  return Format_TimeStamp(*std::localtime(&now));
}

bool TBACnet_EDE_Writer::Read_BACnet_Device(std::string& error) {
  TParGen_Values v;
  switch (Read_ParGen_File(Path_Join(projectDir_, Project_File_Names[kFile_ParGen]), v, error)) {
    case ParGenLoadResult::Unreadable: return false;
    case ParGenLoadResult::NoFile: return true;
    case ParGenLoadResult::Loaded: break;
  }
  // MS/TP (type 1) keeps its device instance under a separate key.
  const int type = StrToIntDef(v.Text("BACnet_Type"), 0);
  EDE_Device_Instance = v.Text(type == 1 ? "BACnet_Ser_DEV_IDE" : "BACnet_DEV_IDE");
  EDE_Name_32_Chars = v.Flag("BACnet_Desc_Chars_Limit");
  return true;
}

bool TBACnet_EDE_Writer::Read_BACnet_Objects(std::string& error) {
  plat::XmlDocument doc;
  bool loaded = false;
  const std::string path = Path_Join(projectDir_, Project_File_Names[kFile_BACnet_Slave_SetAccess]);
  if (!Load_Project_File(path, doc, loaded, error)) return false;
  // Without the server table there are no object lines, but the header is still written.
  if (!loaded) return true;
  // The read rows come first, then the write rows. The counters run on across both, so two Analog
  // Value rows in each section get instances 0..3.
  for (const char* section : {"BACnet_in_Read", "BACnet_in_Write"}) {
    for (plat::XmlNode row = plat::ChildNode(doc.Root(), section).first_child(); row;
         row = row.next_sibling()) {
      // Skips comments and other non-element children.
      if (row.type() != pugi::node_element) continue;
      const int type = Get_Object_Type_Code(plat::AttrText(row, "Data_Type"));
      const std::string unit = plat::AttrText(row, "Eng_Unit"), mnemonic = plat::AttrText(row, "Mnemonic");
      TBACnet_EDE_Obj o;
      o.DevObjInstance = EDE_Device_Instance;
      // The name is cut to 32 or 16 characters, counting characters rather than bytes.
      o.ObjectName = First_Chars(mnemonic, EDE_Name_32_Chars ? 32 : 16);
      o.ObjectType = std::to_string(type);
      o.ObjectInstance = std::to_string(Next_Object_Instance(type));
      // Example: device "100", mnemonic "T1", instance "0" give "100_T1_0". The full mnemonic is
      // used here, not the cut name.
      o.Keyname = EDE_Device_Instance + "_" + mnemonic + "_" + o.ObjectInstance;
      o.Description = o.ObjectName;
      o.UnitCode = unit;
      EDE_Obj_List.push_back(std::move(o));
    }
  }
  return true;
}

std::string TBACnet_EDE_Writer::EDE_Text() const {
  const std::string name = Folder_Name(projectDir_);
  // The EDE 2 layout of sixteen columns, which BACnet tools read by position:
  // the unit code is the fifteenth, after the present value and its limits.
  const std::string pad(14, ';');
  // Object lines start at index 8, right after the column-name line, which is where the importer's
  // Object_Start looks first.
  const std::string lines[] = {
      "#Engineering-Data-Exchange - B.I.G.-EU",
      "PROJECT_NAME; Varnel-" + Get_EDE_Model_Text() + "-" + name + pad,
      "VERSION_OF_REFERENCEFILE;1.0" + pad,
      "TIMESTAMP_OF_LAST_CHANGE;" + Get_TimeStamp() + pad,
      "AUTHOR_OF_LAST_CHANGE;Varnel" + pad,
      "VERSION_OF_LAYOUT;2.2" + pad,
      "# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;optional;optional;optional;"
      "optional;optional;optional;optional;optional;optional;",
      "# keyname;device obj.-instance;object-name;object-type;object-instance;description;"
      "present-value-default;min-present-value;max-present-value;settable;supports COV;hi-limit;low-limit;"
      "state-text-reference;unit-code;vendor-specific-address;",
  };
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  for (const TBACnet_EDE_Obj& o : EDE_Obj_List) {
    for (const std::string* f : {&o.Keyname, &o.DevObjInstance, &o.ObjectName, &o.ObjectType,
                                 &o.ObjectInstance, &o.Description})
      text += *f + ";";
    // The six fields close with six ";", and eight more skip to the fifteenth column, the unit
    // code. The closing ";;" leaves the sixteenth empty.
    text += std::string(8, ';') + o.UnitCode + ";;\r\n";
  }
  return text;
}

bool TBACnet_EDE_Writer::Write_EDE_File(const std::string& path, std::string& error) const {
  return plat::WriteFileAtomic(path, plat::Utf8ToCp1252(EDE_Text()), error);
}

bool TBACnet_EDE_Writer::Build_EDE_File(const std::string& path, std::string& error) {
  // State from an earlier build is cleared so objects and numbers do not add up across exports.
  EDE_Obj_List.clear();
  EDE_Device_Instance.clear();
  EDE_Name_32_Chars = false;
  Reset_Instance_Counters();
  // Short-circuits: the first failing step's message stays in `error`, and later steps do not run.
  const bool done = Read_BACnet_Device(error) && Read_BACnet_Objects(error) && Write_EDE_File(path, error);
  // The objects are only needed for this one write.
  EDE_Obj_List.clear();
  return done;
}

bool Create_EDE_File(const std::string& projectDir, const std::string& path, std::string& error) {
  TBACnet_EDE_Writer writer(projectDir);
  return writer.Build_EDE_File(path, error);
}
