// Typing into the tree moves focus and selection to the next node whose text
// starts with what was typed; a pause of IncrementalSearchTimeout ends it.
#include "controls/tree/lazy_tree.h"
#include "platform/ui/sound.h"
#include "platform/ui/timer.h"

namespace {

// Encodes one UTF-16 unit as 1 to 3 UTF-8 bytes; e.g. 0xE9 becomes C3 A9. Each half of a surrogate
// pair is encoded on its own.
std::string Utf8(uint16_t c) {
  std::string s;
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

// The start of the buffer's last character.
size_t LastCharStart(const std::string& s) {
  // Steps back over continuation bytes to the lead byte; for the bytes 61 C3 A9 this returns 1. An
  // empty string gives 0.
  size_t i = s.size();
  while (i > 0 && (uint8_t(s[i - 1]) & 0xC0) == 0x80) --i;
  return i > 0 ? i - 1 : 0;
}

}  // namespace

void TBaseLazyTree::StopTimer(int ID) {
  // Only the search timer has a TTimer to disable; window timers are killed only when a handle
  // exists.
  if (ID == SearchTimer && FSearchTimer) FSearchTimer->SetEnabled(false);
  if (HandleAllocated()) KillTimer(ID);
}

int TBaseLazyTree::DoIncrementalSearch(PLazyNode Node, const std::string& Text) {
  int result = 0;
  if (OnIncrementalSearch) OnIncrementalSearch(this, Node, Text, result);
  return result;
}

void TBaseLazyTree::HandleIncrementalSearch(uint16_t CharCode) {
  StopTimer(SearchTimer);
  if (FIncrementalSearch == isNone) return;
  const bool backspace = CharCode == 8;
  // A CharCode of 0 does no search and only restarts the timeout below.
  if (CharCode != 0) DoStateChange({tsIncrementalSearching});
  // Backspace on an empty buffer does no search either; only the timeout restarts.
  if (CharCode != 0 && !(backspace && FSearchBuffer.empty())) {
    const TLTIncrementalSearch mode = FIncrementalSearch;
    PLazyNode start = IncrementalSearchStart == ssLastHit       ? FLastSearchNode
                      : IncrementalSearchStart == ssFocusedNode ? FFocusedNode
                                                                : nullptr;
    // A start node that the mode would not offer is dropped, so the search begins from an end of
    // the tree.
    if (start && mode == isInitializedOnly && !start->States.Contains(vsInitialized)) start = nullptr;
    if (start && mode == isVisibleOnly && (!GetFullyVisible(start) || FSums.EffectivelyFiltered(start)))
      start = nullptr;
    bool forward = IncrementalSearchDirection == sdForward;
    // Backspace searches against the configured direction.
    if (backspace) forward = !forward;

    const auto matches = [&](PLazyNode n, const std::string& text) {
      // Nodes never initialised are not offered in that mode.
      if (mode == isInitializedOnly && !n->States.Contains(vsInitialized)) return false;
      return DoIncrementalSearch(n, text) == 0;
    };
    const auto successor = [&](PLazyNode n) {
      switch (mode) {
        case isInitializedOnly:
          return forward ? GetNextNoInit(n) : GetPreviousNoInit(n);
        case isVisibleOnly:
          return forward ? GetNextVisible(n) : GetPreviousVisible(n);
        default:
          return forward ? GetNext(n) : GetPrevious(n);
      }
    };
    const auto end = [&]() -> PLazyNode {
      switch (mode) {
        case isInitializedOnly:
          return forward ? GetFirstNoInit() : GetLastNoInit();
        case isVisibleOnly:
          return forward ? GetFirstVisible() : GetLastVisible();
        default:
          return forward ? GetFirst() : GetLast();
      }
    };

    const std::string typed = Utf8(CharCode);
    const bool oneChar = !FSearchBuffer.empty() && LastCharStart(FSearchBuffer) == 0;
    // Typing the same single letter again cycles to the next node that starts with it, in place of
    // searching for the doubled letter.
    bool repeat = !backspace && oneChar && FSearchBuffer == typed;
    // A node that starts with the doubled letter takes it as text.
    if (repeat && start && matches(start, FSearchBuffer + typed)) repeat = false;

    PLazyNode node = start;
    // A new search, a repeat or a backspace moves past the start node. Extending the text tries
    // the start node first, so the current hit is kept while it still matches.
    if (FSearchBuffer.empty() || !node || repeat || backspace) {
      node = node ? successor(node) : nullptr;
      if (!node) node = end();
    }
    std::string text;
    if (repeat) {
      text = FSearchBuffer;
    } else if (backspace) {
      // Removes the whole last UTF-8 sequence, not just its final byte.
      FSearchBuffer.erase(LastCharStart(FSearchBuffer));
      text = FSearchBuffer;
    } else {
      text = FSearchBuffer + typed;
    }

    PLazyNode found = nullptr;
    const PLazyNode first = node;
    // When a start node exists, the walk wraps from one end to the other. It stops on a match, on
    // coming back to the start or the first node tried, or at the tree's end when there was no
    // start.
    while (node) {
      if (matches(node, text)) {
        found = node;
        break;
      }
      node = successor(node);
      if (!node && start) node = end();
      if (node == start || node == first) break;
    }
    if (found) {
      ClearSelection();
      FSearchBuffer = text;
      FLastSearchNode = found;
      SetFocusedNode(found);
      SetSelected(found, true);
    } else if (node && !matches(node, text)) {
      plat::MessageBeep(0);
    }
  }
  // The timer is created once; when it fires, it sends WM_TIMER with SearchTimer to the tree.
  if (!FSearchTimer) {
    FSearchTimer = std::make_shared<TTimer>(nullptr);
    FSearchTimer->OnTimer = [this](TObject*) { Perform(WM_TIMER, SearchTimer); };
  }
  // Disabling and then enabling restarts the countdown, so each key press extends the pause before
  // the search ends.
  FSearchTimer->SetEnabled(false);
  FSearchTimer->SetInterval(int(IncrementalSearchTimeout));
  FSearchTimer->SetEnabled(true);
}
