#pragma once
// OPC_UA_Client.xml: the OPC UA client configuration, nested as the model is
// (servers holding their read and write variables), all data in attributes,
// with no version comment.
#include <string>

#include "editors/iec_opcua_snmp/opcua_client_model.h"
#include "platform/core/xml.h"

// Empties `doc` and builds the file from `servers`.
void Write_OPC_UA_Client(plat::XmlDocument& doc, const TOPC_UA_Server_List& servers);
// Appends the servers of the loaded `doc` to `servers`. A missing element or
// required attribute, or a namespace index that is not an integer, stops the
// read with the message in `error` and gives false; what was read stays.
bool Read_OPC_UA_Client(const plat::XmlDocument& doc, TOPC_UA_Server_List& servers, std::string& error);
