/*
 * Checks the editor's two key helpers: HexKeyFilter keeps hexadecimal digits of either case and
 * control codes and turns every other key into zero, and NextOctetEdit names the field a typed dot
 * moves to.
 */
#include "editors/gateway/general_parameters_keys.h"

#include <gtest/gtest.h>

TEST(GeneralParametersKeys, HexFilterPassesDigitsLettersAToFAndControlCodes) {
  for (char32_t k : {U'0', U'9', U'A', U'F', U'a', U'f', U'\b', U'\t', char32_t(0), char32_t(13), char32_t(22)})
    EXPECT_EQ(HexKeyFilter(k), k) << int(k);
  // A blank would reach the device as a zero byte.
  for (char32_t k : {U' ', U'g', U'G', U'-', U'.', U'z', U'!', U'\x7f', U'\u00e9', U'\u20ac'})
    EXPECT_EQ(HexKeyFilter(k), char32_t(0)) << int(k);
}

TEST(GeneralParametersKeys, DotJumpsAlongTheTwoOctetChains) {
  const std::pair<const char*, const char*> jumps[] = {
      {"E_EthConn_Pri_DNS_IP1", "E_EthConn_Pri_DNS_IP2"}, {"E_EthConn_Pri_DNS_IP4", "E_EthConn_Sec_DNS_IP1"},
      {"E_EthConn_Sec_DNS_IP3", "E_EthConn_Sec_DNS_IP4"}, {"E_EthConn_Sec_DNS_IP4", ""},
      {"E_Ethernet_IP1", "E_Ethernet_IP2"},               {"E_Ethernet_IP4", "E_Ethernet_SM1"},
      {"E_Ethernet_SM4", "E_Ethernet_GAT1"},              {"E_Ethernet_GAT3", "E_Ethernet_GAT4"},
      {"E_Ethernet_GAT4", ""},                            {"E_LoRa_JoinEUI", ""},
  };
  // An empty target means the dot moves nowhere: the last secondary-DNS and gateway octets end
  // their chains, and a field outside the chains, such as the JoinEUI, gets none.
  for (const auto& [from, to] : jumps) EXPECT_EQ(NextOctetEdit(from), to) << from;
}
