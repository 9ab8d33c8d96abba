/*
 * Checks the gateway general-parameters family layout on a plain ParGenForm, with no window
 * involved. BuildParGenForm creates every panel and control. Order_TAB_Panels_Model picks, numbers
 * and tab-orders the panels a model shows. RePosition_Objects_Model, or one RePosition_Object_*
 * routine, then stacks rows and sets visibility, tops and heights. Option values are written
 * straight onto the form's controls or onto the GeneralParameters fixture, and only the next
 * layout call acts on them. Expected tops follow a 28-pixel row grid, with labels at 12 and edits
 * and combos 3 higher within a row, and each shown panel's top is the sum of the heights above it.
 */
#include "editors/gateway/general_parameters_family.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "services/text_table.h"

namespace {

// Holds one form and one default GeneralParameters. Layout calls change visibility, tops and
// heights in place, so tests that walk several models rebuild form_ before each one.
class ParGenFamilyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The default texts are loaded before the form is built, so the captions, items and hints
    // compared below are the default ones.
    Load_Default_Texts();
    form_ = BuildParGenForm();
  }
  // Runs the two steps in their required order: the order step picks and numbers the model's
  // panels, and then the layout places them. The model name goes into any failure message.
  void Show(const std::string& model) {
    ASSERT_TRUE(Order_TAB_Panels_Model(form_, model)) << model;
    Layout(model);
  }
  // Re-stacks a model that is already ordered; tests call it after changing an option.
  void Layout(const std::string& model) { ASSERT_TRUE(RePosition_Objects_Model(form_, gp_, model)); }
  int Height(const char* panel) { return form_.Panel(panel)->height; }
  int Top(const std::string& ctl) { return form_.Ctl(ctl).top; }
  bool Visible(const std::string& ctl) { return form_.Ctl(ctl).visible; }
  // Select and Check only store a value on the control. Nothing moves or hides until a RePosition
  // routine runs.
  void Select(const char* combo, int item) { form_.Ctl(combo).item_index = item; }
  void Check(const char* box, bool on) { form_.Ctl(box).checked = on; }
  // Reads the captions in ShownPanels order, which is the same order the stacking loop walks for
  // tops and tab orders.
  std::vector<std::string> Captions() {
    std::vector<std::string> v;
    for (const ParGenPanel* p : form_.ShownPanels()) v.push_back(p->caption);
    return v;
  }

  ParGenForm form_;
  GeneralParameters gp_;
};

