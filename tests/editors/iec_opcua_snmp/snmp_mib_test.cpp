// The MIB writer: one project's module byte for byte against the expected
// file, the agent's objects from SNMP_Trap.xml as MIB lines, the file's form,
// the refusal of more objects than the agent holds, and the button's save
// dialog and overwrite question.
#include "editors/iec_opcua_snmp/snmp_mib.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/test_hooks.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "tests/support/golden_file.h"
#include "tests/support/project_window.h"

namespace {

// Writes files into the test's project directory `dir` and reads them back from there.
class SnmpMib : public ProjectWindowTest {
 protected:
  void Put(const std::string& name, const std::string& text) {
    std::string err;
    // An ASSERT inside this void helper ends only the helper, so the calling test goes on after a
    // failed write.
    ASSERT_TRUE(plat::WriteFileAtomic(dir / name, text, err)) << err;
  }
  std::string Get(const std::string& name) { return Read(dir / name); }
  // The trap file with the given rows of each section.
  void Trap(const std::string& readRows, const std::string& writeRows) {
    // Read rows go under SNMP_Trap_Read and write rows under SNMP_Trap_Write, and a version
    // comment follows the root element.
    Put("SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>" + readRows + "</SNMP_Trap_Read><SNMP_Trap_Write>" +
                             writeRows + "</SNMP_Trap_Write></SNMP_Trap>\n<!--SW_VERSION = 1.000-->\n");
  }
  // The MIB's lines after the 41 of the fixed head; checks the line ends.
  std::vector<std::string> Write_And_Read_Tail() {
    std::string error;
    EXPECT_TRUE(Write_SNMP_MIB(dir.path().string(), (dir / "out.mib").string(), error)) << error;
    const std::string text = Get("out.mib");
    std::vector<std::string> lines;
    size_t at = 0;
    // Each pass takes the text up to the next CR LF. `at` ends on the size only when the text ends
    // with CR LF.
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(text.substr(at, end - at));
    EXPECT_EQ(at, text.size()) << "every line, the last one too, ends with CR LF";
    // A bare LF inside a line would mean the file mixes line ends.
    for (const std::string& l : lines) EXPECT_EQ(l.find('\n'), std::string::npos);
    EXPECT_GE(lines.size(), 41u);
    // min keeps erase inside the vector when the file has fewer than 41 lines, a case EXPECT_GE
    // has already reported.
    lines.erase(lines.begin(), lines.begin() + std::min<size_t>(41, lines.size()));
    return lines;
  }
  static std::string Row(const char* enable, const char* type, const char* description) {
    // Community_Name is always public. A null `type` leaves out the Type attribute.
    return std::string("<row Enable=\"") + enable + "\" Community_Name=\"public\"" +
           (type ? std::string(" Type=\"") + type + "\"" : "") + " Description=\"" + description + "\"/>";
  }
  // Builds the eight blkN data block objects under `buffer`, numbered 1 to 8, each with the given
  // access.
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
    // The bufferout node, its eight read-write blocks, and then bufferoutval, the parent of the
    // write objects, which the writer emits with a leading space.
    std::vector<std::string> l = {"bufferout OBJECT IDENTIFIER::= { data 5 }"};
    for (const std::string& b : Blocks("bufferout", "read-write")) l.push_back(b);
    l.push_back(" bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }");
    return l;
  }
};

// `a` is taken by value, so the sum is a new list and neither operand changes.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const char* const kRead = " OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION ";
// For example, Trap_Line(1, "temp1", "temp1") gives a trapval1 notification that carries object
// temp1 and sits under trapsval 1.
std::string Trap_Line(int n, const std::string& object, const std::string& description) {
  const std::string i = std::to_string(n);
  return "trapval" + i + " NOTIFICATION-TYPE OBJECTS { " + object + " } STATUS current DESCRIPTION \"" +
         description + "\" ::= { trapsval " + i + " }";
}

}  // namespace

