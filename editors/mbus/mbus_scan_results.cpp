/*
 * Writes scan results as XML: a network configuration for wired slaves or wireless meters, either
 * as a new file or appended to an existing one, and plain dumps of every record. A single Modbus
 * register counter runs through the configuration writers. It starts at Mod_Start, restarts per
 * slave from SMN_Array in per-node mode, and advances first over the node registers and then over
 * each record's registers. Record_Registers and Record_Dim_Code turn a record's dimension into its
 * register count and the written Dim code. The variant code XML_Code_Dev decides which attributes
 * a node and a variable carry.
 */
#include <cmath>

#include "app/address_routines.h"
#include "editors/mbus/mbus_scan_decode.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/xml.h"

namespace {

// hasId lists the variants that write an ID attribute. inGroup lists those that wrap their nodes
// in a Group element carrying baud rate and parity, and that add Secondary_address. nodeRegisters
// lists those that, in per-node mode, give a node its state and identification registers.
bool hasId(int code) { return code == 2 || code == 4 || code == 5 || code == 7 || code == 8 || code == 10; }
bool inGroup(int code) { return code == 4 || code == 7; }
bool nodeRegisters(int code) { return code == 0 || code == 1 || code == 9 || code == 13 || code == 14; }

// Variant 12 writes these node attributes as "0" and gives the node no registers.
const char* const kFixedNodeZeros[] = {"Node_State",    "Ident_Num",  "BCDtoINT_IN", "Swap_IN",
                                       "Var_List_Type", "NS_VarType", "IN_VarType"};

std::string num(int64_t v) { return std::to_string(v); }
std::string flag(bool on) { return on ? "1" : "0"; }

// Device 0, storage 1 and tariff 2 give "(U0S1T2)".
std::string unitStorageTariff(const TVariable_MBus& r) {
  return "(U" + num(r.device) + "S" + num(r.storage_number) + "T" + num(r.tarif) + ")";
}

// The writer's document: a new network or the file to append to.
bool openNetwork(plat::XmlDocument& doc, const TSaveConfXML& in, std::string& error) {
  // When appending, the nodes go under the root of the loaded file. A failed load leaves its
  // message in error, and the save stops.
  if (in.Append == 1) return doc.LoadFile(in.File_Name, error, plat::read_limit::Project);
  doc.CreateRoot("M-Bus_Network");
  return true;
}

// Where the registers of the next slave start.
void startSlave(const TSaveConfXML& in, size_t p, int& counter) {
  if (in.StartModnode != 1) return;
  counter = p < in.SMN_Array.size() ? in.SMN_Array[p] : 1;
}

// The per-node registers: node state first, then the 32-bit identification number.
void writeNodeRegisters(plat::XmlNode node, const TSaveConfXML& in, int& counter) {
  if (in.StartModnode != 1 || !nodeRegisters(in.XML_Code_Dev)) return;
  if (in.En_NodeState) {
    plat::SetAttr(node, "Node_State", num(counter));
    counter += 1;
  } else {
    plat::SetAttr(node, "Node_State", "0");
  }
  if (in.En_IdeNum) {
    plat::SetAttr(node, "Ident_Num", num(counter));
    counter += 2;
  } else {
    plat::SetAttr(node, "Ident_Num", "0");
  }
}

// ModReg is the counter before this record's registers. Outside per-node mode every record
// advances the counter, even a disabled one. In per-node mode a disabled record takes no registers
// and gets Length "0".
void writeVariable(plat::XmlNode node, const TVariable_MBus& r, size_t index, bool enabled,
                   const TSaveConfXML& in, bool checkBcd, int& counter) {
  plat::XmlNode v = plat::AddChild(node, "Variabile");
  const int code = in.XML_Code_Dev;
  const bool takesRegisters = !(in.StartModnode == 1 && !enabled);
  const int registers = Record_Registers(r.dimension, r.nbyte);
  plat::SetAttr(v, "Enable", flag(enabled));
  plat::SetAttr(v, "Position", num(int64_t(index) + 1));
  plat::SetAttr(v, "Desc", r.Desc_Type_Data + " " + unitStorageTariff(r));
  plat::SetAttr(v, "Type", num(r.type_data));
  plat::SetAttr(v, "VIF_ASCII", r.type_data == 21 ? r.VIF_ASCII : "");
  // Function field values 1 and 2 are written swapped; every other value is written as it is.
  plat::SetAttr(v, "Fun_Field", num(r.function_fild == 1 ? 2 : r.function_fild == 2 ? 1 : r.function_fild));
  // Only dimension 13 writes a length, its byte count, because only its register count depends on
  // nbyte.
  plat::SetAttr(v, "Length", r.dimension == 13 && takesRegisters ? num(r.nbyte) : "0");
  if (code != 12) plat::SetAttr(v, "ModReg", num(counter));
  plat::SetAttr(v, "Dim", num(Record_Dim_Code(r.dimension)));
  plat::SetAttr(v, "Unit", num(r.device));
  plat::SetAttr(v, "StoNumber", num(r.storage_number));
  plat::SetAttr(v, "Tariff", num(r.tarif));
  plat::SetAttr(v, "VIFE", num(r.Type_Data_Vife));
  if (code == 12) {
    plat::SetAttr(v, "BACnet_EngUnits", num(BACnet_Default_Eng_Unit()));
    plat::SetAttr(v, "BACnet_DataType", "0");
    plat::SetAttr(v, "Post_Operation", "0");
  } else {
    plat::SetAttr(v, "ModScale", "0");
  }
  // BCDtoINT is set only when the caller asks for it and the record is BCD.
  plat::SetAttr(v, "BCDtoINT", flag(checkBcd && r.Is_BCD));
  plat::SetAttr(v, "SWAP", "0");
  if (takesRegisters) counter += registers;
}

// The dump writes value, type and unit/storage/tariff both as attributes and as child elements.
// The VIF is written as a "$" followed by at least two hexadecimal digits.
void writeDumpVariable(plat::XmlNode node, const TVariable_MBus& r) {
  plat::XmlNode v = plat::AddChild(node, "Variable");
  plat::SetAttr(v, "Value", r.ValueStr);
  plat::SetAttr(v, "Type", r.Desc_Type_Data);
  plat::SetAttr(v, "UST", unitStorageTariff(r));
  plat::AddChild(v, "Storage_Number", num(r.storage_number));
  plat::AddChild(v, "Tariff", num(r.tarif));
  plat::AddChild(v, "Unit", num(r.device));
  plat::AddChild(v, "Data_Field", r.DataFieldStr);
  plat::AddChild(v, "Function_Field", r.FunctionFieldStr);
  plat::AddChild(v, "Type", r.Desc_Type_Data);
  plat::AddChild(v, "Value", r.ValueStr);
  plat::AddChild(v, "DIF", r.DIF);
  plat::AddChild(v, "VIF", "$" + IntToHex(r.VIF, 2));
  plat::AddChild(v, "DIFE", r.DIFE);
  plat::AddChild(v, "VIFE", r.VIFE);
  plat::AddChild(v, "DATA", "$" + r.totdati);
}

}  // namespace

