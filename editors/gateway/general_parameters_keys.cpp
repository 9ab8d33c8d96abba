/*
 * Key rules for the general-parameters edits, kept free of any window: a hexadecimal key filter
 * and a fixed lookup that gives the next octet edit after a typed ".".
 */
#include "editors/gateway/general_parameters_keys.h"

#include <map>

char32_t HexKeyFilter(char32_t key) {
  if (key < 32) return key;  // Backspace and the other control keys
  if ((key >= U'0' && key <= U'9') || (key >= U'A' && key <= U'F') || (key >= U'a' && key <= U'f')) return key;
  return 0;
}

std::string NextOctetEdit(const std::string& edit) {
  // Two chains: primary DNS into secondary DNS, and address into mask into gateway.
  static const std::map<std::string, std::string> next = [] {
    std::map<std::string, std::string> m;
    auto chain = [&m](std::initializer_list<const char*> prefixes) {
      std::string prev;
      for (const char* prefix : prefixes)
        for (int i = 1; i <= 4; ++i) {
          std::string name = prefix + std::to_string(i);
          // The chain links across prefixes, so "E_Ethernet_IP4" leads to "E_Ethernet_SM1"; the
          // last edit of a chain ("E_EthConn_Sec_DNS_IP4", "E_Ethernet_GAT4") gets no entry, and
          // the lookup then returns empty.
          if (!prev.empty()) m[prev] = name;
          prev = name;
        }
    };
    chain({"E_EthConn_Pri_DNS_IP", "E_EthConn_Sec_DNS_IP"});
    chain({"E_Ethernet_IP", "E_Ethernet_SM", "E_Ethernet_GAT"});
    return m;
  }();
  auto it = next.find(edit);
  return it == next.end() ? std::string() : it->second;
}
