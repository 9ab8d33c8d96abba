/*
 * Keeps the program-wide wired slave and wireless meter lists in App_State behind one shared
 * mutex. Counting, fetching by index, appending, clearing and Find_Wireless_Slave each take that
 * mutex for their own step only. A separate recursive mutex is handed out for work on a meter's
 * records.
 */
#include "editors/mbus/mbus_records.h"

#include <mutex>

#include "services/globals.h"

namespace {

// One function-local static mutex serves both lists, so work on one list also waits on the other.
std::mutex& listsMutex() {
  static std::mutex m;
  return m;
}

template <class T>
using TOwnedList = std::vector<TOwnedItem<T>>;

template <class T>
T* itemAt(const TOwnedList<T>& list, size_t index) {
  std::lock_guard<std::mutex> lock(listsMutex());
  return index < list.size() ? list[index].get() : nullptr;
}

template <class T>
int append(TOwnedList<T>& list, std::unique_ptr<T> item) {
  std::lock_guard<std::mutex> lock(listsMutex());
  // The released pointer is owned again by an item whose deleter deletes it. The index is read
  // under the same lock, so a concurrent append cannot shift it: the first slave gets 0.
  list.emplace_back(item.release(), [](T* p) { delete p; });
  return int(list.size()) - 1;
}

// The items are freed outside the lock: their records may be large.
template <class T>
void clearList(TOwnedList<T>& list) {
  TOwnedList<T> items;
  {
    std::lock_guard<std::mutex> lock(listsMutex());
    // The swap empties the shared list at once; the old entries are destroyed with `items` on
    // return.
    items.swap(list);
  }
}

template <class T>
size_t countOf(const TOwnedList<T>& list) {
  std::lock_guard<std::mutex> lock(listsMutex());
  return list.size();
}

}  // namespace

void Free_Var_List(TVarList& list) {
  while (!list.empty()) list.pop_back();
}

size_t MBus_Slave_Count() { return countOf(App_State.MBus_Slave_List); }
TSlave_MBus* MBus_Slave(size_t index) { return itemAt(App_State.MBus_Slave_List, index); }
int Add_MBus_Slave(std::unique_ptr<TSlave_MBus> slave) { return append(App_State.MBus_Slave_List, std::move(slave)); }
void Clear_MBus_Slave_List() { clearList(App_State.MBus_Slave_List); }

size_t WMBus_Slave_Count() { return countOf(App_State.WMBus_Slave_List); }
TSlave_wMBus* WMBus_Slave(size_t index) { return itemAt(App_State.WMBus_Slave_List, index); }
int Add_WMBus_Slave(std::unique_ptr<TSlave_wMBus> meter) {
  return append(App_State.WMBus_Slave_List, std::move(meter));
}
void Clear_WMBus_Slave_List() { clearList(App_State.WMBus_Slave_List); }

// Only the application-layer fields are compared; the lock spans the whole search.
int Find_Wireless_Slave(uint16_t manufacturer, uint32_t address, uint8_t version, uint8_t deviceType) {
  std::lock_guard<std::mutex> lock(listsMutex());
  for (size_t i = 0; i < App_State.WMBus_Slave_List.size(); ++i) {
    const TSlave_wMBus* m = App_State.WMBus_Slave_List[i].get();
    if (m->ALA_Manufacturer == manufacturer && m->ALA_Address == address && m->ALA_Version == version &&
        m->ALA_DeviceType == deviceType)
      return int(i);
  }
  return -1;
}

// Recursive, so a thread already holding it may lock it again.
std::recursive_mutex& WMBus_Meter_Lock() {
  static std::recursive_mutex m;
  return m;
}
