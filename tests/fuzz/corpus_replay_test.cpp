// Every file of the fuzzers' corpora goes through its fuzzer's entry, so the
// inputs that once found a fault keep being tried by the ordinary build.
#include "fuzz/entry_points.h"

#include "controls/grid/exchange/grid_exchange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/tree_paths.h"

namespace kt_fuzz {
void PrintTo(const Target& t, std::ostream* os) { *os << t.Name; }
}  // namespace kt_fuzz

namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = testsupport::SourceDir() / "fuzz";

class CorpusReplay : public ::testing::TestWithParam<kt_fuzz::Target> {
 protected:
  static void SetUpTestSuite() { kt_fuzz::Init(); }
};

TEST_P(CorpusReplay, EveryCorpusFileRunsThrough) {
  const kt_fuzz::Target& target = GetParam();
  EXPECT_TRUE(fs::is_regular_file(kFuzzDir / "dict" / (target.Name + ".dict"))) << target.Name;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(kFuzzDir / "corpus" / target.Name))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty()) << "no corpus for " << target.Name;
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.string());
    std::ifstream in(f, std::ios::binary);
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    target.Run(reinterpret_cast<const uint8_t*>(data.data()), data.size());
  }
}

// The office target hands the table control a reader child's answer in place
// of the child: the corpus's .xls and Access files, which once crashed or
// hung the libraries in that child, still go through the child here.
TEST(CorpusReplayOffice, XlsAndAccessFilesGoThroughTheReadersChild) {
  kt_fuzz::Init();
  size_t tried = 0;
  for (const auto& e : fs::directory_iterator(kFuzzDir / "corpus" / "office_files")) {
    const fs::path& f = e.path();
    if (f.extension() != ".xls" && f.extension() != ".mdb") continue;
    SCOPED_TRACE(f.string());
    ++tried;
    TExStringGrid g;
    std::string error;
    const bool read = f.extension() == ".xls" ? TGridExchange(g).LoadFromXLS(f, error)
                                              : TGridExchange(g).LoadFromMDBTable(f, "Meters", error);
    EXPECT_TRUE(read || !error.empty());
  }
  EXPECT_GE(tried, 3u);
}

INSTANTIATE_TEST_SUITE_P(Fuzzers, CorpusReplay, ::testing::ValuesIn(kt_fuzz::Targets()),
                         [](const auto& info) { return info.param.Name; });

}  // namespace
