/*
 * Builds and lays out the parameter panels of a gateway configuration form from static tables.
 * BuildFamilyPanels turns each panel's RowDef list from PanelRows into controls through a
 * PanelBuilder, then FinishPanels makes the hand-placed changes. Order_TAB_Panels_Model shows,
 * stacks, numbers and captions the panels a model lists, with Ethernet Connection and LoRa first.
 * RePosition_Objects_Model runs each listed panel's routine from PanelDefs before StackPanels. The
 * routines show, hide, move and enable controls according to current list and check values, then
 * fit the panel height. Controls are found by name, so the row tables, the routine tables and
 * RowLabelOf must use the same names.
 */
#include "editors/gateway/general_parameters_family.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "editors/gateway/general_parameters_grid.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

using namespace pargen;
namespace ids = txt::par_gen;

// Maps an input name to its label's name by replacing a leading E_, CB_ or Cb_ with L_. For
// example "E_DMX_ChannelNum" gives "L_DMX_ChannelNum" and "Cb_Serial_Parity" gives
// "L_Serial_Parity". A name with none of these prefixes just gets L_ added in front.
std::string RowLabelOf(const std::string& input) {
  for (const char* prefix : {"E_", "CB_", "Cb_"}) {
    const std::string p = prefix;
    // rfind(p, 0) == 0 is a starts-with test, and the first matching prefix wins.
    if (input.rfind(p, 0) == 0) return "L_" + input.substr(p.size());
  }
  return "L_" + input;
}

