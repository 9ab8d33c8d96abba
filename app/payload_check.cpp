#include "app/payload_check.h"

#include <filesystem>
#include <system_error>

#include "platform/core/text.h"

namespace {

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

// The same test the compile uses to take a rule into the device image.
bool RuleTaken(plat::XmlNode row) {
  pugi::xml_attribute enable = row.attribute("Enable");
  return !enable || UpperCase(Trim(enable.value())) == "Y";
}

}  // namespace

PayloadCheck Check_Payload_Sizes(plat::XmlDocument& doc, const std::string& parGenPath,
                                 const std::string& setAccessPath, std::string& error) {
  int payload = 0;
  if (Exists(parGenPath)) {
    if (!doc.LoadFile(parGenPath, error)) return PayloadCheck::FileError;
    payload = StrToIntDef(plat::ChildText(doc.Root(), "LoRa_Payload_Size", ""), 0);
  }
  if (!Exists(setAccessPath)) return PayloadCheck::Passed;
  if (!doc.LoadFile(setAccessPath, error)) return PayloadCheck::FileError;
  plat::XmlNode uplink = plat::ChildNode(doc.Root(), "LoRaWAN_Uplink");
  for (plat::XmlNode row = uplink.first_child(); row; row = row.next_sibling()) {
    if (row.type() != pugi::node_element || !RuleTaken(row)) continue;
    const int n = StrToIntDef(plat::AttrText(row, "NumByte", ""), -1);
    if (n < 0 || n > payload - 2) return PayloadCheck::Failed;
  }
  return PayloadCheck::Passed;
}
