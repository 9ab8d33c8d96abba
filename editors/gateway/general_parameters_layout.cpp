/*
 * Builds and re-lays out the window's design model without any widgets. BuildParGenForm creates
 * the 36 named panels in form order, all hidden, fills six of them through PanelBuilder and leaves
 * the rest to BuildFamilyPanels. The RePosition_Object_* routines take a GeneralParameters value
 * and use Placer and FitPanel to move, show, hide and enable the controls of one panel each.
 * StackPanels then gives every shown panel a top equal to the sum of the heights above it. Every
 * lookup is a linear search by name, and the first match wins.
 */
#include "editors/gateway/general_parameters_layout.h"

#include <algorithm>
#include <stdexcept>

#include "editors/gateway/general_parameters_family.h"
#include "editors/gateway/general_parameters_grid.h"
#include "project/lorawan_bands.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

// Returns the first control with that name, or nullptr. The pointer points into `controls`, so
// adding a control to the panel can invalidate it.
ParGenCtl* ParGenPanel::Find(const std::string& ctl) {
  for (ParGenCtl& c : controls)
    if (c.name == ctl) return &c;
  return nullptr;
}

// Shares the non-const search; the search itself writes nothing.
const ParGenCtl* ParGenPanel::Find(const std::string& ctl) const {
  return const_cast<ParGenPanel*>(this)->Find(ctl);
}

// Returns a pointer into `panels`, or nullptr for an unknown name; a later push_back to `panels`
// can invalidate it.
ParGenPanel* ParGenForm::Panel(const std::string& name) {
  for (ParGenPanel& p : panels)
    if (p.name == name) return &p;
  return nullptr;
}

const ParGenPanel* ParGenForm::Panel(const std::string& name) const {
  return const_cast<ParGenForm*>(this)->Panel(name);
}

// Searches the panels in form order, so a name that is used in two panels resolves to the earlier
// one. Unlike Find, it throws instead of returning null.
ParGenCtl& ParGenForm::Ctl(const std::string& name) {
  for (ParGenPanel& p : panels)
    if (ParGenCtl* c = p.Find(name)) return *c;
  throw std::out_of_range("no control " + name);
}

const ParGenCtl& ParGenForm::Ctl(const std::string& name) const {
  return const_cast<ParGenForm*>(this)->Ctl(name);
}

// The stable sort keeps form order between panels with equal tab_order, e.g. two shown panels that
// both still have -1 stay in vector order.
std::vector<const ParGenPanel*> ParGenForm::ShownPanels() const {
  std::vector<const ParGenPanel*> v;
  for (const ParGenPanel& p : panels)
    if (p.visible) v.push_back(&p);
  std::stable_sort(v.begin(), v.end(), [](const ParGenPanel* a, const ParGenPanel* b) {
    return a->tab_order < b->tab_order;
  });
  return v;
}