namespace {

using K = ParGenCtlKind;

// How a form row is made.
enum class RowKind {
  Edit,          // label, edit
  Combo,         // label, drop-down list
  Rich,          // label, one-row rich edit
  Check,         // check box filling the row
  CheckEdit,     // check box (175 wide), then an edit
  CheckCombo,    // check box (175 wide), then a drop-down list
  Address,       // label, four octets
  CheckAddress,  // check box (175 wide), four octets
  Block,         // the three-row address block of an IP panel
  Label,         // a label alone (the inputs are added by hand)
};

// Kept apart from -1, which SNMP_Manager's name row passes as an explicit hint value.
constexpr int kNextText = -2;  // the hint is the caption's text + 1

// Members after text have defaults, so short entries such as {5, R::Check, name, text} work. The
// longer table entries fill members by position, so the member order must not change.
struct RowDef {
  // The grid row given to RowTop. A Block uses this row and the two rows below it.
  int row;
  RowKind kind;
  const char* name;  // the input, the check box, the octet prefix, or the block's prefix
  int text;          // caption of the label or check box (the block: its first text)
  std::vector<std::string> items = {};
  // The selected list index. It is -1 for rows that are not lists.
  int item = -1;
  const char* initial = "";
  // Copied to the control only for Edit rows, together with initial and lower_case.
  int max_length = 0;
  bool lower_case = false;
  int hint = kNextText;
  const char* second = nullptr;  // the input after a check box, or the block's gateway check box
  // Text indices whose translated texts SetList appends after items.
  std::vector<int> item_texts = {};
};

// Every octet group built here starts with these four values.
const char* kOctetInit[4] = {"192", "168", "0", "5"};

const std::vector<std::string> kSerial = {"RS232", "RS485"};
// Used by the four serial-style rows built by SerialRows, which select index 7, the last entry.
const std::vector<std::string> kBaud8 = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
const std::vector<std::string> kParity = {"NONE", "ODD", "EVEN"};
const std::vector<std::string> kStopBits = {"1 Stop Bits", "2 Stop Bits"};
// The CAN-style panels select index 9, the last entry.
const std::vector<std::string> kCanRates = {"10K",  "20K",  "50K",  "62.5K", "100K",
                                            "125K", "250K", "500K", "800K",  "1000K"};
const std::vector<std::string> kDeviceNetRates = {"125K", "250K", "500K"};
const std::vector<std::string> kMstpRates = {"9600", "19200", "38400", "57600", "76800", "115200"};
constexpr const char* kName1 = "devicename1";

// Builds rows 1 to 4 of a serial panel. Captions step by 2 from text because each caption's hint
// is the next text (kNextText). For example, text 100 gives captions 100, 102, 104, 106 and hints
// 101, 103, 105, 107.
std::vector<RowDef> SerialRows(const char* serial, const char* baud, const char* parity, const char* stop,
                               int text) {
  return {{1, RowKind::Combo, serial, text, kSerial, 0},
          {2, RowKind::Combo, baud, text + 2, kBaud8, 7},
          {3, RowKind::Combo, parity, text + 4, kParity, 0},
          {4, RowKind::Combo, stop, text + 6, kStopBits, 0}};
}

// a is taken by value, so appending builds a new vector and leaves the shared lists unchanged.
std::vector<RowDef> Plus(std::vector<RowDef> a, const std::vector<RowDef>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Count texts in a row from First.
std::vector<int> Texts(int First, int Count) {
  // For example Texts(5, 3) gives {5, 6, 7}, which becomes a combo's translated entries.
  std::vector<int> t(Count);
  for (int i = 0; i < Count; ++i) t[i] = First + i;
  return t;
}

// The panels' form rows, in the order the form holds them.
// clang-format off
const std::map<std::string, std::vector<RowDef>>& PanelRows() {
  using R = RowKind;
  // Built once on first call. A Block takes three grid rows, so a panel with a Block at row 1
  // continues at row 4. std::map visits panels in name order, which does not matter because each
  // panel gets its own builder.
  static const std::map<std::string, std::vector<RowDef>> rows = {
      {"CP_Modbus_Slave",
       Plus(SerialRows("CB_ModbusSlave_Serial", "CB_ModbusSlave_Baudrate", "CB_ModbusSlave_Parity",
                       "CB_ModbusSlave_StopBits", ids::L_ModbusSlave_Serial),
            {{5, R::Edit, "E_ModbusSlave_IDDevice", ids::L_ModbusSlave_IDDevice, {}, -1, "1"},
             {6, R::Check, "CB_ModbusSlave_ReadInput", ids::CB_ModbusSlave_ReadInput}})},
      {"CP_Modbus_Master",
       Plus(SerialRows("CB_ModbusMaster_Serial", "CB_ModbusMaster_Baudrate", "CB_ModbusMaster_Parity",
                       "CB_ModbusMaster_StopBits", ids::L_ModbusMaster_Serial),
            {{5, R::Edit, "E_ModbusMaster_TimeOut", ids::L_ModbusMaster_TimeOut, {}, -1, "1000"},
             {6, R::Edit, "E_ModbusMaster_CyclicDelay", ids::L_ModbusMaster_CyclicDelay, {}, -1, "100"}})},
      {"CP_Serial",
       SerialRows("CB_Serial_Serial", "CB_Serial_Baudrate", "Cb_Serial_Parity", "CB_Serial_StopBits",
                  ids::L_Serial_Serial)},
      {"CP_MBus",
       {{1, R::Combo, "CB_MBus_OnWire_Present", ids::L_MBus_OnWire_Present, {}, 0, "", 0, false,
         ids::L_MBus_OnWire_Present_Hint, nullptr, Texts(ids::L_MBus_OnWire_Present_Items, 2)},
        {2, R::Combo, "CB_MBus_Baud", ids::L_MBus_Baud,
         {"300", "600", "1200", "2400", "4800", "9600", "19200", "38400"}, 0},
        {3, R::Combo, "CB_MBus_Parity", ids::L_MBus_Parity, kParity, 2},
        {4, R::Edit, "E_MBus_Cyclic_Delay", ids::L_MBus_Cyclic_Delay, {}, -1, "0"},
        {5, R::Edit, "E_MBus_NodeState", ids::L_MBus_NodeState, {}, -1, "0"},
        {6, R::CheckCombo, "CB_MBus_FixCField", ids::CB_MBus_FixCField, {"0x5X", "0x7X"}, 0, "", 0, false,
         kNextText, "CB_MBus_SelectCField"}}},
      {"CP_wMBus",
       {{1, R::Combo, "CB_wMBus_Wireless_Present", ids::L_wMBus_Wireless_Present, {}, 0, "", 0, false,
         ids::L_wMBus_Wireless_Present_Hint, nullptr, Texts(ids::L_wMBus_Wireless_Present_Items, 2)},
        {2, R::Combo, "CB_wMBus_Mode", ids::L_wMBus_Mode, {"S", "T", "N1", "N2", "C"}, 0},
        {3, R::Combo, "CB_wMBus_Radio_Channel", ids::L_wMBus_Radio_Channel,
         {"1a @ 4800 bps", "1b @ 4800 bps", "2a @ 2400 bps", "2b @ 2400 bps", "3a @ 4800 bps",
          "3b @ 4800 bps", "0 @ 19200 bps", "2a @ 4800 bps", "2b @ 4800 bps"},
         0}}},
      {"CP_CAN", {{1, R::Combo, "CB_CAN_Baudrate", ids::L_CAN_Baudrate, kCanRates, 9}}},
      {"CP_CANopen",
       {{1, R::Edit, "E_CANopen_IDDevice", ids::L_CANopen_IDDevice},
        // Nine rates (no 62.5K) and an empty tenth entry.
        {2, R::Combo, "CB_CANopen_Baudrate", ids::L_CANopen_Baudrate,
         {"10K", "20K", "50K", "100K", "125K", "250K", "500K", "800K", "1000K", ""}, 8},
        {3, R::Check, "CB_CANopen_SetOpe", ids::CB_CANopen_SetOpe},
        {4, R::CheckEdit, "CB_CANopen_NetOpe", ids::CB_CANopen_NetOpe, {}, -1, "", 0, false, kNextText,
         "E_CANopen_NetOpe_Delay"},
        {5, R::Edit, "E_CANopen_SDO_Timeout", ids::L_CANopen_SDO_Timeout, {}, -1, "1"}}},
      {"CP_DeviceNet_Master",
       {{1, R::Edit, "E_DeviceNet_Master_IDDevice", ids::L_DeviceNet_Master_IDDevice},
        {2, R::Combo, "CB_DeviceNet_Master_Baudrate", ids::L_DeviceNet_Master_Baudrate, kDeviceNetRates, 2}}},
      {"CP_DeviceNet_Slave",
       {{1, R::Edit, "E_DeviceNet_Slave_IDDevice", ids::L_DeviceNet_Slave_IDDevice, {}, -1, "0"},
        {2, R::Combo, "CB_DeviceNet_Slave_Baudrate", ids::L_DeviceNet_Slave_Baudrate, kDeviceNetRates, 2},
        {3, R::Edit, "E_DeviceNet_Slave_NumByteIn", ids::L_DeviceNet_Slave_NumByteIn, {}, -1, "455"},
        {4, R::Edit, "E_DeviceNet_Slave_NumByteOut", ids::L_DeviceNet_Slave_NumByteOut, {}, -1, "455"}}},
      {"CP_DMX",
       {{1, R::Combo, "CB_DMX_DMX", ids::L_DMX_DMX, {"IN", "OUT"}, 1},
        {2, R::Edit, "E_DMX_ChannelNum", ids::L_DMX_ChannelNum, {}, -1, "0"}}},
      {"CP_J1939",
       {{1, R::Combo, "CB_J1939_Baudrate", ids::L_J1939_Baudrate, kCanRates, 9},
        {2, R::Edit, "E_J1939_TimeOut", ids::L_J1939_TimeOut, {}, -1, "0"},
        {3, R::Check, "CB_J1939_Enable_Peer_To_Peer", ids::CB_J1939_Enable_Peer_To_Peer},
        {4, R::Edit, "E_J1939_ID_Device", ids::L_J1939_ID_Device, {}, -1, "1"}}},
      {"CP_KNX",
       {{1, R::Combo, "CB_KNX_Type", ids::L_KNX_Type, {"KNX TP", "KNXnet/IP"}, 0},
        {2, R::Edit, "E_KNX_IDDevice", ids::L_KNX_IDDevice, {}, -1, "0"}}},
      {"CP_NMEA2000",
       {{1, R::Combo, "CB_NMEA2000_Baudrate", ids::L_NMEA2000_Baudrate, kCanRates, 9},
        {2, R::Edit, "E_NMEA2000_TimeOut", ids::L_NMEA2000_TimeOut, {}, -1, "0"},
        {3, R::Check, "CB_NMEA2000_Peer_To_Peer", ids::CB_NMEA2000_Peer_To_Peer}}},
      {"CP_PROFIBUS",
       {{1, R::Edit, "E_PROFIBUS_IDDevice", ids::L_PROFIBUS_IDDevice, {}, -1, "0"},
        {2, R::Combo, "CB_PROFIBUS_Baudrate", ids::L_PROFIBUS_Baudrate, {"Auto Baudrate"}, 0},
        {3, R::Edit, "E_PROFIBUS_NByte_In", ids::L_PROFIBUS_NByte_In, {}, -1, "244"},
        {4, R::Edit, "E_PROFIBUS_NByte_Out", ids::L_PROFIBUS_NByte_Out, {}, -1, "244"}}},
      {"CP_BACnet_Master",
       {{1, R::Combo, "CB_BACnet_Master_Type", ids::L_BACnet_Master_Type, {"BACnet/IP", "BACnet MS/TP"}, 0},
        {2, R::Block, "BACnet_IP_Master", ids::L_BACnet_IP_Master_IP, {}, -1, "", 0, false, kNextText,
         "CB_BACnet_IP_Master_GAT"},
        {5, R::Edit, "E_BACnet_IP_Master_Port", ids::L_BACnet_IP_Master_Port, {}, -1, "502"},
        {6, R::Edit, "E_BACnet_IP_Master_Device_Name", ids::L_BACnet_IP_Master_Device_Name, {}, -1, kName1,
         15, true},
        {7, R::Edit, "E_BACnet_IP_Master_Device_Identifier", ids::L_BACnet_IP_Master_Device_Identifier, {},
         -1, "502"},
        {8, R::Edit, "E_BACnet_IP_Master_TimeOut_Polling", ids::L_BACnet_IP_Master_TimeOut_Polling, {}, -1,
         "2000"},
        {9, R::Combo, "CB_BACnet_MSTP_Master_Baudrate", ids::L_BACnet_MSTP_Master_Baudrate, kMstpRates, 5},
        {10, R::Combo, "CB_BACnet_MSTP_Master_Parity", ids::L_BACnet_MSTP_Master_Parity, kParity, 0},
        {11, R::Edit, "E_BACnet_MSTP_Master_Device_Name", ids::L_BACnet_MSTP_Master_Device_Name, {}, -1,
         kName1, 15, true},
        {12, R::Edit, "E_BACnet_MSTP_Master_MAC_Address", ids::L_BACnet_MSTP_Master_MAC_Address, {}, -1,
         "502"},
        {13, R::Edit, "E_BACnet_MSTP_Master_Max_Master", ids::L_BACnet_MSTP_Master_Max_Master, {}, -1,
         kName1},
        {14, R::Edit, "E_BACnet_MSTP_Master_Max_Info_Frame", ids::L_BACnet_MSTP_Master_Max_Info_Frame, {},
         -1, "502"},
        {15, R::Edit, "E_BACnet_MSTP_Master_Device_Instance", ids::L_BACnet_MSTP_Master_Device_Instance, {},
         -1, kName1}}},
      {"CP_BACnet_Slave",
       {{1, R::Combo, "CB_BACnet_Slave_Type", ids::L_BACnet_Slave_Type, {"BACnet/IP", "BACnet MS/TP"}, 0},
        {2, R::Block, "BACnet_IP_Slave", ids::L_BACnet_IP_Slave_IP, {}, -1, "", 0, false, kNextText,
         "CB_BACnet_IP_Slave_GAT"},
        {5, R::Edit, "E_BACnet_IP_Slave_Port", ids::L_BACnet_IP_Slave_Port, {}, -1, "502"},
        {6, R::Edit, "E_BACnet_IP_Slave_Device_Name", ids::L_BACnet_IP_Slave_Device_Name, {}, -1, kName1, 15,
         true},
        {7, R::Edit, "E_BACnet_IP_Slave_Device_Identifier", ids::L_BACnet_IP_Slave_Device_Identifier, {}, -1,
         "502"},
        {8, R::Combo, "CB_BACnet_MSTP_Slave_Baudrate", ids::L_BACnet_MSTP_Slave_Baudrate, kMstpRates, 5},
        {9, R::Combo, "CB_BACnet_MSTP_Slave_Parity", ids::L_BACnet_MSTP_Slave_Parity, kParity, 0},
        {10, R::Edit, "E_BACnet_MSTP_Slave_Device_Name", ids::L_BACnet_MSTP_Slave_Device_Name, {}, -1,
         kName1, 15, true},
        {11, R::Edit, "E_BACnet_MSTP_Slave_MAC_Address", ids::L_BACnet_MSTP_Slave_MAC_Address, {}, -1, "502"},
        {12, R::Edit, "E_BACnet_MSTP_Slave_Max_Master", ids::L_BACnet_MSTP_Slave_Max_Master, {}, -1, kName1},
        {13, R::Edit, "E_BACnet_MSTP_Slave_Max_Info_Frame", ids::L_BACnet_MSTP_Slave_Max_Info_Frame, {}, -1,
         "502"},
        {14, R::Edit, "E_BACnet_MSTP_Slave_Device_Instance", ids::L_BACnet_MSTP_Slave_Device_Instance, {},
         -1, kName1},
        {15, R::Edit, "E_BACnet_MSTP_Slave_Network", ids::L_BACnet_MSTP_Slave_Network, {}, -1, "502"},
        {16, R::Check, "CB_BACnet_Slave_Desc_32_Chars", ids::CB_BACnet_Slave_Desc_32_Chars}}},
      {"CP_Modbus_TCP_Master",
       {{1, R::Block, "ModbusTCPMaster", ids::L_ModbusTCPMaster_IP, {}, -1, "", 0, false, kNextText,
         "CB_ModbusTCPMaster_En_GAT"},
        {4, R::Edit, "E_ModbusTCPMaster_TimeOut", ids::L_ModbusTCPMaster_TimeOut, {}, -1, "1000"},
        {5, R::Edit, "E_ModbusTCPMaster_CyclicDelay", ids::L_ModbusTCPMaster_CyclicDelay, {}, -1, "100"}}},
      {"CP_Modbus_TCP_Slave",
       {{1, R::Block, "ModbusTCPSlave", ids::L_ModbusTCPSlave_IP, {}, -1, "", 0, false, kNextText,
         "CB_ModbusTCPSlave_En_GAT"},
        {4, R::Edit, "E_ModbusTCPSlave_Port", ids::L_ModbusTCPSlave_Port, {}, -1, "502"},
        {5, R::Check, "CB_ModbusTCPSlave_ReadInput", ids::CB_ModbusTCPSlave_ReadInput}}},
      {"CP_EtherNetIP_Master",
       {{1, R::Block, "EtherNetIP_Master", ids::L_EtherNetIP_Master_IP, {}, -1, "", 0, false, kNextText,
         "CB_EtherNetIP_Master_GAT"},
        {4, R::Edit, "E_EtherNetIP_Master_Port", ids::L_EtherNetIP_Master_Port, {}, -1, "44818"}}},
      {"CP_EtherNetIP",
       {{1, R::Block, "EtherNetIP", ids::L_EtherNetIP_IP, {}, -1, "", 0, false, kNextText,
         "CB_EtherNetIP_GAT"},
        {4, R::Edit, "E_EtherNetIP_TunnelPort", ids::L_EtherNetIP_TunnelPort, {}, -1, "44818"},
        {5, R::Edit, "E_EtherNetIP_NByte_In", ids::L_EtherNetIP_NByte_In, {}, -1, "496"},
        {6, R::Edit, "E_EtherNetIP_NByte_Out", ids::L_EtherNetIP_NByte_Out, {}, -1, "496"}}},
      {"CP_PROFINET",
       {{1, R::Block, "PROFINET", ids::L_PROFINET_IP, {}, -1, "", 0, false, kNextText, "CB_PROFINET_GAT"},
        {4, R::Edit, "E_PROFINET_TunnelPort", ids::L_PROFINET_TunnelPort, {}, -1, "502"},
        {5, R::Edit, "E_PROFINET_NameStation", ids::L_PROFINET_NameStation, {}, -1, kName1, 15, true},
        {6, R::Edit, "E_PROFINET_NByte_In", ids::L_PROFINET_NByte_In, {}, -1, "1438"},
        {7, R::Edit, "E_PROFINET_NByte_Out", ids::L_PROFINET_NByte_Out, {}, -1, "1438"},
        {8, R::CheckEdit, "CB_PROFINET_Diagnostic", ids::CB_PROFINET_Diagnostic, {}, -1, "0", 0, false,
         kNextText, "E_PROFINET_Diagnostic"}}},
      {"CP_IEC61850_Client",
       {{1, R::Block, "IEC61850_Client", ids::L_IEC61850_Client_IP, {}, -1, "", 0, false, kNextText,
         "CB_IEC61850_Client_En_GAT"},
        {4, R::Edit, "E_IEC61850_Client_VLAN", ids::L_IEC61850_Client_VLAN, {}, -1, "0", 8},
        {5, R::Edit, "E_IEC61850_Client_AppID", ids::L_IEC61850_Client_AppID, {}, -1, "0"}}},
      {"CP_IEC61850_Server",
       {{1, R::Block, "IEC61850_Server", ids::L_IEC61850_Server_IP, {}, -1, "", 0, false, kNextText,
         "CB_IEC61850_Server_En_GAT"},
        {4, R::Edit, "E_IEC61850_Server_Port", ids::L_IEC61850_Server_Port, {}, -1, "102"},
        {5, R::Edit, "E_IEC61850_Server_Password", ids::L_IEC61850_Server_Password}}},
      {"CP_TLS_Server",
       {{1, R::Check, "CB_TLS_Server_Enable", ids::CB_TLS_Server_Enable},
        {2, R::Rich, "E_TLS_Server_Key", ids::L_TLS_Server_Key},
        {3, R::Edit, "E_TLS_Server_Key_Pass", ids::L_TLS_Server_Key_Pass},
        {4, R::Rich, "E_TLS_Server_Server_Cert", ids::L_TLS_Server_Server_Cert},
        {5, R::Rich, "E_TLS_Server_Root_Cert", ids::L_TLS_Server_Root_Cert},
        {6, R::Check, "CB_TLS_Server_En_Known_Cert", ids::CB_TLS_Server_En_Known_Cert}}},
      {"CP_OPC_UA_Client",
       {{1, R::Block, "OPC_UA_Client", ids::L_OPC_UA_Client_IP, {}, -1, "", 0, false, kNextText,
         "CB_OPC_UA_Client_En_GAT"}}},
      {"CP_OPC_UA_Server",
       {{1, R::Block, "OPC_UA_Server", ids::L_OPC_UA_Server_IP, {}, -1, "", 0, false, kNextText,
         "CB_OPC_UA_Server_En_GAT"},
        {4, R::Edit, "E_OPC_UA_Server_Port", ids::L_OPC_UA_Server_Port, {}, -1, "4840"}}},
      {"CP_S7_Protocol",
       {{1, R::Block, "S7_Protocol", ids::L_S7_Protocol_IP, {}, -1, "", 0, false, kNextText,
         "CB_S7_Protocol_En_GAT"}}},
      {"CP_SNMP_Manager",
       {{1, R::Block, "SNMP_Manager", ids::L_SNMP_Manager_IP, {}, -1, "", 0, false, kNextText,
         "CB_SNMP_Manager_GAT"},
        {4, R::Edit, "E_SNMP_Manager_NameStation", ids::L_SNMP_Manager_NameStation, {}, -1, kName1, 15, true,
         -1}}},
      {"CP_SNMP_Agent",
       {{1, R::Block, "SNMP_Agent", ids::L_SNMP_Agent_IP, {}, -1, "", 0, false, kNextText,
         "CB_SNMP_Agent_GAT"},
        {4, R::Edit, "E_SNMP_Agent_NameStation", ids::L_SNMP_Agent_NameStation, {}, -1, kName1, 15, true},
        {5, R::Edit, "E_SNMP_Agent_Contact", ids::L_SNMP_Agent_Contact, {}, -1, "", 16},
        {6, R::Edit, "E_SNMP_Agent_Location", ids::L_SNMP_Agent_Location, {}, -1, "", 16},
        {7, R::Label, "L_SNMP_Agent_Version", ids::L_SNMP_Agent_Version},
        {8, R::Edit, "E_SNMP_Agent_User", ids::L_SNMP_Agent_User, {}, -1, "", 19},
        {9, R::Combo, "CB_SNMP_Agent_SecurityLevel", ids::L_SNMP_Agent_SecurityLevel,
         {"NoAuthority NoPrivacy", "Authority NoPrivacy", "Authority Privacy"}, 0},
        {10, R::Edit, "E_SNMP_Agent_Authority", ids::L_SNMP_Agent_Authority, {}, -1, "", 15},
        {11, R::Combo, "CB_SNMP_Agent_AuthorityMode", ids::L_SNMP_Agent_AuthorityMode, {"MD5", "SHA"}, 0},
        {12, R::Edit, "E_SNMP_Agent_Privacy", ids::L_SNMP_Agent_Privacy, {}, -1, "", 15},
        {13, R::Combo, "CB_SNMP_Agent_PrivacyMode", ids::L_SNMP_Agent_PrivacyMode, {"DES", "AES"}, 0}}},
      {"CP_WiFi",
       {{1, R::Combo, "CB_WiFi_Type", ids::L_WiFi_Type, {}, 0, "", 0, false, ids::L_WiFi_Type_Hint, nullptr,
         Texts(ids::L_WiFi_Type_Items, 3)},
        {2, R::Check, "CB_WiFi_IP_Auto", ids::CB_WiFi_IP_Auto},
        {3, R::Address, "E_WiFi_IP", ids::L_WiFi_IP},
        {4, R::Address, "E_WiFi_SM", ids::L_WiFi_SM},
        {5, R::CheckAddress, "CB_WiFi_En_Gat", ids::CB_WiFi_En_Gat, {}, -1, "", 0, false, kNextText,
         "E_WiFi_GAT"},
        {6, R::CheckAddress, "CB_WiFi_En_DNS", ids::CB_WiFi_En_DNS, {}, -1, "", 0, false, kNextText,
         "E_WiFi_DNS"},
        {7, R::Edit, "E_WiFi_Port", ids::L_WiFi_Port},
        {8, R::Check, "CB_WiFi_En_WPS", ids::CB_WiFi_En_WPS},
        {9, R::Edit, "E_WiFi_SSID", ids::L_WiFi_SSID},
        {10, R::Edit, "E_WiFi_Password", ids::L_WiFi_Password},
        {11, R::Combo, "CB_WiFi_Secure_Type", ids::L_WiFi_Secure_Type, {}, 0, "", 0, false,
         ids::L_WiFi_Secure_Type_Hint, nullptr, Texts(ids::L_WiFi_Secure_Type_Items, 4)},
        {12, R::Check, "CB_WiFi_En_DHCP", ids::CB_WiFi_En_DHCP},
        {13, R::Address, "E_WiFi_DHCP_First_IP", ids::L_WiFi_DHCP_First_IP},
        {14, R::Address, "E_WiFi_DHCP_SM", ids::L_WiFi_DHCP_SM},
        {15, R::Edit, "E_WiFi_Lease_Time", ids::L_WiFi_Lease_Time},
        {16, R::Edit, "E_WiFi_Name", ids::L_WiFi_Name},
        {17, R::Combo, "CB_WiFi_Max_Client", ids::L_WiFi_Max_Client,
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 9},
        {18, R::Combo, "CB_WiFi_Channel", ids::L_WiFi_Channel, {}, 0, "", 0, false, ids::L_WiFi_Channel_Hint,
         nullptr, Texts(ids::L_WiFi_Channel_Items, 12)}}},
  };
  return rows;
}
// clang-format on

ParGenCtl& Input(PanelBuilder& b, const RowDef& d, K kind, int hint) {
  // Row adds the RowLabelOf label and the input at RowTop(d.row) with caption d.text. The hint is
  // set afterwards on the returned input.
  ParGenCtl& c = b.Row(RowLabelOf(d.name), d.name, kind, RowTop(d.row), d.text);
  c.hint_text = hint;
  return c;
}

void SetList(ParGenCtl& c, const RowDef& d) {
  c.items = d.items;
  c.item_texts = d.item_texts;
  // Fixed items come first, then the translated texts in order. A row with only item_texts, such
  // as a presence list, gets only translated entries.
  for (int t : d.item_texts) c.items.push_back(Lang_Text(t));
  // The default selection. For example, index 2 of kParity selects "EVEN".
  c.item_index = d.item;
}

// A check box of 175 pixels at the row's start and four octets after it.
void CheckOctets(PanelBuilder& b, const char* check, const std::string& octets, int row, int text) {
  // The narrow check box leaves room at its right for the octet group on the same row.
  b.Check(check, RowTop(row), text, kRowCheckWidth);
  // The octets sit 2 above the row top and take the text two after the check box caption.
  b.Octets(octets, RowTop(row) - 2, text + 2, kOctetInit);
}

void AddRow(PanelBuilder& b, const RowDef& d) {
  const int top = RowTop(d.row);
  // For example, text 40 with kNextText gives hint 40 + 1 = 41. An explicit id, such as a list's
  // _Hint text, is used unchanged.
  const int hint = d.hint == kNextText ? d.text + 1 : d.hint;
  switch (d.kind) {
    case RowKind::Edit: {
      ParGenCtl& c = Input(b, d, K::Edit, hint);
      // Only Edit rows take the initial text, maximum length and lower-case flag.
      c.text = d.initial;
      c.max_length = d.max_length;
      c.lower_case = d.lower_case;
      break;
    }
    case RowKind::Combo:
      SetList(Input(b, d, K::Combo, hint), d);
      break;
    case RowKind::Rich:
      Input(b, d, K::RichEdit, hint);
      break;
    case RowKind::Check:
      b.Check(d.name, top, d.text);
      break;
    case RowKind::CheckEdit:
    case RowKind::CheckCombo: {
      // The check box is narrowed, and the second control goes to its right. It is built with
      // MakeInput, so it has no label. Its text is the caption plus 2, after the caption's hint.
      b.Check(d.name, top, d.text, kRowCheckWidth);
      const K kind = d.kind == RowKind::CheckEdit ? K::Edit : K::Combo;
      b.p.controls.push_back(MakeInput(d.second, kind, top - 3, d.text + 2));
      ParGenCtl& c = b.p.controls.back();
      // Only combos take the list. Both kinds take the initial text.
      if (kind == K::Combo) SetList(c, d);
      c.text = d.initial;
      break;
    }
    case RowKind::Address:
      b.p.controls.push_back(MakeLabel(RowLabelOf(d.name), top, d.text));
      // The octets take the text after the label's caption and sit 3 above the row top, like other
      // inputs.
      b.Octets(d.name, top - 3, d.text + 1, kOctetInit);
      break;
    case RowKind::CheckAddress:
      CheckOctets(b, d.name, d.second, d.row, d.text);
      break;
    case RowKind::Block: {
      // For example, name "PROFINET" at row 1 gives groups E_PROFINET_IP at row 1 (texts t, t+1)
      // and E_PROFINET_SM at row 2 (t+5, t+6). It then adds the gateway check box with
      // E_PROFINET_GAT at row 3 from text t+10.
      const std::string e = std::string("E_") + d.name;
      for (int i = 0; i < 2; ++i) {
        const std::string octets = e + (i == 0 ? "_IP" : "_SM");
        b.p.controls.push_back(MakeLabel(RowLabelOf(octets), RowTop(d.row + i), d.text + 5 * i));
        b.Octets(octets, RowTop(d.row + i) - 3, d.text + 5 * i + 1, kOctetInit);
      }
      CheckOctets(b, d.second, e + "_GAT", d.row + 2, d.text + 10);
      break;
    }
    case RowKind::Label:
      // The name is used as given, not passed through RowLabelOf, because the control is itself
      // the label.
      b.p.controls.push_back(MakeLabel(d.name, top, d.text));
      break;
  }
}

// What the rows of the table do not say.
void FinishPanels(ParGenForm& f) {
  // Overrides the left and width that AddRow set. It must run after every panel is built so that
  // f.Ctl finds the controls.
  auto place = [&f](const char* name, int left, int width) {
    ParGenCtl& c = f.Ctl(name);
    c.left = left;
    c.width = width;
  };
  place("E_MBus_NodeState", 328, 101);
  place("CB_CANopen_NetOpe", kLabelLeft, 293);
  place("E_CANopen_NetOpe_Delay", 313, 116);
  place("E_CANopen_SDO_Timeout", 252, 177);
  // These controls are disabled for editing and keep the value their row table set.
  for (const char* fixed :
       {"CB_KNX_Type", "CB_PROFIBUS_Baudrate", "E_EtherNetIP_Master_Port", "E_EtherNetIP_TunnelPort"})
    f.Ctl(fixed).enabled = false;
  // Limits the VLAN edit to digits, on top of its 8-character maximum from the row table.
  f.Ctl("E_IEC61850_Client_VLAN").digits_only = true;
  // The SNMP agent's three versions share row 7 with its label.
  ParGenPanel& agent = *f.Panel("CP_SNMP_Agent");
  const struct {
    const char* name;
    int left, width;
  } versions[] = {{"CB_SNMP_Agent_Version1", 191, 73},
                  {"CB_SNMP_Agent_Version2", 270, 73},
                  {"CB_SNMP_Agent_Version3", 349, 80}};
  int hint = ids::CB_SNMP_Agent_Version1_Hint;
  for (const auto& v : versions) {
    ParGenCtl c;
    c.name = v.name;
    c.kind = K::CheckBox;
    c.left = v.left;
    // One pixel above row 7's top. Each check box is 17 high.
    c.top = RowTop(7) - 1;
    c.width = v.width;
    c.height = 17;
    // The caption is the name's last character, so "CB_SNMP_Agent_Version3" gives "3".
    c.caption = std::string(1, v.name[std::string(v.name).size() - 1]);
    // Hint ids run one after another from Version1_Hint, one per check box.
    c.hint_text = hint++;
    agent.controls.push_back(c);
  }
  // CP_WiFi appears in no model list, so Order_TAB_Panels_Model never replaces this caption.
  f.Panel("CP_WiFi")->caption = "6. Wi-Fi";
}

// ---- layout routines -------------------------------------------------------

ParGenPanel& PanelOf(ParGenForm& f, const char* name) {
  // Unlike f.Panel, which returns a pointer, this throws std::out_of_range with the panel name
  // when the name is unknown.
  ParGenPanel* p = f.Panel(name);
  if (!p) throw std::out_of_range(std::string("no panel ") + name);
  return *p;
}

void ShowRow(Placer& pl, const std::string& input, bool visible) {
  pl.C(RowLabelOf(input)).visible = visible;
  pl.C(input).visible = visible;
}

void ShowOctets(Placer& pl, const std::string& prefix, bool visible) {
  // The four inputs prefix1 to prefix4 and the three dots between them.
  for (int i = 1; i <= 4; ++i) pl.C(prefix + std::to_string(i)).visible = visible;
  for (int k = 1; k <= 3; ++k) pl.C(OctetDot(prefix, k)).visible = visible;
}

// The address block of an IP panel: labels, octets, dots and gateway check box.
void ShowBlock(Placer& pl, const std::string& prefix, const char* gateway, bool visible) {
  // For example, prefix "ModbusTCPSlave" covers labels L_ModbusTCPSlave_IP and _SM and the _IP,
  // _SM and _GAT octets. The _GAT row has no label because its check box leads the row.
  const std::string e = "E_" + prefix;
  pl.C(RowLabelOf(e + "_IP")).visible = visible;
  pl.C(RowLabelOf(e + "_SM")).visible = visible;
  for (const char* row : {"_IP", "_SM", "_GAT"}) ShowOctets(pl, e + row, visible);
  pl.C(gateway).visible = visible;
}

// With DHCP on the cable the panel's own addresses come from the server.
void DhcpRule(Placer& pl, const GeneralParameters& gp, const std::string& prefix, const char* gateway,
              bool gateway_too) {
  // When EthConn_En_DHCP_Cable is true, all twelve octet inputs are disabled. The dots and labels
  // are not touched.
  const bool editable = !gp.EthConn_En_DHCP_Cable;
  for (const char* row : {"_IP", "_SM", "_GAT"})
    for (int i = 1; i <= 4; ++i) pl.C("E_" + prefix + row + std::to_string(i)).enabled = editable;
  // With gateway_too false, the gateway check box stays enabled whatever the DHCP setting.
  pl.C(gateway).enabled = gateway_too ? editable : true;
}

// Panels whose rows never move: only the height follows the last row.
const std::map<std::string, const char*> kFixedBottoms = {
    {"CP_Modbus_Slave", "CB_ModbusSlave_ReadInput"},
    {"CP_Modbus_Master", "E_ModbusMaster_CyclicDelay"},
    {"CP_Serial", "CB_Serial_StopBits"},
    {"CP_CAN", "CB_CAN_Baudrate"},
    {"CP_CANopen", "E_CANopen_SDO_Timeout"},
    {"CP_DeviceNet_Master", "CB_DeviceNet_Master_Baudrate"},
    {"CP_DeviceNet_Slave", "E_DeviceNet_Slave_NumByteOut"},
    {"CP_DMX", "E_DMX_ChannelNum"},
    {"CP_J1939", "E_J1939_ID_Device"},
    {"CP_KNX", "E_KNX_IDDevice"},
    {"CP_NMEA2000", "CB_NMEA2000_Peer_To_Peer"},
    {"CP_PROFIBUS", "E_PROFIBUS_NByte_Out"},
};

// at() throws for a panel that is not in kFixedBottoms.
void FitFixed(ParGenForm& f, const char* panel) { FitPanel(PanelOf(f, panel), kFixedBottoms.at(panel)); }

// IP panels whose only option is the DHCP rule on their address block.
struct IpPanel {
  const char* prefix;
  const char* gateway;
  // The control FitPanel treats as the panel's last. Panels that hold only the block end at the
  // fourth gateway octet.
  const char* bottom;
  // The DhcpRule gateway_too flag. It is true only for the two Modbus TCP panels.
  bool gateway_follows_dhcp;
};
const std::map<std::string, IpPanel> kIpPanels = {
    {"CP_Modbus_TCP_Master",
     {"ModbusTCPMaster", "CB_ModbusTCPMaster_En_GAT", "E_ModbusTCPMaster_CyclicDelay", true}},
    {"CP_Modbus_TCP_Slave",
     {"ModbusTCPSlave", "CB_ModbusTCPSlave_En_GAT", "CB_ModbusTCPSlave_ReadInput", true}},
    {"CP_EtherNetIP_Master",
     {"EtherNetIP_Master", "CB_EtherNetIP_Master_GAT", "E_EtherNetIP_Master_Port", false}},
    {"CP_EtherNetIP", {"EtherNetIP", "CB_EtherNetIP_GAT", "E_EtherNetIP_NByte_Out", false}},
    {"CP_PROFINET", {"PROFINET", "CB_PROFINET_GAT", "E_PROFINET_NByte_Out", false}},
    {"CP_IEC61850_Client",
     {"IEC61850_Client", "CB_IEC61850_Client_En_GAT", "E_IEC61850_Client_AppID", false}},
    {"CP_IEC61850_Server",
     {"IEC61850_Server", "CB_IEC61850_Server_En_GAT", "E_IEC61850_Server_Password", false}},
    {"CP_OPC_UA_Client", {"OPC_UA_Client", "CB_OPC_UA_Client_En_GAT", "E_OPC_UA_Client_GAT4", false}},
    {"CP_OPC_UA_Server", {"OPC_UA_Server", "CB_OPC_UA_Server_En_GAT", "E_OPC_UA_Server_Port", false}},
    {"CP_S7_Protocol", {"S7_Protocol", "CB_S7_Protocol_En_GAT", "E_S7_Protocol_GAT4", false}},
    {"CP_SNMP_Manager", {"SNMP_Manager", "CB_SNMP_Manager_GAT", "E_SNMP_Manager_NameStation", false}},
};

void IpRoutine(ParGenForm& f, const GeneralParameters& gp, const char* panel) {
  const IpPanel& ip = kIpPanels.at(panel);
  ParGenPanel& p = PanelOf(f, panel);
  Placer pl{p};
  // Only enabled flags change here. Visibility and row positions stay as the builder set them.
  DhcpRule(pl, gp, ip.prefix, ip.gateway, ip.gateway_follows_dhcp);
  FitPanel(p, ip.bottom);
}

// The two BACnet panels: the type list switches between the IP rows and the
// MS/TP rows, which then fill the rows below the type.
struct BacnetPanel {
  const char* panel;
  const char* type;
  const char* prefix;
  const char* gateway;
  // Placed at grid rows 5 on in the IP layout.
  std::vector<const char*> ip_rows;    // at grid rows 5 on
  std::vector<const char*> mstp_rows;  // at rows 2 on with MS/TP
  const char* last_check;              // below the last row shown, or null
};

void BacnetRoutine(ParGenForm& f, const GeneralParameters& gp, const BacnetPanel& b) {
  ParGenPanel& p = PanelOf(f, b.panel);
  Placer pl{p};
  const std::string e = std::string("E_") + b.prefix;
  const char* bottom;
  int last_label_top;
  // Any type index other than 0 takes the MS/TP layout.
  if (pl.C(b.type).item_index != 0) {
    ShowBlock(pl, b.prefix, b.gateway, false);
    for (const char* r : b.ip_rows) ShowRow(pl, r, false);
    // The MS/TP rows take over the hidden block's place. Labels line up with the IP label and
    // inputs with the first IP octet, one kParGenRowStep apart. For example, the third MS/TP row
    // sits two steps below the IP row.
    const int label_top = pl.C(RowLabelOf(e + "_IP")).top;
    const int input_top = pl.C(e + "_IP1").top;
    for (size_t i = 0; i < b.mstp_rows.size(); ++i) {
      ParGenCtl& l = pl.C(RowLabelOf(b.mstp_rows[i]));
      ParGenCtl& in = pl.C(b.mstp_rows[i]);
      l.top = label_top + kParGenRowStep * int(i);
      in.top = input_top + kParGenRowStep * int(i);
      l.visible = in.visible = true;
    }
    // back() needs mstp_rows to be non-empty, as it is in both tables below.
    bottom = b.mstp_rows.back();
    last_label_top = pl.C(RowLabelOf(bottom)).top;
  } else {
    ShowBlock(pl, b.prefix, b.gateway, true);
    // False keeps the gateway check box enabled even when DHCP disables the octets.
    DhcpRule(pl, gp, b.prefix, b.gateway, false);
    for (size_t i = 0; i < b.ip_rows.size(); ++i)
      pl.Row(RowLabelOf(b.ip_rows[i]), b.ip_rows[i], RowTop(5 + int(i)));
    for (const char* r : b.mstp_rows) ShowRow(pl, r, false);
    bottom = b.ip_rows.back();
    last_label_top = pl.C(RowLabelOf(bottom)).top;
  }
  // The check box goes one row step below the last shown row's label, so it follows whichever
  // layout is shown. The panel then ends at it.
  if (b.last_check) {
    pl.Check(b.last_check, last_label_top + kParGenRowStep);
    bottom = b.last_check;
  }
  FitPanel(p, bottom);
}

const BacnetPanel kBacnetMaster = {
    "CP_BACnet_Master",
    "CB_BACnet_Master_Type",
    "BACnet_IP_Master",
    "CB_BACnet_IP_Master_GAT",
    {"E_BACnet_IP_Master_Port", "E_BACnet_IP_Master_Device_Name", "E_BACnet_IP_Master_Device_Identifier",
     "E_BACnet_IP_Master_TimeOut_Polling"},
    {"CB_BACnet_MSTP_Master_Baudrate", "CB_BACnet_MSTP_Master_Parity", "E_BACnet_MSTP_Master_Device_Name",
     "E_BACnet_MSTP_Master_MAC_Address", "E_BACnet_MSTP_Master_Max_Master",
     "E_BACnet_MSTP_Master_Max_Info_Frame", "E_BACnet_MSTP_Master_Device_Instance"},
    nullptr};

// The only panel here with a trailing check box, and the only one with a Network row among its
// MS/TP rows.
const BacnetPanel kBacnetSlave = {
    "CP_BACnet_Slave",
    "CB_BACnet_Slave_Type",
    "BACnet_IP_Slave",
    "CB_BACnet_IP_Slave_GAT",
    {"E_BACnet_IP_Slave_Port", "E_BACnet_IP_Slave_Device_Name", "E_BACnet_IP_Slave_Device_Identifier"},
    {"CB_BACnet_MSTP_Slave_Baudrate", "CB_BACnet_MSTP_Slave_Parity", "E_BACnet_MSTP_Slave_Device_Name",
     "E_BACnet_MSTP_Slave_MAC_Address", "E_BACnet_MSTP_Slave_Max_Master",
     "E_BACnet_MSTP_Slave_Max_Info_Frame", "E_BACnet_MSTP_Slave_Device_Instance",
     "E_BACnet_MSTP_Slave_Network"},
    "CB_BACnet_Slave_Desc_32_Chars"};

// Shows or hides a presence panel's rows below the presence list.
void PresenceRoutine(ParGenForm& f, const char* panel, const char* present,
                     std::initializer_list<const char*> rows, const char* last) {
  ParGenPanel& p = PanelOf(f, panel);
  Placer pl{p};
  // Index 0 hides the rows, and the panel then ends at the presence list itself.
  const bool shown = pl.C(present).item_index != 0;
  // Labels are listed by name, so every row name appears here with its label.
  pl.Show(rows, shown);
  FitPanel(p, shown ? last : present);
}

// A row of the Wi-Fi panel that the routine stacks: its label or check box,
// and its input or octet prefix.
struct WiFiRow {
  const char* lead;
  const char* input;
  bool octets;
};
const WiFiRow kWiFiIP = {"L_WiFi_IP", "E_WiFi_IP", true};
const WiFiRow kWiFiSM = {"L_WiFi_SM", "E_WiFi_SM", true};
const WiFiRow kWiFiGAT = {"CB_WiFi_En_Gat", "E_WiFi_GAT", true};
const WiFiRow kWiFiDNS = {"CB_WiFi_En_DNS", "E_WiFi_DNS", true};
const WiFiRow kWiFiPort = {"L_WiFi_Port", "E_WiFi_Port", false};
const WiFiRow kWiFiSSID = {"L_WiFi_SSID", "E_WiFi_SSID", false};
const WiFiRow kWiFiPassword = {"L_WiFi_Password", "E_WiFi_Password", false};
const WiFiRow kWiFiSecure = {"L_WiFi_Secure_Type", "CB_WiFi_Secure_Type", false};
const WiFiRow kWiFiDHCP = {"CB_WiFi_En_DHCP", nullptr, false};
const WiFiRow kWiFiDHCPFirst = {"L_WiFi_DHCP_First_IP", "E_WiFi_DHCP_First_IP", true};
const WiFiRow kWiFiDHCPSM = {"L_WiFi_DHCP_SM", "E_WiFi_DHCP_SM", true};
const WiFiRow kWiFiLease = {"L_WiFi_Lease_Time", "E_WiFi_Lease_Time", false};
const WiFiRow kWiFiName = {"L_WiFi_Name", "E_WiFi_Name", false};
const WiFiRow kWiFiMaxClient = {"L_WiFi_Max_Client", "CB_WiFi_Max_Client", false};
const WiFiRow kWiFiChannel = {"L_WiFi_Channel", "CB_WiFi_Channel", false};
const WiFiRow kWiFiWPS = {"CB_WiFi_En_WPS", nullptr, false};
const WiFiRow kWiFiAuto = {"CB_WiFi_IP_Auto", nullptr, false};

struct WiFiStacker {
  Placer pl;
  // The type label's top. Each row put goes kParGenRowStep below the one before it.
  int y;
  // The number of rows put so far. Hidden rows take no slot, so the rows shown close up.
  int slot = 0;

  void Hide(const WiFiRow& r) {
    pl.C(r.lead).visible = false;
    if (!r.input) return;
    if (r.octets) ShowOctets(pl, r.input, false);
    else pl.C(r.input).visible = false;
  }
  void Put(const WiFiRow& r) {
    // slot is incremented first, so the first Put lands one step below y. For example, the third
    // Put lands at y + 3 steps.
    const int top = y + kParGenRowStep * ++slot;
    ParGenCtl& lead = pl.C(r.lead);
    lead.top = top;
    lead.visible = true;
    // Check-box-only rows, such as WPS, DHCP and auto IP, have no input to move.
    if (!r.input) return;
    if (!r.octets) {
      // Inputs sit 3 above their lead, as AddRow placed them.
      pl.C(r.input).top = top - 3;
      pl.C(r.input).visible = true;
      return;
    }
    for (int i = 1; i <= 4; ++i) {
      ParGenCtl& o = pl.C(r.input + std::to_string(i));
      o.top = top - 3;
      o.visible = true;
    }
    // The dots stand at a label's top, or one below a check box's.
    const int dot_top = lead.kind == K::CheckBox ? top + 1 : top;
    for (int k = 1; k <= 3; ++k) {
      ParGenCtl& d = pl.C(OctetDot(r.input, k));
      d.top = dot_top;
      d.visible = true;
    }
  }
  void PutIf(bool put, const WiFiRow& r) {
    // A hidden row keeps its old top and uses no slot.
    if (put) Put(r);
    else Hide(r);
  }
};

using Routine = void (*)(ParGenForm&, const GeneralParameters&);

// Panels of the family with the text of their caption and their layout routine.
struct PanelDef {
  int text;
  Routine routine;
};

// The caption text index and layout routine of each panel. The lambdas adapt routines that take
// only the form. Order_TAB_Panels_Model and RePosition_Objects_Model use at(), so every panel a
// model lists must have an entry here.
const std::map<std::string, PanelDef>& PanelDefs() {
  // Built once on first call.
  static const std::map<std::string, PanelDef> defs = {
      {"CP_Ethernet_Connection",
       {2906, [](ParGenForm& f, const GeneralParameters&) { RePosition_Object_Ethernet_Connection(f); }}},
      {"CP_LoRa", {406, RePosition_Object_LoRa}},
      {"CP_MQTT", {2563, RePosition_Object_MQTT}},
      {"CP_Ethernet", {436, RePosition_Object_Ethernet}},
      {"CP_TLS", {2692, RePosition_Object_TLS}},
      {"CP_NTP", {2557, [](ParGenForm& f, const GeneralParameters&) { RePosition_Object_NTP(f); }}},
      {"CP_CANopen", {754, RePosition_Object_CANopen}},
      {"CP_PROFIBUS", {891, RePosition_Object_PROFIBUS}},
      {"CP_PROFINET", {903, RePosition_Object_PROFINET}},
      {"CP_IEC61850_Client", {947, RePosition_Object_IEC61850_Client}},
      {"CP_IEC61850_Server", {2500, RePosition_Object_IEC61850_Server}},
      {"CP_TLS_Server", {2544, RePosition_Object_TLS_Server}},
      {"CP_OPC_UA_Client", {2707, RePosition_Object_OPC_UA_Client}},
      {"CP_OPC_UA_Server", {2746, RePosition_Object_OPC_UA_Server}},
      {"CP_S7_Protocol", {2784, RePosition_Object_S7_Protocol}},
      {"CP_SNMP_Manager", {2813, RePosition_Object_SNMP_Manager}},
      {"CP_SNMP_Agent", {2843, RePosition_Object_SNMP_Agent}},
      {"CP_Modbus_Master", {658, RePosition_Object_Modbus_Master}},
      {"CP_Modbus_Slave", {423, RePosition_Object_Modbus_Slave}},
      {"CP_Modbus_TCP_Master", {674, RePosition_Object_Modbus_TCP_Master}},
      {"CP_Modbus_TCP_Slave", {709, RePosition_Object_Modbus_TCP_Slave}},
      {"CP_Serial", {741, RePosition_Object_Serial}},
      {"CP_MBus", {631, RePosition_Object_MBus}},
      {"CP_wMBus", {644, RePosition_Object_wMBus}},
      {"CP_BACnet_Master", {505, RePosition_Object_BACnet_Master}},
      {"CP_BACnet_Slave", {546, RePosition_Object_BACnet_Slave}},
      {"CP_CAN", {751, RePosition_Object_CAN}},
      {"CP_DeviceNet_Master", {769, RePosition_Object_DeviceNet_Master}},
      {"CP_DeviceNet_Slave", {775, RePosition_Object_DeviceNet_Slave}},
      {"CP_DMX", {787, RePosition_Object_DMX}},
      {"CP_EtherNetIP_Master", {793, RePosition_Object_EtherNetIP_Master}},
      {"CP_EtherNetIP", {824, RePosition_Object_EtherNetIP}},
      {"CP_J1939", {866, RePosition_Object_J1939}},
      {"CP_KNX", {877, RePosition_Object_KNX}},
      {"CP_NMEA2000", {883, RePosition_Object_NMEA2000}},
  };
  return defs;
}

// Each model's panels after Ethernet Connection and LoRaWAN, and the type list
// that shows its Ethernet panel (BACnet models only).
struct ModelDef {
  const char* model;
  std::vector<const char*> panels;
  // The type list that decides whether the Ethernet panel shows. Null for models without one.
  const char* ethernet_type = nullptr;
};

const std::vector<ModelDef>& ModelDefs() {
  static const std::vector<ModelDef> models = {
      {"52M03", {"CP_CANopen", "CP_Ethernet"}},
      {"52M07", {"CP_PROFIBUS", "CP_Ethernet"}},
      {"52M09", {"CP_PROFINET"}},
      {"52M12", {"CP_IEC61850_Client"}},
      {"52M15", {"CP_IEC61850_Server", "CP_TLS_Server", "CP_NTP"}},
      {"52M18", {"CP_MQTT", "CP_Ethernet", "CP_TLS", "CP_NTP"}},
      {"52M21", {"CP_OPC_UA_Client", "CP_NTP"}},
      {"52M24", {"CP_OPC_UA_Server", "CP_NTP"}},
      {"52M27", {"CP_S7_Protocol"}},
      {"52M30", {"CP_SNMP_Manager"}},
      {"52M33", {"CP_SNMP_Agent"}},
      {"52M41", {"CP_Modbus_Master", "CP_Ethernet"}},
      {"52M44", {"CP_Modbus_Slave", "CP_Ethernet"}},
      {"52M47", {"CP_Modbus_TCP_Master"}},
      {"52M50", {"CP_Modbus_TCP_Slave"}},
      {"52M53", {"CP_Serial", "CP_Ethernet"}},
      {"52M56", {"CP_MBus", "CP_wMBus", "CP_Ethernet"}},
      {"52M59", {"CP_BACnet_Master", "CP_Ethernet"}, "CB_BACnet_Master_Type"},
      {"52M62", {"CP_BACnet_Slave", "CP_Ethernet"}, "CB_BACnet_Slave_Type"},
      {"52M65", {"CP_Ethernet"}},
      {"52M68", {"CP_CAN", "CP_Ethernet"}},
      {"52M71", {"CP_DeviceNet_Master", "CP_Ethernet"}},
      {"52M74", {"CP_DeviceNet_Slave", "CP_Ethernet"}},
      {"52M77", {"CP_DMX", "CP_Ethernet"}},
      {"52M80", {"CP_EtherNetIP_Master"}},
      {"52M83", {"CP_EtherNetIP"}},
      {"52M86", {"CP_J1939", "CP_Ethernet"}},
      {"52M89", {"CP_KNX", "CP_Ethernet"}},
      {"52M92", {"CP_NMEA2000", "CP_Ethernet"}},
  };
  return models;
}

// A linear search by exact model string. Returns null for an unknown model.
const ModelDef* FindModel(const std::string& model) {
  for (const ModelDef& m : ModelDefs())
    if (model == m.model) return &m;
  return nullptr;
}

std::vector<const char*> PanelsOf(const ModelDef& m) {
  // Every model starts with these two panels, followed by its own list in order.
  std::vector<const char*> v = {"CP_Ethernet_Connection", "CP_LoRa"};
  v.insert(v.end(), m.panels.begin(), m.panels.end());
  return v;
}

// The Ethernet rule of the BACnet models: the panel only with MS/TP.
void EthernetRule(ParGenForm& f, const ModelDef& m) {
  // Only models with a type list are affected. The Ethernet panel shows only when that list is not
  // at index 0. For other models its visibility is left as it was.
  if (m.ethernet_type) PanelOf(f, "CP_Ethernet").visible = f.Ctl(m.ethernet_type).item_index != 0;
}

}  // namespace

// Every panel in PanelRows must exist on the form, or PanelOf throws. FinishPanels runs last
// because it moves and adds controls the rows created.
void BuildFamilyPanels(ParGenForm& form) {
  for (const auto& [panel, rows] : PanelRows()) {
    PanelBuilder b{PanelOf(form, panel.c_str())};
    for (const RowDef& d : rows) AddRow(b, d);
  }
  FinishPanels(form);
}

const std::vector<std::string>& ParGenModels() {
  // Built once, in ModelDefs order.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const ModelDef& m : ModelDefs()) v.push_back(m.model);
    return v;
  }();
  return names;
}

