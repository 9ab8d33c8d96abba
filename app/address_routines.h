#pragma once
// Shared checks and conversions of what users type into address, port and number
// fields. None shows a message: each answers with a result the caller reports.
#include <cstdint>
#include <string>
#include <vector>

// Dotted IPv4 text into its four part texts (trimmed). True when there are four
// parts, each 0 to 255. Parts split off before a failure stay written.
bool Split_IP_Address(const std::string& text, std::string& p1, std::string& p2, std::string& p3,
                      std::string& p4);

// Dotted IPv4 text into four bytes. True on error (a part missing or out of range,
// which writes 0 to its byte); an empty text is an error that writes nothing.
bool IP_Text_To_Bytes(const std::string& text, uint8_t& b1, uint8_t& b2, uint8_t& b3, uint8_t& b4);

// "a.b.c.d:port" into four bytes and a port. True when all five are valid;
// otherwise all outputs are 0.
bool Split_IP_Port(const std::string& text, uint8_t& b1, uint8_t& b2, uint8_t& b3, uint8_t& b4,
                   uint16_t& port);

// Numbers of the serial ports present, as decimal texts in rising order ("3", not "COM3").
std::vector<std::string> Get_COM_Port_List();

// KNX group (main/sub or main/middle/sub, or one number) or individual
// (area.line.device, or one number) address: 0 valid, 1 invalid.
uint8_t Check_KNX_Address(const std::string& text, bool groupMode, bool zeroAllowed);
bool KNX_Has_No_Dot(const std::string& text);

// The user's decimal separator: ',' or '.', ',' when the setting is missing or odd.
char Get_Decimal_Separator();

// Converts `text`, typed with either separator, using `separator`; false with
// `value` 1.0 when it is no number.
bool Text_To_Float(const std::string& text, char separator, float& value);

// Dotted object identifier: 0 valid, else the first fault: 1 longer than 128
// characters, 2 a character other than digits and ".", 3 starts with ".", 4 ends
// with ".", 5 two dots in a row, 6 a part above 4294967295. An empty text gives 2.
uint8_t Check_SNMP_OID(const std::string& text);

// "Auth NoPriv" 1, "Auth Priv" 3 (any case, blanks around), empty -1, other texts 0.
int8_t SNMP_Text_To_SecLevel(const std::string& text);

int BACnet_Default_Eng_Unit();  // 95, the BACnet unit "no units"
int Get_Scan_Form_Type();       // 0
// The device variant the scan window gets from the (hidden) scan button: a code
// with none of the variant-specific additions to the M-Bus network file.
int Get_XML_Code_Dev();
