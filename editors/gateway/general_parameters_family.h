#pragma once
// The family's other panels of the general-parameters window as data: the
// controls of the 30 panels this model never shows, their layout routines,
// and the panel order step and re-layout set of every model of the family.
// The window creates all of them; in this model only the 52M18 step and set
// run (general_parameters_layout.h), so these panels stay hidden.
#include <string>
#include <vector>

#include "editors/gateway/general_parameters_layout.h"

// Adds the controls of the family's 30 panels, with their initial contents,
// to the design; the Wi-Fi panel gets the caption it always keeps.
void BuildFamilyPanels(ParGenForm& form);

// The models of the family, "52M03" to "52M92", this model's included.
const std::vector<std::string>& ParGenModels();

// Panel order step of `model`: shows, stacks, numbers ("k. " + text) and
// tab-orders its panels; with the BACnet models the Ethernet panel follows the
// type list. Panels the model does not list keep their state. False for an
// unknown model.
bool Order_TAB_Panels_Model(ParGenForm& form, const std::string& model);

// Re-layout set of `model`: its layout routines in order, the Ethernet rule of
// the BACnet models, then the shown panels stacked without gaps. The options
// are the contents of the controls; the DHCP rule reads the cable DHCP box of
// `gp`. False for an unknown model.
bool RePosition_Objects_Model(ParGenForm& form, const GeneralParameters& gp, const std::string& model);

// The layout routines of the family's panels.
void RePosition_Object_Modbus_Slave(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_Modbus_Master(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_Serial(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_MBus(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_wMBus(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_CAN(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_CANopen(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_DeviceNet_Master(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_DeviceNet_Slave(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_DMX(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_J1939(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_KNX(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_NMEA2000(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_PROFIBUS(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_BACnet_Master(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_BACnet_Slave(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_Modbus_TCP_Master(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_Modbus_TCP_Slave(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_EtherNetIP_Master(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_EtherNetIP(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_PROFINET(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_IEC61850_Client(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_IEC61850_Server(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_TLS_Server(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_OPC_UA_Client(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_OPC_UA_Server(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_S7_Protocol(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_SNMP_Manager(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_SNMP_Agent(ParGenForm& form, const GeneralParameters& gp);
void RePosition_Object_WiFi(ParGenForm& form, const GeneralParameters& gp);

// The label of an input's row: "L_" and the name without its "E_", "CB_" or
// "Cb_" (E_KNX_IDDevice: L_KNX_IDDevice).
std::string RowLabelOf(const std::string& input);
