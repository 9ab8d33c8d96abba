#pragma once
// The tab widget: a page control with tab sheets.
#include <string>
#include <vector>

#include "platform/ui/control.h"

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
