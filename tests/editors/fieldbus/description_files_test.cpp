// The PROFIBUS GSD and PROFINET GSDML writers and the GSDML file-name dialog:
// the files for given ParGen.xml values, line by line and byte by byte, and
// the main window's routines with their save dialog and questions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/text_table.h"
#include "controls/buttons/face_button.h"
#include "controls/grid/model/number_text.h"
#include "editors/fieldbus/profibus_gsd.h"
#include "editors/fieldbus/profinet_file_name_dialog.h"
#include "editors/fieldbus/profinet_gsdml.h"
#include "platform/core/clock.h"
#include "platform/core/files.h"
#include "platform/core/text_file.h"
#include "platform/core/xml.h"
#include "platform/gfx/keys.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/test_hooks.h"
#include "tests/support/project_window.h"

namespace {

using V = std::vector<std::string>;

class DescriptionFiles : public ProjectWindowTest {
 protected:
  // ParGen.xml with the given elements under its root.
  void ParGen(const std::string& elements) { Write(kFile_ParGen, "<ParGen>" + elements + "</ParGen>"); }
  static std::string Nth(const V& lines, size_t n) { return n <= lines.size() ? lines[n - 1] : "(none)"; }
  static size_t Find(const V& lines, const std::string& line) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == line) return i + 1;
    return 0;
  }
  // Answers the save dialogs with `answer`, or Cancel while `choose` is off,
  // and keeps what they were asked.
  struct SaveDialogs {
    std::string answer;
    bool choose = true;
    std::vector<plat::FileDialogCall> calls;
    plat::FileDialogHook hook{[this](const plat::FileDialogCall& c, std::string& name) {
      calls.push_back(c);
      name = answer;
      return choose;
    }};
  };
};

// The lines between two lines (both left out).
V Between(const V& lines, const std::string& from, const std::string& to) {
  V out;
  bool in = false;
  for (const std::string& l : lines) {
    if (l == to && in) return out;
    if (in) out.push_back(l);
    if (l == from) in = true;
  }
  return out;
}

}  // namespace

// The project's lengths are the PROFINET side's; a DP slave takes at most
// 244 bytes each way, so the file claims no more (a configurator refuses it).
TEST_F(DescriptionFiles, GsdOfAProjectHoldsTheLengthsToWhatDPAllows) {
  ParGen("<PROFINET_NB_IN>1438</PROFINET_NB_IN><PROFINET_NB_OUT>-5</PROFINET_NB_OUT>");
  std::string err;
  ASSERT_TRUE(Write_Project_GSD_File(dir.path().string(), (dir / "a.gsd").string(), err)) << err;
  const V lines = plat::SplitLines(Read(dir / "a.gsd"));
  EXPECT_NE(Find(lines, "Max_Input_Len=0"), 0u);
  EXPECT_NE(Find(lines, "Max_Output_Len=244"), 0u);
  EXPECT_NE(Find(lines, "Max_Data_Len=244"), 0u);
  EXPECT_NE(Find(lines, "Max_Module=4"), 0u);
  EXPECT_NE(Find(lines, "Module=\"DO  (PORT4)    \" 0x82,0x33,0x00,0x04"), 0u);
  int in = 0, out = 0;
  ASSERT_TRUE(Read_GSD_Lengths((dir / "ParGen.xml").string(), in, out, err)) << err;
  EXPECT_EQ(in, 0);
  EXPECT_EQ(out, 244);
}

TEST_F(DescriptionFiles, GsdOfTwoFullDirectionsHas8ModulesAndSlots) {
  ParGen("<PROFINET_NB_IN>244</PROFINET_NB_IN><PROFINET_NB_OUT>1438</PROFINET_NB_OUT>");
  std::string err;
  ASSERT_TRUE(Write_Project_GSD_File(dir.path().string(), (dir / "a.gsd").string(), err)) << err;
  const std::string bytes = Read(dir / "a.gsd");
  // Every line ends in CR LF, and the text is plain ASCII, the same in Windows-1252.
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_EQ(bytes[i - 1], '\r') << i;
    }
    ASSERT_LT(static_cast<unsigned char>(bytes[i]), 0x80u) << i;
  }
  const V lines = plat::SplitLines(bytes);
  EXPECT_EQ(Find(lines, "Max_Module=8"), Find(lines, "Modular_Station=1") + 1);
  EXPECT_NE(Find(lines, "Max_Input_Len=244"), 0u);
  EXPECT_NE(Find(lines, "Max_Output_Len=244"), 0u);
  EXPECT_NE(Find(lines, "Max_Data_Len=488"), 0u);
  const size_t m1 = Find(lines, "Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01");
  ASSERT_NE(m1, 0u);
  EXPECT_EQ(V(lines.begin() + long(m1), lines.begin() + long(m1) + 2), (V{"1", "EndModule"}));
  EXPECT_NE(Find(lines, "Module=\"DI  (PORT3)    \" 0x42,0x3F,0x00,0x03"), 0u);
  EXPECT_EQ(Find(lines, "Module=\"DI  (PORT4)    \" 0x42,0x33,0x00,0x04"), m1 + 3 * 3);
  EXPECT_EQ(Find(lines, "Module=\"DO  (PORT5)    \" 0x82,0x3F,0x00,0x05"), m1 + 4 * 3);
  EXPECT_EQ(Find(lines, "Module=\"DO  (PORT8)    \" 0x82,0x33,0x00,0x08"), m1 + 7 * 3);
  const V slots = Between(lines, "SlotDefinition", "EndSlotDefinition");
  ASSERT_EQ(slots.size(), 8u);
  EXPECT_EQ(slots.front(), "Slot(1) = \"Slot 1\" 1 1");
  EXPECT_EQ(slots.back(), "Slot(8) = \"Slot 8\" 8 8");
  EXPECT_EQ(V(lines.end() - 5, lines.end()), (V{"EndSlotDefinition", "", "", "", ""}));
}

