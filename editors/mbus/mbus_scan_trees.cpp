// The scan window's result trees: every wired slave with its records and
// their detail lines, and the wireless meter chosen in the grid; the check
// boxes choose what a save writes as enabled.
#include <mutex>

#include "controls/tree/lazy_string_tree.h"
#include "editors/mbus/mbus_scan_window.h"
#include "platform/core/text.h"

namespace {

// Detail_Text's eleven cases plus its DATA default make twelve lines per record.
constexpr int kDetailLines = 12;

std::string num(int64_t v) { return std::to_string(v); }

// Each node's data slot holds one TMyRec pointer. VSTInitNode creates it and VSTFreeNode deletes
// it.
TMyRec*& Rec(TBaseLazyTree* tree, PLazyNode node) { return *tree->GetNodeData<TMyRec*>(node); }

std::string Record_Text(const TVariable_MBus& r) {
  return "Value = " + r.ValueStr + " - " + "Type = " + r.Desc_Type_Data + " (U" + num(r.device) + "S" +
         num(r.storage_number) + "T" + num(r.tarif) + ")";
}

std::string Detail_Text(const TVariable_MBus& r, uint32_t line) {
  switch (line) {
    case 0:
      return "Storage Number = " + num(r.storage_number);
    case 1:
      return "Tariff = " + num(r.tarif);
    case 2:
      return "Unit = " + num(r.device);
    case 3:
      return "Data Field = " + r.DataFieldStr;
    case 4:
      return "Function Field = " + r.FunctionFieldStr;
    case 5:
      return "Type = " + r.Desc_Type_Data;
    case 6:
      return "Value = " + r.ValueStr;
    case 7:
      return "DIF = " + r.DIF;
    case 8:
      return "VIF = $" + IntToHex(r.VIF, 2);
    case 9:
      return "DIFE = " + r.DIFE;
    case 10:
      return "VIFE = " + r.VIFE;
    default:
      return "DATA = $" + r.totdati;
  }
}

}  // namespace

// Both trees share the text, image and free handlers. Only the wireless tree reports check changes
// back to the meters.
void TFScanDecode::Build_Trees(TWinControl* wiredParent, TWinControl* wirelessParent) {
  VST = new TLazyStringTree(wiredParent);
  VST->Name = "VST";
  VST->SetBounds(16, 32, 720, 390);
  VST->OnInitNode = [this](TBaseLazyTree* t, PLazyNode p, PLazyNode n, TLazyNodeInitStates&) {
    VSTInitNode(t, p, n);
  };
  VST_Wireless = new TLazyStringTree(wirelessParent);
  VST_Wireless->Name = "VST_Wireless";
  VST_Wireless->SetAlign(alClient);
  VST_Wireless->OnInitNode = [this](TBaseLazyTree* t, PLazyNode p, PLazyNode n, TLazyNodeInitStates&) {
    VST_WirelessInitNode(t, p, n);
  };
  VST_Wireless->OnChecked = [this](TBaseLazyTree* t, PLazyNode n) { VST_WirelessChecked(t, n); };
  VST_Wireless->OnChecking = [this](TBaseLazyTree* t, PLazyNode n, TCheckState& s, bool& a) {
    VST_WirelessChecking(t, n, s, a);
  };
  for (TLazyStringTree* tree : {VST, VST_Wireless}) {
    tree->SetColor(clWindow);
    tree->SetNodeDataSize(int(sizeof(TMyRec*)));
    tree->SetImages(&IL_Tree1);
    tree->SetCustomCheckImages(&IL_Tree1);
    TStringTreeOptions& o = tree->TreeOptions();
    o.SetAnimationOptions({toAnimatedToggle});
    o.SetAutoOptions({toAutoDropExpand, toAutoTristateTracking});
    o.SetMiscOptions(
        {toCheckSupport, toFullRepaintOnResize, toInitOnSave, toToggleOnDblClick, toWheelPanning});
    o.SetPaintOptions({toShowButtons, toShowRoot, toShowTreeLines, toThemeAware, toUseBlendedImages});
    o.SetSelectionOptions({toMultiSelect, toCenterScrollIntoView});
    tree->OnGetText = [this](TBaseLazyTree* t, PLazyNode n, TColumnIndex, TVSTTextType, std::string& s) {
      VSTGetText(t, n, s);
    };
    tree->OnGetImageIndexEx = [this](TBaseLazyTree* t, PLazyNode n, TLTImageKind k, TColumnIndex, bool&,
                                     int& i, TCustomImageList*&) { VSTGetImageIndexEx(t, n, k, i); };
    tree->OnFreeNode = [this](TBaseLazyTree* t, PLazyNode n) { VSTFreeNode(t, n); };
  }
}

