#include "editors/iec_opcua_snmp/snmp_mib.h"

#include <vector>

#include "app/main_window.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/core/xml.h"
#include "platform/ui/dialogs.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace {

// The maker's contact in the module identity. Only the web address is known
// to this program; the postal lines and the e-mail stay empty until the maker
// gives them.
struct TMIBContact {
  std::string organization, street, town, country, email;
};
TMIBContact Maker_Contact() { return {Maker_Web_Host, "Varnel", "", "", ""}; }

// One section's enabled rows: descriptions into `names`, type flags from
// `flags` on. False when there are more than the agent holds.
bool Read_Objects(plat::XmlNode section, std::vector<std::string>& names, uint8_t* flags) {
  for (plat::XmlNode row = section.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    const pugi::xml_attribute enable = row.attribute("Enable");
    if (!enable || UpperCase(enable.value()) != "Y") continue;
    if (names.size() == kMIB_Max_Objects) return false;
    flags[names.size()] = UpperCase(plat::AttrText(row, "Type")) == "INT" ? 1 : 0;
    names.push_back(plat::AttrText(row, "Description"));
  }
  return true;
}

// An object's name: its description, or the parent's name and its index.
std::string Object_Name(const std::vector<std::string>& names, size_t i, const std::string& parent) {
  return names[i].empty() ? parent + std::to_string(i + 1) : names[i];
}

// The object lines of one direction: the description names the object (the
// fallback name and the index hang off `parent`).
void Object_Lines(std::vector<std::string>& lines, const std::vector<std::string>& names,
                  const uint8_t* flags, const std::string& parent, const std::string& access) {
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    const std::string syntax = flags[i] == 1 ? "INTEGER" : "OCTET STRING";
    lines.push_back(Object_Name(names, i, parent) + " OBJECT-TYPE SYNTAX " + syntax +
                    " MAX-ACCESS " + access + " STATUS current DESCRIPTION \"" + names[i] + "\" ::= { " +
                    parent + " " + n + " }");
  }
}

// The eight raw data blocks of one direction.
void Block_Lines(std::vector<std::string>& lines, const std::string& buffer, const std::string& access) {
  for (int k = 1; k <= 8; ++k) {
    const std::string n = std::to_string(k);
    lines.push_back(buffer + "blk" + n + " OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS " + access +
                    " STATUS current DESCRIPTION \"data block n." + n + "\" ::= { " + buffer + " " + n +
                    " }");
  }
}

}  // namespace

bool MIB_Name_Is_Taken(const std::string& description) {
  static const char* const kFixed[] = {"identity", "varnel",   "gateway",     "application", "data",
                                       "hellostring", "countin", "countout", "bufferin",   "bufferinval",
                                       "bufferout",   "bufferoutval", "traps", "trapsval"};
  for (const char* name : kFixed)
    if (description == name) return true;
  // The numbered names the module makes: blocks, fallback object names, notifications.
  for (const char* prefix : {"bufferinblk", "bufferoutblk", "bufferinval", "bufferoutval", "trapval"}) {
    const std::string p = prefix;
    if (description.size() > p.size() && description.compare(0, p.size(), p) == 0 &&
        description.find_first_not_of("0123456789", p.size()) == std::string::npos)
      return true;
  }
  return false;
}

bool Read_SNMP_Trap_Rows(const std::string& trapFile, std::string& error) {
  TProgram_State& s = App_State;
  s.MIB_Read_Names.clear();
  s.MIB_Write_Names.clear();
  if (!plat::FileExists(trapFile)) return true;
  plat::XmlDocument doc;
  if (!doc.LoadFile(trapFile, error, plat::read_limit::Project)) return false;
  const plat::XmlNode root = doc.Root();
  const struct {
    const char* section;
    std::vector<std::string>& names;
    uint8_t* flags;
    int tableName;
  } directions[] = {
      {"SNMP_Trap_Read", s.MIB_Read_Names, s.MIB_Int_Flags.data(), txt::snmp_trap::TS_SNMP_Read},
      {"SNMP_Trap_Write", s.MIB_Write_Names, s.MIB_Int_Flags.data() + kMIB_Max_Objects,
       txt::snmp_trap::TS_SNMP_Write}};
  for (const auto& d : directions) {
    if (!Read_Objects(plat::ChildNode(root, d.section), d.names, d.flags)) {
      // The flags hold 256 objects each way; more would not fit the agent either.
      error = Lang_Text(txt::writers::Msg_MIB_Too_Many_Rows) + Lang_Text(d.tableName);
      return false;
    }
  }
  return true;
}

