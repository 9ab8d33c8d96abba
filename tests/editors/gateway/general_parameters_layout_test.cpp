/*
 * Checks the geometry of the general-parameters form without a window. The fixture builds the
 * form, sets the tab order and lays it out from a GeneralParameters value. Each test then changes
 * that value, lays out again and reads panel heights and tops, control tops, visibility and
 * enabled state. Panels stack top to bottom, so a row added to or removed from one panel moves
 * every panel below it.
 */
#include "editors/gateway/general_parameters_layout.h"

#include <gtest/gtest.h>

#include "services/text_table.h"

namespace {

class ParGenLayoutTest : public ::testing::Test {
 protected:
  // Texts load before the form is built, and the tab order is set before the first layout; every
  // test starts from the layout this produces.
  void SetUp() override {
    Load_Default_Texts();
    form_ = BuildParGenForm();
    Order_TAB_Panels_52M18(form_);
    Layout();
  }
  // RePosition_Objects_52M18 reads p_ only when called, so a test must call Layout again after
  // each change to p_; the form never follows p_ on its own.
  void Layout() { RePosition_Objects_52M18(form_, p_); }
  int Height(const char* panel) { return form_.Panel(panel)->height; }
  int Top(const char* ctl) { return form_.Ctl(ctl).top; }
  bool Visible(const char* ctl) { return form_.Ctl(ctl).visible; }

  ParGenForm form_;
  GeneralParameters p_;
};

TEST_F(ParGenLayoutTest, SixNumberedPanelsStackedWithTheirDefaultHeights) {
  // The form holds 36 panels, but only the six numbered ones are shown; the loop below sees only
  // those.
  EXPECT_EQ(form_.panels.size(), 36u);
  const std::vector<std::pair<std::string, int>> expect = {
      {"1. Ethernet Connection", 206}, {"2. LoRaWAN", 394}, {"3. MQTT", 292},
      {"4. Ethernet", 123},            {"5. TLS (Transport Layer Security)", 65},
      {"6. NTP (Network Time Protocol)", 94}};
  std::vector<const ParGenPanel*> shown = form_.ShownPanels();
  ASSERT_EQ(shown.size(), expect.size());
  // Shown panels stack with no gap, so each top is the sum of the heights above it: 0, 206, 600,
  // 892, 1015 and 1080.
  int top = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i]->caption, expect[i].first);
    EXPECT_EQ(shown[i]->height, expect[i].second) << shown[i]->name;
    EXPECT_EQ(shown[i]->tab_order, int(i));
    EXPECT_EQ(shown[i]->top, top);
    top += shown[i]->height;
  }
  EXPECT_EQ(form_.Panel("CP_LoRa")->top, 206);
  EXPECT_FALSE(form_.Panel("CP_WiFi")->visible);
  EXPECT_FALSE(form_.Ctl("CB_EthConn_En_DHCP_WiFi").enabled);
  EXPECT_EQ(Top("L_LoRa_LNCHECK"), 345);
  EXPECT_EQ(Top("E_MQTT_Password"), 233);
  EXPECT_FALSE(Visible("L_LoRa_FrequencySubBand"));
  EXPECT_FALSE(Visible("E_Ethernet_TCP_Port"));
  EXPECT_FALSE(Visible("E_MQTT_ASync_Send_Time"));
}

