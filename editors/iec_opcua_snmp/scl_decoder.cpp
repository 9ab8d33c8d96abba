#include "editors/iec_opcua_snmp/scl_decoder.h"

#include <algorithm>
#include <filesystem>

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

// What one decode shares: the type templates, and the types on the current
// path, so a type that contains itself is reported instead of followed.
struct TDecode {
  // Types nest, so a small file can describe an exponential model: the
  // decoded objects and the nesting are bounded far above real devices'.
  static constexpr size_t kMax_Objects = 250000, kMax_Depth = 64;
  XmlNode DTT;
  std::vector<std::string> path;
  std::string error;
  size_t objects = 0;

  // Counts one decoded object; false (with the error) past the bounds.
  bool Count() {
    if (++objects <= kMax_Objects && path.size() < kMax_Depth) return true;
    if (error.empty())
      error = "The SCL file describes more than " + std::to_string(kMax_Objects) +
              " data objects and attributes, or nests its types deeper than " + std::to_string(kMax_Depth) +
              " levels, so it cannot be decoded.";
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
  if (!d.Count()) return;
  da.fName = Attr(n, "name");
  da.fReference = str_Reference + "." + da.fName;
  da.fbType = Attr(n, "bType");
  da.fFC = n.attribute("fc") ? Attr(n, "fc") : FC_Father;
  if (!n.attribute("type") || da.fbType == "Enum") return;
  const std::string type = Attr(n, "type");
  if (!d.Enter("DA:", type)) return;
  for (XmlNode t : d.DTT.children()) {
    if (!Named(t, "DAType") || Attr(t, "id") != type) continue;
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
  if (!d.Count()) return;
  dobj.fName = Attr(n, "name");
  const std::string reference = str_Reference + "." + dobj.fName;
  const std::string type = Attr(n, "type");
  if (type.empty() || !d.Enter("DO:", type)) return;
  for (XmlNode t : d.DTT.children()) {
    if (!Named(t, "DOType") || Attr(t, "id") != type) continue;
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
  for (XmlNode t : d.DTT.children()) {
    if (!Named(t, "LNodeType") || Attr(t, "id") != ln.flnType) continue;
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

void Decode_DataSet(TIEC_DataSet& ds, XmlNode n, const std::string& prefix, const TIEC_Device& dev) {
  ds.fName = Attr(n, "name");
  ds.fReference = prefix + "." + ds.fName;
  for (XmlNode f : n.children()) {
    if (!Named(f, "FCDA")) continue;
    const std::string ldInst = Attr(f, "ldInst"), lnClass = Attr(f, "lnClass"), doName = Attr(f, "doName"),
                      daName = Attr(f, "daName");
    const TIEC_LDevice* ld = ldInst.empty() ? nullptr : dev.Find_LDevice(ldInst);
    // The node is named whole: MMXU2 is not MMXU1, B-prefixed is not plain.
    const TIEC_LN* ln =
        ld && !lnClass.empty() ? ld->Find_LN(Attr(f, "prefix"), lnClass, Attr(f, "lnInst")) : nullptr;
    // Names may be paths (PhV.phsA, mag.f): each step searches below the last.
    const std::vector<std::string> doPath = Path_Steps(doName), daPath = Path_Steps(daName);
    const TIEC_DO* dobj = ln && !doName.empty() ? ln->Find_DO(doPath[0]) : nullptr;
    for (size_t i = 1; dobj && i < doPath.size(); ++i) dobj = dobj->Find_DO(doPath[i]);
    TIEC_DA* da = !dobj ? nullptr : daName.empty() ? dobj->Find_First_DA() : dobj->Find_DA(daPath[0]);
    for (size_t i = 1; da && i < daPath.size(); ++i) da = da->Find_DA(daPath[i]);
    if (da) ds.List_DA.push_back(da);
  }
}

void Decode_LN_Goose(TIEC_LN& ln, XmlNode n) {
  const std::string name = Attr(n, "name"), datSet = Attr(n, "datSet");
  if (name.empty() || datSet.empty()) return;
  for (auto& ds : ln.List_DataSet)
    if (ds->fName == datSet) {
      ds->fGooseName = name;
      return;
    }
}

void Decode_LN_DataSet(TIEC_LN& ln, XmlNode n, const std::string& ldName, const TIEC_Device& dev) {
  ln.flnClass = Attr(n, "lnClass");
  const std::string prefix = ldName + "/" + ln.flnClass;
  if (Attr(n, "lnType").empty()) return;
  for (XmlNode c : n.children()) {
    if (!Named(c, "DataSet")) continue;
    auto ds = std::make_unique<TIEC_DataSet>();
    Decode_DataSet(*ds, c, prefix, dev);
    ln.List_DataSet.push_back(std::move(ds));
  }
  // Every data set exists before the first control block names one.
  for (XmlNode c : n.children())
    if (Named(c, "GSEControl")) Decode_LN_Goose(ln, c);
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
  TDecode d;
  d.DTT = First_Child(scl, "DataTypeTemplates");
  if (!scl || !ied || !d.DTT) return dev;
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
  size_t k = 0;
  for (XmlNode l : server.children()) {
    if (!Named(l, "LDevice") || k >= dev->List_LDevice.size()) continue;
    TIEC_LDevice& ld = *dev->List_LDevice[k++];
    const std::string ldName = dev->fName + ld.fName;
    size_t j = 0;
    for (XmlNode n : l.children())
      if (Is_LN(n) && j < ld.List_LN.size()) Decode_LN_DataSet(*ld.List_LN[j++], n, ldName, *dev);
  }
  return dev;
}