TEST_F(DescriptionFiles, GsdHeaderBoxAndBanners) {
  const V lines = GSD_Lines(0, 0);
  EXPECT_EQ(Nth(lines, 1), ";");
  for (size_t n = 2; n <= 21; ++n) {
    EXPECT_EQ(Nth(lines, n).size(), 85u) << n;
    if (n >= 3 && n <= 20) {
      EXPECT_EQ(Nth(lines, n).substr(0, 2) + Nth(lines, n).back(), ";**") << n;
    }
  }
  EXPECT_EQ(Nth(lines, 5).substr(0, 13), ";* Vendor:   ");
  EXPECT_EQ(Nth(lines, 9).substr(0, 20), ";*           Tel. : ");
  EXPECT_EQ(Nth(lines, 15),
            ";* Function:       PROFIBUS Slave / LoRaWAN - Converter                             *");
  EXPECT_EQ(Nth(lines, 18),
            ";* Order Number : KD52M07                                                           *");
  EXPECT_EQ(Nth(lines, 21), ";" + std::string(84, '*'));
  EXPECT_EQ(V(lines.begin() + 21, lines.begin() + 30),
            (V{"", "", "#Profibus_DP", "", "", ";" + std::string(84, '='),
               ";==== Prm-Text-Def-List " + std::string(61, '='), ";" + std::string(84, '='), ""}));
  const std::pair<const char*, size_t> banners[] = {
      {"Ext-User-Prm-Data-Def-List", 86}, {"General DP Keywords", 86}, {"Supported baudrates", 79},
      {"Slave specific values", 79},      {"User-Prm-Data", 79},       {"Modulstatus", 79},
      {"Module-Definition-List", 79}};
  for (const auto& [title, width] : banners) {
    const std::string t = ";==== " + std::string(title) + " ";
    const size_t at = Find(lines, t + std::string(width - t.size(), '='));
    ASSERT_NE(at, 0u) << title;
    EXPECT_EQ(Nth(lines, at - 1), ";" + std::string(width - 1, '=')) << title;
    EXPECT_EQ(Nth(lines, at + 1), Nth(lines, at - 1)) << title;
    EXPECT_EQ(Nth(lines, at + 2), "") << title;
  }
  // The seventh parameter block ends the list with two empty lines.
  const size_t last = Find(lines, "Unsigned16 0 0-65535");
  EXPECT_EQ(V(lines.begin() + long(last), lines.begin() + long(last) + 3), (V{"EndExtUserPrmData", "", ""}));
}