// Rows keep a fixed grid: a label sits 3 pixels lower than its edit (12 against 9), and edits
// start at column 191.
TEST_F(ParGenLayoutTest, RowGridAndOctetGeometry) {
  const ParGenCtl& l = form_.Ctl("L_EthConn_Device_Name");
  const ParGenCtl& e = form_.Ctl("E_EthConn_Device_Name");
  EXPECT_EQ(l.left, 14);
  EXPECT_EQ(l.top, 12);
  EXPECT_EQ(e.left, 191);
  EXPECT_EQ(e.top, 9);
  EXPECT_EQ(e.width, 238);
  EXPECT_EQ(e.height, 21);
  EXPECT_EQ(e.max_length, 31);
  const ParGenCtl& cb = form_.Ctl("CB_EthConn_Enable_DNS");
  EXPECT_EQ(cb.left, 14);
  EXPECT_EQ(cb.width, 415);
  EXPECT_EQ(cb.top, 96);
  EXPECT_EQ(form_.Ctl("CB_LoRa_RF_Band").height, 22);
  EXPECT_EQ(form_.Ctl("E_MQTT_Password").height, 23);
  // Octet fields step 61 pixels, a width of 55 plus a gap of 6, starting at the edit column: 191,
  // 252, 313, 374.
  const int lefts[] = {191, 252, 313, 374};
  for (int i = 0; i < 4; ++i) {
    const ParGenCtl& o = form_.Ctl("E_EthConn_Sec_DNS_IP" + std::to_string(i + 1));
    EXPECT_EQ(o.left, lefts[i]);
    EXPECT_EQ(o.width, 55);
    EXPECT_EQ(o.top, 149);
  }
  EXPECT_EQ(Top("E_Ethernet_SM3"), 37);
  EXPECT_EQ(Top("E_Ethernet_SM4"), 36);
  EXPECT_EQ(Top("E_Ethernet_GAT1"), 66);
  EXPECT_EQ(form_.Ctl("CB_Ethernet_En_GAT").width, 175);
  EXPECT_EQ(form_.Ctl("E_LoRa_JoinEUI").max_length, 16);
  EXPECT_EQ(form_.Ctl("E_LoRa_Device_Address").max_length, 8);
  EXPECT_EQ(form_.Ctl("E_LoRa_Application_Key").max_length, 32);
  EXPECT_TRUE(form_.Ctl("E_LoRa_Payload_Size").read_only);
}

// By default, with ABP, the address row sits at 233 and the LNCHECK label at 345.
TEST_F(ParGenLayoutTest, LoRaFollowsActivationAndBand) {
  EXPECT_EQ(Top("L_LoRa_Network_Type"), 37);
  EXPECT_EQ(Top("L_LoRa_Device_Address"), 233);
  EXPECT_EQ(Top("CB_LoRa_Network_Type"), 34);
  EXPECT_FALSE(Visible("E_LoRa_Application_Key"));

  // OTAA shows the application key in the place of the ABP address and session-key rows, so the
  // rows below move up 56 (two rows of 28) and the panel shrinks from 394 to 338.
  p_.LoRa_Activation_Method = 1;  // OTAA
  Layout();
  EXPECT_EQ(Top("L_LoRa_Application_Key"), 233);
  EXPECT_EQ(Top("L_LoRa_FPort"), 261);
  EXPECT_EQ(Top("L_LoRa_LNCHECK"), 289);
  EXPECT_EQ(Height("CP_LoRa"), 338);
  EXPECT_FALSE(Visible("E_LoRa_Device_Address"));
  EXPECT_FALSE(Visible("L_LoRa_Application_Session_Key"));
  // The MQTT panel follows straight under the shrunken LoRa panel.
  EXPECT_EQ(form_.Panel("CP_MQTT")->top, 206 + 338);

  p_.LoRa_Activation_Method = -1;  // no selection lays out like OTAA
  Layout();
  EXPECT_EQ(Height("CP_LoRa"), 338);

  // These three bands add the sub-band row at 37, above the network type, so every later row moves
  // down 28 (LNCHECK 345 to 373) and the panel grows from 394 to 422.
  for (int band : {1, 5, 6}) {
    p_.SelectBand(band);
    p_.LoRa_Activation_Method = 0;
    Layout();
    EXPECT_TRUE(Visible("CB_LoRa_FrequencySubBand"));
    EXPECT_EQ(Top("L_LoRa_FrequencySubBand"), 37);
    EXPECT_EQ(Top("L_LoRa_Network_Type"), 65);
    EXPECT_EQ(Top("L_LoRa_LNCHECK"), 373);
    EXPECT_EQ(Height("CP_LoRa"), 422);
  }
  // No band (-1) and the other bands hide the sub-band row and give back the plain ABP height.
  for (int band : {-1, 0, 2, 3, 4}) {
    p_.SelectBand(band);
    Layout();
    EXPECT_FALSE(Visible("CB_LoRa_FrequencySubBand")) << band;
    EXPECT_EQ(Height("CP_LoRa"), 394);
  }
}

