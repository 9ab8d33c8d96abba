/*
 * Reads and writes the M-Bus network project file: a root with one element per node, each carrying
 * attributes and one child element per variable. The tables kNodeHead, kNodeTail and kVariable map
 * attribute names to member pointers and defaults. readAttribute and writeAttribute walk the same
 * tables, so a row added to a table is both read and written. Reading also accepts an ID attribute
 * and a ModReg attribute that writing never produces. The constant lists at the top hold display
 * texts for data types, post operations and VIFE entries.
 */
#include "editors/mbus/mbus_network.h"

#include <variant>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/xml.h"

// Non-ASCII symbols are byte escapes. A literal is split after \xB0 because a hex escape swallows
// every following hex digit and "C" is one; without the split the escape would absorb it.
const std::array<const char*, 26> Type_Of_Data_List = {
    "Energy (Wh)",
    "Energy (J)",
    "Volume (m\xC2\xB3)",
    "Mass (Kg)",
    "On Time",
    "Operating Time",
    "Power (W)",
    "Power (J/h)",
    "Volume Flow (m\xC2\xB3/h)",
    "Volume Flow Ext. (m\xC2\xB3/min)",
    "Volume Flow Ext. (m\xC2\xB3/s)",
    "Mass Flow (Kg/h)",
    "Flow Temperature (\xC2\xB0"
    "C)",
    "Return Temperature (\xC2\xB0"
    "C)",
    "Temperature Difference (K)",
    "External Temperature (\xC2\xB0"
    "C)",
    "Pressure (bar)",
    "Averaging Duration ",
    "Actuality Duration",
    "Type of  Data in VIFE",
    "Time Point",
    "VIF is in ASCII",
    "Unit for H.C.A.",
    "Fabrication No",
    "(Enhanced) Identification",
    "Bus Address",
};

// Entries 1 to 6 pair " : " with 10 to 1,000,000, and entries 7 to 12 pair " * " with the same
// powers; for example, index 8 is " * 100".
const std::array<const char*, 13> Post_Operation_List = {
    "None",  " : 10",  " : 100",  " : 1000",  " : 10000",  " : 100000",  " : 1000000",
    " * 10", " * 100", " * 1000", " * 10000", " * 100000", " * 1000000",
};