bool Order_TAB_Panels_Model(ParGenForm& form, const std::string& model) {
  const ModelDef* m = FindModel(model);
  // An unknown model returns false and changes nothing.
  if (!m) return false;
  int top = 0, k = 0;
  for (const char* name : PanelsOf(*m)) {
    ParGenPanel& p = PanelOf(form, name);
    p.visible = true;
    // Panels stack from top 0 in list order using their current heights. For example, heights 100
    // and 60 put the third panel at 160.
    p.top = top;
    top += p.height;
    // Numbering starts at 1, so the third panel gets "3. " followed by its translated text.
    p.caption = std::to_string(k + 1) + ". " + Lang_Text(PanelDefs().at(name).text);
    p.tab_order = k++;
  }
  // Runs after the loop because the loop made every listed panel visible, including Ethernet.
  EthernetRule(form, *m);
  return true;
}

bool RePosition_Objects_Model(ParGenForm& form, const GeneralParameters& gp, const std::string& model) {
  const ModelDef* m = FindModel(model);
  if (!m) return false;
  // The routines refit panel heights. StackPanels therefore runs after all of them, and after
  // EthernetRule, which may hide the Ethernet panel.
  for (const char* name : PanelsOf(*m)) PanelDefs().at(name).routine(form, gp);
  EthernetRule(form, *m);
  StackPanels(form);
  return true;
}

