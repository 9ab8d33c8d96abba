/*
 * Writes and reads the IEC 61850 client project file. The file holds a list of SCL files from the
 * catalogue folder, the chosen data attribute rows, and the chosen data set rows with the mappings
 * of their members. Writing turns device entries, cell rows and data set mappings into attributes
 * named by the two attribute tables. Reading decodes each listed SCL file at most once and keeps
 * an empty device, carrying the stored name, for a file it cannot use, so stored device indexes
 * keep their meaning. It then pairs stored members with the decoded set by type and reference.
 */
#include "editors/iec_opcua_snmp/iec61850_client_file.h"

#include <filesystem>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/core/files.h"
#include "platform/core/text.h"

// The order follows the variables table's columns 1 to 18: cell c of a row is written to and read
// from attribute c.
const char* const kIEC_DA_Attributes[18] = {
    "Index", "bType",   "fc",   "Reference", "StartByte", "NumByte",   "IPAddress",  "Port",     "OnChange",
    "OnCMD", "OnTimer", "Time", "Position",  "StartBit",  "ReadWrite", "Convertion", "MoltFact", "Mnemonic"};
const char* const kIEC_DataSet_Attributes[8] = {"Index",     "Reference", "GooseName", "EnGoose",
                                                "IPAddress", "Port",      "Time",      "Mnemonic"};

namespace {

// The root element's name; a document without it reads as nothing.
constexpr const char* kRoot = "IEC_68850_Client";

// The first cell is Index, since rows leave out the numbering column. A single row with an empty
// Index is the table's blank row and is not written.
bool Has_Rows(const TCell_Rows& rows) {
  return rows.size() > 1 || (rows.size() == 1 && !rows[0].empty() && !rows[0][0].empty());
}

template <size_t N>
void Write_Cells(plat::XmlNode n, const char* const (&names)[N], const std::vector<std::string>& cells) {
  for (size_t c = 0; c < N; ++c) plat::SetAttr(n, names[c], c < cells.size() ? cells[c] : "");
}

template <size_t N>
std::vector<std::string> Read_Cells(plat::XmlNode n, const char* const (&names)[N]) {
  std::vector<std::string> cells;
  for (const char* name : names) cells.push_back(plat::AttrText(n, name));
  return cells;
}

// Only element children count; comments or text between items are skipped.
std::vector<plat::XmlNode> Children(plat::XmlNode parent) {
  std::vector<plat::XmlNode> v;
  for (plat::XmlNode c : parent.children())
    if (c.type() == pugi::node_element) v.push_back(c);
  return v;
}

}  // namespace

void Write_IEC_61850_Client(plat::XmlDocument& doc, const TIEC_Device_List& devices, const TCell_Rows& daRows,
                            const TCell_Rows& dataSetRows, const TDataSet_List& dataSets) {
  plat::XmlNode root = doc.CreateRoot(kRoot);
  doc.AddVersionComment("1.000");
  plat::XmlNode files = root.append_child("List_ICD_Files");
  for (const auto& d : devices) {
    plat::XmlNode n = files.append_child("ICD_File");
    plat::SetAttr(n, "Name", d->fName);
    plat::SetAttr(n, "FileName", d->fFileName);
  }
  plat::XmlNode das = root.append_child("List_DA_Selected");
  // An empty variables table still leaves List_DA_Selected in the file, with no items.
  if (Has_Rows(daRows))
    for (const auto& row : daRows) Write_Cells(das.append_child("DA_Item"), kIEC_DA_Attributes, row);
  plat::XmlNode sets = root.append_child("List_DataSet_Selected");
  // With no data set rows, the list element stays empty and nothing more is written.
  if (!Has_Rows(dataSetRows)) return;
  for (size_t r = 0; r < dataSetRows.size(); ++r) {
    plat::XmlNode item = sets.append_child("DataSet_Item");
    Write_Cells(item, kIEC_DataSet_Attributes, dataSetRows[r]);
    plat::XmlNode members = item.append_child("DataSet_List_DAs");
    // Each item gets its member list element, but a row past the end of dataSets leaves it empty.
    if (r >= dataSets.size()) continue;
    for (const auto& m : dataSets[r]->List_DAs) {
      plat::XmlNode n = members.append_child("DataSet_DA_Item");
      // A member with no decoded attribute stores an empty bType and Reference.
      plat::SetAttr(n, "bType", m->Select_DA ? m->Select_DA->fbType : "");
      plat::SetAttr(n, "Reference", m->Select_DA ? m->Select_DA->fReference : "");
      plat::SetAttr(n, "Position", m->Position);
      plat::SetAttr(n, "StartBit", m->bitAddress);
      plat::SetAttr(n, "Convertion", m->conversion);
      plat::SetAttr(n, "MoltFact", m->multFactor);
      plat::SetAttr(n, "Mnemonic", m->Mnemonic);
    }
  }
}

TIEC_DataSet* Get_DataSet(const TIEC_Device_List& devices, int index, const std::string& reference) {
  // A negative index, or one past the list, finds nothing; otherwise the first data set with that
  // reference, in device order, is returned.
  if (index < 0 || size_t(index) >= devices.size()) return nullptr;
  for (const auto& ld : devices[size_t(index)]->List_LDevice)
    for (const auto& ln : ld->List_LN)
      for (const auto& ds : ln->List_DataSet)
        if (ds->fReference == reference) return ds.get();
  return nullptr;
}

