#include "editors/iec_opcua_snmp/scl_decoder.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <unordered_map>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "platform/core/xml.h"

namespace {

using plat::XmlNode;

// The attribute's text, "" when absent.
std::string Attr(XmlNode n, const char* name) { return n.attribute(name).value(); }

bool Named(XmlNode n, const char* name) {
  return n.type() == pugi::node_element && std::string(n.name()) == name;
}

XmlNode First_Child(XmlNode parent, const char* name) {
  for (XmlNode c : parent.children())
    if (Named(c, name)) return c;
  return XmlNode();
}

// The type templates of one kind by id, each id's types in the file's order:
// every object looks its type up, so a look-up must not walk the templates.
using TTypes = std::unordered_map<std::string, std::vector<XmlNode>>;

const std::vector<XmlNode>& Types_Of(const TTypes& types, const std::string& id) {
  static const std::vector<XmlNode> none;
  const auto it = types.find(id);
  return it == types.end() ? none : it->second;
}

// What one decode shares: the type templates, and the types on the current
// path, so a type that contains itself is reported instead of followed.
struct TDecode {
  // Types nest, so a small file can describe an exponential model: the
  // decoded objects, the text of their references and the nesting are
  // bounded far above real devices'.
  static constexpr size_t kMax_Objects = 250000, kMax_Depth = 64, kMax_Text = size_t(64) << 20;
  TTypes LNodeTypes, DOTypes, DATypes;
  std::vector<std::string> path;
  std::string error;
  size_t objects = 0, text = 0;

  explicit TDecode(XmlNode DTT) {
    for (XmlNode t : DTT.children()) {
      TTypes* kind = Named(t, "LNodeType") ? &LNodeTypes
                     : Named(t, "DOType")  ? &DOTypes
                     : Named(t, "DAType")  ? &DATypes
                                           : nullptr;
      if (kind) (*kind)[Attr(t, "id")].push_back(t);
    }
  }

  // Counts one decoded object with the text it keeps; false (with the error) past the bounds.
  bool Count(size_t bytes) {
    text += bytes;
    if (++objects <= kMax_Objects && path.size() < kMax_Depth && text <= kMax_Text) return true;
    if (error.empty())
      error = "The SCL file describes more than " + std::to_string(kMax_Objects) +
              " data objects and attributes, or nests its types deeper than " + std::to_string(kMax_Depth) +
              " levels, or names them with more than " + std::to_string(kMax_Text >> 20) +
              " MiB of text, so it cannot be decoded.";
    return false;
  }