void TFScanDecode::Clear_Tree(TLazyStringTree* tree) {
  if (tree) tree->Clear();
}

TControl* TFScanDecode::Tree_Control(TLazyStringTree* tree) { return tree; }

// The item is a node of the wired tree. Checked and checked-pressed count as checked; unchecked
// and mixed states do not.
bool TFScanDecode::Tree_Item_Checked(const void* item) {
  EnsureControls();
  const TCheckState s = VST->GetCheckState(static_cast<PLazyNode>(const_cast<void*>(item)));
  return s == csCheckedNormal || s == csCheckedPressed;
}

void TFScanDecode::VSTGetText(TBaseLazyTree* Sender, TLazyNode* Node, std::string& CellText) {
  if (const TMyRec* rec = Rec(Sender, Node)) CellText = rec->Caption;
}

void TFScanDecode::VSTFreeNode(TBaseLazyTree* Sender, TLazyNode* Node) {
  TMyRec*& rec = Rec(Sender, Node);
  // The slot is cleared after deletion, so a later read sees no record.
  delete rec;
  rec = nullptr;
}

void TFScanDecode::VSTGetImageIndexEx(TBaseLazyTree* Sender, TLazyNode* Node, TLTImageKind Kind,
                                      int& ImageIndex) {
  // The image index is the node's level: 0 for a slave, 1 for a record, 2 for a detail line.
  if (Kind == ikNormal || Kind == ikSelected) ImageIndex = int(Sender->GetNodeLevel(Node));
}

// Nodes are added empty and their texts are filled lazily in VSTInitNode by index, so root n must
// stand for slave n. Storing each node in its slave or record lets Tree_Item_Checked decide, at
// save time, what is enabled.
void TFScanDecode::Show_Slave_in_Tree() {
  EnsureControls();
  const size_t count = MBus_Slave_Count();
  L_Num_Slave->SetCaption(num(int64_t(count)));
  VST->BeginUpdate();
  for (size_t i = 0; i < count; ++i) {
    TSlave_MBus* s = MBus_Slave(i);
    Index_Dev_MBus = int(i);
    PLazyNode slaveItem = VST->AddChild(nullptr);
    s->Node = slaveItem;
    for (auto& r : s->List_Var) {
      PLazyNode recordItem = VST->AddChild(slaveItem);
      r->Node = recordItem;
      for (int k = 0; k < kDetailLines; ++k) VST->AddChild(recordItem);
    }
  }
  VST->EndUpdate();
}

// Level 0 is found by its own index. A record node uses its parent's index for the slave and its
// own index for the record. A detail line uses its parent record, and its own index picks the
// text. When the slave or record is missing, the node gets no data and shows no text.
void TFScanDecode::VSTInitNode(TBaseLazyTree* Sender, TLazyNode*, TLazyNode* Node) {
  const uint32_t level = Sender->GetNodeLevel(Node);
  std::string text;
  if (level == 0) {
    const TSlave_MBus* s = MBus_Slave(Node->Index);
    if (!s) return;
    text = "Primary Address = " + num(s->Primary_Addresss) + " - " +
           "Secondary Address = " + s->Secondary_Addresss + " - " + "Manufacturer = " + s->descManufacture +
           "(" + num(s->Manufacture) + ") - " + "Version = " + num(s->Version) + " - " +
           "Type = " + num(s->Medium);
  } else {
    PLazyNode recordItem = level == 1 ? Node : Node->Parent;
    const TSlave_MBus* s = MBus_Slave(recordItem->Parent->Index);
    if (!s || recordItem->Index >= s->List_Var.size()) return;
    const TVariable_MBus& r = *s->List_Var[recordItem->Index];
    text = level == 1 ? Record_Text(r) : Detail_Text(r, Node->Index);
  }
  // Slaves and records start checked; detail lines get no check box.
  Rec(Sender, Node) = new TMyRec{text, level < 2};
  if (level < 2) {
    Node->CheckType = ctCheckBox;
    Node->CheckState = csCheckedNormal;
  }
}

