/*
 * Writes a PROFINET GSDML device description from a fixed table of lines in which four entries are
 * built from the project's parameters. Load_PROFINET_Params reads the station name and data
 * lengths from ParGen.xml, filling in defaults. GSDML_Lines walks kLines, counting entries from 1,
 * and calls Built_Line for every entry whose text is null. Write_GSDML_File prepends a UTF-8 byte
 * order mark, joins the lines with CR LF and writes them as one file. Create_GSDML_File asks for a
 * folder with a save dialog and writes under the name passed to it.
 */
#include "editors/fieldbus/profinet_gsdml.h"

#include <algorithm>

#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/markup.h"
#include "platform/core/text.h"
#include "platform/core/xml.h"
#include "platform/ui/dialogs.h"
#include "project/par_gen.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace profinet_file_name_ids = txt::profinet_file_name;

namespace {

// One output line, the indent followed directly by the text; nothing checks the XML, so any edit
// to the table must keep elements balanced by hand.
struct TLine {
  const char* indent;
  const char* text;  // null: built from the parameters
};

// The file line by line; the indentation is kept as the device tools know it.
const TLine kLines[] = {
    {"", R"x(<?xml version="1.0" encoding="UTF-8"?>)x"},
    {"", R"x(<!-- A fieldbus integration example. -->)x"},
    {"", nullptr},  // line 3: the profile root element
    {"\t", R"x(<ProfileHeader>)x"},
    {"\t\t", R"x(<ProfileIdentification>PROFINET Device Profile</ProfileIdentification>)x"},
    {"\t\t", R"x(<ProfileRevision>1.00</ProfileRevision>)x"},
    {"\t\t", R"x(<ProfileName>Device Profile for PROFINET Devices</ProfileName>)x"},
    {"\t\t", R"x(<ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>)x"},
    {"\t\t", R"x(<ProfileClassID>Device</ProfileClassID>)x"},
    {"\t\t", R"x(<ISO15745Reference>)x"},
    {"\t\t\t", R"x(<ISO15745Part>4</ISO15745Part>)x"},
    {"\t\t\t", R"x(<ISO15745Edition>1</ISO15745Edition>)x"},
    {"\t\t\t", R"x(<ProfileTechnology>GSDML</ProfileTechnology>)x"},
    {"\t\t", R"x(</ISO15745Reference>)x"},
    {"\t", R"x(</ProfileHeader>)x"},
    {"\t", R"x(<ProfileBody>)x"},
    {"\t\t", R"x(<DeviceIdentity VendorID="0x3B72" DeviceID="0x0C65">)x"},
    {"\t\t\t", R"x(<InfoText TextId="IDT_INFO_Device"/>)x"},
    {"\t\t\t", R"x(<VendorName Value="Varnel"/>)x"},
    {"\t\t", R"x(</DeviceIdentity>)x"},
    {"\t\t", R"x(<DeviceFunction>)x"},
    {"\t\t\t", R"x(<Family MainFamily="Gateway" ProductFamily="KD52M09"/>)x"},
    {"\t\t", R"x(</DeviceFunction>)x"},
    {"\t\t", R"x(<ApplicationProcess>)x"},
    {"\t\t\t", R"x(<DeviceAccessPointList>)x"},
    {"\t\t\t  ", nullptr},  // line 26: the access point element
    {"\t\t\t\t\t", R"x(<ModuleInfo>)x"},
    {"\t\t\t\t\t\t", R"x(<Name TextId="IDT_NAME_DAP1"/>)x"},
    {"\t\t\t\t\t\t", R"x(<InfoText TextId="IDT_INFO_DAP1"/>)x"},
    {"\t\t\t\t\t\t", R"x(<VendorName Value="Varnel"/>)x"},
    {"\t\t\t\t\t\t", R"x(<OrderNumber Value="KD52M09"/>)x"},
    {"\t\t\t\t\t", R"x(</ModuleInfo>)x"},
    {"\t\t\t\t\t", R"x(<SubslotList>)x"},
    {"\t\t\t\t\t\t", R"x(<SubslotItem SubslotNumber="0" TextId="IDT_SUBSLOT_1"/>)x"},
    {"\t\t\t\t\t\t", R"x(<SubslotItem SubslotNumber="32768" TextId="IDT_SUBSLOT_Interface"/>)x"},
    {"\t\t\t\t\t\t", R"x(<SubslotItem SubslotNumber="32769" TextId="IDT_SUBSLOT_Port1"/>)x"},
    {"\t\t\t\t\t\t", R"x(<SubslotItem SubslotNumber="32770" TextId="IDT_SUBSLOT_Port2"/>)x"},
    {"\t\t\t\t\t", R"x(</SubslotList>)x"},
    {"\t\t\t\t\t", R"x(<IOConfigData MaxInputLength="1440" MaxOutputLength="1440" MaxDataLength="2880"/>)x"},
    {"\t\t\t\t\t", R"x(<UseableModules>)x"},
    {"\t\t\t\t\t\t", R"x(<ModuleItemRef ModuleItemTarget="IDM_1" FixedInSlots="1"/>)x"},
    {"\t\t\t\t\t", R"x(</UseableModules>)x"},
    {"\t\t\t\t\t", R"x(<VirtualSubmoduleList>)x"},
    {"\t\t\t\t\t\t", R"x(<VirtualSubmoduleItem ID="IDS_V1" SubmoduleIdentNumber="0x00000000" >)x"},
    {"\t\t\t\t\t    ", R"x(<IOData IOPS_Length="1" IOCS_Length="1"/>)x"},
    {"\t\t\t\t\t\t\t", R"x(<ModuleInfo>)x"},
    {"\t\t\t\t\t\t\t\t", R"x(<Name TextId="IDT_NAME_VS1"/>)x"},
    {"\t\t\t\t\t\t\t\t", R"x(<InfoText TextId="IDT_INFO_VS1"/>)x"},
    {"\t\t\t\t\t\t\t", R"x(</ModuleInfo>)x"},
    {"\t\t\t\t\t\t", R"x(</VirtualSubmoduleItem>)x"},
    {"\t\t\t\t\t", R"x(</VirtualSubmoduleList>)x"},
    {"\t\t\t\t\t", R"x(<SystemDefinedSubmoduleList>)x"},
    {"\t\t\t\t\t\t",
     R"x(<InterfaceSubmoduleItem ID="IDS_I" SubmoduleIdentNumber="0x00000001" SubslotNumber="32768" TextId="IDT_NAME_IS" SupportedRT_Classes="RT_CLASS_1" SupportedProtocols="SNMP;LLDP" SupportedMibs="MIB2">)x"},
    {"\t\t\t\t\t\t\t", R"x(<ApplicationRelations>)x"},
    {"\t\t\t\t\t\t\t\t",
     R"x(<TimingProperties SendClock="32" ReductionRatio="1 2 4 8 16 32 64 128 256 512"/>)x"},
    {"\t\t\t\t\t\t\t", R"x(</ApplicationRelations>)x"},
    {"\t\t\t\t\t\t", R"x(</InterfaceSubmoduleItem>)x"},
    {"\t\t\t\t\t\t",
     R"x(<PortSubmoduleItem ID="IDS_P1" SubmoduleIdentNumber="0x00000002" SubslotNumber="32769" TextId="IDT_NAME_PS1" MaxPortRxDelay="350" MaxPortTxDelay="160"/>)x"},
    {"\t\t\t\t\t\t",
     R"x(<PortSubmoduleItem ID="IDS_P2" SubmoduleIdentNumber="0x00000002" SubslotNumber="32770" TextId="IDT_NAME_PS2" MaxPortRxDelay="350" MaxPortTxDelay="160"/>)x"},
    {"\t\t\t\t\t", R"x(</SystemDefinedSubmoduleList>)x"},
    {"\t\t\t\t\t",
     R"x(<!-- This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters). -->)x"},
    {"\t\t\t\t\t", R"x(<!-- FieldbusIntegrationSlots MaxSupported="127" Range="100..9999"/-->)x"},
    {"\t\t\t\t", R"x(</DeviceAccessPointItem>)x"},
    {"\t\t\t", R"x(</DeviceAccessPointList>)x"},
    {"\t\t\t", R"x(<ModuleList>)x"},
    {"\t\t\t\t", R"x(<!-- The "normal" module carrying the FAP. -->)x"},
    {"\t\t\t\t", R"x(<ModuleItem ID="IDM_1" ModuleIdentNumber="0x00000001">)x"},
    {"\t\t\t\t\t", R"x(<ModuleInfo>)x"},
    {"\t\t\t\t\t\t", R"x(<Name TextId="IDT_NAME_M1"/>)x"},
    {"\t\t\t\t\t\t", R"x(<InfoText TextId="IDT_INFO_M1"/>)x"},
    {"\t\t\t\t\t\t", R"x(<OrderNumber Value="12345-0040-M"/>)x"},
    {"\t\t\t\t\t", R"x(</ModuleInfo>)x"},
    {"\t\t\t\t\t", R"x(<VirtualSubmoduleList>)x"},
    {"\t\t\t  \t\t", R"x(<VirtualSubmoduleItem ID="IDM_1" SubmoduleIdentNumber="0x00000001" >)x"},
    {"\t\t\t  \t\t  ", R"x(<IOData IOPS_Length="1" IOCS_Length="1" >)x"},
    {"   \t\t\t  \t\t     ", nullptr},  // line 76: the input data item
    {"\t\t\t  \t\t     ", nullptr},     // line 77: the output data item
    {"\t\t\t  \t\t  ", R"x(</IOData>)x"},
    {"\t\t\t  \t   \t  ", R"x(<RecordDataList>)x"},
    {"                                            ",
     R"x(<ParameterRecordDataItem Index="128" Length="2" >)x"},
    {"\t\t\t\t\t\t", R"x(<Name TextId="IDT_NAME_M1_IDT_REF_channel"/>)x"},
    {"                                                ", R"x(<Const ByteOffset="0" Data="0x00,0x00"/>)x"},
    {"                                                ",
     R"x(<Ref TextId="IDT_REF_reaction_to_cpu_stop" Visible="true" DataType="BitArea" ByteOffset="0" BitOffset="0" BitLength="2" DefaultValue="2" AllowedValues="0..2" ValueItemTarget="IDV_reaction_to_cpu_stop" ID="IDT_REF_reaction_to_cpu_stop" />)x"},
    {"                                               ", R"x(<MenuList>)x"},
    {"                      \t\t\t          ", R"x(<MenuItem ID="IDT_NAME_M1_IDT_REF_channel">)x"},
    {"\t\t\t\t\t\t\t", R"x(<Name TextId="IDT_NAME_M1_IDT_REF_channel"/>)x"},
    {"\t\t\t\t\t\t\t", R"x(<MenuRef MenuTarget="IDT_NAME_M1_Base_Parameters"/>)x"},
    {"\t\t\t\t\t\t  ", R"x(</MenuItem>)x"},
    {"\t\t\t\t\t\t  ", R"x(<MenuItem ID="IDT_NAME_M1_Base_Parameters">)x"},
    {"\t\t\t\t\t\t\t", R"x(<Name TextId="IDT_NAME_M1_Base_Parameters"/>)x"},
    {"\t\t\t\t\t\t\t", R"x(<ParameterRef ParameterTarget="IDT_REF_reaction_to_cpu_stop"/>)x"},
    {"\t\t\t\t\t\t  ", R"x(</MenuItem>)x"},
    {"\t\t\t\t\t       ", R"x(</MenuList>)x"},
    {"                                           ", R"x(</ParameterRecordDataItem>)x"},
    {"                                      ", R"x(</RecordDataList>)x"},
    {"\t\t\t  \t    ", R"x(<ModuleInfo>)x"},
    {"\t\t\t  \t  \t  ", R"x(<Name TextId="IDT_NAME_M1"/>)x"},
    {"\t\t\t  \t\t    ", R"x(<InfoText TextId="IDT_INFO_M1"/>)x"},
    {"\t   \t\t  \t  ", R"x(</ModuleInfo>)x"},
    {"\t\t     \t\t", R"x(</VirtualSubmoduleItem>)x"},
    {"\t\t\t\t\t", R"x(</VirtualSubmoduleList>)x"},
    {"\t\t\t\t", R"x(</ModuleItem>)x"},
    {"\t\t\t", R"x(</ModuleList>)x"},
    {"         ", R"x(<ValueList>)x"},
    {"\t\t\t\t ", R"x(<ValueItem ID="IDV_reaction_to_cpu_stop">)x"},
    {"\t\t\t\t\t", R"x(<Assignments>)x"},
    {"\t\t\t\t\t\t", R"x(<Assign TextId="IDT_ASSIGN_do_set_substitude_values" Content="0"/>)x"},
    {"\t\t\t\t\t\t", R"x(<Assign TextId="IDT_ASSIGN_do_values_will_hold" Content="1"/>)x"},
    {"\t\t\t\t\t\t", R"x(<Assign TextId="IDT_ASSIGN_do_continue_counting" Content="2"/>)x"},
    {"\t\t\t\t\t", R"x(</Assignments>)x"},
    {"\t\t\t        ", R"x(</ValueItem>)x"},
    {"         ", R"x(</ValueList>)x"},
    {"\t\t\t", R"x(<CategoryList>)x"},
    {"\t\t\t\t", R"x(<CategoryItem ID="IDC_DI" TextId="IDT_CATEGORY_DI">)x"},
    {"\t\t\t\t\t", R"x(<InfoText TextId="IDT_INFO_DI"/>)x"},
    {"\t\t\t\t", R"x(</CategoryItem>)x"},
    {"\t\t\t\t", R"x(<CategoryItem ID="IDC_DO" TextId="IDT_CATEGORY_DO">)x"},
    {"\t\t\t\t\t", R"x(<InfoText TextId="IDT_INFO_DO"/>)x"},
    {"\t\t\t\t", R"x(</CategoryItem>)x"},
    {"\t\t\t", R"x(</CategoryList>)x"},
    {"\t\t\t", R"x(<ExternalTextList>)x"},
    {"\t\t\t\t", R"x(<PrimaryLanguage>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_INFO_Device" Value="Varnel Gateways"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_NAME_DAP1" Value="LORAWANNODEDevice"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_INFO_DAP1" Value="Profinet LoRaWAN Adapter"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_SUBSLOT_1" Value="Subslot 1"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_SUBSLOT_Interface" Value="Interface"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_SUBSLOT_Port1" Value="Port 1"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_SUBSLOT_Port2" Value="Port 2"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_RECORD_NAME_Head" Value="Parameters of head module"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_REF_Power" Value="Percent power"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_NAME_VS1" Value="Submodule V1"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_INFO_VS1" Value="Description of submodule V1"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_NAME_IS" Value="I"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_NAME_PS1" Value="P1"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_NAME_PS2" Value="P2"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_NAME_M1" Value="Module"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_INFO_M1" Value="device LORAWANNODE"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_NAME_FAP" Value="FAP for LORAWANNODE"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_INFO_FAP" Value="Description of FAP for LORAWANNODE"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_RECORD_NAME_SlotCluster" Value="Parameters of the FAP"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_REF_SlotClusterBegin" Value="Beginning of slot cluster"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_NAME_M_PB1" Value="LORAWANNODE Device "/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_INFO_M_PB1" Value="Description of LORAWANNODE"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_NAME_S_PB1" Value="Module of a LORAWANNODE"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_INFO_S_PB1" Value="Description of module of a LORAWANNODE"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_PB_Input" Value="Digital input LORAWANNODE"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_PB_InputBit0" Value="Digital input bit LORAWANNODE"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_NAME_S1" Value="Submodule 1"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_INFO_S1" Value="Description of submodule 1"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_Input_1" Value="Input byte"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_Output_1" Value="Output word"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_CATEGORY_DI" Value="Digital Input"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_INFO_DI" Value="Description of digital input"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_CATEGORY_DO" Value="Digital output"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_INFO_DO" Value="Description of digital output"/>)x"},
    {"\t\t\t\t\t", R"x(<Text TextId="IDT_NAME_M1_IDT_REF_channel" Value="Canale x"/>)x"},
    {"                    ",
     R"x(<Text TextId="IDT_REF_reaction_to_cpu_stop" Value="Reaction to CPU STOP"/>)x"},
    {"                    ", R"x(<Text TextId="IDT_NAME_M1_Base_Parameters" Value="Base Parameters"/>)x"},
    {"                    ",
     R"x(<Text Value="Output substitute value" TextId="IDT_ASSIGN_do_set_substitude_values"/>)x"},
    {"\t\t\t\t\t", R"x(<Text Value="Keep last value" TextId="IDT_ASSIGN_do_values_will_hold"/>)x"},
    {"\t\t\t\t\t", R"x(<Text Value="Continue operation" TextId="IDT_ASSIGN_do_continue_counting"/>)x"},
    {"\t\t\t\t", R"x(</PrimaryLanguage>)x"},
    {"\t\t\t", R"x(</ExternalTextList>)x"},
    {"\t\t", R"x(</ApplicationProcess>)x"},
    {"\t", R"x(</ProfileBody>)x"},
    {"", R"x(</ISO15745Profile>)x"},
};

// Default namespace of the root element built for entry 3, also used at the start of its schema
// location.
const char* const kProfileNamespace = "http://www.profibus.com/GSDML/2003/11/DeviceProfile";
// The XML Schema instance namespace, bound to the xsi prefix so that xsi:schemaLocation can be
// written.
const char* const kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";

// The text as an attribute value in double quotes; tab and line breaks as
// references, which read back as themselves.
std::string Attribute_Text(const std::string& s) {
  // Escapes with EscapeMarkup first, then turns any tab, line feed or carriage return left in its
  // output into a decimal character reference.
  std::string out;
  for (const char c : EscapeMarkup(s)) {
    // int(c) gives 9, 10 or 13, so "A\tB" becomes "A&#9;B"; an XML parser would otherwise read a
    // raw tab or line break inside an attribute back as a blank.
    if (c == '\t' || c == '\n' || c == '\r') out += "&#" + std::to_string(int(c)) + ";";
    else out += c;
  }
  return out;
}

// `number` is the 1-based position in kLines, and only positions with a null text reach this
// function. Entries 3, 26 and 76 have their own cases, and every other number, entry 77 included,
// falls to the output item, so a new null entry needs a case of its own.
std::string Built_Line(int number, const TProfinet_Params& p) {
  switch (number) {
    case 3:
      // The root element with the default namespace, the xsi binding and a schema location
      // relative to the file; its closing tag is the last entry of kLines.
      return std::string("<ISO15745Profile xmlns=\"") + kProfileNamespace + "\" xmlns:xsi=\"" +
             kSchemaInstance + "\" xsi:schemaLocation=\"" + kProfileNamespace +
             " ..\\xsd\\GSDML-DeviceProfile-v2.31.xsd\">";
    case 26: {
      // The station name as entered, escaped for an attribute, goes into ImplementationType.
      const std::string name = Attribute_Text(p.PN_Station_Name);
      // A PROFINET station name is a DNS name: lower case only.
      const std::string dnsName = Attribute_Text(LowerCase(p.PN_Station_Name));
      // The access point element; its children and closing tag follow as fixed entries. Example:
      // station name "Gate_A" gives ImplementationType "Gate_A" and DNS_CompatibleName "gate_a".
      return "<DeviceAccessPointItem PNIO_Version=\"V2.3\" RequiredSchemaVersion=\"V2.25\" ID=\"IDD_1\" "
             "PhysicalSlots=\"0..4\" ModuleIdentNumber=\"0x00000001\" MinDeviceInterval=\"64\" "
             "ImplementationType=\"" +
             name + "\" DNS_CompatibleName=\"" + dnsName +
             "\" FixedInSlots=\"0\" ObjectUUID_LocalIndex=\"1\" MultipleWriteSupported=\"true\" "
             "MaxSupportedRecordSize=\"8192\" ParameterizationSpeedupSupported=\"true\" "
             "PowerOnToCommReady=\"350\" "
             "DeviceAccessSupported=\"true\" SharedDeviceSupported=\"true\" CheckDeviceID_Allowed=\"false\" "
             "NameOfStationNotTransferable=\"true\">";
    }
    case 76:
      // The input length comes from PN_Input_Len, which Load_PROFINET_Params holds to 0..1438 when
      // it reads a file.
      return "<Input> <DataItem DataType=\"OctetString\" Length=\"" + std::to_string(p.PN_Input_Len) +
             "\" TextId=\"IDT_Input_1\"/> </Input>";
    default:
      // The output length comes from PN_Output_Len; the same text is returned for any unmatched
      // number.
      return "<Output><DataItem DataType=\"OctetString\" Length=\"" + std::to_string(p.PN_Output_Len) +
             "\" TextId=\"IDT_Output_1\"/></Output>";
  }
}

}  // namespace