// An unknown dimension takes 0 registers, so the counter stays put. For dimension 13: nbyte 5
// gives 3.0, so 3; nbyte 2 gives 1.5, so 2; nbyte 4 gives 2.5, so 2; nbyte 6 gives 3.5, so 4.
int Record_Registers(int dimension, int nbyte) {
  switch (dimension) {
    case 1:
    case 2:
    case 9:
    case 10:
      return 1;
    case 3:
    case 4:
    case 5:
    case 11:
    case 12:
      return 2;
    case 6:
    case 14:
      return 3;
    case 7:
      return 4;
    case 13:
      return int(std::nearbyint((nbyte + 1) / 2.0));  // a half goes to the even neighbour
    default:
      return 0;
  }
}

// Dimensions paired in a case share a code. An unknown dimension gives 255.
int Record_Dim_Code(int dimension) {
  switch (dimension) {
    case 1:
    case 9:
      return 0;
    case 2:
    case 10:
      return 1;
    case 3:
    case 11:
      return 4;
    case 4:
    case 12:
      return 2;
    case 5:
      return 6;
    case 6:
    case 14:
      return 5;
    case 7:
      return 3;
    case 13:
      return 7;
    default:
      return 255;
  }
}

// Returns false with an empty error when there are no slaves. For each slave the register start is
// set before any attribute is written, and node registers come before the records, so ModReg
// values rise in document order.
bool TMBusScanDecode::Save_XML_Conf_Wired(const TSaveConfXML& in, bool Check_BCD, std::string& error) {
  error.clear();
  if (MBus_Slave_Count() == 0) return false;
  plat::XmlDocument doc;
  if (!openNetwork(doc, in, error)) return false;
  // An item without a tree node, or no check callback at all, counts as checked.
  auto checked = [&](const void* item) { return !item || !Tree_Node_Checked || Tree_Node_Checked(item); };
  const int code = in.XML_Code_Dev;
  int counter = in.Mod_Start;
  plat::XmlNode parent = doc.Root();
  // In grouped variants every node goes into the single Group element, not directly under the
  // root.
  if (inGroup(code)) {
    parent = plat::AddChild(doc.Root(), "Group");
    plat::SetAttr(parent, "Baudrate", num(in.Index_Baud));
    plat::SetAttr(parent, "Parity", num(in.Index_Par));
  }
  for (size_t p = 0; p < MBus_Slave_Count(); ++p) {
    const TSlave_MBus& s = *MBus_Slave(p);
    startSlave(in, p, counter);
    plat::XmlNode node = plat::AddChild(parent, "Nodo");
    plat::SetAttr(node, "Node_Enable", flag(checked(s.Node)));
    if (hasId(code)) plat::SetAttr(node, "ID", num(s.Primary_Addresss));
    if (inGroup(code)) plat::SetAttr(node, "Secondary_address", s.Secondary_Addresss);
    plat::SetAttr(node, "ID_Primary", num(s.Primary_Addresss));
    plat::SetAttr(node, "ID_Secondary", s.Secondary_Addresss);
    plat::SetAttr(node, "Node_ID_Type", num(in.Node_ID_Type));
    plat::SetAttr(node, "Descrizione", s.descManufacture);
    plat::SetAttr(node, "Send_SND_NKE", flag(in.SND_NKE == 1));
    plat::SetAttr(node, "Reset_App", flag(in.Reset_App == 1));
    plat::SetAttr(node, "Cut_After", num(in.Cut_After));
    // Variant 12 writes MBus_Type "1", sets the fixed node attributes to "0", and gets no node
    // registers, because nodeRegisters excludes it.
    if (code == 12) {
      plat::SetAttr(node, "MBus_Type", "1");
      for (const char* name : kFixedNodeZeros) plat::SetAttr(node, name, "0");
    }
    if (code == 13 || code == 14) plat::SetAttr(node, "MBus_Type", "1");
    writeNodeRegisters(node, in, counter);
    for (size_t i = 0; i < s.List_Var.size(); ++i) {
      const TVariable_MBus& r = *s.List_Var[i];
      writeVariable(node, r, i, checked(r.Node), in, Check_BCD, counter);
    }
  }
  return doc.SaveFile(in.File_Name, error);
}

