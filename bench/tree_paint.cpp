// One screen of an expanded string tree of 1 000 000 nodes (1 000 top-level
// nodes with 999 children each), scrolled to the middle, painted off-screen;
// beside it QTreeView on a QStandardItemModel of the same shape, in the same run.
// BM_PaintRatio paints both in turns and prints the ratio. Goal: at most 1x.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>
#include <QStandardItemModel>
#include <QTreeView>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "bench/in_turns.h"
#include "controls/tree/lazy_string_tree.h"

namespace {

// 1 000 roots with 999 children each gives 1 000 + 999 000 = 1 000 000 nodes in both trees.
constexpr int kTop = 1000;
constexpr int kChildren = 999;
// Both paint targets share this size, so each run paints the same screen area.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Built on the first call and kept until exit; every benchmark shares it, so setup and expansion
// stay out of the timed loops.
TLazyStringTree& Tree() {
  static std::unique_ptr<TLazyStringTree> tree = [] {
    auto t = std::make_unique<TLazyStringTree>(nullptr);
    t->SetBounds(0, 0, kWidth, kHeight);
    // Only root nodes (null parent) get children, so the tree stops at level 1.
    t->OnInitNode = [](TBaseLazyTree*, PLazyNode parent, PLazyNode, TLazyNodeInitStates& states) {
      if (!parent) states.Include(ivsHasChildren);
    };
    t->OnInitChildren = [](TBaseLazyTree*, PLazyNode, uint32_t& count) { count = kChildren; };
    t->OnGetText = [](TBaseLazyTree* sender, PLazyNode node, TColumnIndex, TVSTTextType type,
                      std::string& text) {
      // Only normal text is supplied, as "Node <level>.<index>", the same form as the labels on
      // the Qt side.
      if (type == ttNormal)
        text = "Node " + std::to_string(sender->GetNodeLevel(node)) + "." + std::to_string(node->Index);
    };
    t->SetRootNodeCount(kTop);
    t->FullExpand();
    // A negative offset of half the vertical range scrolls the view to the middle of the expanded
    // tree.
    t->SetOffsetY(-int(t->RangeY() / 2));
    // The position cache comes from the worker through the event loop.
    for (int i = 0; i < 20000 && !t->TreeStates().Contains(tsUseCache); ++i) {
      t->GetNodeAt(0, 0);
      QApplication::processEvents();
      if (!t->TreeStates().Contains(tsUseCache)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return t;
  }();
  return *tree;
}

QTreeView& View() {
  // The model is kept in a static of its own because the view does not take ownership of it.
  static std::unique_ptr<QStandardItemModel> model;
  static std::unique_ptr<QTreeView> view = [] {
    model = std::make_unique<QStandardItemModel>();
    QStandardItem* root = model->invisibleRootItem();
    for (int i = 0; i < kTop; ++i) {
      auto* item = new QStandardItem(QString("Node 0.%1").arg(i));
      QList<QStandardItem*> children;
      children.reserve(kChildren);
      for (int j = 0; j < kChildren; ++j) children.append(new QStandardItem(QString("Node 1.%1").arg(j)));
      item->appendRows(children);
      root->appendRow(item);
    }
    auto v = std::make_unique<QTreeView>();
    v->setHeaderHidden(true);
    // This lets the view take every row's height from one row instead of measuring each row.
    v->setUniformRowHeights(true);
    v->setModel(model.get());
    v->resize(kWidth, kHeight);
    v->expandAll();
    // Top-level row 500 comes after 500 × 1 000 = 500 000 rows, which puts the top of the screen
    // at the middle, as on the lazy side.
    v->scrollTo(model->index(kTop / 2, 0), QAbstractItemView::PositionAtTop);
    return v;
  }();
  return *view;
}

void BM_LazyStringTree_PaintScreen(benchmark::State& state) {
  TLazyStringTree& tree = Tree();
  TBitmap bmp;
  for (auto _ : state) {
    tree.PaintTo(bmp);
    // Passing a pixel through DoNotOptimize keeps the paint from being discarded as unused work.
    benchmark::DoNotOptimize(bmp.Pixel(10, 10));
  }
}

void BM_QTreeView_PaintScreen(benchmark::State& state) {
  QTreeView& view = View();
  QImage img(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    view.render(&img);
    benchmark::DoNotOptimize(img.pixel(10, 10));
  }
}

constexpr double kGoal = 1.0;

void BM_PaintRatio(benchmark::State& state) {
  TLazyStringTree& tree = Tree();
  QTreeView& view = View();
  TBitmap bmp;
  QImage img(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // The returned times are in seconds; the printout multiplies them by 1000 to get ms.
    const auto [ours, qt] = BestInTurns([&] { tree.PaintTo(bmp); }, [&] { view.render(&img); });
    // A ratio below 1 means the lazy tree was faster. For example, 4 ms against 5 ms gives 0.80.
    state.counters["ratio"] = ours / qt;
    std::printf("one screen of the tree: %.2f ms, QTreeView %.2f ms: %.2fx (goal at most %.1fx)\n", 1000 * ours,
                1000 * qt, ours / qt, kGoal);
  }
}

BENCHMARK(BM_LazyStringTree_PaintScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QTreeView_PaintScreen)->Unit(benchmark::kMillisecond);
// This runs one iteration: one comparison and one printed line per run.
BENCHMARK(BM_PaintRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Defaults to the offscreen platform so no display is needed; an existing setting wins. It must
  // be set before QApplication is constructed.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
