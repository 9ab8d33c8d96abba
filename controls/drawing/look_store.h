#pragma once
// The setter the looks share: store a value, then raise the look's change
// event (its OnChange, or a repaint for a control). Most raise it only when
// the value differs; a look whose owner repaints on every set asks for
// TLookChange::Always.
#include <utility>

enum class TLookChange { WhenDifferent, Always };

template <TLookChange Rule = TLookChange::WhenDifferent>
class TLookStore {
 protected:
  TLookStore() = default;
  TLookStore(const TLookStore&) = default;
  TLookStore& operator=(const TLookStore&) = default;
  ~TLookStore() = default;

  // The look's change event.
  virtual void Changed() = 0;

  template <class T>
  void Store(T& field, T v) {
    if constexpr (Rule == TLookChange::WhenDifferent) {
      if (field == v) return;
    }
    field = std::move(v);
    Changed();
  }
};
