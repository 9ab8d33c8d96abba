#pragma once
// TFMQTT_Set_Topic: the MQTT topic editor ("MQTT Set Topic") with the publish
// and subscribe tables. Reading, checking and writing MQTT_Set_Topic.xml are
// done by mqtt_topics.h; template cells open TFTopicTemplate.
#include <string>
#include <vector>

#include "editors/common/table_form.h"
#include "platform/core/xml.h"
#include "platform/gfx/keys.h"

class TFMQTT_Set_Topic : public TTableEditorForm {
 public:
  explicit TFMQTT_Set_Topic(TComponent* AOwner = nullptr);
  ~TFMQTT_Set_Topic() override;

  void FormCreate(TObject* Sender);
  // Hides the family's columns, resets the tables and reads the topics file.
  void FormShow(TObject* Sender);
  void Set_Lang() override;
  bool Controllo_dati();
  bool Error_In_Topic_Template(const std::string& Str) const;
  void Btn_OKClick(TObject* Sender) override;
  void Btn_DelRowClick(TObject* Sender) override;
  void Btn_InsRowClick(TObject* Sender) override;
  void Btn_CopyRowClick(TObject* Sender) override;
  void Btn_PasteRowClick(TObject* Sender) override;
  void ECG_MQTT_DblClickCell(TObject* Sender, int ARow, int ACol);
  void ECG_MQTT_GridHint(TObject* Sender, int ARow, int ACol, std::string& hintstr);
  void ECG_MQTT_KeyPress(TObject* Sender, TKeyChar& Key);
  // Edits the template cell (ACol, ARow) of the table in the template editor.
  void Show_Form_Topic(TObject* Sender, int ARow, int ACol);

  TExColumnGrid* ActiveTable() const override;
  // The template columns.
  bool Column_Holds_Lines(const TExColumnGrid* g, int col) const override;

  int Byte_IN = 1500;
  int Byte_OUT = 1500;
  bool Do_Copy_Pub = false;
  bool Do_Copy_Sub = false;
  // The last show could not read the file: OK asks before it replaces it.
  bool Load_Incomplete = false;
  std::vector<std::string> Hint_MQTT_Set_Topic_Pub;
  std::vector<std::string> Hint_MQTT_Set_Topic_Sub;

  TPageControl* PageControl1 = nullptr;
  TTabSheet* TS_MQTT_Publish = nullptr;
  TTabSheet* TS_MQTT_Subscribe = nullptr;
  TExColumnGrid* ECG_Pub = nullptr;
  TExColumnGrid* ECG_Sub = nullptr;

 private:
  plat::XmlDocument XML1;
};

extern TFMQTT_Set_Topic* FMQTT_Set_Topic;
