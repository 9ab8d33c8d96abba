#pragma once
// Named indices of the text table, one namespace per window block; read them
// with Lang_Text (services/text_table.h). Tables that list a text per column or per
// control (column titles and hints, the general parameters' rows, the protocol
// buttons) keep their numbers in the table itself.

namespace txt {

// Main window, block 0.
namespace main_window {
enum : int {
  L_Begin = 0,
  L_Step_1 = 1,  // to L_Step_8 = 8
  No_Configuration = 9,
  No_Configuration_Hint = 10,
  Opened_Configuration = 11,
  Btn_Info_Hint = 12,
  Btn_Opz_Hint = 13,
  Btn_Close_Hint = 14,
  Btn_New_Caption = 15,
  Btn_Open_Caption = 16,
  Btn_CreateBin_Caption = 17,
  Msg_Project_Not_Valid = 18,
  New_Version_Link = 19,
  Btn_Prm_Gen_Caption = 20,
  Btn_LoRaWAN_Access_Caption = 21,
  Btn_New_Hint = 22,
  Btn_Open_Hint = 23,
  Btn_Prm_Gen_Hint = 24,
  Btn_LoRaWAN_Access_Hint = 25,
  Btn_CreateBin_Hint = 26,
  Msg_Payload_Size = 30,
  Msg_MBus_Exists = 35,
  Btn_MQTT_Set_Topic_Caption = 72,
  Btn_MQTT_Set_Topic_Hint = 73,
  Ask_Replace_File = 86,            // before a description file is written over an existing one
  Msg_Project_Folder_Missing = 87,  // followed by the folder
  Msg_ParGen_Never_Saved = 88,      // followed by the missing ParGen.xml
  Msg_ParGen_No_Payload_Size = 89,  // followed by the ParGen.xml without it
  Msg_Update_Step_Missing = 97,     // a step of the Update Device road was never installed
};
}  // namespace main_window

// New-project dialog, block 100.
namespace new_project {
enum : int {
  Caption = 100,
  L_SW_Desc = 101,
  Label1 = 102,
  Btn_OK = 103,
  Btn_Cancel = 104,
  Msg_Name_Not_Valid = 105,
  Msg_Folder_Exists = 106,
  Msg_Name_Empty = 107,
  E_New_Proj_Hint = 108,
  Btn_OK_Hint = 109,
  Btn_Cancel_Hint = 110,
};
}  // namespace new_project

// Open-project dialog, block 200.
namespace open_conf {
enum : int {
  Caption = 200,
  L_SW_Desc = 201,
  Label1 = 202,
  Btn_OK = 203,
  Btn_Cancel = 204,
  ListBox1_Hint = 205,
  Btn_OK_Hint = 206,
  Btn_Cancel_Hint = 207,
};
}  // namespace open_conf

// Options dialog, block 300.
namespace options {
enum : int {
  Caption = 300,
  L_SW_Desc = 301,
  TS_Language = 302,
  TS_Con_Options = 303,
  Selected_Language = 304,
  Page = 305,
  Page_Separator = 306,
  Btn_Prev = 307,
  Btn_Next = 308,
  CB_En_Con = 309,
  CB_Update = 310,
  Btn_Check_Update = 311,
  Btn_OK = 312,
  Btn_Cancel = 313,
  New_Version_Link = 314,
  No_Update = 315,
  Ask_Language_From = 316,
  Ask_Language_To = 317,
  Ask_Language_End = 318,
  TS_Soft_Settings = 319,
  CB_Soft_Set_Jump_Table = 320,
  CB_DoubleClick_Auto_Size = 321,
  L_Lang_Note = 322,  // the language page's note when English.lng cannot be written
};
}  // namespace options

// General parameters window, blocks 400-999 and 2500-2999.
namespace par_gen {
enum : int {
  Caption = 400,
  L_SW_Desc = 401,
  Btn_OK = 402,
  Btn_Cancel = 403,
  Btn_OK_Hint = 404,
  Btn_Cancel_Hint = 405,
  Msg_Ethernet_IP = 465,   // four texts, one per octet
  Msg_Ethernet_SM = 469,   // four
  Msg_Ethernet_GAT = 473,  // four
  Msg_LoRa_Band = 493,
  Msg_LoRa_Network_Type = 494,
  Msg_LoRa_Data_Rate = 495,
  Msg_LoRa_Transmission_Type = 496,
  Msg_LoRa_Payload_Size = 497,  // "%d" is the largest payload
  Msg_LoRa_Activation = 499,
  Msg_NTP_Poll_Time = 2562,
  Msg_EthConn_Pri_DNS = 2925,  // four
  Msg_EthConn_Sec_DNS = 2929,  // four
  Msg_LoRa_LNCHECK = 2935,
  Msg_MQTT_Server_Port = 2936,
  Msg_MQTT_Keep_Alive = 2937,
  Msg_MQTT_Send_Time = 2938,
  Msg_MQTT_Will_QoS = 2939,
  // Key and EUI fields that hold anything but hexadecimal digits, or too many.
  Msg_LoRa_JoinEUI_Hex = 2990,
  Msg_LoRa_Device_Address_Hex = 2991,
  Msg_LoRa_Network_Session_Key_Hex = 2992,
  Msg_LoRa_Application_Session_Key_Hex = 2993,
  Msg_LoRa_Application_Key_Hex = 2994,
  Msg_Control_Char = 2995,  // "%s": the field
  Msg_EthConn_Device_Name = 2996,
};
// The family panels' rows: each label or check box caption, its hint the
// next text unless a _Hint is named.
enum : int {
  L_ModbusSlave_Serial = 424,  // with the baud rate, parity and stop bits at +2, +4, +6
  L_ModbusSlave_IDDevice = 432,
  CB_ModbusSlave_ReadInput = 434,
  L_BACnet_Master_Type = 506,
  L_BACnet_IP_Master_IP = 508,  // the address block: subnet mask +5, gateway +10
  L_BACnet_IP_Master_Port = 524,
  L_BACnet_IP_Master_Device_Name = 526,
  L_BACnet_IP_Master_Device_Identifier = 528,
  L_BACnet_IP_Master_TimeOut_Polling = 530,
  L_BACnet_MSTP_Master_Baudrate = 532,
  L_BACnet_MSTP_Master_Parity = 534,
  L_BACnet_MSTP_Master_Device_Name = 536,
  L_BACnet_MSTP_Master_MAC_Address = 538,
  L_BACnet_MSTP_Master_Max_Master = 540,
  L_BACnet_MSTP_Master_Max_Info_Frame = 542,
  L_BACnet_MSTP_Master_Device_Instance = 544,
  L_BACnet_Slave_Type = 547,
  L_BACnet_IP_Slave_IP = 549,  // the address block: subnet mask +5, gateway +10
  L_BACnet_IP_Slave_Port = 565,
  L_BACnet_IP_Slave_Device_Name = 567,
  L_BACnet_IP_Slave_Device_Identifier = 569,
  L_BACnet_MSTP_Slave_Baudrate = 571,
  L_BACnet_MSTP_Slave_Parity = 573,
  L_BACnet_MSTP_Slave_Device_Name = 575,
  L_BACnet_MSTP_Slave_MAC_Address = 577,
  L_BACnet_MSTP_Slave_Max_Master = 579,
  L_BACnet_MSTP_Slave_Max_Info_Frame = 581,
  L_BACnet_MSTP_Slave_Device_Instance = 583,
  L_BACnet_MSTP_Slave_Network = 585,
  CB_BACnet_Slave_Desc_32_Chars = 587,
  L_MBus_OnWire_Present = 632,
  L_MBus_OnWire_Present_Items = 633,  // two texts
  L_MBus_OnWire_Present_Hint = 635,
  L_MBus_Baud = 636,
  L_MBus_Parity = 638,
  L_MBus_Cyclic_Delay = 640,
  L_MBus_NodeState = 642,
  L_wMBus_Wireless_Present = 645,
  L_wMBus_Wireless_Present_Items = 646,  // two texts
  L_wMBus_Wireless_Present_Hint = 648,
  L_wMBus_Mode = 649,
  L_wMBus_Radio_Channel = 651,
  CB_MBus_FixCField = 655,
  L_ModbusMaster_Serial = 659,  // with the baud rate, parity and stop bits at +2, +4, +6
  L_ModbusMaster_TimeOut = 667,
  L_ModbusMaster_CyclicDelay = 669,
  L_ModbusTCPMaster_IP = 675,  // the address block: subnet mask +5, gateway +10
  L_ModbusTCPMaster_TimeOut = 691,
  L_ModbusTCPMaster_CyclicDelay = 693,
  L_ModbusTCPSlave_IP = 710,  // the address block: subnet mask +5, gateway +10
  L_ModbusTCPSlave_Port = 726,
  L_Serial_Serial = 742,  // with the baud rate, parity and stop bits at +2, +4, +6
  L_CAN_Baudrate = 752,
  L_CANopen_IDDevice = 755,
  L_CANopen_Baudrate = 757,
  CB_CANopen_SetOpe = 759,
  CB_CANopen_NetOpe = 761,
  L_CANopen_SDO_Timeout = 764,
  L_DeviceNet_Master_IDDevice = 770,
  L_DeviceNet_Master_Baudrate = 772,
  L_DeviceNet_Slave_IDDevice = 776,
  L_DeviceNet_Slave_Baudrate = 778,
  L_DeviceNet_Slave_NumByteIn = 780,
  L_DeviceNet_Slave_NumByteOut = 782,
  L_DMX_DMX = 788,
  L_DMX_ChannelNum = 790,
  L_EtherNetIP_Master_IP = 794,  // the address block: subnet mask +5, gateway +10
  L_EtherNetIP_Master_Port = 810,
  L_EtherNetIP_IP = 825,  // the address block: subnet mask +5, gateway +10
  L_EtherNetIP_TunnelPort = 841,
  L_EtherNetIP_NByte_In = 843,
  L_EtherNetIP_NByte_Out = 845,
  L_J1939_Baudrate = 867,
  L_J1939_TimeOut = 869,
  CB_J1939_Enable_Peer_To_Peer = 871,
  L_J1939_ID_Device = 873,
  L_KNX_Type = 878,
  L_KNX_IDDevice = 880,
  L_NMEA2000_Baudrate = 884,
  L_NMEA2000_TimeOut = 886,
  CB_NMEA2000_Peer_To_Peer = 888,
  L_PROFIBUS_IDDevice = 892,
  L_PROFIBUS_Baudrate = 894,
  L_PROFIBUS_NByte_In = 896,
  L_PROFIBUS_NByte_Out = 898,
  L_PROFINET_IP = 904,  // the address block: subnet mask +5, gateway +10
  L_PROFINET_TunnelPort = 920,
  L_PROFINET_NameStation = 922,
  L_PROFINET_NByte_In = 924,
  L_PROFINET_NByte_Out = 926,
  CB_PROFINET_Diagnostic = 928,
  L_IEC61850_Client_IP = 948,  // the address block: subnet mask +5, gateway +10
  L_IEC61850_Client_VLAN = 964,
  L_IEC61850_Client_AppID = 966,
  L_IEC61850_Server_Port = 2501,
  L_IEC61850_Server_Password = 2503,
  L_IEC61850_Server_IP = 2505,  // the address block: subnet mask +5, gateway +10
  CB_TLS_Server_Enable = 2545,
  L_TLS_Server_Key = 2547,
  L_TLS_Server_Key_Pass = 2549,
  L_TLS_Server_Server_Cert = 2551,
  L_TLS_Server_Root_Cert = 2553,
  CB_TLS_Server_En_Known_Cert = 2555,
  L_WiFi_Type = 2591,
  L_WiFi_Type_Hint = 2592,
  L_WiFi_Type_Items = 2593,  // three texts
  CB_WiFi_IP_Auto = 2596,
  L_WiFi_IP = 2598,
  L_WiFi_SM = 2603,
  CB_WiFi_En_Gat = 2608,
  CB_WiFi_En_DNS = 2614,
  L_WiFi_Port = 2620,
  CB_WiFi_En_WPS = 2622,
  L_WiFi_SSID = 2624,
  L_WiFi_Password = 2626,
  L_WiFi_Secure_Type = 2628,
  L_WiFi_Secure_Type_Hint = 2629,
  L_WiFi_Secure_Type_Items = 2630,  // four texts
  CB_WiFi_En_DHCP = 2634,
  L_WiFi_DHCP_First_IP = 2636,
  L_WiFi_DHCP_SM = 2641,
  L_WiFi_Lease_Time = 2646,
  L_WiFi_Name = 2648,
  L_WiFi_Max_Client = 2650,
  L_WiFi_Channel = 2652,
  L_WiFi_Channel_Hint = 2653,
  L_WiFi_Channel_Items = 2654,  // twelve texts
  L_OPC_UA_Client_IP = 2708,  // the address block: subnet mask +5, gateway +10
  L_OPC_UA_Server_IP = 2747,  // the address block: subnet mask +5, gateway +10
  L_OPC_UA_Server_Port = 2769,
  L_S7_Protocol_IP = 2785,  // the address block: subnet mask +5, gateway +10
  L_SNMP_Manager_IP = 2814,  // the address block: subnet mask +5, gateway +10
  L_SNMP_Manager_NameStation = 2830,
  L_SNMP_Agent_IP = 2844,  // the address block: subnet mask +5, gateway +10
  L_SNMP_Agent_NameStation = 2860,
  L_SNMP_Agent_Contact = 2862,
  L_SNMP_Agent_Location = 2864,
  L_SNMP_Agent_Version = 2866,
  CB_SNMP_Agent_Version1_Hint = 2867,  // one for each of the three versions
  L_SNMP_Agent_User = 2870,
  L_SNMP_Agent_SecurityLevel = 2872,
  L_SNMP_Agent_Authority = 2874,
  L_SNMP_Agent_AuthorityMode = 2876,
  L_SNMP_Agent_Privacy = 2878,
  L_SNMP_Agent_PrivacyMode = 2880,
  CB_ModbusTCPSlave_ReadInput = 2894,
};
// The gateway's own panels' rows: each label or check box caption; a row's
// input takes the next text as its hint, an address row's four octets the next
// four, and a row of octets alone starts its four hints at its id.
enum : int {
  L_EthConn_Device_Name = 2907,
  CB_EthConn_En_DHCP_Cable = 2909,
  CB_EthConn_En_DHCP_WiFi = 2911,
  CB_EthConn_Enable_DNS = 2913,
  L_EthConn_Primary_DNS = 2915,
  L_EthConn_Secondary_DNS = 2920,
  L_LoRa_RF_Band = 407,
  L_LoRa_FrequencySubBand = 2904,
  L_LoRa_Network_Type = 409,
  CB_LoRa_Adaptive_DataRate = 483,
  L_LoRa_DataRate = 485,
  L_LoRa_Transmission_Type = 487,
  L_LoRa_Payload_Size = 489,
  L_LoRa_JoinEUI = 415,
  L_LoRa_Activation_Method = 411,
  L_LoRa_Device_Address = 413,
  L_LoRa_Network_Session_Key = 417,
  L_LoRa_Application_Session_Key = 419,
  L_LoRa_Application_Key = 421,
  L_LoRa_FPort = 491,
  L_LoRa_LNCHECK = 2933,
  L_MQTT_Server = 2564,
  L_MQTT_Server_Port = 2566,
  L_MQTT_Client_ID = 2568,
  L_MQTT_Keep_Alive = 2570,
  CB_MQTT_Clean_Session = 2572,
  CB_MQTT_WillFlag = 2574,
  L_MQTT_Will_TopicName = 2576,
  L_MQTT_Will_Message = 2578,
  CB_MQTT_Will_Retained = 2580,
  L_MQTT_Will_QoS = 2582,
  CB_MQTT_PublishTopicConnection = 2896,
  L_MQTT_Connection_TopicName = 2898,
  L_MQTT_Connection_Message = 2900,
  CB_MQTT_Connection_Retained = 2902,
  L_MQTT_Username = 2584,
  L_MQTT_Password = 2586,
  L_MQTT_ASync_Send_Time = 2588,
  L_Ethernet_IP = 437,
  L_Ethernet_SM = 442,
  CB_Ethernet_En_GAT = 447,
  E_Ethernet_GAT = 449,
  L_Ethernet_TCP_Port = 459,
  L_Ethernet_UDP_Port = 461,
  CB_TLS_Enable = 2693,
  CB_TLS_En_Server_Auth = 2695,
  L_TLS_Server_Cert = 2697,
  CB_TLS_En_Client_Auth = 2699,
  L_TLS_Client_Cert = 2701,
  L_TLS_Client_Cert_Key = 2703,
  L_TLS_Client_Cert_Key_Pass = 2705,
  L_NTP_Server_URL = 2558,
  L_NTP_Poll_Time = 2560,
};
}  // namespace par_gen

// Update window, block 1000 (1060 onwards: the messages of the device image,
// named in image/image_messages.h).
namespace update {
enum : int {
  Caption_Serial = 1000,
  L_SW_Desc_Serial = 1001,
  Caption_Ethernet = 1002,
  L_SW_Desc_Ethernet = 1003,
  L_IP_Address = 1006,
  L_List_Device = 1009,
  Btn_Search = 1010,
  Column_IP_Address = 1011,
  Column_MAC_Address = 1012,
  CB_Find_All_Varnel = 1013,
  L_Update_Option = 1014,
  Update_Option_First = 1015,  // three items
  Update_Option_Last = 1017,
  CB_Update_Option_Read_Back = 1018,
  Btn_Cancel = 1019,
  Btn_Update = 1020,
  IP_Octet_Hint = 1021,  // four, one per octet
  Btn_Search_Hint = 1029,
  ECG_List_Devices_Hint = 1030,
  CB_Find_All_Varnel_Hint = 1031,
  CB_Update_Options_Hint = 1032,
  CB_Update_Option_Read_Back_Hint = 1033,
  Btn_Cancel_Hint = 1034,
  Btn_Update_Hint = 1035,
  Msg_Device_Not_Found = 1036,
  Msg_Check_IP_Address = 1037,
};
}  // namespace update

// Messages of the table-row routines, 1100-1102, the table editors'
// question before replacing a file they could not read whole, 1106, and
// Insert Row's question before it pushes a row of data out of the table, 1108.
namespace table_rows {
enum : int {
  Ask_Overwrite_Row = 1100,
  Msg_Copy_Not_Valid = 1101,
  Msg_Copy_First = 1102,
  Ask_Replace_Unread_File = 1106,
  Ask_Insert_Drops_Last_Row = 1108,
  Ask_Discard_Changes = 1110,  // before a window closes without OK and loses changes
  // The tables' text paste refused whole.
  Msg_Paste_Too_Wide = 1120,
  Msg_Paste_Too_Long = 1121,
  Msg_Paste_No_Check_Text = 1122,
  // A paste into an open cell editor past its column's limit of characters.
  Msg_Paste_Over_Limit = 1123,
  // A paste into an open cell editor past the bound of every editor.
  Msg_Paste_Over_Bound = 1124,
  // A value of one line that holds a tab, a line break or another control
  // character ("%s": the column).
  Msg_Control_Char = 1130,
  // A row whose table shows no number for it, by its place (%d).
  Row_Without_Number = 1131,
};
}  // namespace table_rows

// The description-file writers' question before replacing a file, 1105, and
// the MIB writer's refusal of more objects than the agent holds, 1107
// (followed by the table's name).
namespace writers {
enum : int {
  Ask_Overwrite = 1105,
  Msg_MIB_Too_Many_Rows = 1107,
};
}  // namespace writers

// LoRaWAN rules window, block 1200.
namespace lora_rules {
enum : int {
  Caption = 1200,
  L_SW_Desc = 1201,
  Buttons = 1202,  // OK, Cancel, the four row buttons, then their hints
  TS_LoRa_Uplink = 1214,
  TS_LoRa_Downlink = 1215,
  Msg_No_Payload_Size = 1242,
  Msg_Error_Row = 1243,
  Msg_Up_Start_Byte = 1244,
  Msg_Up_Num_Byte = 1245,
  Msg_Up_Time = 1246,
  Msg_Down_Start_Byte = 1247,
  Msg_Down_Num_Byte = 1248,
  Ask_Delete_Row = 1249,
  Msg_Up_FPort = 1254,
  Msg_Down_FPort = 1255,
  Msg_Up_Gap = 1256,
  Msg_Down_Gap = 1257,
  Msg_Up_Past_Room = 1258,
  Msg_Down_Past_Room = 1259,
  Msg_Rules_Past_Room = 1260,     // warning when the table shows fewer rules than the file holds
  Msg_Up_No_Payload_Size = 1261,  // a rule meets a payload size that no Number Byte fits
  Msg_Down_No_Payload_Size = 1262,
  Msg_Up_Control_Char = 1263,  // "%s": the column
  Msg_Down_Control_Char = 1264,
  // Column titles and title hints.
  Up_N = 1216, Up_Enable = 1217, Up_Start_Byte = 1218, Up_Num_Byte = 1219, Up_On_Change = 1220,
  Up_On_CMD = 1221, Up_On_Timer = 1222, Up_Time = 1223, Up_Mnemonic = 1224,
  Up_Enable_Hint = 1225, Up_Start_Byte_Hint = 1226, Up_Num_Byte_Hint = 1227, Up_On_Change_Hint = 1228,
  Up_On_CMD_Hint = 1229, Up_On_Timer_Hint = 1230, Up_Time_Hint = 1231, Up_Mnemonic_Hint = 1232,
  Down_N = 1233, Down_Enable = 1234, Down_Start_Byte = 1235, Down_Num_Byte = 1236, Down_Mnemonic = 1237,
  Down_Enable_Hint = 1238, Down_Start_Byte_Hint = 1239, Down_Num_Byte_Hint = 1240, Down_Mnemonic_Hint = 1241,
  Up_FPort = 1250, Up_FPort_Hint = 1251, Down_FPort = 1252, Down_FPort_Hint = 1253,
};
}  // namespace lora_rules

// BACnet client tables, block 1300.
namespace bacnet_client {
enum : int {
  Caption = 1300, L_SW_Desc = 1301, Buttons = 1302,  // OK, Cancel, Delete Row, Insert Row
  TS_BACnet_Read = 1306, TS_BACnet_Write = 1307,
  Read_N = 1308, Read_IP = 1309, Read_Slave_ID = 1310, Read_Object_Type = 1311, Read_Instance = 1312,
  Read_Property = 1313, Read_NByte = 1314, Read_Poll_Time = 1315, Read_Max_Err = 1316, Read_Position = 1317,
  Read_Start_Bit = 1318, Read_Mnemonic = 1319,
  Write_N = 1320, Write_IP = 1321, Write_Slave_ID = 1322, Write_Object_Type = 1323, Write_Data_Type = 1324,
  Write_Instance = 1325, Write_Property = 1326, Write_Priority = 1327, Write_NByte = 1328, Write_Change = 1329,
  Write_Timer = 1330, Write_Poll_Time = 1331, Write_Max_Err = 1332, Write_Position = 1333,
  Write_Start_Bit = 1334, Write_Mnemonic = 1335,
  Ask_Delete_Row = 1336,
  Msg_Read_Row = 1337, Msg_Read_IP = 1338, Msg_Read_Slave_ID = 1339, Msg_Read_Object_Type = 1340,
  Msg_Read_Instance = 1341, Msg_Read_Property = 1342, Msg_Read_NByte = 1343, Msg_Read_Poll_Time = 1344,
  Msg_Read_Max_Err = 1345,
  Msg_Write_Row = 1346, Msg_Write_IP = 1347, Msg_Write_Slave_ID = 1348, Msg_Write_Object_Type = 1349,
  Msg_Write_Instance = 1350, Msg_Write_Property = 1351, Msg_Data_Type = 1352, Msg_Priority = 1353,
  Msg_Write_NByte = 1354, Msg_Write_Poll_Time = 1355, Msg_Write_Max_Err = 1356,
  Msg_Select_Type = 1357, Msg_Expected_Data_Type = 1358,
  Btn_Import_CSV = 1359,
  Read_Swap = 1360, Write_Swap = 1361,
  Read_En_Dest = 1362, Read_D_Net = 1363, Read_D_Len = 1364, Read_D_Add = 1365,
  Write_En_Dest = 1366, Write_D_Net = 1367, Write_D_Len = 1368, Write_D_Add = 1369,
  // The destination messages: read text, write text at +5 (the last four at +1).
  Msg_Dest_Net = 1370, Msg_Dest_Len = 1371, Msg_Dest_Add_1 = 1372, Msg_Dest_Add_2 = 1373, Msg_Dest_Add_6 = 1374,
  Read_Convertion = 1380, Write_Convertion = 1381,
  Msg_Dest_Byte = 1382, Msg_Dest_Too_Many = 1384, Msg_Dest_Len_List = 1386, Msg_Dest_Too_Few = 1388,
  Read_Enable = 1390, Write_Enable = 1391,
};
}  // namespace bacnet_client

// BACnet EDE import dialog, block 1400.
namespace ede_import {
enum : int {
  Caption = 1400, L_SW_Desc = 1401, Btn_OK = 1402, Btn_Cancel = 1403,
  Headers = 1404,  // N, Import, Read, Write, Name, Object Type, Instance, Description, Commandable
  Msg_Error_Line = 1413, Msg_Only_Read = 1414, LID_IP = 1415, Msg_IP = 1416, Msg_Slave_ID = 1417,
  Btn_Select_All = 1420, Btn_Unselect_All = 1421,
};
}  // namespace ede_import

// BACnet server object tables, block 1500.
namespace bacnet_server {
enum : int {
  Caption = 1500, L_SW_Desc = 1501, Buttons = 1502, TS_BACnet_in_Read = 1508, TS_BACnet_in_Write = 1509,
  Button_Hints = 1510, Read_Headers = 1516, Write_Headers = 1524,
  Msg_Error_Row = 1532,
  Msg_Read_Eng_Unit = 1533, Msg_Read_Position = 1534,
  Msg_Read_Analog_Input = 1535, Msg_Read_Positive_Integer = 1536, Msg_Read_Large_Analog = 1537,
  Msg_Read_Analog_Value = 1538, Msg_Read_Multi_State_Input = 1539, Msg_Read_Multi_State_Value = 1540,
  Msg_Read_Life_Safety_Point = 1541, Msg_Read_Life_Safety_Zone = 1542, Msg_Read_Access_Door = 1543,
  Msg_Read_Accumulator = 1544, Msg_Read_Bit = 1545, Msg_Read_Too_Many_Bytes = 1546,
  Msg_Write_Eng_Unit = 1547, Msg_Write_Position = 1548,
  Msg_Write_Analog_Out = 1549, Msg_Write_Analog_Value = 1550, Msg_Write_Positive_Integer = 1551,
  Msg_Write_Large_Analog = 1552, Msg_Write_Integer_Value = 1553, Msg_Write_Multi_State_Output = 1554,
  Msg_Write_Multi_State_Value = 1555, Msg_Write_Access_Door = 1556, Msg_Write_Bit = 1557,
  Msg_Write_Too_Many_Bytes = 1558,
  Msg_Too_Many_Requests = 1559, Ask_Delete_Row = 1560, Msg_Read_Mnemonic = 1561, Msg_Write_Mnemonic = 1562,
};
}  // namespace bacnet_server

// BACnet engineering-unit picker, block 1600.
namespace eng_unit {
enum : int {
  Caption = 1600, L_SW_Desc = 1601, Btn_OK = 1602, Btn_Cancel = 1603, Label1 = 1604, Label2 = 1605,
  Label3 = 1606, Label4 = 1607, Btn_Select_Eng_Unit = 1608,
};
}  // namespace eng_unit

// Received CAN frame table, block 3300.
namespace can_receive {
enum : int {
  Caption = 3300,
  L_SW_Desc = 3301,
  Buttons = 3302,      // the six button captions
  Headers = 3308,      // N, Enable, CobID, Type, Dimension, TimeOut, Byte1-8, Mnemonic
  Button_Hints = 3323,
  Hint_Enable = 3329,
  Hint_CobID = 3330,
  Hint_Type = 3331,
  Hint_Dimension = 3332,
  Hint_TimeOut = 3334,
  Hint_Byte1 = 3335,   // 3335-3342
  Hint_Mnemonic = 3343,
  Msg_Error_Row = 3344,
  Msg_CobID_11 = 3345,
  Msg_CobID_29 = 3346,
  Msg_Dimension = 3347,
  Msg_TimeOut = 3348,
  Msg_Byte1 = 3349,
  Msg_Or_None = 3350,
  Msg_Byte2 = 3351,    // 3351-3357 for bytes 2-8
  Ask_Delete_Row = 3358,
};
}  // namespace can_receive

// Transmitted CAN frame table, block 3400.
namespace can_transmit {
enum : int {
  Caption = 3400,
  Buttons = 3402,
  Header_N = 3408,       // N, Enable, CobID, Type, Dimension, OnChange at 3408-3413
  Header_OnCMD = 3462,
  Header_OnTimer = 3414, // OnTimer, Time, Byte1-8, Mnemonic at 3414-3424
  Button_Hints = 3425,
  Hint_Enable = 3431,    // Enable, CobID, Type, Dimension, OnChange at 3431-3435
  Hint_OnCMD = 3463,
  Hint_OnTimer = 3436,   // OnTimer, Time, Byte1-8, Mnemonic at 3436-3446
  Msg_Error_Row = 3447,
  Msg_CobID_11 = 3448,
  Msg_CobID_29 = 3449,
  Msg_Dimension = 3450,
  Msg_Time = 3451,
  Msg_Byte1 = 3452,
  Msg_Or_None = 3453,
  Msg_Byte2 = 3454,      // 3454-3460 for bytes 2-8
  Ask_Delete_Row = 3461,
};
}  // namespace can_transmit

// The J1939 and NMEA 2000 frame tables: caption at +0, button captions at +2,
// button hints at +8, headers at +14, column hints after the headers, then
// the row-error text and the rule messages.
namespace j1939_receive {
enum : int {
  Caption = 4300, Buttons = 4302, Button_Hints = 4308, Headers = 4314, Hints = 4325, Msg_Error_Row = 4335,
  Msg_Data_Page = 4336, Msg_PGN, Msg_Source, Msg_TP_Start, Msg_TP_Sum, Msg_Both, Msg_Start, Msg_Count, Msg_Sum,
  Msg_Too_Many, Msg_Time, Ask_Delete_Row = 4347,
};
}  // namespace j1939_receive
namespace j1939_transmit {
enum : int {
  Caption = 4400, Buttons = 4402, Button_Hints = 4408, Headers = 4414, Hints = 4425, Msg_Error_Row = 4435,
  Msg_Priority = 4436, Msg_Data_Page, Msg_PGN, Msg_Source, Msg_Num_Byte, Msg_Too_Many, Msg_Send_Timer,
  Ask_Delete_Row = 4443,
};
}  // namespace j1939_transmit
namespace nmea_receive {
enum : int {
  Caption = 4600, Buttons = 4602, Button_Hints = 4608, Headers = 4614, Hints = 4623, Msg_Error_Row = 4631,
  Msg_PGN = 4632, Msg_Source, Msg_TP_Start, Msg_TP_Sum, Msg_FP_Start, Msg_FP_Sum, Msg_Both, Msg_Start, Msg_Count,
  Msg_Sum, Msg_Too_Many, Ask_Delete_Row = 4643,
};
}  // namespace nmea_receive
namespace nmea_transmit {
enum : int {
  Caption = 4700, Buttons = 4702, Button_Hints = 4708, Headers = 4714, Hints = 4725, Msg_Error_Row = 4735,
  Msg_Priority = 4736, Msg_PGN, Msg_Source, Msg_Num_Byte, Msg_Too_Many, Msg_Send_Timer, Ask_Delete_Row = 4742,
};
}  // namespace nmea_transmit
namespace devicenet_network {
enum : int {
  Caption = 3800, Buttons = 3802, Button_Hints = 3808, Headers = 3814, Hints = 3819, Msg_Error_Row = 3823,
  Msg_ID = 3824, Msg_Byte_In, Msg_Byte_Out, Ask_Delete_Row = 3827,
};
}  // namespace devicenet_network

// The CANopen PDO window, block 3500: tab captions at +14, headers of the
// receive table at +16 and of the transmit table at +29, column hints at
// +43 and +55, then the messages.
namespace canopen_pdo {
enum : int {
  Caption = 3500, Buttons = 3502, Button_Hints = 3508, TS_Receive_PDO = 3514, TS_Transmit_PDO = 3515,
  Receive_Headers = 3516, Transmit_Headers = 3529, Receive_Hints = 3543, Transmit_Hints = 3555,
  Msg_Error_Row = 3568, Msg_Rx_CobID = 3569, Msg_Rx_Dimension = 3570, Msg_Rx_Byte1 = 3571,  // to Byte8 3578
  Msg_Rx_TimeOut = 3579, Msg_Tx_CobID = 3580, Msg_Tx_Dimension = 3581, Msg_Tx_Byte1 = 3582,  // to Byte8 3589
  Msg_Tx_Send_Time = 3590, Ask_Delete_Row = 3591,
};
}  // namespace canopen_pdo

// The CANopen SDO client window, block 3600.
namespace sdo_client {
enum : int {
  Caption = 3600, Buttons = 3602, Button_Hints = 3608, TS_SDO_Read = 3614, TS_SDO_Write = 3615,
  Read_Headers = 3616, Write_Headers = 3627, Read_Hints = 3639, Write_Hints = 3649, Msg_Error_Row = 3660,
  Msg_Rd_Device = 3661, Msg_Rd_Index, Msg_Rd_SubIndex, Msg_Rd_NByte, Msg_Rd_Poll_Time, Msg_Rd_Byte1,  // to 3669
  Msg_Wr_Device = 3670, Msg_Wr_Index, Msg_Wr_SubIndex, Msg_Wr_NByte, Msg_Wr_Poll_Time, Msg_Wr_Byte1,  // to 3678
  Ask_Delete_Row = 3679,
};
}  // namespace sdo_client

// The CANopen SDO server window, block 3700.
namespace sdo_server {
enum : int {
  Caption = 3700, Buttons = 3702, Button_Hints = 3708, TS_SDO_Read = 3714, TS_SDO_Write = 3715,
  Read_Headers = 3716, Write_Headers = 3725, Read_Hints = 3734, Write_Hints = 3742, Msg_Error_Row = 3750,
  Msg_Rd_Index = 3751, Msg_Rd_SubIndex, Msg_Rd_NByte, Msg_Rd_Byte1,  // to 3757
  Msg_Wr_Index = 3758, Msg_Wr_SubIndex, Msg_Wr_NByte, Msg_Wr_Byte1,  // to 3764
  Ask_Delete_Row = 3765, Msg_Same_Index = 3766,
};
}  // namespace sdo_server

// DeviceNet byte-offset window, block 3900.
namespace devicenet_offsets {
enum : int {
  Caption = 3900, L_SW_Desc = 3901, Btn_OK = 3902, Btn_Cancel = 3903, Hint_OK = 3904, Hint_Cancel = 3905,
  TabSheet1 = 3906, TabSheet2 = 3907, Label1 = 3908, Label2 = 3909, Label3 = 3910,
  Slave_Headers = 3911,     // 3911-3914
  ByteIN_Headers = 3915,    // 3915-3917
  ByteOUT_Headers = 3918,   // 3918-3920
  Msg_Same_Position = 3921, Msg_First_ID = 3922, Msg_First_Byte = 3923, Msg_Second_ID = 3924,
  Msg_Second_Byte = 3925, Msg_Out_Of_Array = 3926, Msg_ID = 3927,
  // Ahead of the byte row of a value that holds a control character.
  Msg_ByteIN_Row = 3928, Msg_ByteOUT_Row = 3929,
};
}  // namespace devicenet_offsets

// EtherNet/IP scanner table, block 4100; the column titles and hints are
// listed with the columns.
namespace ethernetip_scanner {
enum : int {
  Caption = 4100, Buttons = 4102, Button_Hints = 4108, Msg_Error_Row = 4131, Msg_IP_Address = 4132,
  Msg_Start_Input, Msg_Num_Input, Msg_Start_Output, Msg_Num_Output, Msg_Poll_Time,
  Msg_Total_Input = 4138, Msg_Total_Output = 4139, Ask_Delete_Row = 4140,
  Msg_Instance_T_O = 4145, Msg_Instance_O_T = 4146, Msg_Conn_Point_T_O = 4151, Msg_Conn_Point_O_T = 4152,
  Msg_Dim_Header_T_O = 4157, Msg_Dim_Header_O_T = 4158, Btn_Import_EDS = 4159, Hint_Import_EDS = 4160,
  Msg_Key_Bytes = 4169, Msg_Key_Count = 4170, Msg_Key_Empty = 4171, Msg_Segment_Bytes = 4172,
  Msg_Segment_Count = 4173, Msg_Segment_Empty = 4174,
};
}  // namespace ethernetip_scanner

// EtherNet/IP EDS connection picker, block 4200.
namespace ethernetip_eds {
enum : int {
  Caption = 4200, L_SW_Desc = 4201, Btn_OK = 4202, Btn_Cancel = 4203, Hint_OK = 4204, Hint_Cancel = 4205,
  Headers = 4206,  // 4206-4214
  Msg_No_Connection = 4215,
};
}  // namespace ethernetip_eds

// EtherNet/IP data segment editor, block 6300.
namespace ethernetip_data_seg {
enum : int {
  Caption = 6300, L_SW_Desc = 6301, Btn_OK = 6302, Btn_Cancel = 6303, Hint_OK = 6304, Hint_Cancel = 6305,
  Headers = 6306,  // 6306-6314
  Msg_Value_Range = 6315,
};
}  // namespace ethernetip_data_seg

// KNX access table, block 4500.
namespace knx_access {
enum : int {
  // Column titles 4514-4530 and hints 4531-4547 (4539 unused) in column order,
  // except the later Mul. Factor and TimeOut columns.
  Caption = 4500, Buttons = 4502, Button_Hints = 4508,
  Header_Mul_Factor = 4561, Header_TimeOut = 4562, Hint_Mul_Factor = 4563, Hint_TimeOut = 4564,
  Msg_Error_Row = 4548, Msg_Source = 4549, Msg_Dest_Individual = 4550, Msg_Dest_Group = 4551, Msg_APCI = 4552,
  Msg_Priority = 4553, Msg_Format = 4554, Msg_Poll_Time = 4555, Msg_Position = 4556, Msg_Bit_Mode = 4557,
  Msg_Length = 4558, Msg_Position_Length = 4559, Ask_Delete_Row = 4560, Msg_Mul_Factor = 4565,
  Msg_TimeOut = 4566,
};
}  // namespace knx_access

// SNMP manager request table, block 6100: column titles and hints stand in
// the table itself.
namespace snmp_manager {
enum : int {
  Caption = 6100, Buttons = 6102, Button_Hints = 6148, Msg_Error_Row = 6137, Msg_IP_Address = 6138,
  Msg_OID = 6139,  // 6139-6144 for the faults 1 to 6 of the OID check
  Msg_Time = 6145, Msg_Num_Bytes = 6146, Ask_Delete_Row = 6147, Msg_Conversion = 6156, Msg_Auth_Mode = 6184,
  Msg_Priv_Mode = 6185, Msg_Error_Rows = 6186, Msg_And = 6187, Msg_Same_Request = 6188, Msg_Too_Many_Chars = 6189,
};
}  // namespace snmp_manager

// SNMP agent object tables, block 6200.
namespace snmp_trap {
enum : int {
  Caption = 6200, Buttons = 6202, TS_SNMP_Read = 6208, TS_SNMP_Write = 6209, Button_Hints = 6210,
  Msg_Error_Row = 6260, Ask_Delete_Row = 6275, Msg_Not_Unique = 6280,
  Msg_Read_Type = 6261, Msg_Read_Time, Msg_Read_Position, Msg_Read_Start_Bit, Msg_Read_String_Bit,
  Msg_Read_Bits, Msg_Read_Bytes, Msg_Read_IP_Address,
  Msg_Write_Type = 6269, Msg_Write_Position, Msg_Write_Start_Bit, Msg_Write_String_Bit, Msg_Write_Bits,
  Msg_Write_Bytes,
  Msg_Read_Community = 6276, Msg_Read_Description, Msg_Write_Community, Msg_Write_Description,
  Msg_Read_Conversion = 6285, Msg_Write_Conversion = 6286, Msg_Name_Taken = 6287,
};
}  // namespace snmp_trap

// MQTT topics window, block 5200.
namespace mqtt_topics {
enum : int {
  Caption = 5200,
  L_SW_Desc = 5201,
  Buttons = 5202,  // OK, Cancel, the four row buttons, then their hints
  Ask_Delete_Row = 5223,
  TS_MQTT_Publish = 5233,
  TS_MQTT_Subscribe = 5234,
  Msg_Error_Row = 5251,
  Msg_Pub_Dimension = 5252,  // 5252-5255 by data type
  Msg_Pub_Position = 5256,
  Msg_Sub_Dimension = 5257,  // 5257-5260 by data type
  Msg_Sub_Position = 5261,
  Msg_Pub_IP_Address = 5274,
  Msg_Sub_IP_Address = 5275,
  Msg_Sub_Port = 5276,
  Msg_Pub_Input_Template = 5277,
  Msg_Pub_Template = 5278,
  Msg_Sub_Input_Template = 5279,
  Msg_Sub_Template = 5280,
  Msg_Pub_Time = 5289,
  Msg_Pub_Gap = 5292,
  Msg_Sub_Gap = 5299,
  Msg_Pub_QoS = 5390,  // the block is full; kept apart from the template window's 5300 onwards
  Msg_Sub_QoS = 5391,
  Msg_Pub_Past_Room = 5392,
  Msg_Sub_Past_Room = 5393,
  Msg_Topics_Past_Room = 5394,  // warning when the table shows fewer topics than the file holds
  Msg_Pub_Control_Char = 5395,   // "%s": the column
  Msg_Sub_Control_Char = 5396,
  // Column titles and title hints.
  Pub_N = 5214, Pub_Topic = 5215, Pub_Retained = 5216, Pub_QoS = 5217, Pub_Mnemonic = 5218,
  Pub_Topic_Hint = 5219, Pub_Retained_Hint = 5220, Pub_QoS_Hint = 5221, Pub_Mnemonic_Hint = 5222,
  Sub_N = 5224, Sub_Topic = 5225, Sub_Retained = 5226, Sub_QoS = 5227, Sub_Mnemonic = 5228,
  Sub_Topic_Hint = 5229, Sub_Retained_Hint = 5230, Sub_QoS_Hint = 5231, Sub_Mnemonic_Hint = 5232,
  Pub_Template = 5235, Pub_Template_Hint = 5236,
  Pub_Data_Type = 5237, Pub_Dimension = 5238, Pub_Position = 5239,
  Pub_Data_Type_Hint = 5240, Pub_Dimension_Hint = 5241, Pub_Position_Hint = 5242,
  Sub_Data_Type = 5243, Sub_Dimension = 5244, Sub_Position = 5245, Sub_Template = 5246,
  Sub_Data_Type_Hint = 5247, Sub_Dimension_Hint = 5248, Sub_Position_Hint = 5249, Sub_Template_Hint = 5250,
  Pub_IP_Address = 5262, Pub_Input_Template = 5263, Pub_IP_Address_Hint = 5264, Pub_Input_Template_Hint = 5265,
  Sub_IP_Address = 5266, Sub_Port = 5267, Sub_Eth_Type = 5268, Sub_Input_Template = 5269,
  Sub_IP_Address_Hint = 5270, Sub_Port_Hint = 5271, Sub_Eth_Type_Hint = 5272, Sub_Input_Template_Hint = 5273,
  Pub_On_Change = 5281, Pub_On_Change_Hint = 5282, Pub_On_CMD = 5283, Pub_On_Timer = 5284, Pub_Time = 5285,
  Pub_On_CMD_Hint = 5286, Pub_On_Timer_Hint = 5287, Pub_Time_Hint = 5288,
  Pub_Channel = 5290, Pub_Channel_Hint = 5291,
  // The swap columns share their titles; each table has its own hints.
  Swap = 5293, Swap_Word = 5294, Pub_Swap_Hint = 5295, Pub_Swap_Word_Hint = 5296, Sub_Swap_Hint = 5297,
  Sub_Swap_Word_Hint = 5298,
};
}  // namespace mqtt_topics

// Payload template window, block 5300.
namespace topic_template {
enum : int {
  Caption_Topic = 5300,
  Caption_Template = 5301,
  L_SW_Desc_Topic = 5302,
  L_SW_Desc_Template = 5303,
  L_List_Keywords = 5304,
  Column_Keyword = 5305,
  Column_Description = 5306,
  Btn_OK = 5307,
  Btn_Cancel = 5308,
};
}  // namespace topic_template

// M-Bus network editor, block 1700: the checks' messages.
namespace mbus_network {
enum : int {
  // Register conflicts: the first text, then the node's closing text (+1), or
  // the middle (+1) and closing (+2) texts around a variable.
  Reg_Node_State = 1787,
  Reg_Ident_Num = 1789,
  Reg_RSSI = 1791,
  Scale_Node_State = 1793,
  Scale_Ident_Num = 1795,
  Scale_RSSI = 1797,
  TP_Node_State = 1799,
  TP_Ident_Num = 1801,
  TP_RSSI = 1803,
  Reg_Var_Register = 1805,
  Reg_Var_Time_Point = 1811,
  Scale_Var_Register = 1814,
  Scale_Var_Time_Point = 1820,
  TP_Var_Register = 1823,
  TP_Var_Time_Point = 1829,
  TP_Var_Time_Point_End = 1832,
  // Field checks.
  Msg_Position_Data = 1835,
  // What a value of more than one line is named by: the node ("%s" the node as
  // the tree shows it, without its description), and its variable ("%s" its
  // place in the node); the shared one-line text follows.
  Msg_Node_Line = 1836,
  Msg_Variable_Line = 1837,
  Msg_Storage_Number = 1838,
  Msg_Tariff = 1839,
  Msg_Length = 1840,
  Msg_TP_Year = 1841,
  Msg_Register_In_Time_Point = 1842,
  Msg_Var_Position = 1844,
  Msg_wManufacturer = 1845,
  Msg_wAddress = 1846,
  Msg_wVersion = 1847,
  Msg_wDevice_Type = 1848,
  Msg_wKey_Byte_1 = 1849,  // to Key byte 16 = 1864
  Msg_wNode_State_Reg = 1865,
  Msg_wIdent_Reg = 1866,
  Msg_wRSSI_Reg = 1867,
  Msg_wAccess_Reg = 1868,
  Msg_wNode_State_Ident = 1869,
  Msg_wRSSI_Ident = 1870,
  Msg_wAccess_Ident = 1871,
  Msg_wRSSI_Node_State = 1872,
  Msg_wAccess_Node_State = 1873,
  Msg_wAccess_RSSI = 1874,
  Msg_Primary_ID = 1875,
  Msg_Secondary_ID = 1876,
  Msg_Node_State_Reg = 1877,
  Msg_Ident_Reg = 1878,
  Msg_Node_State_Ident = 1879,
  Msg_MSD_Reg = 1880,
  Msg_MSD_Ident = 1881,
  Msg_MSD_Node_State = 1882,
  Msg_MSD_Length = 1883,
  Msg_MSD_Offset = 1884,
  Msg_MSD_Length_Offset = 1885,
  Msg_Access_Reg = 1886,
  Msg_Access_Ident = 1887,
  Msg_Access_Node_State = 1888,
  Msg_Access_MSD = 1889,
  Msg_ID_Used_Paste = 1890,
  Msg_ID_Used_Selected = 1891,
  Msg_ID_Used = 1892,
};
}  // namespace mbus_network

// OPC UA client editor, block 5400.
namespace opcua_client {
enum : int {
  Caption = 5400, L_SW_Desc = 5401, L_Server_List_Title = 5402,
  Server_Buttons = 5403,       // 5403-5406 Add, Modify, Delete, Scan
  Server_Button_Hints = 5407,  // 5407-5410
  Server_Headers = 5411,       // 5411-5421
  Server_Hints = 5422,         // 5422-5431, columns 1-10
  L_Variables_List_Title = 5432, Buttons = 5433, Button_Hints = 5439,
  Ask_Delete_Server = 5489, Msg_Select_Server = 5490, Ask_Append_Read = 5491, Ask_Append_Write = 5492,
  Ask_Delete_Row = 5493, Ask_Auto_Position = 5494,
  Msg_Read_Time_Empty = 5497, Msg_Read_Time = 5498, Msg_Read_Position_Empty = 5499, Msg_Read_Position = 5500,
  Msg_Write_Time_Empty = 5501, Msg_Write_Time = 5502, Msg_Write_Position_Empty = 5503,
  Msg_Write_Position = 5504,
  Msg_VarArray_Empty = 5519, Msg_String_Start = 5520, Msg_String_Length = 5521, Msg_Array_String = 5522,
  Msg_Array_Start = 5523, Msg_Array_Length = 5524,
  Msg_Read_StartBit_Empty = 5533, Msg_Read_StartBit = 5534, Msg_Write_StartBit_Empty = 5535,
  Msg_Write_StartBit = 5536, Msg_Table_Full = 5537,
  // Ahead of the refusal of a value that holds a control character.
  Msg_Server_Row = 5538, Msg_Read_Row = 5539, Msg_Write_Row = 5540,
};
}  // namespace opcua_client

// OPC UA server dialog, block 5600.
namespace opcua_add_server {
enum : int {
  Caption = 5600, L_SW_Desc = 5601, Caption_Modify = 5602, L_SW_Desc_Modify = 5603,
  CB_Enable = 5604, CB_Enable_Hint = 5605,
  Labels = 5606,  // 5606-5623: each label's caption, then its field's hint
  Btn_OK = 5624, Btn_OK_Hint = 5625, Btn_Cancel = 5626, Btn_Cancel_Hint = 5627,
  Msg_Address_Empty = 5628, Msg_User_Empty = 5629, Msg_Password_Empty = 5630, Msg_Certificate_Empty = 5631,
  Msg_Key_Empty = 5632,
  Msg_Control_Char = 5633,  // "%s": the field's label
};
}  // namespace opcua_add_server

// OPC UA browse window, block 5700.
namespace opcua_scan {
enum : int {
  Caption = 5700, L_SW_Desc = 5701, Btn_OK = 5702, Btn_Cancel = 5703, Btn_SelectAllRead = 5704,
  Btn_ClearAllRead = 5705, Btn_OK_Hint = 5706, Btn_Cancel_Hint = 5707, Btn_SelectAllRead_Hint = 5708,
  Btn_ClearAllRead_Hint = 5709,
  Header_N = 5710, Header_Read = 5711, Header_Display_Name = 5712,  // 5712-5716 columns 3-7
  Hints = 5717,  // 5717, 5725, 5718-5722 (kept, not shown)
  LWaiting = 5723, Header_Write = 5724, Hint_Write = 5725, Btn_SelectAllWrite = 5726, Btn_ClearAllWrite = 5727,
  Btn_SelectAllWrite_Hint = 5728, Btn_ClearAllWrite_Hint = 5729, Msg_No_Library = 5730, Msg_No_Entry_Points = 5731,
};
}  // namespace opcua_scan

// OPC UA server variable table, block 5800.
namespace opcua_server {
enum : int {
  Caption = 5800, L_SW_Desc = 5801, Buttons = 5802, Button_Hints = 5808,
  Headers = 5814,  // 5814-5820 columns 0-5 and 7
  Hints = 5821,    // 5821-5825, then 5830, 5826
  Hint_Mnemonic = 5826, Msg_Position = 5827, Ask_Delete_Row = 5828, Header_RW = 5829, Hint_RW = 5830,
  Msg_Error_Row = 5831,
};
}  // namespace opcua_server
// The PROFIBUS GSD writer's questions and messages, 1103-1104.
namespace gsd_writer {
enum : int {
  Ask_Overwrite_File = 1103,
  Msg_No_Parameters = 1104,
};
}  // namespace gsd_writer

// DMX default-value window, block 4000.
namespace dmx_defaults {
enum : int {
  Caption = 4000, L_SW_Desc = 4001, Buttons = 4002, Button_Hints = 4004, Headers = 4006, Hints = 4009,
  Msg_Error_Row = 4011, Msg_Default_Value = 4012,
};
}  // namespace dmx_defaults

// PROFINET GSDML file-name dialog and writer, block 4800.
namespace profinet_file_name {
enum : int {
  Caption = 4800, L_SW_Desc = 4801, L_Select_Name = 4802, L_FixPart_1 = 4803, L_UsedPart = 4804,
  L_FixPart_2 = 4805, Btn_OK = 4806, Btn_Cancel = 4807, Ask_Overwrite_File = 4808,
  Msg_Name_Separator = 4809,
};
}  // namespace profinet_file_name

// IEC 61850 client editor, block 4900.
namespace iec61850_client {
enum : int {
  Caption = 4900, L_SW_Desc = 4901,
  Buttons = 4902,        // OK, Cancel, Add Var, Remove Var, Move Up, Move Down, Add/Remove IEC Device
  Button_Hints = 4910,   // the same order
  Headers = 4918,        // columns 0-4 at 4918-4922, 7-18 at 4923-4934
  Headers_7 = 4923,
  Hints = 4935,          // columns 0-4 at 4935-4939, 7-18 at 4940-4951
  Hints_7 = 4940,
  Msg_Error_Row = 4952, Msg_IP = 4953, Msg_Port = 4954, Msg_Time = 4955, Msg_Position = 4956, Msg_Factor = 4957,
  Header_Start_Byte = 4958, Header_Num_Byte = 4959, Hint_Start_Byte = 4960, Hint_Num_Byte = 4961,
  Msg_String_Start = 4962, Msg_String_Num = 4963, Msg_String_Sum = 4964,
  Msg_Octet_Start = 4965, Msg_Octet_Num = 4966, Msg_Octet_Sum = 4967,
};
}  // namespace iec61850_client

// IEC 61850 server variable table, block 5000.
namespace iec61850_variables {
enum : int {
  Caption = 5000, Buttons = 5002, Button_Hints = 5008,
  Headers = 5014,           // N, Enable, Name, Type, Length, Read Only, Position at 5014-5020
  Header_Mnemonic = 5021,
  Hints = 5022,             // Enable, Name, Type, Length, Read Only, Position at 5022-5027
  Hint_Mnemonic = 5028,
  Msg_Error_Row = 5029, Msg_Position = 5030, Ask_Delete_Row = 5031,
  Header_Start_Bit = 5032, Header_Conversion = 5033, Header_Factor = 5034,
  Hint_Start_Bit = 5035, Hint_Conversion = 5036, Hint_Factor = 5037,
  Msg_Start_Bit = 5038, Msg_Conversion = 5039, Msg_Factor = 5040, Msg_Length = 5041,
  Header_Swap = 5042, Header_Swap_Word = 5043, Hint_Swap = 5044, Hint_Swap_Word = 5045,
};
}  // namespace iec61850_variables

// Known TLS server certificates, block 5100.
namespace tls_known_cert {
enum : int {
  Caption = 5100, Buttons = 5102, Button_Hints = 5108, Headers = 5114, Hints = 5118, Ask_Delete_Row = 5121,
};
}  // namespace tls_known_cert
// Modbus master access tables, block 3000: read and write tables on two
// sheets; columns added later have their texts at the end of the block.
namespace modbus_master {
enum : int {
  Caption = 3000,
  Buttons = 3002,
  Button_Hints = 3008,
  TS_Modbus_Read = 3014,
  TS_Modbus_Write = 3015,
  Read_Headers = 3016,   // N .. Swap at 3016-3026
  Header_Read_Mnemonic = 3027,
  Write_Headers = 3028,  // N .. Swap at 3028-3040
  Header_Write_Mnemonic = 3041,
  Header_Topic = 3042,
  Read_Hints = 3043,     // Enable .. Swap at 3043-3052
  Hint_Topic = 3053,
  Hint_Read_Mnemonic = 3054,
  Write_Hints = 3055,    // Enable .. Swap at 3055-3066
  Hint_Write_Mnemonic = 3067,
  Msg_Error_Row = 3068,
  Msg_Read_Slave_ID = 3069, Msg_Read_Type, Msg_Read_Address, Msg_Read_NPoint, Msg_Read_Poll_Time,
  Msg_Read_Max_Error, Msg_Read_Position, Msg_Read_Bit, Msg_Read_Extent, Msg_Read_Topic,
  Msg_Write_Slave_ID = 3079, Msg_Write_Type, Msg_Write_Address, Msg_Write_NPoint, Msg_Write_Poll_Time,
  Msg_Write_Max_Error, Msg_Write_Position, Msg_Write_Bit, Msg_Write_Extent,
  Ask_Delete_Row = 3088,
  Header_Read_SwapWord = 3090,
  Header_Write_SwapWord = 3091,
  Hint_Read_SwapWord = 3092,
  Hint_Write_SwapWord = 3093,
};
}  // namespace modbus_master

// Modbus TCP master access tables, block 3100 (no captions for Copy Row and
// Paste Row: 3106 and 3107 are the sheets).
namespace modbus_tcp_master {
enum : int {
  Caption = 3100,
  Buttons = 3102,        // OK, Cancel, Delete Row, Insert Row
  TS_Modbus_Read = 3106,
  TS_Modbus_Write = 3107,
  Read_Headers = 3108,   // N .. Swap at 3108-3120
  Header_Read_Mnemonic = 3121,
  Write_Headers = 3122,  // N .. Swap at 3122-3136
  Header_Write_Mnemonic = 3137,
  Msg_Error_Row = 3138,
  Msg_Read_IP = 3139, Msg_Read_Port, Msg_Read_Slave_ID, Msg_Read_Type, Msg_Read_Address, Msg_Read_NPoint,
  Msg_Read_Max_Error = 3146, Msg_Read_Position, Msg_Read_Bit, Msg_Read_Extent,
  Msg_Write_IP = 3150, Msg_Write_Port, Msg_Write_Slave_ID, Msg_Write_Type, Msg_Write_Address, Msg_Write_NPoint,
  Msg_Write_Poll_Time, Msg_Write_Max_Error, Msg_Write_Position, Msg_Write_Bit, Msg_Write_Extent,
  Ask_Delete_Row = 3161,
  Header_Topic = 3162,
  Button_Hints = 3163,
  Read_Hints = 3169,     // Enable .. Swap at 3169-3180
  Hint_Topic = 3181,
  Hint_Read_Mnemonic = 3182,
  Write_Hints = 3183,    // Enable .. Swap at 3183-3196
  Hint_Write_Mnemonic = 3197,
  Msg_Read_Topic = 3198,
  Msg_Read_Poll_Time = 3199,
  Header_Read_SwapWord = 3200,
  Header_Write_SwapWord = 3201,
  Hint_Read_SwapWord = 3202,
  Hint_Write_SwapWord = 3203,
};
}  // namespace modbus_tcp_master

// S7 access tables, block 5900 running on to 6025. Messages of the write
// table stand at a fixed distance from the read table's: +8 for the first
// ones, +4 for the block ones, +2 for rack and slot.
namespace s7 {
enum : int {
  Caption = 5900,
  Buttons = 5902,
  Button_Hints = 5908,
  TS_S7_Read = 5914,
  TS_S7_Write = 5915,
  Read_Headers = 5916,   // N, Enable, PLC Address, PLC Port, PLC Type
  Read_Headers_Data = 5921,  // Data Type, Data Identifier, Poll Time, Position .. Mnemonic
  Write_Headers = 5929,
  Write_Headers_Data = 5934,  // Data Type, Data Identifier, Poll Time, On Change, On CMD, Position ..
  Read_Hints = 5944,     // Enable, PLC Address, PLC Port, PLC Type
  Read_Hints_Data = 5948,
  Write_Hints = 5956,
  Write_Hints_Data = 5960,
  Msg_Error_Row = 5970,
  Msg_Read_Address = 5971, Msg_Read_Port, Msg_Read_PLC_Type, Msg_Read_Data_Type, Msg_Read_Data_Identifier,
  Msg_Read_Poll_Time, Msg_Read_Position, Msg_Read_Start_Bit,
  Msg_Write_Address = 5979,
  Msg_Read_Connections = 5987,
  Msg_Write_Connections = 5988,
  Read_Headers_Block = 5989,  // DB Number, PLC Area, PLC Add, PLC Bit
  Write_Headers_Block = 5993,
  Read_Hints_Block = 5997,
  Write_Hints_Block = 6001,
  Msg_Read_DB_Number = 6005, Msg_Read_PLC_Area, Msg_Read_PLC_Add, Msg_Read_PLC_Bit,
  Msg_Write_DB_Number = 6009,
  Header_Read_Rack = 6013, Header_Read_Slot, Header_Write_Rack, Header_Write_Slot,
  Hint_Read_Rack = 6017, Hint_Read_Slot, Hint_Write_Rack, Hint_Write_Slot,
  Msg_Read_Rack = 6021, Msg_Read_Slot, Msg_Write_Rack, Msg_Write_Slot,
  Ask_Delete_Row = 6025,
};
}  // namespace s7
// M-Bus network editor window, block 1700 (its checks' texts are above).
namespace mbus_window {
enum : int {
  Caption = 1700,
  L_SW_Desc = 1701,
  Btn_OK = 1702,
  Btn_Cancel = 1703,
  Btn_ImportNet = 1704,
  Sheet_Nodes = 1705,
  Sheet_Variables = 1706,
  Node_Enable = 1707,
  Node_Description = 1708,
  Primary_ID = 1709,
  Secondary_ID = 1710,
  Node_State = 1711,
  Ident_Num = 1712,
  Ident_BCD_To_Int = 1713,
  Ident_Swap = 1714,
  Send_SND_NKE = 1715,
  Send_Reset_App = 1716,
  Variables_List = 1717,
  Cut_After = 1718,
  Frames = 1719,
  Manufacturer_Data = 1720,
  MSD_Length = 1721,
  MSD_Offset = 1722,
  Add_Node = 1723,
  Modify_Node = 1724,
  Variable_Enable = 1725,
  Variable_Description = 1726,
  Data_Type = 1727,
  VIF_ASCII = 1728,
  Function_Field = 1729,
  Dimension = 1730,
  Variable_Length = 1731,
  Unit = 1732,
  Position_Data = 1733,
  Storage_Number = 1735,
  Tariff = 1736,
  VIFE = 1737,
  Time_Point = 1738,
  Time_Point_Six_Bytes = 1739,
  TP_Year = 1740,
  TP_Month = 1741,
  TP_Day = 1742,
  TP_Hour = 1743,
  TP_Minute = 1744,
  BCD_To_Int = 1745,
  To_Float = 1746,
  Position_Var = 1747,
  Add_Variable = 1748,
  Modify_Variable = 1749,
  MBus_Type = 1750,
  MBus_Type_Wireless = 1751,
  MBus_Type_Wired = 1752,
  wManufacturer_ID = 1753,
  wAddress = 1754,
  wVersion = 1755,
  wDevice_Type = 1756,
  wKey_Enable = 1757,
  Key_1 = 1758,  // Key 1 .. Key 16 at 1758-1773
  wNode_State = 1774,
  wIdent_Num = 1775,
  wIdent_BCD_To_Int = 1776,
  wIdent_Swap = 1777,
  wVariables_List = 1778,
  Post_Operation = 1779,
  Menu_Copy_Variable = 1780,
  Menu_Paste_Variable = 1781,
  Menu_Copy_Node = 1782,
  Menu_Paste_Node = 1783,
  Menu_Delete_Item = 1784,
  Access_Number = 1785,
  wAccess_Number = 1786,
  Ask_Delete_All = 1893,
  Ask_Delete_Node = 1894,
  Ask_Delete_Variable = 1895,
  Ask_Exit = 1896,
  Msg_Select_Variable = 1897,
  Msg_Select_Variable_Node = 1898,
  Msg_Select_Node_None = 1899,
  Msg_Select_Node_Beyond = 1900,
  Msg_Copy_Variable_Before = 1901,
  Grid_Register = 1902,
  Grid_Scale = 1903,
  Grid_Time_Point = 1904,
  Msg_Select_Node_Paste = 1905,
  Ask_Overwrite = 1906,
  Msg_Not_Integer = 1907,  // ours: a field stored as an integer holds none
};
}  // namespace mbus_window

// The new-ID dialog of the network editor's pastes, block 2000.
namespace new_id_node {
enum : int {
  Caption_Node = 2000,
  Caption_Var = 2001,
  Desc_Node = 2002,
  Desc_Var = 2003,
  Btn_OK = 2004,
  Btn_Cancel = 2005,
  RB_Primary = 2006,
  RB_Secondary = 2007,
  Label_Node_State = 2008,
  Label_Ident_Num = 2009,
  Label_Variables = 2010,
  Label_RSSI = 2011,
  Label_wMBus_Add = 2012,
  Msg_Primary = 2013,
  Msg_Secondary = 2014,
  Msg_wAddress = 2015,
  Msg_Register = 2016,
  Msg_Scale = 2017,
  Msg_Time_Point = 2018,
  Msg_Not_Integer = 2019,  // ours: the node's addresses and registers must be numbers
};
}  // namespace new_id_node

// The M-Bus scan and decode window, block 2100.
namespace scan_decode {
enum : int {
  Caption = 2100,
  L_SW_Code = 2101,
  L_SW_Desc = 2102,
  L_ScanBy = 2103,
  ScanBy_Primary = 2104,
  ScanBy_Secondary = 2105,
  L_HardwareType = 2106,
  Hardware_Ethernet = 2107,
  Hardware_Serial = 2108,
  L_IP = 2109,
  L_ComPort = 2110,
  L_MBus_ParGen = 2111,
  L_MBus_Baud = 2112,
  L_MBus_Parity = 2113,
  L_Option_Scan = 2114,
  CB_Opt_App_Reset = 2115,
  CB_Opt_SND_NKE = 2116,
  L_Opt_Cut_After = 2117,
  Scan_In_Progress = 2118,
  Number_Of_Slaves = 2119,
  L_AvailableDevice = 2120,
  Btn_StartScan = 2121,
  Btn_StopScan = 2122,
  Btn_AbortScan = 2123,
  Btn_NewScan = 2124,
  Btn_SaveConf = 2125,
  Msg_Scan_Running = 2126,
  Start_Secondary = 2127,
  Finish_Secondary = 2128,
  Msg_No_Analyzer = 2129,
  Msg_Saved = 2130,
  L_ScanMethod = 2131,
  Method_Wired = 2132,
  Method_Wireless = 2133,
  L_wMBus_Mode = 2134,
  L_wMBus_Radio_Channel = 2135,
  L_Port = 2136,
  Ask_Append = 2137,
  Msg_Port = 2138,
  Btn_SaveConfManual = 2139,
  CB_Opt_Use_Fix_C_Field = 2140,
  CB_Opt_Check_BCD_to_Int = 2141,
  CB_Opt_Enable_Remote_Scan = 2142,
};
}  // namespace scan_decode

// The scan window's start-register dialog, block 2200.
namespace scan_modbus_start {
enum : int {
  Caption = 2200,
  L_SW_Code = 2201,
  L_SW_Desc = 2202,
  L_StartModAdd = 2203,
  Btn_OK = 2204,
  Btn_Cancel = 2205,
  Msg_Range = 2206,
};
}  // namespace scan_modbus_start

// The scan window's wireless key dialog, block 2300.
namespace insert_key_wireless {
enum : int {
  L_InsKey = 2300,
  Btn_OK = 2301,
  Btn_Cancel = 2302,
  Msg_Characters = 2303,
  Msg_Length = 2304,
};
}  // namespace insert_key_wireless

// The scan window's per-node start-register dialog, block 2400.
namespace modbus_start_add_sd {
enum : int {
  Caption = 2400,
  L_SW_Desc = 2401,
  CB_En_NodeState = 2402,
  CB_En_IndNum = 2403,
  Header_ID = 2404,
  Header_Start = 2405,
  Btn_OK = 2406,
  Btn_Cancel = 2407,
  Msg_Row = 2408,
  Msg_Empty = 2409,
  Msg_Range = 2410,
};
}  // namespace modbus_start_add_sd

}  // namespace txt
