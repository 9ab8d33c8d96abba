// The MIB writer: the agent's objects from SNMP_Trap.xml as MIB lines, the
// fixed part, the file's form, the refusal of more objects than the agent
// holds, and the button's save dialog and overwrite question.
#include "editors/iec_opcua_snmp/snmp_mib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/text_table.h"
#include "platform/core/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/test_hooks.h"
#include "tests/support/project_window.h"

namespace {

class SnmpMib : public ProjectWindowTest {
 protected:
  void Put(const std::string& name, const std::string& text) {
    std::string err;
    ASSERT_TRUE(plat::WriteFileAtomic(dir / name, text, err)) << err;
  }
  std::string Get(const std::string& name) { return Read(dir / name); }
  // The trap file with the given rows of each section.
  void Trap(const std::string& readRows, const std::string& writeRows) {
    Put("SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>" + readRows + "</SNMP_Trap_Read><SNMP_Trap_Write>" +
                             writeRows + "</SNMP_Trap_Write></SNMP_Trap>\n<!--SW_VERSION = 1.000-->\n");
  }
  // The MIB's lines after the 43 of the fixed head; checks the line ends.
  std::vector<std::string> Write_And_Read_Tail() {
    std::string error;
    EXPECT_TRUE(Write_SNMP_MIB(dir.path().string(), (dir / "out.mib").string(), error)) << error;
    const std::string text = Get("out.mib");
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()) << "every line, the last one too, ends with CR LF";
    for (const std::string& l : lines) EXPECT_EQ(l.find('\n'), std::string::npos);
    EXPECT_GE(lines.size(), 43u);
    head.assign(lines.begin(), lines.begin() + std::min<size_t>(43, lines.size()));
    lines.erase(lines.begin(), lines.begin() + std::min<size_t>(43, lines.size()));
    return lines;
  }
  static std::string Row(const char* enable, const char* type, const char* description) {
    return std::string("<row Enable=\"") + enable + "\" Community_Name=\"public\"" +
           (type ? std::string(" Type=\"") + type + "\"" : "") + " Description=\"" + description + "\"/>";
  }
  static std::vector<std::string> Blocks(const std::string& buffer, const std::string& access) {
    std::vector<std::string> l;
    for (int k = 1; k <= 8; ++k) {
      const std::string n = std::to_string(k);
      l.push_back(buffer + "blk" + n + " OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS " + access +
                  " STATUS current DESCRIPTION \"data block n." + n + "\" ::= { " + buffer + " " + n + " }");
    }
    return l;
  }
  // Everything after the read objects when there are no write objects.
  static std::vector<std::string> Write_Block() {
    std::vector<std::string> l = {"bufferout OBJECT IDENTIFIER::= { data 5 }"};
    for (const std::string& b : Blocks("bufferout", "read-write")) l.push_back(b);
    l.push_back(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
    return l;
  }

  std::vector<std::string> head;
};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const char* const kRead = " OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION ";
const char* const kTrap =
    " NOTIFICATION-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION ";

}  // namespace

