// Sorting 1 000 000 rows on a text column and on a number column, against
// two yardsticks on the same data: std::stable_sort of (key, row) pairs with
// the same cell comparison (the grid may take at most 2x that), and
// QTableWidget::sortItems (the grid must be faster). One run prints the
// times (each the best of two) and the ratios.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QTableWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "controls/grid/ex_string_grid.h"
#include "controls/grid/model/sort_compare.h"
#include "platform/ui/application.h"

namespace {

constexpr int kRows = 1000000;

struct Data {
  std::vector<std::string> texts, numbers;
};

Data MakeData() {
  // A fixed seed gives the same rows on every run, so times compare across runs.
  std::mt19937 rng(52);
  // Texts are 4 to 12 lowercase letters; numbers are decimal texts from -5000000 to 5000000, which
  // also fit an int for the Qt column.
  std::uniform_int_distribution<int> letter('a', 'z'), len(4, 12), num(-5000000, 5000000);
  Data d;
  d.texts.reserve(kRows);
  d.numbers.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    std::string s(size_t(len(rng)), ' ');
    for (char& ch : s) ch = char(letter(rng));
    d.texts.push_back(std::move(s));
    d.numbers.push_back(std::to_string(num(rng)));
  }
  return d;
}

template <class Prepare, class F>
double Seconds(Prepare prepare, F f) {
  double best = 1e9;
  // prepare runs untimed before each of the two timed calls, so each call sorts freshly filled,
  // unsorted input; the faster call is kept.
  for (int i = 0; i < 2; ++i) {
    prepare();
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

// The comparison the grid makes for two texts of an automatic-format column.
int CompareTexts(const std::string& a, const std::string& b) {
  switch (DetectSortStyle(a, b, false)) {
    case ssNumeric: {
      // The numeric branch works on copies, so a and b stay unchanged.
      std::string s1 = a, s2 = b;
      PrepareNumberTexts(s1, s2, "", "", false);
      return CompareNumberTexts(s1, s2, a.empty(), b.empty());
    }
    default: return CompareOrdinal(a, b);
  }
}

double FloorSort(const std::vector<std::string>& keys) {
  // Each key carries its row index, so the yardstick moves a payload as a row would.
  std::vector<std::pair<std::string, int>> pairs;
  return Seconds(
      [&] {
        pairs.clear();
        pairs.reserve(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) pairs.emplace_back(keys[i], int(i));
      },
      [&] {
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& x, const auto& y) { return CompareTexts(x.first, y.first) < 0; });
      });
}

double GridSort(TExStringGrid& g, const std::vector<std::string>& keys) {
  return Seconds(
      [&] {
        // Keys go to column 1, rows 1 to kRows; refilling before each run undoes the previous
        // sort.
        for (int r = 0; r < kRows; ++r) g.SetCells(1, r + 1, keys[size_t(r)]);
      },
      [&] { g.Sort(1, sdAscending); });
}

double QtSort(const std::vector<std::string>& keys, bool numbers) {
  QTableWidget t(kRows, 1);
  return Seconds(
      [&] {
        for (int r = 0; r < kRows; ++r) {
          // The table takes ownership of each item, and the second fill replaces the first fill's
          // items.
          auto* item = new QTableWidgetItem;
          // Numbers are stored as int, so Qt sorts them by value, not as text.
          if (numbers) item->setData(Qt::DisplayRole, std::atoi(keys[size_t(r)].c_str()));
          else item->setData(Qt::DisplayRole, QString::fromStdString(keys[size_t(r)]));
          t.setItem(r, 0, item);
        }
      },
      [&] { t.sortItems(0); });
}

void BM_GridSort(benchmark::State& state) {
  const Data d = MakeData();
  TExStringGrid g;
  g.SetColCount(2);
  g.SetRowCount(kRows + 1);
  g.SortSettings.Full = false;
  for (auto _ : state) {
    for (bool numbers : {false, true}) {
      const std::vector<std::string>& keys = numbers ? d.numbers : d.texts;
      const double floor = FloorSort(keys), grid = GridSort(g, keys), qt = QtSort(keys, numbers);
      // Every neighbouring pair of grid rows must be ascending by the same comparison, or the
      // process aborts; only the second grid run is checked.
      for (int r = 2; r <= kRows; ++r)
        if (CompareTexts(g.Cells(1, r - 1), g.Cells(1, r)) > 0) std::abort();
      const char* what = numbers ? "number" : "text";
      std::printf(
          "%s column, %d rows: std::stable_sort %.3f s, grid %.3f s (%.2fx, limit 2x), "
          "QTableWidget::sortItems %.3f s (grid/Qt %.2fx, limit below 1x)\n",
          what, kRows, floor, grid, grid / floor, qt, grid / qt);
      state.counters[std::string(what) + "_vs_stable_sort"] = grid / floor;
      state.counters[std::string(what) + "_vs_qt"] = grid / qt;
    }
  }
}
// One iteration already does six million-row sorts, each timed twice.
BENCHMARK(BM_GridSort)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A 1 GiB trim threshold keeps freed heap memory in the process between fills; blocks below 32
  // MiB come from the heap, not separate mappings.
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  // The last argument 0 keeps a QT_QPA_PLATFORM already set.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The application is set up before any benchmark, as the grid and QTableWidget need it.
  Application->Initialize(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
