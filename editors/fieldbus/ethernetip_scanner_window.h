#pragma once
// TFEtherNetIP_Master_Access: the EtherNet/IP scanner table ("Set
// EtherNet/IP Slaves Access"), up to 10 target devices with their byte
// ranges, poll time, connection numbers, electronic key and data segment;
// stored in EtherNetIP_Master_Rules.xml. A row can be filled from an EDS file
// through the connection picker, and a data segment built from the file's
// target configuration is edited in the data segment editor.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editors/common/table_editor.h"
#include "editors/fieldbus/target_config.h"

class TOpenDialog;

// Columns of the scanner table.
enum TScannerCol {
  snNumber,
  snEnable,
  snIP,
  snStartIn,
  snNumIn,
  snStartOut,
  snNumOut,
  snPoll,
  snInstanceTO,
  snConnPointTO,
  snInstanceOT,
  snConnPointOT,
  snDimHeaderTO,
  snDimHeaderOT,
  snKeyEnable,
  snKey,
  snSegmentEnable,
  snSegment,
  snResetData,
  snMnemonic
};

// The byte-list checks: 1 a byte outside 0..255, 2 a wrong count, 0 good.
int CheckBytesElectronicKey(const std::string& listBytes);
int CheckBytesDataSegment(const std::string& listBytes);
// The electronic key text of an EDS identity: eight "0xHH" joined by ", ".
std::string Electronic_Key_Text(uint16_t vendCode, uint16_t prodType, uint16_t prodCode, uint8_t majRev,
                                uint8_t minRev);

class TFEtherNetIP_Master_Access : public TTableEditorWindow {
 public:
  explicit TFEtherNetIP_Master_Access(TComponent* AOwner = nullptr);
  ~TFEtherNetIP_Master_Access() override;

  void Set_Lang() override;
  void Btn_OKClick(TObject* Sender) override;
  void Btn_DelRowClick(TObject* Sender) override;
  void Btn_InsRowClick(TObject* Sender) override;
  void Btn_PasteRowClick(TObject* Sender) override;
  void Btn_Import_EDSClick(TObject* Sender);
  void DblClickCell(TObject* Sender, int ARow, int ACol) override;
  void GridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr) override;

  TFormPart<TExColumnGrid> ECG{this};
  TFormPart<TFaceButton> Btn_Import_EDS{this};
  TOpenDialog* OD_EDS = nullptr;
  int Num_Byte_In = 1438;
  int Num_Byte_Out = 1438;
  // Slot k: the target configuration of table row k + 1.
  static constexpr int kSlots = 10;
  std::array<std::unique_ptr<TTargetConfig>, kSlots> ArrTargetConf;

 protected:
  void Show_Values() override;

 private:
  bool Read_Target_Conf(plat::XmlNode row, int r, std::string& error);
  void Write_Target_Conf(plat::XmlNode row, int r) const;
};

extern TFEtherNetIP_Master_Access* FEtherNetIP_Master_Access;