// A project with text and number objects each way: the whole module, byte
// for byte, as the expected file holds it.
TEST_F(SnmpMib, AProjectsModuleIsWrittenByteForByte) {
  Trap(Row("N", "String", "off") + Row("Y", "Int", "temp1") + Row("Y", "String", "label"),
       Row("Y", "String", "setpoint") + Row("Y", "Int", "mode"));
  std::string error;
  ASSERT_TRUE(Write_SNMP_MIB(dir.path().string(), (dir / "out.mib").string(), error)) << error;
  EXPECT_TRUE(MatchesGoldenFile(Get("out.mib"), "description_files/gateway.mib"));
}

TEST_F(SnmpMib, AnIntReadObjectGivesItsObjectAndNotificationLines) {
  // The disabled row takes no index, so temp1 becomes bufferinval 1 and trapval1.
  Trap(Row("N", "String", "off") + Row("Y", "Int", "temp1"), "");
  const std::vector<std::string> tail = Write_And_Read_Tail();
  const std::vector<std::string> expected =
      std::vector<std::string>{std::string("temp1") + kRead + "\"temp1\" ::= { bufferinval 1 }"} +
      Write_Block() +
      std::vector<std::string>{"traps OBJECT IDENTIFIER::= { application 2 }",
                               " trapsval OBJECT IDENTIFIER::= { traps 1 }",
                               Trap_Line(1, "temp1", "temp1"), "END"};
  EXPECT_EQ(tail, expected);
  EXPECT_EQ(App_State.MIB_Read_Names, std::vector<std::string>{"temp1"});
  // Index 0 of the flags is the first read object, and 1 marks it as an Int.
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
          Trap_Line(1, "alpha", "alpha"),
          Trap_Line(2, "beta", "beta"),
          Trap_Line(3, "bufferinval3", ""),
          "END"};
  EXPECT_EQ(Write_And_Read_Tail(), expected);
  // Write names are stored as given, including the empty one, while the MIB line uses
  // bufferoutval2.
  EXPECT_EQ(App_State.MIB_Write_Names, (std::vector<std::string>{"gamma", ""}));
  // Write object flags start at index 256. gamma has no Type and counts as text (0), and the
  // second write row is an Int (1).
  EXPECT_EQ(App_State.MIB_Int_Flags[256], 0);
  EXPECT_EQ(App_State.MIB_Int_Flags[257], 1);
}

TEST_F(SnmpMib, WithoutTheTrapFileOrItsSectionsOnlyTheFixedPartIsWritten) {
  const std::vector<std::string> fixedTail =
      Write_Block() + std::vector<std::string>{"traps OBJECT IDENTIFIER::= { application 2 }",
                                               " trapsval OBJECT IDENTIFIER::= { traps 1 }", "END"};
  // A name left from an earlier run must be cleared even though no trap file exists.
  App_State.MIB_Read_Names = {"stale"};
  EXPECT_EQ(Write_And_Read_Tail(), fixedTail);
  EXPECT_TRUE(App_State.MIB_Read_Names.empty());
  // An empty root element gives the same tail as no file at all.
  Put("SNMP_Trap.xml", "<SNMP_Trap/>");
  EXPECT_EQ(Write_And_Read_Tail(), fixedTail);
}

TEST_F(SnmpMib, RunningTwiceGivesTheSameFileInWindows1252) {
  Trap(Row("Y", "Int", "t\xC3\xA9mp"), Row("Y", "String", "w"));
  std::string error;
  ASSERT_TRUE(Write_SNMP_MIB(dir.path().string(), (dir / "a.mib").string(), error));
  ASSERT_TRUE(Write_SNMP_MIB(dir.path().string(), (dir / "b.mib").string(), error));
  EXPECT_EQ(Get("a.mib"), Get("b.mib"));
  // The UTF-8 é (bytes C3 A9) is written as the single byte E9.
  EXPECT_NE(Get("a.mib").find("t\xE9mp OBJECT-TYPE"), std::string::npos);
}