TEST_F(SnmpMib, AnIntReadObjectGivesItsObjectAndNotificationLines) {
  Trap(Row("N", "String", "off") + Row("Y", "Int", "temp1"), "");
  const std::vector<std::string> tail = Write_And_Read_Tail();
  const std::vector<std::string> expected =
      std::vector<std::string>{std::string("temp1") + kRead + "\"temp1\" ::= { bufferinval 1 }"} +
      Write_Block() +
      std::vector<std::string>{"traps OBJECT IDENTIFIER::= { application 2 }",
                               " trapsval OBJECT IDENTIFIER::= { traps 1 }",
                               std::string("trapval1") + kTrap + "\"temp1\" ::= { trapsval 1 }", "END"};
  EXPECT_EQ(tail, expected);
  // The fixed head around the module identity and the read data blocks.
  ASSERT_EQ(head.size(), 43u);
  EXPECT_EQ(head[0], "GATEWAY DEFINITIONS ::= BEGIN");
  EXPECT_EQ(head[2], "       MODULE-IDENTITY,OBJECT-TYPE");
  EXPECT_EQ(head[8], "");
  EXPECT_EQ(head[11], "    ORGANIZATION \"www.varnel.com\"");
  EXPECT_EQ(head[13].substr(0, 3), "\t \"");
  EXPECT_EQ(head[16].substr(0, 14), "    email:    ");
  EXPECT_EQ(head[16].back(), '"');
  EXPECT_EQ(head[19], "    REVISION     \"201701310000Z\"");
  EXPECT_EQ(head[26], "varnel          OBJECT IDENTIFIER ::= { enterprises 58127 }");
  EXPECT_EQ(
      head[31],
      "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= "
      "{ data 2}");
  EXPECT_EQ(std::vector<std::string>(head.begin() + 34, head.begin() + 42), Blocks("bufferin", "read-only"));
  EXPECT_EQ(head[42], " bufferinval OBJECT IDENTIFIER::= { bufferin 9 }");
  EXPECT_EQ(App_State.MIB_Read_Names, std::vector<std::string>{"temp1"});
  EXPECT_EQ(App_State.MIB_Int_Flags[0], 1);
}

TEST_F(SnmpMib, IndexesTypesFallbackNamesAndWriteObjects) {
  // Enable and Type in any letter case; a missing Type is a text object.
  Trap(Row("y", "Int", "alpha") + Row("N", "Int", "skipped") + Row("Y", "string", "beta") +
           Row("Y", "iNT", "") + "<row Community_Name=\"x\" Type=\"Int\" Description=\"noenable\"/>",
       Row("Y", nullptr, "gamma") + Row("Y", "Int", ""));
  const std::string octet =
      " OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION ";
  const std::vector<std::string> expected =
      std::vector<std::string>{std::string("alpha") + kRead + "\"alpha\" ::= { bufferinval 1 }",
                               "beta" + octet + "\"beta\" ::= { bufferinval 2 }",
                               std::string("bufferinval3") + kRead + "\"\" ::= { bufferinval 3 }"} +
      Write_Block() +
      std::vector<std::string>{
          "gamma OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"gamma\" "
          "::= { "
          "bufferoutval 1 }",
          "bufferoutval2 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write STATUS current DESCRIPTION \"\" "
          "::= { "
          "bufferoutval 2 }",
          "traps OBJECT IDENTIFIER::= { application 2 }",
          " trapsval OBJECT IDENTIFIER::= { traps 1 }",
          std::string("trapval1") + kTrap + "\"alpha\" ::= { trapsval 1 }",
          "trapval2 NOTIFICATION-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION "
          "\"beta\" "
          "::= { trapsval 2 }",
          std::string("trapval3") + kTrap + "\"\" ::= { trapsval 3 }",
          "END"};
  EXPECT_EQ(Write_And_Read_Tail(), expected);
  EXPECT_EQ(App_State.MIB_Write_Names, (std::vector<std::string>{"gamma", ""}));
  EXPECT_EQ(App_State.MIB_Int_Flags[256], 0);
  EXPECT_EQ(App_State.MIB_Int_Flags[257], 1);
}

TEST_F(SnmpMib, WithoutTheTrapFileOrItsSectionsOnlyTheFixedPartIsWritten) {
  const std::vector<std::string> fixedTail =
      Write_Block() + std::vector<std::string>{"traps OBJECT IDENTIFIER::= { application 2 }",
                                               " trapsval OBJECT IDENTIFIER::= { traps 1 }", "END"};
  App_State.MIB_Read_Names = {"stale"};
  EXPECT_EQ(Write_And_Read_Tail(), fixedTail);
  EXPECT_TRUE(App_State.MIB_Read_Names.empty());
  Put("SNMP_Trap.xml", "<SNMP_Trap/>");
  EXPECT_EQ(Write_And_Read_Tail(), fixedTail);
}

