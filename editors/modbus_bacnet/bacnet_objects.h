#pragma once
// What the BACnet client tables know of BACnet objects: the object-type
// classes the gateway reads and writes, the properties and data types allowed
// with them, the destination address lists, and the cell texts of the object
// types of an EDE file.
#include <string>

// The class of an object type text (trimmed, upper-cased): 1..15 for the
// named types, the number itself for a proprietary type 128..1023, -1 when
// invalid. read_write 0: read table; 1: write table, where the input-only
// classes (1, 2, 4, 6) are invalid.
int Check_Object_Type(const std::string& str, int read_write);

// 100 for the present value, 200 for a proprietary property 512..4194303,
// and in the read table the byte count of a standard property allowed for
// the class; -1 when invalid.
int Check_Property(const std::string& str, int read_write, int Obj_Type);

// 1000 when the property is not the present value; else the size of the one
// data type the class allows for it (any type for a proprietary class), or -1.
int Check_Data_Type(const std::string& str, int Obj_Type, int Property_val);

// The data type the present value of the class must have ("" when none).
std::string Aspected_Data_Type_Value(int Obj_Type, int Property_val);

// The largest byte count of a data type (255 for an unknown one).
int Check_Num_Byte_Max(const std::string& str);

// How a destination address list (D Add with an "M" length) fails.
enum class TDestAddFault { None, Byte, TooMany, TooFew };
// The list of `count` bytes 0..255 separated by commas, blanks allowed; an
// empty list has too few bytes.
TDestAddFault Dest_Add_Fault(const std::string& values, int count);

// The cell texts of an EDE object type number.
std::string Get_ObjType_EDE(int val);
std::string Get_DataType_EDE(int val);
int Get_NumByte_EDE(int val);