TEST_F(DescriptionFiles, GsdModulesFollowTheLengths) {
  struct Case {
    int in, out;
    V modules;  // the module lines
    const char* inputLine;
  };
  const Case cases[] = {
      {64, 0, {"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01"}, "Max_Input_Len=64"},
      {65,
       0,
       {"Module=\"DI  (PORT1)    \" 0x42,0x3F,0x00,0x01", "Module=\"DI  (PORT2)    \" 0x42,0x00,0x00,0x02"},
       "Max_Input_Len=65"},
      {0, 10, {"Module=\"DO  (PORT1)    \" 0x82,0x09,0x00,0x01"}, "Max_Input_Len=0"},
      {-5, 0, {}, "Max_Input_Len=-5"},
      {0, 0, {}, "Max_Input_Len=0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.in) + "/" + std::to_string(c.out));
    const V lines = GSD_Lines(c.in, c.out);
    V modules;
    for (const std::string& l : lines)
      if (l.rfind("Module=", 0) == 0) modules.push_back(l);
    EXPECT_EQ(modules, c.modules);
    EXPECT_NE(Find(lines, c.inputLine), 0u);
    EXPECT_NE(Find(lines, "Max_Module=" + std::to_string(c.modules.size())), 0u);
    EXPECT_EQ(Between(lines, "SlotDefinition", "EndSlotDefinition").size(), c.modules.size());
  }
  // No module at all: the slot definition is empty.
  const V none = GSD_Lines(0, 0);
  EXPECT_EQ(Find(none, "EndSlotDefinition"), Find(none, "SlotDefinition") + 1);
}

TEST_F(DescriptionFiles, GsdLengthsMissingOrNotNumbersAreZero) {
  ParGen("<PROFINET_NB_IN>abc</PROFINET_NB_IN>");
  int in = 7, out = 7;
  std::string err;
  ASSERT_TRUE(Read_GSD_Lengths((dir / "ParGen.xml").string(), in, out, err));
  EXPECT_EQ(in, 0);
  EXPECT_EQ(out, 0);
  ParGen("<PROFINET_NB_IN>$20</PROFINET_NB_IN><PROFINET_NB_OUT>5</PROFINET_NB_OUT>");
  ASSERT_TRUE(Read_GSD_Lengths((dir / "ParGen.xml").string(), in, out, err));
  EXPECT_EQ(in, 5);
  EXPECT_EQ(out, 32);
}

TEST_F(DescriptionFiles, GsdFileNameGetsItsEnding) {
  const std::pair<const char*, const char*> cases[] = {{"Plant.GSD", "Plant.GSD"},
                                                       {"plant", "plant.gsd"},
                                                       {"a.gsd.txt", "a.gsd.txt.gsd"},
                                                       {"a.gsd.gsd", "a.gsd.gsd.gsd"}};
  for (const auto& [chosen, name] : cases) EXPECT_EQ(GSD_File_Name(chosen), name) << chosen;
}

TEST_F(DescriptionFiles, CreateGsdAsksForTheFileAndBeforeReplacingOne) {
  {
    // Without general parameters: the message, and no dialog.
    plat::MessageBoxRecorder boxes;
    Create_GSD_File();
    EXPECT_EQ(boxes.Texts(),
              V{"Error! Please set the Set Communication Parameter before to create the GSD file"});
    std::string err;
    EXPECT_FALSE(Write_Project_GSD_File(dir.path().string(), (dir / "b.gsd").string(), err));
    EXPECT_EQ(err, Lang_Text(1104));
    EXPECT_FALSE(plat::FileExists(dir / "b.gsd"));
  }
  SaveDialogs dialogs;
  {
    // A damaged ParGen.xml: the parser's message, and no dialog.
    Write(kFile_ParGen, "<ParGen><PROFINET_NB_OUT>");
    plat::MessageBoxRecorder boxes;
    Create_GSD_File();
    ASSERT_EQ(boxes.Calls.size(), 1u);
    EXPECT_EQ(boxes.Calls[0].Type, mtError);
    EXPECT_TRUE(dialogs.calls.empty());
  }
  ParGen("<PROFINET_NB_OUT>64</PROFINET_NB_OUT>");
  std::string& answer = dialogs.answer;
  bool& choose = dialogs.choose;
  const std::vector<plat::FileDialogCall>& calls = dialogs.calls;
  answer = (dir / "Plant").string();
  plat::MessageBoxRecorder boxes({mrNo});
  Create_GSD_File();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].Save);
  EXPECT_EQ(calls[0].InitialDir, dir.path().string());
  EXPECT_EQ(calls[0].Filter, "Generic Station Description (*.gsd)|*.gsd");
  const std::string written = Read(dir / "Plant.gsd");
  EXPECT_NE(written.find("Max_Input_Len=64\r\n"), std::string::npos);
  EXPECT_TRUE(boxes.Calls.empty());

  // The file exists: No keeps it, Yes replaces it.
  ParGen("<PROFINET_NB_OUT>65</PROFINET_NB_OUT>");
  answer = (dir / "Plant.gsd").string();
  Create_GSD_File();
  EXPECT_EQ(boxes.Texts(), V{"File already exists! Do you want to overwrite the file?"});
  EXPECT_EQ(boxes.Calls[0].Buttons, mbYesNo);
  EXPECT_EQ(Read(dir / "Plant.gsd"), written);
  boxes.Answers = {mrYes};
  Create_GSD_File();
  EXPECT_NE(Read(dir / "Plant.gsd").find("Max_Input_Len=65\r\n"), std::string::npos);

  // Cancel writes nothing; a folder that is not there is reported.
  choose = false;
  answer = (dir / "other").string();
  Create_GSD_File();
  EXPECT_FALSE(plat::FileExists(dir / "other.gsd"));
  choose = true;
  answer = (dir / "missing" / "x.gsd").string();
  boxes.Calls.clear();
  Create_GSD_File();
  ASSERT_EQ(boxes.Calls.size(), 1u);
  EXPECT_EQ(boxes.Calls[0].Type, mtError);
}

