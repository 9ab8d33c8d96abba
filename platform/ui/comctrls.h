#pragma once
// The tab widget: a page control with tab sheets; and the tab strip that
// self-painted page controls build on.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/control.h"
#include "platform/ui/custom_control.h"

class TPageControl;

class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TPageControl* APageControl);
  ~TTabSheet() override;
  TPageControl* PageControl() const { return pageControl_; }
  // The tab's caption.
  std::string Caption() const override { return caption_; }
  void SetCaption(const std::string& s) override;
  // A sheet whose tab is hidden cannot be chosen.
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);
  int PageIndex() const;

 private:
  friend class TPageControl;
  TPageControl* pageControl_;
  std::string caption_;
  bool tabVisible_ = true;
};

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TWinControl* AParent);
  // Its sheets are freed after this object is gone: they must no longer call back.
  ~TPageControl() override;
  int PageCount() const;
  TTabSheet* Pages(int i) const;
  TTabSheet* ActivePage() const;
  // Chooses a sheet by code: OnChange does not run.
  void SetActivePage(TTabSheet* sheet);
  int ActivePageIndex() const;
  void SetActivePageIndex(int i);
  // Runs when the user chooses another tab.
  TNotifyEvent OnChange;

  // Platform internal.
  void AddSheet(TTabSheet* sheet);
  void RemoveSheet(TTabSheet* sheet);
  void UpdateTab(TTabSheet* sheet);

 private:
  std::vector<TTabSheet*> sheets_;
};

// ---- the tab strip under self-painted page controls --------------------------

enum TTabPosition { tpTop, tpBottom, tpLeft, tpRight };
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// A tab control: tab items (text and an object each), the tab index, the
// rectangles the items take by their text, the image size and the tab
// position, hit testing, and the change protocol of a click on a tab
// (CanChange, then the new index, then Change). It paints plain tabs; an
// owner-drawing subclass paints over them.
class TCustomTabControl : public TCustomControl {
 public:
  explicit TCustomTabControl(TWinControl* AParent = nullptr);

  int TabCount() const { return int(items_.size()); }
  void InsertTab(int index, const std::string& text, TObject* object);
  void DeleteTab(int index);
  void MoveTab(int from, int to);
  std::string TabText(int index) const { return items_.at(size_t(index)).text; }
  void SetTabText(int index, const std::string& text);
  TObject* TabObject(int index) const { return items_.at(size_t(index)).object; }
  int IndexOfTabObject(const TObject* object) const;

  // -1: none. Setting it by code runs no event.
  int TabIndex() const { return tabIndex_; }
  void SetTabIndex(int index);

  TTabPosition TabPosition() const { return position_; }
  virtual void SetTabPosition(TTabPosition p);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool v);
  // 0: from the text.
  int TabHeight() const { return tabHeight_; }
  void SetTabHeight(int v);
  int TabWidth() const { return tabWidth_; }
  void SetTabWidth(int v);
  // The size of the image list handed to the strip: its width lengthens top
  // and bottom tabs, its height left and right tabs.
  TSize ImageSize() const { return imageSize_; }
  void SetImageSize(int w, int h);
  // Kept for the layouts that set them; the strip lays tabs out alike.
  bool HotTrack = false, RaggedRight = false, ScrollOpposite = false;

  // The item's rectangle (Right and Bottom just outside); empty for a bad index.
  TRect TabRect(int index) const;
  // The item under a client point, or -1.
  int IndexOfTabAt(int x, int y) const;
  // The area left for the pages.
  TRect DisplayRect() const;
  // The edge of the strip on the page's side (see DisplayRect).
  int TabExtent() const;
  // Single-line top and bottom tabs longer than the strip get two arrow
  // buttons at its end: each press moves the tabs by one, and the chosen tab
  // is moved into view. The first shown tab (the ones before it lie left of
  // the strip) and the arrows' buttons (empty without arrows).
  bool ScrollArrowsShown() const { return arrows_; }
  TRect ScrollArrowRect(bool Right) const;
  int FirstShownTab() const { return first_; }
  void SetFirstShownTab(int index);

  TTabChangingEvent OnChanging;
  TNotifyEvent OnChange;

  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void Resize() override;
  void FontChanged() override;

 protected:
  // Asked before a click changes the tab (OnChanging); false keeps it.
  virtual bool CanChange();
  // After a click changed the tab (OnChange).
  virtual void Change();
  // After the tab rectangles changed.
  virtual void TabsChanged() { Invalidate(); }
  // The plain tabs and page frame on a canvas.
  void PaintPlainTabs(TCanvas& c);
  // The scroll arrows over the strip's end (after the tabs).
  void PaintScrollArrows(TCanvas& c);

 private:
  struct Item {
    std::string text;
    TObject* object;
  };
  void Layout();
  std::vector<Item> items_;
  std::vector<TRect> rects_;
  int tabIndex_ = -1;
  TTabPosition position_ = tpTop;
  bool multiLine_ = false;
  int tabHeight_ = 0, tabWidth_ = 0;
  TSize imageSize_;
  int extent_ = 2;
  bool arrows_ = false;
  int first_ = 0, lastFirst_ = 0;
  void ScrollTabIntoView(int index);
};
