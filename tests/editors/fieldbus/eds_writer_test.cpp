// The CANopen data sheet from the PDO and SDO server files of a project: one
// project byte for byte against the expected file, and the rules for others.
#include "editors/fieldbus/eds_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/files.h"
#include "platform/core/text_file.h"
#include "tests/support/golden_file.h"
#include "tests/support/temp_dir.h"

namespace {

using Lines = std::vector<std::string>;

// Each test writes its project files into a fresh temporary folder, dir, and calls Write_EDS_File
// on that folder.
class EdsWriter : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) {
    std::string err;
    // ASSERT ends the test when a project file cannot be written, and prints the error text.
    ASSERT_TRUE(plat::WriteFileAtomic(dir / name, text, err)) << err;
  }
  // Writes the data sheet and gives its lines; the bytes must end every line
  // with CR LF.
  Lines Eds() {
    std::string err, bytes;
    // EXPECT is used here because ASSERT macros only work in functions that return void.
    EXPECT_TRUE(Write_EDS_File(dir.path(), dir / "out.eds", err)) << err;
    EXPECT_TRUE(plat::ReadFileBytes(dir / "out.eds", bytes, err, plat::read_limit::Project)) << err;
    // No match means every LF follows a CR and every CR is followed by an LF.
    EXPECT_EQ(std::regex_search(bytes, std::regex("[^\r]\n|\r[^\n]")), false);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    return plat::SplitLines(bytes);
  }
  // The lines of each section, by name, in file order (a name met twice gets
  // its lines twice, apart).
  static std::multimap<std::string, Lines> Sections(const Lines& lines,
                                                    std::vector<std::string>* order = nullptr) {
    std::multimap<std::string, Lines> out;
    // at starts at end(), so any lines before the first "[...]" header are dropped.
    auto at = out.end();
    for (const std::string& l : lines) {
      if (!l.empty() && l.front() == '[') {
        // The name is the header without its brackets; for example, "[1A01sub3]" gives "1A01sub3".
        // Inserting with an end() hint puts equal names after earlier ones, which keeps file
        // order.
        at = out.insert(out.end(), {l.substr(1, l.size() - 2), {}});
        if (order) order->push_back(at->first);
      } else if (at != out.end() && !l.empty()) {
        at->second.push_back(l);
      }
    }
    return out;
  }
  static Lines Section(const Lines& lines, const std::string& name) {
    const auto all = Sections(lines);
    const auto it = all.find(name);
    // find returns the first section of that name. "(missing)" lets tests compare against a
    // section that was not written.
    return it == all.end() ? Lines{"(missing)"} : it->second;
  }

  TempDir dir;
};

// One receive PDO with id 0x181 mapping 2 bytes, and one transmit PDO with id 0x201 mapping 1
// byte.
const char* const kPdoFile =
    "<PDO_CANopen>\n  <Receive_PDO>\n    <row COB-ID=\"0x181\" Dimension=\"2\" Address_B1=\"0\" "
    "Address_B2=\"1\" "
    "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
    "TimeOut=\"0\" Mnemonic=\"\" />\n  </Receive_PDO>\n  <Transmit_PDO>\n    <row COB-ID=\"0x201\" "
    "Dimension=\"1\" Address_B1=\"4\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" "
    "Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"\" />\n  </Transmit_PDO>\n"
    "</PDO_CANopen>\n<!--SW_VERSION = 1.000-->\n";

// The server reads 0x2000 sub-index 1 as 2 bytes and writes 0x2000 sub-index 2 as 4 bytes.
const char* const kSdoFile =
    "<SDO_Server_CANopen>\n  <SDO_Read>\n    <row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\" "
    "Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\" />\n  </SDO_Read>\n"
    "  <SDO_Write>\n    <row Index=\"0x2000\" SubIndex=\"2\" NByte=\"4\" Address_B1=\"2\" Address_B2=\"3\" "
    "Address_B3=\"4\" Address_B4=\"5\" Mnemonic=\"\" />\n  </SDO_Write>\n</SDO_Server_CANopen>\n"
    "<!--SW_VERSION = 1.000-->\n";

}  // namespace

