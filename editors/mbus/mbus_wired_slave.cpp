#include "editors/mbus/mbus_scan_decode.h"

#include "editors/mbus/mbus_texts.h"
#include "platform/core/text.h"

bool TMBusScanDecode::Valid_RSP_UD() const {
  const int n = std::min<int>(Ans_Len, int(Ans_Array.size()));
  if (n <= 21) return false;
  const auto& a = Ans_Array;
  if (a[0] != 0x68 || a[3] != 0x68 || a[1] != a[2] || a[size_t(n - 1)] != 0x16) return false;
  uint8_t sum = 0;
  for (int i = 4; i <= n - 3; ++i) sum = uint8_t(sum + a[size_t(i)]);
  return sum == a[size_t(n - 2)];
}

int TMBusScanDecode::Add_Wired_Slave(int index, bool& complete) {
  const auto& a = Ans_Array;
  TSlave_MBus* slave = index >= 0 ? MBus_Slave(size_t(index)) : nullptr;
  if (!slave) {
    auto created = std::make_unique<TSlave_MBus>();
    created->Primary_Addresss = a[5];
    const uint32_t id = uint32_t(a[7]) | uint32_t(a[8]) << 8 | uint32_t(a[9]) << 16 | uint32_t(a[10]) << 24;
    created->Secondary_Addresss = IntToHex(id, 2);
    created->Manufacture = a[11] | a[12] << 8;
    created->Version = a[13];
    created->Medium = a[14];
    created->Status = a[16];
    created->descmedium = Medium_Text(created->Medium);
    created->descManufacture = Trova_Man(created->Manufacture);
    slave = created.get();
    index = Add_MBus_Slave(std::move(created));
  }
  // The data block runs from byte 19 to the byte before the checksum.
  const int n = std::min<int>(Ans_Len, int(Ans_Array.size()));
  const int last = n - 3;
  complete = true;
  if (last >= 19)
    complete = Decode_Data_Block(slave->List_Var, std::span<const uint8_t>(a.data() + 19, size_t(last - 18)));
  return index;
}
