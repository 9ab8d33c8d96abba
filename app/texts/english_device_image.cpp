// Built-in English texts of the device image compile and the update road.
// The update window's own texts are 1000-1037; these use the free part of the
// same block so that a language file can translate them beside it.
#include "app/texts/default_texts.h"

#include <iterator>

extern const DefaultText kTexts_Device_Image[] = {
    {1060, "Error!!! The file LoRaWAN_SetAccess.xml has no LoRaWAN_Uplink section"},
    {1061, "Error!!! The file LoRaWAN_SetAccess.xml has no LoRaWAN_Downlink section"},
    {1062, "Error!!! The file MQTT_Set_Topic.xml has no MQTT_Publish section"},
    {1063, "Error!!! The file MQTT_Set_Topic.xml has no MQTT_Subscribe section"},
    {1064, "Error!!! A row of MQTT_Set_Topic.xml lacks a required attribute: "},
    {1065, "Error!!! The QoS of a row of MQTT_Set_Topic.xml is not an integer: "},
    {1066, "Error!!! The device holds at most 256 enabled rules per table. Too many in: "},
    {1067, "Error!!! A LoRaWAN key of ParGen.xml has more digits than the device field holds: "},
    {1068, "Error!!! The MQTT configuration does not fit into the device (at most 122880 bytes). Bytes needed: "},
    {1069, "Error!!! The folder of the bank files cannot be created: "},
    {1070, "Error!!! The bank files cannot be written, the old ones are kept: "},
    {1071, "Error!!! No project is open"},
    {1080, "Error!!! The update program is missing: "},
    {1081, "Error!!! The update program cannot be started: "},
    {1082, "Error!!! The update job file cannot be written: "},
};
extern const size_t kTexts_Device_Image_Count = std::size(kTexts_Device_Image);