namespace {

// The GSDML file as the device tools expect it: indentation as counts of tabs
// (T) and blanks (S), left to right; null texts stand for the lines built from
// the parameters.
struct Expected {
  const char* indent;
  const char* text;
};

const Expected kGsdml[] = {
    {"none", R"x(<?xml version="1.0" encoding="UTF-8"?>)x"},
    {"none", R"x(<!-- A fieldbus integration example. -->)x"},
    {"none", nullptr},
    {"1T", R"x(<ProfileHeader>)x"},
    {"2T", R"x(<ProfileIdentification>PROFINET Device Profile</ProfileIdentification>)x"},
    {"2T", R"x(<ProfileRevision>1.00</ProfileRevision>)x"},
    {"2T", R"x(<ProfileName>Device Profile for PROFINET Devices</ProfileName>)x"},
    {"2T", R"x(<ProfileSource>PROFIBUS Nutzerorganisation e. V. (PNO)</ProfileSource>)x"},
    {"2T", R"x(<ProfileClassID>Device</ProfileClassID>)x"},
    {"2T", R"x(<ISO15745Reference>)x"},
    {"3T", R"x(<ISO15745Part>4</ISO15745Part>)x"},
    {"3T", R"x(<ISO15745Edition>1</ISO15745Edition>)x"},
    {"3T", R"x(<ProfileTechnology>GSDML</ProfileTechnology>)x"},
    {"2T", R"x(</ISO15745Reference>)x"},
    {"1T", R"x(</ProfileHeader>)x"},
    {"1T", R"x(<ProfileBody>)x"},
    {"2T", R"x(<DeviceIdentity VendorID="0x3B72" DeviceID="0x0C65">)x"},
    {"3T", R"x(<InfoText TextId="IDT_INFO_Device"/>)x"},
    {"3T", R"x(<VendorName Value="Varnel"/>)x"},
    {"2T", R"x(</DeviceIdentity>)x"},
    {"2T", R"x(<DeviceFunction>)x"},
    {"3T", R"x(<Family MainFamily="Gateway" ProductFamily="KD52M09"/>)x"},
    {"2T", R"x(</DeviceFunction>)x"},
    {"2T", R"x(<ApplicationProcess>)x"},
    {"3T", R"x(<DeviceAccessPointList>)x"},
    {"3T 2S", nullptr},
    {"5T", R"x(<ModuleInfo>)x"},
    {"6T", R"x(<Name TextId="IDT_NAME_DAP1"/>)x"},
    {"6T", R"x(<InfoText TextId="IDT_INFO_DAP1"/>)x"},
    {"6T", R"x(<VendorName Value="Varnel"/>)x"},
    {"6T", R"x(<OrderNumber Value="KD52M09"/>)x"},
    {"5T", R"x(</ModuleInfo>)x"},
    {"5T", R"x(<SubslotList>)x"},
    {"6T", R"x(<SubslotItem SubslotNumber="0" TextId="IDT_SUBSLOT_1"/>)x"},
    {"6T", R"x(<SubslotItem SubslotNumber="32768" TextId="IDT_SUBSLOT_Interface"/>)x"},
    {"6T", R"x(<SubslotItem SubslotNumber="32769" TextId="IDT_SUBSLOT_Port1"/>)x"},
    {"6T", R"x(<SubslotItem SubslotNumber="32770" TextId="IDT_SUBSLOT_Port2"/>)x"},
    {"5T", R"x(</SubslotList>)x"},
    {"5T", R"x(<IOConfigData MaxInputLength="1440" MaxOutputLength="1440" MaxDataLength="2880"/>)x"},
    {"5T", R"x(<UseableModules>)x"},
    {"6T", R"x(<ModuleItemRef ModuleItemTarget="IDM_1" FixedInSlots="1"/>)x"},
    {"5T", R"x(</UseableModules>)x"},
    {"5T", R"x(<VirtualSubmoduleList>)x"},
    {"6T", R"x(<VirtualSubmoduleItem ID="IDS_V1" SubmoduleIdentNumber="0x00000000" >)x"},
    {"5T 4S", R"x(<IOData IOPS_Length="1" IOCS_Length="1"/>)x"},
    {"7T", R"x(<ModuleInfo>)x"},
    {"8T", R"x(<Name TextId="IDT_NAME_VS1"/>)x"},
    {"8T", R"x(<InfoText TextId="IDT_INFO_VS1"/>)x"},
    {"7T", R"x(</ModuleInfo>)x"},
    {"6T", R"x(</VirtualSubmoduleItem>)x"},
    {"5T", R"x(</VirtualSubmoduleList>)x"},
    {"5T", R"x(<SystemDefinedSubmoduleList>)x"},
    {"6T",
     R"x(<InterfaceSubmoduleItem ID="IDS_I" SubmoduleIdentNumber="0x00000001" SubslotNumber="32768" TextId="IDT_NAME_IS" SupportedRT_Classes="RT_CLASS_1" SupportedProtocols="SNMP;LLDP" SupportedMibs="MIB2">)x"},
    {"7T", R"x(<ApplicationRelations>)x"},
    {"8T", R"x(<TimingProperties SendClock="32" ReductionRatio="1 2 4 8 16 32 64 128 256 512"/>)x"},
    {"7T", R"x(</ApplicationRelations>)x"},
    {"6T", R"x(</InterfaceSubmoduleItem>)x"},
    {"6T",
     R"x(<PortSubmoduleItem ID="IDS_P1" SubmoduleIdentNumber="0x00000002" SubslotNumber="32769" TextId="IDT_NAME_PS1" MaxPortRxDelay="350" MaxPortTxDelay="160"/>)x"},
    {"6T",
     R"x(<PortSubmoduleItem ID="IDS_P2" SubmoduleIdentNumber="0x00000002" SubslotNumber="32770" TextId="IDT_NAME_PS2" MaxPortRxDelay="350" MaxPortTxDelay="160"/>)x"},
    {"5T", R"x(</SystemDefinedSubmoduleList>)x"},
    {"5T",
     R"x(<!-- This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters). -->)x"},
    {"5T", R"x(<!-- FieldbusIntegrationSlots MaxSupported="127" Range="100..9999"/-->)x"},
    {"4T", R"x(</DeviceAccessPointItem>)x"},
    {"3T", R"x(</DeviceAccessPointList>)x"},
    {"3T", R"x(<ModuleList>)x"},
    {"4T", R"x(<!-- The "normal" module carrying the FAP. -->)x"},
    {"4T", R"x(<ModuleItem ID="IDM_1" ModuleIdentNumber="0x00000001">)x"},
    {"5T", R"x(<ModuleInfo>)x"},
    {"6T", R"x(<Name TextId="IDT_NAME_M1"/>)x"},
    {"6T", R"x(<InfoText TextId="IDT_INFO_M1"/>)x"},
    {"6T", R"x(<OrderNumber Value="12345-0040-M"/>)x"},
    {"5T", R"x(</ModuleInfo>)x"},
    {"5T", R"x(<VirtualSubmoduleList>)x"},
    {"3T 2S 2T", R"x(<VirtualSubmoduleItem ID="IDM_1" SubmoduleIdentNumber="0x00000001" >)x"},
    {"3T 2S 2T 2S", R"x(<IOData IOPS_Length="1" IOCS_Length="1" >)x"},
    {"3S 3T 2S 2T 5S", nullptr},
    {"3T 2S 2T 5S", nullptr},
    {"3T 2S 2T 2S", R"x(</IOData>)x"},
    {"3T 2S 1T 3S 1T 2S", R"x(<RecordDataList>)x"},
    {"44S", R"x(<ParameterRecordDataItem Index="128" Length="2" >)x"},
    {"6T", R"x(<Name TextId="IDT_NAME_M1_IDT_REF_channel"/>)x"},
    {"48S", R"x(<Const ByteOffset="0" Data="0x00,0x00"/>)x"},
    {"48S",
     R"x(<Ref TextId="IDT_REF_reaction_to_cpu_stop" Visible="true" DataType="BitArea" ByteOffset="0" BitOffset="0" BitLength="2" DefaultValue="2" AllowedValues="0..2" ValueItemTarget="IDV_reaction_to_cpu_stop" ID="IDT_REF_reaction_to_cpu_stop" />)x"},
    {"47S", R"x(<MenuList>)x"},
    {"22S 3T 10S", R"x(<MenuItem ID="IDT_NAME_M1_IDT_REF_channel">)x"},
    {"7T", R"x(<Name TextId="IDT_NAME_M1_IDT_REF_channel"/>)x"},
    {"7T", R"x(<MenuRef MenuTarget="IDT_NAME_M1_Base_Parameters"/>)x"},
    {"6T 2S", R"x(</MenuItem>)x"},
    {"6T 2S", R"x(<MenuItem ID="IDT_NAME_M1_Base_Parameters">)x"},
    {"7T", R"x(<Name TextId="IDT_NAME_M1_Base_Parameters"/>)x"},
    {"7T", R"x(<ParameterRef ParameterTarget="IDT_REF_reaction_to_cpu_stop"/>)x"},
    {"6T 2S", R"x(</MenuItem>)x"},
    {"5T 7S", R"x(</MenuList>)x"},
    {"43S", R"x(</ParameterRecordDataItem>)x"},
    {"38S", R"x(</RecordDataList>)x"},
    {"3T 2S 1T 4S", R"x(<ModuleInfo>)x"},
    {"3T 2S 1T 2S 1T 2S", R"x(<Name TextId="IDT_NAME_M1"/>)x"},
    {"3T 2S 2T 4S", R"x(<InfoText TextId="IDT_INFO_M1"/>)x"},
    {"1T 3S 2T 2S 1T 2S", R"x(</ModuleInfo>)x"},
    {"2T 5S 2T", R"x(</VirtualSubmoduleItem>)x"},
    {"5T", R"x(</VirtualSubmoduleList>)x"},
    {"4T", R"x(</ModuleItem>)x"},
    {"3T", R"x(</ModuleList>)x"},
    {"9S", R"x(<ValueList>)x"},
    {"4T 1S", R"x(<ValueItem ID="IDV_reaction_to_cpu_stop">)x"},
    {"5T", R"x(<Assignments>)x"},
    {"6T", R"x(<Assign TextId="IDT_ASSIGN_do_set_substitude_values" Content="0"/>)x"},
    {"6T", R"x(<Assign TextId="IDT_ASSIGN_do_values_will_hold" Content="1"/>)x"},
    {"6T", R"x(<Assign TextId="IDT_ASSIGN_do_continue_counting" Content="2"/>)x"},
    {"5T", R"x(</Assignments>)x"},
    {"3T 8S", R"x(</ValueItem>)x"},
    {"9S", R"x(</ValueList>)x"},
    {"3T", R"x(<CategoryList>)x"},
    {"4T", R"x(<CategoryItem ID="IDC_DI" TextId="IDT_CATEGORY_DI">)x"},
    {"5T", R"x(<InfoText TextId="IDT_INFO_DI"/>)x"},
    {"4T", R"x(</CategoryItem>)x"},
    {"4T", R"x(<CategoryItem ID="IDC_DO" TextId="IDT_CATEGORY_DO">)x"},
    {"5T", R"x(<InfoText TextId="IDT_INFO_DO"/>)x"},
    {"4T", R"x(</CategoryItem>)x"},
    {"3T", R"x(</CategoryList>)x"},
    {"3T", R"x(<ExternalTextList>)x"},
    {"4T", R"x(<PrimaryLanguage>)x"},
    {"5T", R"x(<Text TextId="IDT_INFO_Device" Value="Varnel Gateways"/>)x"},
    {"5T", R"x(<Text TextId="IDT_NAME_DAP1" Value="LORAWANNODEDevice"/>)x"},
    {"5T", R"x(<Text TextId="IDT_INFO_DAP1" Value="Profinet LoRaWAN Adapter"/>)x"},
    {"5T", R"x(<Text TextId="IDT_SUBSLOT_1" Value="Subslot 1"/>)x"},
    {"5T", R"x(<Text TextId="IDT_SUBSLOT_Interface" Value="Interface"/>)x"},
    {"5T", R"x(<Text TextId="IDT_SUBSLOT_Port1" Value="Port 1"/>)x"},
    {"5T", R"x(<Text TextId="IDT_SUBSLOT_Port2" Value="Port 2"/>)x"},
    {"5T", R"x(<Text TextId="IDT_RECORD_NAME_Head" Value="Parameters of head module"/>)x"},
    {"5T", R"x(<Text TextId="IDT_REF_Power" Value="Percent power"/>)x"},
    {"5T", R"x(<Text TextId="IDT_NAME_VS1" Value="Submodule V1"/>)x"},
    {"5T", R"x(<Text TextId="IDT_INFO_VS1" Value="Description of submodule V1"/>)x"},
    {"5T", R"x(<Text TextId="IDT_NAME_IS" Value="I"/>)x"},
    {"5T", R"x(<Text TextId="IDT_NAME_PS1" Value="P1"/>)x"},
    {"5T", R"x(<Text TextId="IDT_NAME_PS2" Value="P2"/>)x"},
    {"5T", R"x(<Text TextId="IDT_NAME_M1" Value="Module"/>)x"},
    {"5T", R"x(<Text TextId="IDT_INFO_M1" Value="device LORAWANNODE"/>)x"},
    {"5T", R"x(<Text TextId="IDT_NAME_FAP" Value="FAP for LORAWANNODE"/>)x"},
    {"5T", R"x(<Text TextId="IDT_INFO_FAP" Value="Description of FAP for LORAWANNODE"/>)x"},
    {"5T", R"x(<Text TextId="IDT_RECORD_NAME_SlotCluster" Value="Parameters of the FAP"/>)x"},
    {"5T", R"x(<Text TextId="IDT_REF_SlotClusterBegin" Value="Beginning of slot cluster"/>)x"},
    {"5T", R"x(<Text TextId="IDT_NAME_M_PB1" Value="LORAWANNODE Device "/>)x"},
    {"5T", R"x(<Text TextId="IDT_INFO_M_PB1" Value="Description of LORAWANNODE"/>)x"},
    {"5T", R"x(<Text TextId="IDT_NAME_S_PB1" Value="Module of a LORAWANNODE"/>)x"},
    {"5T", R"x(<Text TextId="IDT_INFO_S_PB1" Value="Description of module of a LORAWANNODE"/>)x"},
    {"5T", R"x(<Text TextId="IDT_PB_Input" Value="Digital input LORAWANNODE"/>)x"},
    {"5T", R"x(<Text TextId="IDT_PB_InputBit0" Value="Digital input bit LORAWANNODE"/>)x"},
    {"5T", R"x(<Text TextId="IDT_NAME_S1" Value="Submodule 1"/>)x"},
    {"5T", R"x(<Text TextId="IDT_INFO_S1" Value="Description of submodule 1"/>)x"},
    {"5T", R"x(<Text TextId="IDT_Input_1" Value="Input byte"/>)x"},
    {"5T", R"x(<Text TextId="IDT_Output_1" Value="Output word"/>)x"},
    {"5T", R"x(<Text TextId="IDT_CATEGORY_DI" Value="Digital Input"/>)x"},
    {"5T", R"x(<Text TextId="IDT_INFO_DI" Value="Description of digital input"/>)x"},
    {"5T", R"x(<Text TextId="IDT_CATEGORY_DO" Value="Digital output"/>)x"},
    {"5T", R"x(<Text TextId="IDT_INFO_DO" Value="Description of digital output"/>)x"},
    {"5T", R"x(<Text TextId="IDT_NAME_M1_IDT_REF_channel" Value="Canale x"/>)x"},
    {"20S", R"x(<Text TextId="IDT_REF_reaction_to_cpu_stop" Value="Reaction to CPU STOP"/>)x"},
    {"20S", R"x(<Text TextId="IDT_NAME_M1_Base_Parameters" Value="Base Parameters"/>)x"},
    {"20S", R"x(<Text Value="Output substitute value" TextId="IDT_ASSIGN_do_set_substitude_values"/>)x"},
    {"5T", R"x(<Text Value="Keep last value" TextId="IDT_ASSIGN_do_values_will_hold"/>)x"},
    {"5T", R"x(<Text Value="Continue operation" TextId="IDT_ASSIGN_do_continue_counting"/>)x"},
    {"4T", R"x(</PrimaryLanguage>)x"},
    {"3T", R"x(</ExternalTextList>)x"},
    {"2T", R"x(</ApplicationProcess>)x"},
    {"1T", R"x(</ProfileBody>)x"},
    {"none", R"x(</ISO15745Profile>)x"},
};

std::string Indent(const std::string& code) {
  std::string out;
  size_t at = 0;
  while (at < code.size()) {
    const size_t end = code.find(' ', at);
    const std::string part = code.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? code.size() : end + 1;
    if (part == "none") continue;
    out.append(size_t(std::stoi(part)), part.back() == 'T' ? '\t' : ' ');
  }
  return out;
}

}  // namespace