TEST_F(ParGenFamilyTest, EveryModelShowsItsPanelsNumberedStackedAndInTabOrder) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> models = {
      {"52M03", {"3. CANopen", "4. Ethernet"}},
      {"52M07", {"3. PROFIBUS", "4. Ethernet"}},
      {"52M09", {"3. PROFINET"}},
      {"52M12", {"3. IEC61850 Client"}},
      {"52M15",
       {"3. IEC61850 Server", "4. TLS (Transport Layer Security) Server", "5. NTP (Network Time Protocol)"}},
      {"52M18",
       {"3. MQTT", "4. Ethernet", "5. TLS (Transport Layer Security)", "6. NTP (Network Time Protocol)"}},
      {"52M21", {"3. OPC UA Client", "4. NTP (Network Time Protocol)"}},
      {"52M24", {"3. OPC UA Server", "4. NTP (Network Time Protocol)"}},
      {"52M27", {"3. S7comm"}},
      {"52M30", {"3. SNMP Manager"}},
      {"52M33", {"3. SNMP Agent"}},
      {"52M41", {"3. Modbus Master", "4. Ethernet"}},
      {"52M44", {"3. Modbus Slave", "4. Ethernet"}},
      {"52M47", {"3. Modbus TCP Master"}},
      {"52M50", {"3. Modbus TCP Slave"}},
      {"52M53", {"3. Serial", "4. Ethernet"}},
      {"52M56", {"3. M-Bus", "4. M-Bus Wireless", "5. Ethernet"}},
      {"52M59", {"3. BACnet Master"}},
      {"52M62", {"3. BACnet Slave"}},
      {"52M65", {"3. Ethernet"}},
      {"52M68", {"3. CAN", "4. Ethernet"}},
      {"52M71", {"3. DeviceNet Master", "4. Ethernet"}},
      {"52M74", {"3. DeviceNet Slave", "4. Ethernet"}},
      {"52M77", {"3. DMX", "4. Ethernet"}},
      {"52M80", {"3. EtherNet/IP Master"}},
      {"52M83", {"3. EtherNet/IP"}},
      {"52M86", {"3. J1939", "4. Ethernet"}},
      {"52M89", {"3. KNX", "4. Ethernet"}},
      {"52M92", {"3. NMEA 2000", "4. Ethernet"}},
  };
  // Ties the table's length to the number of models ParGenModels lists, so a new model without an
  // entry here fails.
  ASSERT_EQ(ParGenModels().size(), models.size());
  for (const auto& [model, rest] : models) {
    SCOPED_TRACE(model);
    // A fresh form per model keeps panels shown by the previous model from leaking into this one.
    form_ = BuildParGenForm();
    Show(model);
    std::vector<std::string> expect = {"1. Ethernet Connection", "2. LoRaWAN"};
    expect.insert(expect.end(), rest.begin(), rest.end());
    EXPECT_EQ(Captions(), expect);
    // Panels must stack with no gaps and tab in display order. For 52M15 the tops are 0, then the
    // Ethernet Connection height, then that plus the LoRaWAN height, and so on, with tab orders 0
    // to 4.
    int top = 0, k = 0;
    for (const ParGenPanel* p : form_.ShownPanels()) {
      EXPECT_EQ(p->tab_order, k++) << p->name;
      EXPECT_EQ(p->top, top) << p->name;
      top += p->height;
    }
    // Wi-Fi stays hidden for every model, yet it keeps the number 6 in its caption.
    EXPECT_FALSE(form_.Panel("CP_WiFi")->visible);
    EXPECT_EQ(form_.Panel("CP_WiFi")->caption, "6. Wi-Fi");
  }
  // An unknown model is rejected by both the order step and the layout step.
  EXPECT_FALSE(Order_TAB_Panels_Model(form_, "52M99"));
  EXPECT_FALSE(RePosition_Objects_Model(form_, gp_, "52M99"));
}

TEST_F(ParGenFamilyTest, BacnetModelsShowTheEthernetPanelOnlyWithMstp) {
  for (const auto& [model, type, panel] : {std::tuple{"52M59", "CB_BACnet_Master_Type", "CP_BACnet_Master"},
                                           std::tuple{"52M62", "CB_BACnet_Slave_Type", "CP_BACnet_Slave"}}) {
    SCOPED_TRACE(model);
    form_ = BuildParGenForm();
    Show(model);
    // eth is a reference into the form, so the checks below see each later layout's changes.
    const ParGenPanel& eth = *form_.Panel("CP_Ethernet");
    // With the type at item 0 only three panels show, but Ethernet already holds caption 4 and tab
    // order 3.
    EXPECT_EQ(Captions().size(), 3u);
    EXPECT_FALSE(eth.visible);
    EXPECT_EQ(eth.caption, "4. Ethernet");  // numbered while hidden
    EXPECT_EQ(eth.tab_order, 3);
    // Item 1 makes the next layout show Ethernet directly under the BACnet panel, and item 0 hides
    // it again.
    Select(type, 1);
    Layout(model);
    EXPECT_EQ(Captions().back(), "4. Ethernet");
    EXPECT_EQ(eth.top, form_.Panel(panel)->top + form_.Panel(panel)->height);
    Select(type, 0);
    Layout(model);
    EXPECT_FALSE(eth.visible);
  }
}

