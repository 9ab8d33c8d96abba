#pragma once
// The project's M-Bus network: nodes (one meter each) with their variables
// (one value each) and the Modbus registers that receive them, and its file
// M_Bus.xml.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TVariabile {
 public:
  bool Enable = false;
  std::string Description;
  int32_t Type_Of_Data = 0;
  int32_t Function_Field = 0;
  int32_t Dimension = 0;
  int32_t Unita = 0;
  int32_t PositionData = 0;  // Modbus register of the value
  uint32_t Storage_Number = 0;
  int32_t Tariff = 0;
  uint8_t VIFE = 0;  // 255 counts as item 0
  bool BCDtoINT = false;
  int32_t Length = 0;
  std::string VIF_ASCII;
  bool Conv_Float = false;
  bool Force_Int32 = false;
  bool TP_Mod_Regs = false;
  int32_t TP_Mod_Year = 0;  // first of six registers: year .. second
  uint16_t Position = 0;
  uint8_t Post_Operation = 0;
};

class TNodo {
 public:
  uint8_t Enable = 0;
  std::string Description;
  int32_t Node_Pri = 0;
  int32_t Node_Sec = 0;
  uint8_t Send_SNK = 0;
  uint8_t Reset_App = 0;
  std::vector<std::unique_ptr<TVariabile>> Var_List;
  uint8_t Enable_NS = 0;
  int32_t Node_State = 0;
  uint8_t Enable_IN = 0;
  int32_t Ident_Num = 0;
  uint8_t BCDtoINT_IN = 0;
  int32_t Swap_Ident = 0;
  uint8_t Node_ID_Type = 0;  // 0 primary, 1 secondary
  uint8_t Var_List_Type = 0;
  uint8_t Cut_After = 0;
  uint8_t Enable_MS = 0;
  int32_t Manufacturer_Spec = 0;
  uint8_t MSD_Length = 0;
  uint8_t MSD_Offset = 0;
  uint8_t MBus_Type = 0;  // 0 wireless, 1 wired
  std::string wMBus_ManID;
  std::string wMBus_Add;
  std::string wMBus_Ver;
  std::string wMBus_DevType;
  uint8_t wMBus_En_Key = 0;
  std::array<std::string, 16> wMBus_Key;
  uint8_t Enable_RSSI = 0;
  int32_t RSSI = 0;
  uint8_t Enable_AN = 0;
  int32_t Access_Number = 0;
};

using TNodoList = std::vector<std::unique_ptr<TNodo>>;

// The lists whose indexes the network stores.
extern const std::array<const char*, 26> Type_Of_Data_List;
extern const std::array<const char*, 13> Post_Operation_List;
extern const std::array<const char*, 152> VIFE_List;

// Reads the network file into `nodes` (emptied first). A missing file is an
// empty network; a file that does not parse gives false with the parser's message.
bool Read_MBus_Network(const std::string& path, TNodoList& nodes, std::string& error);
// Writes the whole network file, replacing the old one only when all is written.
bool Write_MBus_Network(const std::string& path, const TNodoList& nodes, std::string& error);
