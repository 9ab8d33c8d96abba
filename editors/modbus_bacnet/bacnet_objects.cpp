/*
 * Validates the cells of the BACnet client tables and supplies the grid texts for EDE object
 * types. Object-type texts map to class numbers 1..15 or to proprietary numbers. Check_Property
 * and Check_Data_Type take that class number and check the property and data type against it,
 * returning byte counts or marker values. All text comparisons go through Key, so they ignore case
 * and surrounding blanks. Fixed tables give the EDE object types' names, data types and sizes.
 */
#include "editors/modbus_bacnet/bacnet_objects.h"

#include <iterator>

#include "platform/core/text.h"

namespace {

// The form every table text is compared in.
std::string Key(const std::string& s) { return UpperCase(Trim(s)); }

// A decimal number in lo..hi, else -1.
int Decimal_In(const std::string& s, int lo, int hi) {
  int v = 0;
  // -1 when the text is not a decimal or lies outside lo..hi.
  return TryDecimalStrToInt(s, v) && v >= lo && v <= hi ? v : -1;
}

// Proprietary object classes are 128..1023; named classes use 1..15, so the two cannot collide.
bool Proprietary_Class(int c) { return c >= 128 && c <= 1023; }

struct TEdeType {
  int type;
  const char* object;
  const char* data;
  int bytes;
};

// The same type numbers the EDE importer accepts.
const TEdeType kEdeTypes[] = {
    {0, "Analog Input", "Real", 4},
    {1, "Analog Output", "Real", 4},
    {2, "Analog Value", "Real", 4},
    {3, "Binary Input", "Enumerated", 1},
    {4, "Binary Output", "Enumerated", 1},
    {5, "Binary Value", "Enumerated", 1},
    {13, "Multi-State Input", "Unsigned Int", 4},
    {14, "Multi-State Output", "Unsigned Int", 4},
    {19, "Multi-State Value", "Unsigned Int", 4},
    {21, "Life Safety Point", "Enumerated", 2},
    {22, "Life Safety Zone", "Enumerated", 2},
    {23, "Accumulator", "Unsigned Int", 4},
    {45, "Integer Value", "Signed Int", 4},
    {46, "Large Analog Value", "Double", 8},
    {48, "Positive Integer Value", "Unsigned Int", 4},
};

// Points into the static table; nullptr for an unlisted type.
const TEdeType* Ede_Type(int val) {
  for (const TEdeType& t : kEdeTypes)
    if (t.type == val) return &t;
  return nullptr;
}

}  // namespace

int Check_Object_Type(const std::string& str, int read_write) {
  struct TClass {
    const char* name;
    int value;
    bool readOnly;
  };
  static const TClass kClasses[] = {
      {"ACCUMULATOR", 1, true},         {"MULTI-STATE INPUT", 2, true},
      {"MULTI-STATE OUTPUT", 3, false}, {"ANALOG INPUT", 4, true},
      {"ANALOG OUTPUT", 5, false},      {"BINARY INPUT", 6, true},
      {"BINARY OUTPUT", 7, false},      {"INTEGER VALUE", 8, false},
      {"LARGE ANALOG VALUE", 9, false}, {"POSITIVE INTEGER VALUE", 10, false},
      {"MULTI-STATE VALUE", 11, false}, {"ANALOG VALUE", 12, false},
      {"BINARY VALUE", 13, false},      {"LIFE SAFETY POINT", 14, false},
      {"LIFE SAFETY ZONE", 15, false},
  };
  const std::string key = Key(str);
  for (const TClass& c : kClasses)
    if (key == c.name) return c.readOnly && read_write != 0 ? -1 : c.value;
  // A non-named text is accepted only as a proprietary number; " 200 " gives 200.
  return Decimal_In(key, 128, 1023);
}