// Panels in kFixedBottoms only need their height fitted, since their rows never move.
void RePosition_Object_Modbus_Slave(ParGenForm& f, const GeneralParameters&) {
  FitFixed(f, "CP_Modbus_Slave");
}
void RePosition_Object_Modbus_Master(ParGenForm& f, const GeneralParameters&) {
  FitFixed(f, "CP_Modbus_Master");
}
void RePosition_Object_Serial(ParGenForm& f, const GeneralParameters&) { FitFixed(f, "CP_Serial"); }
void RePosition_Object_CAN(ParGenForm& f, const GeneralParameters&) { FitFixed(f, "CP_CAN"); }
void RePosition_Object_CANopen(ParGenForm& f, const GeneralParameters&) { FitFixed(f, "CP_CANopen"); }
void RePosition_Object_DeviceNet_Master(ParGenForm& f, const GeneralParameters&) {
  FitFixed(f, "CP_DeviceNet_Master");
}
void RePosition_Object_DeviceNet_Slave(ParGenForm& f, const GeneralParameters&) {
  FitFixed(f, "CP_DeviceNet_Slave");
}
void RePosition_Object_DMX(ParGenForm& f, const GeneralParameters&) { FitFixed(f, "CP_DMX"); }
void RePosition_Object_J1939(ParGenForm& f, const GeneralParameters&) { FitFixed(f, "CP_J1939"); }
void RePosition_Object_KNX(ParGenForm& f, const GeneralParameters&) { FitFixed(f, "CP_KNX"); }
void RePosition_Object_NMEA2000(ParGenForm& f, const GeneralParameters&) { FitFixed(f, "CP_NMEA2000"); }
void RePosition_Object_PROFIBUS(ParGenForm& f, const GeneralParameters&) { FitFixed(f, "CP_PROFIBUS"); }