namespace {

using namespace pargen;
namespace ids = txt::par_gen;

// Turns a row's edit into a hexadecimal field: filtered keys, forced upper case and a length cap.
// It returns the same control so that it can wrap a b.Row call.
ParGenCtl& Hex(ParGenCtl& c, int max_length) {
  c.hex_filter = true;
  c.upper_case = true;
  c.max_length = max_length;
  return c;
}

// Design tops go up by 28 (kParGenRowStep) from 12. The re-layouts below compute the same grid
// again from the first row.
void BuildEthernetConnection(ParGenPanel& panel) {
  PanelBuilder b{panel};
  // The caption index goes with the label, and the returned edit is the row's input, which gets
  // the 31-character cap.
  b.Row("L_EthConn_Device_Name", "E_EthConn_Device_Name", ParGenCtlKind::Edit, 12, ids::L_EthConn_Device_Name).max_length = 31;
  b.Check("CB_EthConn_En_DHCP_Cable", 40, ids::CB_EthConn_En_DHCP_Cable);
  b.Check("CB_EthConn_En_DHCP_WiFi", 68, ids::CB_EthConn_En_DHCP_WiFi);
  b.Check("CB_EthConn_Enable_DNS", 96, ids::CB_EthConn_Enable_DNS);
  b.IPv4("L_EthConn_Primary_DNS", "E_EthConn_Pri_DNS_IP", 124, ids::L_EthConn_Primary_DNS);
  b.IPv4("L_EthConn_Secondary_DNS", "E_EthConn_Sec_DNS_IP", 152, ids::L_EthConn_Secondary_DNS);
}

void BuildLoRa(ParGenPanel& panel) {
  PanelBuilder b{panel};
  using K = ParGenCtlKind;
  b.Row("L_LoRa_RF_Band", "CB_LoRa_RF_Band", K::Combo, 12, ids::L_LoRa_RF_Band).items = LoRaBands();
  b.Row("L_LoRa_FrequencySubBand", "CB_LoRa_FrequencySubBand", K::Combo, 40, ids::L_LoRa_FrequencySubBand).items = LoRaSubBandItems();
  b.Row("L_LoRa_Network_Type", "CB_LoRa_Network_Type", K::Combo, 68, ids::L_LoRa_Network_Type).items = LoRaNetworkTypeItems();
  b.Check("CB_LoRa_Adaptive_DataRate", 96, ids::CB_LoRa_Adaptive_DataRate);
  // No items are given here; the window fills this list from the selected band's text in
  // Change_LoRa_DataRate.
  b.Row("L_LoRa_DataRate", "CB_LoRa_DataRate", K::Combo, 124, ids::L_LoRa_DataRate);
  b.Row("L_LoRa_Transmission_Type", "CB_LoRa_Transmission_Type", K::Combo, 152, ids::L_LoRa_Transmission_Type).items =
      LoRaTransmissionTypeItems();
  // The payload edit is read-only and keeps the hexadecimal flag without Hex(), so it has neither
  // forced case nor a length cap. The window writes the computed maximum into it.
  ParGenCtl& payload = b.Row("L_LoRa_Payload_Size", "E_LoRa_Payload_Size", K::Edit, 180, ids::L_LoRa_Payload_Size);
  payload.read_only = true;
  payload.hex_filter = true;
  // Hex caps: JoinEUI 16 characters, device address 8, the three keys and LNCHECK 32.
  Hex(b.Row("L_LoRa_JoinEUI", "E_LoRa_JoinEUI", K::Edit, 208, ids::L_LoRa_JoinEUI), 16);
  b.Row("L_LoRa_Activation_Method", "CB_LoRa_Activation_Method", K::Combo, 236, ids::L_LoRa_Activation_Method).items = LoRaActivationItems();
  Hex(b.Row("L_LoRa_Device_Address", "E_LoRa_Device_Address", K::Edit, 264, ids::L_LoRa_Device_Address), 8);
  Hex(b.Row("L_LoRa_Network_Session_Key", "E_LoRa_Network_Session_Key", K::Edit, 292, ids::L_LoRa_Network_Session_Key), 32);
  Hex(b.Row("L_LoRa_Application_Session_Key", "E_LoRa_Application_Session_Key", K::Edit, 320, ids::L_LoRa_Application_Session_Key), 32);
  Hex(b.Row("L_LoRa_Application_Key", "E_LoRa_Application_Key", K::Edit, 348, ids::L_LoRa_Application_Key), 32);
  b.Row("L_LoRa_FPort", "CB_LoRa_FPort", K::Combo, 376, ids::L_LoRa_FPort).items = LoRaFPortItems();
  Hex(b.Row("L_LoRa_LNCHECK", "E_LoRa_LNCHECK", K::Edit, 404, ids::L_LoRa_LNCHECK), 32);
}

void BuildMQTT(ParGenPanel& panel) {
  PanelBuilder b{panel};
  using K = ParGenCtlKind;
  b.Row("L_MQTT_Server", "E_MQTT_Server", K::Edit, 12, ids::L_MQTT_Server);
  b.Row("L_MQTT_Server_Port", "E_MQTT_Server_Port", K::Edit, 40, ids::L_MQTT_Server_Port);
  b.Row("L_MQTT_Client_ID", "E_MQTT_Client_ID", K::Edit, 68, ids::L_MQTT_Client_ID);
  b.Row("L_MQTT_Keep_Alive", "E_MQTT_Keep_Alive", K::Edit, 96, ids::L_MQTT_Keep_Alive);
  b.Check("CB_MQTT_Clean_Session", 124, ids::CB_MQTT_Clean_Session);
  b.Check("CB_MQTT_WillFlag", 152, ids::CB_MQTT_WillFlag);
  b.Row("L_MQTT_Will_TopicName", "E_MQTT_Will_TopicName", K::Edit, 180, ids::L_MQTT_Will_TopicName);
  b.Row("L_MQTT_Will_Message", "E_MQTT_Will_Message", K::Edit, 208, ids::L_MQTT_Will_Message);
  b.Check("CB_MQTT_Will_Retained", 236, ids::CB_MQTT_Will_Retained);
  b.Row("L_MQTT_Will_QoS", "CB_MQTT_Will_QoS", K::Combo, 264, ids::L_MQTT_Will_QoS).items = MqttQoSItems();
  b.Check("CB_MQTT_PublishTopicConnection", 292, ids::CB_MQTT_PublishTopicConnection);
  b.Row("L_MQTT_Connection_TopicName", "E_MQTT_Connection_TopicName", K::Edit, 320, ids::L_MQTT_Connection_TopicName);
  b.Row("L_MQTT_Connection_Message", "E_MQTT_Connection_Message", K::Edit, 348, ids::L_MQTT_Connection_Message);
  b.Check("CB_MQTT_Connection_Retained", 376, ids::CB_MQTT_Connection_Retained);
  b.Row("L_MQTT_Username", "E_MQTT_Username", K::Edit, 404, ids::L_MQTT_Username);
  // The password is the one rich edit of this panel and is not multi-line, so it gets neither word
  // wrap nor scroll bars in the window.
  b.Row("L_MQTT_Password", "E_MQTT_Password", K::RichEdit, 432, ids::L_MQTT_Password);
  b.Row("L_MQTT_ASync_Send_Time", "E_MQTT_ASync_Send_Time", K::Edit, 460, ids::L_MQTT_ASync_Send_Time);
}

void BuildEthernet(ParGenPanel& panel) {
  PanelBuilder b{panel};
  b.IPv4("L_Ethernet_IP", "E_Ethernet_IP", 12, ids::L_Ethernet_IP);
  b.IPv4("L_Ethernet_SM", "E_Ethernet_SM", 40, ids::L_Ethernet_SM);
  // Only the fourth mask octet moves, to 36 against the row's 40. RePosition_Object_Ethernet
  // places none of the mask octets again, so this offset stays after every re-layout.
  panel.Find("E_Ethernet_SM4")->top = 36;
  b.Check("CB_Ethernet_En_GAT", 68, ids::CB_Ethernet_En_GAT, 175);
  // The gateway octets have no label of their own. They share the row of the enable check box, at
  // top 66 against its 68.
  b.Octets("E_Ethernet_GAT", 66, ids::E_Ethernet_GAT);
  b.Row("L_Ethernet_TCP_Port", "E_Ethernet_TCP_Port", ParGenCtlKind::Edit, 96, ids::L_Ethernet_TCP_Port);
  b.Row("L_Ethernet_UDP_Port", "E_Ethernet_UDP_Port", ParGenCtlKind::Edit, 124, ids::L_Ethernet_UDP_Port);
}

void BuildTLS(ParGenPanel& panel) {
  PanelBuilder b{panel};
  using K = ParGenCtlKind;
  b.Check("CB_TLS_Enable", 12, ids::CB_TLS_Enable);
  b.Check("CB_TLS_En_Server_Auth", 40, ids::CB_TLS_En_Server_Auth);
  // MultiLine returns the same rich edit, so its top can be set in the same statement. Only the
  // server certificate moves, to 63 against the row's 68.
  MultiLine(b.Row("L_TLS_Server_Cert", "E_TLS_Server_Cert", K::RichEdit, 68, ids::L_TLS_Server_Cert)).top = 63;
  b.Check("CB_TLS_En_Client_Auth", 96, ids::CB_TLS_En_Client_Auth);
  MultiLine(b.Row("L_TLS_Client_Cert", "E_TLS_Client_Cert", K::RichEdit, 124, ids::L_TLS_Client_Cert));
  MultiLine(b.Row("L_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key", K::RichEdit, 152, ids::L_TLS_Client_Cert_Key));
  b.Row("L_TLS_Client_Cert_Key_Pass", "E_TLS_Client_Cert_Key_Pass", K::Edit, 180, ids::L_TLS_Client_Cert_Key_Pass);
}

void BuildNTP(ParGenPanel& panel) {
  PanelBuilder b{panel};
  b.Row("L_NTP_Server_URL", "E_NTP_Server_URL", ParGenCtlKind::Edit, 12, ids::L_NTP_Server_URL);
  b.Row("L_NTP_Poll_Time", "E_NTP_Poll_Time", ParGenCtlKind::Edit, 40, ids::L_NTP_Poll_Time);
}

}  // namespace

