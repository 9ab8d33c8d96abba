#pragma once
// The M-Bus scan engine: its options, its answer buffer and the decoding of
// telegrams into records.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "editors/mbus/mbus_records.h"

enum TMBusType { mtWired, mtWireless };
enum TScanType { saPrimaryAddress, saSecondaryAddress };
enum TSelectHard { shEthernet, shSerial };
enum TRadioModule { rmTelit, rmRadioCrafts };

class TMBusScanDecode {
 public:
  // What is scanned.
  TMBusType MBusType = mtWired;
  TScanType ScanType = saPrimaryAddress;
  TSelectHard Select_Hardware = shEthernet;
  TRadioModule RadioModule = rmTelit;

  // Answer of the last request, and the current record's data and VIFEs as the
  // walker hands them to the value conversion (zero beyond the record's bytes).
  std::array<uint8_t, 2048> Ans_Array{};
  int Ans_Len = 0;
  std::array<uint8_t, 256> App_Data_Val{};
  std::array<uint8_t, 10> App_Vife_Val{};

  // Walks one variable data block (DIF, DIFEs, VIF, VIFEs, data, repeated) into
  // `list`. Nothing past the end of `block` is read: a record that runs past it
  // ends the walk and is not added. False when the block ends in DIF 0x1F
  // (more records follow in the next telegram).
  bool Decode_Data_Block(TVarList& list, std::span<const uint8_t> block);

  // Value, description and classification of one record from App_Data_Val and
  // App_Vife_Val.
  void Decode_Record_Value(uint8_t vif, uint8_t vife, TVariable_MBus& record, int nbyte, uint8_t lvar,
                           int coding);
  // Packed BCD of the first n bytes of App_Data_Val; a last high nibble 0xF negates.
  int64_t BCD_To_Int64(int n) const;

  // True for a whole RSP_UD in Ans_Array: start and end characters, equal L
  // fields, checksum, and more than 21 bytes.
  bool Valid_RSP_UD() const;
  // Takes the RSP_UD in Ans_Array into the slave at `index` of MBus_Slave_List,
  // or into a new slave from its header when `index` is negative, and walks its
  // data block. Answers the slave's index; `complete` gets the walker's flag.
  int Add_Wired_Slave(int index, bool& complete);
};