bool Load_PROFINET_Params(const std::string& path, TProfinet_Params& params, std::string& error) {
  // Starts from the type's defaults, so a parameter file that does not load leaves the lengths at
  // those defaults.
  params = TProfinet_Params{};
  params.PN_Station_Name.clear();
  TParGen_Values v;
  const ParGenLoadResult r = Read_ParGen_File(path, v, error);
  // Only an unreadable file is an error; any other result that is not Loaded keeps the defaults
  // and still returns true.
  if (r == ParGenLoadResult::Unreadable) return false;
  if (r == ParGenLoadResult::Loaded) {
    // The access point carries at most 1440 bytes each way, one of them the
    // data's status byte and one the other direction's: 1438 bytes of data.
    params.PN_Output_Len = std::clamp(StrToIntDef(v.Text("PROFINET_NB_IN"), 1438), 0, 1438);
    params.PN_Input_Len = std::clamp(StrToIntDef(v.Text("PROFINET_NB_OUT"), 1438), 0, 1438);
    params.PN_Station_Name = v.Text("PROFINET_NAME_STA");
  }
  // A name that is empty or only blanks becomes "SERIAL", so entry 26 never writes an empty
  // ImplementationType or DNS name.
  if (Trim(params.PN_Station_Name).empty()) params.PN_Station_Name = "SERIAL";
  return true;
}

