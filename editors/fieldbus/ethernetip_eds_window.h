#pragma once
// TFEtherNEtIP_EDS: the connection picker of the EtherNet/IP scanner. It
// reads the EDS file the scanner names, lists the connections the file
// declares and lets the user pick one; a file without a usable connection is
// reported and the window closes itself with Cancel.
#include <string>
#include <vector>

#include "editors/fieldbus/eds_reader.h"
#include "platform/ui/form.h"

class TExColumnGrid;
class TFaceButton;
class TLabel;
class TPanel;
class TTimer;

class TFEtherNEtIP_EDS : public TForm {
 public:
  explicit TFEtherNEtIP_EDS(TComponent* AOwner = nullptr);
  ~TFEtherNEtIP_EDS() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Set_Lang() override;
  void ShowDatainGrid();
  void TCloseTimer(TObject* Sender);

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TPanel* P_Button = nullptr;
  TFaceButton* Btn_OK = nullptr;
  TFaceButton* Btn_Cancel = nullptr;
  TExColumnGrid* ECG = nullptr;
  TTimer* TClose = nullptr;

  std::string EDS_FileName;  // set by the caller before every show
  std::vector<TConnData> List_Conn;
  uint16_t VendCode = 0, ProdType = 0, ProdCode = 0;
  uint8_t MajRev = 0, MinRev = 0;
};

extern TFEtherNEtIP_EDS* FEtherNEtIP_EDS;
