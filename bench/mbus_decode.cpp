// Decoding long M-Bus telegrams: each is the 240-byte data block of a full
// RSP_UD with records of every kind (integers, BCD, real, dates, variable
// length, DIFE and VIFE chains). The figure is telegrams per second; its goal
// is set against another decoder. Run by hand: build/bench/bench_mbus_decode
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editors/mbus/mbus_scan_decode.h"

namespace {

std::vector<uint8_t> LongBlock() {
  const char* records[] = {
      "0C 13 78 56 34 12",              // 8-digit BCD volume
      "04 6D 1E 0C 4F 2B",              // date and time
      "05 2B 00 00 80 3F",              // real power
      "C4 01 13 E8 03 00 00",           // storage 3
      "84 10 93 BB 3E 10 27 00 00",     // tariff, VIFE chain
      "02 FD C8 40 64 00",              // volts, lower limit
      "0D 13 C2 34 12",                 // variable-length BCD
      "0E 84 FC 03 56 34 12 90 78 56",  // 12-digit BCD, phase
      "07 FB 01 01 02 03 04 05 06 07 08",
      "0D 7C 03 4B 6C 61 04 31 32 33 34",  // plain-text unit
  };
  std::vector<uint8_t> block;
  while (block.size() < 240) {
    for (const char* r : records) {
      for (const char* p = r; *p;) {
        if (*p == ' ') {
          ++p;
          continue;
        }
        block.push_back(uint8_t(std::stoi(std::string(p, 2), nullptr, 16)));
        p += 2;
      }
      if (block.size() >= 240) break;
    }
  }
  return block;
}

void BM_DecodeLongTelegram(benchmark::State& state) {
  const std::vector<uint8_t> block = LongBlock();
  TMBusScanDecode engine;
  TVarList list;
  size_t records = 0;
  for (auto _ : state) {
    list.clear();
    engine.Decode_Data_Block(list, block);
    records = list.size();
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["records"] = double(records);
  state.counters["telegrams/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeLongTelegram);

}  // namespace

BENCHMARK_MAIN();