TEST_F(ParGenFamilyTest, PanelHeightsFollowTheirLastRow) {
  using R = void (*)(ParGenForm&, const GeneralParameters&);
  // Each single-panel routine runs alone on the freshly built form with default parameters, so
  // every height here belongs to the design defaults. Adding, removing or moving a row in a
  // routine changes its number.
  const struct {
    const char* panel;
    R routine;
    int height;
  } cases[] = {
      {"CP_Modbus_Slave", RePosition_Object_Modbus_Slave, 205},
      {"CP_Modbus_Master", RePosition_Object_Modbus_Master, 206},
      {"CP_Serial", RePosition_Object_Serial, 151},
      {"CP_CAN", RePosition_Object_CAN, 67},
      {"CP_CANopen", RePosition_Object_CANopen, 178},
      {"CP_DeviceNet_Master", RePosition_Object_DeviceNet_Master, 95},
      {"CP_DeviceNet_Slave", RePosition_Object_DeviceNet_Slave, 150},
      {"CP_DMX", RePosition_Object_DMX, 94},
      {"CP_J1939", RePosition_Object_J1939, 150},
      {"CP_KNX", RePosition_Object_KNX, 94},
      {"CP_NMEA2000", RePosition_Object_NMEA2000, 121},
      {"CP_PROFIBUS", RePosition_Object_PROFIBUS, 150},
      {"CP_MBus", RePosition_Object_MBus, 67},
      {"CP_wMBus", RePosition_Object_wMBus, 67},
      {"CP_Modbus_TCP_Master", RePosition_Object_Modbus_TCP_Master, 178},
      {"CP_Modbus_TCP_Slave", RePosition_Object_Modbus_TCP_Slave, 177},
      {"CP_EtherNetIP_Master", RePosition_Object_EtherNetIP_Master, 150},
      {"CP_EtherNetIP", RePosition_Object_EtherNetIP, 206},
      {"CP_PROFINET", RePosition_Object_PROFINET, 234},
      {"CP_IEC61850_Client", RePosition_Object_IEC61850_Client, 178},
      {"CP_IEC61850_Server", RePosition_Object_IEC61850_Server, 178},
      {"CP_OPC_UA_Client", RePosition_Object_OPC_UA_Client, 123},
      {"CP_OPC_UA_Server", RePosition_Object_OPC_UA_Server, 150},
      {"CP_S7_Protocol", RePosition_Object_S7_Protocol, 123},
      {"CP_SNMP_Manager", RePosition_Object_SNMP_Manager, 150},
      {"CP_TLS_Server", RePosition_Object_TLS_Server, 65},
      {"CP_SNMP_Agent", RePosition_Object_SNMP_Agent, 232},
      {"CP_BACnet_Master", RePosition_Object_BACnet_Master, 262},
      {"CP_BACnet_Slave", RePosition_Object_BACnet_Slave, 261},
  };
  for (const auto& c : cases) {
    c.routine(form_, gp_);
    EXPECT_EQ(Height(c.panel), c.height) << c.panel;
  }

  // The options that change a height, each with the re-layout it triggers.
  Select("CB_MBus_OnWire_Present", 1);
  RePosition_Object_MBus(form_, gp_);
  // Wire present adds five 28-pixel rows: 67 + 5 × 28 = 207.
  EXPECT_EQ(Height("CP_MBus"), 207);
  EXPECT_TRUE(Visible("CB_MBus_SelectCField"));
  EXPECT_TRUE(Visible("L_MBus_NodeState"));
  Select("CB_MBus_OnWire_Present", 0);
  // Back at item 0, the rows the present case added hide again.
  RePosition_Object_MBus(form_, gp_);
  EXPECT_FALSE(Visible("CB_MBus_FixCField"));
  EXPECT_FALSE(Visible("L_MBus_Baud"));

  Select("CB_wMBus_Wireless_Present", 1);
  RePosition_Object_wMBus(form_, gp_);
  // Wireless present adds two rows: 67 + 2 × 28 = 123.
  EXPECT_EQ(Height("CP_wMBus"), 123);
  Select("CB_wMBus_Wireless_Present", 0);
  RePosition_Object_wMBus(form_, gp_);
  EXPECT_FALSE(Visible("CB_wMBus_Radio_Channel"));
  EXPECT_EQ(Height("CP_wMBus"), 67);

  Check("CB_TLS_Server_Enable", true);
  RePosition_Object_TLS_Server(form_, gp_);
  // Enabling the TLS server adds five rows: 65 + 5 × 28 = 205.
  EXPECT_EQ(Height("CP_TLS_Server"), 205);
  EXPECT_TRUE(Visible("E_TLS_Server_Root_Cert"));
  Check("CB_TLS_Server_Enable", false);
  RePosition_Object_TLS_Server(form_, gp_);
  EXPECT_FALSE(Visible("L_TLS_Server_Key"));
  EXPECT_FALSE(Visible("CB_TLS_Server_En_Known_Cert"));

  // PROFINET's Diagnostic row never shows, whatever the design held.
  form_.Ctl("CB_PROFINET_Diagnostic").visible = true;
  // The routine hides the row even though the design left it visible, so it must set visibility
  // rather than keep what it finds.
  RePosition_Object_PROFINET(form_, gp_);
  EXPECT_FALSE(Visible("CB_PROFINET_Diagnostic"));
  EXPECT_FALSE(Visible("E_PROFINET_Diagnostic"));
}