void RePosition_Object_MBus(ParGenForm& f, const GeneralParameters&) {
  // The whole MBus section below the presence list shows or hides together, and the panel ends at
  // the C-field list when shown.
  PresenceRoutine(f, "CP_MBus", "CB_MBus_OnWire_Present",
                  {"L_MBus_Baud", "CB_MBus_Baud", "L_MBus_Parity", "CB_MBus_Parity", "L_MBus_Cyclic_Delay",
                   "E_MBus_Cyclic_Delay", "L_MBus_NodeState", "E_MBus_NodeState", "CB_MBus_FixCField",
                   "CB_MBus_SelectCField"},
                  "CB_MBus_SelectCField");
}

void RePosition_Object_wMBus(ParGenForm& f, const GeneralParameters&) {
  PresenceRoutine(f, "CP_wMBus", "CB_wMBus_Wireless_Present",
                  {"L_wMBus_Mode", "CB_wMBus_Mode", "L_wMBus_Radio_Channel", "CB_wMBus_Radio_Channel"},
                  "CB_wMBus_Radio_Channel");
}

void RePosition_Object_BACnet_Master(ParGenForm& f, const GeneralParameters& gp) {
  BacnetRoutine(f, gp, kBacnetMaster);
}
void RePosition_Object_BACnet_Slave(ParGenForm& f, const GeneralParameters& gp) {
  BacnetRoutine(f, gp, kBacnetSlave);
}

