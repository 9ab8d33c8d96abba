// Built-in English texts of the OPC UA browse window (block 5700).
#include <iterator>

#include "services/texts/default_texts.h"

// extern gives the const array external linkage. Slots 5717 to 5722 and 5725 are absent here, so
// unless another block sets them they keep the single blank Default_Texts starts with. Read and
// write share column and button wording, as in 5711 and 5724.
extern const DefaultText kTexts_OPC_UA_Scan_Server[] = {
    {5700, "Scan Server OPC UA"},
    {5701, "Scan Server OPC UA"},
    {5702, "OK"},
    {5703, "Cancel"},
    {5704, "Select All R"},
    {5705, "Clear All R"},
    {5706, "Confirm and save the Variables List of OPC UA Server"},
    {5707, "Exit without save the Variables List of OPC UA Server"},
    {5708, "Select All Variables of OPC UA Server in Read"},
    {5709, "Unselect All Variables of OPC UA Server in Read"},
    {5710, "N"},
    {5711, "Read"},
    {5712, "Display Name"},
    {5713, "Node Type"},
    {5714, "Node Identifier"},
    {5715, "Data Type"},
    {5716, "Name Space Index"},
    {5723, "WAITING FOR SCAN..."},
    {5724, "Write"},
    {5726, "Select All W"},
    {5727, "Clear All W"},
    {5728, "Select All Variables of OPC UA Server in Write"},
    {5729, "Unselect All Variables of OPC UA Server in Write"},
    // Both have English texts of their own, so that the error boxes are not empty.
    {5730, "Error!! The OPC UA browsing library libOPC_UA_Search.so cannot be found or loaded"},
    {5731,
     "Error!! The OPC UA browsing library lacks its entry points opcua_client_begin and "
     "opcua_return_variable"},
};
// std::size gives the entry count paired with the array through the _Count name.
extern const size_t kTexts_OPC_UA_Scan_Server_Count = std::size(kTexts_OPC_UA_Scan_Server);