int Check_Property(const std::string& str, int read_write, int Obj_Type) {
  const std::string key = Key(str);
  if (key == "PRESENT VALUE (85)") return 100;
  // A proprietary property is accepted in both tables, before the write-table refusal below.
  if (Decimal_In(key, 512, 4194303) >= 0) return 200;
  // The write table takes only the present value and proprietary properties.
  if (read_write != 0) return -1;
  // c is a class from Check_Object_Type: 2, 3 and 11 are the multi-state classes, 6, 7 and 13 the
  // binary ones, 1 the accumulator.
  const int c = Obj_Type;
  const bool multiState = c == 2 || c == 3 || c == 11;
  const bool binary = c == 6 || c == 7 || c == 13;
  if (key == "OBJECT IDENTIFIER (75)") return 4;
  // Example: "Units (117)" gives 4 for class 12 but -1 for class 11, a multi-state class.
  if (key == "UNITS (117)") return multiState || binary ? -1 : 4;
  if (key == "SCALE (187)") return c == 1 ? 1 : -1;
  if (key == "PRESCALE (185)") return c == 1 ? 5 : -1;
  if (key == "POLARITY (84)") return binary ? 1 : -1;
  if (key == "EVENT STATE (36)") return 4;
  if (key == "STATUS FLAGS (111)") return 1;
  if (key == "OBJECT TYPE (79)") return 2;
  if (key == "NUMBER OF STATES (74)") return multiState ? 4 : -1;
  return -1;
}

int Check_Data_Type(const std::string& str, int Obj_Type, int Property_val) {
  if (Property_val != 100) return 1000;
  // A proprietary class accepts any data type text and is sized as 1.
  if (Proprietary_Class(Obj_Type)) return 1;
  const std::string expected = Aspected_Data_Type_Value(Obj_Type, Property_val);
  // Classes without an expected type, such as the input-only ones, fail here. Example: class 12
  // with "real" matches "Real" and yields 4.
  if (expected.empty() || Key(str) != UpperCase(expected)) return -1;
  if (expected == "Double") return 8;
  if (expected == "Enumerated") return 1;
  return 4;
}

std::string Aspected_Data_Type_Value(int Obj_Type, int Property_val) {
  if (Property_val != 100) return "";
  switch (Obj_Type) {
    case 3:
    case 10:
    case 11:
      return "Unsigned Int";
    case 5:
    case 12:
      return "Real";
    case 7:
    case 13:
      return "Enumerated";
    case 8:
      return "Signed Int";
    case 9:
      return "Double";
    default:
      return "";
  }
}

int Check_Num_Byte_Max(const std::string& str) {
  static const std::pair<const char*, int> kMax[] = {
      {"NULL", 0},   {"BOOLEAN", 1},        {"UNSIGNED INT", 4},       {"SIGNED INT", 4},   {"REAL", 4},
      {"DOUBLE", 8}, {"OCTET STRING", 255}, {"CHARACTER STRING", 255}, {"BIT STRING", 120}, {"ENUMERATED", 4},
      {"DATE", 4},   {"TIME", 4},           {"OBJECT ID", 4},
  };
  const std::string key = Key(str);
  for (const auto& [name, max] : kMax)
    if (key == name) return max;
  // An unlisted type text allows up to 255 bytes.
  return 255;
}

TDestAddFault Dest_Add_Fault(const std::string& values, int count) {
  std::string rest = Trim(values);
  if (rest.empty()) return TDestAddFault::TooFew;
  int parts = 0;
  while (!rest.empty()) {
    // Tested before the extra part is parsed, so "1,2,x" with count 2 is TooMany rather than Byte.
    // A count of 0 with any text is TooMany.
    if (parts == count) return TDestAddFault::TooMany;
    const size_t comma = rest.find(',');
    const std::string part = Trim(rest.substr(0, comma));
    rest = comma == std::string::npos ? "" : Trim(rest.substr(comma + 1));
    // An empty part, as in "1,,2", gives -1 and so a Byte fault. A trailing comma ends the list
    // without an extra part.
    const int v = StrToIntDef(part, -1);
    if (v < 0 || v > 255) return TDestAddFault::Byte;
    ++parts;
  }
  // Example: "1, 2" with count 3 is TooFew; "1,2,3" is None.
  return parts < count ? TDestAddFault::TooFew : TDestAddFault::None;
}

std::string Get_ObjType_EDE(int val) {
  const TEdeType* t = Ede_Type(val);
  // An unlisted type gives an empty object text.
  return t ? t->object : "";
}

std::string Get_DataType_EDE(int val) {
  const TEdeType* t = Ede_Type(val);
  // An unlisted type gives "Null".
  return t ? t->data : "Null";
}

int Get_NumByte_EDE(int val) {
  const TEdeType* t = Ede_Type(val);
  // An unlisted type gives 4 bytes.
  return t ? t->bytes : 4;
}
