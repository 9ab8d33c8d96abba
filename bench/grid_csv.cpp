// SaveToCSV and LoadFromCSV of a 100000 x 20 grid against the plain floor:
// reading the same file and splitting it into fields in a loop over
// std::string_view. Each grid operation may take at most 3 times the floor;
// one run prints the three times (each the best of three) and the two ratios.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "controls/grid/exchange/grid_exchange.h"
#include "platform/core/files.h"
#include "platform/ui/application.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRows = 100000;
constexpr int kCols = 20;

std::unique_ptr<TExStringGrid> FilledGrid() {
  auto g = std::make_unique<TExStringGrid>();
  g->SetColCount(kCols);
  g->SetRowCount(kRows);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      g->SetCells(c, r, "Row " + std::to_string(r) + " col " + std::to_string(c));
  return g;
}

// The floor: the file's bytes read, cut into lines and fields (the quotes of
// each field stripped), every field touched.
size_t PlainSplit(const fs::path& file) {
  std::string bytes, error;
  if (!plat::ReadFileBytes(file, bytes, error, plat::read_limit::Table)) std::abort();
  size_t fields = 0, chars = 0;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const size_t eol = rest.find("\r\n");
    std::string_view line = rest.substr(0, eol);
    rest.remove_prefix(eol == std::string_view::npos ? rest.size() : eol + 2);
    while (!line.empty()) {
      const size_t d = line.find(',');
      std::string_view f = line.substr(0, d);
      if (f.size() >= 2 && f.front() == '"') f = f.substr(1, f.size() - 2);
      chars += f.size();
      ++fields;
      line.remove_prefix(d == std::string_view::npos ? line.size() : d + 1);
    }
  }
  return fields + chars;
}

// After a warm-up, the best of three: the machine is shared, and the other
// processes' load would otherwise decide the ratio.
template <class Prepare, class F>
double Seconds(Prepare prepare, F f) {
  double best = 1e9;
  prepare();
  f();  // warm-up
  for (int i = 0; i < 3; ++i) {
    prepare();
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

void BM_GridCsv(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / "kt52m18-bench-grid.csv";
  auto grid = FilledGrid();
  std::string error;
  for (auto _ : state) {
    const double save = Seconds([] {},
                                [&] {
                                  if (!TGridExchange(*grid).SaveToCSV(file, false, error)) std::abort();
                                });
    size_t sink = 0;
    const double plain = Seconds([] {}, [&] { sink = PlainSplit(file); });
    benchmark::DoNotOptimize(sink);
    std::unique_ptr<TExStringGrid> target;
    const double load = Seconds([&] { target = std::make_unique<TExStringGrid>(); },
                                [&] {
                                  if (!TGridExchange(*target).LoadFromCSV(file, 0, error)) std::abort();
                                });
    if (target->Cells(kCols - 1, kRows - 1) != grid->Cells(kCols - 1, kRows - 1)) std::abort();
    std::printf(
        "plain read and split %.3f s, SaveToCSV %.3f s (%.2fx), LoadFromCSV %.3f s (%.2fx); limit 3x\n",
        plain, save, save / plain, load, load / plain);
    state.counters["save_ratio"] = save / plain;
    state.counters["load_ratio"] = load / plain;
  }
  std::error_code ec;
  fs::remove(file, ec);
}
BENCHMARK(BM_GridCsv)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Freed memory stays with the process, as in a program that has run a while:
  // the figures then tell the work of the code, not the first touch of fresh
  // pages, which on a virtual machine can cost more than all the rest.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application->Initialize(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
