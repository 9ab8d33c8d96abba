/*
 * Builds and runs the dialog in which one OPC UA server is entered or changed. The constructor
 * sets up only the form itself and defers MakeControls. FormCreate then sets the texts through
 * Set_Lang. FormShow either keeps what the caller filled in (FormType 2) or resets every field; in
 * both cases it lays out the fields with Change_Fields and sets the policy combo with
 * Check_Authorization. Changing the authorization lays the fields out again, and changing the
 * security type enables or resets the policy. OK closes with mrOk only once Controlla_Dati accepts
 * the fields.
 */
#include "editors/iec_opcua_snmp/opcua_add_server_window.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "controls/buttons/face_button.h"
#include "editors/common/table_form.h"
#include "platform/core/text.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/richedit.h"
#include "platform/ui/stdctrls.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "services/unsaved_changes.h"

namespace opcua_add_server_ids = txt::opcua_add_server;

// Follows the same pattern as the other windows: set by the constructor, and cleared by the
// destructor only if it still points at that instance.
TFOPC_UA_Add_Server* FOPC_UA_Add_Server = nullptr;

namespace {

// All fields share one left edge and one width. Labels start at x 16 and are 110 wide, so they end
// at 126, before the field column at 134.
constexpr int kFieldLeft = 134;
constexpr int kFieldWidth = 251;
constexpr int kEditHeight = 21;
constexpr int kRichHeight = 89;

// Labels are 13 high; Change_Fields places each label 3 pixels below its field's top so the two
// texts line up.
TLabel* Field_Label(TForm* form, const char* name, int top) {
  auto* l = new TLabel(form);
  l->Name = name;
  l->SetBounds(16, top, 110, 13);
  return l;
}

TEdit* Field_Edit(TForm* form, const char* name, int top) {
  auto* e = new TEdit(form);
  e->Name = name;
  e->SetBounds(kFieldLeft, top, kFieldWidth, kEditHeight);
  e->SetShowHint(true);
  return e;
}

// Rich edits hold the multi-line certificate and key text, so they are taller than an edit and
// scroll vertically.
TRichEdit* Field_Rich(TForm* form, const char* name, int top) {
  auto* e = new TRichEdit(form);
  e->Name = name;
  e->SetBounds(kFieldLeft, top, kFieldWidth, kRichHeight);
  e->SetScrollBars(ssVertical);
  e->SetShowHint(true);
  return e;
}

// The first item is selected, so Selected_Item gives 0 until the user chooses another item or
// types a text.
TComboBox* Field_Combo(TForm* form, const char* name, int top, std::initializer_list<const char*> items) {
  auto* c = new TComboBox(form);
  c->Name = name;
  c->SetBounds(kFieldLeft, top, kFieldWidth, kEditHeight);
  for (const char* i : items) c->Items().Add(i);
  c->SetItemIndex(0);
  c->SetShowHint(true);
  return c;
}

// A label is never shown without its field, or its field without it.
void Show_Pair(TControl* label, TControl* field, bool visible) {
  label->SetVisible(visible);
  field->SetVisible(visible);
}

}  // namespace

TFOPC_UA_Add_Server::TFOPC_UA_Add_Server(TComponent* AOwner) : TForm(AOwner) {
  FOPC_UA_Add_Server = this;
  Name = "FOPC_UA_Add_Server";
  Table_Form_Look(this);
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetColor(TColor(15595512));
  // Nothing below in the constructor touches the controls; they are first reached in FormCreate's
  // deferred callback.
  DeferControls([this] { MakeControls(); });
  SetClientWidth(407);
  SetClientHeight(572);
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  Ask_Before_Discarding(this);
}

