#pragma once
// The MQTT publish and subscribe topic tables: table shape, the family's
// hidden columns, reset, the data check, and the binding of the tables to the
// rows of MQTT_Set_Topic.xml (project/rule_files.h). The window
// TFMQTT_Set_Topic binds these to its tables.
#include <string>
#include <vector>

#include "app/project_checks.h"
#include "editors/common/table_columns.h"

constexpr int kMqttRows = kMQTT_Max_Topics + 1;  // and the title row

const std::vector<TRuleColumn>& MQTT_Publish_Columns();
const std::vector<TRuleColumn>& MQTT_Subscribe_Columns();

// Hides the columns this model does not use and shows the others; sets
// 1025 rows and resets rows 1 to 1024 (number r, every other cell empty).
void Prepare_MQTT_Tables(TExColumnGrid& pub, TExColumnGrid& sub);

// Reads MQTT_Set_Topic.xml into the prepared tables. A missing section leaves
// its table reset; a row without Topic, Retained, QoS or Mnemonic reads them
// as empty.
// `pastRoom`, when given, tells whether the file holds topics past a table's
// last row (shown to the user: OK would not keep them).
TRuleFileLoad Load_MQTT_Topics(const std::string& path, plat::XmlDocument& doc, TExColumnGrid& pub,
                               TExColumnGrid& sub, std::string& error, bool* pastRoom = nullptr);

// The file's data check (app/project_checks.h) on the tables' rows.
bool Check_MQTT_Topics(TExColumnGrid& pub, TExColumnGrid& sub, std::string& message);

void Write_MQTT_Topics(plat::XmlDocument& doc, TExColumnGrid& pub, TExColumnGrid& sub);
bool Save_MQTT_Topics(const std::string& path, plat::XmlDocument& doc, TExColumnGrid& pub, TExColumnGrid& sub,
                      std::string& error);

// The template column of a table (publish 9, subscribe 11).
constexpr int kMqttPubTemplateCol = mpTemplate;
constexpr int kMqttSubTemplateCol = msTemplate;
