#pragma once
// TFEtherNEtIP_EDS: the connection picker of the EtherNet/IP scanner. It
// reads the EDS file the scanner names, lists the connections the file
// declares and lets the user pick one; a file without a usable connection is
// reported and the window closes itself with Cancel.
#include <string>
#include <vector>

#include "editors/common/table_form.h"
#include "editors/fieldbus/eds_reader.h"

class TExColumnGrid;
class TTimer;

class TFEtherNEtIP_EDS : public TDialogFrameForm {
 public:
  explicit TFEtherNEtIP_EDS(TComponent* AOwner = nullptr);
  ~TFEtherNEtIP_EDS() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Set_Lang() override;
  void ShowDatainGrid();
  void TCloseTimer(TObject* Sender);

  TExColumnGrid* ECG = nullptr;
  TTimer* TClose = nullptr;

  std::string EDS_FileName;  // set by the caller before every show
  std::vector<TConnData> List_Conn;
  std::string Read_Error;  // why the file was refused, for the closing message
  uint16_t VendCode = 0, ProdType = 0, ProdCode = 0;
  uint8_t MajRev = 0, MinRev = 0;
};

extern TFEtherNEtIP_EDS* FEtherNEtIP_EDS;
