#pragma once
// The target configuration of an EtherNet/IP connection: the members of the
// configuration assembly that the connection's EDS entry names, decoded from
// the file's [Assembly] and [Params] sections, and the data segment bytes
// their values make.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TTC_EnumObj {
  int32_t Value = 0;
  std::string Description;
};

// One member of the configuration assembly.
class TTC_ParamObj {
 public:
  std::string BitSize;    // as written in the assembly entry
  std::string ParamName;  // the member reference as written (Param1)
  std::string Name;
  int32_t DataSizeByte = 0;
  int32_t DataType = 0;
  int64_t Min = 0, Max = 0, Default = 0;
  int64_t Value = 0;  // what goes into the data segment
  bool Enum = false;
  std::vector<TTC_EnumObj> ListEnum;
  std::vector<std::string> EnumString;  // the descriptions, in the order of ListEnum

  // The description whose value is Value, else "".
  std::string GetEnumString() const;
  // The value of the first entry described exactly Val_Enum, else Default.
  int64_t SetValueFromEnum(const std::string& Val_Enum) const;
};

class TTargetConfig {
 public:
  std::string FileName;  // the EDS file
  std::string Size;      // the connection's configuration size, as written
  std::string Format;    // the name of the assembly entry
  std::string AO_Name;
  std::string AO_SizeBit;
  std::vector<TTC_ParamObj> ListParamObject;

  // Fills AO_Name, AO_SizeBit and the members from FileName. A missing file or
  // assembly leaves no members; false with `error` when a member has no usable
  // parameter entry, or when the members' enumerations hold more than 65536
  // items together (the members before it stay).
  bool DecodeTargetConf(std::string& error);
  // The value text of the assembly entry named by Format ("" when none).
  std::string Find_Assembly_Object(const std::vector<std::string>& sl) const;
  // The members of the assembly entry's text, each decoded from its entry of
  // the [Params] section of sl ("ParamN = ...", up to the line that ends it
  // with ";") and its enumeration entry ("EnumN = ...").
  bool DecodeAssemblyObj(const std::string& AssemObj, const std::vector<std::string>& sl, std::string& error);
  // The data segment text: each member's bytes low first, "0x" and two
  // upper-case digits each, joined by ","; padded with 0x00 up to Size.
  std::string GetConfigStrData() const;

 private:
  struct TParams;
};

// Fields of an EDS value text cut at commas: a field that begins with a
// double quote runs to its closing quote (a doubled quote stands for one) and
// loses its quotes; fields are not trimmed.
std::vector<std::string> Split_Quoted_Fields(std::string_view text);