TEST_F(ParGenFamilyTest, SnmpAgentRowsFollowVersionThreeAndSecurityLevel) {
  // These are the version-3 controls. Each must show exactly when its label does, and RowLabelOf
  // maps each control to that label.
  const char* rows[] = {"E_SNMP_Agent_User",      "CB_SNMP_Agent_SecurityLevel",
                        "E_SNMP_Agent_Authority", "CB_SNMP_Agent_AuthorityMode",
                        "E_SNMP_Agent_Privacy",   "CB_SNMP_Agent_PrivacyMode"};
  // Checks each control against its label and counts the visible rows.
  auto shown = [&] {
    int n = 0;
    for (const char* r : rows) {
      EXPECT_EQ(Visible(r), Visible(RowLabelOf(r))) << r;
      n += Visible(r);
    }
    return n;
  };
  RePosition_Object_SNMP_Agent(form_, gp_);
  // With Version3 off, none of the rows show and the height stays at the default 232.
  EXPECT_EQ(shown(), 0);
  Check("CB_SNMP_Agent_Version3", true);
  // Pairs of height and rows shown for security levels 0, 1 and 2. Each level past 0 adds two
  // rows, and the height grows by 56 = 2 × 28.
  const std::pair<int, int> levels[] = {{291, 2}, {347, 4}, {403, 6}};
  for (int level = 0; level < 3; ++level) {
    Select("CB_SNMP_Agent_SecurityLevel", level);
    RePosition_Object_SNMP_Agent(form_, gp_);
    EXPECT_EQ(Height("CP_SNMP_Agent"), levels[level].first) << level;
    EXPECT_EQ(shown(), levels[level].second) << level;
  }
  // Hiding rows never moves the others.
  EXPECT_EQ(Top("L_SNMP_Agent_AuthorityMode"), 292);
  EXPECT_EQ(Top("CB_SNMP_Agent_PrivacyMode"), 345);
  Check("CB_SNMP_Agent_Version3", false);
  RePosition_Object_SNMP_Agent(form_, gp_);
  EXPECT_EQ(Height("CP_SNMP_Agent"), 232);
  EXPECT_EQ(shown(), 0);
}

