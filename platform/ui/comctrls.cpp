#include "platform/ui/comctrls.h"

#include <QTabBar>
#include <QTabWidget>

#include "platform/ui/qt_glue.h"

namespace {
QTabWidget* Tabs(const TPageControl* pc) { return static_cast<QTabWidget*>(pc->Handle()); }
}  // namespace

TTabSheet::TTabSheet(TPageControl* APageControl) : TWinControl(APageControl, new QWidget()), pageControl_(APageControl) {
  SetParentLink(APageControl);
  pageControl_->AddSheet(this);
}

TTabSheet::~TTabSheet() {
  if (pageControl_ && pageControl_->Handle()) pageControl_->RemoveSheet(this);
}

void TTabSheet::SetCaption(const std::string& s) {
  caption_ = s;
  if (pageControl_) pageControl_->UpdateTab(this);
}

void TTabSheet::SetTabVisible(bool v) {
  tabVisible_ = v;
  if (pageControl_) pageControl_->UpdateTab(this);
}

int TTabSheet::PageIndex() const { return pageControl_ ? Tabs(pageControl_)->indexOf(Handle()) : -1; }

TPageControl::TPageControl(TWinControl* AParent) : TWinControl(AParent, new QTabWidget()) {
  QObject::connect(Tabs(this), &QTabWidget::currentChanged, [this](int) {
    if (inCodeChange_) return;
    Guarded([this] {
      if (OnChange) OnChange(this);
    });
  });
  SetBounds(0, 0, 289, 193);
  SetParent(AParent);
}

TPageControl::~TPageControl() {
  for (TTabSheet* sheet : sheets_) sheet->pageControl_ = nullptr;
}

int TPageControl::PageCount() const { return Tabs(this)->count(); }

TTabSheet* TPageControl::Pages(int i) const {
  return dynamic_cast<TTabSheet*>(FromHandle(Tabs(this)->widget(i)));
}

TTabSheet* TPageControl::ActivePage() const {
  return dynamic_cast<TTabSheet*>(FromHandle(Tabs(this)->currentWidget()));
}

void TPageControl::SetActivePage(TTabSheet* sheet) {
  if (!sheet) return;
  inCodeChange_ = true;
  Tabs(this)->setCurrentWidget(sheet->Handle());
  inCodeChange_ = false;
}

int TPageControl::ActivePageIndex() const { return Tabs(this)->currentIndex(); }

void TPageControl::SetActivePageIndex(int i) {
  inCodeChange_ = true;
  Tabs(this)->setCurrentIndex(i);
  inCodeChange_ = false;
}

void TPageControl::AddSheet(TTabSheet* sheet) {
  sheets_.push_back(sheet);
  inCodeChange_ = true;
  Tabs(this)->addTab(sheet->Handle(), QString());
  inCodeChange_ = false;
}

void TPageControl::RemoveSheet(TTabSheet* sheet) {
  std::erase(sheets_, sheet);
  int i = Tabs(this)->indexOf(sheet->Handle());
  if (i < 0) return;
  inCodeChange_ = true;
  Tabs(this)->removeTab(i);
  inCodeChange_ = false;
}

void TPageControl::UpdateTab(TTabSheet* sheet) {
  int i = Tabs(this)->indexOf(sheet->Handle());
  if (i < 0) return;
  Tabs(this)->setTabText(i, ToQ(sheet->Caption()));
  inCodeChange_ = true;
  Tabs(this)->setTabVisible(i, sheet->TabVisible());
  inCodeChange_ = false;
}
