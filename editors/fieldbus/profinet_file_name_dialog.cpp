/*
 * A modal form that composes a GSDML file name from a fixed first part, a user part typed into the
 * edit, and a date part. The constructor builds the controls and hooks the handlers. FormCreate
 * sizes the form, moves the user and date columns into place and fills in the date, and Set_Lang
 * sets the captions. OK checks the user part, stores the result in Name_File_XML and closes with
 * mrOk, while Cancel closes with mrCancel.
 */
#include "editors/fieldbus/profinet_file_name_dialog.h"

#include <cstdio>

#include "controls/buttons/face_button.h"
#include "controls/grid/model/number_text.h"
#include "editors/common/table_form.h"
#include "platform/core/clock.h"
#include "platform/core/text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/stdctrls.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace profinet_file_name_ids = txt::profinet_file_name;

TFProfinetFileName* FProfinetFileName = nullptr;

namespace {

// Left edges of the user column and the date column; the constructor places these controls at 16
// and FormCreate moves them here.
constexpr int kUserLeft = 179;
constexpr int kDateLeft = 447;

TLabel* Label(TWinControl* parent, const char* name, int left, int top, int width) {
  auto* l = new TLabel(parent);
  l->Name = name;
  l->SetBounds(left, top, width, 16);
  return l;
}

}  // namespace

// The year, month and day are zero-padded to four, two and two digits between "-" and ".xml", so
// month 3 becomes "03"; with a four-digit year that is 13 characters, well inside the 32-byte
// buffer.
std::string GSDML_Date_Part(double date) {
  int year = 0, month = 0, day = 0;
  DecodeDate(date, year, month, day);
  char text[32];
  std::snprintf(text, sizeof text, "-%04d%02d%02d.xml", year, month, day);
  return text;
}

TFProfinetFileName::TFProfinetFileName(TComponent* AOwner) : TForm(AOwner) {
  // The global points at the form built most recently.
  FProfinetFileName = this;
  Name = "FProfinetFileName";
  Table_Form_Look(this);
  P_Title = Table_Title_Panel(this, L_SW_Code, L_SW_Desc);
  P_Button = Table_Panel(this, "P_Button", alBottom, 40);
  Btn_OK = Table_Button(P_Button, "Btn_OK", 16);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OK_Click(s); };
  Btn_Cancel = Table_Button(P_Button, "Btn_Cancel", 134);
  Btn_Cancel->SetModalResult(mrCancel);

  L_Select_Name = Label(this, "L_Select_Name", 16, 80, 500);
  L_FixPart_1 = Label(this, "L_FixPart_1", 16, 106, 150);
  L_XML_Fix1 = Label(this, "L_XML_Fix1", 16, 128, 160);
  L_XML_Fix1->SetCaption("GSDML-V2.25-Varnel-");
  L_UsedPart = Label(this, "L_UsedPart", 16, 106, 150);
  E_XML_User = new TEdit(this);
  E_XML_User->Name = "E_XML_User";
  E_XML_User->SetBounds(16, 124, 260, 22);
  L_FixPart_2 = Label(this, "L_FixPart_2", 16, 106, 80);
  L_XML_Fix2 = Label(this, "L_XML_Fix2", 16, 128, 90);
  OnCreate = [this](TObject* s) { FormCreate(s); };
}

TFProfinetFileName::~TFProfinetFileName() {
  // Cleared only while it still points at this form, so destroying an older form leaves a newer
  // form's pointer in place.
  if (FProfinetFileName == this) FProfinetFileName = nullptr;
}

void TFProfinetFileName::FormCreate(TObject*) {
  L_SW_Code->SetCaption(App_State.Program_Code);
  SetClientHeight(205);
  SetClientWidth(540);
  L_UsedPart->SetLeft(kUserLeft);
  E_XML_User->SetLeft(kUserLeft);
  L_FixPart_2->SetLeft(kDateLeft);
  L_XML_Fix2->SetLeft(kDateLeft);
  // The date is taken when the form is created, not when OK is pressed.
  L_XML_Fix2->SetCaption(GSDML_Date_Part(plat::Now()));
  Set_Lang();
}

void TFProfinetFileName::Set_Lang() {
  SetCaption(Lang_Text(profinet_file_name_ids::Caption));
  L_SW_Desc->SetCaption(Lang_Text(profinet_file_name_ids::L_SW_Desc));
  L_Select_Name->SetCaption(Lang_Text(profinet_file_name_ids::L_Select_Name));
  L_FixPart_1->SetCaption(Lang_Text(profinet_file_name_ids::L_FixPart_1));
  L_UsedPart->SetCaption(Lang_Text(profinet_file_name_ids::L_UsedPart));
  L_FixPart_2->SetCaption(Lang_Text(profinet_file_name_ids::L_FixPart_2));
  Btn_OK->SetCaption(Lang_Text(profinet_file_name_ids::Btn_OK));
  Btn_Cancel->SetCaption(Lang_Text(profinet_file_name_ids::Btn_Cancel));
}

void TFProfinetFileName::Btn_OK_Click(TObject*) {
  const std::string user = E_XML_User->Caption();
  // The name is joined to the chosen folder: a separator would lead elsewhere.
  if (user.find_first_of("/\\") != std::string::npos) {
    MessageDlg(Lang_Text(profinet_file_name_ids::Msg_Name_Separator), mtError, mbOK);
    return;
  }
  const std::string first = L_XML_Fix1->Caption(), date = L_XML_Fix2->Caption();
  // A blank user part gives just the fixed parts. A part that starts with '_' is joined as typed,
  // and any other part gets '_' in front, so "plant" gives first part + "_plant" + date. A
  // non-blank part keeps its surrounding spaces.
  if (Trim(user).empty()) Name_File_XML = first + date;
  else if (user[0] == '_') Name_File_XML = first + user + date;
  else Name_File_XML = first + "_" + user + date;
  SetModalResult(mrOk);
}
