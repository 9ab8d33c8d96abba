/*
 * Writes and reads the M-Bus network XML through Write_MBus_Network and Read_MBus_Network, using
 * one file in a temporary folder. The tests pin the file layout and attribute order. They show
 * every field surviving a write, a read and a second write byte for byte, and the values the
 * reader falls back to for missing, foreign or out-of-range attributes. They also cover a missing
 * file, a damaged one and a folder that does not exist. Every test goes through the fixture's
 * single path, so each write replaces the earlier file.
 */
#include "editors/mbus/mbus_network.h"

#include "platform/core/files.h"
#include "platform/core/xml.h"
#include "tests/editors/mbus/mbus_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

class NetworkFile : public MBusTest {
 protected:
  TempDir dir;
  std::string path = (dir / "M_Bus.xml").string();
  TNodoList nodes;
  std::string error;

  void writeFile(const std::string& xml) { ASSERT_TRUE(plat::WriteFileAtomic(path, xml, error)) << error; }
  // The result of the read is not checked, so a failed read shows only as a mismatch in the
  // caller's comparison.
  std::string fileText() {
    std::string text;
    plat::ReadFileBytes(path, text, error, plat::read_limit::Project);
    return text;
  }
};

// Lists the attributes of the root's first Nodo, or of that node's first Variabile, in file order.
// The load result is not checked, so broken XML shows only as a wrong list.
std::vector<std::string> AttributeNames(const std::string& xml, const char* element) {
  plat::XmlDocument doc;
  std::string error;
  doc.LoadString(xml, error);
  std::vector<std::string> names;
  plat::XmlNode e = doc.Root().child("Nodo");
  if (std::string(element) == "Variabile") e = e.child("Variabile");
  for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) names.push_back(a.name());
  return names;
}

TEST_F(NetworkFile, LayoutAndAttributeOrder) {
  auto node = std::make_unique<TNodo>();
  node->Var_List.push_back(std::make_unique<TVariabile>());
  nodes.push_back(std::move(node));
  ASSERT_TRUE(Write_MBus_Network(path, nodes, error)) << error;
  const std::string xml = fileText();
  // The file must begin with the root element, with nothing written before it.
  EXPECT_EQ(xml.rfind("<M-Bus_Network>", 0), 0u) << xml;
  EXPECT_NE(xml.find("</M-Bus_Network>\n<!--SW_VERSION = 1.002-->"), std::string::npos) << xml;
  const std::vector<std::string> nodo = AttributeNames(xml, "Nodo");
  // 45 is the 28 names below, ending with key 1, plus keys 2 to 16 at indexes 28 to 42, plus the
  // two RSSI attributes.
  ASSERT_EQ(nodo.size(), 45u);
  const std::vector<std::string> head = {"Node_Enable",
                                         "ID_Primary",
                                         "ID_Secondary",
                                         "Descrizione",
                                         "Send_SND_NKE",
                                         "Reset_App",
                                         "Enable_Node_State",
                                         "Node_State",
                                         "Enable_Ident_Num",
                                         "Ident_Num",
                                         "BCDtoINT_IN",
                                         "Swap_IN",
                                         "Node_ID_Type",
                                         "Var_List_Type",
                                         "Cut_After",
                                         "Enable_Manufacturer_Specific_Data",
                                         "Manufacturer_Specific_Data",
                                         "MSD_Length",
                                         "MSD_Offset",
                                         "Enable_Access_Number",
                                         "Access_Number",
                                         "MBus_Type",
                                         "wMBus_ManID",
                                         "wMBus_Add",
                                         "wMBus_Ver",
                                         "wMBus_DevType",
                                         "wMBus_En_Key",
                                         "wMBus_Key_1"};
  EXPECT_EQ(std::vector<std::string>(nodo.begin(), nodo.begin() + 28), head);
  EXPECT_EQ(nodo[42], "wMBus_Key_16");
  EXPECT_EQ(nodo[43], "wMBus_Enable_RSSI");
  EXPECT_EQ(nodo[44], "wMBus_RSSI");
  const std::vector<std::string> variabile = {
      "Enable",      "Desc",        "Type",        "Fun_Field", "Dim",           "Unit",   "PositionData",
      "StoNumber",   "Tariff",      "VIFE",        "BCDtoINT",  "VIF_ASCII",     "Length", "Conv_Float",
      "Force_Int32", "TP_Mod_Regs", "TP_Mod_Year", "Position",  "Post_Operation"};
  EXPECT_EQ(AttributeNames(xml, "Variabile"), variabile);

  // A root without children: an empty network, written back as root and comment.
  writeFile("<M-Bus_Network/>");
  ASSERT_TRUE(Read_MBus_Network(path, nodes, error));
  EXPECT_TRUE(nodes.empty());
  ASSERT_TRUE(Write_MBus_Network(path, nodes, error));
  // An empty root is written self-closing with a space before the slash, followed by the version
  // comment on its own line.
  EXPECT_EQ(fileText(), "<M-Bus_Network />\n<!--SW_VERSION = 1.002-->\n");
}