// These tops are only the starting layout. From the user field downward, Change_Fields moves every
// shown pair to its own stacked position.
void TFOPC_UA_Add_Server::MakeControls() {
  P_Title = Table_Title_Panel(this, L_SW_Code, L_SW_Desc);
  CB_OPC_UA_Server_Enable = new TCheckBox(this);
  CB_OPC_UA_Server_Enable->Name = "CB_OPC_UA_Server_Enable";
  CB_OPC_UA_Server_Enable->SetBounds(16, 75, 369, 17);
  CB_OPC_UA_Server_Enable->SetShowHint(true);
  L_Server_Add = Field_Label(this, "L_Server_Add", 107);
  E_Server_Add = Field_Edit(this, "E_Server_Add", 104);
  L_Auth = Field_Label(this, "L_Auth", 139);
  CB_Auth = Field_Combo(this, "CB_Auth", 136, {"Anonymous", "Username and Password", "Certificate"});
  L_User = Field_Label(this, "L_User", 171);
  E_User = Field_Edit(this, "E_User", 168);
  L_Pass = Field_Label(this, "L_Pass", 203);
  E_Pass = Field_Edit(this, "E_Pass", 200);  // the password shows in clear
  L_Certificate = Field_Label(this, "L_Certificate", 235);
  RE_Certificate = Field_Rich(this, "RE_Certificate", 232);
  L_Priv_Key = Field_Label(this, "L_Priv_Key", 335);
  RE_Priv_Key = Field_Rich(this, "RE_Priv_Key", 332);
  L_Sec_Type = Field_Label(this, "L_Sec_Type", 435);
  CB_Sec_Type = Field_Combo(this, "CB_Sec_Type", 432, {"None", "Sign", "Sign and Encrypt"});
  L_Sec_Policy = Field_Label(this, "L_Sec_Policy", 467);
  CB_Sec_Policy = Field_Combo(this, "CB_Sec_Policy", 464,
                              {"None", "Basic 128 RSA 15", "Basic 256", "Basic 256 SHA 256",
                               "AES 128 SHA 256 RSA OAEP", "AES 256 SHA 256 RSA PSS"});
  L_Mnemonic = Field_Label(this, "L_Mnemonic", 499);
  E_Mnemonic = Field_Edit(this, "E_Mnemonic", 496);
  // The panel's height of 40 is part of the client height that Change_Fields computes.
  P_Button = Table_Panel(this, "P_Button", alBottom, 40);
  Btn_OK = Table_Button(P_Button, "Btn_OK", 16);
  Btn_OK->SetShowHint(true);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_Cancel = Table_Button(P_Button, "Btn_Cancel", 134);
  Btn_Cancel->SetShowHint(true);
  // Cancel closes through its modal result alone, with no checks; OK goes through Btn_OKClick.
  Btn_Cancel->SetModalResult(mrCancel);
  CB_Auth->OnChange = [this](TObject* s) { CB_AuthChange(s); };
  CB_Sec_Type->OnChange = [this](TObject* s) { CB_Sec_TypeChange(s); };
  SetClientWidth(407);
  SetClientHeight(572);
}

TFOPC_UA_Add_Server::~TFOPC_UA_Add_Server() {
  if (FOPC_UA_Add_Server == this) FOPC_UA_Add_Server = nullptr;
}

// The caption is set at once; the program code label and the other texts wait until the deferred
// controls exist.
void TFOPC_UA_Add_Server::FormCreate(TObject*) {
  SetCaption(Lang_Text(opcua_add_server_ids::Caption));
  SetClientWidth(407);
  DeferControls([this] {
    L_SW_Code->SetCaption(App_State.Program_Code);
    Set_Lang();
  });
}

