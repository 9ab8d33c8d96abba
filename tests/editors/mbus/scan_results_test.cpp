/*
 * Feeds raw slave answers to the scan decoder and checks the files written from what it decodes. A
 * test copies bytes into the engine's Ans_Array, sets Ans_Len, then calls Add_Wired_Slave or
 * Decode_Wireless_Frame; the decoded slaves go into the lists read through MBus_Slave and
 * WMBus_Slave, which the Save_XML_Conf_* and *_XML_File_DLL writers then read. Slaves can also be
 * built by hand with Add_MBus_Slave. Every file is written in a temporary directory and read back
 * as text or through XPath. The tests cover register numbering, the attributes each device code
 * adds, append mode, failed saves and how meter texts are encoded.
 */
#include "editors/mbus/mbus_network.h"
#include "editors/mbus/mbus_scan_decode.h"
#include "platform/core/files.h"
#include "platform/core/xml.h"
#include "tests/editors/mbus/mbus_test_support.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xml_chars.h"

namespace {

// A wired answer which, according to the tests below, decodes to one slave with primary address 5,
// secondary address 12345678 and one record.
const char* const kAnswer =
    "68 15 15 68 08 05 72 78 56 34 12 43 04 01 07 55 00 00 00 0C 13 78 56 34 12 6A 16";

class ScanResults : public MBusTest {
 protected:
  TempDir dir;
  TMBusScanDecode engine;
  TSaveConfXML conf;
  // Set by the writers and readers when they fail; the tests also check that it is emptied on some
  // failures.
  std::string error;