void RePosition_Object_Modbus_TCP_Master(ParGenForm& f, const GeneralParameters& gp) {
  IpRoutine(f, gp, "CP_Modbus_TCP_Master");
}
void RePosition_Object_Modbus_TCP_Slave(ParGenForm& f, const GeneralParameters& gp) {
  IpRoutine(f, gp, "CP_Modbus_TCP_Slave");
}
void RePosition_Object_EtherNetIP_Master(ParGenForm& f, const GeneralParameters& gp) {
  IpRoutine(f, gp, "CP_EtherNetIP_Master");
}
void RePosition_Object_EtherNetIP(ParGenForm& f, const GeneralParameters& gp) {
  IpRoutine(f, gp, "CP_EtherNetIP");
}
void RePosition_Object_IEC61850_Client(ParGenForm& f, const GeneralParameters& gp) {
  IpRoutine(f, gp, "CP_IEC61850_Client");
}
void RePosition_Object_IEC61850_Server(ParGenForm& f, const GeneralParameters& gp) {
  IpRoutine(f, gp, "CP_IEC61850_Server");
}
void RePosition_Object_OPC_UA_Client(ParGenForm& f, const GeneralParameters& gp) {
  IpRoutine(f, gp, "CP_OPC_UA_Client");
}
void RePosition_Object_OPC_UA_Server(ParGenForm& f, const GeneralParameters& gp) {
  IpRoutine(f, gp, "CP_OPC_UA_Server");
}
void RePosition_Object_S7_Protocol(ParGenForm& f, const GeneralParameters& gp) {
  IpRoutine(f, gp, "CP_S7_Protocol");
}
void RePosition_Object_SNMP_Manager(ParGenForm& f, const GeneralParameters& gp) {
  IpRoutine(f, gp, "CP_SNMP_Manager");
}

