#pragma once
// The tree's update bracket as a scope: BeginUpdate now, EndUpdate when the
// scope is left, by return or by exception. No tree, no bracket.
#include "controls/tree/lazy_tree.h"
#include "platform/core/scope_guard.h"

[[nodiscard]] inline auto UpdateBlock(TBaseLazyTree* Tree) {
  if (Tree) Tree->BeginUpdate();
  return plat::TScopeGuard([Tree] {
    if (Tree) Tree->EndUpdate();
  });
}