TEST_F(DescriptionFiles, GsdmlIsWrittenLineByLineWithTheLengthsAndStationName) {
  ParGen(
      "<PROFINET_NB_OUT>100</PROFINET_NB_OUT><PROFINET_NB_IN>200</PROFINET_NB_IN>"
      "<PROFINET_NAME_STA> Plc-1 </PROFINET_NAME_STA>");
  std::string err;
  const auto path = dir / "GSDML-V2.25-Varnel-_Sensor-20240305.xml";
  ASSERT_TRUE(Write_GSDML_File(dir.path().string(), path.string(), err)) << err;
  const std::string bytes = Read(path);
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (size_t i = 1; i < bytes.size(); ++i)
    if (bytes[i] == '\n') {
      ASSERT_EQ(bytes[i - 1], '\r') << i;
    }
  const V lines = plat::SplitLines(bytes.substr(3));
  ASSERT_EQ(lines.size(), std::size(kGsdml));
  const std::string ns = "http://www.profibus.com/GSDML/2003/11/DeviceProfile";
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string text = kGsdml[i].text ? kGsdml[i].text : "";
    if (i + 1 == 3)
      text = "<ISO15745Profile xmlns=\"" + ns +
             "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" " + "xsi:schemaLocation=\"" + ns +
             " ..\\xsd\\GSDML-DeviceProfile-v2.31.xsd\">";
    if (i + 1 == 26)
      text =
          "<DeviceAccessPointItem PNIO_Version=\"V2.3\" RequiredSchemaVersion=\"V2.25\" ID=\"IDD_1\" "
          "PhysicalSlots=\"0..4\" ModuleIdentNumber=\"0x00000001\" MinDeviceInterval=\"64\" "
          "ImplementationType=\" Plc-1 \" DNS_CompatibleName=\" plc-1 \" FixedInSlots=\"0\" "
          "ObjectUUID_LocalIndex=\"1\" MultipleWriteSupported=\"true\" MaxSupportedRecordSize=\"8192\" "
          "ParameterizationSpeedupSupported=\"true\" PowerOnToCommReady=\"350\" "
          "DeviceAccessSupported=\"true\" "
          "SharedDeviceSupported=\"true\" CheckDeviceID_Allowed=\"false\" "
          "NameOfStationNotTransferable=\"true\">";
    if (i + 1 == 76)
      text = "<Input> <DataItem DataType=\"OctetString\" Length=\"100\" TextId=\"IDT_Input_1\"/> </Input>";
    if (i + 1 == 77)
      text = "<Output><DataItem DataType=\"OctetString\" Length=\"200\" TextId=\"IDT_Output_1\"/></Output>";
    EXPECT_EQ(lines[i], Indent(kGsdml[i].indent) + text) << "line " << i + 1;
  }
  // The file is well-formed XML.
  plat::XmlDocument doc;
  EXPECT_TRUE(doc.LoadString(bytes.substr(3), err)) << err;
}