void RePosition_Object_PROFINET(ParGenForm& f, const GeneralParameters& gp) {
  Placer pl{PanelOf(f, "CP_PROFINET")};
  // The diagnostic check box and its edit are always hidden, before the IP routine fits the panel.
  pl.Show({"CB_PROFINET_Diagnostic", "E_PROFINET_Diagnostic"}, false);
  IpRoutine(f, gp, "CP_PROFINET");
}

void RePosition_Object_TLS_Server(ParGenForm& f, const GeneralParameters&) {
  ParGenPanel& p = PanelOf(f, "CP_TLS_Server");
  Placer pl{p};
  // When unchecked, only the enable check box shows, and it ends the panel.
  const bool on = pl.C("CB_TLS_Server_Enable").checked;
  for (const char* input :
       {"E_TLS_Server_Key", "E_TLS_Server_Key_Pass", "E_TLS_Server_Server_Cert", "E_TLS_Server_Root_Cert"})
    ShowRow(pl, input, on);
  pl.C("CB_TLS_Server_En_Known_Cert").visible = on;
  FitPanel(p, on ? "CB_TLS_Server_En_Known_Cert" : "CB_TLS_Server_Enable");
}

void RePosition_Object_SNMP_Agent(ParGenForm& f, const GeneralParameters& gp) {
  ParGenPanel& p = PanelOf(f, "CP_SNMP_Agent");
  Placer pl{p};
  const char* rows[] = {"E_SNMP_Agent_User",      "CB_SNMP_Agent_SecurityLevel",
                        "E_SNMP_Agent_Authority", "CB_SNMP_Agent_AuthorityMode",
                        "E_SNMP_Agent_Privacy",   "CB_SNMP_Agent_PrivacyMode"};
  // How many of the six rows show, and which one ends the panel.
  int shown = 0;
  if (pl.C("CB_SNMP_Agent_Version3").checked) {
    const int level = pl.C("CB_SNMP_Agent_SecurityLevel").item_index;
    // Level 0 shows User and Security Level, level 1 adds the two authority rows, and any other
    // index shows all six. Without Version3 checked, none show.
    shown = level == 0 ? 2 : level == 1 ? 4 : 6;
  }
  for (int i = 0; i < 6; ++i) ShowRow(pl, rows[i], i < shown);
  // For example, level 1 shows four rows and ends at CB_SNMP_Agent_AuthorityMode.
  FitPanel(p, shown == 0 ? "CB_SNMP_Agent_Version3" : rows[shown - 1]);
  // Only enabled flags change, so running after FitPanel does not affect the height.
  DhcpRule(pl, gp, "SNMP_Agent", "CB_SNMP_Agent_GAT", false);
}

