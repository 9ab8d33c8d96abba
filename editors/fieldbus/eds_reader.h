#pragma once
// Reading of EtherNet/IP device description (EDS) files: the device identity
// of [Device] and the connections that [Connection Manager] declares, with
// their paths decoded into instance and connection point numbers.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One decoded connection of the file.
struct TConnData {
  int32_t ConnIndex = 0;  // 1-based, in reading order
  std::string ConnName;   // with its double quotes
  std::string HelpStr;
  uint8_t DimHeaderTO = 0;  // bits 12..14 of the connection parameters
  uint8_t DimHeaderOT = 0;  // bits 8..10
  uint8_t NumClass = 0;
  uint32_t InstanceTO = 0, ConnPointTO = 0, InstanceOT = 0, ConnPointOT = 0;
  std::string TargetConfSize;
  std::string TargetConfFormat;  // normally the name of an assembly entry
};

// The identity keys of [Device]; 0 when absent.
struct TEdsIdentity {
  uint16_t VendCode = 0, ProdType = 0, ProdCode = 0;
  uint8_t MajRev = 0, MinRev = 0;
  bool Any() const { return VendCode || ProdType || ProdCode || MajRev || MinRev; }
};

// The bytes of one connection path.
struct TConnPath {
  std::array<uint8_t, 1001> Path{};
  int Count = 0;  // bytes decoded
};

// The number after the key DevObj in str (one character after the key is
// skipped), up to the first ";"; 0 when there is no ";" or no number.
int32_t GetDeviceValue(std::string_view str, std::string_view DevObj);
// An entry's value text cut at "," and ";" outside double quotes; the quotes
// stay, fields are not trimmed, a last empty field is dropped.
std::vector<std::string> Split_EDS_Fields(std::string_view text);
// The bytes a parameter reference stands for in a path: the default value of
// [Params] entry N, low byte first, as many bytes as its data size.
using TEdsParams = std::map<int, std::vector<uint8_t>>;
// The [Params] entries of the file's lines that give a data size and a default.
TEdsParams Read_EDS_Params(const std::vector<std::string>& lines);
// The path text's hexadecimal byte tokens, and for a reference "[ParamN]" the
// bytes of that parameter; other tokens are skipped.
TConnPath Decode_Path_Bytes(std::string_view text, const TEdsParams& params = {});
// The segment readers at index1, which they leave on the last byte they
// consumed. False when the segment's bytes lie beyond the decoded path.
bool Get_Instance(const TConnPath& path, int& index1, uint32_t& app_InstanceOT, uint32_t& app_InstanceTO,
                  bool BoolInsOT, bool BoolInsTO);
bool Get_ConnectionPoint(const TConnPath& path, int& index1, uint32_t& ConnPoint);
// Decodes one connection entry's value text and appends the connection to
// List_Conn when it yields one.
void DecodeConnStr(const std::string& ConnStr, std::vector<TConnData>& List_Conn,
                   const TEdsParams& params = {});
// The identity and the connections of the file's lines; false when they hold
// no [Connection Manager] section.
bool Read_EDS_Lines(const std::vector<std::string>& lines, std::vector<TConnData>& List_Conn,
                    TEdsIdentity& id);
// The same read from a file; false with a message naming the file when it
// cannot be read or is no EDS file (no [Connection Manager] section).
bool Read_EDS_File(const std::filesystem::path& file, std::vector<TConnData>& List_Conn, TEdsIdentity& id,
                   std::string& error);