// Every field gets an edge value. The description holds XML special characters, the storage
// number, tariff, register, position and year take their largest values, and key byte i is i * 16,
// so key 16 reads 240. The second write must match the first byte for byte, so a field dropped or
// changed on reading shows even where it is not asserted.
TEST_F(NetworkFile, EveryFieldRoundTrips) {
  auto node = std::make_unique<TNodo>();
  TNodo& n = *node;
  n.Enable = 1, n.Description = "Meter <1> & \"A\"", n.Node_Pri = 12, n.Node_Sec = 12345678;
  n.Send_SNK = 1, n.Reset_App = 1, n.Enable_NS = 1, n.Node_State = 100, n.Enable_IN = 1, n.Ident_Num = 101;
  n.BCDtoINT_IN = 1, n.Swap_Ident = 1, n.Node_ID_Type = 1, n.Var_List_Type = 1, n.Cut_After = 249;
  n.Enable_MS = 1, n.Manufacturer_Spec = 200, n.MSD_Length = 10, n.MSD_Offset = 5, n.MBus_Type = 0;
  n.wMBus_ManID = "1091", n.wMBus_Add = "305419896", n.wMBus_Ver = "1", n.wMBus_DevType = "7";
  n.wMBus_En_Key = 1, n.Enable_RSSI = 1, n.RSSI = 300, n.Enable_AN = 1, n.Access_Number = 301;
  for (int i = 0; i < 16; ++i) n.wMBus_Key[size_t(i)] = std::to_string(i * 16);
  auto var = std::make_unique<TVariabile>();
  TVariabile& v = *var;
  v.Enable = true, v.Description = "Volume", v.Type_Of_Data = 20, v.Function_Field = 3, v.Dimension = 7;
  v.Unita = 10, v.PositionData = 1536, v.Storage_Number = 4294967295u, v.Tariff = 0xFFFFF, v.VIFE = 255;
  v.BCDtoINT = true, v.Length = 191, v.VIF_ASCII = "kWh", v.Conv_Float = true, v.Force_Int32 = true;
  v.TP_Mod_Regs = true, v.TP_Mod_Year = 59995, v.Position = 512, v.Post_Operation = 12;
  n.Var_List.push_back(std::move(var));
  nodes.push_back(std::move(node));
  ASSERT_TRUE(Write_MBus_Network(path, nodes, error)) << error;
  const std::string first = fileText();

  TNodoList back;
  ASSERT_TRUE(Read_MBus_Network(path, back, error)) << error;
  ASSERT_EQ(back.size(), 1u);
  ASSERT_EQ(back[0]->Var_List.size(), 1u);
  EXPECT_EQ(back[0]->Description, n.Description);
  EXPECT_EQ(back[0]->Node_Sec, 12345678);
  EXPECT_EQ(back[0]->Cut_After, 249);
  EXPECT_EQ(back[0]->MBus_Type, 0);
  EXPECT_EQ(back[0]->wMBus_Key[15], "240");
  EXPECT_EQ(back[0]->Access_Number, 301);
  const TVariabile& w = *back[0]->Var_List[0];
  EXPECT_EQ(w.Storage_Number, 4294967295u);
  EXPECT_EQ(w.VIFE, 255);
  EXPECT_EQ(w.TP_Mod_Year, 59995);
  EXPECT_EQ(w.Position, 512);
  EXPECT_TRUE(w.Force_Int32);
  ASSERT_TRUE(Write_MBus_Network(path, back, error));
  EXPECT_EQ(fileText(), first);  // every field came back as it went
}

