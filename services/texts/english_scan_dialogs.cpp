// Built-in English texts of the scan window's three dialogs: the start
// register (block 2200), the wireless key (2300) and the per-node start
// registers (2400).
#include <iterator>

#include "services/texts/default_texts.h"

// Ids match txt::scan_modbus_start; 2201 repeats the text of 2101, and 2206 gives the start
// register's range, 1 to 65535.
extern const DefaultText kTexts_Scan_Modbus_Start[] = {
    {2200, "Start Modbus Register"},
    {2201, "SCAN && DECODE"},
    {2202, "Insert the Start Modbus Register"},
    {2203, "Insert the Start Address for Modbus Registers"},
    {2204, "OK"},
    {2205, "Cancel"},
    {2206, "Error!! The Star Modbus Address must be between 1 and 65535"},
};
// Each count is std::size of its array, and extern lets other files link to these const objects.
extern const size_t kTexts_Scan_Modbus_Start_Count = std::size(kTexts_Scan_Modbus_Start);

// Ids match txt::insert_key_wireless; the figures in 2304 agree, since 16 bytes take 32
// hexadecimal characters, two per byte.
extern const DefaultText kTexts_Insert_Key_Wireless[] = {
    {2300, "Insert Key (HEX)"},
    {2301, "OK"},
    {2302, "Cancel"},
    {2303, "Error!! Acceptable characters are from 0 to 9 and from A to F"},
    {2304, "Error!! The Key must contain 16 bytes (32 characters in HEX)"},
};
extern const size_t kTexts_Insert_Key_Wireless_Count = std::size(kTexts_Insert_Key_Wireless);

// Ids match txt::modbus_start_add_sd; 2408 ends in a space and 2409 and 2410 begin with "!!", so
// they read as one message when joined around a row number.
extern const DefaultText kTexts_Modbus_Start_Add_SD[] = {
    {2400, "Modbus Start Address"},
    {2401, "Modbus Start Address"},
    {2402, "Enable Node State"},
    {2403, "Enable Identification Number"},
    {2404, "M-Bus ID"},
    {2405, "Modbus Start Address"},
    {2406, "OK"},
    {2407, "Cancel"},
    {2408, "Error row "},
    {2409, "!! Modbus Start Address cannot be empty"},
    {2410, "!! Modbus Start Address must be between 1 and 59999"},
};
extern const size_t kTexts_Modbus_Start_Add_SD_Count = std::size(kTexts_Modbus_Start_Add_SD);
