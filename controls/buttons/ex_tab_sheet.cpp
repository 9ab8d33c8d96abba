/*
 * Makes a sheet one page of a TExPageControl. The sheet joins the page control given as its
 * parent. Its position and tab index are looked up in that control's lists. Any change to the
 * sheet's look invalidates the control, since the control draws the tabs. FTabCaption is rebuilt
 * from Caption whenever the caption, image or close button changes, and UpdateTabItem is then told
 * of it. The destructor undoes every link the page control holds to the sheet before the page is
 * removed.
 */
#include <algorithm>

#include "controls/buttons/ex_page_control.h"
#include "platform/ui/application.h"

namespace {
// A text without up to n blanks at its end.
std::string DropTrailingBlanks(const std::string& s, int n) {
  // Example: ("Tab   ", 2) gives "Tab " and ("Tab", 2) gives "Tab"; the loop stops at the first
  // non-blank or after n blanks.
  size_t end = s.size();
  while (n-- > 0 && end > 0 && s[end - 1] == ' ') --end;
  return s.substr(0, end);
}
}  // namespace

TExTabSheet::TExTabSheet(TWinControl* AParent) : TCustomControl(AParent) {
  // The base setter is named outright because a virtual call here would reach this class's
  // SetVisible, with its activation and OnShow, before the sheet is attached.
  TCustomControl::SetVisible(false);
  // Only a TExPageControl parent attaches the sheet; any other parent leaves it without a page
  // control.
  if (auto* pc = dynamic_cast<TExPageControl*>(AParent)) SetExPageControl(pc);
}

TExTabSheet::~TExTabSheet() {
  // A docked control is not the sheet's: it leaves, hidden, instead of going with it.
  if (FDockClient) {
    // The field is cleared before the client is hidden and detached, so the sheet no longer refers
    // to it during those calls.
    TControl* client = FDockClient;
    FDockClient = nullptr;
    client->SetVisible(false);
    client->SetParent(nullptr);
  }
  if (FClosedIn) {
    auto& list = FClosedIn->FClosedTabList;
    // Every entry that names this sheet is removed, duplicates included, so the closed list keeps
    // no pointer to a destroyed sheet.
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& e) { return e.second == this; }),
               list.end());
  }
  if (FExPageControl) {
    // The undocking mark is cleared before RemovePage, so the page control is left with no pointer
    // to this sheet.
    if (FExPageControl->FUndockingPage == this) FExPageControl->FUndockingPage = nullptr;
    FExPageControl->RemovePage(this);
  }
}

void TExTabSheet::SetExPageControl(TExPageControl* pc) {
  // Re-setting the same control does nothing, so a sheet is never inserted into one control twice.
  if (pc == FExPageControl) return;
  if (FExPageControl) FExPageControl->RemovePage(this);
  if (pc) {
    // The parent is set before InsertPage, so the control already owns the sheet as a child when
    // it takes it as a page.
    SetParent(pc);
    pc->InsertPage(this);
  }
}