// Any root element is read, and a different SW_VERSION comment does not stop reading. An empty
// Nodo gets enable 1, type 1 and both addresses 1. ID fills the secondary address when
// Node_ID_Type is 1 and the primary one when it is 0, taking $ hex where "$10" is 16, and
// ID_Primary and ID_Secondary are then not used. An unreadable ID leaves them in use, with "0x10"
// read as 16.
TEST_F(NetworkFile, ReadingDefaultsAndIds) {
  writeFile(
      "<Any><Nodo/>"
      "<Nodo ID=\"7\" Node_ID_Type=\"1\" ID_Primary=\"3\" ID_Secondary=\"4\"/>"
      "<Nodo ID=\"$10\" Node_ID_Type=\"0\"/>"
      "<Nodo ID=\"x\" ID_Primary=\"3\" ID_Secondary=\"0x10\" Node_Enable=\"0\" MBus_Type=\"0\" "
      "Cut_After=\"258\"/>"
      "<Group><Nodo ModReg=\"9\"/></Group>"
      "<Nodo><Variabile Enable=\"Y\" ModReg=\"12\" Type=\"2\" Fun_Field=\"0\" Dim=\"2\"/>"
      "<Variabile Enable=\"1\" PositionData=\"5\" ModReg=\"12\" StoNumber=\"4294967296\" Position=\"65537\"/>"
      "</Nodo></Any><!--SW_VERSION = 9-->");
  ASSERT_TRUE(Read_MBus_Network(path, nodes, error)) << error;
  ASSERT_EQ(nodes.size(), 6u);
  EXPECT_EQ(nodes[0]->Enable, 1);
  EXPECT_EQ(nodes[0]->MBus_Type, 1);
  EXPECT_EQ(nodes[0]->Node_Pri, 1);
  EXPECT_EQ(nodes[0]->Node_Sec, 1);
  EXPECT_EQ(nodes[1]->Node_Sec, 7);
  EXPECT_EQ(nodes[1]->Node_Pri, 1);
  EXPECT_EQ(nodes[2]->Node_Pri, 16);
  EXPECT_EQ(nodes[2]->Node_Sec, 1);
  EXPECT_EQ(nodes[3]->Node_Pri, 3);
  EXPECT_EQ(nodes[3]->Node_Sec, 16);
  EXPECT_EQ(nodes[3]->Enable, 0);
  EXPECT_EQ(nodes[3]->MBus_Type, 0);
  EXPECT_EQ(nodes[3]->Cut_After, 2);  // an 8-bit field keeps the low bits
  // A "Group" reads as a node and its "Nodo" as a variable.
  ASSERT_EQ(nodes[4]->Var_List.size(), 1u);
  EXPECT_EQ(nodes[4]->Var_List[0]->PositionData, 9);
  const TVariabile& a = *nodes[5]->Var_List[0];
  // "Y" reads as disabled, while the second variable's "1" reads as enabled.
  EXPECT_FALSE(a.Enable);
  EXPECT_EQ(a.PositionData, 12);  // the scan's register
  EXPECT_EQ(a.Position, 1);
  EXPECT_EQ(a.Type_Of_Data, 2);
  const TVariabile& b = *nodes[5]->Var_List[1];
  EXPECT_TRUE(b.Enable);
  // Where both are given, PositionData is used rather than ModReg.
  EXPECT_EQ(b.PositionData, 5);
  // 4294967296 is one past the 32-bit range and reads as 0.
  EXPECT_EQ(b.Storage_Number, 0u);
  EXPECT_EQ(b.Position, 1);  // 65537 keeps its low 16 bits

  // The scan's register is written back as PositionData, so nothing is lost.
  ASSERT_TRUE(Write_MBus_Network(path, nodes, error));
  TNodoList again;
  ASSERT_TRUE(Read_MBus_Network(path, again, error));
  EXPECT_EQ(again[5]->Var_List[0]->PositionData, 12);
  EXPECT_EQ(fileText().find("ModReg"), std::string::npos);
}

TEST_F(NetworkFile, MissingDamagedAndUnwritableFiles) {
  nodes.push_back(std::make_unique<TNodo>());
  // Reading a missing file succeeds and empties the list it is handed.
  EXPECT_TRUE(Read_MBus_Network(path, nodes, error));
  EXPECT_TRUE(nodes.empty());
  writeFile("<M-Bus_Network><Nodo></M-Bus_Network>");
  // Damaged XML fails with an error text and also leaves the list empty.
  EXPECT_FALSE(Read_MBus_Network(path, nodes, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(nodes.empty());
  // A folder that is not there: the error comes back and nothing is written.
  error.clear();
  EXPECT_FALSE(Write_MBus_Network((dir / "missing" / "M_Bus.xml").string(), nodes, error));
  EXPECT_FALSE(error.empty());
}

// Pins the table entries at indexes other tests rely on: 21 is the type whose unit text the
// one-line checks test, and 12 the post operation the round trip writes.
TEST(NetworkLists, Sizes) {
  EXPECT_STREQ(Type_Of_Data_List[21], "VIF is in ASCII");
  EXPECT_STREQ(Post_Operation_List[12], " * 1000000");
  EXPECT_STREQ(VIFE_List[0], "Not Selected");
  EXPECT_STREQ(VIFE_List[95], "Accumulation only if positive contributions");
  EXPECT_STREQ(VIFE_List[151], "Overflow values");
}

}  // namespace
