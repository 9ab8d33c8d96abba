#pragma once
// The one background thread all trees of the process share: it builds the
// position cache of large trees, one tree at a time, and hands each result
// to the window thread through the platform's queued call. The first tree
// starts it; the last tree to go stops it and waits for it to end.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

class TBaseLazyTree;

class TWorkerThread {
 public:
  // The shared worker, or null while no tree uses it.
  static TWorkerThread* Instance();
  static void AddThreadReference();
  static void ReleaseThreadReference(TBaseLazyTree* Tree);

  // Window thread: queues the tree (once) and wakes the worker.
  void AddTree(TBaseLazyTree* Tree, uint64_t Generation);
  // Window thread: takes the tree out of the queue and waits until the
  // worker has let go of it. True when the worker was validating it.
  bool RemoveTree(TBaseLazyTree* Tree);
  uint32_t RefCount() const { return FRefCount; }

  ~TWorkerThread();

 private:
  TWorkerThread();
  void Execute();
  struct Waiter {
    TBaseLazyTree* Tree;
    uint64_t Generation;
  };
  std::mutex FLock;
  std::condition_variable FWake;
  std::condition_variable FReleased;
  std::deque<Waiter> FWaiterList;
  TBaseLazyTree* FCurrentTree = nullptr;
  bool FSignalled = false;
  bool FTerminated = false;
  uint32_t FRefCount = 0;
  std::thread FThread;
};
