#include <algorithm>

#include "editors/mbus/mbus_crypto.h"
#include "editors/mbus/mbus_scan_decode.h"
#include "editors/mbus/mbus_texts.h"

namespace {

// The frame bytes of one datagram: 0 to `last` as counted by L. Every read is
// checked against `last`, so no offset taken from the frame reaches past it.
struct Frame {
  uint8_t* bytes;
  int last;
  bool has(int i) const { return i >= 0 && i <= last; }
  bool is(int i, uint8_t value) const { return has(i) && bytes[i] == value; }
  uint8_t at(int i) const { return has(i) ? bytes[i] : 0; }
  uint32_t le32(int i) const {
    return uint32_t(at(i)) | uint32_t(at(i + 1)) << 8 | uint32_t(at(i + 2)) << 16 | uint32_t(at(i + 3)) << 24;
  }
  uint16_t le16(int i) const { return uint16_t(at(i) | at(i + 1) << 8); }
  bool starts2F(int i) const { return is(i, 0x2F) && is(i + 1, 0x2F); }
};

enum class Decryption { None, Done, Dropped };

// Mode 5: AES-128-CBC under the meter's key, IV from the link header and the access number.
Decryption decryptMode5(Frame& f, const TSlave_wMBus& meter) {
  if (!f.is(10, 0x8C) || !f.is(13, 0x7A) || !f.has(19) || (f.at(17) & 0x05) != 0x05) return Decryption::None;
  if (f.at(18) == 0x2F && f.at(19) == 0x2F) return Decryption::None;
  if (!meter.Enable_Key) return Decryption::None;
  const int length = f.at(16) & 0xF0;
  if (!f.has(18 + length - 1)) return Decryption::Dropped;
  TAesBlock iv;
  std::copy(f.bytes + 2, f.bytes + 10, iv.begin());
  std::fill(iv.begin() + 8, iv.end(), f.at(14));
  if (!AES128_CBC_Decrypt(meter.Key, iv, f.bytes + 18, size_t(length))) return Decryption::Dropped;
  return Decryption::Done;
}

int macLength(int code) {
  switch (code) {
    case 3:
      return 2;
    case 4:
      return 4;
    case 5:
      return 8;
    case 6:
      return 12;
    case 7:
      return 16;
    case 8:
      return 12;
    default:
      return 0;
  }
}

// Mode 7: the authentication and fragmentation layer, a key derived by AES-CMAC
// from the message counter, and AES-128-CBC with a zero IV. A plaintext that does
// not start 2F 2F means a wrong key.
Decryption decryptMode7(Frame& f, const TSlave_wMBus& meter) {
  if (!f.is(10, 0x8C) || !f.is(13, 0x90) || !f.has(14)) return Decryption::None;
  const int afll = f.at(14);
  if (!f.is(15 + afll, 0x7A) || !f.has(22 + afll) || (f.at(19 + afll) & 0x07) != 0x07)
    return Decryption::None;
  if (f.at(21 + afll) == 0x2F || f.at(22 + afll) == 0x2F || !meter.Enable_Key) return Decryption::None;

  const uint16_t fcl = f.le16(15);
  int pos = 17;
  int macCode = 0;
  uint8_t counter[4] = {0, 0, 0, 0};  // no counter in the layer: zeros
  if (fcl & 0x2000) macCode = f.at(pos++) & 0x0F;
  if (fcl & 0x0200) pos += 2;
  if (fcl & 0x0800) {
    for (int i = 0; i < 4; ++i) counter[i] = f.at(pos + i);
    pos += 4;
  }
  if (fcl & 0x0400) pos += macLength(macCode);
  if (fcl & 0x1000) pos += 2;
  if (!f.has(pos + 5)) return Decryption::Dropped;
  if (f.at(pos) != 0x7A || (f.at(pos + 4) & 0x1F) != 7) return Decryption::None;
  const int blocks = f.at(pos + 3) >> 4;
  const int payload = pos + 6;
  // The records are walked from the place the layer's length gives; a layer that
  // says otherwise is not decrypted.
  if (payload != 21 + afll) return Decryption::None;
  if (f.at(payload) == 0x2F || f.at(payload + 1) == 0x2F) return Decryption::None;
  const int length = 16 * blocks;
  if (!f.has(payload + length - 1)) return Decryption::Dropped;

  uint8_t derivation[16] = {0x00};
  std::copy(counter, counter + 4, derivation + 1);
  std::copy(f.bytes + 4, f.bytes + 8, derivation + 5);
  std::fill(derivation + 9, derivation + 16, 0x07);
  TAesBlock key;
  if (!AES128_CMAC(meter.Key, derivation, sizeof derivation, key)) return Decryption::Dropped;
  std::vector<uint8_t> plain(f.bytes + payload, f.bytes + payload + length);
  if (!AES128_CBC_Decrypt(key, TAesBlock{}, plain.data(), plain.size())) return Decryption::Dropped;
  if (plain.size() < 2 || plain[0] != 0x2F || plain[1] != 0x2F) return Decryption::Dropped;
  std::copy(plain.begin(), plain.end(), f.bytes + payload);
  return Decryption::Done;
}

// Where the records of a readable frame start; -1 when the frame is not readable.
int readablePayload(const Frame& f) {
  auto byMode = [&](int modeAt, int start) {
    if (!f.has(modeAt)) return -1;
    const int mode = f.at(modeAt) & 0x0F;
    return mode == 0 || (mode == 5 && f.starts2F(start)) ? start : -1;
  };
  auto byInner = [&](int innerAt) {
    switch (f.at(innerAt)) {
      case 0x78:
        return innerAt + 1;
      case 0x7A:
        return byMode(innerAt + 4, innerAt + 5);
      case 0x72:
        return byMode(innerAt + 12, innerAt + 13);
      default:
        return -1;
    }
  };
  if (!f.has(10)) return -1;
  switch (f.at(10)) {
    case 0x7A:
      return byMode(14, 15);
    case 0x72:
      return f.starts2F(23) ? 23 : -1;
    case 0x8C:
      if (!f.has(13)) return -1;
      if (f.at(13) == 0x90) {
        if (!f.has(14)) return -1;
        const int start = f.at(14) + 21;
        return f.starts2F(start) ? start : -1;
      }
      return byInner(13);
    case 0x8D:
      return f.has(19) && f.at(19) != 0x90 ? byInner(19) : -1;
    default:
      return -1;
  }
}

}  // namespace