// Panels start with the ParGenPanel defaults: hidden, height 40, tab_order -1. The Panel pointers
// are taken only after every push_back, since a later push_back could move the vector. Each name
// passed to a Build routine must be in kPanels, because the result is dereferenced unchecked.
ParGenForm BuildParGenForm() {
  static const char* const kPanels[] = {
      "CP_Serial",          "CP_DeviceNet_Master",  "CP_SNMP_Manager",    "CP_EtherNetIP_Master",
      "CP_SNMP_Agent",      "CP_S7_Protocol",       "CP_OPC_UA_Server",   "CP_OPC_UA_Client",
      "CP_TLS",             "CP_WiFi",              "CP_MQTT",            "CP_NTP",
      "CP_IEC61850_Client", "CP_TLS_Server",        "CP_IEC61850_Server", "CP_PROFINET",
      "CP_KNX",             "CP_PROFIBUS",          "CP_NMEA2000",        "CP_J1939",
      "CP_DMX",             "CP_DeviceNet_Slave",   "CP_EtherNetIP",      "CP_LoRa",
      "CP_CANopen",         "CP_CAN",               "CP_Modbus_TCP_Slave", "CP_Modbus_TCP_Master",
      "CP_Modbus_Master",   "CP_Ethernet",          "CP_wMBus",           "CP_MBus",
      "CP_BACnet_Master",   "CP_BACnet_Slave",      "CP_Modbus_Slave",    "CP_Ethernet_Connection"};
  ParGenForm f;
  for (const char* name : kPanels) {
    ParGenPanel p;
    p.name = name;
    f.panels.push_back(p);
  }
  BuildEthernetConnection(*f.Panel("CP_Ethernet_Connection"));
  BuildLoRa(*f.Panel("CP_LoRa"));
  BuildMQTT(*f.Panel("CP_MQTT"));
  BuildEthernet(*f.Panel("CP_Ethernet"));
  BuildTLS(*f.Panel("CP_TLS"));
  BuildNTP(*f.Panel("CP_NTP"));
  // The panels of the other models of the family get their controls here.
  BuildFamilyPanels(f);
  return f;
}

