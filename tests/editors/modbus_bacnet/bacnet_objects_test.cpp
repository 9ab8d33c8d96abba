// What the BACnet client tables know of objects: classes, properties, data
// types, byte counts, destination address lists and the EDE type texts.
#include "editors/modbus_bacnet/bacnet_objects.h"

#include <gtest/gtest.h>

#include <string>

// Table 0 is read and table 1 is write. Names are trimmed and matched without regard to case.
// Input-only classes such as Accumulator, Analog Input and Binary Input give -1 in the write
// table. A plain number passes as itself from 128 to 1023; 127, 1024 and "$80" are refused. "Multi
// State Value" without the hyphen is unknown.
TEST(BACnetObjects, ObjectTypeClassesByTable) {
  struct Case {
    const char* text;
    int read, write;
  };
  const Case cases[] = {
      {"Accumulator", 1, -1},
      {"Multi-State Input", 2, -1},
      {"Multi-State Output", 3, 3},
      {"  analog input  ", 4, -1},
      {"Analog Output", 5, 5},
      {"Binary Input", 6, -1},
      {"Binary Output", 7, 7},
      {"Integer Value", 8, 8},
      {"Large Analog Value", 9, 9},
      {"Positive Integer Value", 10, 10},
      {"multi-state value", 11, 11},
      {"Analog Value", 12, 12},
      {"Binary Value", 13, 13},
      {"Life Safety Point", 14, 14},
      {"Life Safety Zone", 15, 15},
      {"200", 200, 200},
      {" 128 ", 128, 128},
      {"1023", 1023, 1023},
      {"127", -1, -1},
      {"1024", -1, -1},
      {"$80", -1, -1},
      {"Multi State Value", -1, -1},
      {"", -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check_Object_Type(c.text, 0), c.read) << c.text;
    EXPECT_EQ(Check_Object_Type(c.text, 1), c.write) << c.text;
  }
}

// A named property needs its number in parentheses: "Present Value" alone gives -1. Present Value
// gives 100 in both tables for each class tried. A bare number gives 200: 600 and 4194303 are
// accepted, while 511 and 4194304 are refused. The other named properties exist only in the read
// table, and only for certain classes; Units, for example, gives 4 for class 4 but -1 for classes
// 11 and 13.
TEST(BACnetObjects, PropertiesByClassAndTable) {
  struct Case {
    const char* text;
    int cls, read, write;
  };
  const Case cases[] = {
      {"Present Value (85)", 12, 100, 100},
      {" present value (85) ", 3, 100, 100},
      {"600", 12, 200, 200},
      {"511", 12, -1, -1},
      {"4194303", 1, 200, 200},
      {"4194304", 1, -1, -1},
      {"Object Identifier (75)", 6, 4, -1},
      {"Units (117)", 4, 4, -1},
      {"Units (117)", 11, -1, -1},
      {"Units (117)", 13, -1, -1},
      {"Scale (187)", 1, 1, -1},
      {"Scale (187)", 4, -1, -1},
      {"PreScale (185)", 1, 5, -1},
      {"Polarity (84)", 7, 1, -1},
      {"Polarity (84)", 12, -1, -1},
      {"Event State (36)", 9, 4, -1},
      {"Status Flags (111)", 9, 1, -1},
      {"Object Type (79)", 9, 2, -1},
      {"Number of States (74)", 2, 4, -1},
      {"Number of States (74)", 4, -1, -1},
      {"Present Value", 12, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check_Property(c.text, 0, c.cls), c.read) << c.text << " " << c.cls;
    EXPECT_EQ(Check_Property(c.text, 1, c.cls), c.write) << c.text << " " << c.cls;
  }
}

