// The lazy tree against Qt's QStandardItemModel: the same tree of 1 000 000
// nodes (1000 top-level nodes with 999 children each) is filled, and every
// node is visited once in display order, in the same run.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QStandardItemModel>

#include <cstdlib>
#include <memory>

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

BENCHMARK(BM_LazyTree_AddChild)->Unit(benchmark::kMillisecond)->Iterations(3);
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