// The 152 entries are positional, with "Not Selected" at 0. The temperature-limit entries use the
// same literal split after \xB0.
const std::array<const char*, 152> VIFE_List = {
    "Not Selected",
    "Credit of the nominal local legal currency units",
    "Debit of the nominal local legal currency units",
    "Access Number (transmission count)",
    "Medium (as in fixed header)",
    "Manufacturer (as in fixed header)",
    "Parameter set identification",
    "Model/Version",
    "Hardware Version #",
    "Firmware Version #",
    "Software Version #",
    "Customer Location",
    "Customer",
    "Access Code User",
    "Access Code Operator",
    "Access Code System Operator",
    "Access Code Developer",
    "Password",
    "Error flags (binary)",
    "Error mask",
    "Digital Output (binary)",
    "Digital Input (binary)",
    "Baudrate [Baud]",
    "response delay time [bittimes]",
    "Retry",
    "First storage # for cyclic storage",
    "Last storage # for cyclic storage",
    "Size of storage block",
    "Storage interval [sec(s)..day(s)]",
    "Storage interval month(s)",
    "Storage interval year(s)",
    "Duration since last readout[sec(s)..day(s)]",
    "Start (date/time) of tariff",
    "Duration of tariff (nn=01..11:min to day)",
    "Period of tariff [sec(s) to day(s)]",
    "Period of tariff months(s)",
    "Period of tariff year(s)",
    "dimensionless/ no VIF",
    "Volts ",
    "Ampere",
    "Reset counter",
    "Comulation counter",
    "Control signal",
    "Day of week",
    "Week number",
    "Time point of day change",
    "State of parameter activation",
    "Special supplier information",
    "Duration since last comulation [hour(s)..year(s)]",
    "Operation time battery [hour(s)..year(s)]",
    "Date and time of battery change",
    "Energy MWh",
    "Energy GJ",
    "Volume ",
    "Mass",
    "Volume 0,1 feet^3",
    "Volume 0,1 american gallon",
    "Volume 1 american gallon",
    "Volume flow 0,001 american gallon/min",
    "Volume flow 1 american gallon/min",
    "Volume flow 1 american gallon/h",
    "Power MW",
    "Power GJ/h",
    "Flow Temperature",
    "Return Temperature",
    "Temperature Difference",
    "External Temperature",
    "Cold/Warm Temperature Limit \xC2\xB0"
    "F",
    "Cold/Worm Temperature Limit \xC2\xB0"
    "C",
    "Cumul. count max power",
    "per second",
    "per minute",
    "per hour",
    "per day",
    "per week",
    "per month",
    "per year",
    "per revolution/measurement",
    "increment per input pulse on input channel",
    "increment per output pulse on output channel",
    "per liter",
    "per m^3",
    "per kg",
    "per K (Kelvin)",
    "per kWh",
    "per GJ",
    "per kW",
    "per (K*l)(Kelvin*liter) ",
    "per V (Volt)",
    "per A (Ampere)",
    "multiplied by sek",
    "multiplied by sek/V",
    "multiplied by sek/A",
    "start date(/time) of",
    "VIF contains uncorrected unit instead of corrected unit",
    "Accumulation only if positive contributions",
    "Accumulation of abs value only if negative contributions",
    "upper/lower limit value",
    "# of exceeds of lower/upper limit",
    "Date(/time) of begin/end of first/last lower/upper limit exceed",
    "Duration of limit exceed",
    "Duration of first/last",
    "Date(/time) of first/last begin/end",
    "Multiplicative currection factor",
    "Additive correction constant * unit of VIF (offset)",
    "Moltiplicative correction factor: 10^3",
    "future value",
    "next VIFE's and data of this block are manufacturer specific",
    "None",
    "Too many DIFE's",
    "Storage number not implemented",
    "Unit number not implemented",
    "Tariff number not implemented",
    "Function not implemented",
    "Data class not implemented",
    "Data size not implemented",
    "Too many VIFE's",
    "Illegal VIF-Group",
    "Illegal VIF-Exponent",
    "VIF/DIF mismatch",
    "Unimplemented action",
    "No data available (undefined value)",
    "Data overflow",
    "Data underflow",
    "Data error",
    "Premature end of record ",
    "Security Key",
    "Remote control (devicespecific e.g. gas valve)",
    "Operator specific data",
    "Time point second (0 to 59)",
    "Data container for wireless M-Bus protocol",
    "Period of nominal data transmissions [sec(s) to day(s)]",
    "RF level units: dBm",
    "Daylight savings (beginning, ending, deviation) data type K",
    "Listening window management data type L",
    "Remaining battery life time (days)",
    "Number times the meter was stopped",
    "Reactive energy",
    "Apparent energy",
    "Energy",
    "Reactive power",
    "Relative humidity",
    "Volume",
    "Phase U-U (volt. to volt.)",
    "Phase U-I (volt. to current)",
    "Frequency",
    "Apparent power",
    "Reserved for alternate non-metric unit system",
    "Value at base conditions",
    "Value during lower (u= 0), upper (u = 1) limit exceed",
    "Leakage values",
    "Overflow values",
};

