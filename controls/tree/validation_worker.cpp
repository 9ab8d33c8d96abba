/*
 * Holds the shared worker in a function-local pointer that reference counting creates and
 * destroys, and runs a loop that takes queued trees one at a time under a single lock. AddTree
 * queues a tree or updates the generation of its entry, then raises the signal flag. Execute waits
 * on that flag, pops the front entry, marks it current and validates it outside the lock.
 * RemoveTree drops the tree's queued entries and blocks on a second condition until the worker is
 * no longer on that tree. Destruction sets the terminate flag, wakes the loop and joins the
 * thread.
 */
#include "controls/tree/validation_worker.h"

#include <algorithm>
#include <memory>

#include "controls/tree/lazy_tree.h"

namespace {

std::unique_ptr<TWorkerThread>& Worker() {
  static std::unique_ptr<TWorkerThread> worker;
  return worker;
}

}  // namespace

TWorkerThread* TWorkerThread::Instance() { return Worker().get(); }

void TWorkerThread::AddThreadReference() {
  auto& worker = Worker();
  if (!worker) worker.reset(new TWorkerThread());
  ++worker->FRefCount;
}

void TWorkerThread::ReleaseThreadReference(TBaseLazyTree* Tree) {
  auto& worker = Worker();
  if (!worker) return;
  --worker->FRefCount;
  worker->RemoveTree(Tree);
  // Resetting destroys the worker, and its destructor joins the thread. RemoveTree has already
  // ensured the worker is not inside this tree.
  if (worker->FRefCount == 0) worker.reset();
}

TWorkerThread::TWorkerThread() : FThread([this] { Execute(); }) {}

TWorkerThread::~TWorkerThread() {
  {
    std::lock_guard<std::mutex> guard(FLock);
    FTerminated = true;
    FSignalled = true;
  }
  FWake.notify_one();
  FThread.join();
}

void TWorkerThread::AddTree(TBaseLazyTree* Tree, uint64_t Generation) {
  TreeAssert(Tree, "Tree must not be nil.");
  {
    std::lock_guard<std::mutex> guard(FLock);
    auto it =
        std::find_if(FWaiterList.begin(), FWaiterList.end(), [&](const Waiter& w) { return w.Tree == Tree; });
    if (it == FWaiterList.end()) FWaiterList.push_back({Tree, Generation});
    else it->Generation = Generation;
    FSignalled = true;
  }
  FWake.notify_one();
}

bool TWorkerThread::RemoveTree(TBaseLazyTree* Tree) {
  TreeAssert(Tree, "Tree must not be nil.");
  std::unique_lock<std::mutex> guard(FLock);
  std::erase_if(FWaiterList, [&](const Waiter& w) { return w.Tree == Tree; });
  const bool busy = FCurrentTree == Tree;
  // The worker never waits for this thread, so waiting here cannot lock up.
  FReleased.wait(guard, [&] { return FCurrentTree != Tree; });
  return busy;
}

void TWorkerThread::Execute() {
  for (;;) {
    Waiter job{nullptr, 0};
    {
      std::unique_lock<std::mutex> guard(FLock);
      FWake.wait(guard, [&] { return FSignalled; });
      FSignalled = false;
      if (FTerminated) return;
      if (FWaiterList.empty()) continue;
      job = FWaiterList.front();
      FWaiterList.pop_front();
      FCurrentTree = job.Tree;
      // More jobs remain, so the flag stays set and the next pass does not sleep.
      if (!FWaiterList.empty()) FSignalled = true;
    }
    job.Tree->ValidateOnWorker(job.Generation);
    {
      std::lock_guard<std::mutex> guard(FLock);
      FCurrentTree = nullptr;
    }
    FReleased.notify_all();
  }
}