TEST_F(ParGenFamilyTest, BacnetMasterAndSlaveSwapTheirIpAndMstpRows) {
  // Item 1 puts the MS/TP rows in slots the IP rows use: the baud label at 12 + 28 = 40, its combo
  // at 37, and the device instance in row 8 at 12 + 7 × 28 = 208. The height stays 262.
  Select("CB_BACnet_Master_Type", 1);
  RePosition_Object_BACnet_Master(form_, gp_);
  EXPECT_EQ(Height("CP_BACnet_Master"), 262);
  EXPECT_EQ(Top("L_BACnet_MSTP_Master_Baudrate"), 40);  // the second row, under Type
  EXPECT_EQ(Top("CB_BACnet_MSTP_Master_Baudrate"), 37);
  EXPECT_EQ(Top("L_BACnet_MSTP_Master_Device_Instance"), 208);  // the eighth
  EXPECT_EQ(Top("E_BACnet_MSTP_Master_Device_Instance"), 205);
  for (const char* hidden :
       {"L_BACnet_IP_Master_IP", "E_BACnet_IP_Master_SM3", "E_BACnet_IP_Master_GAT_Dot2",
        "CB_BACnet_IP_Master_GAT", "E_BACnet_IP_Master_Port", "L_BACnet_IP_Master_TimeOut_Polling"})
    EXPECT_FALSE(Visible(hidden)) << hidden;
  // DHCP changes nothing while the address block is hidden.
  gp_.EthConn_En_DHCP_Cable = true;
  // IP1 stays enabled with DHCP on, because its block is hidden.
  RePosition_Object_BACnet_Master(form_, gp_);
  EXPECT_TRUE(form_.Ctl("E_BACnet_IP_Master_IP1").enabled);

  Select("CB_BACnet_Master_Type", 0);
  // Back at IP, the DHCP flag still set from above greys IP1. The port label sits at 12 + 4 × 28 =
  // 124 and the polling timeout edit at 9 + 7 × 28 = 205.
  RePosition_Object_BACnet_Master(form_, gp_);
  EXPECT_EQ(Height("CP_BACnet_Master"), 262);
  EXPECT_TRUE(Visible("E_BACnet_IP_Master_GAT_Dot2"));
  EXPECT_FALSE(form_.Ctl("E_BACnet_IP_Master_IP1").enabled);
  EXPECT_EQ(Top("L_BACnet_IP_Master_Port"), 124);
  EXPECT_EQ(Top("E_BACnet_IP_Master_TimeOut_Polling"), 205);
  EXPECT_FALSE(Visible("CB_BACnet_MSTP_Master_Baudrate"));
  EXPECT_FALSE(Visible("L_BACnet_MSTP_Master_Device_Instance"));

  // The slave's MS/TP choice adds two rows (261 + 56 = 317). This puts the network label in row 9
  // at 236 and pushes the description down to row 10 at 12 + 9 × 28 = 264.
  RePosition_Object_BACnet_Slave(form_, gp_);
  EXPECT_EQ(Height("CP_BACnet_Slave"), 261);
  EXPECT_EQ(Top("CB_BACnet_Slave_Desc_32_Chars"), 208);  // row 8
  Select("CB_BACnet_Slave_Type", 1);
  RePosition_Object_BACnet_Slave(form_, gp_);
  EXPECT_EQ(Height("CP_BACnet_Slave"), 317);
  EXPECT_EQ(Top("L_BACnet_MSTP_Slave_Network"), 236);
  EXPECT_EQ(Top("CB_BACnet_Slave_Desc_32_Chars"), 264);  // row 10
  EXPECT_TRUE(Visible("CB_BACnet_Slave_Desc_32_Chars"));
  EXPECT_FALSE(Visible("E_BACnet_IP_Slave_Device_Identifier"));
}

