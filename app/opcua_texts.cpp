/*
 * Converts between the numeric codes of the OPC UA browse records and settings and the texts shown
 * in the client and server tables. Each text-to-code function reverses its code-to-text partner
 * for the known codes. Unknown input never fails: codes give an empty text or a fixed default, and
 * texts give a fixed code.
 */
#include "app/opcua_texts.h"

#include "platform/core/text.h"

#include <iterator>

namespace {

// Indexed by the dataType code of the browse record, in the same order as the header lists them.
const char* const kDataTypes[] = {"Boolean", "Int8",   "UInt8",  "Int16",  "UInt16",
                                  "Int32",   "UInt32", "Int64",  "UInt64", "Float",
                                  "Double",  "String", "DateTime", "Guid", "ByteString"};
const char* const kPolicies[] = {"None", "Basic 128 RSA 15", "Basic 256", "Basic 256 SHA 256",
                                 "AES 128 SHA 256 RSA OAEP", "AES 256 SHA 256 RSA PSS"};

// Position of `text` among the first `n` entries, else `otherwise`.
uint8_t indexOf(const std::string& text, const char* const* list, int n, uint8_t otherwise) {
  for (int i = 0; i < n; ++i)
    if (text == list[i]) return uint8_t(i);
  return otherwise;
}

}  // namespace

std::string OPC_UA_IdType_To_Text(int idType) {
  switch (idType) {
    case 0: return "Numeric";
    case 3: return "String";
    case 4: return "Guid";
    case 5: return "ByteString";
    default: return "";
  }
}

// Compared in upper case, so "guid" and "Guid" both give 4; any unknown text gives 0, the numeric
// type.
uint8_t OPC_UA_Text_To_IdType(const std::string& text) {
  const std::string t = UpperCase(text);
  if (t == "STRING") return 3;
  if (t == "GUID") return 4;
  if (t == "BYTESTRING") return 5;
  return 0;
}

std::string OPC_UA_NodeId_To_Text(const opcua_structure& node) {
  switch (node.identifierType) {
    case 0: return std::to_string(node.numeric);
    case 3: return node.stringname ? node.stringname : "";
    case 4: {
      // Eight, four and four hex digits, then two bytes, then six: for example guide1 = 1 starts
      // the text with "00000001-". The result always has 36 characters.
      std::string s = IntToHex(node.guide1, 8) + "-" + IntToHex(node.guide2, 4) + "-" + IntToHex(node.guide3, 4) + "-" +
                      IntToHex(node.guide4[0], 2) + IntToHex(node.guide4[1], 2) + "-";
      for (int i = 2; i < 8; ++i) s += IntToHex(node.guide4[i], 2);
      return s;
    }
    case 5: return node.byteString ? node.byteString : "";
    default: return "";
  }
}

std::string OPC_UA_DataType_To_Text(int dataType) {
  // Codes outside 0 to 14 give an empty text.
  return dataType >= 0 && dataType < int(std::size(kDataTypes)) ? kDataTypes[dataType] : "";
}

std::string OPC_UA_Auth_To_Text(int auth) {
  // Any code other than 0 or 1 shows as Certificate, and any other text reads back as 2.
  return auth == 0 ? "Anonymous" : auth == 1 ? "Username and Password" : "Certificate";
}

uint8_t OPC_UA_Text_To_Auth(const std::string& text) {
  return text == "Anonymous" ? 0 : text == "Username and Password" ? 1 : 2;
}

std::string OPC_UA_SecMode_To_Text(int mode) {
  return mode == 0 ? "None" : mode == 1 ? "Sign" : "Sign and Encrypt";
}

uint8_t OPC_UA_Text_To_SecMode(const std::string& text) {
  return text == "None" ? 0 : text == "Sign" ? 1 : 2;
}

std::string OPC_UA_SecPolicy_To_Text(int policy) {
  // Any code outside 0 to 4 shows as the last policy, index 5.
  return kPolicies[policy >= 0 && policy < 5 ? policy : 5];
}

// Only the first five entries are searched; the default 5 covers both the last policy's text and
// any unknown text.
uint8_t OPC_UA_Text_To_SecPolicy(const std::string& text) { return indexOf(text, kPolicies, 5, 5); }