  void SetUp() override {
    MBusTest::SetUp();
    // Every save and every attributes() call goes to this one file in the temporary directory.
    conf.File_Name = (dir / "M_Bus.xml").string();
    // Mod_Start 1 is why the first record's ModReg is "1" in the running-count cases.
    conf.Mod_Start = 1;
  }
  void addAnswer() {
    const auto bytes = Hex(kAnswer);
    std::copy(bytes.begin(), bytes.end(), engine.Ans_Array.begin());
    // Ans_Len tells the decoder how many bytes of the buffer belong to this answer; bytes left
    // over from an earlier answer lie beyond it.
    engine.Ans_Len = int(bytes.size());
    bool complete;
    engine.Add_Wired_Slave(-1, complete);
  }
  // A slave's answer in a long frame around the user data after the length.
  void addLongFrame(const std::string& userHex) {
    const std::vector<uint8_t> user = Hex(userHex);
    // The length byte is written twice and holds the user-data size cast to a byte, so 256 or more
    // bytes of user data would wrap.
    std::vector<uint8_t> frame = {0x68, uint8_t(user.size()), uint8_t(user.size()), 0x68};
    frame.insert(frame.end(), user.begin(), user.end());
    uint8_t sum = 0;
    // The checksum is the byte-wise sum of the user data only, modulo 256; the four header bytes
    // are excluded. For example, 08 05 sums to 0D.
    for (uint8_t b : user) sum = uint8_t(sum + b);
    frame.push_back(sum);
    frame.push_back(0x16);
    std::copy(frame.begin(), frame.end(), engine.Ans_Array.begin());
    engine.Ans_Len = int(frame.size());
    bool complete;
    engine.Add_Wired_Slave(-1, complete);
  }
  // Description and type are fixed, so only dimension and nbyte vary between records; nbyte
  // matters only for dimension 13 in the cases below.
  static std::unique_ptr<TVariable_MBus> record(int dimension, int nbyte = 0) {
    auto r = std::make_unique<TVariable_MBus>();
    r->dimension = uint8_t(dimension);
    r->nbyte = nbyte;
    r->Desc_Type_Data = "Volume m3";
    r->type_data = 2;
    return r;
  }
  TSlave_MBus& addSlave() {
    auto s = std::make_unique<TSlave_MBus>();
    s->Primary_Addresss = 9;
    s->Secondary_Addresss = "99";
    s->descManufacture = "ABC";
    // The reference is taken before the move; moving the unique_ptr keeps the slave at the same
    // address, so `ref` stays valid while the list owns it.
    TSlave_MBus& ref = *s;
    Add_MBus_Slave(std::move(s));
    return ref;
  }
  std::string file(const std::string& name = "M_Bus.xml") {
    std::string text;
    // Reads the named file in the temporary directory; on failure it sets `error`, and the test
    // sees whatever text came back.
    plat::ReadFileBytes(dir / name, text, error, plat::read_limit::Project);
    return text;
  }
  // The values of one attribute over every element of that name in the file, in order.
  std::vector<std::string> attributes(const char* element, const char* attribute) {
    plat::XmlDocument doc;
    // Always loads conf.File_Name, the network file, whatever was saved last.
    doc.LoadFile(conf.File_Name, error, plat::read_limit::Project);
    std::vector<std::string> out;
    // The XPath "//" finds every element of that name in document order. A missing attribute reads
    // as an empty string, so an absent attribute shows up as "".
    for (pugi::xpath_node n : doc.Doc().select_nodes((std::string("//") + element).c_str()))
      out.push_back(n.node().attribute(attribute).value());
    return out;
  }
  std::vector<std::string> values(const char* attribute) { return attributes("Variabile", attribute); }
  std::vector<std::string> nodeValues(const char* attribute) { return attributes("Nodo", attribute); }
};

TEST_F(ScanResults, ExampleTelegramIntoANewFile) {
  addAnswer();
  // With true the first save writes BCDtoINT 1; the second save, with false, writes 0 for both
  // records.
  ASSERT_TRUE(engine.Save_XML_Conf_Wired(conf, true, error)) << error;
  EXPECT_EQ(
      file(),
      "<M-Bus_Network>\n"
      "  <Nodo Node_Enable=\"1\" ID_Primary=\"5\" ID_Secondary=\"12345678\" Node_ID_Type=\"0\" "
      "Descrizione=\"ABC\" Send_SND_NKE=\"0\" Reset_App=\"0\" Cut_After=\"0\">\n"
      "    <Variabile Enable=\"1\" Position=\"1\" Desc=\"Volume m3 (U0S0T0)\" Type=\"2\" VIF_ASCII=\"\" "
      "Fun_Field=\"0\" Length=\"0\" ModReg=\"1\" Dim=\"2\" Unit=\"0\" StoNumber=\"0\" Tariff=\"0\" "
      "VIFE=\"0\" "
      "ModScale=\"0\" BCDtoINT=\"1\" SWAP=\"0\" />\n"
      "  </Nodo>\n"
      "</M-Bus_Network>\n");
  // The counter ends at 3: a second slave starts there.
  addAnswer();
  // Append is 0, so the file is rewritten with both slaves, and the second slave's record
  // continues the count at 3.
  ASSERT_TRUE(engine.Save_XML_Conf_Wired(conf, false, error));
  EXPECT_EQ(values("ModReg"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(values("BCDtoINT"), (std::vector<std::string>{"0", "0"}));

  // The network editor reads what the scan wrote, registers included.
  TNodoList nodes;
  // The editor's reader gives the second node's first record a PositionData of 3, equal to the
  // ModReg written for it.
  ASSERT_TRUE(Read_MBus_Network(conf.File_Name, nodes, error));
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[1]->Var_List[0]->PositionData, 3);
  EXPECT_EQ(nodes[1]->Node_Pri, 5);
}

TEST_F(ScanResults, RegistersAndSizeCodesByCoding) {
  struct Case {
    // Fields are the record's dimension, its nbyte, the Dim code expected and the registers it
    // takes. Dimensions 0, 8 and 15 give code 255 and no registers. For dimension 13 the registers
    // follow nbyte, for example 6 bytes give 4 and 0 bytes give 0.
    int dimension, nbyte, dim, registers;
  } cases[] = {{1, 1, 0, 1},  {2, 2, 1, 1},  {3, 3, 4, 2},   {4, 4, 2, 2},   {5, 4, 6, 2},
               {6, 6, 5, 3},  {7, 8, 3, 4},  {9, 1, 0, 1},   {10, 2, 1, 1},  {11, 3, 4, 2},
               {12, 4, 2, 2}, {14, 6, 5, 3}, {13, 2, 7, 2},  {13, 3, 7, 2},  {13, 4, 7, 2},
               {13, 6, 7, 4}, {13, 0, 7, 0}, {0, 0, 255, 0}, {8, 0, 255, 0}, {15, 0, 255, 0}};
  TSlave_MBus& s = addSlave();
  for (const Case& c : cases) {
    EXPECT_EQ(Record_Registers(c.dimension, c.nbyte), c.registers) << c.dimension << "/" << c.nbyte;
    EXPECT_EQ(Record_Dim_Code(c.dimension), c.dim) << c.dimension;
    s.List_Var.push_back(record(c.dimension, c.nbyte));
  }
  ASSERT_TRUE(engine.Save_XML_Conf_Wired(conf, false, error));
  const auto regs = values("ModReg"), dims = values("Dim"), lengths = values("Length");
  // The running count starts at Mod_Start and adds each record's registers. The first three cases
  // take 1, 1 and 2 registers, so their ModRegs are 1, 2 and 3, and the fourth record starts at 5.
  int expected = 1;
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(regs[i], std::to_string(expected)) << i;
    EXPECT_EQ(dims[i], std::to_string(cases[i].dim)) << i;
    // Length is written from nbyte only for dimension 13; every other record gets "0".
    EXPECT_EQ(lengths[i], cases[i].dimension == 13 ? std::to_string(cases[i].nbyte) : "0") << i;
    expected += cases[i].registers;
  }
}

TEST_F(ScanResults, PerNodeModeAndNodeRegisters) {
  TSlave_MBus& a = addSlave();
  a.List_Var.push_back(record(4));
  a.List_Var.push_back(record(4));
  a.List_Var.push_back(record(2));
  a.List_Var[0]->Node = &a;  // an item that the tree shows unchecked
  TSlave_MBus& b = addSlave();
  b.List_Var.push_back(record(2));
  // The callback answers false only for &a. Only record 0 of node a has its Node set to &a, and it
  // is the only record written with Enable 0.
  engine.Tree_Node_Checked = [&](const void* item) { return item != &a; };
  // With StartModnode 1, node a starts at the first SMN_Array entry: Node_State 100, Ident_Num
  // 101, first record 103. Node b, with no entry of its own, gets 1, 2 and a record at 4.
  conf.StartModnode = 1;
  conf.SMN_Array = {100};
  conf.En_NodeState = conf.En_IdeNum = true;
  ASSERT_TRUE(engine.Save_XML_Conf_Wired(conf, false, error));
  EXPECT_EQ(nodeValues("Node_State"), (std::vector<std::string>{"100", "1"}));
  EXPECT_EQ(nodeValues("Ident_Num"), (std::vector<std::string>{"101", "2"}));
  // The unchecked record keeps its place but takes no register.
  EXPECT_EQ(values("Enable"), (std::vector<std::string>{"0", "1", "1", "1"}));
  // The unchecked record shows the next free register, 103, without taking any, so the following
  // record also gets 103 and its successor 105.
  EXPECT_EQ(values("ModReg"), (std::vector<std::string>{"103", "103", "105", "4"}));

  // The running count gives every record its registers, checked or not; codes
  // without node registers write none.
  conf.StartModnode = 0;
  conf.XML_Code_Dev = 3;
  ASSERT_TRUE(engine.Save_XML_Conf_Wired(conf, false, error));
  // Without node registers the unchecked record takes its two registers: 1, 3, 5, 6.
  EXPECT_EQ(values("ModReg"), (std::vector<std::string>{"1", "3", "5", "6"}));
  EXPECT_EQ(nodeValues("Node_State"), (std::vector<std::string>{"", ""}));
}

TEST_F(ScanResults, DeviceVariants) {
  addAnswer();
  // Code 4 wraps the nodes in a Group carrying Index_Baud and Index_Par, and gives each Nodo the
  // extra ID and Secondary_address attributes.
  conf.XML_Code_Dev = 4;
  conf.Index_Baud = 2;
  conf.Index_Par = 1;
  ASSERT_TRUE(engine.Save_XML_Conf_Wired(conf, false, error));
  conf.Append = 1;
  // With Append 1 the second save adds its own Group after the first, so the file holds the same
  // group twice.
  ASSERT_TRUE(engine.Save_XML_Conf_Wired(conf, false, error));
  // Each save in append mode adds a group of its own.
  const std::string group =
      "  <Group Baudrate=\"2\" Parity=\"1\">\n"
      "    <Nodo Node_Enable=\"1\" ID=\"5\" Secondary_address=\"12345678\" ID_Primary=\"5\" "
      "ID_Secondary=\"12345678\" Node_ID_Type=\"0\" Descrizione=\"ABC\" Send_SND_NKE=\"0\" Reset_App=\"0\" "
      "Cut_After=\"0\">\n"
      "      <Variabile Enable=\"1\" Position=\"1\" Desc=\"Volume m3 (U0S0T0)\" Type=\"2\" VIF_ASCII=\"\" "
      "Fun_Field=\"0\" Length=\"0\" ModReg=\"1\" Dim=\"2\" Unit=\"0\" StoNumber=\"0\" Tariff=\"0\" "
      "VIFE=\"0\" "
      "ModScale=\"0\" BCDtoINT=\"0\" SWAP=\"0\" />\n"
      "    </Nodo>\n"
      "  </Group>\n";
  EXPECT_EQ(file(), "<M-Bus_Network>\n" + group + group + "</M-Bus_Network>\n");

  conf.Append = 0;
  // Code 12 writes no Group and no ModReg or ModScale. It adds node attributes and BACnet record
  // attributes, and SND_NKE shows as Send_SND_NKE="1".
  conf.XML_Code_Dev = 12;
  conf.SND_NKE = 1;
  ASSERT_TRUE(engine.Save_XML_Conf_Wired(conf, false, error));
  EXPECT_EQ(
      file(),
      "<M-Bus_Network>\n"
      "  <Nodo Node_Enable=\"1\" ID_Primary=\"5\" ID_Secondary=\"12345678\" Node_ID_Type=\"0\" "
      "Descrizione=\"ABC\" Send_SND_NKE=\"1\" Reset_App=\"0\" Cut_After=\"0\" MBus_Type=\"1\" "
      "Node_State=\"0\" "
      "Ident_Num=\"0\" BCDtoINT_IN=\"0\" Swap_IN=\"0\" Var_List_Type=\"0\" NS_VarType=\"0\" "
      "IN_VarType=\"0\">\n"
      "    <Variabile Enable=\"1\" Position=\"1\" Desc=\"Volume m3 (U0S0T0)\" Type=\"2\" VIF_ASCII=\"\" "
      "Fun_Field=\"0\" Length=\"0\" Dim=\"2\" Unit=\"0\" StoNumber=\"0\" Tariff=\"0\" VIFE=\"0\" "
      "BACnet_EngUnits=\"95\" BACnet_DataType=\"0\" Post_Operation=\"0\" BCDtoINT=\"0\" SWAP=\"0\" />\n"
      "  </Nodo>\n"
      "</M-Bus_Network>\n");
  conf.XML_Code_Dev = 13;
  ASSERT_TRUE(engine.Save_XML_Conf_Wired(conf, false, error));
  EXPECT_EQ(nodeValues("MBus_Type"), std::vector<std::string>{"1"});
}

TEST_F(ScanResults, AppendKeepsTheEditorsFile) {
  const std::string editorFile =
      "<M-Bus_Network>\n  <Nodo Descrizione=\"Mine\" />\n</M-Bus_Network>\n<!--SW_VERSION = 1.002-->\n";
  // The editor's file ends with a comment after the root element; append has to keep it.
  ASSERT_TRUE(plat::WriteFileAtomic(conf.File_Name, editorFile, error));
  addAnswer();
  conf.Append = 1;
  ASSERT_TRUE(engine.Save_XML_Conf_Wired(conf, false, error));
  const std::string text = file();
  // The scanned node is placed inside the existing root, after the editor's own node.
  EXPECT_EQ(text.rfind("<M-Bus_Network>\n  <Nodo Descrizione=\"Mine\" />\n  <Nodo Node_Enable=\"1\"", 0), 0u)
      << text;
  EXPECT_NE(text.find("</M-Bus_Network>\n<!--SW_VERSION = 1.002-->"), std::string::npos) << text;

  // A file that does not load stays as it was, and the reason comes back.
  ASSERT_TRUE(plat::WriteFileAtomic(conf.File_Name, "<broken", error));
  EXPECT_FALSE(engine.Save_XML_Conf_Wired(conf, false, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(file(), "<broken");
  // Nothing to write: false, no reason, no file touched.
  Clear_MBus_Slave_List();
  // `error` still holds the previous failure's reason, so its emptiness proves the save with no
  // slaves clears it.
  EXPECT_FALSE(engine.Save_XML_Conf_Wired(conf, false, error));
  EXPECT_TRUE(error.empty());
  EXPECT_FALSE(engine.Save_XML_Conf_Wireless(conf, false, error));
  EXPECT_EQ(file(), "<broken");
}

TEST_F(ScanResults, WirelessMeters) {
  engine.MBusType = mtWireless;
  const auto frame = Hex("15 44 43 04 78 56 34 12 01 07 7A 2A 00 00 00 2F 04 13 E8 03 00 00 00 50");
  std::copy(frame.begin(), frame.end(), engine.Ans_Array.begin());
  engine.Ans_Len = int(frame.size());
  engine.Decode_Wireless_Frame(rmTelit);
  TSlave_wMBus& m = *WMBus_Slave(0);
  ASSERT_EQ(m.List_Var.size(), 2u);
  m.Enable_Key = true;
  // Key bytes are written one by one as decimal attributes, so 0xAB shows as wMBus_Key_1="171".
  m.Key[0] = 0xAB;
  conf.StartModnode = 1;
  conf.SMN_Array = {10};
  conf.En_NodeState = conf.En_IdeNum = true;
  // Of the two decoded records, only the one at Position 2 appears in the network file. It gets
  // ModReg 13 after Node_State 10 and Ident_Num 11.
  ASSERT_TRUE(engine.Save_XML_Conf_Wireless(conf, false, error));
  EXPECT_EQ(
      file(),
      "<M-Bus_Network>\n"
      "  <Nodo Node_Enable=\"1\" ID_Primary=\"1\" ID_Secondary=\"1\" Node_ID_Type=\"0\" Descrizione=\"ABC\" "
      "Send_SND_NKE=\"0\" Reset_App=\"0\" Cut_After=\"3\" Node_State=\"10\" Ident_Num=\"11\" MBus_Type=\"0\" "
      "wMBus_ManID=\"1091\" wMBus_Add=\"305419896\" wMBus_Ver=\"1\" wMBus_DevType=\"7\" wMBus_En_Key=\"1\" "
      "wMBus_Key_1=\"171\" wMBus_Key_2=\"0\" wMBus_Key_3=\"0\" wMBus_Key_4=\"0\" wMBus_Key_5=\"0\" "
      "wMBus_Key_6=\"0\" wMBus_Key_7=\"0\" wMBus_Key_8=\"0\" wMBus_Key_9=\"0\" wMBus_Key_10=\"0\" "
      "wMBus_Key_11=\"0\" wMBus_Key_12=\"0\" wMBus_Key_13=\"0\" wMBus_Key_14=\"0\" wMBus_Key_15=\"0\" "
      "wMBus_Key_16=\"0\">\n"
      "    <Variabile Enable=\"1\" Position=\"2\" Desc=\"Volume m3 (U0S0T0)\" Type=\"2\" VIF_ASCII=\"\" "
      "Fun_Field=\"0\" Length=\"0\" ModReg=\"13\" Dim=\"2\" Unit=\"0\" StoNumber=\"0\" Tariff=\"0\" "
      "VIFE=\"0\" "
      "ModScale=\"0\" BCDtoINT=\"0\" SWAP=\"0\" />\n"
      "  </Nodo>\n"
      "</M-Bus_Network>\n");
}

TEST_F(ScanResults, DumpFiles) {
  addAnswer();
  engine.SaveXMLFile = (dir / "wired.xml").string();
  // The wired dump takes its file name from SaveXMLFile, not from conf.
  ASSERT_TRUE(engine.Save_XML_File_DLL(error)) << error;
  EXPECT_EQ(file("wired.xml"),
            "<SCAN_M-Bus_Wired>\n"
            "  <Node Primary_Address=\"5\" Secondary_Address=\"12345678\" Manufacturer=\"ABC (1091)\" "
            "Version=\"1\" "
            "Type=\"7\">\n"
            "    <Variable Value=\"12345.678\" Type=\"Volume m3\" UST=\"(U0S0T0)\">\n"
            "      <Storage_Number>0</Storage_Number>\n"
            "      <Tariff>0</Tariff>\n"
            "      <Unit>0</Unit>\n"
            "      <Data_Field>8 Digit BCD</Data_Field>\n"
            "      <Function_Field>Istantaneous value</Function_Field>\n"
            "      <Type>Volume m3</Type>\n"
            "      <Value>12345.678</Value>\n"
            "      <DIF>$0C</DIF>\n"
            "      <VIF>$13</VIF>\n"
            "      <DIFE />\n"
            "      <VIFE />\n"
            "      <DATA>$78563412</DATA>\n"
            "    </Variable>\n"
            "  </Node>\n"
            "</SCAN_M-Bus_Wired>\n");

  engine.MBusType = mtWireless;
  const auto frame = Hex("15 44 43 04 78 56 34 12 01 07 7A 2A 00 00 00 2F 04 13 E8 03 00 00 00 50");
  std::copy(frame.begin(), frame.end(), engine.Ans_Array.begin());
  engine.Ans_Len = int(frame.size());
  engine.Decode_Wireless_Frame(rmTelit);
  engine.SaveXMLFile = (dir / "wireless.xml").string();
  ASSERT_TRUE(engine.Save_Wireless_XML_File_DLL(error)) << error;
  const std::string text = file("wireless.xml");
  EXPECT_EQ(
      text.rfind("<SCAN_M-Bus_Wireless>\n  <Node Manufacturer=\"ABC\" Address=\"12345678\" Version=\"1\" "
                 "Device_Type=\"7\" Cripted=\"False\">\n    <Variable Value=\"\" Type=\"\" UST=\"(U0S0T0)\">",
                 0),
      0u)
      << text;  // the idle filler is dumped too
  EXPECT_NE(text.find("<Variable Value=\"1\" Type=\"Volume m3\""), std::string::npos);

  // A dump that cannot be written says why.
  engine.SaveXMLFile = (dir / "missing" / "x.xml").string();
  // The directory "missing" does not exist, so the write fails with a reason.
  EXPECT_FALSE(engine.Save_Wireless_XML_File_DLL(error));
  EXPECT_FALSE(error.empty());
}

// Texts a meter sends (a plain-text unit and the data bytes of its record) are
// bytes of the single-byte code page: the files get them as UTF-8 characters,
// so the program reads its own dump and network file back.
TEST_F(ScanResults, MeterTextsAreWrittenAsUtf8) {
  // The user data after the length: the slave's header, then a record with the
  // unit "C" whose data bytes are F3 0D 00 00, and one with the unit B0 43
  // (reversed on the wire) whose data bytes are "*A" and two zeros.
  addLongFrame(
      "08 05 72 78 56 34 12 43 04 01 07 55 00 00 00"
      "84 00 7C 01 43 F3 0D 00 00"
      "04 7C 02 43 B0 2A 41 00 00");
  ASSERT_EQ(MBus_Slave_Count(), 1u);
  ASSERT_EQ(MBus_Slave(0)->List_Var.size(), 2u);

  engine.SaveXMLFile = (dir / "wired.xml").string();
  // The dump writes meter bytes as UTF-8. For example, F3 becomes C3 B3, 0D stays a carriage
  // return, and each filler zero becomes U+FFFD.
  ASSERT_TRUE(engine.Save_XML_File_DLL(error)) << error;
  plat::XmlDocument dump;
  ASSERT_TRUE(dump.LoadFile(dir / "wired.xml", error, plat::read_limit::Project)) << error;
  std::vector<std::string> dumped;
  for (pugi::xpath_node n : dump.Doc().select_nodes("//Node/Variable"))
    dumped.push_back(n.node().attribute("Value").value());
  // (the zeros that fill the fields have no place in XML: see below)
  EXPECT_EQ(dumped,
            (std::vector<std::string>{"\xC3\xB3\r\xEF\xBF\xBD\xEF\xBF\xBD", "*A\xEF\xBF\xBD\xEF\xBF\xBD"}));

  ASSERT_TRUE(engine.Save_XML_Conf_Wired(conf, true, error)) << error;
  // The reversed unit B0 43 becomes "°C", with B0 written as C2 B0.
  EXPECT_EQ(values("VIF_ASCII"), (std::vector<std::string>{"C", "\xC2\xB0" "C"})) << error;
  EXPECT_EQ(values("Type"), (std::vector<std::string>{"21", "21"}));
}

// A control byte a meter sends in a plain-text unit or a text value (the zeros
// that fill a field too) has no place in XML 1.0: the dumps and the network file
// stay well-formed, with U+FFFD for it.
TEST_F(ScanResults, ControlBytesOfAMeterGiveWellFormedFiles) {
  const std::string replacement = "\xEF\xBF\xBD";
  // A record with the unit 01 43 (reversed on the wire) and the data bytes 02 41 00 00.
  const char* const record = "04 7C 02 43 01 02 41 00 00";
  addLongFrame(std::string("08 05 72 78 56 34 12 43 04 01 07 55 00 00 00") + record);
  ASSERT_EQ(MBus_Slave_Count(), 1u);
  ASSERT_EQ(MBus_Slave(0)->List_Var.size(), 1u);
  // The decoded value keeps the raw bytes, control byte and zeros included; only the writers
  // replace them.
  ASSERT_EQ(MBus_Slave(0)->List_Var[0]->ValueStr, std::string({'\x02', 'A', '\0', '\0'}));

  engine.MBusType = mtWireless;
  const auto radio = Hex(std::string("1E 44 43 04 78 56 34 12 01 07 7A 2A 00 00 00 2F 04 13 E8 03 00 00 ") +
                         record + " 00 50");
  std::copy(radio.begin(), radio.end(), engine.Ans_Array.begin());
  engine.Ans_Len = int(radio.size());
  engine.Decode_Wireless_Frame(rmTelit);
  ASSERT_EQ(WMBus_Slave_Count(), 1u);

  engine.SaveXMLFile = (dir / "wired.xml").string();
  ASSERT_TRUE(engine.Save_XML_File_DLL(error)) << error;
  engine.SaveXMLFile = (dir / "wireless.xml").string();
  ASSERT_TRUE(engine.Save_Wireless_XML_File_DLL(error)) << error;
  ASSERT_TRUE(engine.Save_XML_Conf_Wired(conf, true, error)) << error;
  for (const char* name : {"wired.xml", "wireless.xml", "M_Bus.xml"}) {
    const std::string text = file(name);
    // NonXmlCharIn returns an empty string when the text has no character that XML 1.0 forbids.
    EXPECT_EQ(NonXmlCharIn(text), "") << name;
    plat::XmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(dir / name, error, plat::read_limit::Project)) << error;
    std::vector<std::string> got;
    // The union picks dump variables that have a Value child and network-file records. Each entry
    // is the Value child's text, "|", then the VIF_ASCII attribute, so dumps end in "|" and
    // network records start with it.
    for (pugi::xpath_node n : doc.Doc().select_nodes("//Variable[Value] | //Variabile"))
      got.push_back(n.node().child_value("Value") + std::string("|") +
                    n.node().attribute("VIF_ASCII").value());
    // Network file: the unit 01 43 becomes U+FFFD then "C". Dumps: the data 02 41 00 00 becomes
    // U+FFFD, "A" and two more U+FFFD.
    EXPECT_NE(
        std::find(got.begin(), got.end(),
                  std::string(name) == "M_Bus.xml" ? "|" + replacement + "C"
                                                   : replacement + "A" + replacement + replacement + "|"),
        got.end())
        << name << ": " << text;
  }
}

}  // namespace