TEST_F(DescriptionFiles, GsdmlDefaultsAndTheStationNameEscaped) {
  TProfinet_Params p;
  std::string err;
  ASSERT_TRUE(Load_PROFINET_Params((dir / "ParGen.xml").string(), p, err));  // no file
  EXPECT_EQ(p.PN_Input_Len, 1438);
  EXPECT_EQ(p.PN_Output_Len, 1438);
  EXPECT_EQ(p.PN_Station_Name, "SERIAL");
  ParGen("<PROFINET_NB_IN>x</PROFINET_NB_IN><PROFINET_NAME_STA>   </PROFINET_NAME_STA>");
  ASSERT_TRUE(Load_PROFINET_Params((dir / "ParGen.xml").string(), p, err));
  EXPECT_EQ(p.PN_Output_Len, 1438);
  EXPECT_EQ(p.PN_Station_Name, "SERIAL");
  // The access point's 1440 bytes hold the data and two status bytes.
  ParGen("<PROFINET_NB_IN>1500</PROFINET_NB_IN><PROFINET_NB_OUT>-3</PROFINET_NB_OUT>");
  ASSERT_TRUE(Load_PROFINET_Params((dir / "ParGen.xml").string(), p, err));
  EXPECT_EQ(p.PN_Output_Len, 1438);
  EXPECT_EQ(p.PN_Input_Len, 0);
  ParGen("<PROFINET_NB_IN");
  EXPECT_FALSE(Load_PROFINET_Params((dir / "ParGen.xml").string(), p, err));
  EXPECT_FALSE(Write_GSDML_File(dir.path().string(), (dir / "g.xml").string(), err));
  EXPECT_FALSE(plat::FileExists(dir / "g.xml"));

  // A name with characters XML keeps for itself still gives a readable file
  // that names the station as typed.
  ParGen("<PROFINET_NAME_STA>A\"&lt;&amp;b</PROFINET_NAME_STA>");
  ASSERT_TRUE(Write_GSDML_File(dir.path().string(), (dir / "g.xml").string(), err)) << err;
  const std::string bytes = Read(dir / "g.xml");
  EXPECT_NE(bytes.find("ImplementationType=\"A&quot;&lt;&amp;b\" DNS_CompatibleName=\"a&quot;&lt;&amp;b\""),
            std::string::npos);
  plat::XmlDocument doc;
  ASSERT_TRUE(doc.LoadString(bytes.substr(3), err)) << err;
  const plat::XmlNode dap = doc.Root()
                                .child("ProfileBody")
                                .child("ApplicationProcess")
                                .child("DeviceAccessPointList")
                                .child("DeviceAccessPointItem");
  EXPECT_EQ(plat::AttrText(dap, "ImplementationType"), "A\"<&b");
  EXPECT_EQ(plat::AttrText(dap, "DNS_CompatibleName"), "a\"<&b");
}

