// The OPC UA client model: text forms of node identifiers and data types,
// and OPC_UA_Client.xml written from the model and read back into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/iec_opcua_snmp/opcua_client_file.h"
#include "editors/iec_opcua_snmp/opcua_client_model.h"

namespace {

TEST(OpcUaVariable, NodeIdTextFormsByIdentifierType) {
  struct Case {
    const char* type;
    const char* written;
    const char* read;
  };
  const Case cases[] = {
      {"Numeric", "4294967295", "4294967295"},
      {"Numeric", "4294967296", "0"},
      {"Numeric", "-1", "0"},
      {"Numeric", "abc", "0"},
      {"Numeric", "", "0"},
      {"Numeric", "0x10", "16"},
      {"numeric", " $1F", "31"},
      {"Guid", "1-2-3", "00000001-0002-0003-0000-000000000000"},
      {"GUID", " 0000000a-00b0-0c00-0d0e-0f1011121314 ", "0000000A-00B0-0C00-0D0E-0F1011121314"},
      {"Guid", "00000001-0002-0003-0405-060708090A0B", "00000001-0002-0003-0405-060708090A0B"},
      {"Guid", "zz-1", "00000000-0001-0000-0000-000000000000"},
      {"String", " a string ", " a string "},
      {"ByteString", "AAECAw==", "AAECAw=="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.written);
    TOPC_UA_Variable v;
    v.SetNodeType(c.type);
    v.SetNodeID(c.written);
    EXPECT_EQ(v.NodeID(), c.read);
  }
  TOPC_UA_Variable g;
  g.SetNodeType("Guid");
  g.SetNodeID("00000001-0002-0003-0405-060708090A0B");
  EXPECT_EQ(g.guide1, 1u);
  EXPECT_EQ(g.guide2, 2u);
  EXPECT_EQ(g.guide3, 3u);
  EXPECT_EQ(g.guide4, (std::array<uint8_t, 8>{4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST(OpcUaVariable, NodeTypeChangesOnlyTheKindOfIdentifier) {
  TOPC_UA_Variable v;
  EXPECT_EQ(v.NodeType(), "Numeric");
  EXPECT_EQ(v.NodeID(), "0");
  EXPECT_EQ(v.StartBit, "0");
  v.SetNodeID("77");
  v.SetNodeType("String");
  EXPECT_EQ(v.NodeType(), "String");
  EXPECT_EQ(v.NodeID(), "");
  EXPECT_EQ(v.numeric, 77u);
  v.SetNodeType("Other");  // any other text is numeric
  EXPECT_EQ(v.NodeID(), "77");
  v.identifierType = 1;
  EXPECT_EQ(v.NodeType(), "");
  EXPECT_EQ(v.NodeID(), "");
}

TEST(OpcUaVariable, VarTypeNamesAndTheirBytes) {
  TOPC_UA_Variable v;
  v.SetVarType("uint16");
  EXPECT_EQ(v.VarType(), "UInt16");
  v.SetVarType(" Int16");
  EXPECT_EQ(v.VarType(), "Boolean");
  v.SetVarType("BYTESTRING");
  EXPECT_EQ(v.dataType, 14);
  v.SetVarType("Real");
  EXPECT_EQ(v.VarType(), "Boolean");
  v.dataType = 15;
  EXPECT_EQ(v.VarType(), "Boolean");
  EXPECT_EQ(GetLenVarType("datetime"), 8);
  EXPECT_EQ(GetLenVarType("String"), 20);
  EXPECT_EQ(GetLenVarType("ByteString"), 20);
  EXPECT_EQ(GetLenVarType("Guid"), 16);
  EXPECT_EQ(GetLenVarType("Int8"), 1);
  EXPECT_EQ(GetLenVarType("Float"), 4);
  EXPECT_EQ(GetLenVarType(""), 0);
  EXPECT_EQ(GetLenVarType("Double "), 0);
}

// A server with one read and one write variable, as a user fills them in.
TOPC_UA_Server_List Sample() {
  TOPC_UA_Server_List list;
  auto s = std::make_unique<TOPC_UA_Server>();
  s->Enable = true;
  s->ServerAddress = "opc.tcp://127.0.0.1:4840";
  s->Authorization = "Certificate";
  s->UserName = "op";
  s->Password = "p<&\"'>w";
  s->Certificate = "-----BEGIN CERTIFICATE-----\r\nMIIB\r\n-----END CERTIFICATE-----";
  s->PrivateKey = "line 1\nline 2\n\ttabbed";
  s->SecurityType = "Sign";
  s->SecurityPolicy = "Basic 256";
  s->Mnemonic = "plant";
  auto r = std::make_unique<TOPC_UA_Variable>();
  r->Enable = true;
  r->DispalyName = "Temp";
  r->SetNodeType("Guid");
  r->SetNodeID("1-2-3");
  r->SetVarType("String");
  r->nameSpaceIndex = 65535;
  r->VarArray = "Array";
  r->Start = "3";
  r->Len = "10";
  r->OnChange = r->OnCMD = r->OnTimer = "N";
  r->Time = "100";
  r->Position = "7";
  r->StartBit = "2";
  r->Swap_Word = true;
  r->Mnemonic = "m";
  s->Var_List_R.push_back(std::move(r));
  auto w = std::make_unique<TOPC_UA_Variable>();
  w->DispalyName = "Set";
  w->SetNodeType("ByteString");
  w->SetNodeID("AQI=");
  w->SetVarType("Int32");
  w->VarArray = "Array";  // a write variable stores none of these
  w->Start = "5";
  w->Len = "6";
  w->OnChange = "Y";
  w->OnCMD = "y";
  w->OnTimer = "Y";
  w->Time = "";
  w->Position = "20";
  w->Swap = w->Swap_All = true;
  s->Var_List_W.push_back(std::move(w));
  list.push_back(std::move(s));
  list.push_back(std::make_unique<TOPC_UA_Server>());
  return list;
}

TEST(OpcUaClientFile, WritesTheModelNestedWithoutVersionComment) {
  plat::XmlDocument doc;
  Write_OPC_UA_Client(doc, Sample());
  EXPECT_EQ(
      doc.ToString(),
      "<OPC_UA_Client>\n"
      "  <OPC_UA_Server_List>\n"
      "    <OPC_UA_Server Enable=\"1\" ServerAddress=\"opc.tcp://127.0.0.1:4840\" "
      "Authorization=\"Certificate\" "
      "UserName=\"op\" Password=\"p&lt;&amp;&quot;'>w\" "
      "Certificate=\"-----BEGIN CERTIFICATE-----&#13;&#10;MIIB&#13;&#10;-----END CERTIFICATE-----\" "
      "PrivateKey=\"line 1&#10;line 2&#10;&#09;tabbed\" SecurityType=\"Sign\" SecurityPolicy=\"Basic 256\" "
      "Mnemonic=\"plant\">\n"
      "      <OPC_UA_Variables>\n"
      "        <OPC_UA_Read_Var>\n"
      "          <Variable Enable=\"1\" DisplayName=\"Temp\" NodeType=\"Guid\" "
      "NodeID=\"00000001-0002-0003-0000-000000000000\" VarType=\"String\" NameSpaceIndex=\"65535\" "
      "VarArray=\"Array\" Start=\"3\" Length=\"10\" OnChange=\"0\" OnCMD=\"0\" OnTimer=\"0\" Time=\"100\" "
      "Position=\"7\" StartBit=\"2\" Swap=\"0\" Swap_Word=\"1\" Swap_All=\"0\" Mnemonic=\"m\" />\n"
      "        </OPC_UA_Read_Var>\n"
      "        <OPC_UA_Write_Var>\n"
      "          <Variable Enable=\"0\" DisplayName=\"Set\" NodeType=\"ByteString\" NodeID=\"AQI=\" "
      "VarType=\"Int32\" NameSpaceIndex=\"0\" VarArray=\"Var\" Start=\"0\" Length=\"0\" OnChange=\"1\" "
      "OnCMD=\"0\" OnTimer=\"1\" Time=\"\" Position=\"20\" StartBit=\"0\" Swap=\"1\" Swap_Word=\"0\" "
      "Swap_All=\"1\" Mnemonic=\"\" />\n"
      "        </OPC_UA_Write_Var>\n"
      "      </OPC_UA_Variables>\n"
      "    </OPC_UA_Server>\n"
      "    <OPC_UA_Server Enable=\"0\" ServerAddress=\"\" Authorization=\"\" UserName=\"\" Password=\"\" "
      "Certificate=\"\" PrivateKey=\"\" SecurityType=\"\" SecurityPolicy=\"\" Mnemonic=\"\">\n"
      "      <OPC_UA_Variables>\n"
      "        <OPC_UA_Read_Var />\n"
      "        <OPC_UA_Write_Var />\n"
      "      </OPC_UA_Variables>\n"
      "    </OPC_UA_Server>\n"
      "  </OPC_UA_Server_List>\n"
      "</OPC_UA_Client>\n");
  plat::XmlDocument empty;
  Write_OPC_UA_Client(empty, {});
  EXPECT_EQ(empty.ToString(), "<OPC_UA_Client>\n  <OPC_UA_Server_List />\n</OPC_UA_Client>\n");
}

TEST(OpcUaClientFile, RoundTripsEveryField) {
  const TOPC_UA_Server_List before = Sample();
  plat::XmlDocument doc, again;
  Write_OPC_UA_Client(doc, before);
  std::string error;
  ASSERT_TRUE(again.LoadString(doc.ToString(), error)) << error;
  TOPC_UA_Server_List after;
  ASSERT_TRUE(Read_OPC_UA_Client(again, after, error)) << error;
  ASSERT_EQ(after.size(), 2u);
  const TOPC_UA_Server& s = *after[0];
  EXPECT_TRUE(s.Enable);
  EXPECT_EQ(s.Password, before[0]->Password);
  EXPECT_EQ(s.Certificate, before[0]->Certificate);
  EXPECT_EQ(s.PrivateKey, before[0]->PrivateKey);
  EXPECT_EQ(s.SecurityPolicy, "Basic 256");
  ASSERT_EQ(s.Var_List_R.size(), 1u);
  const TOPC_UA_Variable& r = *s.Var_List_R[0];
  EXPECT_EQ(r.identifierType, 4);
  EXPECT_EQ(r.guide1, 1u);
  EXPECT_EQ(r.guide3, 3u);
  EXPECT_EQ(r.dataType, 11);
  EXPECT_EQ(r.nameSpaceIndex, 65535);
  EXPECT_EQ(r.VarArray + r.Start + "/" + r.Len + r.StartBit, "Array3/102");
  EXPECT_EQ(r.OnChange + r.OnCMD + r.OnTimer, "NNN");
  EXPECT_TRUE(r.Swap_Word);
  ASSERT_EQ(s.Var_List_W.size(), 1u);
  const TOPC_UA_Variable& w = *s.Var_List_W[0];
  EXPECT_FALSE(w.Enable);
  EXPECT_EQ(w.NodeID(), "AQI=");
  EXPECT_EQ(w.VarArray + w.Start + w.Len, "Var00");
  EXPECT_EQ(w.OnChange + w.OnCMD + w.OnTimer, "YNY");
  EXPECT_TRUE(w.Swap && w.Swap_All && !w.Swap_Word);
  EXPECT_TRUE(after[1]->Var_List_R.empty() && after[1]->Var_List_W.empty());
  // Written again, the file is the same.
  plat::XmlDocument third;
  Write_OPC_UA_Client(third, after);
  EXPECT_EQ(third.ToString(), doc.ToString());
}

const char* const kServer =
    "<OPC_UA_Server ServerAddress=\"a\" Authorization=\"Anonymous\" UserName=\"\" Password=\"\" "
    "Certificate=\"\" "
    "PrivateKey=\"\" SecurityType=\"None\" SecurityPolicy=\"None\" Mnemonic=\"\"";

std::string File(const std::string& variables, const std::string& server = kServer) {
  return "<!--made by hand--><OPC_UA_Client><OPC_UA_Server_List>" + server +
         "><OPC_UA_Variables><OPC_UA_Read_Var>" + variables +
         "</OPC_UA_Read_Var><OPC_UA_Write_Var/></OPC_UA_Variables></OPC_UA_Server></OPC_UA_Server_List>"
         "</OPC_UA_Client>";
}

TEST(OpcUaClientFile, MissingOptionalAttributesTakeTheirDefaults) {
  plat::XmlDocument doc;
  std::string error;
  ASSERT_TRUE(
      doc.LoadString(File("<V Enable=\"true\" DisplayName=\"x\" NodeType=\"String\" NodeID=\"s\" "
                          "VarType=\"Float\" NameSpaceIndex=\"70000\" OnTimer=\"Y\" Swap=\"Y\" Time=\"1\" "
                          "Position=\"2\" Mnemonic=\"\"/>",
                          std::string(kServer) + " Enable=\"Y\""),
                     error));
  TOPC_UA_Server_List list;
  ASSERT_TRUE(Read_OPC_UA_Client(doc, list, error)) << error;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_FALSE(list[0]->Enable);
  const TOPC_UA_Variable& v = *list[0]->Var_List_R.at(0);
  EXPECT_FALSE(v.Enable);
  EXPECT_EQ(v.VarArray + "|" + v.Start + "|" + v.Len + "|" + v.StartBit, "Variable|0|0|0");
  EXPECT_EQ(v.OnTimer, "N");
  EXPECT_FALSE(v.Swap || v.Swap_All);
  EXPECT_EQ(v.nameSpaceIndex, 70000 % 65536);
  EXPECT_EQ(v.NodeID(), "s");
}

TEST(OpcUaClientFile, DamagedFilesStopTheReadWithAMessage) {
  struct Case {
    std::string file;
    const char* error;
  };
  const std::string good =
      "DisplayName=\"x\" NodeType=\"Numeric\" NodeID=\"1\" VarType=\"Float\" Time=\"1\" "
      "Position=\"2\" Mnemonic=\"\"";
  const Case cases[] = {
      {"<Other/>", "The element \"OPC_UA_Client\" is missing."},
      {"<OPC_UA_Client><List/></OPC_UA_Client>", "The element \"OPC_UA_Server_List\" is missing."},
      {File("<Variable " + good + "/>"),
       "Server 1, read variable 1: the attribute \"NameSpaceIndex\" is missing."},
      {File("<Variable NameSpaceIndex=\"1\" " + good + "/><Variable NameSpaceIndex=\"one\" " + good + "/>"),
       "'one' is not a valid integer value"},
      {"<OPC_UA_Client><OPC_UA_Server_List>" + std::string(kServer) +
           "><OPC_UA_Variables><OPC_UA_Read_Var/></OPC_UA_Variables></OPC_UA_Server></OPC_UA_Server_List>"
           "</OPC_UA_Client>",
       "The element \"OPC_UA_Write_Var\" is missing."},
      {"<OPC_UA_Client><OPC_UA_Server_List><OPC_UA_Server ServerAddress=\"a\"/></OPC_UA_Server_List>"
       "</OPC_UA_Client>",
       "Server 1: the attribute \"Authorization\" is missing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    plat::XmlDocument doc;
    std::string error;
    ASSERT_TRUE(doc.LoadString(c.file, error)) << error;
    TOPC_UA_Server_List list;
    EXPECT_FALSE(Read_OPC_UA_Client(doc, list, error));
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(list.empty());
  }
}

}  // namespace