// A project with a receive and a transmit PDO and server objects: the whole
// data sheet, byte for byte, as the expected file holds it; only the date and
// time of the writing differ, in their forms.
TEST_F(EdsWriter, AProjectsDataSheetIsWrittenByteForByte) {
  Write("PDO_CANopen.xml", kPdoFile);
  Write("SDO_Server_CANopen.xml", kSdoFile);
  std::string err, bytes;
  ASSERT_TRUE(Write_EDS_File(dir.path(), dir / "out.eds", err)) << err;
  ASSERT_TRUE(plat::ReadFileBytes(dir / "out.eds", bytes, err, plat::read_limit::Project)) << err;
  // The patterns mask only the writing time and date, and they fix their forms: hh:mmAM or
  // hh:mmPM, and mm-dd-yyyy, each ending at the CR.
  EXPECT_TRUE(MatchesGoldenFile(bytes, "description_files/gateway.eds",
                                {"(Creation|Modification)Time=\\d\\d:\\d\\d[AP]M\r",
                                 "(Creation|Modification)Date=\\d\\d-\\d\\d-\\d{4}\r"}));
}

TEST_F(EdsWriter, NoProjectFilesGiveOnlyTheFixedObjectsEndedByOneEmptyLine) {
  const Lines got = Eds();
  // With no project files there are no PDOs, eight fixed optional objects and no manufacturer
  // objects. The file ends with the 1280sub3 entry and one empty line.
  EXPECT_EQ(Section(got, "DeviceInfo").back(), "NrOfTXPDO=0");
  EXPECT_EQ(Section(got, "OptionalObjects"),
            (Lines{"SupportedObjects=8", "1=0x1005", "2=0x1006", "3=0x1008", "4=0x1014", "5=0x1016",
                   "6=0x1017", "7=0x1029", "8=0x1280"}));
  EXPECT_EQ(Section(got, "ManufacturerObjects"), Lines{"SupportedObjects=0"});
  EXPECT_EQ(Lines(got.end() - 7, got.end()),
            (Lines{"[1280sub3]", "ParameterName=Node ID of the SDO Server", "ObjectType=0x07",
                   "DataType=0x0005", "AccessType=rw", "PDOMapping=0", ""}));
}

TEST_F(EdsWriter, TransmitPdosTakeTheirOwnObjectsNamesAndAccess) {
  // The COB-IDs are given in three notations: decimal 385 (0x181), "0x" hexadecimal and "$"
  // hexadecimal.
  Write("PDO_CANopen.xml",
        "<x><Receive_PDO><row COB-ID=\"385\" Dimension=\"1\"/></Receive_PDO>"
        "<Transmit_PDO><row COB-ID=\"0x201\" Dimension=\"1\"/><row COB-ID=\"$282\" "
        "Dimension=\"3\"/></Transmit_PDO>"
        "</x>");
  std::vector<std::string> order;
  const Lines got = Eds();
  Sections(got, &order);
  EXPECT_EQ(Section(got, "DeviceInfo").back(), "NrOfTXPDO=2");
  const Lines optional = Section(got, "OptionalObjects");
  // 17 = the 8 fixed objects + 1400 and 1600 for the receive PDO + 1800, 1801, 1A00 and 1A01 for
  // the two transmit PDOs + 7000, 7050 and 7051.
  EXPECT_EQ(optional.front(), "SupportedObjects=17");
  EXPECT_EQ(Lines(optional.begin() + 9, optional.end()),
            (Lines{"9=0x1400", "10=0x1600", "11=0x1800", "12=0x1801", "13=0x1A00", "14=0x1A01", "15=0x7000",
                   "16=0x7050", "17=0x7051"}));
  // The objects come in the order the list gives them.
  const auto pos = [&](const std::string& s) {
    // Gives the section's place in file order, or order.size() when it was not written.
    return std::find(order.begin(), order.end(), s) - order.begin();
  };
  EXPECT_LT(pos("1600sub1"), pos("1800"));
  EXPECT_LT(pos("1A01sub3"), pos("7000"));
  EXPECT_LT(pos("7000sub1"), pos("7050"));
  EXPECT_EQ(order.back(), "7051sub3");
  EXPECT_EQ(Section(got, "1400sub1")[4], "DefaultValue=0x00000181");
  EXPECT_EQ(Section(got, "1801")[1], "ParameterName=Transmit PDO Communication Parameter 2");
  EXPECT_EQ(Section(got, "1801sub1")[4], "DefaultValue=0x00000282");
  // The second transmit PDO maps 3 bytes, so its mapping object has sub-index 0 plus three
  // entries: SubNumber=4.
  EXPECT_EQ(Section(got, "1A01"),
            (Lines{"SubNumber=4", "ParameterName=Transmit PDO Mapping Parameter 2", "ObjectType=0x09"}));
  // The mapping value reads as index 0x7051, sub-index 03 and a length of 0x08 bits.
  EXPECT_EQ(Section(got, "1A01sub3")[4], "DefaultValue=0x70510308");
  EXPECT_EQ(Section(got, "7051"), (Lines{"SubNumber=4", "ParameterName=TPDO2", "ObjectType=0x08"}));
  EXPECT_EQ(Section(got, "7051sub0")[3], "AccessType=rw");
  EXPECT_EQ(Section(got, "7050sub1"), (Lines{"ParameterName=l1", "ObjectType=0x07", "DataType=0x0005",
                                             "AccessType=rwr", "DefaultValue=0x00", "PDOMapping=1"}));
  EXPECT_EQ(Section(got, "7051sub3")[0], "ParameterName=m3");
}

