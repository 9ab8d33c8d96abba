/*
 * Tests TMBusScanDecode, which reads M-Bus answers. Valid_RSP_UD checks a whole answer held in
 * Ans_Array and Ans_Len. Add_Wired_Slave turns that answer into a slave with its records, kept in
 * the list read through MBus_Slave_Count and MBus_Slave. Decode_Data_Block walks one data block
 * into a list of variable records, and most tests drive it through the fixture's walk helper. The
 * tests check the fields each record gets, the value text, where a walk stops, and that no read
 * goes past the end of its input.
 */
#include "editors/mbus/mbus_scan_decode.h"

#include <random>

#include "tests/editors/mbus/mbus_test_support.h"

namespace {

// The engine and list are shared by all walks in a test. walk clears the list first, so each check
// sees only the records of its own block.
class RecordWalker : public MBusTest {
 protected:
  TMBusScanDecode engine;
  TVarList list;
  // Returns whatever Decode_Data_Block returns. The type is set before each walk because wired and
  // wireless walks treat idle fillers differently.
  bool walk(const std::string& hex, TMBusType type = mtWired) {
    engine.MBusType = type;
    list.clear();
    const std::vector<uint8_t> block = Hex(hex);
    // The hex text is turned into bytes by Hex before the walk.
    return engine.Decode_Data_Block(list, block);
  }
};

TEST_F(RecordWalker, WiredAnswerMakesSlaveWithOneRecord) {
  const auto answer = Hex("68 15 15 68 08 05 72 78 56 34 12 43 04 01 07 55 00 00 00 0C 13 78 56 34 12 6A 16");
  // A local engine, separate from the fixture's, is used because this test goes through Ans_Array
  // and not through walk.
  TMBusScanDecode engine;
  std::copy(answer.begin(), answer.end(), engine.Ans_Array.begin());
  engine.Ans_Len = int(answer.size());
  ASSERT_TRUE(engine.Valid_RSP_UD());
  bool complete = false;
  // -1 creates a new slave. The count of 1 checked next is that slave.
  EXPECT_EQ(engine.Add_Wired_Slave(-1, complete), 0);
  EXPECT_TRUE(complete);
  ASSERT_EQ(MBus_Slave_Count(), 1u);
  const TSlave_MBus& s = *MBus_Slave(0);
  EXPECT_EQ(s.Primary_Addresss, 5);
  EXPECT_EQ(s.Secondary_Addresss, "12345678");
  EXPECT_EQ(s.Manufacture, 0x0443);
  EXPECT_EQ(s.descManufacture, "ABC");
  EXPECT_EQ(s.Version, 1);
  EXPECT_EQ(s.Medium, 7);
  EXPECT_EQ(s.descmedium, "Water");
  EXPECT_EQ(s.Status, 0);
  ASSERT_EQ(s.List_Var.size(), 1u);
  const TVariable_MBus& v = *s.List_Var[0];
  EXPECT_EQ(v.DIF, "$0C");
  EXPECT_EQ(v.DataFieldStr, "8 Digit BCD");
  EXPECT_EQ(v.descdim, "8 digit BCD");
  EXPECT_EQ(v.nbyte, 4);
  EXPECT_TRUE(v.Is_BCD);
  EXPECT_EQ(v.type_data, 2);
  EXPECT_EQ(v.Desc_Type_Data, "Volume m3");
  EXPECT_EQ(v.ValueStr, "12345.678");
  EXPECT_EQ(v.totdati, "78563412");
  EXPECT_EQ(v.dato_A, 0x12345678);
  EXPECT_EQ(v.vifvalue, 0x13);
  EXPECT_EQ(v.casovif, 0);
  EXPECT_EQ(v.FunctionFieldStr, "Istantaneous value");
  // Date and time depend on when the decode ran, so only their presence is checked.
  EXPECT_FALSE(v.datagiorno.empty());
  EXPECT_FALSE(v.tempo.empty());

  // A second telegram of the same slave adds to its records.
  EXPECT_EQ(engine.Add_Wired_Slave(0, complete), 0);
  EXPECT_EQ(MBus_Slave_Count(), 1u);
  EXPECT_EQ(MBus_Slave(0)->List_Var.size(), 2u);
}

TEST_F(RecordWalker, AnswerValidity) {
  struct Case {
    const char* hex;
    bool valid;
  } cases[] = {
      {"68 15 15 68 08 05 72 78 56 34 12 43 04 01 07 55 00 00 00 0C 13 78 56 34 12 6A 16", true},
      {"68 15 15 68 08 05 72 78 56 34 12 43 04 01 07 55 00 00 00 0C 13 78 56 34 12 6B 16",
       false},  // checksum
      {"68 15 16 68 08 05 72 78 56 34 12 43 04 01 07 55 00 00 00 0C 13 78 56 34 12 6A 16",
       false},  // L fields
      {"68 15 15 68 08 05 72 78 56 34 12 43 04 01 07 55 00 00 00 0C 13 78 56 34 12 6A 17", false},  // stop
      {"68 0F 0F 68 08 05 72 78 56 34 12 43 04 01 07 55 00 00 00 6A 16", false},  // 21 bytes
      {"E5", false},
  };
  // Each case gets a fresh engine, so one answer cannot leave state that affects the next.
  for (const Case& c : cases) {
    TMBusScanDecode engine;
    const auto bytes = Hex(c.hex);
    std::copy(bytes.begin(), bytes.end(), engine.Ans_Array.begin());
    engine.Ans_Len = int(bytes.size());
    EXPECT_EQ(engine.Valid_RSP_UD(), c.valid) << c.hex;
  }
}

TEST_F(RecordWalker, ValueCodings) {
  struct Case {
    const char* block;
    const char* value;
  } cases[] = {
      {"05 13 00 00 80 3F", "0.001"},     // real, 10^-3 m3
      {"03 78 FF FF FF", "-1"},           // 24-bit sign
      {"06 78 FF FF FF FF FF FF", "-1"},  // 48-bit sign
      {"01 78 80", "-128"},
      {"02 78 FE FF", "-2"},
      {"07 78 FF FF FF FF FF FF FF FF", "-1"},
      {"0A 78 99 F9", "-999"},  // BCD, F nibble negates
      {"0A 78 34 12", "1234"},
      {"0E 78 56 34 12 90 78 56", "567890123456"},      // 12 digits
      {"0D 78 CA 11 11 11 11 11 11 11 11 11 11", "0"},  // 20 BCD digits are not converted
      {"0D 78 D2 34 12", "-1234"},
      {"0D 78 E2 34 12", "0"},
      {"04 6D 1E 0C 4F 2B", "15/11/18 12:30"},           // type F
      {"02 6C 4F 2B", "15/11/18"},                       // type G
      {"03 6D 05 04 03", "03:04:05"},                    // type J
      {"06 6D 05 04 03 4F 2B 00", "15/11/18 03:04:05"},  // type I, weekday 0
      {"06 6D 05 04 63 4F 2B 00", "Wednesday 15/11/18 03:04:05"},
      {"01 6D 05", "5"},                   // time point of another coding: a number
      {"0D 7C 01 56 03 31 32 33", "123"},  // plain-text unit, text value
      {"04 FD C8 40 0A 00 00 00", "1"},    // volts, 10^(8-9)
      {"0C 6F 01 00 00 00", "1"},
  };
  // ASSERT stops the test at the first block that does not give exactly one record, because
  // list[0] would not exist.
  for (const Case& c : cases) {
    walk(c.block);
    ASSERT_EQ(list.size(), 1u) << c.block;
    EXPECT_EQ(list[0]->ValueStr, c.value) << c.block;
  }
  // Three of the blocks are walked again to check fields besides the value text.
  walk("04 6D 1E 0C 4F 2B");
  EXPECT_EQ(list[0]->Desc_Type_Data, "Time Point Date and Time (Type F)");
  EXPECT_EQ(list[0]->type_data, 20);
  walk("0D 7C 01 56 03 31 32 33");
  EXPECT_EQ(list[0]->VIF_ASCII, "V");
  EXPECT_EQ(list[0]->casovif, 101);
  EXPECT_EQ(list[0]->type_data, 21);
  walk("0C 6F 01 00 00 00");
  // For this record, type_data is 0xFFFF and its description is empty.
  EXPECT_EQ(list[0]->type_data, 0xFFFF);
  EXPECT_EQ(list[0]->Desc_Type_Data, "");
}

TEST_F(RecordWalker, DecimalSeparatorOfTheSystem) {
  plat::LocaleSettings s = plat::CurrentLocale();
  s.decimal_separator = ",";
  // The value text takes the system's decimal separator, here set to a comma by the override.
  plat::SetLocaleOverride(s);
  walk("0C 13 78 56 34 12");
  EXPECT_EQ(list[0]->ValueStr, "12345,678");
}

TEST_F(RecordWalker, StorageTariffAndSubunitFromDifes) {
  struct Case {
    const char* block;
    int64_t storage;
    int tariff, subunit, difes;
    const char* difeText;
  } cases[] = {
      {"C4 01 13 00 00 00 00", 3, 0, 0, 1, "$01 "},
      {"84 10 13 00 00 00 00", 0, 1, 0, 1, "$10 "},
      {"84 40 13 00 00 00 00", 0, 0, 1, 1, "$40 "},
      {"C4 8F 5F 13 00 00 00 00", 1 + (15 << 1) + (15 << 5), 1 << 2, 1 << 1, 2, "$8F $5F "},
      {"44 13 00 00 00 00", 1, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    walk(c.block);
    ASSERT_EQ(list.size(), 1u) << c.block;
    EXPECT_EQ(list[0]->storage_number, c.storage) << c.block;
    EXPECT_EQ(list[0]->tarif, c.tariff) << c.block;
    EXPECT_EQ(list[0]->device, c.subunit) << c.block;
    EXPECT_EQ(list[0]->numdife, c.difes) << c.block;
    EXPECT_EQ(list[0]->DIFE, c.difeText) << c.block;
  }
}

TEST_F(RecordWalker, ManufacturerDataAndSpecialFunctions) {
  EXPECT_TRUE(walk("0F 01 02 03"));
  EXPECT_TRUE(list.empty());
  // A false return still keeps the record read before the point where the walk stopped.
  EXPECT_FALSE(walk("04 13 01 00 00 00 1F 55 66"));
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(walk("04 13 01 00 00 00 3F 13 04 13 01 00 00 00"));  // not analysable: the walk ends
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(walk("8F 00 13 04 13 01 00 00 00"));  // skipped, the walk goes on
  EXPECT_EQ(list.size(), 1u);
  EXPECT_TRUE(walk("08 13 04 13 01 00 00 00"));  // selection for readout ends the walk
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(walk("04 13 01 00 00 00 04 FE 04 13 01 00 00 00"));  // "any VIF" ends the walk
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(RecordWalker, IdleFillersOnlyInWirelessWalks) {
  walk("2F 2F 04 13 E8 03 00 00", mtWireless);
  // In a wireless walk each filler becomes a record of its own, marked as not a real wireless
  // variable but not in error.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_FALSE(list[0]->Real_Wireless_Var);
  EXPECT_FALSE(list[1]->Real_Wireless_Var);
  EXPECT_FALSE(list[0]->errata);
  EXPECT_TRUE(list[2]->Real_Wireless_Var);
  EXPECT_EQ(list[2]->ValueStr, "1");
  // In a wired walk the same bytes give only the real record.
  walk("2F 2F 04 13 E8 03 00 00", mtWired);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->ValueStr, "1");
}

TEST_F(RecordWalker, VariableLengths) {
  walk("0D 13 C2 34 12");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->nbyte, 2);
  EXPECT_EQ(list[0]->DataFieldStr, "Variable Length - Positive BCD Number with 4 digits");
  EXPECT_EQ(list[0]->descdim, "Variable length: Positive BCD number with 2 *2 digits");
  // Two data bytes give four BCD digits, formatted here as 1.234. Is_BCD stays false for the
  // variable-length form.
  EXPECT_EQ(list[0]->ValueStr, "1.234");
  EXPECT_FALSE(list[0]->Is_BCD);

  walk("0D 78 03 41 42 43");
  EXPECT_EQ(list[0]->DataFieldStr, "Variable Length - ASCII String with 3characters");
  EXPECT_EQ(list[0]->descdim, "Variable length: ASCII string with 3 characters");
  // totdati holds the data bytes as hex text, two characters per byte.
  EXPECT_EQ(list[0]->totdati, "414243");

  // A reserved LVAR takes no data; the record is marked and the next one follows it.
  walk("0D 13 FB 04 13 01 00 00 00");
  // The reserved record is still listed, with nbyte 0 and an error text, and the walk goes on to
  // the next record.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_TRUE(list[0]->errata);
  EXPECT_EQ(list[0]->sterror, "Non analizabile");
  EXPECT_EQ(list[0]->nbyte, 0);
  EXPECT_EQ(list[0]->DataFieldStr, "Variable Length - Reserved");
  EXPECT_EQ(list[1]->ValueStr, "0.001");
}

TEST_F(RecordWalker, VifCasesAndRawFields) {
  walk("02 FD 17 34 12");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->casovif, 1);
  EXPECT_EQ(list[0]->vifvalue, 0x17);
  EXPECT_EQ(list[0]->PrinVIFE, 0x17);
  EXPECT_EQ(list[0]->VIFE, "$17 ");
  EXPECT_EQ(list[0]->Type_Data_Vife, 18);
  EXPECT_EQ(list[0]->type_data, 19);
  walk("02 FB 01 34 12");
  EXPECT_EQ(list[0]->casovif, 2);
  EXPECT_EQ(list[0]->vifvalue, 0x01);
  walk("02 FF 01 34 12");
  EXPECT_EQ(list[0]->casovif, 100);
  EXPECT_EQ(list[0]->vifvalue, -1);
  walk("02 7B 34 12");
  EXPECT_EQ(list[0]->casovif, 0);
  EXPECT_EQ(list[0]->vifvalue, -1);
  // Eight data bytes split into dato_A for the low four and dato_B for the high four.
  walk("07 13 01 02 03 04 05 06 07 88");
  EXPECT_EQ(list[0]->dato_A, 0x04030201);
  EXPECT_EQ(uint32_t(list[0]->dato_B), 0x88070605u);
  EXPECT_EQ(list[0]->function_fild, 0);
  walk("32 13 01 00");
  EXPECT_EQ(list[0]->FunctionFieldStr, "Value during error state");
}

