#pragma once
// What a scan finds: decoded data records, wired slaves and wireless meters,
// and the two program-wide lists that own the slaves and meters.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One decoded data record of a telegram (DIF, DIFEs, VIF, VIFEs and data).
class TVariable_MBus {
 public:
  int32_t dato_A = 0;     // data bytes 0-3, little-endian
  int32_t dato_B = 0;     // data bytes 4-7, little-endian
  uint8_t dimension = 0;  // data-field coding
  uint16_t function_fild = 0;
  int64_t storage_number = 0;
  uint16_t tarif = 0;
  uint16_t device = 0;     // subunit
  uint16_t type_data = 0;  // VIF class; 0xFFFF when the VIF has none
  uint16_t scale = 0;
  bool errata = false;
  std::string sterror;
  int32_t nbyte = 0;
  std::string descdim;
  int32_t numdife = 0;
  int32_t numvife = 0;
  int32_t vifvalue = -1;
  int32_t PrinVIFE = 0;
  uint8_t casovif = 0;
  int32_t numdato = 0;
  uint8_t VIF = 0;
  std::string VIFE;       // "$xx " per VIFE
  std::string DIF;        // "$xx"
  std::string DIFE;       // "$xx " per DIFE
  std::string totdati;    // data bytes as hex, no separator
  std::string VIF_ASCII;  // plain-text unit, reversed
  std::string Description;
  std::string datagiorno;
  std::string tempo;
  std::string icon;
  int32_t Type_Data_Vife = 0;
  std::string Desc_Type_Data;
  std::string ValueStr;
  std::string FunctionFieldStr;
  std::string DataFieldStr;
  bool Enable = true;
  bool Real_Wireless_Var = true;
  bool Is_BCD = false;
  void* Node = nullptr;  // the scan window's tree node
};

using TVarList = std::vector<std::unique_ptr<TVariable_MBus>>;

// Frees the records last first, as the slaves release them.
void Free_Var_List(TVarList& list);

// One wired slave found by a scan.
class TSlave_MBus {
 public:
  ~TSlave_MBus() { Free_Var_List(List_Var); }
  uint16_t Primary_Addresss = 0;
  std::string Secondary_Addresss;
  int32_t Manufacture = 0;
  int32_t Version = 0;
  int32_t Medium = 0;
  int32_t Status = 0;
  std::string descManufacture;
  std::string descmedium;
  std::string description;
  TVarList List_Var;
  void* Node = nullptr;
};

// One wireless meter heard during a wireless scan.
class TSlave_wMBus {
 public:
  ~TSlave_wMBus() { Cancel_Var(); }
  void Cancel_Var() { Free_Var_List(List_Var); }

  uint8_t Message_Type = 0;
  uint16_t LLA_Manufacturer = 0;
  std::string LLA_Manu_str;
  uint32_t LLA_Address = 0;
  uint8_t LLA_Version = 0;
  uint8_t LLA_DeviceType = 0;
  uint16_t ALA_Manufacturer = 0;
  std::string ALA_Manu_str;
  uint32_t ALA_Address = 0;
  uint8_t ALA_Version = 0;
  uint8_t ALA_DeviceType = 0;
  int8_t RSSI = 0;
  double DateTime = 0;  // days since 30 December 1899
  bool Cripted = false;
  bool Enable = true;
  bool Enable_Key = false;
  std::array<uint8_t, 16> Key{};
  int32_t RadioCrafts_Ind_Tab_Decript = -1;
  TVarList List_Var;
  void* Node = nullptr;
};

// The program-wide result lists (MBus_Slave_List and WMBus_Slave_List). The
// scan's threads add while the window reads, so every access takes one lock.
size_t MBus_Slave_Count();
TSlave_MBus* MBus_Slave(size_t index);
// Appends the slave and answers its index.
int Add_MBus_Slave(std::unique_ptr<TSlave_MBus> slave);
void Clear_MBus_Slave_List();

size_t WMBus_Slave_Count();
TSlave_wMBus* WMBus_Slave(size_t index);
int Add_WMBus_Slave(std::unique_ptr<TSlave_wMBus> meter);
void Clear_WMBus_Slave_List();

// Held by the wireless frame decoder while it changes a meter and by the
// window while it reads a meter's records, which the listener thread replaces
// as frames come in.
std::recursive_mutex& WMBus_Meter_Lock();

// Index of the first meter with this application-layer identity; -1 when none.
int Find_Wireless_Slave(uint16_t manufacturer, uint32_t address, uint8_t version, uint8_t deviceType);
