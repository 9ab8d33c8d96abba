/*
 * Builds a PROFIBUS DP device description for the gateway as text: fixed keyword sections plus
 * generated module and slot lines. Read_GSD_Lengths takes the two data lengths from ParGen.xml,
 * GSD_Lines turns them into lines through the anonymous-namespace helpers, and Write_GSD_File
 * joins them with CR LF and writes them. Write_Project_GSD_File chains these steps for a project
 * folder and returns an error string, while Create_GSD_File does the same for the open project
 * with dialogs. The helpers only append to the vector they are given, so the order of calls in
 * GSD_Lines is the order of the file.
 */
#include "editors/fieldbus/profibus_gsd.h"

#include <algorithm>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"
#include "platform/core/xml.h"
#include "platform/ui/dialogs.h"
#include "project/par_gen.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace gsd_writer_ids = txt::gsd_writer;

namespace {

// Total width of a header box line including the closing '*'; Box_Line pads to one less and then
// appends the '*'.
constexpr int kBoxWidth = 85;
// Data bytes per generated module; Module_Count and Modules cut each direction's length into
// pieces of this size.
constexpr int kModuleBytes = 64;

// Who issues the device, as the header box names it: the company with its
// legal form, then street, town, province and country, telephone, fax and
// e-mail address.
const char* const kIssuer_Company = "Varnel";
// Each of the three parts becomes its own boxed line under the vendor line, indented by 11 blanks.
const char* const kIssuer_Address[3] = {"", "", ""};
const char* const kIssuer_Tel = "";
const char* const kIssuer_Fax = "";
const char* const kIssuer_Mail = "";

// Pads on the right up to `width` characters but never cuts, so a longer string comes back whole
// and its line ends up wider than the rest.
std::string Padded(std::string s, size_t width, char fill) {
  if (s.size() < width) s.append(width - s.size(), fill);
  return s;
}

// ";*", the content, blanks to the 84th character, "*".
std::string Box_Line(const std::string& content) { return Padded(";*" + content, kBoxWidth - 1, ' ') + "*"; }

void Add(std::vector<std::string>& lines, std::initializer_list<const char*> texts) {
  for (const char* t : texts) lines.emplace_back(t);
}

// Three heading lines and a blank line: a rule of '=' of `width` characters, then ";==== title "
// filled with '=' to that width, then the rule again. For width 79 and "User-Prm-Data" the title
// line is 20 fixed characters followed by 59 '='.
void Banner(std::vector<std::string>& lines, const std::string& title, size_t width) {
  const std::string rule = Padded(";", width, '=');
  lines.push_back(rule);
  lines.push_back(Padded(";==== " + title + " ", width, '='));
  lines.push_back(rule);
  lines.emplace_back();
}

// Fixed frame lines, then the vendor, address and contact lines through Box_Line, a closing rule
// of 85 '*', and the "#Profibus_DP" keyword between blank lines, so every keyword section appended
// later follows it.
void Header(std::vector<std::string>& lines) {
  // Eleven blanks, the length of " Vendor:   ", so the address and contact lines align under the
  // vendor text.
  const std::string indent(11, ' ');
  lines.emplace_back(";");
  lines.emplace_back(";********************* PROFIBUS Slave / LoRaWAN - Converter *************************");
  lines.emplace_back(";* ================================================================================ *");
  lines.push_back(Box_Line(""));
  lines.push_back(Box_Line(std::string(" Vendor:   ") + kIssuer_Company));
  for (const char* part : kIssuer_Address) lines.push_back(Box_Line(indent + part));
  lines.push_back(Box_Line(indent + "Tel. : " + kIssuer_Tel));
  lines.push_back(Box_Line(indent + "FAX. : " + kIssuer_Fax));
  lines.push_back(Box_Line(indent + "eMail: " + kIssuer_Mail));
  lines.push_back(Box_Line(""));
  lines.emplace_back(";* ================================================================================ *");
  lines.push_back(Box_Line(""));
  lines.push_back(Box_Line(" Function:       PROFIBUS Slave / LoRaWAN - Converter"));
  lines.push_back(Box_Line(""));
  lines.push_back(Box_Line(""));
  lines.push_back(Box_Line(" Order Number : KD52M07"));
  lines.push_back(Box_Line(""));
  lines.push_back(Box_Line(""));
  lines.push_back(Padded(";", kBoxWidth, '*'));
  Add(lines, {"", "", "#Profibus_DP", "", ""});
}

// Sections that depend on no length: parameter text lists, extended user parameter definitions,
// general keywords, and baud rates with their MaxTsdr values.
void Parameter_Sections(std::vector<std::string>& lines) {
  Banner(lines, "Prm-Text-Def-List", 85);
  // Each list is numbered by PrmText=n, and the Prm_Text_Ref=n lines below refer to those numbers,
  // so renumbering one side means changing the other.
  Add(lines, {"PrmText=1", "Text(0)=\"disable\"", "Text(1)=\"enable\"", "EndPrmText", "", "PrmText  = 2",
              "Text(0)  = \"clock up\"", "Text(1)  = \"clock down\"", "EndPrmText", "", "PrmText  = 3",
              "Text(1)  = \"10\"", "Text(2)  = \"20\"", "Text(3)  = \"30\"", "Text(4)  = \"40\"",
              "Text(5)  = \"50\"", "EndPrmText", "", ""});
  Banner(lines, "Ext-User-Prm-Data-Def-List", 86);
  const std::vector<std::vector<const char*>> blocks = {
      {"ExtUserPrmData=1 \"[SlotNumber]\"", "Unsigned8 0 0-32"},
      {"ExtUserPrmData=2 \"Diagnostic Alarm\"", "Bit(0) 0 0-1", "Prm_Text_Ref=1"},
      {"ExtUserPrmData=3 \"Process Alarm\"", "Bit(1) 0 0-1", "Prm_Text_Ref=1"},
      {"ExtUserPrmData=4 \"Counter mode\"", "Unsigned8 0 0-1", "Prm_Text_Ref=2"},
      {"ExtUserPrmData=5 \"Counter timebase (ms)\"", "Unsigned8 1 1-5", "Prm_Text_Ref=3"},
      {"ExtUserPrmData=6 \"Counter high-limit\"", "Unsigned16 65535 0-65535"},
      {"ExtUserPrmData=7 \"Counter low-limit\"", "Unsigned16 0 0-65535"}};
  // Each block's lines are copied in order and then closed with EndExtUserPrmData and a blank
  // line, so a new block needs only its header and value lines.
  for (const auto& block : blocks) {
    lines.insert(lines.end(), block.begin(), block.end());
    Add(lines, {"EndExtUserPrmData", ""});
  }
  lines.emplace_back();
  Banner(lines, "General DP Keywords", 86);
  Add(lines, {"GSD_Revision = 5", "Vendor_Name = \"Varnel\"", "Model_Name = \"KD52M07\"",
              "Revision = \"1.00\"", "Ident_Number = 0xD41B", "Protocol_Ident = 0", "Station_Type = 0",
              "FMS_supp = 0", "Hardware_Release = \"V1.00\"", "Software_Release = \"V1.00\"",
              "Redundancy = 0", "Repeater_Ctrl_Sig = 2", "24V_Pins = 0", "", ""});
  Banner(lines, "Supported baudrates", 79);
  Add(lines, {"9.6_supp = 1",
              "19.2_supp = 1",
              "45.45_supp = 1",
              "93.75_supp = 1",
              "187.5_supp = 1",
              "500_supp = 1",
              "1.5M_supp = 1",
              "3M_supp = 1",
              "6M_supp = 1",
              "12M_supp = 1",
              "",
              "MaxTsdr_9.6=15",
              "MaxTsdr_19.2=15",
              "MaxTsdr_45.45=15",
              "MaxTsdr_93.75=15",
              "MaxTsdr_187.5=15",
              "MaxTsdr_500=15",
              "MaxTsdr_1.5M=20",
              "MaxTsdr_3M=35",
              "MaxTsdr_6M=50",
              "MaxTsdr_12M=95",
              "",
              ""});
}

// Ceiling of length / kModuleBytes, or zero for an empty or negative length. Example: 130 gives
// (130 + 63) / 64 = 3, 244 gives 4, and 64 gives 1.
int Module_Count(int length) { return length <= 0 ? 0 : (length + kModuleBytes - 1) / kModuleBytes; }

// The modules of one direction from number `first` on.
void Modules(std::vector<std::string>& lines, const char* kind, const char* code, int length, int first) {
  // Every module but the last carries kModuleBytes and the last takes the remainder; for length
  // 130 the modules carry 64, 64 and 2 bytes.
  const int count = Module_Count(length);
  for (int i = 0; i < count; ++i) {
    const int k = first + i;
    const int bytes = i + 1 < count ? kModuleBytes : length - kModuleBytes * (count - 1);
    // The module line holds the kind and number in its name, then the direction code, the byte
    // count minus one as two hex digits, a zero byte and the number in hex; a number line and
    // EndModule follow. Example: input module 1 of 64 bytes gives 0x42,0x3F,0x00,0x01.
    lines.push_back(std::string("Module=\"") + kind + "  (PORT" + std::to_string(k) + ")    \" " + code +
                    ",0x" + IntToHex(uint64_t(bytes - 1), 2) + ",0x00,0x" + IntToHex(uint64_t(k), 2));
    lines.push_back(std::to_string(k));
    lines.emplace_back("EndModule");
  }
}

}  // namespace

