/*
 * Writes and reads the OPC UA client file. Write_OPC_UA_Client turns each server into an
 * OPC_UA_Server element, with its read and write variable lists under OPC_UA_Variables.
 * Read_OPC_UA_Client walks the same shape back, using a TAttrReader for each element, so that the
 * first missing attribute becomes the only message in error. Flags are stored as "1" or "0" and
 * are read back as true only for "1". Write variables are stored with fixed VarArray, Start and
 * Length values, so those fields of a write variable do not survive a save.
 */
#include "editors/iec_opcua_snmp/opcua_client_file.h"

#include "platform/core/text.h"

namespace {

// TAttrReader::Flag treats only an exact "1" as true, so this pair round-trips.
const char* Flag(bool v) { return v ? "1" : "0"; }

// With write set, VarArray becomes "Var" and Start and Length become "0". OnChange, OnCMD and
// OnTimer become "1" only when they are exactly "Y". NodeType is written before NodeID, the same
// order the reader needs.
void Write_Variable(plat::XmlNode parent, const TOPC_UA_Variable& v, bool write) {
  plat::XmlNode n = parent.append_child("Variable");
  plat::SetAttr(n, "Enable", Flag(v.Enable));
  plat::SetAttr(n, "DisplayName", v.DispalyName);
  plat::SetAttr(n, "NodeType", v.NodeType());
  plat::SetAttr(n, "NodeID", v.NodeID());
  plat::SetAttr(n, "VarType", v.VarType());
  plat::SetAttr(n, "NameSpaceIndex", std::to_string(v.nameSpaceIndex));
  plat::SetAttr(n, "VarArray", write ? "Var" : v.VarArray);
  plat::SetAttr(n, "Start", write ? "0" : v.Start);
  plat::SetAttr(n, "Length", write ? "0" : v.Len);
  plat::SetAttr(n, "OnChange", Flag(v.OnChange == "Y"));
  plat::SetAttr(n, "OnCMD", Flag(v.OnCMD == "Y"));
  plat::SetAttr(n, "OnTimer", Flag(v.OnTimer == "Y"));
  plat::SetAttr(n, "Time", v.Time);
  plat::SetAttr(n, "Position", v.Position);
  plat::SetAttr(n, "StartBit", v.StartBit);
  plat::SetAttr(n, "Swap", Flag(v.Swap));
  plat::SetAttr(n, "Swap_Word", Flag(v.Swap_Word));
  plat::SetAttr(n, "Swap_All", Flag(v.Swap_All));
  plat::SetAttr(n, "Mnemonic", v.Mnemonic);
}

// Reads required attributes and notes the first missing one.
class TAttrReader {
 public:
  // where prefixes every message, and error is shared by reference, so the first problem found in
  // a whole read is the one reported.
  TAttrReader(plat::XmlNode node, std::string where, std::string& error)
      : node_(node), where_(std::move(where)), error_(error) {}
  // The attribute, or "" with the failure noted when it is missing.
  std::string Required(const char* name) {
    const pugi::xml_attribute a = node_.attribute(name);
    // Only the first missing attribute is noted. Reading goes on returning "" (pugixml's value for
    // a missing attribute), so the caller can fill the whole object and test Ok once.
    if (!a && ok_) {
      error_ = where_ + ": the attribute \"" + name + "\" is missing.";
      ok_ = false;
    }
    return a.value();
  }
  std::string Optional(const char* name, const char* def) { return plat::AttrText(node_, name, def); }
  bool Flag(const char* name) { return Optional(name, "") == "1"; }
  bool Ok() const { return ok_; }
  // Keeps an earlier message rather than replacing it.
  void Fail(const std::string& message) {
    if (ok_) error_ = message;
    ok_ = false;
  }

 private:
  plat::XmlNode node_;
  std::string where_;
  std::string& error_;
  bool ok_ = true;
};

// Notes the failure but still returns the null node, which the caller must test.
plat::XmlNode Required_Child(plat::XmlNode parent, const char* name, std::string& error) {
  const plat::XmlNode n = plat::ChildNode(parent, name);
  if (!n) error = "The element \"" + std::string(name) + "\" is missing.";
  return n;
}

bool Read_Variables(plat::XmlNode parent, const std::string& where, TOPC_UA_Var_List& list,
                    std::string& error) {
  int i = 0;
  for (plat::XmlNode n = parent.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    // Only element children count. A 1025th element fails with its own number, for example "Server
    // 1, read variable 1025: a table holds at most 1024 variables."
    if (i == kOPC_UA_Table_Rows) {
      error = where + " " + std::to_string(i + 1) + ": a table holds at most " +
              std::to_string(kOPC_UA_Table_Rows) + " variables.";
      return false;
    }
    // ++i numbers the variables from 1, for example "Server 2, read variable 3: the attribute
    // \"Time\" is missing."
    TAttrReader a(n, where + " " + std::to_string(++i), error);
    auto v = std::make_unique<TOPC_UA_Variable>();
    v->Enable = a.Flag("Enable");
    v->DispalyName = a.Required("DisplayName");
    // NodeType must be set before NodeID, because SetNodeID parses the text according to
    // identifierType.
    v->SetNodeType(a.Required("NodeType"));
    v->SetNodeID(a.Required("NodeID"));
    v->SetVarType(a.Required("VarType"));
    const std::string ns = a.Required("NameSpaceIndex");
    int nsValue = 0;
    // The integer is parsed only when no attribute was missing, so an empty text never replaces
    // the earlier message.
    if (a.Ok() && !TryStrToInt(ns, nsValue)) a.Fail("'" + QuotedValue(ns) + "' is not a valid integer value");
    v->nameSpaceIndex = uint16_t(nsValue);
    // Attributes that may be absent default to "Variable", "0", "0" and "0".
    v->VarArray = a.Optional("VarArray", "Variable");
    v->Start = a.Optional("Start", "0");
    v->Len = a.Optional("Length", "0");
    v->OnChange = a.Flag("OnChange") ? "Y" : "N";
    v->OnCMD = a.Flag("OnCMD") ? "Y" : "N";
    v->OnTimer = a.Flag("OnTimer") ? "Y" : "N";
    v->Time = a.Required("Time");
    v->Position = a.Required("Position");
    v->StartBit = a.Optional("StartBit", "0");
    v->Swap = a.Flag("Swap");
    v->Swap_Word = a.Flag("Swap_Word");
    v->Swap_All = a.Flag("Swap_All");
    v->Mnemonic = a.Required("Mnemonic");
    // A failing variable is dropped and the read stops; variables already appended stay in list.
    if (!a.Ok()) return false;
    list.push_back(std::move(v));
  }
  return true;
}

}  // namespace