// Tops accumulate in shown order, e.g. heights 120 and 200 give tops 0 and 120, and a third panel
// would sit at 320. Hidden panels keep whatever top they had.
void StackPanels(ParGenForm& form) {
  int top = 0;
  for (const ParGenPanel* shown : form.ShownPanels()) {
    // ShownPanels hands out const pointers, so the panel is looked up again by name to get write
    // access.
    ParGenPanel* p = form.Panel(shown->name);
    p->top = top;
    top += p->height;
  }
}

void Order_TAB_Panels_52M18(ParGenForm& form) { Order_TAB_Panels_Model(form, "52M18"); }

// In this model the WiFi DHCP check box always ends up disabled. The panel height is fitted to the
// last secondary DNS octet.
void RePosition_Object_Ethernet_Connection(ParGenForm& form) {
  ParGenPanel& p = *form.Panel("CP_Ethernet_Connection");
  p.Find("CB_EthConn_En_DHCP_WiFi")->enabled = false;
  FitPanel(p, "E_EthConn_Sec_DNS_IP4");
}

// Each row takes the next y, one step below the row before, so a hidden row leaves no gap. Worked
// example with band 1 and activation method 0, band at its design top 12: sub-band 40, network
// type 68, adaptive data rate 96, data rate 124, transmission 152, payload 180, JoinEUI 208,
// activation 236, then the three session rows at 264, 292 and 320, FPort 348 and LNCHECK 376. With
// any other band each of these rows moves up by 28.
void RePosition_Object_LoRa(ParGenForm& form, const GeneralParameters& gp) {
  ParGenPanel& p = *form.Panel("CP_LoRa");
  Placer pl{p};
  int y = pl.C("CB_LoRa_RF_Band").top + kParGenRowStep;
  const int band = gp.LoRa_RF_Band;
  // Only band indexes 1, 5 and 6 show the sub-band row. Every other index, including -1 for no
  // selection, hides it.
  if (band == 1 || band == 5 || band == 6) {
    pl.Row("L_LoRa_FrequencySubBand", "CB_LoRa_FrequencySubBand", y);
    y += kParGenRowStep;
  } else {
    pl.Show({"L_LoRa_FrequencySubBand", "CB_LoRa_FrequencySubBand"}, false);
  }
  pl.Row("L_LoRa_Network_Type", "CB_LoRa_Network_Type", y);
  y += kParGenRowStep;
  pl.Check("CB_LoRa_Adaptive_DataRate", y);
  y += kParGenRowStep;
  pl.Row("L_LoRa_DataRate", "CB_LoRa_DataRate", y);
  y += kParGenRowStep;
  pl.Row("L_LoRa_Transmission_Type", "CB_LoRa_Transmission_Type", y);
  y += kParGenRowStep;
  pl.Row("L_LoRa_Payload_Size", "E_LoRa_Payload_Size", y);
  y += kParGenRowStep;
  pl.Row("L_LoRa_JoinEUI", "E_LoRa_JoinEUI", y);
  y += kParGenRowStep;
  pl.Row("L_LoRa_Activation_Method", "CB_LoRa_Activation_Method", y);
  y += kParGenRowStep;
  // Method index 0 shows the three session rows and hides the application key; every other index
  // does the opposite. The 84 added here is three row steps.
  if (gp.LoRa_Activation_Method == 0) {
    pl.Row("L_LoRa_Device_Address", "E_LoRa_Device_Address", y);
    pl.Row("L_LoRa_Network_Session_Key", "E_LoRa_Network_Session_Key", y + 28);
    pl.Row("L_LoRa_Application_Session_Key", "E_LoRa_Application_Session_Key", y + 56);
    pl.Show({"L_LoRa_Application_Key", "E_LoRa_Application_Key"}, false);
    y += 84;
  } else {
    pl.Show({"L_LoRa_Device_Address", "E_LoRa_Device_Address", "L_LoRa_Network_Session_Key",
             "E_LoRa_Network_Session_Key", "L_LoRa_Application_Session_Key", "E_LoRa_Application_Session_Key"},
            false);
    pl.Row("L_LoRa_Application_Key", "E_LoRa_Application_Key", y);
    y += kParGenRowStep;
  }
  pl.Row("L_LoRa_FPort", "CB_LoRa_FPort", y);
  y += kParGenRowStep;
  pl.Row("L_LoRa_LNCHECK", "E_LoRa_LNCHECK", y);
  FitPanel(p, "L_LoRa_LNCHECK");
}

