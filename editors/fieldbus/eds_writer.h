#pragma once
// The electronic data sheet (EDS, version 4.0) of the gateway's CANopen slave
// side: the fixed communication objects, a communication, a mapping and an
// application-variable object per PDO of PDO_CANopen.xml, and a manufacturer
// object per object index of SDO_Server_CANopen.xml. Written in Windows-1252
// with CR LF line ends.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct TPDO_Entry {
  int32_t COB_ID = 0;
  int32_t Dimension = 0;
};

struct SDO_Sub_Type {
  uint8_t Sub = 0;
  uint8_t Quantity = 0;  // bytes of the value
  bool Readonly = false;
  std::string Mnemonic;
};

struct SDO_Index {
  uint16_t Index = 0;
  std::vector<SDO_Sub_Type> Sub_Indexs;
};

// What the data sheet describes, read from the project.
struct TEDS_Objects {
  // 0 .. 29 the receive PDOs, 30 .. 59 the transmit PDOs, in file order.
  std::array<TPDO_Entry, 60> PDO_List{};
  int Num_RX_PDO = 0;
  int Num_TX_PDO = 0;
  // In the order each index was first met.
  std::vector<SDO_Index> SDO_Index_List;
};

// The PDOs of PDO_CANopen.xml (none when the file is missing; rows after the
// 30th of a section are ignored). A COB-ID that does not read gives 0, a
// dimension that does not read gives 8. False with the parser's message when
// the file cannot be read.
bool Load_PDO_For_EDS(const std::filesystem::path& file, TEDS_Objects& eds, std::string& error);
// Appends the rows of SDO_Server_CANopen.xml (nothing when it is missing):
// the read rows read-only, then the write rows. False with the message when
// the file cannot be read, an index, sub-index or size is not a number, or
// an index and sub-index come twice.
bool Load_SDO_Server_For_EDS(const std::filesystem::path& file, TEDS_Objects& eds, std::string& error);
// Each index and sub-index of SDO_Server_CANopen.xml is one section of the
// data sheet: the same pair twice, in one table or both, gives two equal
// sections that CANopen tools refuse. False with the message naming the
// first pair met again.
bool SDO_Server_Pairs_Unique(const std::vector<std::pair<int64_t, int64_t>>& pairs, std::string& message);
// The position of the first entry with this index, or -1.
int Find_SDO_Index(const std::vector<SDO_Index>& list, int Index);
// Each index's sub-indexes by sub-index; equal ones keep their order.
void Sort_SDO_Sub_Indexes(std::vector<SDO_Index>& list);

// "MM-DD-YYYY".
std::string EDS_Date_Text(int year, int month, int day);
// The 12-hour time: 13:05 is 01:05PM, 12:00 is 12:00PM, 12:30 is 12:30PM,
// 00:30 is 12:30AM.
std::string EDS_Time_Text(int hour, int minute);
// The lines of the data sheet, the last empty line included.
std::vector<std::string> EDS_Lines(const TEDS_Objects& eds, const std::string& date, const std::string& time);

// Reads the two files of the project folder and writes the data sheet to
// FileName (replacing it) with the current date and time. False with the
// message when a file cannot be read or the data sheet cannot be written; no
// file is written then.
bool Write_EDS_File(const std::filesystem::path& projectDir, const std::filesystem::path& FileName,
                    std::string& error);
