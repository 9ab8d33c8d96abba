#pragma once
// TFDefOffset: where each input and output byte of each DeviceNet slave goes
// in the gateway's data array ("None" or 0..1439) and its mnemonic. The slaves
// come from DNETM_Net.xml; the mapping is stored in DNETM_DefOff.xml, matched
// to the slaves by position.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editors/common/table_form.h"
#include "platform/core/xml.h"

class TExColumnGrid;
class TLabel;
class TPanel;
class TPageControl;
class TSplitter;
class TTabSheet;

class TSlave_DN {
 public:
  TSlave_DN() = default;
  uint8_t ID = 0;
  uint16_t ByteIN = 0;
  uint16_t ByteOUT = 0;
  std::vector<std::string> SL_ByteIN, SL_ByteIN_M;
  std::vector<std::string> SL_ByteOUT, SL_ByteOUT_M;
};

class TFDefOffset : public TDialogFrameForm {
 public:
  explicit TFDefOffset(TComponent* AOwner = nullptr);
  ~TFDefOffset() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void ECG_DN_SlavesClick(TObject* Sender);
  void bitbtn1Click(TObject* Sender);

  void Set_Lang() override;
  void Load_Slave_DN();
  void Load_Offset_Slave_DN();
  void Select_First();
  void Update_Slave_DN();
  bool Save_Data_ByteIN_ByteOUT();
  void Reset_Array_Check();
  bool Check_Data();
  // The refusal of the first offset or mnemonic of any slave that holds a
  // control character, with that slave's bytes shown; empty when none does.
  std::string Control_Char_Refusal();
  // Every slave's offsets and mnemonics as one text, the shown slave's as its
  // tables hold them: what the question before discarding compares.
  std::string Offsets_State();
  // False with the message shown when the file cannot be written.
  bool Save_Offset_Slave_DN();

  TFormPart<TPanel> Panel1{this};
  TFormPart<TLabel> Label1{this};
  TFormPart<TExColumnGrid> ECG_DN_Slaves{this};
  TFormPart<TSplitter> Splitter1{this};
  TFormPart<TPanel> Panel3{this};
  TFormPart<TLabel> Label2{this};
  TFormPart<TLabel> Label3{this};
  TFormPart<TPageControl> PageControl1{this};
  TFormPart<TTabSheet> TabSheet1{this};
  TFormPart<TTabSheet> TabSheet2{this};
  TFormPart<TExColumnGrid> ECG_ByteIN{this};
  TFormPart<TExColumnGrid> ECG_ByteOUT{this};

  std::vector<std::unique_ptr<TSlave_DN>> List_Slaves_DN;
  int Slave_Before_Select = -1;
  int MAX_BYTE_IN = 1440;
  int MAX_BYTE_OUT = 1440;
  // Per array position the (slave ID, byte) that took it; (-1, -1) is free.
  std::vector<std::pair<int, int>> Check_Byte_Offset;
  // The last show could not read all of a file: OK asks before it replaces
  // DNETM_DefOff.xml.
  bool Load_Incomplete = false;

 private:
  void MakeControls();
  plat::XmlDocument XML1;
};

extern TFDefOffset* FDefOffset;
