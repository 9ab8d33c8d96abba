/*
 * Checks before a device update that each enabled uplink rule fits the payload size of the general
 * parameters. The payload size comes from the parameters file. The uplink section of the rules
 * file is then read in full, and the first taken row whose byte count does not fit stops the check
 * with a message naming its shown row.
 */
#include "app/payload_check.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/files.h"
#include "platform/core/text.h"
#include "project/par_gen.h"
#include "project/rule_files.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

PayloadCheck Check_Payload_Sizes(plat::XmlDocument& doc, const std::string& parGenPath,
                                 const std::string& setAccessPath, std::string& error) {
  TLoRaParGen par;
  // Only an unreadable parameters file is a file error; a missing file still yields a par with its
  // payload size.
  if (LoadLoRaParGen(parGenPath, par, error) == ParGenLoadResult::Unreadable) return PayloadCheck::FileError;
  const int payload = par.MaxPayloadSize;
  if (!plat::FileExists(setAccessPath)) return PayloadCheck::Passed;
  if (!doc.LoadFile(setAccessPath, error, plat::read_limit::Project)) return PayloadCheck::FileError;
  // The rows the compile takes (a missing Enable reads "Y").
  const TRule_Section& schema = LoRa_Rule_File().first;
  const std::vector<TRule_Row> rows =
      Read_Rule_Section(plat::ChildNode(doc.Root(), schema.name), schema, std::numeric_limits<size_t>::max());
  for (size_t i = 0; i < rows.size(); ++i) {
    const TRule_Row& r = rows[i];
    if (!Rule_Taken(r.Values[luEnable].c_str())) continue;
    // This test sits inside the loop, so a rules file with no taken row passes even when no
    // payload size was saved.
    if (Rule_Byte_Limit(payload) < 0) return PayloadCheck::NoPayloadSize;
    if (!Rule_Bytes_Fit(r.Values[luNumByte], payload)) {
      // The row as the rule table numbers it, named as the editor's check names it.
      error = Lang_Text(txt::main_window::Msg_Payload_Size) + "\n" + Lang_Text(txt::lora_rules::Msg_Error_Row) +
              std::to_string(schema.Shown_Row(int(i) + 1));
      return PayloadCheck::Failed;
    }
  }
  return PayloadCheck::Passed;
}
