#pragma once
// The LoRaWAN uplink and downlink rule tables: table shape, reset, the port
// mode (read from ParGen.xml by LoadLoRaParGen), the data check, and the binding of the tables to
// the rows of LoRaWAN_SetAccess.xml (project/rule_files.h). The window
// TFLoRa_Set_Access binds these to its tables.
#include <string>
#include <vector>

#include "editors/common/table_columns.h"
#include "project/par_gen.h"

constexpr int kLoRaRowsFixed = kLoRa_Max_Rules + 1;  // and the title row
constexpr int kLoRaRowsVariable = kLoRa_Max_Rules_Variable_Port + 1;

const std::vector<TRuleColumn>& LoRa_Uplink_Columns();
const std::vector<TRuleColumn>& LoRa_Downlink_Columns();

// Rows 1 to 256 whatever the row count: number r - 1, "Y" in Enable, the rest
// empty (hidden columns too).
void Reset_LoRa_Table(TExColumnGrid& g);
// Fixed port: FPort hidden and 257 rows; variable: FPort shown and 224 rows.
void Apply_LoRa_Port_Mode(TExColumnGrid& up, TExColumnGrid& down, bool fportFixed);

// Reads LoRaWAN_SetAccess.xml into the (reset) tables. A missing section
// leaves its table reset. `pastRoom`, when given, tells whether the file holds
// rules past a table's last row (shown to the user: OK would not keep them).
TRuleFileLoad Load_LoRa_Rules(const std::string& path, plat::XmlDocument& doc, TExColumnGrid& up,
                              TExColumnGrid& down, std::string& error, bool* pastRoom = nullptr);

// The file's data check (app/project_checks.h) on the tables' rows; the port
// mode is the tables' (FPort shown: variable).
bool Check_LoRa_Rules(TExColumnGrid& up, TExColumnGrid& down, int maxPayloadSize, std::string& message);

// The whole file into `doc`, then saved (atomically) to `path`.
void Write_LoRa_Rules(plat::XmlDocument& doc, TExColumnGrid& up, TExColumnGrid& down);
bool Save_LoRa_Rules(const std::string& path, plat::XmlDocument& doc, TExColumnGrid& up, TExColumnGrid& down,
                     std::string& error);
