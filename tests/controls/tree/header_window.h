#pragma once
// A shown string tree with a visible header of three columns, used with the
// mouse as a person does.
#include <QApplication>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "platform/ui/input_sim.h"

// A string tree of five rows under a visible header of three columns 100
// pixels wide. In the tree's window the band takes rows 0..19, the nodes start at 20.
struct HeaderWindow {
  std::unique_ptr<TWinControl> host = std::make_unique<TWinControl>(nullptr, new QWidget);
  QWidget* top = host->Handle();
  TLazyStringTree* tree;
  TLTHeader* header;
  TLazyTreeColumns* columns;
  std::vector<std::string> events;

  explicit HeaderWindow(TLTHeaderOptions extra = {}) {
    top->resize(360, 260);
    tree = new TLazyStringTree(host.get());
    tree->SetBorderStyle(bsNone);
    tree->SetBounds(0, 0, 340, 200);
    header = &tree->Header();
    columns = &header->Columns();
    for (const char* text : {"Meter", "Value", "Unit"}) {
      TLazyTreeColumn* c = columns->Add();
      c->SetText(text);
      c->SetWidth(100);
    }
    header->SetHeight(20);
    header->SetOptions(header->Options() + TLTHeaderOptions{hoVisible} + extra);
    tree->OnGetText = [](TBaseLazyTree*, PLazyNode node, TColumnIndex column, TVSTTextType,
                         std::string& text) {
      text = "row " + std::to_string(node->Index) + (column == 1 ? " with a much longer text" : "");
    };
    tree->SetRootNodeCount(5);
    tree->OnHeaderClick = [this](TLTHeader*, const TLTHeaderHitInfo& hit) {
      events.push_back("click " + std::to_string(hit.Column) + Positions(hit));
    };
    tree->OnHeaderDragged = [this](TLTHeader*, TColumnIndex column, int old) {
      events.push_back("dragged " + std::to_string(column) + " from " + std::to_string(old));
    };
    tree->OnHeaderDraggedOut = [this](TLTHeader*, TColumnIndex column, const TPoint&) {
      events.push_back("out " + std::to_string(column));
    };
    top->show();
    QApplication::setActiveWindow(top);
    tree->SetFocus();
    ProcessEvents();
  }
  static std::string Positions(const TLTHeaderHitInfo& hit) {
    std::string s;
    if (hit.HitPosition.Contains(hhiOnColumn)) s += " column";
    if (hit.HitPosition.Contains(hhiOnIcon)) s += " icon";
    if (hit.HitPosition.Contains(hhiOnCheckbox)) s += " checkbox";
    return s;
  }
  std::vector<TColumnPosition> Positions() const {
    std::vector<TColumnPosition> p;
    for (int i = 0; i < columns->Count(); ++i) p.push_back(columns->Items(i)->Position());
    return p;
  }
  // A press, moves and the release at window points, the left button held between.
  void Drag(std::vector<TPoint> points) {
    SimMouseDown(tree, mbLeft, points[0].X, points[0].Y);
    for (size_t i = 1; i < points.size(); ++i) SimMouseMove(tree, points[i].X, points[i].Y, ssLeft);
    SimMouseUp(tree, mbLeft, points.back().X, points.back().Y);
  }
};
