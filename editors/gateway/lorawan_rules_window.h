#pragma once
// TFLoRa_Set_Access: the LoRaWAN rule editor ("Set LoRaWAN Access") with the
// uplink and downlink rule tables. Reading, checking and writing
// LoRaWAN_SetAccess.xml are done by lorawan_rules.h.
#include <string>
#include <vector>

#include "editors/common/table_form.h"
#include "platform/core/xml.h"
#include "platform/gfx/keys.h"

class TExColumnGrid;

class TFLoRa_Set_Access : public TTableEditorForm {
 public:
  explicit TFLoRa_Set_Access(TComponent* AOwner = nullptr);
  ~TFLoRa_Set_Access() override;

  void FormCreate(TObject* Sender);
  // Resets the tables and reads ParGen.xml and the rules file.
  void FormShow(TObject* Sender);
  void Set_Lang() override;
  bool Controllo_dati();
  void Btn_OKClick(TObject* Sender) override;
  void Btn_DelRowClick(TObject* Sender) override;
  void Btn_InsRowClick(TObject* Sender) override;
  void Btn_CopyRowClick(TObject* Sender) override;
  void Btn_PasteRowClick(TObject* Sender) override;
  // Table events, shared by both tables (Sender is the table).
  void ClickCell(TObject* Sender, int ARow, int ACol);
  void DblClickCell(TObject* Sender, int ARow, int ACol);
  void GridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr);
  void KeyPress(TObject* Sender, TKeyChar& Key);

  TExColumnGrid* ActiveTable() const override;

  int MaxPayloadSize = 0;
  bool FPortFixed = true;
  bool Do_Copy_Uplink = false;
  bool Do_Copy_Downlink = false;
  // The last show could not read the file: OK asks before it replaces it.
  bool Load_Incomplete = false;
  std::vector<std::string> Hint_UpLink;
  std::vector<std::string> Hint_DownLink;

  TPageControl* PC_LoRa = nullptr;
  TTabSheet* TS_LoRa_Uplink = nullptr;
  TTabSheet* TS_LoRa_Downlink = nullptr;
  TExColumnGrid* ECG_LoRa_Uplink = nullptr;
  TExColumnGrid* ECG_LoRa_Downlink = nullptr;

 private:
  plat::XmlDocument XML1;
};

extern TFLoRa_Set_Access* FLoRa_Set_Access;
