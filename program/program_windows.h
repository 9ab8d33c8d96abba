/*
 * Fills the window list of app/windows.h with one factory per window constant, and registers the
 * main window's file writers under name strings, all inside Install_Program_Windows. main.cpp
 * calls it after UseGridCellEditors and before Create_All_Windows. Most lines pair a window
 * constant with Form_Factory of the form class it names. The rest are lambdas that either pass a
 * library routine to the main window or reach into a form only after checking its type.
 */
#pragma once
// Connects the windows and routines of the libraries above app (the editors
// and the device image) to the window list of app/windows.h. Included only by
// the program entry, the benchmarks and the start-up tests, which link every
// library: one line per window or routine.
#include "app/main_window.h"
#include "app/windows.h"
#include "editors/fieldbus/can_receive_window.h"
#include "editors/fieldbus/can_transmit_window.h"
#include "editors/fieldbus/canopen_windows.h"
#include "editors/fieldbus/devicenet_network_window.h"
#include "editors/fieldbus/devicenet_offsets_window.h"
#include "editors/fieldbus/dmx_defaults_window.h"
#include "editors/fieldbus/eds_writer.h"
#include "editors/fieldbus/ethernetip_data_segment_window.h"
#include "editors/fieldbus/ethernetip_eds_window.h"
#include "editors/fieldbus/ethernetip_scanner_window.h"
#include "editors/fieldbus/knx_access_window.h"
#include "editors/fieldbus/pgn_windows.h"
#include "editors/fieldbus/profibus_gsd.h"
#include "editors/fieldbus/profinet_file_name_dialog.h"
#include "editors/fieldbus/profinet_gsdml.h"
#include "editors/fieldbus/s7_window.h"
#include "editors/gateway/general_parameters_window.h"
#include "editors/gateway/lorawan_rules_window.h"
#include "editors/gateway/mqtt_topics_window.h"
#include "editors/gateway/topic_template_window.h"
#include "editors/iec_opcua_snmp/iec61850_client_window.h"
#include "editors/iec_opcua_snmp/iec61850_variables_window.h"
#include "editors/iec_opcua_snmp/opcua_add_server_window.h"
#include "editors/iec_opcua_snmp/opcua_client_window.h"
#include "editors/iec_opcua_snmp/opcua_scan_window.h"
#include "editors/iec_opcua_snmp/opcua_server_window.h"
#include "editors/iec_opcua_snmp/snmp_manager_window.h"
#include "editors/iec_opcua_snmp/snmp_mib.h"
#include "editors/iec_opcua_snmp/snmp_trap_window.h"
#include "editors/iec_opcua_snmp/tls_known_cert_window.h"
#include "editors/mbus/mbus_network_window.h"
#include "editors/mbus/mbus_new_id_dialog.h"
#include "editors/mbus/mbus_scan_dialogs.h"
#include "editors/mbus/mbus_scan_window.h"
#include "editors/modbus_bacnet/bacnet_client_window.h"
#include "editors/modbus_bacnet/bacnet_ede_import.h"
#include "editors/modbus_bacnet/bacnet_ede_writer.h"
#include "editors/modbus_bacnet/bacnet_server_window.h"
#include "editors/modbus_bacnet/bacnet_unit_picker.h"
#include "editors/modbus_bacnet/modbus_master_window.h"
#include "editors/modbus_bacnet/modbus_tcp_master_window.h"
#include "image/update_road.h"