TEST_F(EdsWriter, SdoServerRowsBecomeManufacturerObjectsByIndexFirstMet) {
  const std::string row = "Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"";
  Write("SDO_Server_CANopen.xml",
        "<SDO_Server_CANopen><SDO_Read>"
        "<row Index=\"0x3000\" SubIndex=\"0\" NByte=\"1\" " +
            row +
            "/>"
            "<row Index=\"0x2000\" SubIndex=\"3\" NByte=\"2\" " +
            row +
            "/>"
            "<row Index=\"$3000\" SubIndex=\"2\" NByte=\"4\" " +
            row +
            "/>"
            "<row Index=\"8704\" SubIndex=\"12\" NByte=\"1\" " +
            row +
            "/>"
            "</SDO_Read><SDO_Write>"
            "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"4\" " +
            row +
            "/>"
            "<row Index=\"0x2200\" SubIndex=\"0x0B\" NByte=\"2\" " +
            row +
            "/>"
            "</SDO_Write></SDO_Server_CANopen>");
  std::vector<std::string> order;
  const Lines got = Eds();
  Sections(got, &order);
  // Indexes are listed in the order first met, read rows before write rows. "$3000" and decimal
  // 8704 (0x2200) name indexes that were already seen.
  EXPECT_EQ(Section(got, "ManufacturerObjects"),
            (Lines{"SupportedObjects=3", "1=0x3000", "2=0x2000", "3=0x2200"}));
  const std::vector<std::string> objects(std::find(order.begin(), order.end(), "3000"), order.end());
  // Within each index the sub-indexes are sorted in ascending order. Sub-indexes 0x0B and 12
  // become "subB" and "subC": hexadecimal without a leading zero.
  EXPECT_EQ(objects, (std::vector<std::string>{"3000", "3000sub0", "3000sub2", "2000", "2000sub0", "2000sub1",
                                               "2000sub3", "2200", "2200sub0", "2200subB", "2200subC"}));
  // Smallest sub-index 0: as many sub-entries as rows, no "largest" entry.
  EXPECT_EQ(Section(got, "3000"), (Lines{"SubNumber=2", "ParameterName=App Vars", "ObjectType=0x9"}));
  EXPECT_EQ(Section(got, "3000sub0"),
            (Lines{"ParameterName=Application Variable", "ObjectType=0x7", "DataType=0x0005", "LowLimit=0x00",
                   "HighLimit=0xFF", "DefaultValue=0x00", "AccessType=ro", "PDOMapping=0"}));
  // The smallest sub-index of 0x2000 is 1, so a "largest" sub0 is added. The count is 3 (sub0,
  // sub1 and sub3), and sub0's default is 0x03.
  EXPECT_EQ(Section(got, "2000")[0], "SubNumber=3");
  EXPECT_EQ(Section(got, "2000sub0"),
            (Lines{"ParameterName=Largest Sub-Index supported", "ObjectType=0x7", "DataType=0x0005",
                   "AccessType=ro", "DefaultValue=0x03", "PDOMapping=0"}));
  // Byte counts map to data types: 4 bytes give 0x0007 and 2 bytes give 0x0006. Write rows are rw
  // and read rows are ro.
  EXPECT_EQ(Section(got, "2000sub1"), (Lines{"ParameterName=Application Variable", "ObjectType=0x7",
                                             "DataType=0x0007", "LowLimit=0x00000000", "HighLimit=0xFFFFFFFF",
                                             "DefaultValue=0x00000000", "AccessType=rw", "PDOMapping=0"}));
  EXPECT_EQ(Section(got, "2000sub3")[2], "DataType=0x0006");
  EXPECT_EQ(Section(got, "2000sub3")[6], "AccessType=ro");
  // The largest sub-index of 0x2200 is 12, which is written as 0x0C.
  EXPECT_EQ(Section(got, "2200sub0")[4], "DefaultValue=0x0C");
  EXPECT_EQ(Section(got, "2200subB")[6], "AccessType=rw");
  EXPECT_EQ(Section(got, "2200subC")[6], "AccessType=ro");
  // The data sheet ends in two empty lines here.
  EXPECT_EQ(got.back(), "");
  EXPECT_EQ(got[got.size() - 2], "");
}

