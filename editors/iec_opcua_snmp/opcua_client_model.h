#pragma once
// The OPC UA client configuration while its editor is open: the servers the
// gateway connects to, each with the variables it reads and writes. The node
// identifier and the data type have text forms, which the tables show and
// OPC_UA_Client.xml stores.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The variables each variable table holds at most; a file with more is
// refused, since the tables would drop the rest at the next save.
constexpr int kOPC_UA_Table_Rows = 1024;

class TOPC_UA_Variable {
 public:
  TOPC_UA_Variable() = default;

  bool Enable = false;
  std::string DispalyName;
  std::string ReadWrite;  // never shown nor stored
  std::string OnChange;   // "Y" / "N" (write variables)
  std::string OnCMD;
  std::string OnTimer;
  std::string VarArray;  // "Variable" / "Array" (read variables)
  std::string Start;
  std::string Len;
  std::string Time;      // milliseconds
  std::string Position;  // first byte in the gateway's data array
  std::string StartBit = "0";
  bool Swap = false;
  bool Swap_Word = false;
  bool Swap_All = false;
  std::string Mnemonic;

  // The node identifier; the codes are those of the browsing library.
  uint16_t nameSpaceIndex = 0;
  uint16_t identifierType = 0;  // 0 numeric, 3 string, 4 GUID, 5 byte string
  uint32_t numeric = 0;
  std::string stringname;
  uint32_t guide1 = 0;
  uint16_t guide2 = 0;
  uint16_t guide3 = 0;
  std::array<uint8_t, 8> guide4{};
  std::string byteString;
  int32_t dataType = 0;  // 0 .. 14, see VarType

  // "Numeric", "String", "Guid", "ByteString" ("" for another code); writing
  // changes only identifierType (any letter case, any other text numeric).
  std::string NodeType() const;
  void SetNodeType(const std::string& text);
  // The identifier of the current kind as text; writing reads the text by
  // the current kind, so NodeType goes first.
  std::string NodeID() const;
  void SetNodeID(const std::string& text);
  // The data type's name ("Boolean" for a code outside 0 .. 14); writing takes
  // a name in any letter case, any other text gives "Boolean".
  std::string VarType() const;
  void SetVarType(const std::string& text);
};

using TOPC_UA_Var_List = std::vector<std::unique_ptr<TOPC_UA_Variable>>;

class TOPC_UA_Server {
 public:
  TOPC_UA_Server() = default;

  bool Enable = false;
  std::string ServerAddress;
  std::string Authorization;  // "Anonymous", "Username and Password", "Certificate"
  std::string UserName;
  std::string Password;  // kept as typed, in plain text
  std::string Certificate;
  std::string PrivateKey;
  std::string SecurityType;    // "None", "Sign", "Sign and Encrypt"
  std::string SecurityPolicy;  // see OPC_UA_SecPolicy_To_Text
  std::string Mnemonic;
  // The server owns its variables.
  TOPC_UA_Var_List Var_List_R;
  TOPC_UA_Var_List Var_List_W;
};

using TOPC_UA_Server_List = std::vector<std::unique_ptr<TOPC_UA_Server>>;

// Bytes the data type named `DT` (any letter case, not trimmed) takes in the
// gateway's data array; 0 for any other text.
int GetLenVarType(const std::string& DT);