int TExTabSheet::PageIndex() const {
  if (!FExPageControl) return -1;
  const auto& pages = FExPageControl->FPages;
  // A linear search of the page list.
  return int(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TExTabSheet::SetPageIndex(int index) {
  if (!FExPageControl) return;
  // Example: with three pages highest is 2, so 3 or -1 throws EListError naming the range 0 to 2;
  // with no page control the call does nothing.
  const int highest = FExPageControl->PageCount() - 1;
  if (index < 0 || index > highest)
    throw EListError(std::to_string(index) +
                     " is an invalid PageIndex value.  PageIndex must be between 0 and " +
                     std::to_string(highest));
  FExPageControl->MovePage(this, index);
}

int TExTabSheet::TabIndex() const {
  // A hidden tab or a detached sheet has no tab index, -1; otherwise the page control's tab
  // objects are searched.
  if (!FTabShowing || !FExPageControl) return -1;
  return FExPageControl->IndexOfTabObject(this);
}

void TExTabSheet::UpdateTabCaption() {
  // With TabBorder3D on, the caption is used unchanged; otherwise a close button gets one extra
  // blank and the plain tab loses up to two trailing blanks.
  const bool plain = FExPageControl && FExPageControl->TabBorder3D();
  if (plain) FTabCaption = Caption();
  else if (FShowClose) FTabCaption = Caption() + " ";
  else
    // Captions carry their own blanks for room; the drawn tab needs two fewer.
    // A caption without them keeps every character, so its tab holds it.
    FTabCaption = DropTrailingBlanks(Caption(), 2);
  if (FExPageControl) FExPageControl->UpdateTabItem(this);
}

void TExTabSheet::SetCaption(const std::string& s) {
  TCustomControl::SetCaption(s);
  UpdateTabCaption();
}

void TExTabSheet::SetColorTo(TColor c) {
  if (c == FColorTo) return;
  FColorTo = c;
  // Both the sheet and the page control are invalidated, so the page face and the tab drawn by the
  // control both show the new colour.
  Invalidate();
  if (FExPageControl) FExPageControl->Invalidate();
}

void TExTabSheet::SetHighlighted(bool v) {
  if (v == FHighlighted) return;
  FHighlighted = v;
  if (FExPageControl) FExPageControl->Invalidate();
}

void TExTabSheet::SetImageIndex(int i) {
  FImageIndex = i;
  // FImageIndexDummy keeps the index clamped to 0 or more, while FImageIndex keeps a negative
  // value as given.
  FImageIndexDummy = i < 0 ? 0 : i;
  UpdateTabCaption();
}

void TExTabSheet::SetShowClose(bool v) {
  if (v == FShowClose) return;
  FShowClose = v;
  UpdateTabCaption();
}

void TExTabSheet::SetTabColor(TColor c) {
  FTabColor = c;
  if (FExPageControl) FExPageControl->Invalidate();
}

void TExTabSheet::SetTabColorTo(TColor c) {
  FTabColorTo = c;
  if (FExPageControl) FExPageControl->Invalidate();
}

void TExTabSheet::SetTabEnable(bool v) {
  if (v == FTabEnable) return;
  // While this sheet is active the call throws, and FTabEnable is left as it was.
  if (FExPageControl && FExPageControl->ActivePage() == this)
    throw std::runtime_error("Can not disable active tab.");
  FTabEnable = v;
  if (FExPageControl) FExPageControl->Invalidate();
}

void TExTabSheet::SetTabGradientDirection(TGradientDirection d) {
  FTabGradientDirection = d;
  if (FExPageControl) FExPageControl->Invalidate();
}

void TExTabSheet::SetHoverGradientDirection(TGradientDirection d) {
  FHoverGradientDirection = d;
  if (FExPageControl) FExPageControl->Invalidate();
}

void TExTabSheet::SetTabVisible(bool v) {
  if (v == FTabVisible) return;
  FTabVisible = v;
  // ShowTab is handed the new value only when it changes.
  if (FExPageControl) FExPageControl->ShowTab(this, v);
}

void TExTabSheet::SetTextColor(TColor c) {
  FTextColor = c;
  if (FExPageControl) FExPageControl->Invalidate();
}

void TExTabSheet::SetVisible(bool v) {
  // An unchanged visibility returns at once, so OnShow and OnHide fire once for each real change.
  if (v == Visible()) return;
  TCustomControl::SetVisible(v);
  // The page control shows and hides its pages; anyone else showing one makes it active.
  if (v && FExPageControl && !FExPageControl->FSwitching && FExPageControl->ActivePage() != this)
    FExPageControl->SetActivePage(this);
  // A failing handler must not break the page switch.
  try {
    // A handler's exception is handed to Application, and the visibility change stands.
    if (v && OnShow) OnShow(this);
    if (!v && OnHide) OnHide(this);
  } catch (...) {
    if (Application) Application->HandleException();
  }
}

void TExTabSheet::Paint() {
  TCustomControl::Paint();
  // When FColorTo is set, a vertical gradient from Color to FColorTo in 64 steps is painted over
  // the base paint.
  if (FColorTo != clNone) FillGradientRect(Canvas(), ClientRect(), Color(), FColorTo, 64, gdVertical);
}