// Only an unreadable file fails; any other load result goes on with what `v` holds, so a missing
// element gives length 0 through StrToIntDef's default.
bool Read_GSD_Lengths(const std::string& path, int& GSD_Input_Len, int& GSD_Output_Len, std::string& error) {
  TParGen_Values v;
  if (Read_ParGen_File(path, v, error) == ParGenLoadResult::Unreadable) return false;
  // The lengths are the PROFINET side's (up to 1440 bytes); a DP slave
  // exchanges at most 244 bytes each way, and a configurator refuses a GSD
  // that claims more.
  GSD_Output_Len = std::clamp(StrToIntDef(v.Text("PROFINET_NB_IN"), 0), 0, kGSD_Max_Len);
  // Example: a text of "300" becomes 244, and "-5" or "abc" becomes 0.
  GSD_Input_Len = std::clamp(StrToIntDef(v.Text("PROFINET_NB_OUT"), 0), 0, kGSD_Max_Len);
  return true;
}

std::vector<std::string> GSD_Lines(int GSD_Input_Len, int GSD_Output_Len) {
  // The per-direction counts set both Max_Module and the number of the first output module, so
  // they come from the same lengths that are passed to Modules.
  const int inModules = Module_Count(GSD_Input_Len), outModules = Module_Count(GSD_Output_Len);
  const int modules = inModules + outModules;
  std::vector<std::string> lines;
  Header(lines);
  Parameter_Sections(lines);
  Banner(lines, "Slave specific values", 79);
  Add(lines,
      {"OrderNumber=\"KD52M07\"", "Slave_Family = 9@Varnel@KD52M07", "Implementation_Type = \"VPC3+\"",
       "Info_Text=\"Varnel: PROFIBUS Slave / LoRaWAN - Converter\"", "Bitmap_Device = \"DPV0_1N\"",
       "Bitmap_SF=\"DPV0_1S\"", "", "Freeze_Mode_supp=1", "Sync_Mode_supp=1", "Fail_Safe=1",
       "Auto_Baud_supp=1", "Set_Slave_Add_supp=0", "", "Min_Slave_Intervall=6", "", "Modular_Station=1"});
  lines.push_back("Max_Module=" + std::to_string(modules));
  lines.emplace_back("Modul_Offset=1");
  lines.push_back("Max_Input_Len=" + std::to_string(GSD_Input_Len));
  lines.push_back("Max_Output_Len=" + std::to_string(GSD_Output_Len));
  lines.push_back("Max_Data_Len=" + std::to_string(int64_t(GSD_Input_Len) + GSD_Output_Len));
  Add(lines, {"Max_Diag_Data_Len=15", "", "WD_Base_1ms_supp = 1", "Publisher_supp = 1", ""});
  Banner(lines, "User-Prm-Data", 79);
  Add(lines, {"Max_User_Prm_Data_Len = 12", "Ext_User_Prm_Data_Const(0)= 0x00,0x00,0x00", ""});
  Banner(lines, "Modulstatus", 79);
  Add(lines,
      {"Unit_Diag_Area = 24 - 25", "Value(1)= \"Slot 1: Module error\"", "Value(2)= \"Slot 1: Wrong module\"",
       "Value(3)= \"Slot 1: No module\"", "Unit_Diag_Area_End", "Unit_Diag_Area = 26 - 27",
       "Value(1)= \"Slot 2: Module error\"", "Value(2)= \"Slot 2: Wrong module\"",
       "Value(3)= \"Slot 2: No module\"", "Unit_Diag_Area_End", "", ""});
  Banner(lines, "Module-Definition-List", 79);
  Modules(lines, "DI", "0x42", GSD_Input_Len, 1);
  // Output modules are numbered right after the input modules: with 130 input bytes (3 modules)
  // the first output module is PORT4, so numbers never repeat across the two lists.
  Modules(lines, "DO", "0x82", GSD_Output_Len, inModules + 1);
  Add(lines, {"", "", "", "SlotDefinition"});
  // One slot per module, numbered from 1 in module order; with both lengths zero no module or slot
  // line is written and Max_Module is 0.
  for (int m = 1; m <= modules; ++m) {
    const std::string n = std::to_string(m);
    lines.push_back("Slot(" + n + ") = \"Slot " + n + "\" " + n + " " + n);
  }
  Add(lines, {"EndSlotDefinition", "", "", "", ""});
  return lines;
}