// A hand-edited server file that gives an index and sub-index twice would
// make two equal sections: refused with the window's message, nothing written.
TEST_F(EdsWriter, AnIndexAndSubIndexGivenTwiceIsRefused) {
  // An existing data sheet is kept, which shows that a refusal writes nothing.
  Write("out.eds", "old");
  const std::string twice = "Error!! The same Index and SubIndex are entered twice: ";
  const auto row = [](const char* index, const char* sub) {
    return std::string("<row Index=\"") + index + "\" SubIndex=\"" + sub + "\" NByte=\"1\"/>";
  };
  // In the first case, 0x2000/1 (read) and 8192/0x01 (write) are the same pair. In the second, 12
  // and 0x0C are. The message gives both in hexadecimal, with the sub-index as two digits.
  const std::pair<std::string, std::string> cases[] = {
      {"<SDO_Read>" + row("0x2000", "1") + row("0x2001", "1") + "</SDO_Read><SDO_Write>" + row("8192", "0x01") +
           "</SDO_Write>",
       twice + "0x2000 / 0x01"},
      {"<SDO_Read>" + row("0x3000", "12") + row("0x3000", "0") + row("0x3000", "0x0C") + "</SDO_Read>",
       twice + "0x3000 / 0x0C"},
  };
  for (const auto& [sections, message] : cases) {
    SCOPED_TRACE(sections);
    Write("SDO_Server_CANopen.xml", "<SDO_Server_CANopen>" + sections + "</SDO_Server_CANopen>");
    std::string err, bytes;
    EXPECT_FALSE(Write_EDS_File(dir.path(), dir / "out.eds", err));
    EXPECT_EQ(err, message);
    ASSERT_TRUE(plat::ReadFileBytes(dir / "out.eds", bytes, err, plat::read_limit::Project));
    EXPECT_EQ(bytes, "old");
  }
}

