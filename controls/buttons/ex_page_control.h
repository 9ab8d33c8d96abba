#pragma once
// TExPageControl: a page control that paints its own tabs (on any side, in a
// classic or a flat look, with per-tab colours and gradients, hover colours,
// background pictures, images, close buttons, an active-tab font and rotated
// captions on side tabs) over the platform's tab strip. Its pages are
// TExTabSheet controls; the strip holds one tab item per page whose tab shows.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "controls/buttons/page_drawing.h"
#include "controls/buttons/tab_margin.h"
#include "platform/gfx/image_list.h"
#include "platform/ui/comctrls.h"

class TExPageControl;

enum TTabStyle { tsClassic, tsDotNet };

// The list error of a bad page index.
class EListError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

using TCanCloseEvent = std::function<void(TObject* Sender, bool& CanClose)>;
using TCanChangeEvent = std::function<void(TObject* Sender, int FromPage, bool& AllowChange, int ToPage)>;
using TDrawTabEvent = std::function<void(TObject* Sender, int TabIndex, const TRect& Rect, bool Active)>;
using TTabGetImageEvent = std::function<void(TObject* Sender, int TabIndex, int& ImageIndex)>;

class TExTabSheet : public TCustomControl {
 public:
  // Placed in AParent; a page control as parent takes it as a page.
  explicit TExTabSheet(TWinControl* AParent = nullptr);
  ~TExTabSheet() override;

  TExPageControl* ExPageControl() const { return FExPageControl; }
  // Attaches to a page control (leaving the old one), or detaches with null.
  void SetExPageControl(TExPageControl* pc);
  // Index in the control's Pages, -1 when detached.
  int PageIndex() const;
  void SetPageIndex(int index);
  // Index among the showing tabs, -1 when its tab is not showing.
  int TabIndex() const;

  void SetCaption(const std::string& s) override;
  TColor ColorTo() const { return FColorTo; }
  void SetColorTo(TColor c);
  bool Highlighted() const { return FHighlighted; }
  void SetHighlighted(bool v);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int i);
  bool ShowClose() const { return FShowClose; }
  void SetShowClose(bool v);
  TColor TabColor() const { return FTabColor; }
  void SetTabColor(TColor c);
  TColor TabColorTo() const { return FTabColorTo; }
  void SetTabColorTo(TColor c);
  bool TabEnable() const { return FTabEnable; }
  // Raises when it would disable the active page.
  void SetTabEnable(bool v);
  TGradientDirection TabGradientDirection() const { return FTabGradientDirection; }
  void SetTabGradientDirection(TGradientDirection d);
  TGradientDirection HoverGradientDirection() const { return FHoverGradientDirection; }
  void SetHoverGradientDirection(TGradientDirection d);
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool v);
  TColor TextColor() const { return FTextColor; }
  void SetTextColor(TColor c);
  // The text the tab item carries (it sizes the tab).
  const std::string& TabCaption() const { return FTabCaption; }

  TNotifyEvent OnHide, OnShow, OnClose;
  TCanCloseEvent OnCanClose;

  void Paint() override;
  void SetVisible(bool v) override;

 private:
  friend class TExPageControl;
  void UpdateTabCaption();
  std::string FTabCaption;
  TColor FTextColor = 0;
  TColor FTabColor = clNone;
  TColor FTabColorTo = clNone;
  bool FShowClose = false;
  TGradientDirection FTabGradientDirection = gdVertical;
  TGradientDirection FHoverGradientDirection = gdVertical;
  int FImageIndex = -1;
  int FImageIndexDummy = 0;
  TExPageControl* FExPageControl = nullptr;
  bool FTabVisible = true;
  bool FTabShowing = false;
  bool FHighlighted = false;
  bool FTabEnable = true;
  TColor FColorTo = clNone;
  // The control whose closed-tab list holds this sheet, if any.
  TExPageControl* FClosedIn = nullptr;
  // The control docked on this sheet, if any.
  TControl* FDockClient = nullptr;
};

class TExPageControl : public TCustomTabControl {
 public:
  explicit TExPageControl(TWinControl* AParent = nullptr);
  ~TExPageControl() override;

  int PageCount() const { return int(FPages.size()); }
  TExTabSheet* Pages(int i) const { return FPages.at(size_t(i)); }
  TExTabSheet* ActivePage() const { return FActivePage; }
  // A sheet of another control is ignored; null leaves no active page.
  void SetActivePage(TExTabSheet* page);
  int ActivePageIndex() const;
  // An index outside the pages clears the active page.
  void SetActivePageIndex(int i);

