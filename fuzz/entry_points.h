#pragma once
// The readers and the compile as the fuzzers and the corpus replay drive them:
// one entry per target, each taking a whole input as the file (or files) it reads.
// Every call into the program is here, so a renamed function is one edit.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kt_fuzz {

using Entry = void (*)(const uint8_t* data, size_t size);

struct Target {
  std::string Name;  // fuzzer kt_fuzz_<Name>, corpus fuzz/corpus/<Name>, dictionary fuzz/dict/<Name>.dict
  Entry Run;
};

const std::vector<Target>& Targets();
// The target of that name, or nullptr.
const Target* FindTarget(const std::string& name);

// The entries kept in fuzz/stream_entries.cpp.
void TreeStream(const uint8_t* data, size_t size);
void TreeHeader(const uint8_t* data, size_t size);
void MBusTelegram(const uint8_t* data, size_t size);
void MBusWireless(const uint8_t* data, size_t size);

// The entries kept in fuzz/family_entries.cpp.
void SclFile(const uint8_t* data, size_t size);
void FamilyFiles(const uint8_t* data, size_t size);
void MBusNetwork(const uint8_t* data, size_t size);

// The private working folder of Init, for entries that read files.
std::filesystem::path WorkFolder();

// Once per process before the first run: a headless application and a
// private working folder (removed at exit).
void Init();

// The compile input holds the three project files in this order, each ended by
// this line; a part that is missing leaves its file out of the project.
constexpr const char* kPartEnd = "\n=====\n";

}  // namespace kt_fuzz
