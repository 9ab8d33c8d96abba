#include "app/payload_check.h"

#include <filesystem>
#include <system_error>

#include "platform/core/text.h"
#include "project/par_gen.h"
#include "project/rule_files.h"

namespace {

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

PayloadCheck Check_Payload_Sizes(plat::XmlDocument& doc, const std::string& parGenPath,
                                 const std::string& setAccessPath, std::string& error) {
  TLoRaParGen par;
  if (LoadLoRaParGen(parGenPath, par, error) == ParGenLoadResult::Unreadable) return PayloadCheck::FileError;
  const int payload = par.MaxPayloadSize;
  if (!Exists(setAccessPath)) return PayloadCheck::Passed;
  if (!doc.LoadFile(setAccessPath, error)) return PayloadCheck::FileError;
  // The rows the compile takes, as the compile reads them.
  const TRule_Section& schema = LoRa_Rule_File().first;
  plat::XmlNode uplink = plat::ChildNode(doc.Root(), schema.name);
  for (plat::XmlNode row = uplink.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element) continue;
    const pugi::xml_attribute enable = row.attribute(schema.Attr(luEnable));
    if (!Rule_Taken(enable ? enable.value() : nullptr)) continue;
    if (!Rule_Bytes_Fit(plat::AttrText(row, schema.Attr(luNumByte), ""), payload)) return PayloadCheck::Failed;
  }
  return PayloadCheck::Passed;
}
