#pragma once
// OPC UA vocabulary of the client and server tables, and the records exchanged with
// the OPC UA browsing library and reused by the device configuration records.
#include <cstddef>
#include <cstdint>
#include <string>

// One node found by browsing. Field order and meaning are the library's; the offsets
// in the comments are those of its 32-bit build (56 bytes), where pointers take 4 bytes.
struct opcua_structure {
  uint16_t nameSpaceIndex;     // 0
  uint16_t identifierType;     // 2: 0 numeric, 3 string, 4 GUID, 5 byte string
  uint32_t numeric;            // 4
  const char* stringname;      // 8
  uint32_t stringLength;       // 12
  uint32_t guide1;             // 16
  uint16_t guide2;             // 20
  uint16_t guide3;             // 22
  uint8_t guide4[8];           // 24: bytes 0-1 fourth group, 2-7 fifth group
  const char* byteString;      // 32
  uint32_t byteStringLength;   // 36
  const char* displayName;     // 40
  uint32_t displayNameLength;  // 44
  int32_t dataType;            // 48: 0 to 14, see OPC_UA_DataType_To_Text
  uint8_t accessLevel;         // 52: bit 0 readable, bit 1 writable
  uint8_t spare[3];            // 53
};

// The server to browse (32 bytes in the library's 32-bit build).
struct opcua_server_to_discover {
  const char* server_address;  // 0
  int32_t user_pass_auth_flag;  // 4: 0 anonymous, 1 user and password, 2 certificate
  const char* username;        // 8
  const char* password;        // 12
  const char* cert;            // 16
  const char* priv_key;        // 20
  int32_t security_type;       // 24: 0 none, 1 sign, 2 sign and encrypt
  int32_t security_policy;     // 28: 0 to 5, see OPC_UA_SecPolicy_To_Text
};

// A GUID as the device configuration records hold it.
struct TOPC_UA_Guid {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};
static_assert(sizeof(TOPC_UA_Guid) == 16 && offsetof(TOPC_UA_Guid, data2) == 4 &&
              offsetof(TOPC_UA_Guid, data3) == 6 && offsetof(TOPC_UA_Guid, data4) == 8);
static_assert(sizeof(void*) != 4 || (sizeof(opcua_structure) == 56 && offsetof(opcua_structure, dataType) == 48 &&
                                     sizeof(opcua_server_to_discover) == 32));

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