TEST_F(SnmpMib, RunningTwiceGivesTheSameFileInWindows1252) {
  Trap(Row("Y", "Int", "t\xC3\xA9mp"), Row("Y", "String", "w"));
  std::string error;
  ASSERT_TRUE(Write_SNMP_MIB(dir.path().string(), (dir / "a.mib").string(), error));
  ASSERT_TRUE(Write_SNMP_MIB(dir.path().string(), (dir / "b.mib").string(), error));
  EXPECT_EQ(Get("a.mib"), Get("b.mib"));
  EXPECT_NE(Get("a.mib").find("t\xE9mp OBJECT-TYPE"), std::string::npos);
}

TEST_F(SnmpMib, MoreEnabledRowsThanTheAgentHoldsAreRefusedBeforeWriting) {
  Put("out.mib", "old");
  std::string rows;
  for (int i = 0; i < 256; ++i) rows += Row("Y", "Int", ("r" + std::to_string(i)).c_str());
  std::string error;
  Trap(rows + Row("N", "Int", "off"), rows);
  EXPECT_TRUE(Write_SNMP_MIB(dir.path().string(), (dir / "out.mib").string(), error)) << error;
  EXPECT_NE(Get("out.mib").find("r255 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write"), std::string::npos);
  Put("out.mib", "old");
  const std::string prefix =
      "Error!! The MIB file can publish at most 256 enabled rows of each table. Too many enabled rows in ";
  Trap(rows + Row("Y", "Int", "extra"), "");
  EXPECT_FALSE(Write_SNMP_MIB(dir.path().string(), (dir / "out.mib").string(), error));
  EXPECT_EQ(error, prefix + "SNMP Read");
  Trap("", rows + Row("y", "Int", "extra"));
  EXPECT_FALSE(Write_SNMP_MIB(dir.path().string(), (dir / "out.mib").string(), error));
  EXPECT_EQ(error, prefix + "SNMP Write");
  EXPECT_EQ(Get("out.mib"), "old");
  EXPECT_EQ(App_State.MIB_Write_Names.size(), 256u);
}

TEST_F(SnmpMib, TheButtonAsksForTheFileAndBeforeReplacingIt) {
  Trap(Row("Y", "Int", "temp1"), "");
  TSaveDialog SaveMIB(nullptr);
  SaveMIB.Filter = "Management Information Base (*.mib)|*.mib";
  SaveMIB.DefaultExt = "*.mib";
  std::string answer;
  std::vector<plat::FileDialogCall> calls;
  plat::FileDialogHook dialogs([&](const plat::FileDialogCall& call, std::string& name) {
    calls.push_back(call);
    name = answer;
    return !answer.empty();
  });
  plat::MessageBoxRecorder boxes({mrNo, mrYes});
  Create_SNMP_MIB(SaveMIB);  // cancelled
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].InitialDir, dir.path().string());
  EXPECT_TRUE(calls[0].Save);
  answer = (dir / "agent").string();
  Create_SNMP_MIB(SaveMIB);  // the default ending is added; no question for a new file
  EXPECT_NE(Get("agent.mib").find("trapval1"), std::string::npos);
  EXPECT_TRUE(boxes.Calls.empty());
  Put("agent.mib", "mine");
  Create_SNMP_MIB(SaveMIB);  // No
  EXPECT_EQ(Get("agent.mib"), "mine");
  Create_SNMP_MIB(SaveMIB);  // Yes
  EXPECT_NE(Get("agent.mib").find("END\r\n"), std::string::npos);
  ASSERT_EQ(boxes.Calls.size(), 2u);
  EXPECT_EQ(boxes.Calls[0].Text, "File already exists. Do you want to overwrite?");
  EXPECT_EQ(boxes.Calls[0].Type, mtConfirmation);
  // A trap file that cannot be parsed: the parser's message, nothing written.
  Put("SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>");
  Put("agent.mib", "mine");
  plat::MessageBoxRecorder errors({mrYes});
  Create_SNMP_MIB(SaveMIB);
  ASSERT_EQ(errors.Calls.size(), 2u);
  EXPECT_EQ(errors.Calls[1].Type, mtError);
  EXPECT_FALSE(errors.Calls[1].Text.empty());
  EXPECT_EQ(Get("agent.mib"), "mine");
}