TEST_F(SnmpMib, MoreEnabledRowsThanTheAgentHoldsAreRefusedBeforeWriting) {
  Put("out.mib", "old");
  std::string rows;
  for (int i = 0; i < 256; ++i) rows += Row("Y", "Int", ("r" + std::to_string(i)).c_str());
  std::string error;
  // The disabled 257th read row does not count toward the limit, so this run passes. The r255
  // read-write line comes from the write table.
  Trap(rows + Row("N", "Int", "off"), rows);
  EXPECT_TRUE(Write_SNMP_MIB(dir.path().string(), (dir / "out.mib").string(), error)) << error;
  EXPECT_NE(Get("out.mib").find("r255 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write"), std::string::npos);
  Put("out.mib", "old");
  const std::string prefix =
      "Error!! The MIB file can publish at most 256 enabled rows of each table. Too many enabled rows in ";
  Trap(rows + Row("Y", "Int", "extra"), "");
  EXPECT_FALSE(Write_SNMP_MIB(dir.path().string(), (dir / "out.mib").string(), error));
  EXPECT_EQ(error, prefix + "SNMP Read");
  // A lowercase y also counts as enabled toward the limit.
  Trap("", rows + Row("y", "Int", "extra"));
  EXPECT_FALSE(Write_SNMP_MIB(dir.path().string(), (dir / "out.mib").string(), error));
  EXPECT_EQ(error, prefix + "SNMP Write");
  EXPECT_EQ(Get("out.mib"), "old");
  // Neither refused run replaced the write names, which still hold the 256 from the run that
  // passed.
  EXPECT_EQ(App_State.MIB_Write_Names.size(), 256u);
}

TEST_F(SnmpMib, TheButtonAsksForTheFileAndBeforeReplacingIt) {
  Trap(Row("Y", "Int", "temp1"), "");
  TSaveDialog SaveMIB(nullptr);
  SaveMIB.Filter = "Management Information Base (*.mib)|*.mib";
  SaveMIB.DefaultExt = "*.mib";
  std::string answer;
  std::vector<plat::FileDialogCall> calls;
  // Stands in for the dialog: each call is recorded, and the name given is `answer`. An empty
  // answer counts as a cancel.
  plat::FileDialogHook dialogs([&](const plat::FileDialogCall& call, std::string& name) {
    calls.push_back(call);
    name = answer;
    return !answer.empty();
  });
  // The recorder answers the first box with No and the second with Yes.
  plat::MessageBoxRecorder boxes({mrNo, mrYes});
  Create_SNMP_MIB(SaveMIB);  // cancelled
  ASSERT_EQ(calls.size(), 1u);
  // The dialog opens in the project directory, as a save dialog.
  EXPECT_EQ(calls[0].InitialDir, dir.path().string());
  EXPECT_TRUE(calls[0].Save);
  answer = (dir / "agent").string();
  // "agent" has no ending, and the file appears as agent.mib.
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
  // The recorder answers Yes to the overwrite question. The second box is the parse error, and
  // agent.mib keeps its old text.
  plat::MessageBoxRecorder errors({mrYes});
  Create_SNMP_MIB(SaveMIB);
  ASSERT_EQ(errors.Calls.size(), 2u);
  EXPECT_EQ(errors.Calls[1].Type, mtError);
  EXPECT_FALSE(errors.Calls[1].Text.empty());
  EXPECT_EQ(Get("agent.mib"), "mine");
}