void TFOPC_UA_Add_Server::Set_Lang() {
  SetCaption(Lang_Text(opcua_add_server_ids::Caption));
  L_SW_Desc->SetCaption(Lang_Text(opcua_add_server_ids::L_SW_Desc));
  CB_OPC_UA_Server_Enable->SetCaption(Lang_Text(opcua_add_server_ids::CB_Enable));
  CB_OPC_UA_Server_Enable->SetHint(Lang_Text(opcua_add_server_ids::CB_Enable_Hint));
  const std::pair<TLabel*, TControl*> pairs[] = {{L_Server_Add, E_Server_Add},
                                                 {L_Auth, CB_Auth},
                                                 {L_User, E_User},
                                                 {L_Pass, E_Pass},
                                                 {L_Certificate, RE_Certificate},
                                                 {L_Priv_Key, RE_Priv_Key},
                                                 {L_Sec_Type, CB_Sec_Type},
                                                 {L_Sec_Policy, CB_Sec_Policy},
                                                 {L_Mnemonic, E_Mnemonic}};
  // Each pair uses two consecutive text ids, the label caption first and then the field hint. Nine
  // pairs therefore use Labels to Labels + 17, and the order of the pairs must match the text
  // table.
  int text = opcua_add_server_ids::Labels;
  for (const auto& [label, field] : pairs) {
    label->SetCaption(Lang_Text(text++));
    field->SetHint(Lang_Text(text++));
  }
  Btn_OK->SetCaption(Lang_Text(opcua_add_server_ids::Btn_OK));
  Btn_OK->SetHint(Lang_Text(opcua_add_server_ids::Btn_OK_Hint));
  Btn_Cancel->SetCaption(Lang_Text(opcua_add_server_ids::Btn_Cancel));
  Btn_Cancel->SetHint(Lang_Text(opcua_add_server_ids::Btn_Cancel_Hint));
}

void TFOPC_UA_Add_Server::FormShow(TObject*) {
  // In modify mode the values the caller put in stay as they are. Otherwise the dialog resets to
  // enabled, empty fields, Anonymous and None. The policy is not reset here; Check_Authorization
  // sets it to its first item, because the security type is now 0.
  if (FormType == 2) {
    SetCaption(Lang_Text(opcua_add_server_ids::Caption_Modify));
    L_SW_Desc->SetCaption(Lang_Text(opcua_add_server_ids::L_SW_Desc_Modify));
  } else {
    SetCaption(Lang_Text(opcua_add_server_ids::Caption));
    L_SW_Desc->SetCaption(Lang_Text(opcua_add_server_ids::L_SW_Desc));
    CB_OPC_UA_Server_Enable->SetChecked(true);
    for (TEdit* e : {E_Server_Add, E_User, E_Pass, E_Mnemonic}) e->SetCaption("");
    RE_Certificate->Clear();
    RE_Priv_Key->Clear();
    CB_Auth->SetItemIndex(0);
    CB_Sec_Type->SetItemIndex(0);
  }
  // Both calls run in either mode, so the visible fields and the policy state always match the
  // values being shown.
  Change_Fields();
  Check_Authorization();
}

// An index counts only while its item's text equals the combo's caption, so a text typed with an
// extra space gives -1, and so does a missing selection. Items() is reached through a non-const
// pointer, but the list is only read.
int TFOPC_UA_Add_Server::Selected_Item(const TComboBox* cb) {
  const int i = cb->ItemIndex();
  auto& items = const_cast<TComboBox*>(cb)->Items();
  return i >= 0 && i < items.Count() && items[i] == cb->Caption() ? i : -1;
}

