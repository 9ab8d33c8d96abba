#pragma once
// One guard for every begin/end pair (update brackets, states, operations,
// documents): the end runs when the scope is left, by return or by exception.
//
//   BeginUpdate();
//   plat::TScopeGuard update([&] { EndUpdate(); });
//
// Dismiss() drops the end, for an undo that only a failure needs. An end that
// raises while an exception is already leaving the scope is dropped, so the
// first error is the one reported; on the normal path it raises as usual.
#include <exception>
#include <utility>

namespace plat {

template <class F>
class [[nodiscard]] TScopeGuard {
 public:
  explicit TScopeGuard(F end) : end_(std::move(end)), unwinding_(std::uncaught_exceptions()) {}
  TScopeGuard(const TScopeGuard&) = delete;
  TScopeGuard& operator=(const TScopeGuard&) = delete;
  ~TScopeGuard() noexcept(false) {
    if (!armed_) return;
    if (std::uncaught_exceptions() > unwinding_) {
      try {
        end_();
      } catch (...) {
      }
    } else {
      end_();
    }
  }
  void Dismiss() { armed_ = false; }

 private:
  F end_;
  int unwinding_;
  bool armed_ = true;
};

}  // namespace plat
