#pragma once
// The category panel group: collapsible captioned panels stacked from the
// top, in the order of their Top, without gaps, in a vertically scrolling
// area. A panel's Height includes its header.
#include <string>

#include "platform/ui/control.h"

class TCategoryPanel;

class TCategoryPanelGroup : public TWinControl {
 public:
  explicit TCategoryPanelGroup(TWinControl* AParent);
  QWidget* ClientHandle() const override;
  int HeaderHeight() const { return headerHeight_; }
  void SetHeaderHeight(int h);
  // The font of every panel's header.
  TFont& HeaderFont() { return headerFont_; }
  int PanelCount() const;
  // The visible and hidden panels in stacking order.
  TCategoryPanel* Panels(int i) const;

  // The vertical scroll bar: one line up or down, end of scrolling.
  int ScrollPosition() const;
  void SetScrollPosition(int v);
  int ScrollRange() const;
  bool ScrollLineUp();
  bool ScrollLineDown();
  void EndScroll() {}
  // Pixels per scroll line.
  int ScrollIncrement = 8;

  void Realign() override;

 private:
  int headerHeight_ = 24;
  TFont headerFont_;
  bool stacking_ = false;
};

class TCategoryPanel : public TWinControl {
 public:
  explicit TCategoryPanel(TCategoryPanelGroup* AGroup);
  QWidget* ClientHandle() const override;
  TCategoryPanelGroup* Group() const { return group_; }
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& s) override;
  bool Collapsed() const { return collapsed_; }
  void SetCollapsed(bool v);
  void Expand() { SetCollapsed(false); }
  void Collapse() { SetCollapsed(true); }
  // While collapsed a new height is kept for the next expansion.
  void SetBounds(int l, int t, int w, int h) override;
  int ClientHeight() const override;

  void Realign() override;

  // Platform internal.
  void PaintHeader();

 private:
  TCategoryPanelGroup* group_;
  std::string caption_;
  bool collapsed_ = false;
  int expandedHeight_ = 200;
};
