#pragma once
// A string tree shown in a window (off-screen) with an edit beside it that
// can take the focus away, and the places of a node's parts for the mouse.
//
// The tree (rows 18 pixels high, indent 18, margin 4):
//   A (A1, A2 (A2a)), B, C (C1, C2), D, E
// Only the top level is expanded at the start.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "controls/tree/lazy_string_tree.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/timer.h"
#include "tests/controls/tree/tree_check.h"

namespace tree_test {

class InputTree : public TLazyStringTree {
 public:
  using TLazyStringTree::TLazyStringTree;
  // What the incremental search was fed.
  std::u16string searched;
  void HandleIncrementalSearch(uint16_t CharCode) override {
    searched += char16_t(CharCode);
    TLazyStringTree::HandleIncrementalSearch(CharCode);
  }
};

struct ShownTree {
  std::unique_ptr<TWinControl> host = std::make_unique<TWinControl>(nullptr, new QWidget);
  QWidget* top = host->Handle();
  InputTree* tree;
  TEdit* edit;
  Names n;
  // The window re-creations of the set-up (the border style).
  uint32_t recreatedAtStart = 0;

  explicit ShownTree(int height = 200) {
    top->resize(320, height + 40);
    tree = new InputTree(host.get());
    // Borderless: the client area is the whole window.
    tree->SetBorderStyle(bsNone);
    tree->SetBounds(0, 0, 300, height);
    recreatedAtStart = tree->RecreateCount();
    tree->SetColor(clWhite);
    edit = new TEdit(host.get());
    edit->SetBounds(0, height + 5, 100, 24);
    tree->OnGetText = [this](TBaseLazyTree*, PLazyNode node, TColumnIndex, TVSTTextType, std::string& text) {
      text = n.Of(node) + " item";
    };
    Build();
    top->show();
    QApplication::setActiveWindow(top);
    tree->SetFocus();
    WaitExposed(tree);
  }

  void Build() {
    PLazyNode a = Add(nullptr, "A");
    Add(a, "A1");
    Add(Add(a, "A2"), "A2a");
    Add(nullptr, "B");
    PLazyNode c = Add(nullptr, "C");
    Add(c, "C1");
    Add(c, "C2");
    Add(nullptr, "D");
    Add(nullptr, "E");
  }
  PLazyNode Add(PLazyNode parent, const std::string& name) {
    PLazyNode node = tree->AddChild(parent);
    n.Add(node, name);
    return node;
  }
  PLazyNode operator[](const std::string& name) const { return n[name]; }

  // Editable, with the given editor for every node.
  void EditWith(ILTEditLink& link, uint32_t delay = 1000) {
    Options({}, {toEditable});
    tree->OnCreateEditor = [&link](TBaseLazyTree*, PLazyNode, TColumnIndex, ILTEditLink*& l) { l = &link; };
    tree->EditDelay = delay;
  }
  void Options(TLTSelectionOptions add, TLTMiscOptions misc = {}) {
    tree->TreeOptions().SetSelectionOptions(tree->TreeOptions().SelectionOptions() + add);
    tree->TreeOptions().SetMiscOptions(tree->TreeOptions().MiscOptions() + misc);
  }

  // The middle of a node's row in client coordinates.
  int RowY(PLazyNode node) {
    const TRect r = tree->GetDisplayRect(node, NoColumn, false);
    return (r.Top + r.Bottom) / 2;
  }
  // The level's indentation: the expand button lies in its last step.
  int IndentOf(PLazyNode node) { return 18 * int(tree->GetNodeLevel(node) + 1); }
  TPoint Button(PLazyNode node) { return Point(IndentOf(node) - 4, RowY(node)); }
  TPoint Label(PLazyNode node) {
    return Point(tree->GetDisplayRect(node, tree->MainColumn(), true).Left + 3, RowY(node));
  }
  // Further into the label: a second click here is no double click with one at Label.
  TPoint LabelFar(PLazyNode node) {
    return Point(tree->GetDisplayRect(node, tree->MainColumn(), true).Left + 25, RowY(node));
  }
  TPoint CheckBox(PLazyNode node) { return Point(IndentOf(node) + 4 + 6, RowY(node)); }
  TPoint RightOf(PLazyNode node) { return Point(280, RowY(node)); }
  TPoint Below() { return Point(100, tree->Height() - 3); }

  void Click(TPoint p, TShiftState shift = 0) {
    SimMouseDown(tree, mbLeft, p.X, p.Y, shift);
    SimMouseUp(tree, mbLeft, p.X, p.Y, shift);
  }
  void Key(uint16_t key, TShiftState shift = 0, char32_t ch = 0) { SimKey(tree, key, shift, ch); }

  std::string Focused() { return n.Of(tree->FocusedNode()); }
  std::string Selected() {
    std::string out;
    for (PLazyNode node : tree->GetSortedSelection(false)) out += (out.empty() ? "" : " ") + n.Of(node);
    return out;
  }
  // Moves the test's clock on by ms: the timers due tick in their order, then
  // the events they posted run.
  static void Pass(plat::FakeTimers& clock, int ms) {
    clock.Advance(ms);
    QApplication::processEvents();
  }
  // Moves the clock on in steps of 5 ms until the condition holds, for at
  // most ms of it (and of real time, for what the window system times);
  // whether it holds.
  template <typename Condition>
  static bool PassUntil(plat::FakeTimers& clock, Condition done, int ms = 10000) {
    QElapsedTimer real;
    real.start();
    for (int t = 0; !done() && (t < ms || real.elapsed() < ms); t += 5) Pass(clock, 5);
    return done();
  }
};

}  // namespace tree_test