// A window is added with one more Set_Window_Factory line pairing its constant with its form
// class, plus the class's include in the list above.
inline void Install_Program_Windows() {
  Set_Window_Factory(wFParGen, Form_Factory<TFParGen>());
  Set_Window_Factory(wFLoRa_Set_Access, Form_Factory<TFLoRa_Set_Access>());
  Set_Window_Factory(wFMQTT_Set_Topic, Form_Factory<TFMQTT_Set_Topic>());
  Set_Window_Factory(wFTopicTemplate, Form_Factory<TFTopicTemplate>());
  Set_Window_Factory(wFReceiveCAN, Form_Factory<TFReceiveCAN>());
  Set_Window_Factory(wFTransmitCAN, Form_Factory<TFTransmitCAN>());
  Set_Window_Factory(wFReceiveJ1939, Form_Factory<TFReceiveJ1939>());
  Set_Window_Factory(wFTransmitJ1939, Form_Factory<TFTransmitJ1939>());
  Set_Window_Factory(wFReceiveNMEA, Form_Factory<TFReceiveNMEA>());
  Set_Window_Factory(wFTransmitNMEA, Form_Factory<TFTransmitNMEA>());
  Set_Window_Factory(wFSet_PDO_Access, Form_Factory<TFSet_PDO_Access>());
  Set_Window_Factory(wFSet_SDO_Client_Access, Form_Factory<TFSet_SDO_Client_Access>());
  Set_Window_Factory(wFSet_SDO_Server_Access, Form_Factory<TFSet_SDO_Server_Access>());
  Set_Window_Factory(wFDNet, Form_Factory<TFDNet>());
  Set_Window_Factory(wFDefOffset, Form_Factory<TFDefOffset>());
  Set_Window_Factory(wFDMXDefVal, Form_Factory<TFDMXDefVal>());
  Set_Window_Factory(wFProfinetFileName, Form_Factory<TFProfinetFileName>());
  Set_Window_Factory(wFIEC61850_Variables, Form_Factory<TFIEC61850_Variables>());
  Set_Window_Factory(wFIEC_61850_Access, Form_Factory<TFIEC_61850_Access>());
  Set_Window_Factory(wFTLS_Server_Known_Cert, Form_Factory<TFTLS_Server_Known_Cert>());
  Set_Window_Factory(wFOPC_UA_Client_Access, Form_Factory<TFOPC_UA_Client_Access>());
  Set_Window_Factory(wFOPC_UA_Add_Server, Form_Factory<TFOPC_UA_Add_Server>());
  Set_Window_Factory(wFOPC_UA_Scan_Server, Form_Factory<TFOPC_UA_Scan_Server>());
  Set_Window_Factory(wFSetAccess, Form_Factory<TFSetAccess>());
  Set_Window_Factory(wFModbus_TCP_Master_Set_Access, Form_Factory<TFModbus_TCP_Master_Set_Access>());
  Set_Window_Factory(wFS7_Protocol_Set_Access, Form_Factory<TFS7_Protocol_Set_Access>());
  Set_Window_Factory(wFOPC_UA_Server_Access, Form_Factory<TFOPC_UA_Server_Access>());
  Set_Window_Factory(wFMeter_Bus, Form_Factory<TFMeter_Bus>());
  Set_Window_Factory(wFNewIDNode, Form_Factory<TFNewIDNode>());
  Set_Window_Factory(wFBACnetAccess, Form_Factory<TFBACnetAccess>());
  Set_Window_Factory(wFImportEDEFile, Form_Factory<TFImportEDEFile>());
  Set_Window_Factory(wFBACnet_Eng_Unit, Form_Factory<TFBACnet_Eng_Unit>());
  Set_Window_Factory(wFBACnetSlaveSetAccess, Form_Factory<TFBACnetSlaveSetAccess>());
  Set_Window_Factory(wFEtherNEtIP_EDS, Form_Factory<TFEtherNEtIP_EDS>());
  Set_Window_Factory(wFEtherNetIP_Master_Access, Form_Factory<TFEtherNetIP_Master_Access>());
  Set_Window_Factory(wFEtherNetIP_Data_Seg, Form_Factory<TFEtherNetIP_Data_Seg>());
  Set_Window_Factory(wFKNXAccess, Form_Factory<TFKNXAccess>());
  Set_Window_Factory(wFSNMPManagerAccess, Form_Factory<TFSNMPManagerAccess>());
  Set_Window_Factory(wFSNMP_Trap_Access, Form_Factory<TFSNMP_Trap_Access>());
  // The writer gets the main window and passes its SaveMIB member, dereferenced, to
  // Create_SNMP_MIB. The string is the key the writer is filed under.
  Set_Writer("Btn_SNMP_MIB", [](TFVitraneFirmWare& main) { Create_SNMP_MIB(*main.SaveMIB); });
  Set_Window_Factory(wFInsertKeyWireless, Form_Factory<TFInsertKeyWireless>());
  Set_Window_Factory(wFModbusStartAdd_SD, Form_Factory<TFModbusStartAdd_SD>());
  Set_Window_Factory(wFScanDecode, Form_Factory<TFScanDecode>());
  Set_Window_Factory(wFScanModbusStart, Form_Factory<TFScanModbusStart>());
  // Not a factory but a hook that is given an already created form. It copies the device code, the
  // file name and the form type into the form's fields.
  Prepare_Scan_Window = [](TForm* f, int code, const std::string& file, int formType) {
    // dynamic_cast gives null for any other form, which is then left as it was.
    if (auto* scan = dynamic_cast<TFScanDecode*>(f)) {
      scan->XML_Code_Dev = code;
      scan->FileName_MBus = file;
      scan->Form_Type = formType;
    }
  };
  // This writer ignores the main window, since Create_GSD_File takes no arguments.
  Set_Writer("Btn_PROFIBUS_GSD", [](TFVitraneFirmWare&) { Create_GSD_File(); });
  // The main window gets a callback. PROFINET_XML calls it with a form, and the file is written
  // under that form's Name_File_XML.
  Set_Writer("Btn_PROFINET_XML", [](TFVitraneFirmWare& main) {
    main.PROFINET_XML([](TForm& names) {
      // Only a TFProfinetFileName carries the name. Any other form makes the callback do nothing,
      // so no file is written.
      if (auto* d = dynamic_cast<TFProfinetFileName*>(&names)) Create_GSDML_File(d->Name_File_XML);
    });
  });
  // Build_EDS_File gets a routine that takes the directory and file name and fills error. The
  // lambda returns Write_EDS_File's own result, leaving the failure handling to the main window.
  Set_Writer("Btn_CANopen_EDS", [](TFVitraneFirmWare& main) {
    main.Build_EDS_File([](const std::string& dir, const std::string& file, std::string& error) {
      return Write_EDS_File(dir, file, error);
    });
  });
  // Create_EDE_File is passed as it is, so its signature has to fit the callable BACnet_EDE_File
  // expects.
  Set_Writer("Btn_BACnet_EDE_File", [](TFVitraneFirmWare& main) { main.BACnet_EDE_File(Create_EDE_File); });
  Install_Device_Update();  // the update window and the compile of Update Device
}
