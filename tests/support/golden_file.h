#pragma once
// Expected files kept byte for byte under tests/data/: a test compares what a
// writer wrote with one of them. With KT_UPDATE_GOLDEN=1 in the environment the
// test writes the expected file instead and fails, so a changed output becomes
// the new expectation only on purpose, and only after someone has read it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/tree_paths.h"

namespace golden {

inline std::filesystem::path Path(const std::string& name) {
  return testsupport::SourceDir() / "tests" / "data" / name;
}

// Every match of each pattern replaced by "<varies>".
inline std::string Masked(std::string bytes, const std::vector<std::string>& varying, size_t& matches) {
  matches = 0;
  for (const std::string& pattern : varying) {
    const std::regex re(pattern);
    matches +=
        size_t(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), re), std::sregex_iterator()));
    bytes = std::regex_replace(bytes, re, "<varies>");
  }
  return bytes;
}

// Line `n` (from 1) of `text`, its line end shown.
inline std::string LineAt(const std::string& text, size_t n) {
  std::string line;
  size_t at = 0;
  for (size_t i = 1; i < n && at != std::string::npos; ++i) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos || at >= text.size()) return "(end of file)";
  const size_t end = text.find('\n', at);
  line = text.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
  std::string shown;
  for (char c : line)
    shown += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
  return shown;
}

}  // namespace golden

// `bytes` equals the expected file `name` (a path under tests/data/) byte for
// byte. The parts a writer cannot repeat (the time of writing) are named by
// the patterns in `varying`: they must match as often in both, and what they
// match is left out of the comparison.
inline ::testing::AssertionResult MatchesGoldenFile(const std::string& bytes, const std::string& name,
                                                    const std::vector<std::string>& varying = {}) {
  const std::filesystem::path path = golden::Path(name);
  if (const char* update = std::getenv("KT_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return ::testing::AssertionFailure()
           << "wrote " << path << ": read it, then run again without KT_UPDATE_GOLDEN";
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return ::testing::AssertionFailure() << "no expected file " << path;
  std::ostringstream expected;
  expected << in.rdbuf();
  size_t gotMatches = 0, wantMatches = 0;
  const std::string got = golden::Masked(bytes, varying, gotMatches);
  const std::string want = golden::Masked(expected.str(), varying, wantMatches);
  if (gotMatches != wantMatches)
    return ::testing::AssertionFailure()
           << "the varying parts match " << gotMatches << " times in the written file, " << wantMatches
           << " times in " << path;
  if (got == want) return ::testing::AssertionSuccess();
  const size_t at = size_t(
      std::mismatch(got.begin(), got.begin() + long(std::min(got.size(), want.size())), want.begin()).first -
      got.begin());
  const size_t line = size_t(std::count(got.begin(), got.begin() + long(at), '\n')) + 1;
  return ::testing::AssertionFailure()
         << "differs from " << path << " at line " << line << "\n  written:  " << golden::LineAt(got, line)
         << "\n  expected: " << golden::LineAt(want, line) << "\n  (" << got.size() << " bytes written, "
         << want.size() << " expected)";
}
