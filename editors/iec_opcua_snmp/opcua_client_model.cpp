/*
 * Converts an OPC UA variable's node identifier and data type between its fields and text. Type
 * names come from the opcua_texts helpers. kTypeBytes holds one byte size per data type code, and
 * its length bounds the valid codes to 0 .. 14. NodeID copies the fields into the library's
 * opcua_structure for formatting, while SetNodeID parses the text by the kind already in
 * identifierType.
 */
#include "editors/iec_opcua_snmp/opcua_client_model.h"

#include <iterator>

#include "app/opcua_texts.h"
#include "platform/core/text.h"

namespace {

// Indexed by data type code; GetLenVarType reads the size from here.
constexpr int kTypeBytes[] = {1, 1, 1, 2, 2, 4, 4, 8, 8, 4, 8, 20, 8, 16, 20};

// The data type code of a name in any letter case, -1 for none.
int Type_Code(const std::string& text) {
  // Both sides are upper-cased, so any letter case matches; the text is not trimmed.
  const std::string t = UpperCase(text);
  for (int i = 0; i < int(std::size(kTypeBytes)); ++i)
    if (t == UpperCase(OPC_UA_DataType_To_Text(i))) return i;
  return -1;
}

// One part of a GUID text read as hexadecimal; 0 when it does not convert.
uint32_t Hex_Part(const std::string& part) { return uint32_t(StrToIntDef("0x" + part, 0)); }

}  // namespace

std::string TOPC_UA_Variable::NodeType() const { return OPC_UA_IdType_To_Text(identifierType); }

void TOPC_UA_Variable::SetNodeType(const std::string& text) { identifierType = OPC_UA_Text_To_IdType(text); }

std::string TOPC_UA_Variable::NodeID() const {
  opcua_structure node{};
  node.identifierType = identifierType;
  node.numeric = numeric;
  // Points into the member string, which stays unchanged for as long as the formatting call runs.
  node.stringname = stringname.c_str();
  node.guide1 = guide1;
  node.guide2 = guide2;
  node.guide3 = guide3;
  for (size_t i = 0; i < guide4.size(); ++i) node.guide4[i] = guide4[i];
  node.byteString = byteString.c_str();
  return OPC_UA_NodeId_To_Text(node);
}

void TOPC_UA_Variable::SetNodeID(const std::string& text) {
  switch (identifierType) {
    case 0: {
      const int64_t v = StrToInt64Def(text, 0);
      // A value outside 0 .. 4294967295, or text that is not a number, gives 0.
      numeric = v >= 0 && v <= 0xFFFFFFFFll ? uint32_t(v) : 0;
      break;
    }
    case 3:
      stringname = text;
      break;
    case 4: {
      // Three dash-separated hex groups come first, then eight bytes of two hex digits each. For
      // example, "12345678-9ABC-DEF0-1122-334455667788" gives 0x12345678, 0x9ABC and 0xDEF0, then
      // bytes 11, 22 (skipping its dash), 33 and so on.
      std::string s = Trim(text);
      uint32_t parts[3];
      for (uint32_t& part : parts) {
        const size_t dash = s.find('-');
        part = Hex_Part(s.substr(0, dash));
        s = dash == std::string::npos ? std::string() : s.substr(dash + 1);
      }
      guide1 = parts[0];
      guide2 = uint16_t(parts[1]);
      guide3 = uint16_t(parts[2]);
      for (size_t i = 0; i < guide4.size(); ++i) {
        // A short text puts its remaining digits into this byte and leaves every later byte at 0.
        if (s.size() <= 2) {
          guide4[i] = uint8_t(s.empty() ? 0 : Hex_Part(s));
          s.clear();
        } else {
          guide4[i] = uint8_t(Hex_Part(s.substr(0, 2)));
          s.erase(0, i == 1 ? 3 : 2);  // the dash after the fourth group
        }
      }
      break;
    }
    case 5:
      byteString = text;
      break;
    default:
      break;
  }
}

std::string TOPC_UA_Variable::VarType() const {
  // A code out of range is shown as the name of code 0.
  return OPC_UA_DataType_To_Text(dataType >= 0 && dataType < int(std::size(kTypeBytes)) ? dataType : 0);
}

void TOPC_UA_Variable::SetVarType(const std::string& text) {
  const int code = Type_Code(text);
  // An unknown name stores code 0.
  dataType = code < 0 ? 0 : code;
}

int GetLenVarType(const std::string& DT) {
  const int code = Type_Code(DT);
  // An unknown name has length 0, not the size of code 0.
  return code < 0 ? 0 : kTypeBytes[code];
}
