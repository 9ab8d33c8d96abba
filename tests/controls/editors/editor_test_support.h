#pragma once
// What the editor tests share: regional settings of the test's choosing and
// a shown (off-screen) window holding an editor and a second control to
// move the focus to.
#include "platform/core/locale.h"
#include "platform/ui/form.h"
#include "platform/ui/input_sim.h"
#include "platform/ui/stdctrls.h"

struct ScopedLocale {
  ScopedLocale(const char* dec, const char* thousand, const char* date, const char* time,
               const char* shortDate) {
    plat::LocaleSettings s;
    s.decimal_separator = dec;
    s.thousand_separator = thousand;
    s.date_separator = date;
    s.time_separator = time;
    s.short_date_format = shortDate;
    plat::SetLocaleOverride(s);
  }
  ~ScopedLocale() { plat::ClearLocaleOverride(); }
};

// A frameless form; Show adds the control the focus moves on to (after the
// editors made on the form) and shows the form.
struct ShownForm {
  ShownForm() {
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, 400, 200);
  }
  void Show() {
    next = new TEdit(&form);
    next->SetBounds(10, 150, 100, 21);
    form.Show();
    WaitExposed(&form);
    SimActivate(&form);
    ProcessEvents();
  }
  TForm form;
  TEdit* next = nullptr;
};