  // The next page after `current` in page order, wrapping around (without
  // one: from the last page going forward, the first going backward); with
  // CheckTabVisible only pages whose tab is visible. Null when none qualifies.
  TExTabSheet* FindNextPage(TExTabSheet* current, bool GoForward, bool CheckTabVisible) const;
  // Moves to the next page with a visible tab when there is one other than
  // the active page and the change is allowed.
  void SelectNextPage(bool GoForward);
  // Attaches the sheet closed under that component name again; true when found.
  bool OpenClosedTab(const std::string& name);
  // Attaches every closed sheet again; they stay in the closed list.
  void OpenAllClosedTabs();
  const std::vector<std::pair<std::string, TExTabSheet*>>& ClosedTabList() const { return FClosedTabList; }
  // The sheets in page order.
  void GetChildren(const std::function<void(TComponent*)>& proc) const;
  // After the properties were set: highlights, margins, the loaded mark.
  void Loaded();

  TFont& ActiveFont() { return FActiveFont; }
  void SetActiveFont(const TFont& f) { FActiveFont.Assign(f); }
  TColor ActiveColor() const { return FActiveColor; }
  void SetActiveColor(TColor c) { SetColorProp(FActiveColor, c); }
  TColor ActiveColorTo() const { return FActiveColorTo; }
  void SetActiveColorTo(TColor c) { SetColorProp(FActiveColorTo, c); }
  const TBitmap& CloseGlyph() const { return FCloseGlyph; }
  void SetCloseGlyph(const TBitmap& b);
  TColor DefaultTabColor() const { return FDefaultTabColor; }
  void SetDefaultTabColor(TColor c);
  TColor DefaultTabColorTo() const { return FDefaultTabColorTo; }
  void SetDefaultTabColorTo(TColor c);
  TColor DefaultTextColor() const { return FDefaultTextColor; }
  void SetDefaultTextColor(TColor c);
  bool FreeOnClose() const { return FFreeOnClose; }
  void SetFreeOnClose(bool v) { FFreeOnClose = v; }
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* images);
  int LowerActive() const { return FLowerActive; }
  void SetLowerActive(int v);
  bool RoundEdges() const { return FRoundEdges; }
  void SetRoundEdges(bool v);
  bool ShowFocus() const { return FShowFocus; }
  void SetShowFocus(bool v);
  const TBitmap& TabBackGround() const { return FTabBackGround; }
  void SetTabBackGround(const TBitmap& b);
  const TBitmap& TabBackGroundActive() const { return FTabBackGroundActive; }
  void SetTabBackGroundActive(const TBitmap& b);
  TColor TabBackGroundColor() const { return FTabBackGroundColor; }
  void SetTabBackGroundColor(TColor c) { SetColorProp(FTabBackGroundColor, c); }
  bool TabBorder3D() const { return FTabBorder3D; }
  void SetTabBorder3D(bool v);
  TColor TabBorderColor() const { return FTabBorderColor; }
  void SetTabBorderColor(TColor c) { SetColorProp(FTabBorderColor, c); }
  TColor TabHoverBorder() const { return FTabHoverBorder; }
  void SetTabHoverBorder(TColor c) { SetColorProp(FTabHoverBorder, c); }
  TColor TabHoverColor() const { return FTabHoverColor; }
  void SetTabHoverColor(TColor c) { SetColorProp(FTabHoverColor, c); }
  TColor TabHoverColorTo() const { return FTabHoverColorTo; }
  void SetTabHoverColorTo(TColor c) { SetColorProp(FTabHoverColorTo, c); }
  TTabMargin& TabMargin() { return FTabMargin; }
  void SetTabMargin(const TTabMargin& m) { FTabMargin.Assign(m); }
  int TabOverlap() const { return FTabOverlap; }
  void SetTabOverlap(int v);
  void SetTabPosition(TTabPosition p) override;
  bool TabSheet3D() const { return FTabSheet3D; }
  void SetTabSheet3D(bool v);
  TColor TabSheetBorderColor() const { return FTabSheetBorderColor; }
  void SetTabSheetBorderColor(TColor c) { SetColorProp(FTabSheetBorderColor, c); }
  bool TabSplitLine() const { return FTabSplitLine; }
  // Raises when set while the style is tsDotNet.
  void SetTabSplitLine(bool v);
  TTabStyle TabStyle() const { return FTabStyle; }
  void SetTabStyle(TTabStyle s);
  std::string Version() const { return "1.4.0.0"; }
  void SetVersion(const std::string&) {}
  static constexpr int VersionNr() { return 0x01040000; }

  // Docking. With DockSite on, DockClient gives a control a sheet of its own
  // that it fills: the sheet's caption is the control's caption up to its
  // first line break, its tab shows while the control is visible, and it
  // becomes the active page when the control is visible; later changes of
  // the caption and the visibility follow onto the tab. A double click on
  // the tab floats the control (UndockClient without a new parent); the tab
  // dragged by the left button and let go over another dock site docks the
  // control there, let go elsewhere outside this control floats it there.
  bool DockSite = false;
  TExTabSheet* DockClient(TControl* Control);
  // Takes a docked control off its sheet into NewParent (null: a window of
  // its own); the emptied sheet goes after the next page became active.
  void UndockClient(TControl* Control, TWinControl* NewParent = nullptr);
  // The sheet a control is docked on, or null.
  TExTabSheet* DockSheetOf(const TControl* Control) const;
  void DblClick() override;

  // Page index of the tab under the mouse (-1: none).
  int HoverTab() const { return FHoverTab; }
  // The close button's rectangle on a tab (12 by 11 pixels).
  TRect CloseButtonRect(int tabIndex) const;

  TCanChangeEvent OnCanChange;
  TDrawTabEvent OnDrawTab;
  // Asked for each tab's image as it is painted (starting from the sheet's ImageIndex).
  TTabGetImageEvent OnGetImageIndex;

  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseLeave() override;
  bool DialogKey(uint16_t key, TShiftState shift) override;

 protected:
  bool CanChange() override;
  void Change() override;
  void TabsChanged() override;

 private:
  friend class TExTabSheet;
  enum TCloseState { csNormal, csHot, csPressed };
  // Sheets joining and leaving.
  void InsertPage(TExTabSheet* page);
  void RemovePage(TExTabSheet* page);
  void ShowTab(TExTabSheet* page, bool show);
  void MovePage(TExTabSheet* page, int index);
  // The tab index follows the active page.
  void SyncTabIndex();
  void SwitchToPage(TExTabSheet* page, bool evenDisabled);
  void CloseTab(TExTabSheet* page);
  // The item text of a page, widened while it is the active one.
  void UpdateTabItem(TExTabSheet* page);
  void UpdateTabMargins();
  TExTabSheet* TabPage(int tabIndex) const;
  void SetColorProp(TColor& field, TColor c);
  TColor ParentColor() const;

  // Painting, in page_tabs_painting.cpp.
  void PaintAllTabs(TCanvas& c);
  void PaintTab(TCanvas& c, int tabIndex, int E, int F, bool splitDrawn, bool withBackGround);
  void PaintTabContent(TCanvas& c, int tabIndex, const TRect& painted, bool withActivePicture);
  void DrawCloseButton(TCanvas& c, const TRect& r, TCloseState state);

  std::vector<TExTabSheet*> FPages;
  TExTabSheet* FActivePage = nullptr;
  TExTabSheet* FNewDockSheet = nullptr;
  TExTabSheet* FUndockingPage = nullptr;
  TTabMargin FTabMargin;
  std::vector<std::pair<std::string, TExTabSheet*>> FClosedTabList;
  TImageList* FImages = nullptr;
  TColor FDefaultTextColor = 0;
  TColor FDefaultTabColor = clBtnFace;
  TColor FDefaultTabColorTo = clNone;
  TColor FActiveColor = clBtnFace;
  TColor FActiveColorTo = clNone;
  bool FTabBorder3D = false;
  TColor FTabBorderColor = 0x808080;
  TColor FTabHoverColor = clNone, FTabHoverColorTo = clNone;
  TColor FTabHoverBorder = clNone;
  bool FShowFocus = false;
  bool FHoverClosedButton = false;
  bool FClosePressed = false;
  int FTabOverlap = 0;
  bool FTabSheet3D = false;
  TColor FTabSheetBorderColor = 0x808080;
  TColor FTabBackGroundColor = clBtnFace;
  bool FTabSplitLine = false;
  bool FRoundEdges = false;
  int FHoverTab = -1;
  TBitmap FTabBackGround, FTabBackGroundActive;
  TTabStyle FTabStyle = tsClassic;
  int FLowerActive = 2;
  bool FPropertiesLoaded = false;
  bool FFreeOnClose = false;
  TFont FActiveFont;
  TBitmap FCloseGlyph;
  TPoint FMouseDownAt{-1, -1};
  // The docked control whose tab the left button holds, and whether it is dragged.
  TControl* FDockDrag = nullptr;
  bool FDockDragging = false;
  void EndDockDrag(int x, int y);
  bool FSwitching = false;
  bool FDestroying = false;
};
