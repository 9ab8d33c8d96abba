#pragma once
// The M-Bus scan engine: its options, its answer buffer and the decoding of
// telegrams into records.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "editors/mbus/mbus_records.h"

enum TMBusType { mtWired, mtWireless };
enum TScanType { saPrimaryAddress, saSecondaryAddress };
enum TSelectHard { shEthernet, shSerial };
enum TRadioModule { rmTelit, rmRadioCrafts };

// The gateway's texts: commands sent as ASCII and the replies expected whole.
extern const std::array<const char*, 13> Gateway_Commands;
// UDP port of the gateway's M-Bus side.
constexpr uint16_t kMBusGatewayPort = 10000;

// The millisecond tick counter; 32 bits, so it wraps after about 49.7 days.
uint32_t MBus_Tick_Count();

// Hexadecimal digit pairs to the bytes they denote; a pair that is no
// hexadecimal number gives 0, an odd last digit is left out.
std::string Hex_To_Byte_String(const std::string& text);

// What the scan window asks for when it saves the results into the network file.
struct TSaveConfXML {
  int Append = 0;  // 1: add to the existing file
  int XML_Code_Dev = 0;
  int Mod_Start = 0;
  int Index_Baud = 0;
  int Index_Par = 0;
  int Node_ID_Type = 0;
  int SND_NKE = 0;
  int Reset_App = 0;
  int Cut_After = 0;
  int StartModnode = 0;        // 1: each slave starts at its own register
  std::vector<int> SMN_Array;  // per-node mode: first register of slave i
  bool En_NodeState = false;
  bool En_IdeNum = false;
  std::string File_Name;
};

class TMBusScanDecode {
 public:
  // What is scanned.
  TMBusType MBusType = mtWired;
  TScanType ScanType = saPrimaryAddress;
  TSelectHard Select_Hardware = shEthernet;
  TRadioModule RadioModule = rmTelit;

  // Wired options.
  std::string IP_Address;
  std::string ComPort;
  int Baudrate = 2400;
  int Parity = 1;  // 0 none, 1 even, 2 odd
  bool App_Reset = false;
  bool SND_NKE = false;
  int Cut_After = 0;
  bool Fix_C_Field = false;
  uint8_t Fix_C_Field_Value = 0;
  // Wireless options.
  int wMBusMode = 1;
  int wMBusRadioChannel = 0;
  uint16_t Port_Wireless = 0;
  bool From_DLL = false;
  // Common options.
  int Add_TimeOut = 0;  // 10000 for a remote gateway
  std::string SaveXMLFile;

  // Transport: the next request, the answer hand-over and the time-out.
  std::vector<uint8_t> Req_Array;
  std::atomic<bool> Answer_Arrived{false};
  int TimeOut_Calc = 0;
  uint32_t Start_Send = 0;

  // Digits of the secondary-address mask, most significant first; -1 = wildcard.
  int Index_A = -1, Index_B = -1, Index_C = -1, Index_D = -1;
  int Index_E = -1, Index_F = -1, Index_G = -1, Index_H = -1;

  // Wireless scan state.
  std::atomic<bool> Wireless_Receive_Message{false};
  int Wireless_Key_Index = 0;

  // Called for every wireless frame with the meter's index and the meter; with
  // From_DLL set the meter is not passed (nullptr).
  std::function<void(int index, TSlave_wMBus* meter)> UpdateListWirelessSlave;

  // Answer of the last request, and the current record's data and VIFEs as the
  // walker hands them to the value conversion (zero beyond the record's bytes).
  std::array<uint8_t, 2048> Ans_Array{};
  int Ans_Len = 0;
  std::array<uint8_t, 256> App_Data_Val{};
  std::array<uint8_t, 10> App_Vife_Val{};

  // Walks one variable data block (DIF, DIFEs, VIF, VIFEs, data, repeated) into
  // `list`. Nothing past the end of `block` is read: a record that runs past it
  // ends the walk and is not added. False when the block ends in DIF 0x1F
  // (more records follow in the next telegram).
  bool Decode_Data_Block(TVarList& list, std::span<const uint8_t> block);

  // Value, description and classification of one record from App_Data_Val and
  // App_Vife_Val.
  void Decode_Record_Value(uint8_t vif, uint8_t vife, TVariable_MBus& record, int nbyte, uint8_t lvar,
                           int coding);
  // Packed BCD of the first n bytes of App_Data_Val; a last high nibble 0xF negates.
  int64_t BCD_To_Int64(int n) const;

  // True for a whole RSP_UD in Ans_Array: start and end characters, equal L
  // fields, checksum, and more than 21 bytes.
  bool Valid_RSP_UD() const;
  // Takes the RSP_UD in Ans_Array into the slave at `index` of MBus_Slave_List,
  // or into a new slave from its header when `index` is negative, and walks its
  // data block. Answers the slave's index; `complete` gets the walker's flag.
  int Add_Wired_Slave(int index, bool& complete);

  // Request builders; each replaces Req_Array.
  void Build_SND_NKE(uint8_t address);
  // `framesRead` telegrams already read from the slave pick the frame count bit.
  void Build_REQ_UD2(uint8_t address, int framesRead);
  void Build_App_Reset(uint8_t address);
  void Build_Select_Secondary();
  void Build_Gateway_Serial_Setup();
  void Build_Radio_Config();
  void Build_Key_Erase_Block();
  void Build_Key_Header();  // of the meter at Wireless_Key_Index
  void Build_Key_Block();

  // Waits of the wired scan in milliseconds: a short answer (E5 or none), a
  // full RSP_UD and a gateway text command.
  int Short_TimeOut() const;
  int Long_TimeOut() const;
  int Gateway_TimeOut() const;
  // More than TimeOut_Calc ms since Start_Send, counted across the counter's wrap.
  bool TimeOut_Expired(uint32_t now) const;
  bool TimeOut_Expired() const { return TimeOut_Expired(MBus_Tick_Count()); }

  // Takes one datagram into Ans_Array. While a wireless scan listens, a datagram
  // of a radio frame's length goes to Decode_Wireless_Frame and any other is
  // dropped; otherwise it is an answer and Answer_Arrived is set. Longer
  // datagrams than the buffer are cut to it.
  void On_UDP_Read(std::span<const uint8_t> datagram);
  // Identifies, decrypts and decodes the radio frame in Ans_Array (Ans_Len bytes).
  void Decode_Wireless_Frame(TRadioModule module);
  void Notify_Wireless_Slave(int index, TSlave_wMBus* meter);

  // Whether the scan window's tree shows a slave's or record's item checked;
  // unset, or an object without an item, counts as checked.
  std::function<bool(const void* treeNode)> Tree_Node_Checked;

  // Write the wired slaves or the wireless meters into the network file as new
  // nodes and variables with their Modbus registers. False with an empty
  // `error` when there is nothing to write; false with the reason when the
  // file cannot be read for appending or cannot be written (it stays as it was).
  bool Save_XML_Conf_Wired(const TSaveConfXML& DataIn, bool Check_BCD, std::string& error);
  bool Save_XML_Conf_Wireless(const TSaveConfXML& DataIn, bool Check_BCD, std::string& error);
  // Dump everything the last scan found into SaveXMLFile.
  bool Save_XML_File_DLL(std::string& error);
  bool Save_Wireless_XML_File_DLL(std::string& error);
};

// Modbus registers a record of this data-field coding takes (`nbyte` for
// variable length), and the size code written as its "Dim".
int Record_Registers(int dimension, int nbyte);
int Record_Dim_Code(int dimension);