TEST_F(ParGenFamilyTest, CableDhcpGreysEveryAddressBlockAndOnlyTheModbusTcpGatewayBoxes) {
  // These are the models whose panels hold an address block. Laying each out on the one form
  // covers every block listed below.
  const char* models[] = {"52M47", "52M50", "52M80", "52M83", "52M09", "52M12", "52M15",
                          "52M21", "52M24", "52M27", "52M30", "52M33", "52M59", "52M62"};
  const std::vector<std::pair<std::string, std::string>> blocks = {
      {"ModbusTCPMaster", "CB_ModbusTCPMaster_En_GAT"},
      {"ModbusTCPSlave", "CB_ModbusTCPSlave_En_GAT"},
      {"EtherNetIP_Master", "CB_EtherNetIP_Master_GAT"},
      {"EtherNetIP", "CB_EtherNetIP_GAT"},
      {"PROFINET", "CB_PROFINET_GAT"},
      {"IEC61850_Client", "CB_IEC61850_Client_En_GAT"},
      {"IEC61850_Server", "CB_IEC61850_Server_En_GAT"},
      {"OPC_UA_Client", "CB_OPC_UA_Client_En_GAT"},
      {"OPC_UA_Server", "CB_OPC_UA_Server_En_GAT"},
      {"S7_Protocol", "CB_S7_Protocol_En_GAT"},
      {"SNMP_Manager", "CB_SNMP_Manager_GAT"},
      {"SNMP_Agent", "CB_SNMP_Agent_GAT"},
      {"BACnet_IP_Master", "CB_BACnet_IP_Master_GAT"},
      {"BACnet_IP_Slave", "CB_BACnet_IP_Slave_GAT"}};
  // Both flag values are tried, so the test proves the octets are re-enabled as well as greyed.
  for (bool dhcp : {true, false}) {
    gp_.EthConn_En_DHCP_Cable = dhcp;
    for (const char* m : models) Layout(m);
    for (const auto& [prefix, gateway] : blocks) {
      for (const char* row : {"_IP", "_SM", "_GAT"})
        for (int i = 1; i <= 4; ++i) {
          // Octet names join the prefix, the row and the index, for example E_PROFINET_SM3.
          const std::string octet = "E_" + prefix + row + std::to_string(i);
          EXPECT_EQ(form_.Ctl(octet).enabled, !dhcp) << octet;
        }
      // rfind at position 0 tests for a prefix. Only the two Modbus TCP gateway check boxes grey
      // with DHCP; the others stay enabled.
      const bool follows = prefix.rfind("ModbusTCP", 0) == 0;
      EXPECT_EQ(form_.Ctl(gateway).enabled, follows ? !dhcp : true) << gateway;
    }
  }
}