// The will flag adds four rows of 28: the publish box moves from 180 to 292 and the panel grows
// from 292 to 404.
TEST_F(ParGenLayoutTest, MqttFollowsWillFlagAndPublishOnConnection) {
  EXPECT_FALSE(Visible("E_MQTT_Will_TopicName"));
  EXPECT_EQ(Top("CB_MQTT_PublishTopicConnection"), 180);
  p_.MQTT_WillFlag = true;
  Layout();
  EXPECT_TRUE(Visible("CB_MQTT_Will_QoS"));
  EXPECT_EQ(Top("L_MQTT_Will_QoS"), 264);
  EXPECT_EQ(Top("CB_MQTT_PublishTopicConnection"), 292);
  EXPECT_EQ(Top("L_MQTT_Username"), 320);
  EXPECT_EQ(Top("E_MQTT_Password"), 345);
  EXPECT_EQ(Height("CP_MQTT"), 404);

  // Publish on connection adds three rows (topic, message, retained): the username moves from 208
  // to 292 and the panel grows from 292 to 376.
  p_.MQTT_WillFlag = false;
  p_.MQTT_PublishTopicConnection = true;
  Layout();
  EXPECT_EQ(Top("L_MQTT_Connection_TopicName"), 208);
  EXPECT_EQ(Top("L_MQTT_Connection_Message"), 236);
  EXPECT_EQ(Top("CB_MQTT_Connection_Retained"), 264);
  EXPECT_EQ(Top("L_MQTT_Username"), 292);
  EXPECT_EQ(Height("CP_MQTT"), 376);
}

// With TLS off, the panel holds only its enable box at a height of 65; turning TLS on adds two
// rows, giving 121.
TEST_F(ParGenLayoutTest, TlsFollowsItsThreeBoxes) {
  EXPECT_FALSE(Visible("CB_TLS_En_Server_Auth"));
  EXPECT_FALSE(Visible("CB_TLS_En_Client_Auth"));
  p_.TLS_Enable = true;
  Layout();
  EXPECT_TRUE(Visible("CB_TLS_En_Server_Auth"));
  EXPECT_FALSE(Visible("E_TLS_Server_Cert"));
  EXPECT_EQ(Top("CB_TLS_En_Client_Auth"), 68);
  EXPECT_EQ(Height("CP_TLS"), 121);
  p_.TLS_En_Server_Auth = true;
  Layout();
  // The certificate and key fields show several lines; the rows below them
  // stand as far below as below a one-line field.
  EXPECT_EQ(Top("E_TLS_Server_Cert"), 63);
  EXPECT_EQ(Top("L_TLS_Server_Cert"), 68);
  EXPECT_EQ(form_.Ctl("E_TLS_Server_Cert").height, 80);
  // The row after a tall field starts 8 below its bottom: 63 + 80 + 8 = 151. That is 83 below the
  // one-line position of 68, so the panel grows from 121 to 204.
  EXPECT_EQ(Top("CB_TLS_En_Client_Auth"), 63 + 80 + 8);
  EXPECT_EQ(Height("CP_TLS"), 204);
  p_.TLS_En_Client_Auth = true;
  Layout();
  EXPECT_EQ(Top("L_TLS_Client_Cert"), 179);
  // Each multi-line edit sits 3 above its label, so the next label lands at label − 3 + 80 + 8:
  // 179, then 264, then 349.
  EXPECT_EQ(Top("L_TLS_Client_Cert_Key"), 179 - 3 + 80 + 8);
  EXPECT_EQ(Top("L_TLS_Client_Cert_Key_Pass"), 264 - 3 + 80 + 8);
  EXPECT_EQ(Height("CP_TLS"), 403);
  p_.TLS_Enable = false;  // the other boxes no longer matter
  Layout();
  EXPECT_EQ(Height("CP_TLS"), 65);
  EXPECT_FALSE(Visible("E_TLS_Client_Cert_Key_Pass"));
}

// Cable DHCP greys the IP, mask and gateway octets and the gateway box.
TEST_F(ParGenLayoutTest, CableDhcpGreysTheDeviceAddresses) {
  p_.Ethernet_En_GAT = false;
  p_.EthConn_En_DHCP_Cable = true;
  Layout();
  for (const char* n : {"E_Ethernet_IP1", "E_Ethernet_SM4", "E_Ethernet_GAT2", "CB_Ethernet_En_GAT"})
    EXPECT_FALSE(form_.Ctl(n).enabled) << n;
  p_.EthConn_En_DHCP_Cable = false;
  Layout();
  // Once DHCP is off, the gateway octets are enabled again even though Ethernet_En_GAT is false.
  for (const char* n : {"E_Ethernet_IP1", "E_Ethernet_SM4", "E_Ethernet_GAT2", "CB_Ethernet_En_GAT"})
    EXPECT_TRUE(form_.Ctl(n).enabled) << n;
  EXPECT_TRUE(form_.Ctl("E_EthConn_Pri_DNS_IP1").enabled) << "Enable DNS does not grey the DNS octets";
}

}  // namespace
