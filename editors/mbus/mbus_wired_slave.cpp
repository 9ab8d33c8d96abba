/*
 * Checks and takes apart the long-frame answer of a wired slave held in Ans_Array. Valid_RSP_UD
 * tests the frame shape and checksum, New_Wired_Slave reads the fixed header into a new slave, and
 * Walk_Wired_Telegram passes the data block to the record decoder. Add_Wired_Slave combines these,
 * creating the slave when the index does not name one.
 */
#include "editors/mbus/mbus_scan_decode.h"

#include "editors/mbus/mbus_texts.h"
#include "platform/core/text.h"

bool TMBusScanDecode::Valid_RSP_UD() const {
  const int n = std::min<int>(Ans_Len, int(Ans_Array.size()));
  // Frame: 0x68 L L 0x68, then the body, checksum and 0x16; the checksum is the byte sum of body
  // bytes 4..n-3 modulo 256.
  if (n <= 21) return false;
  const auto& a = Ans_Array;
  if (a[0] != 0x68 || a[3] != 0x68 || a[1] != a[2] || a[size_t(n - 1)] != 0x16) return false;
  uint8_t sum = 0;
  for (int i = 4; i <= n - 3; ++i) sum = uint8_t(sum + a[size_t(i)]);
  return sum == a[size_t(n - 2)];
}

std::unique_ptr<TSlave_MBus> TMBusScanDecode::New_Wired_Slave() const {
  const auto& a = Ans_Array;
  auto created = std::make_unique<TSlave_MBus>();
  created->Primary_Addresss = a[5];
  // The identification number is stored little-endian in bytes 7..10.
  const uint32_t id = uint32_t(a[7]) | uint32_t(a[8]) << 8 | uint32_t(a[9]) << 16 | uint32_t(a[10]) << 24;
  created->Secondary_Addresss = IntToHex(id, 2);
  created->Manufacture = a[11] | a[12] << 8;
  created->Version = a[13];
  created->Medium = a[14];
  created->Status = a[16];
  created->descmedium = Medium_Text(created->Medium);
  created->descManufacture = Trova_Man(created->Manufacture);
  return created;
}

bool TMBusScanDecode::Walk_Wired_Telegram(TSlave_MBus& slave) {
  // The data block runs from byte 19 to the byte before the checksum.
  const auto& a = Ans_Array;
  const int n = std::min<int>(Ans_Len, int(Ans_Array.size()));
  const int last = n - 3;
  if (last < 19) return true;
  // The span covers bytes 19..last: e.g. n = 30 gives last 27 and 9 bytes.
  return Decode_Data_Block(slave.List_Var, std::span<const uint8_t>(a.data() + 19, size_t(last - 18)));
}

int TMBusScanDecode::Add_Wired_Slave(int index, bool& complete) {
  // A negative index or an index with no slave creates a new slave.
  TSlave_MBus* slave = index >= 0 ? MBus_Slave(size_t(index)) : nullptr;
  if (!slave) {
    auto created = New_Wired_Slave();
    slave = created.get();
    index = Add_MBus_Slave(std::move(created));
  }
  complete = Walk_Wired_Telegram(*slave);
  return index;
}
