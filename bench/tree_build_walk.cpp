// The lazy tree against Qt's QStandardItemModel: the same tree of 1 000 000
// nodes (1000 top-level nodes with 999 children each) is filled, and every
// node is visited once in display order, in the same run.
// BM_LazyTree_Flat: one parent with 100 000, 300 000 and 1 000 000 children
// (a long flat list) is filled, expanded (which sorts the children, as
// auto-sort does) and sorted the other way. Goal: each grows at most as
// N log N (3.6x from 300 000 to 1 000 000); it prints the times, the growth
// and, for 1 000 000, the sort against the same nodes as 1000 x 1000.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QStandardItemModel>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controls/tree/lazy_tree.h"

namespace {

constexpr int kTop = 1000;
constexpr int kChildren = 999;

// Freeing the previous run's tree is not part of the comparison.
template <typename T>
void FreeUntimed(benchmark::State& state, std::unique_ptr<T>& kept) {
  if (!kept) return;
  state.PauseTiming();
  kept.reset();
  state.ResumeTiming();
}

void BM_LazyTree_AddChild(benchmark::State& state) {
  std::unique_ptr<TBaseLazyTree> kept;
  for (auto _ : state) {
    FreeUntimed(state, kept);
    kept = std::make_unique<TBaseLazyTree>(nullptr);
    TBaseLazyTree& tree = *kept;
    tree.BeginUpdate();
    for (int i = 0; i < kTop; ++i) {
      PLazyNode top = tree.AddChild(nullptr);
      for (int j = 0; j < kChildren; ++j) tree.AddChild(top);
      tree.SetExpanded(top, true);
    }
    tree.EndUpdate();
    size_t visited = 0;
    for (PLazyNode n = tree.GetFirstVisible(); n; n = tree.GetNextVisible(n)) ++visited;
    if (visited != size_t(kTop) * (kChildren + 1)) state.SkipWithError("wrong node count");
    benchmark::DoNotOptimize(visited);
  }
}

void BM_LazyTree_ChildCount(benchmark::State& state) {
  std::unique_ptr<TBaseLazyTree> kept;
  for (auto _ : state) {
    FreeUntimed(state, kept);
    kept = std::make_unique<TBaseLazyTree>(nullptr);
    TBaseLazyTree& tree = *kept;
    tree.BeginUpdate();
    tree.SetRootNodeCount(kTop);
    for (PLazyNode top = tree.GetFirstNoInit(); top; top = top->NextSibling) {
      tree.SetChildCount(top, kChildren);
      tree.SetExpanded(top, true);
    }
    tree.EndUpdate();
    size_t visited = 0;
    for (PLazyNode n = tree.GetFirstVisibleNoInit(); n; n = tree.GetNextVisibleNoInit(n)) ++visited;
    if (visited != size_t(kTop) * (kChildren + 1)) state.SkipWithError("wrong node count");
    benchmark::DoNotOptimize(visited);
  }
}

// Pre-order walk over every row, as a view with all rows expanded shows them.
size_t Walk(const QStandardItemModel& model, const QModelIndex& parent) {
  size_t n = 0;
  const int rows = model.rowCount(parent);
  for (int r = 0; r < rows; ++r) {
    const QModelIndex i = model.index(r, 0, parent);
    n += 1 + Walk(model, i);
  }
  return n;
}

void BM_QStandardItemModel(benchmark::State& state) {
  std::unique_ptr<QStandardItemModel> kept;
  for (auto _ : state) {
    FreeUntimed(state, kept);
    kept = std::make_unique<QStandardItemModel>();
    QStandardItemModel& model = *kept;
    QStandardItem* root = model.invisibleRootItem();
    for (int i = 0; i < kTop; ++i) {
      auto* top = new QStandardItem();
      for (int j = 0; j < kChildren; ++j) top->appendRow(new QStandardItem());
      root->appendRow(top);
    }
    const size_t visited = Walk(model, QModelIndex());
    if (visited != size_t(kTop) * (kChildren + 1)) state.SkipWithError("wrong node count");
    benchmark::DoNotOptimize(visited);
  }
}

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Nodes under `parents` parents (nullptr: the root's children), each keyed
// by a scrambled number in its user data, compared by that key.
void FillKeyed(TBaseLazyTree& tree, int parents, int children) {
  tree.SetNodeDataSize(sizeof(uint32_t));
  tree.BeginUpdate();
  uint32_t k = 0;
  for (int i = 0; i < parents; ++i) {
    PLazyNode parent = tree.AddChild(nullptr);
    for (int j = 0; j < children; ++j) *tree.GetNodeData<uint32_t>(tree.AddChild(parent)) = k++ * 7919u % 1000003u;
  }
  tree.EndUpdate();
  tree.OnCompareNodes = [](TBaseLazyTree* t, PLazyNode a, PLazyNode b, TColumnIndex, int& result) {
    const uint32_t x = *t->GetNodeData<uint32_t>(a), y = *t->GetNodeData<uint32_t>(b);
    result = x < y ? -1 : x > y ? 1 : 0;
  };
}

struct FlatTimes {
  double fill = 0, expand = 0, sort = 0;
};

FlatTimes MeasureFlat(int n) {
  FlatTimes t;
  auto t0 = Clock::now();
  auto tree = std::make_unique<TBaseLazyTree>(nullptr);
  FillKeyed(*tree, 1, n);
  t.fill = Since(t0);
  PLazyNode parent = tree->GetFirstNoInit();
  t0 = Clock::now();
  tree->SetExpanded(parent, true);
  t.expand = Since(t0);
  t0 = Clock::now();
  tree->SortTree(0, sdDescending);
  t.sort = Since(t0);
  size_t visited = 0;
  uint32_t last = ~0u;
  for (PLazyNode c = parent->FirstChild; c; c = c->NextSibling, ++visited) {
    const uint32_t key = *tree->GetNodeData<uint32_t>(c);
    if (key > last) std::abort();
    last = key;
  }
  if (visited != size_t(n) || tree->VisibleCount() != uint32_t(n) + 1) std::abort();
  return t;
}

// The same sorts of 1 000 000 nodes as 1000 parents of 1000 children.
double SortDeep() {
  TBaseLazyTree tree(nullptr);
  FillKeyed(tree, 1000, 1000);
  // expanded, as the flat parent is: auto-sort leaves collapsed nodes to their expansion
  tree.BeginUpdate();
  for (PLazyNode parent = tree.GetFirstNoInit(); parent; parent = parent->NextSibling) tree.SetExpanded(parent, true);
  tree.EndUpdate();
  tree.SortTree(0, sdAscending);
  const auto t0 = Clock::now();
  tree.SortTree(0, sdDescending);
  return Since(t0);
}

void BM_LazyTree_Flat(benchmark::State& state) {
  for (auto _ : state) {
    const int sizes[] = {100000, 300000, 1000000};
    std::vector<FlatTimes> all;
    for (int n : sizes) {
      const FlatTimes t = MeasureFlat(n);
      all.push_back(t);
      std::printf("%7d children of one parent: fill %.3f s, expand %.3f s, sort %.3f s\n", n, t.fill, t.expand,
                  t.sort);
    }
    for (size_t i = 1; i < all.size(); ++i) {
      const double n0 = sizes[i - 1], n1 = sizes[i];
      const double nlogn = n1 * std::log(n1) / (n0 * std::log(n0));
      std::printf("%d -> %d: fill grows %.1fx, expand %.1fx, sort %.1fx (goal at most N log N: %.1fx)\n",
                  sizes[i - 1], sizes[i], all[i].fill / all[i - 1].fill, all[i].expand / all[i - 1].expand,
                  all[i].sort / all[i - 1].sort, nlogn);
      const std::string k = std::to_string(sizes[i] / 1000) + "k_";
      state.counters[k + "expand_growth"] = all[i].expand / all[i - 1].expand;
      state.counters[k + "sort_growth"] = all[i].sort / all[i - 1].sort;
    }
    const double deep = SortDeep();
    std::printf("sort of 1 000 000 nodes: flat %.3f s, 1000 x 1000 %.3f s: %.1fx\n", all.back().sort, deep,
                all.back().sort / deep);
    state.counters["flat_vs_deep_sort"] = all.back().sort / deep;
  }
}

BENCHMARK(BM_LazyTree_AddChild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LazyTree_Flat)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LazyTree_ChildCount)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_QStandardItemModel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // One untimed fill of each kind first, so that no run pays for the
  // process's first touch of the memory.
  {
    TBaseLazyTree tree(nullptr);
    tree.SetRootNodeCount(kTop * (kChildren + 1));
    QStandardItemModel model;
    for (int i = 0; i < kTop * (kChildren + 1); ++i)
      model.invisibleRootItem()->appendRow(new QStandardItem());
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
