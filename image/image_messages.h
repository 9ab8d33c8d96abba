#pragma once
// Messages of the device image compile, the bank files and the update road,
// kept in the text table's device-update block next to the update window's
// texts (1000-1037); 1060 onwards is free there.
#include "services/text_table.h"

namespace image {

enum : int {
  kMsg_No_Uplink_Section = 1060,
  kMsg_No_Downlink_Section = 1061,
  kMsg_No_Publish_Section = 1062,
  kMsg_No_Subscribe_Section = 1063,
  kMsg_Missing_Attribute = 1064,
  kMsg_QoS_Not_Integer = 1065,
  kMsg_Too_Many_Rules = 1066,
  kMsg_Key_Too_Long = 1067,
  kMsg_MQTT_Too_Large = 1068,
  kMsg_Bin_Folder = 1069,
  kMsg_Bank_Write = 1070,
  kMsg_No_Project = 1071,
  kMsg_Update_Program_Missing = 1080,
  kMsg_Update_Program_Start = 1081,
  kMsg_Job_File_Write = 1082,
  kMsg_Firmware_Missing = 1083,
  kMsg_Update_Program_Failed = 1084,  // followed by the exit code
  kMsg_Update_Program_Timed_Out = 1085,
  kMsg_Update_Running = 1086,
  kMsg_Update_Wait = 1087,                   // the close box while an update runs
  kMsg_Update_Done = 1088,                   // title line: the update program ended with code 0
  kMsg_Update_Program_Still_Running = 1089,  // an earlier update program has not ended yet
};

}  // namespace image
