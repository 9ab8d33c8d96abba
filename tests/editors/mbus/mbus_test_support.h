#pragma once
// Telegrams written as hex strings, a dot as decimal separator and empty
// result lists around every test.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "editors/mbus/mbus_records.h"
#include "platform/core/locale.h"

inline std::vector<uint8_t> Hex(const std::string& text) {
  std::vector<uint8_t> out;
  std::string digits;
  for (char c : text)
    if (c != ' ') digits += c;
  for (size_t i = 0; i + 1 < digits.size(); i += 2)
    out.push_back(uint8_t(std::stoi(digits.substr(i, 2), nullptr, 16)));
  return out;
}

// What a Telit module is sent for a meter's key: "+++", the meter's identity
// bytes (manufacturer, address, version, type) into ATS461 to ATS468, the key
// into ATS470 to ATS485, then back to listening.
inline std::vector<std::string> Telit_Key_Download(const std::vector<int>& identity,
                                                   const std::array<uint8_t, 16>& key) {
  std::vector<std::string> out = {"+++"};
  for (size_t i = 0; i < identity.size(); ++i)
    out.push_back("ATS" + std::to_string(461 + i) + "=" + std::to_string(identity[i]) + "\r");
  for (size_t i = 0; i < key.size(); ++i)
    out.push_back("ATS" + std::to_string(470 + i) + "=" + std::to_string(key[i]) + "\r");
  out.push_back("ATS460=5\r");
  out.push_back("ATO\r");
  return out;
}

class MBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::LocaleSettings s;
    s.decimal_separator = ".";
    s.date_separator = "/";
    s.time_separator = ":";
    s.short_date_format = "dd/MM/yyyy";
    plat::SetLocaleOverride(s);
    Clear_MBus_Slave_List();
    Clear_WMBus_Slave_List();
  }
  void TearDown() override {
    Clear_MBus_Slave_List();
    Clear_WMBus_Slave_List();
    plat::ClearLocaleOverride();
  }
};