// The module as a MIB compiler reads it: smilint, when installed, finds no
// error or warning up to level 3. The base modules are small stand-ins of our
// own (Debian ships no IETF MIBs); they declare just what the module imports.
TEST_F(SnmpMib, TheWrittenModulePassesSmilint) {
  // Uses the shell's `command -v` to find out whether smilint is installed, and skips the test
  // when it is not.
  if (std::system("command -v smilint > /dev/null 2>&1") != 0) GTEST_SKIP() << "smilint is not installed";
  Put("SNMPv2-SMI",
      "SNMPv2-SMI DEFINITIONS ::= BEGIN\n"
      "org OBJECT IDENTIFIER ::= { iso 3 }\ndod OBJECT IDENTIFIER ::= { org 6 }\n"
      "internet OBJECT IDENTIFIER ::= { dod 1 }\nprivate OBJECT IDENTIFIER ::= { internet 4 }\n"
      "enterprises OBJECT IDENTIFIER ::= { private 1 }\n"
      "MODULE-IDENTITY MACRO ::= BEGIN TYPE NOTATION ::= \"x\" VALUE NOTATION ::= value(VALUE OBJECT "
      "IDENTIFIER) END\n"
      "OBJECT-TYPE MACRO ::= BEGIN TYPE NOTATION ::= \"x\" VALUE NOTATION ::= value(VALUE ObjectName) END\n"
      "NOTIFICATION-TYPE MACRO ::= BEGIN TYPE NOTATION ::= \"x\" VALUE NOTATION ::= value(VALUE "
      "NotificationName) END\n"
      "TimeTicks ::= [APPLICATION 3] IMPLICIT INTEGER (0..4294967295)\nEND\n");
  Put("SNMPv2-TC",
      "SNMPv2-TC DEFINITIONS ::= BEGIN\nIMPORTS TimeTicks FROM SNMPv2-SMI;\n"
      "DisplayString ::= TEXTUAL-CONVENTION DISPLAY-HINT \"255a\" STATUS current DESCRIPTION \"t\" "
      "SYNTAX OCTET STRING (SIZE (0..255))\n"
      "TimeStamp ::= TEXTUAL-CONVENTION STATUS current DESCRIPTION \"t\" SYNTAX TimeTicks\nEND\n");
  Trap(Row("Y", "Int", "temp1") + Row("Y", "String", "") + Row("Y", "String", "label"), Row("Y", "Int", "set1"));
  std::string error;
  ASSERT_TRUE(Write_SNMP_MIB(dir.path().string(), (dir / "GATEWAY").string(), error)) << error;
  const std::string d = dir.path().string();
  ASSERT_EQ(std::system(("cd '" + d + "' && SMIPATH='" + d + "' smilint -l 3 ./GATEWAY > lint.txt 2>&1").c_str()),
            0);
  EXPECT_EQ(Get("lint.txt"), "");
  // The same check sees what a taken name does to the module.
  Trap(Row("Y", "Int", "countin"), "");
  ASSERT_TRUE(Write_SNMP_MIB(d, (dir / "GATEWAY").string(), error)) << error;
  // The exit code is ignored here because a lint failure is expected.
  std::system(("cd '" + d + "' && SMIPATH='" + d + "' smilint -l 3 ./GATEWAY > lint.txt 2>&1").c_str());
  EXPECT_NE(Get("lint.txt").find("redefinition of identifier `countin'"), std::string::npos) << Get("lint.txt");
}

TEST(SnmpMibNames, TheModulesOwnNamesAreTaken) {
  // Taken names include numbered forms such as trapval12 and bufferinblk3. Near forms such as
  // trapval, trapvalx, countin2 and bufferinvala are free, and so is the empty name.
  for (const char* taken : {"countin", "hellostring", "data", "trapval1", "trapval12", "bufferinblk3",
                            "bufferoutval7", "bufferinval", "identity"})
    EXPECT_TRUE(MIB_Name_Is_Taken(taken)) << taken;
  for (const char* free : {"temp1", "trapval", "trapvalx", "countin2", "datax", "bufferinvala", ""})
    EXPECT_FALSE(MIB_Name_Is_Taken(free)) << free;
}