std::vector<std::string> GSDML_Lines(const TProfinet_Params& params) {
  std::vector<std::string> lines;
  int number = 0;
  // Counting before use keeps `number` equal to the 1-based position that Built_Line switches on;
  // inserting or removing entries shifts every later position, so the cases there must move with
  // them.
  for (const TLine& l : kLines) {
    ++number;
    lines.push_back(l.indent + (l.text ? std::string(l.text) : Built_Line(number, params)));
  }
  return lines;
}

bool Write_GSDML_File(const std::string& projectDir, const std::string& path, std::string& error) {
  TProfinet_Params params;
  if (!Load_PROFINET_Params(Path_Join(projectDir, Project_File_Names[kFile_ParGen]), params, error))
    return false;
  // A UTF-8 byte order mark, matching the encoding named in the XML declaration; the lines are
  // written in UTF-8 with no code page conversion.
  std::string text = "\xEF\xBB\xBF";
  for (const std::string& line : GSDML_Lines(params)) text += line + "\r\n";
  // The whole text is written in one call, and `error` receives the writer's message on failure.
  return plat::WriteFileAtomic(path, text, error);
}

// `name` is the file name without a folder.
void Create_GSDML_File(const std::string& name) {
  TSaveDialog dialog(nullptr);
  dialog.InitialDir = App_State.Project_Dir;
  // The filter pattern is the name itself, so the dialog lists only files with exactly that name.
  dialog.Filter = "PROFINET XML (*.xml)|" + name;
  dialog.FileName = name;
  if (!dialog.Execute()) return;
  // Only the folder of the chosen path is kept and the file name is always `name`: choosing
  // "other.xml" in folder D writes `name` in D.
  const std::string path = Path_Join(std::filesystem::path(dialog.FileName).parent_path().string(), name);
  // The overwrite question refers to that final path, not to the path picked in the dialog.
  if (plat::FileExists(path) &&
      MessageDlg(Lang_Text(profinet_file_name_ids::Ask_Overwrite_File), mtConfirmation, mbYesNo) != mrYes)
    return;
  std::string error;
  // The parameters come from the open project's folder in App_State, while the file goes to the
  // folder the user chose.
  if (!Write_GSDML_File(App_State.Project_Dir, path, error)) MessageDlg(error, mtError, mbOK);
}