TEST_F(DescriptionFiles, FileNameDialogComposesTheNameFromWhatIsTyped) {
  EXPECT_EQ(GSDML_Date_Part(EncodeDate(2024, 3, 5)), "-20240305.xml");
  EXPECT_EQ(GSDML_Date_Part(EncodeDate(2031, 12, 24)), "-20311224.xml");
  TFProfinetFileName f;
  f.DoCreate();
  const std::string date = GSDML_Date_Part(plat::Now());
  EXPECT_EQ(f.Caption(), "PROFINET XML File Name");
  EXPECT_EQ(f.L_SW_Code->Caption(), "KT52M18");
  EXPECT_EQ(f.L_XML_Fix1->Caption(), "GSDML-V2.25-Varnel-");
  EXPECT_EQ(f.L_XML_Fix2->Caption(), date);
  EXPECT_EQ(f.L_UsedPart->Left(), 179);
  EXPECT_EQ(f.L_XML_Fix2->Left(), 447);
  EXPECT_EQ(f.ClientWidth(), 540);
  const std::pair<const char*, std::string> cases[] = {
      {"Sensor", "GSDML-V2.25-Varnel-_Sensor" + date},
      {"_Sensor", "GSDML-V2.25-Varnel-_Sensor" + date},
      {"", "GSDML-V2.25-Varnel-" + date},  // two "-" in a row
      {"  ", "GSDML-V2.25-Varnel-" + date},
      {" a b", "GSDML-V2.25-Varnel-_ a b" + date},
  };
  // Replaces the user part by `typed` as a user does, then clicks OK.
  const auto typeAndConfirm = [&](const std::string& typed) {
    ProcessEvents();
    f.E_XML_User->SetFocus();
    f.E_XML_User->SelectAll();
    SimKey(f.E_XML_User, VK_DELETE);
    SimType(f.E_XML_User, typed);
    SimClick(f.Btn_OK, 5, 5);
  };
  for (const auto& [typed, name] : cases) {
    plat::ModalFormHook hook([&](TForm&) {
      typeAndConfirm(typed);
      return mrCancel;
    });
    EXPECT_EQ(f.ShowModal(), mrOk) << typed;
    EXPECT_EQ(f.Name_File_XML, name);
  }
  // A folder separator in the typed part is refused; the dialog stays open.
  for (const char* typed : {"a/b", "..\\x"}) {
    plat::MessageBoxRecorder boxes;
    bool stayed = false;
    plat::ModalFormHook hook([&](TForm&) {
      typeAndConfirm(typed);
      stayed = f.ModalResult() == mrNone;
      SimClick(f.Btn_Cancel, 5, 5);
      return mrOk;
    });
    EXPECT_EQ(f.ShowModal(), mrCancel) << typed;
    EXPECT_TRUE(stayed) << typed;
    ASSERT_EQ(boxes.Calls.size(), 1u) << typed;
    EXPECT_EQ(boxes.Calls[0].Text, "Error!! The User Part must not hold \"/\" or \"\\\"");
    EXPECT_EQ(boxes.Calls[0].Type, mtError);
  }
  f.E_XML_User->SetCaption(" a b");
  // Cancel leaves the name of the last OK; the typed part stays for the next show.
  plat::ModalFormHook hook([&](TForm&) {
    SimClick(f.Btn_Cancel, 5, 5);
    return mrOk;
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(f.E_XML_User->Caption(), " a b");
}

TEST_F(DescriptionFiles, CreateGsdmlWritesTheNameIntoTheChosenFolder) {
  const std::string name = "GSDML-V2.25-Varnel-_Sensor-20240305.xml";
  std::filesystem::create_directory(dir / "out");
  SaveDialogs dialogs;
  std::string& answer = dialogs.answer;
  bool& choose = dialogs.choose;
  const std::vector<plat::FileDialogCall>& calls = dialogs.calls;
  answer = (dir / "out" / "whatever.txt").string();
  plat::MessageBoxRecorder boxes({mrNo});
  Create_GSDML_File(name);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Filter, "PROFINET XML (*.xml)|" + name);
  EXPECT_EQ(calls[0].FileName, name);
  EXPECT_EQ(calls[0].InitialDir, dir.path().string());
  const std::string written = Read(dir / "out" / name);
  EXPECT_NE(written.find("Length=\"1438\""), std::string::npos);  // no ParGen.xml: the defaults
  // A station name is a DNS name: the default is written in lower case there.
  EXPECT_NE(written.find("ImplementationType=\"SERIAL\" DNS_CompatibleName=\"serial\""), std::string::npos);
  EXPECT_FALSE(plat::FileExists(dir / "out" / "whatever.txt"));
  EXPECT_TRUE(boxes.Calls.empty());

  ParGen("<PROFINET_NB_OUT>7</PROFINET_NB_OUT>");
  Create_GSDML_File(name);  // No
  EXPECT_EQ(boxes.Texts(), V{"File already exists! Do you want to overwrite the file?"});
  EXPECT_EQ(Read(dir / "out" / name), written);
  boxes.Answers = {mrYes};
  Create_GSDML_File(name);
  EXPECT_NE(Read(dir / "out" / name).find("Length=\"7\""), std::string::npos);
  choose = false;
  answer = (dir / "x.xml").string();
  Create_GSDML_File(name);
  EXPECT_FALSE(plat::FileExists(dir / name));
}