void TMBusScanDecode::Notify_Wireless_Slave(int index, TSlave_wMBus* meter) {
  if (!UpdateListWirelessSlave) return;
  UpdateListWirelessSlave(index, From_DLL ? nullptr : meter);
}

void TMBusScanDecode::Decode_Wireless_Frame(TRadioModule module) {
  std::lock_guard<std::recursive_mutex> meters(WMBus_Meter_Lock());
  const int received = std::min<int>(Ans_Len, int(Ans_Array.size()));
  if (received < 1) return;
  const int l = Ans_Array[0];
  // Telit: two bytes follow the frame, the signal last; RadioCrafts: the signal
  // is the last byte counted by L.
  const int last = module == rmTelit ? l : l - 1;
  const int signalAt = module == rmTelit ? l + 2 : l;
  Frame f{Ans_Array.data(), last};
  if (signalAt >= received || !f.has(10)) return;  // no whole header: unreadable

  const uint8_t ci = f.at(10);
  const bool shortHeader = ci == 0x7A || ci == 0x8C || ci == 0x8D;
  if (!shortHeader && !f.has(18)) return;
  const double now = Now_Date_Time();
  const uint16_t llaMan = f.le16(2);
  const uint32_t llaAddress = f.le32(4);
  const uint16_t alaMan = shortHeader ? llaMan : f.le16(15);
  const uint32_t alaAddress = shortHeader ? llaAddress : f.le32(11);
  const uint8_t alaVersion = shortHeader ? f.at(8) : f.at(17);
  const uint8_t alaType = shortHeader ? f.at(9) : f.at(18);
  const uint8_t signal = Ans_Array[size_t(signalAt)];
  const int8_t rssi = module == rmTelit ? int8_t(uint8_t(-int(signal) - 2)) : int8_t(int8_t(signal) / 2 + 1);

  int index = Find_Wireless_Slave(alaMan, alaAddress, alaVersion, alaType);
  TSlave_wMBus* meter;
  if (index < 0) {
    auto created = std::make_unique<TSlave_wMBus>();
    created->Message_Type = f.at(1);
    created->LLA_Manufacturer = llaMan;
    created->LLA_Manu_str = Trova_Man(llaMan);
    created->LLA_Address = llaAddress;
    created->LLA_Version = f.at(8);
    created->LLA_DeviceType = f.at(9);
    created->ALA_Manufacturer = alaMan;
    created->ALA_Manu_str = Trova_Man(alaMan);
    created->ALA_Address = alaAddress;
    created->ALA_Version = alaVersion;
    created->ALA_DeviceType = alaType;
    created->RSSI = rssi;
    created->RadioCrafts_Ind_Tab_Decript = -1;
    meter = created.get();
    index = Add_WMBus_Slave(std::move(created));
  } else {
    meter = WMBus_Slave(size_t(index));
    Decryption d = decryptMode5(f, *meter);
    if (d == Decryption::None) d = decryptMode7(f, *meter);
    if (d == Decryption::Dropped) {  // the meter keeps what its last readable frame gave
      Notify_Wireless_Slave(index, meter);
      return;
    }
  }

  meter->Cancel_Var();
  meter->DateTime = now;
  meter->RSSI = rssi;
  const int start = readablePayload(f);
  meter->Cripted = start < 0;
  if (start >= 0 && start <= last)
    Decode_Data_Block(meter->List_Var, std::span<const uint8_t>(f.bytes + start, size_t(last - start + 1)));
  Notify_Wireless_Slave(index, meter);
}
