#pragma once
// TFTopicTemplate: the small modal editor of one MQTT payload template (or
// topic) as multi-line text, with a legend table of keywords below it. The
// caller sets TopicTemplate and the text of RE_TopicTemplate, shows it
// modally and takes the text back on OK. It reads and writes no file.
#include <string>

#include "platform/ui/form.h"

class TPanel;
class TLabel;
class TRichEdit;
class TSplitter;
class TFaceButton;
class TExStringGrid;

class TFTopicTemplate : public TForm {
 public:
  explicit TFTopicTemplate(TComponent* AOwner = nullptr);
  ~TFTopicTemplate() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Set_Lang() override;
  void Laod_Keywords();

  // The text of RE_TopicTemplate exactly as it stands.
  std::string TemplateText() const;
  void SetTemplateText(const std::string& text);

  // Non-zero: template mode ("Set Template"); 0: topic mode ("Set Topic").
  int TopicTemplate = 0;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TPanel* Panel1 = nullptr;
  TRichEdit* RE_TopicTemplate = nullptr;
  TSplitter* Splitter1 = nullptr;
  TPanel* P_Legend = nullptr;
  TLabel* L_List_Keywords = nullptr;
  TExStringGrid* ESG_Keywords = nullptr;
  TPanel* P_Button = nullptr;
  TFaceButton* Btn_OK = nullptr;
  TFaceButton* Btn_Cancel = nullptr;

 private:
  // The legend table (kept apart from the standard controls' code).
  void BuildLegend();
  void SetLegendTitles();
};

extern TFTopicTemplate* FTopicTemplate;