// The connection block starts one step below the will QoS row when the will flag is on. When it is
// off, it takes over the will topic row's top, e.g. 180 in the design, so the hidden will rows
// leave no gap. The username and password rows always follow, and the asynchronous send time is
// always hidden.
void RePosition_Object_MQTT(ParGenForm& form, const GeneralParameters& gp) {
  ParGenPanel& p = *form.Panel("CP_MQTT");
  Placer pl{p};
  const std::initializer_list<const char*> will = {"L_MQTT_Will_TopicName", "E_MQTT_Will_TopicName",
                                                   "L_MQTT_Will_Message",   "E_MQTT_Will_Message",
                                                   "CB_MQTT_Will_Retained", "L_MQTT_Will_QoS",
                                                   "CB_MQTT_Will_QoS"};
  int y;
  if (gp.MQTT_WillFlag) {
    pl.Show(will, true);
    // The QoS row is not placed here, so y follows wherever the row last was, 264 in the design,
    // which gives 292.
    y = pl.C("L_MQTT_Will_QoS").top + kParGenRowStep;
  } else {
    pl.Show(will, false);
    y = pl.C("L_MQTT_Will_TopicName").top;
  }
  pl.Check("CB_MQTT_PublishTopicConnection", y);
  y += kParGenRowStep;
  if (gp.MQTT_PublishTopicConnection) {
    pl.Row("L_MQTT_Connection_TopicName", "E_MQTT_Connection_TopicName", y);
    pl.Row("L_MQTT_Connection_Message", "E_MQTT_Connection_Message", y + 28);
    pl.Check("CB_MQTT_Connection_Retained", y + 56);
    y += 84;
  } else {
    pl.Show({"L_MQTT_Connection_TopicName", "E_MQTT_Connection_TopicName", "L_MQTT_Connection_Message",
             "E_MQTT_Connection_Message", "CB_MQTT_Connection_Retained"},
            false);
  }
  pl.Row("L_MQTT_Username", "E_MQTT_Username", y);
  pl.Row("L_MQTT_Password", "E_MQTT_Password", y + 28);
  pl.Show({"L_MQTT_ASync_Send_Time", "E_MQTT_ASync_Send_Time"}, false);
  FitPanel(p, "E_MQTT_Password");
}

