// The table control's filter on 10 000, 100 000 and 1 000 000 rows of 10
// columns: one condition that hides every other row, switched on and off.
// Yardstick: std::sort of the same rows' (text, row) pairs of the filtered
// column. Goals: filtering and unfiltering grow as N log N at most (about
// 12x from 100 000 to 1 000 000 rows) and take at most 2x that sort.
// One run prints each time (the best of three, of two at 1 000 000) and
// the ratios.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "platform/ui/application.h"

namespace {

constexpr int kCols = 10;
constexpr double kSortGoal = 2.0;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Column 1 holds a word that starts with "k" in every other row (shuffled,
// so the hidden rows are scattered); the other columns short texts.
std::vector<std::string> Keys(int rows) {
  std::mt19937 rng(83);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::vector<std::string> keys(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    std::string s(8, ' ');
    for (char& ch : s) ch = char(letter(rng));
    s[0] = r % 2 ? 'k' : 'x';
    keys[size_t(r)] = std::move(s);
  }
  std::shuffle(keys.begin(), keys.end(), rng);
  return keys;
}

void Fill(TExStringGrid& g, const std::vector<std::string>& keys) {
  const int rows = int(keys.size());
  g.SetColCount(kCols);
  g.SetRowCount(rows + 1);
  g.SetFixedRows(1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kCols; ++c)
      g.SetCells(c, r + 1, c == 1 ? keys[size_t(r)] : "r" + std::to_string(r) + "c" + std::to_string(c));
}

struct Times {
  double filter = 1e9, unfilter = 1e9, sort = 1e9;
};

Times Measure(int rows, int runs) {
  const std::vector<std::string> keys = Keys(rows);
  const int kept = int(std::count_if(keys.begin(), keys.end(), [](const std::string& k) { return k[0] == 'k'; }));
  Times t;
  for (int i = 0; i < runs; ++i) {
    std::vector<std::pair<std::string, int>> pairs;
    pairs.reserve(keys.size());
    for (int r = 0; r < rows; ++r) pairs.emplace_back(keys[size_t(r)], r);
    auto t0 = Clock::now();
    std::sort(pairs.begin(), pairs.end());
    t.sort = std::min(t.sort, Since(t0));
  }
  TExStringGrid g;
  g.SetBounds(0, 0, 1024, 768);
  Fill(g, keys);
  TFilterData& f = g.Filter.Add();
  f.Column = 1;
  f.Condition = "k*";
  for (int i = 0; i < runs; ++i) {
    auto t0 = Clock::now();
    g.SetFilterActive(true);
    t.filter = std::min(t.filter, Since(t0));
    if (g.RowCount() != kept + 1) std::abort();
    t0 = Clock::now();
    g.SetFilterActive(false);
    t.unfilter = std::min(t.unfilter, Since(t0));
    if (g.RowCount() != rows + 1 || g.Cells(1, rows / 2 + 1) != keys[size_t(rows / 2)]) std::abort();
  }
  return t;
}

void BM_GridFilter(benchmark::State& state) {
  for (auto _ : state) {
    const int sizes[] = {10000, 100000, 1000000};
    // KT_BENCH_MAX_ROWS stops early (a quadratic filter would take hours at the top size).
    const char* cap = std::getenv("KT_BENCH_MAX_ROWS");
    const int maxRows = cap ? std::atoi(cap) : sizes[2];
    std::vector<Times> all;
    for (int rows : sizes) {
      if (rows > maxRows) break;
      const Times t = Measure(rows, rows >= 1000000 ? 2 : 3);
      all.push_back(t);
      std::printf("%7d rows: filter %.3f s, unfilter %.3f s, std::sort %.3f s; filter/sort %.2fx, "
                  "unfilter/sort %.2fx (goal at most %.0fx)\n",
                  rows, t.filter, t.unfilter, t.sort, t.filter / t.sort, t.unfilter / t.sort, kSortGoal);
      const std::string n = std::to_string(rows / 1000) + "k_";
      state.counters[n + "filter_vs_sort"] = t.filter / t.sort;
      state.counters[n + "unfilter_vs_sort"] = t.unfilter / t.sort;
    }
    for (size_t i = 1; i < all.size(); ++i) {
      const double n0 = sizes[i - 1], n1 = sizes[i];
      const double nlogn = n1 * std::log(n1) / (n0 * std::log(n0));
      std::printf("%d -> %d rows: filter grows %.1fx, unfilter %.1fx, std::sort %.1fx "
                  "(goal at most N log N: %.1fx; N squared would be %.0fx)\n",
                  sizes[i - 1], sizes[i], all[i].filter / all[i - 1].filter, all[i].unfilter / all[i - 1].unfilter,
                  all[i].sort / all[i - 1].sort, nlogn, (n1 / n0) * (n1 / n0));
    }
    if (all.size() == 3) {
      state.counters["filter_growth_1M"] = all[2].filter / all[1].filter;
      state.counters["unfilter_growth_1M"] = all[2].unfilter / all[1].unfilter;
    }
  }
}
BENCHMARK(BM_GridFilter)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application->Initialize(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