// For property 100, a type that matches the class's one data type gives its byte count, and a
// mismatch gives -1. Aspected_Data_Type_Value spells the expected type, or gives "" when the class
// has none, as for class 14. Class 500 accepts any text as 1, while property 200, and class and
// property -1, give 1000 whatever the type.
TEST(BACnetObjects, TheOneDataTypeOfEachClassForThePresentValue) {
  struct Case {
    const char* type;
    int cls, property, result;
    const char* expected;
  };
  const Case cases[] = {
      {"Unsigned Int", 3, 100, 4, "Unsigned Int"},
      {"unsigned int ", 10, 100, 4, "Unsigned Int"},
      {"Unsigned Int", 11, 100, 4, "Unsigned Int"},
      {"Signed Int", 8, 100, 4, "Signed Int"},
      {"Real", 5, 100, 4, "Real"},
      {"Unsigned Int", 12, 100, -1, "Real"},
      {"Real", 10, 100, -1, "Unsigned Int"},
      {"Double", 9, 100, 8, "Double"},
      {"Enumerated", 7, 100, 1, "Enumerated"},
      {"Enumerated", 13, 100, 1, "Enumerated"},
      {"Real", 14, 100, -1, ""},
      {"Boolean", 500, 100, 1, ""},
      {"anything", 500, 100, 1, ""},
      {"Boolean", 12, 200, 1000, ""},
      {"Real", -1, -1, 1000, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Check_Data_Type(c.type, c.cls, c.property), c.result) << c.type << " " << c.cls;
    EXPECT_EQ(Aspected_Data_Type_Value(c.cls, c.property), c.expected) << c.cls;
  }
}

// The type is trimmed and its case ignored, as " double " shows. A string type allows 255 bytes
// and a bit string 120. An unknown or empty type also gets 255.
TEST(BACnetObjects, LargestByteCountPerDataType) {
  const std::pair<const char*, int> cases[] = {
      {"Null", 0},
      {"Boolean", 1},
      {"Unsigned Int", 4},
      {"Signed Int", 4},
      {"Real", 4},
      {" double ", 8},
      {"Octet String", 255},
      {"Character String", 255},
      {"Bit String", 120},
      {"Enumerated", 4},
      {"Date", 4},
      {"Time", 4},
      {"Object ID", 4},
      {"Float", 255},
      {"", 255},
  };
  for (const auto& [type, max] : cases) EXPECT_EQ(Check_Num_Byte_Max(type), max) << type;
}

// The list is split on commas and each item is trimmed; it must be a number from 0 to 255. An
// empty item or a non-number is a Byte fault. The item count must equal count exactly, and a blank
// string counts as too few, not as a bad byte.
TEST(BACnetObjects, DestinationAddressLists) {
  struct Case {
    const char* values;
    int count;
    TDestAddFault fault;
  };
  const Case cases[] = {
      {"10,20,30", 3, TDestAddFault::None},  {" 10 , 20 ,30 ", 3, TDestAddFault::None},
      {"10,20", 3, TDestAddFault::TooFew},   {"10,20,30,40", 3, TDestAddFault::TooMany},
      {"10,300,30", 3, TDestAddFault::Byte}, {"10,,30", 3, TDestAddFault::Byte},
      {"10,x,30", 3, TDestAddFault::Byte},   {"255", 1, TDestAddFault::None},
      {"-1", 1, TDestAddFault::Byte},        {"", 2, TDestAddFault::TooFew},
      {"   ", 1, TDestAddFault::TooFew},     {"1,2,3,4,5,6,7,8", 8, TDestAddFault::None},
  };
  for (const Case& c : cases) EXPECT_EQ(Dest_Add_Fault(c.values, c.count), c.fault) << c.values;
}

// Each EDE type number gives an object name, a data type and a byte count, for example 22 gives
// Life Safety Zone, Enumerated, 2 bytes and 46 gives Large Analog Value, Double, 8 bytes. Type 8
// and -1 give no name, "Null" and 4 bytes.
TEST(BACnetObjects, EdeObjectTypesBecomeCellTexts) {
  struct Case {
    int type;
    const char* object;
    const char* data;
    int bytes;
  };
  const Case cases[] = {
      {0, "Analog Input", "Real", 4},
      {2, "Analog Value", "Real", 4},
      {4, "Binary Output", "Enumerated", 1},
      {14, "Multi-State Output", "Unsigned Int", 4},
      {22, "Life Safety Zone", "Enumerated", 2},
      {23, "Accumulator", "Unsigned Int", 4},
      {45, "Integer Value", "Signed Int", 4},
      {46, "Large Analog Value", "Double", 8},
      {48, "Positive Integer Value", "Unsigned Int", 4},
      {8, "", "Null", 4},
      {-1, "", "Null", 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Get_ObjType_EDE(c.type), c.object) << c.type;
    EXPECT_EQ(Get_DataType_EDE(c.type), c.data) << c.type;
    EXPECT_EQ(Get_NumByte_EDE(c.type), c.bytes) << c.type;
    // Every named EDE type is a valid object type of the read table.
    if (*c.object) {
      // Ties the EDE name table to the read table, so a name spelled differently in one of them
      // fails here.
      EXPECT_GT(Check_Object_Type(c.object, 0), 0) << c.object;
    }
  }
}