namespace {

// One attribute of a "Nodo" or "Variabile": its name, the field it holds and the
// value a missing or unreadable attribute gives.
template <class T>
struct Attribute {
  const char* Name;
  std::variant<bool T::*, uint8_t T::*, uint16_t T::*, int32_t T::*, uint32_t T::*, std::string T::*> Field;
  // Used only by integer fields when the attribute is missing or does not parse. A string field
  // takes the text, empty when absent, and a bool field is true only for exactly "1".
  int64_t Default;
};

using NodeAttribute = Attribute<TNodo>;
using VarAttribute = Attribute<TVariabile>;

// In writing order; the 16 key bytes stand between the two parts.
const NodeAttribute kNodeHead[] = {
    {"Node_Enable", &TNodo::Enable, 1},
    {"ID_Primary", &TNodo::Node_Pri, 1},
    {"ID_Secondary", &TNodo::Node_Sec, 1},
    {"Descrizione", &TNodo::Description, 0},
    {"Send_SND_NKE", &TNodo::Send_SNK, 0},
    {"Reset_App", &TNodo::Reset_App, 0},
    {"Enable_Node_State", &TNodo::Enable_NS, 0},
    {"Node_State", &TNodo::Node_State, 0},
    {"Enable_Ident_Num", &TNodo::Enable_IN, 0},
    {"Ident_Num", &TNodo::Ident_Num, 0},
    {"BCDtoINT_IN", &TNodo::BCDtoINT_IN, 0},
    {"Swap_IN", &TNodo::Swap_Ident, 0},
    {"Node_ID_Type", &TNodo::Node_ID_Type, 0},
    {"Var_List_Type", &TNodo::Var_List_Type, 0},
    {"Cut_After", &TNodo::Cut_After, 0},
    {"Enable_Manufacturer_Specific_Data", &TNodo::Enable_MS, 0},
    {"Manufacturer_Specific_Data", &TNodo::Manufacturer_Spec, 0},
    {"MSD_Length", &TNodo::MSD_Length, 0},
    {"MSD_Offset", &TNodo::MSD_Offset, 0},
    {"Enable_Access_Number", &TNodo::Enable_AN, 0},
    {"Access_Number", &TNodo::Access_Number, 0},
    {"MBus_Type", &TNodo::MBus_Type, 1},
    {"wMBus_ManID", &TNodo::wMBus_ManID, 0},
    {"wMBus_Add", &TNodo::wMBus_Add, 0},
    {"wMBus_Ver", &TNodo::wMBus_Ver, 0},
    {"wMBus_DevType", &TNodo::wMBus_DevType, 0},
    {"wMBus_En_Key", &TNodo::wMBus_En_Key, 0},
};
// Written after the key attributes. Order does not matter when reading, since each lookup is by
// name.
const NodeAttribute kNodeTail[] = {
    {"wMBus_Enable_RSSI", &TNodo::Enable_RSSI, 0},
    {"wMBus_RSSI", &TNodo::RSSI, 0},
};

// Type, Fun_Field and Dim have no default of their own; an unreadable one reads
// as 0 like the other numbers, so the rest of the file still reads.
const VarAttribute kVariable[] = {
    {"Enable", &TVariabile::Enable, 0},
    {"Desc", &TVariabile::Description, 0},
    {"Type", &TVariabile::Type_Of_Data, 0},
    {"Fun_Field", &TVariabile::Function_Field, 0},
    {"Dim", &TVariabile::Dimension, 0},
    {"Unit", &TVariabile::Unita, 0},
    {"PositionData", &TVariabile::PositionData, 0},
    {"StoNumber", &TVariabile::Storage_Number, 0},
    {"Tariff", &TVariabile::Tariff, 0},
    {"VIFE", &TVariabile::VIFE, 0},
    {"BCDtoINT", &TVariabile::BCDtoINT, 0},
    {"VIF_ASCII", &TVariabile::VIF_ASCII, 0},
    {"Length", &TVariabile::Length, 0},
    {"Conv_Float", &TVariabile::Conv_Float, 0},
    {"Force_Int32", &TVariabile::Force_Int32, 0},
    {"TP_Mod_Regs", &TVariabile::TP_Mod_Regs, 0},
    {"TP_Mod_Year", &TVariabile::TP_Mod_Year, 0},
    {"Position", &TVariabile::Position, 1},
    {"Post_Operation", &TVariabile::Post_Operation, 0},
};

// The platform's integer text; an empty or missing attribute does not convert.
bool readInteger(plat::XmlNode e, const char* name, int& value) {
  pugi::xml_attribute a = e.attribute(name);
  return a && TryStrToInt(a.value(), value);
}

template <class T>
void readAttribute(plat::XmlNode e, const Attribute<T>& attr, T& object) {
  pugi::xml_attribute a = e.attribute(attr.Name);
  const std::string text = a ? a.value() : "";
  int value = 0;
  const bool isInt = a && TryStrToInt(text, value);
  std::visit(
      [&](auto member) {
        using F = std::remove_reference_t<decltype(object.*member)>;
        if constexpr (std::is_same_v<F, std::string>) {
          object.*member = text;
        } else if constexpr (std::is_same_v<F, bool>) {
          object.*member = text == "1";
        } else if constexpr (std::is_same_v<F, uint32_t>) {
          int64_t wide = 0;
          // A 64-bit parse keeps values above INT_MAX, such as "4000000000"; a negative or larger
          // value falls back to Default.
          const bool ok = a && TryStrToInt64(text, wide) && wide >= 0 && wide <= 0xFFFFFFFFLL;
          object.*member = uint32_t(ok ? wide : attr.Default);
        } else {
          object.*member = F(isInt ? value : attr.Default);  // 8- and 16-bit fields keep the low bits
        }
      },
      attr.Field);
}

template <class T>
void writeAttribute(plat::XmlNode e, const Attribute<T>& attr, const T& object) {
  // Numbers go through std::to_string, so a uint8_t field is written as decimal digits, not as a
  // character. Bools are written as "1" or "0", which readAttribute maps back.
  std::visit(
      [&](auto member) {
        using F = std::remove_cv_t<std::remove_reference_t<decltype(object.*member)>>;
        if constexpr (std::is_same_v<F, std::string>) plat::SetAttr(e, attr.Name, object.*member);
        else if constexpr (std::is_same_v<F, bool>) plat::SetAttr(e, attr.Name, object.*member ? "1" : "0");
        else plat::SetAttr(e, attr.Name, std::to_string(object.*member));
      },
      attr.Field);
}

// Attribute numbers run 1 to 16 for array positions 0 to 15.
std::string keyName(int byte) { return "wMBus_Key_" + std::to_string(byte); }

std::unique_ptr<TNodo> readNode(plat::XmlNode e) {
  auto node = std::make_unique<TNodo>();
  for (const auto& attr : kNodeHead) readAttribute(e, attr, *node);
  for (const auto& attr : kNodeTail) readAttribute(e, attr, *node);
  for (int i = 0; i < 16; ++i) node->wMBus_Key[size_t(i)] = plat::AttrText(e, keyName(i + 1).c_str());
  // One "ID" names the address of the node's ID type; the other address is 1.
  int id = 0;
  if (readInteger(e, "ID", id)) {
    // Example: Node_ID_Type 1 and ID="7" give Node_Pri 1 and Node_Sec 7, and any other type value
    // sets both to 1. Node_ID_Type is already read from kNodeHead, and ID overrides ID_Primary and
    // ID_Secondary.
    node->Node_Pri = node->Node_ID_Type == 0 ? id : 1;
    node->Node_Sec = node->Node_ID_Type == 1 ? id : 1;
  }
  // Every element child counts as a variable whatever its tag; text and comment nodes are skipped.
  for (plat::XmlNode v = e.first_child(); v; v = v.next_sibling()) {
    if (v.type() != pugi::node_element) continue;
    auto var = std::make_unique<TVariabile>();
    for (const auto& attr : kVariable) readAttribute(v, attr, *var);
    // The scan writes the value's register as ModReg; it must not be lost.
    int reg = 0;
    // ModReg is used only when PositionData is absent altogether; a PositionData that is present
    // but unreadable stays at its default 0.
    if (!v.attribute("PositionData") && readInteger(v, "ModReg", reg)) var->PositionData = reg;
    node->Var_List.push_back(std::move(var));
  }
  return node;
}

}  // namespace