// Both port rows are always hidden, and the panel always fits to the last gateway octet, whatever
// the options say.
void RePosition_Object_Ethernet(ParGenForm& form, const GeneralParameters& gp) {
  ParGenPanel& p = *form.Panel("CP_Ethernet");
  Placer pl{p};
  pl.Show({"L_Ethernet_TCP_Port", "E_Ethernet_TCP_Port", "L_Ethernet_UDP_Port", "E_Ethernet_UDP_Port"}, false);
  FitPanel(p, "E_Ethernet_GAT4");
  // With DHCP on the cable the device's own addresses come from the server.
  const bool editable = !gp.EthConn_En_DHCP_Cable;
  // Disables or enables all twelve octet edits, E_Ethernet_IP1 to E_Ethernet_GAT4. This is also
  // what makes a typed "." stop at a disabled octet in the window's KeyPress.
  for (const char* prefix : {"E_Ethernet_IP", "E_Ethernet_SM", "E_Ethernet_GAT"})
    for (int i = 1; i <= 4; ++i) pl.C(prefix + std::to_string(i)).enabled = editable;
  pl.C("CB_Ethernet_En_GAT").enabled = editable;
}

// With TLS off, only the enable check box stays shown, the panel fits to it and nothing else is
// placed. Otherwise the rows below the certificates are chained with RowBelow, because the height
// of a multi-line certificate edit, not a fixed step, sets where the next row goes.
void RePosition_Object_TLS(ParGenForm& form, const GeneralParameters& gp) {
  ParGenPanel& p = *form.Panel("CP_TLS");
  Placer pl{p};
  const std::initializer_list<const char*> client = {"L_TLS_Client_Cert",     "E_TLS_Client_Cert",
                                                     "L_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key",
                                                     "L_TLS_Client_Cert_Key_Pass", "E_TLS_Client_Cert_Key_Pass"};
  if (!gp.TLS_Enable) {
    pl.Show({"CB_TLS_En_Server_Auth", "L_TLS_Server_Cert", "E_TLS_Server_Cert", "CB_TLS_En_Client_Auth"}, false);
    pl.Show(client, false);
    FitPanel(p, "CB_TLS_Enable");
    return;
  }
  pl.Show({"CB_TLS_En_Server_Auth"}, true);
  // This y applies when the server certificate is hidden: the client-auth check box then sits one
  // step below the server-auth check box.
  int y = pl.C("CB_TLS_En_Server_Auth").top + kParGenRowStep;
  if (gp.TLS_En_Server_Auth) {
    pl.Show({"L_TLS_Server_Cert", "E_TLS_Server_Cert"}, true);
    y = RowBelow(pl.C("E_TLS_Server_Cert"));
  } else {
    pl.Show({"L_TLS_Server_Cert", "E_TLS_Server_Cert"}, false);
  }
  pl.Check("CB_TLS_En_Client_Auth", y);
  y += kParGenRowStep;
  if (gp.TLS_En_Client_Auth) {
    pl.Row("L_TLS_Client_Cert", "E_TLS_Client_Cert", y);
    pl.Row("L_TLS_Client_Cert_Key", "E_TLS_Client_Cert_Key", RowBelow(pl.C("E_TLS_Client_Cert")));
    pl.Row("L_TLS_Client_Cert_Key_Pass", "E_TLS_Client_Cert_Key_Pass", RowBelow(pl.C("E_TLS_Client_Cert_Key")));
    FitPanel(p, "E_TLS_Client_Cert_Key_Pass");
  } else {
    pl.Show(client, false);
    // When client authentication is off, the panel ends at its check box, so the hidden client
    // rows add no height.
    FitPanel(p, "CB_TLS_En_Client_Auth");
  }
}

void RePosition_Object_NTP(ParGenForm& form) { FitPanel(*form.Panel("CP_NTP"), "E_NTP_Poll_Time"); }

// Stacking comes last, so it reads the panel heights that the per-panel steps leave.
void RePosition_Objects_52M18(ParGenForm& form, const GeneralParameters& p) {
  RePosition_Object_Ethernet_Connection(form);
  RePosition_Object_LoRa(form, p);
  RePosition_Object_MQTT(form, p);
  RePosition_Object_Ethernet(form, p);
  RePosition_Object_TLS(form, p);
  RePosition_Object_NTP(form);
  StackPanels(form);
}
