#pragma once
// The node record of the lazy tree and the small value types around it. A
// node is one zero-filled block: this record, then the application's user
// data, then the internal areas that tree classes reserve. Nothing here
// knows the control.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

// A set of enumeration members stored as bits (bit n = member n).
template <typename E, typename Bits>
class TEnumSet {
 public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> members) {
    for (E m : members) bits_ |= Bit(m);
  }
  static constexpr TEnumSet FromBits(Bits b) {
    TEnumSet s;
    s.bits_ = b;
    return s;
  }
  constexpr Bits ToBits() const { return bits_; }
  constexpr bool Contains(E m) const { return (bits_ & Bit(m)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr void Include(E m) { bits_ |= Bit(m); }
  constexpr void Exclude(E m) { bits_ &= Bits(~Bit(m)); }
  constexpr TEnumSet& operator+=(TEnumSet o) {
    bits_ |= o.bits_;
    return *this;
  }
  constexpr TEnumSet& operator-=(TEnumSet o) {
    bits_ &= Bits(~o.bits_);
    return *this;
  }
  friend constexpr TEnumSet operator+(TEnumSet a, TEnumSet b) { return FromBits(a.bits_ | b.bits_); }
  friend constexpr TEnumSet operator-(TEnumSet a, TEnumSet b) { return FromBits(a.bits_ & Bits(~b.bits_)); }
  friend constexpr TEnumSet operator*(TEnumSet a, TEnumSet b) { return FromBits(a.bits_ & b.bits_); }
  friend constexpr bool operator==(TEnumSet a, TEnumSet b) { return a.bits_ == b.bits_; }

 private:
  static constexpr Bits Bit(E m) { return Bits(Bits(1) << unsigned(m)); }
  Bits bits_ = 0;
};

enum TLazyNodeState : uint8_t {
  vsInitialized,
  vsChecking,
  vsCutOrCopy,
  vsDisabled,
  vsDeleting,
  vsExpanded,
  vsHasChildren,
  vsVisible,
  vsSelected,
  vsOnFreeNodeCallRequired,
  vsAllChildrenHidden,
  vsReleaseCallOnUserDataRequired,
  vsMultiline,
  vsHeightMeasured,
  vsToggling,
  vsFiltered,
  vsInitializing
};
using TLazyNodeStates = TEnumSet<TLazyNodeState, uint32_t>;

// What the application asks for when it describes a node.
enum TLazyNodeInitState : uint8_t {
  ivsDisabled,
  ivsExpanded,
  ivsHasChildren,
  ivsMultiline,
  ivsSelected,
  ivsFiltered,
  ivsReInit
};
using TLazyNodeInitStates = TEnumSet<TLazyNodeInitState, uint8_t>;

enum TCheckType : uint8_t { ctNone, ctTriStateCheckBox, ctCheckBox, ctRadioButton, ctButton };
enum TCheckState : uint8_t {
  csUncheckedNormal,
  csUncheckedPressed,
  csCheckedNormal,
  csCheckedPressed,
  csMixedNormal,
  csMixedPressed,
  csUncheckedDisabled,
  csCheckedDisabled,
  csMixedDisabled
};

enum TLTNodeAttachMode : uint8_t {
  amNoWhere,
  amInsertBefore,
  amInsertAfter,
  amAddChildFirst,
  amAddChildLast
};

enum TChangeReason : uint8_t {
  crIgnore,
  crAccumulated,
  crChildAdded,
  crChildDeleted,
  crNodeAdded,
  crNodeCopied,
  crNodeMoved
};

struct TLazyNode {
  uint32_t Index;
  uint32_t ChildCount;
  uint16_t NodeHeight;
  TLazyNodeStates States;
  uint8_t Align;
  uint8_t CheckState;
  uint8_t CheckType;
  uint8_t Dummy;
  uint32_t TotalCount;
  uint32_t TotalHeight;
  TLazyNode* Parent;  // the hidden root holds its tree here
  TLazyNode* PrevSibling;
  TLazyNode* NextSibling;
  TLazyNode* FirstChild;
  TLazyNode* LastChild;
};
using PLazyNode = TLazyNode*;

// The user data starts at this offset; it is aligned so that a pointer (or
// any scalar) stored there is read whole.
inline constexpr size_t kNodeRecordSize = (sizeof(TLazyNode) + alignof(std::max_align_t) - 1) /
                                          alignof(std::max_align_t) * alignof(std::max_align_t);

// A reference-counted interface that a node may hold in its user data; the
// node keeps one reference while it holds it.
class IInterface {
 public:
  virtual unsigned AddRef() = 0;
  virtual unsigned Release() = 0;

 protected:
  ~IInterface() = default;
};

// Links a detached node in as the parent's last child (sums untouched).
inline void LinkAsLastChild(TLazyNode* parent, TLazyNode* child) {
  child->Parent = parent;
  child->NextSibling = nullptr;
  child->PrevSibling = parent->LastChild;
  child->Index = parent->LastChild ? parent->LastChild->Index + 1 : 0;
  if (parent->LastChild) parent->LastChild->NextSibling = child;
  else parent->FirstChild = child;
  parent->LastChild = child;
}

// The hidden root is the node whose next sibling is itself.
inline bool IsHiddenRoot(const TLazyNode* n) { return n && n->NextSibling == n; }