TEST_F(ParGenFamilyTest, RowGridGeometryAndInitialContents) {
  // No layout runs here, so these are the values BuildParGenForm sets.
  const ParGenCtl& node = form_.Ctl("E_MBus_NodeState");
  EXPECT_EQ(node.left, 328);
  EXPECT_EQ(node.width, 101);
  // The fifth row's edit sits at 9 + 4 × 28 = 121.
  EXPECT_EQ(node.top, 9 + 4 * 28);
  EXPECT_EQ(form_.Ctl("CB_CANopen_NetOpe").width, 293);
  EXPECT_EQ(form_.Ctl("E_CANopen_NetOpe_Delay").left, 313);
  EXPECT_EQ(form_.Ctl("E_CANopen_SDO_Timeout").left, 252);
  EXPECT_EQ(form_.Ctl("CB_MBus_FixCField").width, 175);
  EXPECT_EQ(form_.Ctl("CB_ModbusSlave_ReadInput").width, 415);
  // Address rows: octets at 191, 252, 313 and 374, the gateway row's dots one below its check box.
  const int lefts[] = {191, 252, 313, 374};
  for (int i = 0; i < 4; ++i) {
    const ParGenCtl& o = form_.Ctl("E_PROFINET_SM" + std::to_string(i + 1));
    EXPECT_EQ(o.left, lefts[i]);
    EXPECT_EQ(o.width, 55);
    EXPECT_EQ(o.top, 37);
    EXPECT_EQ(o.text, (std::vector<std::string>{"192", "168", "0", "5"})[size_t(i)]);
    EXPECT_TRUE(o.octet);
  }
  EXPECT_EQ(form_.Ctl(OctetDot("E_PROFINET_SM", 1)).left, 247);
  EXPECT_EQ(form_.Ctl(OctetDot("E_PROFINET_SM", 3)).left, 369);
  EXPECT_EQ(Top(OctetDot("E_PROFINET_SM", 2)), Top("L_PROFINET_SM"));
  EXPECT_EQ(Top(OctetDot("E_PROFINET_GAT", 2)), Top("CB_PROFINET_GAT") + 1);
  // Pins the text-table ids these controls carry for their hint and caption.
  EXPECT_EQ(form_.Ctl("E_ModbusTCPMaster_GAT4").hint_text, 690);
  EXPECT_EQ(form_.Ctl("CB_ModbusTCPMaster_En_GAT").caption_text, 685);
  // The versions share row 7 with their label.
  EXPECT_EQ(form_.Ctl("CB_SNMP_Agent_Version2").left, 270);
  EXPECT_EQ(form_.Ctl("CB_SNMP_Agent_Version3").width, 80);
  EXPECT_EQ(form_.Ctl("CB_SNMP_Agent_Version1").caption, "1");
  EXPECT_EQ(form_.Ctl("E_SNMP_Manager_NameStation").hint_text, -1);

  const ParGenCtl& canopen = form_.Ctl("CB_CANopen_Baudrate");
  // The CANopen list has ten entries ending with an empty one, no 62.5K, and a default selection
  // of 1000K.
  EXPECT_EQ(canopen.items.size(), 10u);
  EXPECT_EQ(std::count(canopen.items.begin(), canopen.items.end(), "62.5K"), 0);
  EXPECT_EQ(canopen.items.back(), "");
  EXPECT_EQ(canopen.items[size_t(canopen.item_index)], "1000K");
  EXPECT_EQ(form_.Ctl("CB_CAN_Baudrate").items.size(), 10u);
  EXPECT_EQ(form_.Ctl("CB_MBus_Parity").item_index, 2);
  EXPECT_EQ(form_.Ctl("CB_MBus_OnWire_Present").items, (std::vector<std::string>{"Not Present", "Present"}));
  EXPECT_FALSE(form_.Ctl("CB_KNX_Type").enabled);
  EXPECT_FALSE(form_.Ctl("CB_PROFIBUS_Baudrate").enabled);
  EXPECT_FALSE(form_.Ctl("E_EtherNetIP_Master_Port").enabled);
  EXPECT_EQ(form_.Ctl("E_EtherNetIP_TunnelPort").text, "44818");
  const ParGenCtl& station = form_.Ctl("E_PROFINET_NameStation");
  EXPECT_EQ(station.max_length, 15);
  EXPECT_TRUE(station.lower_case);
  EXPECT_EQ(form_.Ctl("E_SNMP_Agent_User").max_length, 19);
  EXPECT_EQ(form_.Ctl("CB_WiFi_Channel").items.size(), 12u);
  EXPECT_EQ(form_.Ctl("CB_WiFi_Channel").items.back(), "11");
}

class WiFiLayoutTest : public ParGenFamilyTest {
 protected:
  // The Wi-Fi rows shown, by their lead control, from top to bottom.
  std::vector<std::string> Rows() {
    std::vector<std::pair<int, std::string>> v;
    // A row is found by its lead control at left 14. Sorting the pairs orders rows by top, and
    // ties fall back to the name.
    for (const ParGenCtl& c : form_.Panel("CP_WiFi")->controls)
      if (c.visible && c.left == 14) v.push_back({c.top, c.name});
    std::sort(v.begin(), v.end());
    std::vector<std::string> names;
    for (auto& [top, name] : v) names.push_back(name);
    return names;
  }
  // Runs only the Wi-Fi routine, since no model's order step shows CP_WiFi.
  void Lay() { RePosition_Object_WiFi(form_, gp_); }
};

