// The entries of the tree's and the M-Bus scan's readers: their headers do not
// mix with the table control's in one unit, so they have a unit of their own.
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "controls/tree/lazy_string_tree.h"
#include "controls/tree/lazy_tree_header.h"
#include "controls/tree/validation_worker.h"
#include "editors/mbus/mbus_scan_decode.h"
#include "fuzz/entry_points.h"

namespace kt_fuzz {

namespace {

std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// The sums a tree keeps, counted again from its nodes: the count, height and
// visible count of the subtree under `n`; `shown` when n itself is on screen.
struct TreeSums {
  uint32_t count = 0, height = 0, visible = 0;
};
TreeSums Recount(TBaseLazyTree& t, PLazyNode n, bool shown) {
  const bool root = n == t.RootNode();
  TreeSums s{1, root || !t.GetEffectivelyFiltered(n) ? n->NodeHeight : 0u,
             !root && shown && t.GetEffectivelyVisible(n) ? 1u : 0u};
  const bool expanded = n->States.Contains(vsExpanded);
  for (PLazyNode c = n->FirstChild; c; c = c->NextSibling) {
    const bool visible = c->States.Contains(vsVisible);
    const TreeSums cs = Recount(t, c, shown && expanded && visible);
    s.count += cs.count;
    s.visible += cs.visible;
    if (expanded && visible) s.height += cs.height;
  }
  if (n->TotalCount != s.count || n->TotalHeight != s.height) std::abort();
  return s;
}

// Every tree shares one worker thread, started by the first tree and ended
// with the last: held for the process, so that the two trees of each input
// do not start and end a thread every time.
void KeepTreeWorker() {
  static const bool kept = (TWorkerThread::AddThreadReference(), true);
  (void)kept;
}

}  // namespace

// A string tree's stream (the main column's texts ride in it): whatever the
// stream holds, a load that stops keeps the tree's sums exact, and a tree that
// loaded saves the same bytes once more after a load of its own save.
void TreeStream(const uint8_t* data, size_t size) {
  KeepTreeWorker();
  auto load = [](TLazyStringTree& t, std::string bytes) {
    TTreeStream s(std::move(bytes));
    try {
      t.LoadFromStream(s);
      return true;
    } catch (const ELazyTreeError&) {
    } catch (const EReadError&) {
    }
    return false;
  };
  auto save = [](TLazyStringTree& t) {
    TTreeStream s;
    t.SaveToStream(s);
    return s.Bytes();
  };
  auto check = [](TLazyStringTree& t) {
    if (Recount(t, t.RootNode(), true).visible != t.VisibleCount()) std::abort();
  };
  TLazyStringTree t(nullptr);
  const bool loaded = load(t, std::string(Text(data, size)));
  check(t);
  if (!loaded) return;
  const std::string saved = save(t);
  TLazyStringTree u(nullptr);
  if (!load(u, saved)) std::abort();
  check(u);
  if (save(u) != saved) std::abort();
}

// A header's stream: one that is refused leaves the header as it was, and a
// header that loaded saves the same bytes once more after a load of its own
// save, into itself as into a new header.
void TreeHeader(const uint8_t* data, size_t size) {
  KeepTreeWorker();
  auto save = [](TBaseLazyTree& t) {
    std::string bytes;
    t.Header().SaveToStream(bytes);
    return bytes;
  };
  TBaseLazyTree t(nullptr);
  t.SetBounds(0, 0, 400, 200);
  const std::string before = save(t);
  std::string error;
  if (!t.Header().LoadFromStream(Text(data, size), error)) {
    if (save(t) != before) std::abort();
    return;
  }
  const std::string saved = save(t);
  TBaseLazyTree u(nullptr);
  u.SetBounds(0, 0, 400, 200);
  if (!u.Header().LoadFromStream(saved, error)) std::abort();
  if (save(u) != saved) std::abort();
  if (!t.Header().LoadFromStream(saved, error)) std::abort();
  if (save(t) != saved) std::abort();
}

namespace {

// The engine shared by the M-Bus targets: made once, as its serial port and
// socket are.
TMBusScanDecode& MBusEngine() {
  static TMBusScanDecode engine;
  return engine;
}

void PutAnswer(TMBusScanDecode& e, std::string_view bytes) {
  e.Ans_Array.fill(0xEE);  // stale bytes behind the answer
  const size_t n = std::min(bytes.size(), e.Ans_Array.size());
  std::copy_n(bytes.begin(), n, e.Ans_Array.begin());
  e.Ans_Len = int(n);
}

}  // namespace

// A wired slave's answer as the scan takes it: the long frame checked, the
// slave made from its header and its data block walked, as the first and as
// a following telegram; and the same bytes walked as a bare data block.
void MBusTelegram(const uint8_t* data, size_t size) {
  TMBusScanDecode& e = MBusEngine();
  e.MBusType = mtWired;
  PutAnswer(e, Text(data, size));
  if (e.Valid_RSP_UD()) {
    std::unique_ptr<TSlave_MBus> slave = e.New_Wired_Slave();
    e.Walk_Wired_Telegram(*slave);
    e.Walk_Wired_Telegram(*slave);
  }
  for (TMBusType type : {mtWired, mtWireless}) {
    e.MBusType = type;
    TVarList list;
    e.Decode_Data_Block(list, std::span(data, size));
  }
}

// Radio frames as the wireless scan decodes them, from both radio modules: a
// frame of a new meter, then the same frame again once the meter has a key,
// so the decryption runs on it.
void MBusWireless(const uint8_t* data, size_t size) {
  TMBusScanDecode& e = MBusEngine();
  e.MBusType = mtWireless;
  e.UpdateListWirelessSlave = nullptr;
  for (TRadioModule module : {rmTelit, rmRadioCrafts}) {
    Clear_WMBus_Slave_List();
    PutAnswer(e, Text(data, size));
    e.Decode_Wireless_Frame(module);
    for (size_t i = 0; i < WMBus_Slave_Count(); ++i) {
      TSlave_wMBus* m = WMBus_Slave(i);
      for (size_t k = 0; k < m->Key.size(); ++k) m->Key[k] = uint8_t(k * 17);
      m->Enable_Key = true;
    }
    PutAnswer(e, Text(data, size));
    e.Decode_Wireless_Frame(module);
  }
  Clear_WMBus_Slave_List();
}

}  // namespace kt_fuzz