// Nothing is read outside the input: every cut of a telegram and every run of
// hostile bytes keeps the records read before the damage and no more.
TEST_F(RecordWalker, EveryReadIsBounded) {
  const std::string whole = "04 13 01 00 00 00 0D 7C 02 41 42 05 31 32 33 34 35 8C 10 93 BB 3E 78 56 34 12";
  // The whole block is 26 bytes and holds three records.
  const auto bytes = Hex(whole);
  // Every cut from 0 to the whole length is walked. Only complete records may be listed.
  for (size_t cut = 0; cut <= bytes.size(); ++cut) {
    engine.MBusType = mtWired;
    list.clear();
    engine.Decode_Data_Block(list, std::span<const uint8_t>(bytes.data(), cut));
    // Below 6 bytes no record is complete. From 6 to 16 one record is complete, from 17 to 25 two,
    // and only the whole block gives three: a cut at 16 gives 1 and a cut at 17 gives 2.
    const size_t expected = cut >= bytes.size() ? 3 : cut >= 17 ? 2 : cut >= 6 ? 1 : 0;
    EXPECT_EQ(list.size(), expected) << "cut at " << cut;
  }
  struct Case {
    const char* block;
    size_t records;
  } cases[] = {
      {"04 13 01 00 00 00 0D 13 40 01 02 03", 1},                                   // LVAR past the data
      {"04 13 01 00 00 00 84 81 82 83 84 85 86 87 88 89 8A 0B 13 01 00 00 00", 1},  // eleven DIFEs
      {"04 13 01 00 00 00 84 81 82 83 84 85 86 87 88 89 0A 13 01 00 00 00", 2},     // ten DIFEs
      {"04 13 01 00 00 00 04 93 81 82 83 84 85 86 87 88 89 8A 0B 01 00 00 00", 1},  // eleven VIFEs
      {"04 13 01 00 00 00 04 93 81 82 83 84 85 86 87 88 89 0A 01 00 00 00", 2},     // ten VIFEs
      {"04 13 01 00 00 00 04 7C C8 41 42", 1},  // unit text longer than its buffer
      {"04 13 01 00 00 00 04 7C 05 41 42", 1},  // unit text past the data
  };
  // Each damaged block may keep only the records before the damage, as the case comments describe.
  for (const Case& c : cases) {
    walk(c.block);
    EXPECT_EQ(list.size(), c.records) << c.block;
  }
  // An answer whose block is cut short by its length.
  TMBusScanDecode engine;
  const auto answer = Hex("68 15 15 68 08 05 72 78 56 34 12 43 04 01 07 55 00 00 00 0C 13 78 56 34 12 6A 16");
  std::copy(answer.begin(), answer.end(), engine.Ans_Array.begin());
  // The length is set below the size of the copied answer, so the block it holds is cut short.
  engine.Ans_Len = 24;
  bool complete = false;
  engine.Add_Wired_Slave(-1, complete);
  // The slave is added, but no record is taken from its shortened block.
  EXPECT_TRUE(MBus_Slave(0)->List_Var.empty());
}

// Hostile bytes in blocks of every size: no record carries more data than the block.
TEST_F(RecordWalker, RandomBlocksStayInside) {
  // The fixed seed makes every run see the same 2000 blocks.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    // Block sizes run from 0 to 299 bytes, and the rounds alternate between wireless and wired.
    std::vector<uint8_t> block(random() % 300);
    for (auto& b : block) b = uint8_t(random());
    engine.MBusType = round % 2 ? mtWireless : mtWired;
    list.clear();
    engine.Decode_Data_Block(list, block);
    // Since totdati spends two characters per data byte, a record within the block can never
    // exceed twice the block's size.
    for (const auto& v : list) EXPECT_LE(v->totdati.size(), 2 * block.size());
  }
}

}  // namespace