bool Read_SNMP_Trap_Rows(std::string& error) {
  return Read_SNMP_Trap_Rows(App_State.Project_File_Paths[kFile_SNMP_Trap], error);
}

bool Write_MIB_File(const std::string& fileName, std::string& error) {
  const TProgram_State& s = App_State;
  const TMIBContact contact = Maker_Contact();
  std::vector<std::string> lines = {
      "GATEWAY DEFINITIONS ::= BEGIN",
      "IMPORTS",
      // SMIv2 takes its macros and `enterprises` from SNMPv2-SMI only; a
      // module importing from the SMIv1 RFC1155-SMI is read as SMIv1 and its
      // notifications are refused.
      "       MODULE-IDENTITY,OBJECT-TYPE,NOTIFICATION-TYPE,enterprises",
      "         FROM SNMPv2-SMI",
      "         DisplayString, TimeStamp",
      "         FROM SNMPv2-TC;",
      "",
      "identity MODULE-IDENTITY",
      "    LAST-UPDATED \"201701310000Z\"",
      "    ORGANIZATION \"" + contact.organization + "\"",
      "    CONTACT-INFO",
      "\t \"" + contact.street,
      "    " + contact.town,
      "    " + UpperCase(contact.country),
      "    email:    " + contact.email + "\"",
      "    DESCRIPTION",
      "\t\"MIB objects for agent module \"",
      "    REVISION     \"201701310000Z\"",
      "    DESCRIPTION",
      "\t\"Corrected notification \"",
      "    REVISION     \"200202060000Z\"",
      "    DESCRIPTION",
      "\t\"First draft\"",
      "    ::= { varnel 2 }",
      "varnel          OBJECT IDENTIFIER ::= { enterprises 58127 }",
      "gateway OBJECT IDENTIFIER::= { varnel 1 }",
      "application OBJECT IDENTIFIER::= { gateway 1 }",
      "data OBJECT IDENTIFIER::= { application 1 }",
      "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" "
      "::= { data 1}",
      "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= "
      "{ data 2}",
      "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= "
      "{ data 3}",
      "bufferin OBJECT IDENTIFIER::= { data 4 }",
  };
  Block_Lines(lines, "bufferin", "read-only");
  lines.push_back(" bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
  Object_Lines(lines, s.MIB_Read_Names, s.MIB_Int_Flags.data(), "bufferinval", "read-only");
  lines.push_back("bufferout OBJECT IDENTIFIER::= { data 5 }");
  Block_Lines(lines, "bufferout", "read-write");
  lines.push_back(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
  Object_Lines(lines, s.MIB_Write_Names, s.MIB_Int_Flags.data() + kMIB_Max_Objects, "bufferoutval",
               "read-write");
  // One notification per read object, named by its index. A notification
  // names the object it carries; SYNTAX and MAX-ACCESS are not its clauses.
  lines.push_back("traps OBJECT IDENTIFIER::= { application 2 }");
  lines.push_back(" trapsval OBJECT IDENTIFIER::= { traps 1 }");
  for (size_t i = 0; i < s.MIB_Read_Names.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    lines.push_back("trapval" + n + " NOTIFICATION-TYPE OBJECTS { " +
                    Object_Name(s.MIB_Read_Names, i, "bufferinval") + " } STATUS current DESCRIPTION \"" +
                    s.MIB_Read_Names[i] + "\" ::= { trapsval " + n + " }");
  }
  lines.push_back("END");
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return plat::WriteFileAtomic(fileName, plat::Utf8ToCp1252(text), error);
}

bool Write_SNMP_MIB(const std::string& projectDir, const std::string& target, std::string& error) {
  const std::string trapFile = Path_Join(projectDir, Project_File_Names[kFile_SNMP_Trap]);
  return Read_SNMP_Trap_Rows(trapFile, error) && Write_MIB_File(target, error);
}

void Create_SNMP_MIB(TSaveDialog& SaveMIB) {
  SaveMIB.InitialDir = App_State.Project_Dir;
  if (!SaveMIB.Execute()) return;
  const std::string fileName = SaveMIB.FileName;
  if (plat::FileExists(fileName) &&
      MessageDlg(Lang_Text(txt::writers::Ask_Overwrite), mtConfirmation, mbYesNo) != mrYes)
    return;
  std::string error;
  if (!Read_SNMP_Trap_Rows(error) || !Write_MIB_File(fileName, error)) MessageDlg(error, mtError, mbOK);
}