// Clears nodes first. A missing file is not an error and leaves the list empty, while a load
// failure returns false with error filled by LoadFile. Each element under the root becomes a node,
// whatever its tag.
bool Read_MBus_Network(const std::string& path, TNodoList& nodes, std::string& error) {
  nodes.clear();
  if (!plat::FileExists(path)) return true;
  plat::XmlDocument doc;
  if (!doc.LoadFile(path, error, plat::read_limit::Project)) return false;
  for (plat::XmlNode e = doc.Root().first_child(); e; e = e.next_sibling())
    if (e.type() == pugi::node_element) nodes.push_back(readNode(e));
  return true;
}

// Each node is written as "Nodo" with its head attributes, the 16 key attributes, then its tail
// attributes, and its variables become "Variabile" children. ID and ModReg are never written, so a
// saved file reads back through ID_Primary, ID_Secondary and PositionData alone. The result is
// whatever SaveFile reports.
bool Write_MBus_Network(const std::string& path, const TNodoList& nodes, std::string& error) {
  plat::XmlDocument doc;
  plat::XmlNode root = doc.CreateRoot("M-Bus_Network");
  doc.AddVersionComment("1.002");
  for (const auto& node : nodes) {
    plat::XmlNode e = plat::AddChild(root, "Nodo");
    for (const auto& attr : kNodeHead) writeAttribute(e, attr, *node);
    for (int i = 0; i < 16; ++i) plat::SetAttr(e, keyName(i + 1).c_str(), node->wMBus_Key[size_t(i)]);
    for (const auto& attr : kNodeTail) writeAttribute(e, attr, *node);
    for (const auto& var : node->Var_List) {
      plat::XmlNode v = plat::AddChild(e, "Variabile");
      for (const auto& attr : kVariable) writeAttribute(v, attr, *var);
    }
  }
  return doc.SaveFile(path, error);
}
