/*
 * Walks an M-Bus variable data block record by record and appends one TVariable_MBus per
 * analysable record to the list. readRecord reads each part through a bounds-checked Cursor: the
 * DIF and its DIFEs, the VIF with any plain-text unit and its VIFEs, the LVAR, and the data.
 * Decode_Data_Block fills the header fields, copies the data and VIFEs into App_Data_Val and
 * App_Vife_Val, and leaves the value to Decode_Record_Value. The walk stops at a truncated record,
 * manufacturer data, a readout selection or an any-VIF record. It returns false only after a 0x1F
 * DIF.
 */
#include "editors/mbus/mbus_scan_decode.h"

#include <algorithm>

#include "controls/grid/model/number_text.h"
#include "editors/mbus/mbus_texts.h"
#include "platform/core/text.h"
#include "platform/core/text_file.h"

namespace {

constexpr int kMaxExtensions = 10;  // DIFEs or VIFEs kept per record
constexpr int kMaxUnitText = 192;   // characters of a plain-text unit

// Reads forward through the block; a read past its end marks the cursor broken
// and gives 0, so a truncated record is recognised before it is used.
struct Cursor {
  std::span<const uint8_t> data;
  size_t pos = 0;
  bool broken = false;
  uint8_t next() {
    if (pos >= data.size()) {
      broken = true;
      return 0;
    }
    return data[pos++];
  }
};

// One record as read from the block, before it becomes a TVariable_MBus.
struct RawRecord {
  uint8_t dif = 0;
  uint8_t difes[kMaxExtensions] = {};
  int difeCount = 0;
  uint8_t vif = 0;
  std::string unit;
  uint8_t vifes[kMaxExtensions] = {};
  int vifeCount = 0;
  uint8_t lvar = 0;
  int coding = 0;
  int length = 0;
  // 256 bytes covers the longest length the codings and LVAR can give, which is 0xBF.
  uint8_t data[256] = {};
};

// Reads an extension chain: bytes while the last one read has bit 7 set. False
// when the chain is longer than the record can keep.
bool readChain(Cursor& in, uint8_t* out, int& count) {
  uint8_t b;
  do {
    b = in.next();
    if (in.broken) return false;
    // A chain is refused when an eleventh byte would be stored, and that ends the walk.
    if (count == kMaxExtensions) return false;
    out[count++] = b;
  } while (b & 0x80);
  return true;
}

bool readUnitText(Cursor& in, std::string& unit) {
  // The unit text is a length byte followed by that many characters. A length above 192 ends the
  // walk.
  const int n = in.next();
  if (n > kMaxUnitText) return false;
  for (int i = 0; i < n && !in.broken; ++i) unit += char(in.next());
  return !in.broken;
}

// Length and first data-field text by the coding; coding 13 reads the LVAR.
std::string dataFieldText(int coding, uint8_t lvar, int& length) {
  // Codings 8, 13 and 15 have no fixed length: 13 takes its length from the LVAR below, and the
  // other two read no data.
  static const int kLengths[16] = {0, 1, 2, 3, 4, 4, 6, 8, 0, 1, 2, 3, 4, 0, 6, 0};
  static const char* const kTexts[16] = {"",
                                         "8 Bit Integer",
                                         "16 Bit Integer",
                                         "24 Bit Integer",
                                         "32 Bit Integer",
                                         "32 Bit Real",
                                         "48 Bit Integer",
                                         "64 Bit Integer",
                                         "",
                                         "2 Digit BCD",
                                         "4 Digit BCD",
                                         "6 Digit BCD",
                                         "8 Digit BCD",
                                         "",
                                         "12 Digit BCD",
                                         "Special Function"};
  length = kLengths[coding];
  if (coding != 13) return kTexts[coding];
  // For example, LVAR 0xC5 gives 5 bytes, which the text calls 10 digits.
  if (lvar <= 0xBF) {
    length = lvar;
    return "Variable Length - ASCII String with " + std::to_string(length) + "characters";
  }
  if (lvar <= 0xCF) {
    length = lvar - 0xC0;
    return "Variable Length - Positive BCD Number with " + std::to_string(2 * length) + " digits";
  }
  if (lvar <= 0xDF) {
    length = lvar - 0xD0;
    return "Variable Length - Negative BCD Number with " + std::to_string(2 * length) + " digits";
  }
  if (lvar <= 0xEF) {
    length = lvar - 0xE0;
    return "Variable Length - Binary Number with " + std::to_string(length) + " Bytes";
  }
  if (lvar <= 0xFA) {
    length = lvar - 0xF0;
    return "Variable Length - Floating Point Number with " + std::to_string(length) + " Bytes";
  }
  // An LVAR of 0xFB or above reads no data.
  length = 0;
  return "Variable Length - Reserved";
}

// The second data-field text with the length; a reserved LVAR marks the record.
void describeDimension(TVariable_MBus& v, int coding, uint8_t lvar, int length) {
  static const char* const kTexts[15] = {"No data",
                                         "8 Bit Integer",
                                         "16 Bit Integer",
                                         "24 Bit Integer",
                                         "32 Bit Integer",
                                         "32 Bit real",
                                         "48 Bit Integer",
                                         "64 Bit Integer",
                                         "",
                                         "2 digit BCD",
                                         "4 digit BCD",
                                         "6 digit BCD",
                                         "8 digit BCD",
                                         "",
                                         "12 digit BCD"};
  // Decode_Record_Value uses nbyte to bound the plain text it reads. The reserved case sets nbyte
  // to 0 and marks the record as an error.
  v.nbyte = length;
  if (coding != 13) {
    v.descdim = kTexts[coding];
    return;
  }
  const std::string n = std::to_string(length);
  if (lvar <= 0xBF) v.descdim = "Variable length: ASCII string with " + n + " characters";
  else if (lvar <= 0xCF) v.descdim = "Variable length: Positive BCD number with " + n + " *2 digits";
  else if (lvar <= 0xDF) v.descdim = "Variable length: Negative BCD number with " + n + " *2 digits";
  else if (lvar <= 0xEF) v.descdim = "Variable length: Binary number with " + n + " bytes";
  else if (lvar <= 0xFA) v.descdim = "Variable length: Floating Point number with " + n + " bytes";
  else {
    v.descdim = "Variable length: Reserved";
    v.nbyte = 0;
    v.sterror = "Non analizabile";
    v.errata = true;
  }
}

std::string hexByte(uint8_t b) { return IntToHex(b, 2); }

const char* functionText(int function) {
  static const char* const kTexts[4] = {"Istantaneous value", "Maximum value", "Minimum value",
                                        "Value during error state"};
  // Callers pass only the two function bits, and the mask keeps any value inside the table.
  return kTexts[function & 3];
}

// Reads one record's bytes. False when the walk must end because the record is
// truncated or longer than its buffers.
bool readRecord(Cursor& in, RawRecord& r) {
  r.dif = in.next();
  r.coding = r.dif & 0x0F;
  // These three DIFs are standalone markers of the M-Bus standard: manufacturer data, more records
  // follow, and an idle filler. None of them has a VIF.
  const bool special = r.dif == 0x0F || r.dif == 0x1F || r.dif == 0x2F;
  if (special) {
    r.coding = 15;
  } else {
    // Bit 7 of the DIF says that DIFEs follow, and bit 7 of the VIF says that VIFEs follow. The
    // plain-text unit sits between the VIF and its VIFEs.
    if ((r.dif & 0x80) && !readChain(in, r.difes, r.difeCount)) return false;
    r.vif = in.next();
    if ((r.vif & 0x7F) == 0x7C && !readUnitText(in, r.unit)) return false;
    if ((r.vif & 0x80) && !readChain(in, r.vifes, r.vifeCount)) return false;
  }
  // The LVAR comes after all extensions and before the data.
  if (r.coding == 13) r.lvar = in.next();
  if (in.broken) return false;
  // Only the length is used here; the text is built again when the record is described.
  dataFieldText(r.coding, r.lvar, r.length);
  for (int i = 0; i < r.length; ++i) r.data[i] = in.next();
  return !in.broken;
}

}  // namespace