bool Write_GSD_File(const std::string& fileName, int GSD_Input_Len, int GSD_Output_Len, std::string& error) {
  std::string text;
  for (const std::string& line : GSD_Lines(GSD_Input_Len, GSD_Output_Len)) text += line + "\r\n";
  // The text is assembled in UTF-8 and converted to Windows-1252 only here, then written as one
  // whole file.
  return plat::WriteFileAtomic(fileName, plat::Utf8ToCp1252(text), error);
}

bool Write_Project_GSD_File(const std::string& projectDir, const std::string& fileName, std::string& error) {
  const std::string parGen = Path_Join(projectDir, Project_File_Names[kFile_ParGen]);
  // Checked first so that a missing file gets its own message instead of the parser's.
  if (!plat::FileExists(parGen)) {
    error = Lang_Text(gsd_writer_ids::Msg_No_Parameters);
    return false;
  }
  int in = 0, out = 0;
  // Short-circuit: the file is written only after the lengths were read, and `error` holds the
  // message of whichever step failed.
  return Read_GSD_Lengths(parGen, in, out, error) && Write_GSD_File(fileName, in, out, error);
}

std::string GSD_File_Name(const std::string& chosen) {
  const std::string lower = LowerCase(chosen);
  const size_t at = lower.find(".gsd");
  // The name is kept only when the first ".gsd" found ends it: "Plant.GSD" stays as is, while
  // "plant" and "plant.gsdx" get ".gsd" appended; the user's case is preserved.
  return at != std::string::npos && at + 4 == lower.size() ? chosen : chosen + ".gsd";
}