// Wired-only settings are written as fixed values. Only records marked Real_Wireless_Var are
// written, yet Position keeps the index in the full list: a filler at 0 followed by a real record
// at 1 writes Position 2 only. The key goes out as one attribute per byte, numbered from 1.
bool TMBusScanDecode::Save_XML_Conf_Wireless(const TSaveConfXML& in, bool Check_BCD, std::string& error) {
  error.clear();
  if (WMBus_Slave_Count() == 0) return false;
  plat::XmlDocument doc;
  if (!openNetwork(doc, in, error)) return false;
  const int code = in.XML_Code_Dev;
  int counter = in.Mod_Start;
  for (size_t p = 0; p < WMBus_Slave_Count(); ++p) {
    const TSlave_wMBus& m = *WMBus_Slave(p);
    startSlave(in, p, counter);
    plat::XmlNode node = plat::AddChild(doc.Root(), "Nodo");
    plat::SetAttr(node, "Node_Enable", flag(m.Enable));
    if (hasId(code)) plat::SetAttr(node, "ID", "1");
    if (inGroup(code)) plat::SetAttr(node, "Secondary_address", "1");
    plat::SetAttr(node, "ID_Primary", "1");
    plat::SetAttr(node, "ID_Secondary", "1");
    plat::SetAttr(node, "Node_ID_Type", "0");
    plat::SetAttr(node, "Descrizione", m.ALA_Manu_str);
    plat::SetAttr(node, "Send_SND_NKE", "0");
    plat::SetAttr(node, "Reset_App", "0");
    plat::SetAttr(node, "Cut_After", "3");
    if (code == 12)
      for (const char* name : kFixedNodeZeros) plat::SetAttr(node, name, "0");
    // The same counts as a wired node: the identification number is 32 bits.
    writeNodeRegisters(node, in, counter);
    plat::SetAttr(node, "MBus_Type", "0");
    plat::SetAttr(node, "wMBus_ManID", num(m.ALA_Manufacturer));
    plat::SetAttr(node, "wMBus_Add", num(m.ALA_Address));
    plat::SetAttr(node, "wMBus_Ver", num(m.ALA_Version));
    plat::SetAttr(node, "wMBus_DevType", num(m.ALA_DeviceType));
    plat::SetAttr(node, "wMBus_En_Key", flag(m.Enable_Key));
    for (size_t k = 0; k < m.Key.size(); ++k)
      plat::SetAttr(node, ("wMBus_Key_" + num(int64_t(k) + 1)).c_str(), num(m.Key[k]));
    for (size_t i = 0; i < m.List_Var.size(); ++i) {
      const TVariable_MBus& r = *m.List_Var[i];
      if (r.Real_Wireless_Var) writeVariable(node, r, i, r.Enable, in, Check_BCD, counter);
    }
  }
  return doc.SaveFile(in.File_Name, error);
}