bool TMBusScanDecode::Decode_Data_Block(TVarList& list, std::span<const uint8_t> block) {
  bool complete = true;
  Cursor in{block};
  std::string day, time;  // the moment of decoding, taken at the first record
  while (in.pos < block.size()) {
    RawRecord r;
    if (!readRecord(in, r)) break;

    auto v = std::make_unique<TVariable_MBus>();
    int length = 0;
    v->DataFieldStr = dataFieldText(r.coding, r.lvar, length);
    v->Is_BCD = (r.coding >= 9 && r.coding <= 12) || r.coding == 14;
    // The moment is read only once, so every record of one block carries the same day and time.
    if (day.empty()) {
      const double now = Now_Date_Time();
      day = FormatShortDate(now);
      time = FormatLongTime(now);
    }
    v->datagiorno = day;
    v->tempo = time;
    v->DIF = "$" + hexByte(r.dif);

    if (r.coding == 15) {
      // A 0x1F DIF makes the result false. Because it is below 0x80, it then ends the walk, just
      // as 0x0F does.
      if (r.dif == 0x1F) complete = false;
      // The 0x2F filler is skipped. It is kept as a placeholder, marked as not real, only for
      // wireless meters.
      if (r.dif == 0x2F) {
        if (MBusType == mtWireless) {
          v->Real_Wireless_Var = false;
          list.push_back(std::move(v));
        }
        continue;
      }
      // Any other DIF with coding 15 that is at or above 0x80 is skipped.
      if (r.dif < 0x80) break;  // manufacturer data or a type that cannot be analysed
      continue;
    }
    if (r.coding == 8) break;  // selection for readout: no data to analyse

    v->dimension = uint8_t(r.coding);
    describeDimension(*v, r.coding, r.lvar, r.length);
    // The function sits in DIF bits 4 and 5, and the storage number's lowest bit in bit 6.
    v->function_fild = uint16_t((r.dif & 0x30) >> 4);
    v->storage_number = (r.dif & 0x40) >> 6;
    if (r.difeCount > 0) {
      int64_t storage = v->storage_number;
      int tariff = 0, subunit = 0;
      for (int i = 0; i < r.difeCount; ++i) {
        const uint8_t d = r.difes[i];
        v->DIFE += "$" + hexByte(d) + " ";
        ++v->numdife;
        // Each DIFE adds 4 storage bits above the DIF's one bit, plus 2 tariff bits and 1 subunit
        // bit. For example, DIF 0x44 with DIFE 0x12 gives storage 1 + (2 << 1) = 5, tariff 1 and
        // subunit 0.
        storage += int64_t(d & 0x0F) << (1 + 4 * i);
        tariff += ((d >> 4) & 3) << (2 * i);
        subunit += ((d >> 6) & 1) << i;
      }
      v->storage_number = storage;
      v->tarif = uint16_t(tariff);
      v->device = uint16_t(subunit);
    }

    v->VIF = r.vif;
    if (r.vif == 0x7E || r.vif == 0xFE) break;  // "any VIF" belongs to read-out requests
    // The unit's bytes are stored last-received first, so they are reversed before conversion.
    if (r.vif == 0x7C || r.vif == 0xFC) {
      v->casovif = 101;
      // The unit's bytes as characters of the single-byte code page, as the value's.
      v->VIF_ASCII = plat::Cp1252ToUtf8(std::string(r.unit.rbegin(), r.unit.rend()));
    } else if (r.vif == 0xFB || r.vif == 0xFD) {
      // For these two VIFs, vifvalue takes the first VIFE.
      v->casovif = r.vif == 0xFB ? 2 : 1;
      v->vifvalue = r.vifes[0];
    } else if (r.vif == 0x7F || r.vif == 0xFF) {
      v->casovif = 100;
    } else if (r.vif != 0x7B && r.vif != 0x7D) {
      v->vifvalue = r.vif;
    }
    for (int i = 0; i < r.vifeCount; ++i) v->VIFE += "$" + hexByte(r.vifes[i]) + " ";
    // With no VIFEs, the zero-filled array gives 0.
    v->PrinVIFE = r.vifes[0];

    for (int i = 0; i < r.length; ++i) {
      v->totdati += hexByte(r.data[i]);
      // The first four data bytes form dato_A little-endian, and the next four form dato_B. For
      // example, data 34 12 gives dato_A = 0x1234. Bytes past the eighth appear only in totdati.
      if (i < 4) v->dato_A = int32_t(uint32_t(v->dato_A) + (uint32_t(r.data[i]) << (8 * i)));
      else if (i < 8) v->dato_B = int32_t(uint32_t(v->dato_B) + (uint32_t(r.data[i]) << (8 * (i - 4))));
    }

    // The reference is taken before the move. The object stays where it is while its owning
    // pointer moves into the list, so the reference stays valid.
    TVariable_MBus& record = *v;
    list.push_back(std::move(v));
    // All 256 data bytes and all 10 VIFE bytes are copied. Bytes beyond this record's length are
    // therefore the RawRecord's zeros, not a previous record's bytes.
    std::copy(std::begin(r.data), std::end(r.data), App_Data_Val.begin());
    std::copy(std::begin(r.vifes), std::end(r.vifes), App_Vife_Val.begin());
    // record.nbyte is passed rather than r.length, so a reserved LVAR reads no plain text.
    Decode_Record_Value(r.vif, r.vifes[0], record, record.nbyte, r.lvar, r.coding);
    record.FunctionFieldStr = functionText(record.function_fild);
  }
  return complete;
}