  // Data object and attribute types may share ids: each kind has its own path.
  bool Enter(const char* kind, const std::string& id) {
    if (std::find(path.begin(), path.end(), kind + id) != path.end()) {
      if (error.empty())
        error = "The type \"" + QuotedValue(id) + "\" contains itself, so the SCL file cannot be decoded.";
      return false;
    }
    path.push_back(kind + id);
    return true;
  }
  void Leave() { path.pop_back(); }
};

void Decode_DA(TIEC_DA& da, XmlNode n, TDecode& d, const std::string& str_Reference,
               const std::string& FC_Father) {
  const char* name = n.attribute("name").value();
  if (!d.Count(str_Reference.size() + 1 + std::strlen(name))) return;
  da.fName = name;
  da.fReference = str_Reference + "." + da.fName;
  da.fbType = Attr(n, "bType");
  da.fFC = n.attribute("fc") ? Attr(n, "fc") : FC_Father;
  if (!n.attribute("type") || da.fbType == "Enum") return;
  const std::string type = Attr(n, "type");
  if (!d.Enter("DA:", type)) return;
  for (XmlNode t : Types_Of(d.DATypes, type)) {
    for (XmlNode b : t.children()) {
      if (!Named(b, "BDA")) continue;
      auto m = std::make_unique<TIEC_DA>();
      Decode_DA(*m, b, d, da.fReference, da.fFC);
      da.List_DA.push_back(std::move(m));
      if (!d.error.empty()) return;
    }
  }
  d.Leave();
}

void Decode_DO(TIEC_DO& dobj, XmlNode n, TDecode& d, const std::string& str_Reference) {
  const char* name = n.attribute("name").value();
  if (!d.Count(str_Reference.size() + 1 + std::strlen(name))) return;
  dobj.fName = name;
  const std::string reference = str_Reference + "." + dobj.fName;
  const std::string type = Attr(n, "type");
  if (type.empty() || !d.Enter("DO:", type)) return;
  for (XmlNode t : Types_Of(d.DOTypes, type)) {
    for (XmlNode c : t.children()) {
      if (Named(c, "SDO")) {
        auto s = std::make_unique<TIEC_DO>();
        Decode_DO(*s, c, d, reference);
        dobj.List_DO.push_back(std::move(s));
      } else if (Named(c, "DA")) {
        auto a = std::make_unique<TIEC_DA>();
        Decode_DA(*a, c, d, reference, "");
        dobj.List_DA.push_back(std::move(a));
      }
      if (!d.error.empty()) return;
    }
  }
  d.Leave();
}

void Decode_LN(TIEC_LN& ln, XmlNode n, TDecode& d, const std::string& str_Reference) {
  ln.flnClass = Attr(n, "lnClass");
  ln.flnType = Attr(n, "lnType");
  ln.fPrefix = Attr(n, "prefix");
  ln.fInst = Attr(n, "inst");
  const std::string reference = str_Reference + "/" + ln.fPrefix + ln.flnClass + ln.fInst;
  if (ln.flnType.empty()) return;
  for (XmlNode t : Types_Of(d.LNodeTypes, ln.flnType)) {
    for (XmlNode c : t.children()) {
      if (!Named(c, "DO")) continue;
      auto o = std::make_unique<TIEC_DO>();
      Decode_DO(*o, c, d, reference);
      ln.List_DO.push_back(std::move(o));
      if (!d.error.empty()) return;
    }
  }
}

// "PhV.phsA" as {"PhV", "phsA"}; a name without dots is one step.
std::vector<std::string> Path_Steps(const std::string& name) {
  std::vector<std::string> steps(1);
  for (char c : name)
    if (c == '.') steps.emplace_back();
    else steps.back() += c;
  return steps;
}

// The decoded model indexed for the data sets' members. Each member names a
// logical device, node, data object and attribute; a search of the model per
// member would make many members cost the model's size each. A search below
// an object is the first match in depth-first order, as the model's own Find
// functions search: the objects are numbered in that order, so each object's
// descendants follow it, and each name keeps its numbers ascending.
class TModel_Index {
 public:
  explicit TModel_Index(const TIEC_Device& dev) {
    for (const auto& ld : dev.List_LDevice) {
      ldevices_.emplace(ld->fName, ld.get());
      auto& lns = lns_[ld.get()];
      for (const auto& ln : ld->List_LN) {
        lns.emplace(LN_Key(ln->fPrefix, ln->flnClass, ln->fInst), ln.get());
        const size_t first = dos_.objects.size();
        for (const auto& o : ln->List_DO) Number_DO(*o);
        ln_dos_[ln.get()] = {first, dos_.objects.size()};
      }
    }
  }

  const TIEC_LDevice* LDevice(const std::string& name) const {
    const auto it = ldevices_.find(name);
    return it == ldevices_.end() ? nullptr : it->second;
  }
  const TIEC_LN* LN(const TIEC_LDevice& ld, const std::string& prefix, const std::string& lnClass,
                    const std::string& inst) const {
    const auto& lns = lns_.at(&ld);
    const auto it = lns.find(LN_Key(prefix, lnClass, inst));
    return it == lns.end() ? nullptr : it->second;
  }
  // Among the node's data objects and their sub data objects.
  const TIEC_DO* DO_In(const TIEC_LN& ln, const std::string& name) const {
    const auto& [from, to] = ln_dos_.at(&ln);
    return dos_.First(name, from, to);
  }
  // Among the sub data objects below `o`.
  const TIEC_DO* DO_Below(const TIEC_DO& o, const std::string& name) const {
    const auto& [at, end] = dos_.span.at(&o);
    return dos_.First(name, at + 1, end);
  }
  // Among the object's attributes and their members.
  TIEC_DA* DA_In(const TIEC_DO& o, const std::string& name) const {
    const auto& [from, to] = do_das_.at(&o);
    return das_.First(name, from, to);
  }
  // Among the members below `a`.
  TIEC_DA* DA_Below(const TIEC_DA& a, const std::string& name) const {
    const auto& [at, end] = das_.span.at(&a);
    return das_.First(name, at + 1, end);
  }

 private:
  using TSpan = std::pair<size_t, size_t>;
  template <class T>
  struct TNumbered {
    std::vector<T*> objects;
    std::unordered_map<const T*, TSpan> span;  // its number, and the first after its descendants
    std::unordered_map<std::string, std::vector<size_t>> numbers;
    size_t Add(T& x) {
      numbers[x.fName].push_back(objects.size());
      objects.push_back(&x);
      return objects.size() - 1;
    }
    T* First(const std::string& name, size_t from, size_t to) const {
      const auto it = numbers.find(name);
      if (it == numbers.end()) return nullptr;
      const auto k = std::lower_bound(it->second.begin(), it->second.end(), from);
      return k != it->second.end() && *k < to ? objects[*k] : nullptr;
    }
  };