void Read_IEC_61850_Client(const plat::XmlDocument& doc, const std::string& catalog, TIEC_Client_File& file,
                           std::vector<std::string>& problems) {
  const plat::XmlNode root = const_cast<plat::XmlDocument&>(doc).Doc().child(kRoot);
  if (!root) return;
  // Each file's outcome by its path: a list of many entries naming one large
  // file would otherwise cost entries times its decode.
  struct TDecoded {
    bool exists = false;
    std::shared_ptr<TIEC_Device> dev;
    std::string error;
  };
  std::unordered_map<std::string, TDecoded> decoded;
  for (plat::XmlNode n : Children(root.child("List_ICD_Files"))) {
    const std::string name = plat::AttrText(n, "FileName");
    const std::filesystem::path path = std::filesystem::path(catalog) / name;
    std::shared_ptr<TIEC_Device> dev;
    // Only a plain file name inside the catalogue: a stored folder or ".."
    // would have the editor decode any file on the disk.
    const std::filesystem::path plain(name);
    // An empty name skips both branches and ends up as an empty device.
    if (!name.empty() && (plain.has_parent_path() || plain.is_absolute() || name == "." || name == ".." ||
                          name.find_first_of("/\\") != std::string::npos)) {
      problems.push_back(name + ": " + "The file name is not a plain name of the catalogue folder.");
    } else if (!name.empty()) {
      // Keyed by the full path, so entries that spell the same file the same way share one decode.
      auto [it, first] = decoded.try_emplace(path.string());
      TDecoded& d = it->second;
      // Only the first entry of a path checks the disk and decodes; a missing file records no
      // error and adds no problem.
      if (first && (d.exists = plat::FileExists(path))) d.dev = TIEC_Device::Create(path.string(), d.error);
      dev = d.dev;
      // A decode failure adds its problem once for each entry naming the file; Show_Load_Problems
      // later merges the repeats.
      if (d.exists && !dev) problems.push_back(name + ": " + d.error);
    }
    // Missing, undecodable, refused and unnamed files all arrive here and get a device with the
    // stored names and no children.
    if (!dev) {
      // A stand-in keeps the place of a file that is gone or damaged.
      dev = std::make_shared<TIEC_Device>();
      dev->fName = plat::AttrText(n, "Name");
      dev->fFileName = name;
    }
    file.List_IEC_Dev.push_back(std::move(dev));
  }
  for (plat::XmlNode n : Children(root.child("List_DA_Selected")))
    file.DA_Rows.push_back(Read_Cells(n, kIEC_DA_Attributes));
  for (plat::XmlNode n : Children(root.child("List_DataSet_Selected"))) {
    file.DataSet_Rows.push_back(Read_Cells(n, kIEC_DataSet_Attributes));
    auto set = std::make_unique<TDataSet>();
    int index = -1;
    // An Index that is not a number becomes -1, which Get_DataSet treats as no device, so the set
    // gets no members.
    if (!TryStrToInt(plat::AttrText(n, "Index"), index)) index = -1;
    set->Select_DataSet = Get_DataSet(file.List_IEC_Dev, index, plat::AttrText(n, "Reference"));
    // Items pair with the members by type and reference, each member once and
    // kept in member order: a member dropped earlier does not shift the ones
    // after it onto other members at the next load.
    const TIEC_DataSet* ds = set->Select_DataSet;
    // There is one slot per decoded member, so the results come out in decoded order, whatever
    // order the file lists them in.
    std::vector<std::unique_ptr<TDataSet_DA>> paired(ds ? ds->List_DA.size() : 0);
    // The decoded members of each type and reference in member order, each
    // list with the next one not yet paired: one pass over both lists.
    std::map<std::pair<std::string_view, std::string_view>, std::pair<std::vector<size_t>, size_t>> unpaired;
    for (size_t k = 0; k < paired.size(); ++k)
      unpaired[{ds->List_DA[k]->fbType, ds->List_DA[k]->fReference}].first.push_back(k);
    for (plat::XmlNode m : Children(n.child("DataSet_List_DAs"))) {
      // Example: decoded members A, B, A (the same type and reference at positions 0 and 2) and
      // stored items A, A, C. The first A fills slot 0 and the second fills slot 2. C has no key
      // and is dropped, and B stays without a mapping.
      const auto same = unpaired.find({m.attribute("bType").value(), m.attribute("Reference").value()});
      // Once every member of a key has been paired, further stored items with that key are
      // dropped, so no member is taken twice.
      if (same == unpaired.end() || same->second.second == same->second.first.size())
        continue;  // the decoded set no longer holds it
      const size_t at = same->second.first[same->second.second++];
      auto mapping = std::make_unique<TDataSet_DA>();
      mapping->Select_DA = ds->List_DA[at];
      mapping->Position = plat::AttrText(m, "Position");
      mapping->bitAddress = plat::AttrText(m, "StartBit");
      mapping->conversion = plat::AttrText(m, "Convertion");
      mapping->multFactor = plat::AttrText(m, "MoltFact");
      mapping->Mnemonic = plat::AttrText(m, "Mnemonic");
      paired[at] = std::move(mapping);
    }
    // Unpaired decoded members are left out, so a set's List_DAs can be shorter than its decoded
    // member list.
    for (auto& mapping : paired)
      if (mapping) set->List_DAs.push_back(std::move(mapping));
    file.List_DataSet.push_back(std::move(set));
  }
}