// Dumps every wired slave with all its records to SaveXMLFile. With no slaves the file holds only
// the root.
bool TMBusScanDecode::Save_XML_File_DLL(std::string& error) {
  plat::XmlDocument doc;
  plat::XmlNode root = doc.CreateRoot("SCAN_M-Bus_Wired");
  for (size_t p = 0; p < MBus_Slave_Count(); ++p) {
    const TSlave_MBus& s = *MBus_Slave(p);
    plat::XmlNode node = plat::AddChild(root, "Node");
    plat::SetAttr(node, "Primary_Address", num(s.Primary_Addresss));
    plat::SetAttr(node, "Secondary_Address", s.Secondary_Addresss);
    plat::SetAttr(node, "Manufacturer", s.descManufacture + " (" + num(s.Manufacture) + ")");
    plat::SetAttr(node, "Version", num(s.Version));
    plat::SetAttr(node, "Type", num(s.Medium));
    for (const auto& r : s.List_Var) writeDumpVariable(node, *r);
  }
  return doc.SaveFile(SaveXMLFile, error);
}

bool TMBusScanDecode::Save_Wireless_XML_File_DLL(std::string& error) {
  plat::XmlDocument doc;
  plat::XmlNode root = doc.CreateRoot("SCAN_M-Bus_Wireless");
  for (size_t p = 0; p < WMBus_Slave_Count(); ++p) {
    const TSlave_wMBus& m = *WMBus_Slave(p);
    plat::XmlNode node = plat::AddChild(root, "Node");
    plat::SetAttr(node, "Manufacturer", m.ALA_Manu_str);
    plat::SetAttr(node, "Address", IntToHex(m.ALA_Address, 8));
    plat::SetAttr(node, "Version", num(m.ALA_Version));
    plat::SetAttr(node, "Device_Type", num(m.ALA_DeviceType));
    plat::SetAttr(node, "Cripted", m.Cripted ? "True" : "False");
    for (const auto& r : m.List_Var) writeDumpVariable(node, *r);
  }
  return doc.SaveFile(SaveXMLFile, error);
}
