#pragma once
// The check before a device update: every enabled LoRaWAN uplink rule must fit
// the LoRa payload size of the general parameters.
#include <string>

#include "platform/core/xml.h"

enum class PayloadCheck { Passed, Failed, NoPayloadSize, FileError };

// Reads LoRa_Payload_Size P of `parGenPath` (0 when the file, the element or a
// number is missing) and checks each uplink row of `setAccessPath` that the
// compile takes (Enable trimmed and upper-cased "Y", or no Enable at all):
// NumByte must be a number from 0 to P - 2. A missing rules file passes.
// Failed: `error` is text 30 with the failing row on a line of its own,
// numbered as the rule table shows it ("Error row " and the number).
// NoPayloadSize: such a row meets a P below 2, which no NumByte fits (the
// communication parameters were never saved); the caller says what is missing.
// FileError: a file exists but cannot be read or parsed; `error` has the message.
PayloadCheck Check_Payload_Sizes(plat::XmlDocument& doc, const std::string& parGenPath,
                                 const std::string& setAccessPath, std::string& error);
