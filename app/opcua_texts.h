#pragma once
// OPC UA vocabulary of the client and server tables, and the records exchanged with
// the OPC UA browsing library and reused by the device configuration records.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/opc_ua_search.h"

// A GUID as the device configuration records hold it.
struct TOPC_UA_Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};
static_assert(sizeof(TOPC_UA_Guid) == 16 && offsetof(TOPC_UA_Guid, data2) == 4 &&
              offsetof(TOPC_UA_Guid, data3) == 6 && offsetof(TOPC_UA_Guid, data4) == 8);
// The browsed record's GUID fields lie as a TOPC_UA_Guid.
static_assert(offsetof(opcua_structure, guide2) - offsetof(opcua_structure, guide1) == 4 &&
              offsetof(opcua_structure, guide3) - offsetof(opcua_structure, guide1) == 6 &&
              offsetof(opcua_structure, guide4) - offsetof(opcua_structure, guide1) == 8);

std::string OPC_UA_IdType_To_Text(int idType);
uint8_t OPC_UA_Text_To_IdType(const std::string& text);  // any letter case
// The node's identifier as text: numeric, string, GUID (36 characters) or byte string.
std::string OPC_UA_NodeId_To_Text(const opcua_structure& node);
std::string OPC_UA_DataType_To_Text(int dataType);
std::string OPC_UA_Auth_To_Text(int auth);
uint8_t OPC_UA_Text_To_Auth(const std::string& text);  // exact texts
std::string OPC_UA_SecMode_To_Text(int mode);
uint8_t OPC_UA_Text_To_SecMode(const std::string& text);  // exact texts
std::string OPC_UA_SecPolicy_To_Text(int policy);
uint8_t OPC_UA_Text_To_SecPolicy(const std::string& text);  // exact texts