void Create_GSD_File() {
  const std::string parGen = App_State.Project_File_Paths[kFile_ParGen];
  // An empty path is handled together with a missing file.
  if (parGen.empty() || !plat::FileExists(parGen)) {
    MessageDlg(Lang_Text(gsd_writer_ids::Msg_No_Parameters), mtError, mbOK);
    return;
  }
  int in = 0, out = 0;
  std::string error;
  // Lengths are read before the save dialog opens, so a broken parameter file is reported without
  // asking for a name.
  if (!Read_GSD_Lengths(parGen, in, out, error)) {
    MessageDlg(error, mtError, mbOK);
    return;
  }
  TSaveDialog dialog(nullptr);
  dialog.InitialDir = App_State.Project_Dir;
  dialog.Filter = "Generic Station Description (*.gsd)|*.gsd";
  if (!dialog.Execute()) return;
  const std::string name = GSD_File_Name(dialog.FileName);
  if (plat::FileExists(name) &&
      MessageDlg(Lang_Text(gsd_writer_ids::Ask_Overwrite_File), mtConfirmation, mbYesNo) != mrYes)
    return;
  // Only a write failure is reported; success shows nothing.
  if (!Write_GSD_File(name, in, out, error)) MessageDlg(error, mtError, mbOK);
}