void RePosition_Object_WiFi(ParGenForm& f, const GeneralParameters&) {
  ParGenPanel& p = PanelOf(f, "CP_WiFi");
  // Stacking starts from the type label's top.
  WiFiStacker s{Placer{p}, p.Find("L_WiFi_Type")->top};
  const int type = s.pl.C("CB_WiFi_Type").item_index;
  if (type == 0) {
    s.Hide(kWiFiAuto);
    for (const WiFiRow* r : {&kWiFiIP, &kWiFiSM, &kWiFiGAT, &kWiFiDNS, &kWiFiPort, &kWiFiSSID, &kWiFiSecure})
      s.Put(*r);
    // The password row shows only when the security list is not at index 0.
    s.PutIf(s.pl.C("CB_WiFi_Secure_Type").item_index != 0, kWiFiPassword);
    s.Put(kWiFiDHCP);
    const bool dhcp = s.pl.C("CB_WiFi_En_DHCP").checked;
    // The DHCP range rows take slots only when DHCP is checked. Otherwise they are hidden and the
    // rows below close up.
    for (const WiFiRow* r : {&kWiFiDHCPFirst, &kWiFiDHCPSM, &kWiFiLease}) s.PutIf(dhcp, *r);
    s.Hide(kWiFiName);
    s.Hide(kWiFiWPS);
    s.Put(kWiFiMaxClient);
    s.Put(kWiFiChannel);
    // The channel row is the last one put, so it ends the panel.
    FitPanel(p, "CB_WiFi_Channel");
  } else if (type == 1) {
    s.Put(kWiFiAuto);
    // With automatic addressing, the address rows are hidden and the name row takes their place at
    // the top of the stack.
    if (s.pl.C("CB_WiFi_IP_Auto").checked) {
      for (const WiFiRow* r : {&kWiFiIP, &kWiFiSM, &kWiFiGAT, &kWiFiDNS}) s.Hide(*r);
      for (const WiFiRow* r : {&kWiFiName, &kWiFiPort, &kWiFiSSID, &kWiFiPassword}) s.Put(*r);
    } else {
      for (const WiFiRow* r :
           {&kWiFiIP, &kWiFiSM, &kWiFiGAT, &kWiFiDNS, &kWiFiPort, &kWiFiSSID, &kWiFiPassword})
        s.Put(*r);
      s.Hide(kWiFiName);
    }
    // None of these rows belong to type 1, so they are hidden without using slots.
    for (const WiFiRow* r : {&kWiFiWPS, &kWiFiSecure, &kWiFiDHCP, &kWiFiDHCPFirst, &kWiFiDHCPSM, &kWiFiLease,
                             &kWiFiMaxClient, &kWiFiChannel})
      s.Hide(*r);
    // Password is the last row put in both branches, so it ends the panel.
    FitPanel(p, "E_WiFi_Password");
  }
  // Wi-Fi Direct has no arrangement of its own: the panel stays as it was.
}
