#include "app/payload_check.h"

#include <filesystem>
#include <limits>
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
  // The rows the compile takes (a missing Enable reads "Y").
  const TRule_Section& schema = LoRa_Rule_File().first;
  for (const TRule_Row& r : Read_Rule_Section(plat::ChildNode(doc.Root(), schema.name), schema,
                                              std::numeric_limits<size_t>::max())) {
    if (!Rule_Taken(r.Values[luEnable].c_str())) continue;
    if (Rule_Byte_Limit(payload) < 0) return PayloadCheck::NoPayloadSize;
    if (!Rule_Bytes_Fit(r.Values[luNumByte], payload)) return PayloadCheck::Failed;
  }
  return PayloadCheck::Passed;
}