// Clearing the tree frees the earlier meter's nodes. The lock is held while node pointers are
// cleared and the new nodes are stored.
void TFScanDecode::Show_Slave_in_Tree_Wireless(int index) {
  EnsureControls();
  Clear_Tree(VST_Wireless);
  TSlave_wMBus* m = WMBus_Slave(size_t(index));
  if (!m) return;
  std::lock_guard<std::recursive_mutex> lock(WMBus_Meter_Lock());
  // The items of a meter shown before are gone; nothing may point at them.
  for (size_t i = 0; i < WMBus_Slave_Count(); ++i)
    if (TSlave_wMBus* other = WMBus_Slave(i)) {
      other->Node = nullptr;
      for (auto& r : other->List_Var) r->Node = nullptr;
    }
  VST_Wireless->BeginUpdate();
  PLazyNode meterItem = VST_Wireless->AddChild(nullptr);
  m->Node = meterItem;
  for (auto& r : m->List_Var) {
    PLazyNode recordItem = VST_Wireless->AddChild(meterItem);
    r->Node = recordItem;
    for (int k = 0; k < kDetailLines; ++k) VST_Wireless->AddChild(recordItem);
  }
  VST_Wireless->EndUpdate();
}

// The texts come from the meter of the grid's current row, not from the index passed to
// Show_Slave_in_Tree_Wireless. Check boxes start from the meter's and records' Enable flags.
void TFScanDecode::VST_WirelessInitNode(TBaseLazyTree* Sender, TLazyNode*, TLazyNode* Node) {
  std::lock_guard<std::recursive_mutex> lock(WMBus_Meter_Lock());
  const TSlave_wMBus* m = Shown_Meter();
  if (!m) return;
  const uint32_t level = Sender->GetNodeLevel(Node);
  std::string text;
  bool checked = false;
  if (level == 0) {
    text = "Manufacturer = " + m->ALA_Manu_str + " - " + "Address = " + IntToHex(m->ALA_Address, 8) + " - " +
           "Version = " + num(m->ALA_Version) + " - " + "Device Type = " + num(m->ALA_DeviceType) + " - " +
           (m->Cripted ? "CRIPTED!!" : "");
    checked = m->Enable;
  } else {
    PLazyNode recordItem = level == 1 ? Node : Node->Parent;
    if (recordItem->Index >= m->List_Var.size()) return;
    const TVariable_MBus& r = *m->List_Var[recordItem->Index];
    if (level == 1) {
      text = r.Real_Wireless_Var ? Record_Text(r) : "Idle Filler";
      checked = r.Enable;
    } else {
      text = Detail_Text(r, Node->Index);
    }
  }
  Rec(Sender, Node) = new TMyRec{text, checked};
  if (level < 2) {
    Node->CheckType = ctCheckBox;
    Node->CheckState = checked ? csCheckedNormal : csUncheckedNormal;
  }
}

void TFScanDecode::VST_WirelessChecking(TBaseLazyTree*, TLazyNode*, TCheckState&, bool& Allowed) {
  Allowed = true;
}

// Only plain checked or unchecked states are copied; a mixed state is ignored. A meter node sets
// the meter's Enable and a record node sets that record's Enable. Detail lines match neither, so
// nothing changes.
void TFScanDecode::VST_WirelessChecked(TBaseLazyTree* Sender, TLazyNode* Node) {
  const int r = Grid_Row();
  if (r < 1 || size_t(r) > WMBus_Slave_Count()) return;
  std::lock_guard<std::recursive_mutex> lock(WMBus_Meter_Lock());
  TSlave_wMBus* m = WMBus_Slave(size_t(r - 1));
  const TCheckState s = Sender->GetCheckState(Node);
  if (s != csCheckedNormal && s != csUncheckedNormal) return;
  const bool checked = s == csCheckedNormal;
  if (m->Node == Node) {
    m->Enable = checked;
    return;
  }
  for (auto& rec : m->List_Var)
    if (rec->Node == Node) {
      rec->Enable = checked;
      return;
    }
}
