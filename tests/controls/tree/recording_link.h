#pragma once
// An in-place editor that writes what the tree asks of it into a log,
// answers as told and counts the tree's references to it.
#include <string>
#include <vector>

#include "controls/tree/edit_link.h"

namespace tree_test {

class RecordingLink : public ILTEditLink {
 public:
  explicit RecordingLink(std::vector<std::string>& log) : log_(log) {}
  unsigned AddRef() override { return ++refs; }
  unsigned Release() override { return --refs; }
  bool BeginEdit() override { return Say("begin", true); }
  bool CancelEdit() override { return Say("cancel", true); }
  bool EndEdit() override { return Say("end", acceptEnd); }
  bool PrepareEdit(TBaseLazyTree*, PLazyNode, TColumnIndex) override { return Say("prepare", prepare); }
  // The editor starts 30 pixels high.
  TRect GetBounds() override { return Rect(0, 0, 10, 30); }
  void SetBounds(TRect R) override {
    bounds = R;
    log_.push_back("place");
  }
  unsigned refs = 0;
  bool acceptEnd = true, prepare = true;
  TRect bounds{};

 private:
  bool Say(const char* what, bool answer) {
    log_.push_back(what);
    return answer;
  }
  std::vector<std::string>& log_;
};

}  // namespace tree_test
