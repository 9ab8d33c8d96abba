// The PROFIBUS GSD and PROFINET GSDML writers and the GSDML file-name dialog:
// one project's files byte for byte against the expected files, the rules for
// other ParGen.xml values, and the main window's routines with their save
// dialog and questions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/golden_file.h"
#include "tests/support/project_window.h"
#include "tests/support/xml_chars.h"

namespace {

using V = std::vector<std::string>;

class DescriptionFiles : public ProjectWindowTest {
 protected:
  // ParGen.xml with the given elements under its root.
  void ParGen(const std::string& elements) { Write(kFile_ParGen, "<ParGen>" + elements + "</ParGen>"); }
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

// A project with both directions beyond one module: the whole file, byte for
// byte (Windows-1252, CR LF), as the expected file holds it.
TEST_F(DescriptionFiles, GsdOfAProjectIsWrittenByteForByte) {
  ParGen("<PROFINET_NB_IN>244</PROFINET_NB_IN><PROFINET_NB_OUT>1438</PROFINET_NB_OUT>");
  std::string err;
  ASSERT_TRUE(Write_Project_GSD_File(dir.path().string(), (dir / "a.gsd").string(), err)) << err;
  EXPECT_TRUE(MatchesGoldenFile(Read(dir / "a.gsd"), "description_files/gateway.gsd"));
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

// A project with both lengths and a station name: the whole file, byte for
// byte (UTF-8 with a byte-order mark, CR LF), and well-formed XML.
TEST_F(DescriptionFiles, GsdmlOfAProjectIsWrittenByteForByte) {
  ParGen(
      "<PROFINET_NB_OUT>100</PROFINET_NB_OUT><PROFINET_NB_IN>200</PROFINET_NB_IN>"
      "<PROFINET_NAME_STA> Plc-1 </PROFINET_NAME_STA>");
  std::string err;
  const auto path = dir / "GSDML-V2.25-Varnel-_Sensor-20240305.xml";
  ASSERT_TRUE(Write_GSDML_File(dir.path().string(), path.string(), err)) << err;
  const std::string bytes = Read(path);
  EXPECT_TRUE(MatchesGoldenFile(bytes, "description_files/GSDML-V2.25-Varnel-_Sensor-20240305.xml"));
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

  // A control (from a file written by another tool) has no place in XML 1.0:
  // U+FFFD stands for it; a tab reads back as itself.
  ParGen("<PROFINET_NAME_STA>A&#1;&#9;b</PROFINET_NAME_STA>");
  ASSERT_TRUE(Write_GSDML_File(dir.path().string(), (dir / "g.xml").string(), err)) << err;
  const std::string withControl = Read(dir / "g.xml");
  EXPECT_EQ(NonXmlCharIn(withControl), "");
  ASSERT_TRUE(doc.LoadString(withControl.substr(3), err)) << err;
  EXPECT_EQ(plat::AttrText(doc.Root()
                               .child("ProfileBody")
                               .child("ApplicationProcess")
                               .child("DeviceAccessPointList")
                               .child("DeviceAccessPointItem"),
                           "ImplementationType"),
            "A\xEF\xBF\xBD\tb");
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
    plat::ModalFormHook hook([&, typed = typed](TForm&) {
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