  static std::string LN_Key(const std::string& prefix, const std::string& lnClass, const std::string& inst) {
    return prefix + '\0' + lnClass + '\0' + inst;
  }
  void Number_DO(TIEC_DO& o) {
    const size_t at = dos_.Add(o);
    const size_t first = das_.objects.size();
    for (const auto& a : o.List_DA) Number_DA(*a);
    do_das_[&o] = {first, das_.objects.size()};
    for (const auto& s : o.List_DO) Number_DO(*s);
    dos_.span[&o] = {at, dos_.objects.size()};
  }
  void Number_DA(TIEC_DA& a) {
    const size_t at = das_.Add(a);
    for (const auto& m : a.List_DA) Number_DA(*m);
    das_.span[&a] = {at, das_.objects.size()};
  }

  std::unordered_map<std::string, const TIEC_LDevice*> ldevices_;
  std::unordered_map<const TIEC_LDevice*, std::unordered_map<std::string, const TIEC_LN*>> lns_;
  std::unordered_map<const TIEC_LN*, TSpan> ln_dos_;
  std::unordered_map<const TIEC_DO*, TSpan> do_das_;
  TNumbered<TIEC_DO> dos_;
  TNumbered<TIEC_DA> das_;
};

void Decode_DataSet(TIEC_DataSet& ds, XmlNode n, const std::string& prefix, const TModel_Index& model) {
  ds.fName = Attr(n, "name");
  ds.fReference = prefix + "." + ds.fName;
  for (XmlNode f : n.children()) {
    if (!Named(f, "FCDA")) continue;
    const std::string ldInst = Attr(f, "ldInst"), lnClass = Attr(f, "lnClass"), doName = Attr(f, "doName"),
                      daName = Attr(f, "daName");
    const TIEC_LDevice* ld = ldInst.empty() ? nullptr : model.LDevice(ldInst);
    // The node is named whole: MMXU2 is not MMXU1, B-prefixed is not plain.
    const TIEC_LN* ln =
        ld && !lnClass.empty() ? model.LN(*ld, Attr(f, "prefix"), lnClass, Attr(f, "lnInst")) : nullptr;
    // Names may be paths (PhV.phsA, mag.f): each step searches below the last.
    const std::vector<std::string> doPath = Path_Steps(doName), daPath = Path_Steps(daName);
    const TIEC_DO* dobj = ln && !doName.empty() ? model.DO_In(*ln, doPath[0]) : nullptr;
    for (size_t i = 1; dobj && i < doPath.size(); ++i) dobj = model.DO_Below(*dobj, doPath[i]);
    TIEC_DA* da = !dobj ? nullptr : daName.empty() ? dobj->Find_First_DA() : model.DA_In(*dobj, daPath[0]);
    for (size_t i = 1; da && i < daPath.size(); ++i) da = model.DA_Below(*da, daPath[i]);
    if (da) ds.List_DA.push_back(da);
  }
}

void Decode_LN_DataSet(TIEC_LN& ln, XmlNode n, const std::string& ldName, const TModel_Index& model) {
  ln.flnClass = Attr(n, "lnClass");
  const std::string prefix = ldName + "/" + ln.flnClass;
  if (Attr(n, "lnType").empty()) return;
  std::unordered_map<std::string, TIEC_DataSet*> byName;  // the first of each name
  for (XmlNode c : n.children()) {
    if (!Named(c, "DataSet")) continue;
    auto ds = std::make_unique<TIEC_DataSet>();
    Decode_DataSet(*ds, c, prefix, model);
    byName.emplace(ds->fName, ds.get());
    ln.List_DataSet.push_back(std::move(ds));
  }
  // Every data set exists before the first control block names one.
  for (XmlNode c : n.children()) {
    if (!Named(c, "GSEControl")) continue;
    const std::string name = Attr(c, "name"), datSet = Attr(c, "datSet");
    if (name.empty() || datSet.empty()) continue;
    if (const auto it = byName.find(datSet); it != byName.end()) it->second->fGooseName = name;
  }
}

bool Is_LN(XmlNode n) { return Named(n, "LN0") || Named(n, "LN"); }

}  // namespace

