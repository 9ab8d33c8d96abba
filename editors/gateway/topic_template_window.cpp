/*
 * Builds the topic-template editor: a title panel, a rich-text box filling the space above a
 * splitter, the keyword legend, and OK and Cancel buttons that close the dialog with their modal
 * result. The caller sets TopicTemplate and the text, shows the editor modally and reads
 * TemplateText on OK. FormShow picks the caption from TopicTemplate and resets the legend each
 * time.
 */
#include "editors/gateway/topic_template_window.h"

#include "controls/buttons/face_button.h"
#include "editors/common/table_form.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/richedit.h"
#include "platform/ui/stdctrls.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "services/unsaved_changes.h"

namespace topic_template_ids = txt::topic_template;

// Each constructor sets it and the destructor of the window it names clears it; TFMQTT_Set_Topic
// relies on it to find the editor after creating one.
TFTopicTemplate* FTopicTemplate = nullptr;

TFTopicTemplate::TFTopicTemplate(TComponent* AOwner) : TForm(AOwner) {
  FTopicTemplate = this;
  Name = "FTopicTemplate";
  Table_Form_Look(this);
  SetBorderIcons(biSystemMenu);  // keeps its size; the splitter shares the height
  SetClientWidth(635);
  SetClientHeight(396);
  P_Title = Table_Title_Panel(this, L_SW_Code, L_SW_Desc);
  // Bottom-aligned from the bottom up: buttons, legend, splitter.
  P_Button = Table_Panel(this, "P_Button", alBottom, 40);
  Btn_OK = Table_Button(P_Button, "Btn_OK", 16);
  Btn_OK->SetModalResult(mrOk);
  Btn_Cancel = Table_Button(P_Button, "Btn_Cancel", 134);
  Btn_Cancel->SetModalResult(mrCancel);
  P_Legend = Table_Panel(this, "P_Legend", alBottom, 108);
  L_List_Keywords = new TLabel(P_Legend);
  L_List_Keywords->Name = "L_List_Keywords";
  L_List_Keywords->SetAlign(alTop);
  L_List_Keywords->SetHeight(16);
  // Builds the legend grid inside P_Legend, below its label.
  BuildLegend();

  Splitter1 = new TSplitter(this);
  Splitter1->Name = "Splitter1";
  Splitter1->SetHeight(3);
  Splitter1->SetAlign(alBottom);
  Splitter1->SetColor(clSilver);

  Panel1 = Table_Panel(this, "Panel1", alClient, 0);
  RE_TopicTemplate = new TRichEdit(Panel1);
  RE_TopicTemplate->Name = "RE_TopicTemplate";
  RE_TopicTemplate->Font().SetName("Tahoma");
  RE_TopicTemplate->Font().SetHeight(-11);
  RE_TopicTemplate->SetWordWrap(false);
  RE_TopicTemplate->SetScrollBars(ssBoth);
  // Fills the panel: it follows all four sides as the splitter moves.
  RE_TopicTemplate->SetAlign(alClient);

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  // Registers the window for the unsaved-changes prompt with no state function of its own.
  Ask_Before_Discarding(this);
}

TFTopicTemplate::~TFTopicTemplate() {
  if (FTopicTemplate == this) FTopicTemplate = nullptr;
}

void TFTopicTemplate::FormCreate(TObject*) {
  L_SW_Code->SetCaption(App_State.Program_Code);
  SetClientWidth(635);
  SetClientHeight(396);
  Set_Lang();
}

void TFTopicTemplate::Set_Lang() {
  // Set_Lang gives the topic-mode texts; FormShow overwrites the caption and description for the
  // current mode.
  SetCaption(Lang_Text(topic_template_ids::Caption_Topic));
  L_SW_Desc->SetCaption(Lang_Text(topic_template_ids::L_SW_Desc_Topic));
  L_List_Keywords->SetCaption(Lang_Text(topic_template_ids::L_List_Keywords));
  SetLegendTitles();
  Btn_OK->SetCaption(Lang_Text(topic_template_ids::Btn_OK));
  Btn_Cancel->SetCaption(Lang_Text(topic_template_ids::Btn_Cancel));
}

void TFTopicTemplate::FormShow(TObject*) {
  SetCaption(Lang_Text(TopicTemplate != 0 ? topic_template_ids::Caption_Template
                                          : topic_template_ids::Caption_Topic));
  L_SW_Desc->SetCaption(Lang_Text(TopicTemplate != 0 ? topic_template_ids::L_SW_Desc_Template
                                                     : topic_template_ids::L_SW_Desc_Topic));
  // The legend goes back to one empty row on every show.
  Laod_Keywords();
  // The text box takes focus only when it can accept it.
  if (RE_TopicTemplate->CanFocus()) RE_TopicTemplate->SetFocus();
}

std::string TFTopicTemplate::TemplateText() const { return RE_TopicTemplate->Text(); }

void TFTopicTemplate::SetTemplateText(const std::string& text) { RE_TopicTemplate->SetText(text); }