TEST_F(EdsWriter, HandMadePdoFilesStayWithinThirtyPdosOfAtMostEightBytes) {
  std::string rows;
  // 32 receive rows: only the first 30 are written, so 141D (0x1400 + 29) is the last object and
  // 141E is not written.
  for (int i = 0; i < 32; ++i) rows += "<row COB-ID=\"" + std::to_string(i) + "\" Dimension=\"1\"/>";
  Write("PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>" + rows +
                               "</Receive_PDO><Transmit_PDO><row COB-ID=\"x\" Dimension=\"abc\"/>"
                               "<row Dimension=\"0\"/><row COB-ID=\"-1\" Dimension=\"2000000000\"/>"
                               "</Transmit_PDO></PDO_CANopen>");
  const Lines got = Eds();
  // Element 20 of DeviceInfo is the receive PDO count.
  EXPECT_EQ(Section(got, "DeviceInfo")[20], "NrOfRXPDO=30");
  EXPECT_EQ(Section(got, "141D")[1], "ParameterName=Receive PDO Communication Parameter 30");
  EXPECT_EQ(Section(got, "701D")[1], "ParameterName=RPDO30");
  EXPECT_EQ(Section(got, "701Dsub1")[0], "ParameterName=av1");
  EXPECT_EQ(Section(got, "141E"), Lines{"(missing)"});
  // A size that does not read maps 8 bytes, and the identifier 0.
  EXPECT_EQ(Section(got, "1800sub1")[4], "DefaultValue=0x00000000");
  EXPECT_EQ(Section(got, "1A00")[0], "SubNumber=9");
  EXPECT_EQ(Section(got, "7050sub8")[0], "ParameterName=l8");
  // No bytes: the objects without entries.
  EXPECT_EQ(Section(got, "1A01")[0], "SubNumber=1");
  EXPECT_EQ(Section(got, "1A01sub0")[4], "DefaultValue=0x00");
  EXPECT_EQ(Section(got, "1A01sub1"), Lines{"(missing)"});
  // A size beyond a CAN frame maps the frame's 8 bytes.
  EXPECT_EQ(Section(got, "1802sub1")[4], "DefaultValue=0xFFFFFFFF");
  EXPECT_EQ(Section(got, "7052")[0], "SubNumber=9");
  EXPECT_EQ(Section(got, "7052sub9"), Lines{"(missing)"});
}

TEST_F(EdsWriter, TheDateAndTwelveHourTime) {
  EXPECT_EQ(EDS_Date_Text(2024, 3, 7), "03-07-2024");
  EXPECT_EQ(EDS_Date_Text(1999, 12, 31), "12-31-1999");
  const std::tuple<int, int, const char*> times[] = {
      {13, 5, "01:05PM"}, {12, 0, "12:00PM"},  {12, 30, "12:30PM"}, {0, 30, "12:30AM"},
      {0, 0, "12:00AM"},  {11, 59, "11:59AM"}, {23, 59, "11:59PM"}, {12, 1, "12:01PM"},
  };
  // Printing h and m names the failing case.
  for (const auto& [h, m, text] : times) EXPECT_EQ(EDS_Time_Text(h, m), text) << h << ":" << m;
}

TEST_F(EdsWriter, AnUnreadableFileWritesNothingAndKeepsTheOldDataSheet) {
  Write("out.eds", "old");
  const std::pair<const char*, std::string> cases[] = {
      {"PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>"},
      {"SDO_Server_CANopen.xml",
       "<r><SDO_Read><row Index=\"0x2000\" SubIndex=\"abc\" NByte=\"1\"/></SDO_Read></r>"},
      {"SDO_Server_CANopen.xml", "<r><SDO_Write><row Index=\"0x2000\" SubIndex=\"1\"/></SDO_Write></r>"},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(text);
    // The PDO file is removed each round, so only the case's file can fail the read. The server
    // file from an earlier round is overwritten by a later one.
    std::filesystem::remove(dir / "PDO_CANopen.xml");
    Write(name, text);
    std::string err, bytes;
    EXPECT_FALSE(Write_EDS_File(dir.path(), dir / "out.eds", err));
    EXPECT_FALSE(err.empty());
    ASSERT_TRUE(plat::ReadFileBytes(dir / "out.eds", bytes, err, plat::read_limit::Project));
    EXPECT_EQ(bytes, "old");
  }
  std::string err;
  // After the loop the server file from the last case remains, and its row has no NByte, so the
  // empty value fails to read.
  EXPECT_FALSE(Write_EDS_File(dir.path(), dir / "out.eds", err));
  EXPECT_EQ(err, "'' is not a valid integer value");
  std::filesystem::remove(dir / "SDO_Server_CANopen.xml");
  err.clear();
  // With no project files left, only the output folder that does not exist makes the write fail.
  EXPECT_FALSE(Write_EDS_File(dir.path(), dir / "no such folder" / "out.eds", err));
  EXPECT_FALSE(err.empty());
}
