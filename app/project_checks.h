#pragma once
// The data checks of the rule and topic files, one per file: the editors run
// them on their tables at OK, Update Device runs them on the files before the
// compile, with the same messages. A check stops at the first failure and
// gives its message ("Error row " + row + what is wrong).
#include <string>
#include <vector>

#include "platform/core/xml.h"
#include "project/par_gen.h"
#include "project/rule_files.h"

// The enabled rules of both LoRaWAN tables against the payload size and the
// port mode read from ParGen.xml; a gap before typed rows fails too.
bool Check_LoRa_Rule_Rows(const std::vector<TRule_Row>& up, const std::vector<TRule_Row>& down,
                          const TLoRaParGen& par, std::string& message);

// Every topic up to the first empty Topic of each table; the columns this
// model does not use are not checked. Position must lie below kMQTT_Byte_Limit.
bool Check_MQTT_Topic_Rows(const std::vector<TRule_Row>& pub, const std::vector<TRule_Row>& sub,
                           std::string& message);

// True when the text holds an odd number of "$".
bool Error_In_Topic_Template(const std::string& Str);

// Update Device's check of the open project's three files, each one that
// exists read as its editor reads it and checked as its editor's OK checks it.
// False with the message for the error box: the check's, or the parser's for
// a file that cannot be read.
bool Check_Project_Files(const std::string& parGenPath, const std::string& loraPath, const std::string& mqttPath,
                         std::string& message);