TEST_F(WiFiLayoutTest, AccessPointStacksItsRowsBySecurityAndDhcp) {
  // Defaults give eleven rows and a height of 347. The DHCP range rows, their octets and their
  // dots stay hidden.
  Lay();
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"L_WiFi_Type", "L_WiFi_IP", "L_WiFi_SM", "CB_WiFi_En_Gat",
                                      "CB_WiFi_En_DNS", "L_WiFi_Port", "L_WiFi_SSID", "L_WiFi_Secure_Type",
                                      "CB_WiFi_En_DHCP", "L_WiFi_Max_Client", "L_WiFi_Channel"}));
  EXPECT_EQ(Height("CP_WiFi"), 347);
  EXPECT_FALSE(Visible("CB_WiFi_IP_Auto"));
  EXPECT_FALSE(Visible("E_WiFi_DHCP_First_IP2"));
  EXPECT_FALSE(Visible(OctetDot("E_WiFi_DHCP_SM", 1)));

  // WPA2 adds the Password row after Secure Type, and DHCP adds three range rows after its check
  // box. That makes 15 rows, and the height becomes 347 + 4 × 28 = 459.
  Select("CB_WiFi_Secure_Type", 2);  // WPA2
  Check("CB_WiFi_En_DHCP", true);
  Lay();
  const std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 15u);
  EXPECT_EQ(rows[8], "L_WiFi_Password");
  EXPECT_EQ(rows[9], "CB_WiFi_En_DHCP");
  EXPECT_EQ(rows[10], "L_WiFi_DHCP_First_IP");
  EXPECT_EQ(rows[12], "L_WiFi_Lease_Time");
  // Channel, the last row, moves to slot 14: its label at 404 and its combo 3 higher.
  EXPECT_EQ(Top("L_WiFi_Channel"), 12 + 14 * 28);  // slot 14
  EXPECT_EQ(Top("CB_WiFi_Channel"), 12 + 14 * 28 - 3);
  EXPECT_EQ(Height("CP_WiFi"), 459);
  // Octets and dots move with their row: a label row's dots at its top, a
  // check-box row's one below.
  EXPECT_EQ(Top("E_WiFi_DHCP_SM4"), Top("L_WiFi_DHCP_SM") - 3);
  EXPECT_EQ(Top(OctetDot("E_WiFi_DHCP_SM", 2)), Top("L_WiFi_DHCP_SM"));
  EXPECT_EQ(Top("E_WiFi_GAT1"), Top("CB_WiFi_En_Gat") - 3);
  EXPECT_EQ(Top(OctetDot("E_WiFi_DNS", 3)), Top("CB_WiFi_En_DNS") + 1);
  EXPECT_FALSE(Visible("CB_WiFi_En_WPS"));
  EXPECT_FALSE(Visible("E_WiFi_Name"));
}

TEST_F(WiFiLayoutTest, ClientModeAndWiFiDirect) {
  // Type 1 with automatic IP gives six rows and a height of 206. Addresses, channel and security
  // all hide.
  Select("CB_WiFi_Type", 1);
  Check("CB_WiFi_IP_Auto", true);
  Lay();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"L_WiFi_Type", "CB_WiFi_IP_Auto", "L_WiFi_Name", "L_WiFi_Port",
                                              "L_WiFi_SSID", "L_WiFi_Password"}));
  EXPECT_EQ(Height("CP_WiFi"), 206);
  for (const char* hidden : {"E_WiFi_IP3", "E_WiFi_GAT_Dot1", "CB_WiFi_Channel", "CB_WiFi_Secure_Type"})
    EXPECT_FALSE(Visible(hidden)) << hidden;

  // Manual IP swaps the Name row for the four address rows: nine rows, and 206 + 3 × 28 = 290.
  Check("CB_WiFi_IP_Auto", false);
  Lay();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"L_WiFi_Type", "CB_WiFi_IP_Auto", "L_WiFi_IP", "L_WiFi_SM",
                                              "CB_WiFi_En_Gat", "CB_WiFi_En_DNS", "L_WiFi_Port",
                                              "L_WiFi_SSID", "L_WiFi_Password"}));
  EXPECT_EQ(Height("CP_WiFi"), 290);
  EXPECT_TRUE(Visible("E_WiFi_IP_Dot1"));

  // Wi-Fi Direct leaves the panel as the last arrangement left it.
  const ParGenPanel before = *form_.Panel("CP_WiFi");
  Select("CB_WiFi_Type", 2);
  Check("CB_WiFi_IP_Auto", true);
  Lay();
  EXPECT_EQ(Height("CP_WiFi"), before.height);
  EXPECT_EQ(Rows().size(), 9u);
  EXPECT_EQ(Top("L_WiFi_Password"), before.Find("L_WiFi_Password")->top);
}

}  // namespace