void TFOPC_UA_Add_Server::Change_Fields() {
  using TPair = std::pair<TLabel*, TControl*>;
  const TPair user{L_User, E_User}, pass{L_Pass, E_Pass}, cert{L_Certificate, RE_Certificate},
      key{L_Priv_Key, RE_Priv_Key}, type{L_Sec_Type, CB_Sec_Type}, policy{L_Sec_Policy, CB_Sec_Policy},
      mnemonic{L_Mnemonic, E_Mnemonic};
  std::vector<TPair> shown;
  switch (Selected_Item(CB_Auth)) {
    case 0:
      shown = {type, policy, mnemonic};
      break;
    case 1:
      shown = {user, pass, type, policy, mnemonic};
      break;
    case 2:
      shown = {cert, key, type, policy, mnemonic};
      break;
    default:
      break;  // a typed text: the layout stays
  }
  if (!shown.empty()) {
    // All four credential pairs are hidden first, then the chosen pairs are stacked from y 168,
    // each field's height plus 11 below the previous one. For Anonymous: type at 168, policy at
    // 200, mnemonic at 232. For Username and Password: 168, 200, 232, 264, 296. For Certificate:
    // 168, 268, 368, 400, 432.
    for (const TPair& p : {user, pass, cert, key}) Show_Pair(p.first, p.second, false);
    // The fields shown stand one under the other below the authorization.
    int top = 168;
    for (const TPair& p : shown) {
      Show_Pair(p.first, p.second, true);
      p.first->SetTop(top + 3);
      p.second->SetTop(top);
      top += p.second->Height() + 11;
    }
  }
  // This runs even when the layout stays. With the 40-high panel, the mnemonic at 232 gives a
  // client height of 40 + 232 + 21 + 15 = 308, and at 432 it gives 508.
  SetClientHeight(P_Button->Height() + E_Mnemonic->Top() + E_Mnemonic->Height() + 15);
}

void TFOPC_UA_Add_Server::Check_Authorization() {
  // Uses the raw ItemIndex, not Selected_Item. Any type other than the first enables the policy
  // and keeps the policy already chosen.
  if (CB_Sec_Type->ItemIndex() != 0) {
    CB_Sec_Policy->SetEnabled(true);
    return;
  }
  CB_Sec_Policy->SetItemIndex(0);
  CB_Sec_Policy->SetEnabled(false);
}

void TFOPC_UA_Add_Server::CB_AuthChange(TObject*) { Change_Fields(); }

void TFOPC_UA_Add_Server::CB_Sec_TypeChange(TObject*) { Check_Authorization(); }

// The checks run in a fixed order: control characters in the one-line fields, then an empty
// address, then only the credentials the chosen authorization needs. Each failure shows one
// message and stops the check.
bool TFOPC_UA_Add_Server::Controlla_Dati() {
  // Gives true, after showing `message`, when the text is empty or only white space.
  auto fails = [](const std::string& text, int message) {
    if (!Trim(text).empty()) return false;
    MessageDlg(Lang_Text(message), mtError, mbOK);
    return true;
  };
  // The fields of one line; the certificate and the key are PEM text of several.
  for (const auto& [label, field] : {std::pair<TLabel*, TEdit*>{L_Server_Add, E_Server_Add},
                                     {L_User, E_User},
                                     {L_Pass, E_Pass},
                                     {L_Mnemonic, E_Mnemonic}})
    if (HoldsControlChar(field->Caption())) {
      // The message names the field by its label's current caption.
      MessageDlg(Lang_Text_Strings(opcua_add_server_ids::Msg_Control_Char, {label->Caption()}), mtError,
                 mbOK);
      return false;
    }
  if (fails(E_Server_Add->Caption(), opcua_add_server_ids::Msg_Address_Empty)) return false;
  // A typed authorization text (-1) requires no credentials at all.
  const int auth = Selected_Item(CB_Auth);
  // The password is checked only after the user name passes, so at most one message appears.
  if (auth == 1 && (fails(E_User->Caption(), opcua_add_server_ids::Msg_User_Empty) ||
                    fails(E_Pass->Caption(), opcua_add_server_ids::Msg_Password_Empty)))
    return false;
  if (auth == 2 && (fails(RE_Certificate->Caption(), opcua_add_server_ids::Msg_Certificate_Empty) ||
                    fails(RE_Priv_Key->Caption(), opcua_add_server_ids::Msg_Key_Empty)))
    return false;
  return true;
}

void TFOPC_UA_Add_Server::Btn_OKClick(TObject*) {
  // When the check fails, the dialog stays open with what was entered.
  if (Controlla_Dati()) SetModalResult(mrOk);
}