void Write_OPC_UA_Client(plat::XmlDocument& doc, const TOPC_UA_Server_List& servers) {
  plat::XmlNode list = doc.CreateRoot("OPC_UA_Client").append_child("OPC_UA_Server_List");
  for (const auto& s : servers) {
    plat::XmlNode n = list.append_child("OPC_UA_Server");
    plat::SetAttr(n, "Enable", Flag(s->Enable));
    plat::SetAttr(n, "ServerAddress", s->ServerAddress);
    plat::SetAttr(n, "Authorization", s->Authorization);
    plat::SetAttr(n, "UserName", s->UserName);
    plat::SetAttr(n, "Password", s->Password);
    plat::SetAttr(n, "Certificate", s->Certificate);
    plat::SetAttr(n, "PrivateKey", s->PrivateKey);
    plat::SetAttr(n, "SecurityType", s->SecurityType);
    plat::SetAttr(n, "SecurityPolicy", s->SecurityPolicy);
    plat::SetAttr(n, "Mnemonic", s->Mnemonic);
    plat::XmlNode vars = n.append_child("OPC_UA_Variables");
    plat::XmlNode read = vars.append_child("OPC_UA_Read_Var");
    // Read variables are written before write variables, the same order the reader expects.
    for (const auto& v : s->Var_List_R) Write_Variable(read, *v, false);
    plat::XmlNode write = vars.append_child("OPC_UA_Write_Var");
    for (const auto& v : s->Var_List_W) Write_Variable(write, *v, true);
  }
}

bool Read_OPC_UA_Client(const plat::XmlDocument& doc, TOPC_UA_Server_List& servers, std::string& error) {
  // The root is looked up by name, not taken as the first element.
  plat::XmlNode root;
  // Every top-level node under the document is checked, and the loop stops at the first element
  // named OPC_UA_Client.
  for (plat::XmlNode n = doc.Root().parent().first_child(); n && !root; n = n.next_sibling())
    if (n.type() == pugi::node_element && std::string(n.name()) == "OPC_UA_Client") root = n;
  if (!root) {
    error = "The element \"OPC_UA_Client\" is missing.";
    return false;
  }
  const plat::XmlNode list = Required_Child(root, "OPC_UA_Server_List", error);
  if (!list) return false;
  int i = 0;
  for (plat::XmlNode n = list.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    const std::string where = "Server " + std::to_string(++i);
    TAttrReader a(n, where, error);
    auto s = std::make_unique<TOPC_UA_Server>();
    s->Enable = a.Flag("Enable");
    s->ServerAddress = a.Required("ServerAddress");
    s->Authorization = a.Required("Authorization");
    s->UserName = a.Required("UserName");
    s->Password = a.Required("Password");
    s->Certificate = a.Required("Certificate");
    s->PrivateKey = a.Required("PrivateKey");
    s->SecurityType = a.Required("SecurityType");
    s->SecurityPolicy = a.Required("SecurityPolicy");
    s->Mnemonic = a.Required("Mnemonic");
    // A server with a missing attribute is neither appended nor read further.
    if (!a.Ok()) return false;
    const plat::XmlNode vars = Required_Child(n, "OPC_UA_Variables", error);
    plat::XmlNode read, write;
    // Each step runs only if the one before it succeeded, and error holds the message of whichever
    // step failed. The server being read is then discarded, while servers read earlier stay.
    if (!vars || !(read = Required_Child(vars, "OPC_UA_Read_Var", error)) ||
        !Read_Variables(read, where + ", read variable", s->Var_List_R, error) ||
        !(write = Required_Child(vars, "OPC_UA_Write_Var", error)) ||
        !Read_Variables(write, where + ", write variable", s->Var_List_W, error))
      return false;
    servers.push_back(std::move(s));
  }
  return true;
}
