// The position cache of large trees: built on the shared worker thread and
// handed back to the window thread, where lookups use it while it is valid.
#include "controls/tree/lazy_tree.h"
#include "controls/tree/validation_worker.h"
#include "platform/core/scope_guard.h"
#include "platform/ui/application.h"

void TBaseLazyTree::AddThreadReference() { TWorkerThread::AddThreadReference(); }

void TBaseLazyTree::ReleaseThreadReference() {
  TWorkerThread::ReleaseThreadReference(this);
  // Results already on their way to this thread find the tree gone.
  *FSelfRef = nullptr;
}

void TBaseLazyTree::InvalidateCache() { DoStateChange({tsValidationNeeded}, {tsUseCache}); }

void TBaseLazyTree::InterruptValidation() {
  DoStateChange({tsStopValidation}, {tsUseCache});
  FStopValidation = true;
  ++FValidationGeneration;
  TWorkerThread* worker = TWorkerThread::Instance();
  if (!worker) return;
  const bool wasValidating = FStates.Contains(tsValidating);
  worker->RemoveTree(this);
  // A result of the stopped run is dropped on arrival (its generation is old).
  if (wasValidating) DoStateChange({tsValidationNeeded}, {tsUseCache, tsValidating});
}

void TBaseLazyTree::ValidateCache() {
  InterruptValidation();
  FPositionCache.StartIndex = 0;
  if (!FStates.Contains(tsValidationNeeded) || FVisibleCount <= TPositionCache::kThreshold) return;
  TWorkerThread* worker = TWorkerThread::Instance();
  if (!worker) return;
  // The worker reads heights without measuring; variable heights are
  // measured here first, on the window thread. A height that changes on the
  // way asks for this validation again, which is already being prepared.
  if (FPreparingCache) return;
  if (TreeOptions().MiscOptions().Contains(toVariableNodeHeight)) {
    FPreparingCache = true;
    plat::TScopeGuard prepared([this] { FPreparingCache = false; });
    for (PLazyNode n = GetFirstVisibleNoInit(nullptr, true); n; n = GetNextVisibleNoInit(n, true))
      GetNodeHeight(n);
  }
  DoStateChange({tsValidating}, {tsStopValidation, tsUseCache, tsValidationNeeded});
  FStopValidation = false;
  worker->AddTree(this, FValidationGeneration);
}

bool TBaseLazyTree::BuildPositionCache(TPositionCache& Cache) {
  TPositionCache::Walk walk{
      [this] { return GetFirstVisibleNoInit(nullptr, true); },
      [this](PLazyNode n) { return GetNextVisibleNoInit(n, true); },
      [](PLazyNode n) { return uint32_t(n->NodeHeight); },
      [this] { return FStopValidation.load(); },
  };
  return Cache.Validate(GetCacheEntryCount(), walk);
}

bool TBaseLazyTree::DoValidateCache() {
  FPositionCache.StartIndex = 0;
  const bool ok = BuildPositionCache(FPositionCache);
  if (ok && TreeOptions().MiscOptions().Contains(toVariableNodeHeight)) UpdateScrollBars(true);
  return ok;
}

// Worker thread: reads node links and heights only; the window thread does
// not change nodes meanwhile (every change first waits in InterruptValidation).
void TBaseLazyTree::ValidateOnWorker(uint64_t Generation) {
  auto cache = std::make_shared<TPositionCache>();
  bool ok = false;
  try {
    ok = !FStopValidation && BuildPositionCache(*cache);
  } catch (...) {
    ok = false;
  }
  std::shared_ptr<TBaseLazyTree*> self = FSelfRef;
  plat::QueueCall([self, cache, ok, Generation] {
    TBaseLazyTree* tree = *self;
    if (tree) tree->CacheValidated(*cache, ok, Generation);
  });
}

void TBaseLazyTree::CacheValidated(TPositionCache& Cache, bool Ok, uint64_t Generation) {
  if (Generation != FValidationGeneration) return;
  if (Ok) FPositionCache = std::move(Cache);
  DoStateChange(Ok ? TLazyTreeStates{tsUseCache} : TLazyTreeStates{}, {tsStopValidation, tsValidating});
  if (Ok && TreeOptions().MiscOptions().Contains(toVariableNodeHeight)) UpdateScrollBars(true);
  UpdateEditBounds();
}

bool TBaseLazyTree::CacheReady() {
  if (FStates.Contains(tsUseCache)) return true;
  if (FStates.Contains(tsValidationNeeded) && !FStates.Contains(tsValidating) && FUpdateCount == 0 &&
      !FDestroying)
    ValidateCache();
  return false;
}

PLazyNode TBaseLazyTree::FindCacheEntryByNode(PLazyNode Node, uint32_t& CurrentPos) {
  if (!FStates.Contains(tsUseCache)) {
    CurrentPos = 0;
    return nullptr;
  }
  return FPositionCache.FindByNode(
      Node, [this](PLazyNode a, PLazyNode b) { return CompareNodePositions(a, b, true) > 0; }, CurrentPos);
}

PLazyNode TBaseLazyTree::FindCacheEntryByPosition(uint32_t Position, uint32_t& CurrentPos) {
  if (!FStates.Contains(tsUseCache)) {
    CurrentPos = 0;
    return nullptr;
  }
  return FPositionCache.FindByPosition(Position, CurrentPos);
}