namespace {

// Depth first by whole name: each object, then what `deeper` finds below it.
template <class T, class Deeper>
T* Find_Named(const std::vector<std::unique_ptr<T>>& list, const std::string& name, Deeper deeper) {
  for (const auto& x : list) {
    if (x->fName == name) return x.get();
    if (T* f = deeper(*x)) return f;
  }
  return nullptr;
}

TIEC_DA* First_Leaf(const std::vector<std::unique_ptr<TIEC_DA>>& list) {
  if (list.empty()) return nullptr;
  TIEC_DA* da = list.front().get();
  while (!da->List_DA.empty()) da = da->List_DA.front().get();
  return da;
}

}  // namespace

TIEC_DA* TIEC_DA::Find_DA(const std::string& DA_Name) const {
  return Find_Named(List_DA, DA_Name, [&](const TIEC_DA& m) { return m.Find_DA(DA_Name); });
}

TIEC_DA* TIEC_DA::Find_First_DA() const { return First_Leaf(List_DA); }

TIEC_DO* TIEC_DO::Find_DO(const std::string& DO_Name) const {
  return Find_Named(List_DO, DO_Name, [&](const TIEC_DO& o) { return o.Find_DO(DO_Name); });
}

TIEC_DA* TIEC_DO::Find_DA(const std::string& DA_Name) const {
  return Find_Named(List_DA, DA_Name, [&](const TIEC_DA& a) { return a.Find_DA(DA_Name); });
}

TIEC_DA* TIEC_DO::Find_First_DA() const { return First_Leaf(List_DA); }

TIEC_DO* TIEC_LN::Find_DO(const std::string& DO_Name) const {
  return Find_Named(List_DO, DO_Name, [&](const TIEC_DO& o) { return o.Find_DO(DO_Name); });
}

TIEC_LN* TIEC_LDevice::Find_LN(const std::string& LN_Class) const {
  for (const auto& ln : List_LN)
    if (ln->flnClass == LN_Class) return ln.get();
  return nullptr;
}

TIEC_LN* TIEC_LDevice::Find_LN(const std::string& Prefix, const std::string& LN_Class,
                               const std::string& Inst) const {
  for (const auto& ln : List_LN)
    if (ln->flnClass == LN_Class && ln->fPrefix == Prefix && ln->fInst == Inst) return ln.get();
  return nullptr;
}

TIEC_LDevice* TIEC_Device::Find_LDevice(const std::string& LD_Name) const {
  for (const auto& ld : List_LDevice)
    if (ld->fName == LD_Name) return ld.get();
  return nullptr;
}

std::unique_ptr<TIEC_Device> TIEC_Device::Create(const std::string& FileName_icd, std::string& error) {
  auto dev = std::make_unique<TIEC_Device>();
  dev->fFileName = std::filesystem::path(FileName_icd).filename().string();
  if (!plat::FileExists(FileName_icd)) return dev;
  // A document of its own: one decode leaves nothing behind for the next.
  plat::XmlDocument doc;
  if (!doc.LoadFile(FileName_icd, error, plat::read_limit::Scl)) return nullptr;
  XmlNode scl;
  for (XmlNode c : doc.Doc().children())
    if (Named(c, "SCL")) {
      scl = c;
      break;
    }
  const XmlNode ied = First_Child(scl, "IED");
  const XmlNode dtt = First_Child(scl, "DataTypeTemplates");
  if (!scl || !ied || !dtt) return dev;
  TDecode d(dtt);
  dev->fName = Attr(ied, "name");
  const XmlNode server = First_Child(First_Child(ied, "AccessPoint"), "Server");
  if (!server) return dev;

  for (XmlNode l : server.children()) {
    if (!Named(l, "LDevice")) continue;
    auto ld = std::make_unique<TIEC_LDevice>();
    ld->fName = Attr(l, "inst");
    const std::string ldName = dev->fName + ld->fName;
    for (XmlNode n : l.children()) {
      if (!Is_LN(n)) continue;
      auto ln = std::make_unique<TIEC_LN>();
      Decode_LN(*ln, n, d, ldName);
      ld->List_LN.push_back(std::move(ln));
      if (!d.error.empty()) {
        error = d.error;
        return nullptr;
      }
    }
    dev->List_LDevice.push_back(std::move(ld));
  }
  // Data sets once the whole model exists: a member may lie in any logical device.
  const TModel_Index model(*dev);
  size_t k = 0;
  for (XmlNode l : server.children()) {
    if (!Named(l, "LDevice") || k >= dev->List_LDevice.size()) continue;
    TIEC_LDevice& ld = *dev->List_LDevice[k++];
    const std::string ldName = dev->fName + ld.fName;
    size_t j = 0;
    for (XmlNode n : l.children())
      if (Is_LN(n) && j < ld.List_LN.size()) Decode_LN_DataSet(*ld.List_LN[j++], n, ldName, model);
  }
  return dev;
}
