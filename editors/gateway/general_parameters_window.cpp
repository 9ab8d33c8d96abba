/*
 * The general-parameters dialog: it builds its widgets from the ParGenForm design, edits a
 * GeneralParameters value and saves it to the project's ParGen file. Widgets are made later,
 * through DeferControls, and are found by name in controls_ and panels_. Any accessor that calls
 * EnsureControls first forces them to exist. Tables of member pointers move values between widgets
 * and GeneralParameters in Values and SetValues. Every option change follows the same path: read
 * the widgets into GeneralParameters, re-lay out design_, then copy the geometry back to the
 * widgets. filling_ stops the change and click handlers from running while the code itself fills
 * in contents.
 */
#include "editors/gateway/general_parameters_window.h"

#include <algorithm>

#include "controls/buttons/face_button.h"
#include "editors/common/table_form.h"
#include "editors/gateway/general_parameters_family.h"
#include "editors/gateway/general_parameters_keys.h"
#include "platform/ui/category_panels.h"
#include "platform/ui/custom_control.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/extctrls.h"
#include "platform/ui/richedit.h"
#include "platform/ui/stdctrls.h"
#include "project/lorawan_bands.h"
#include "services/globals.h"
#include "services/table_rows.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"
#include "services/unsaved_changes.h"

namespace ids = txt::par_gen;

// Set by the constructor and cleared by the destructor only while it still points at that window,
// so a newer window's pointer stays.
TFParGen* FParGen = nullptr;

namespace {

using GP = GeneralParameters;

constexpr TColor kFormColor = 0x00EDF7F8;  // red F8, green F7, blue ED

// Which control holds which value.
struct TextBind {
  const char* ctl;
  std::string GP::*field;
};
const TextBind kTexts[] = {
    {"E_EthConn_Device_Name", &GP::EthConn_Device_Name},
    {"E_LoRa_Payload_Size", &GP::LoRa_Payload_Size},
    {"E_LoRa_JoinEUI", &GP::LoRa_JoinEUI},
    {"E_LoRa_Device_Address", &GP::LoRa_Device_Address},
    {"E_LoRa_Network_Session_Key", &GP::LoRa_Network_Session_Key},
    {"E_LoRa_Application_Session_Key", &GP::LoRa_Application_Session_Key},
    {"E_LoRa_Application_Key", &GP::LoRa_Application_Key},
    {"E_LoRa_LNCHECK", &GP::LoRa_LNCHECK},
    {"E_MQTT_Server", &GP::MQTT_Server},
    {"E_MQTT_Server_Port", &GP::MQTT_Server_Port},
    {"E_MQTT_Client_ID", &GP::MQTT_Client_ID},
    {"E_MQTT_Keep_Alive", &GP::MQTT_Keep_Alive},
    {"E_MQTT_Will_TopicName", &GP::MQTT_Will_TopicName},
    {"E_MQTT_Will_Message", &GP::MQTT_Will_Message},
    {"E_MQTT_Connection_TopicName", &GP::MQTT_Connection_TopicName},
    {"E_MQTT_Connection_Message", &GP::MQTT_Connection_Message},
    {"E_MQTT_Username", &GP::MQTT_Username},
    {"E_MQTT_Password", &GP::MQTT_Password},
    {"E_MQTT_ASync_Send_Time", &GP::MQTT_ASync_Send_Time},
    {"E_Ethernet_TCP_Port", &GP::Ethernet_TCP_Port},
    {"E_Ethernet_UDP_Port", &GP::Ethernet_UDP_Port},
    {"E_TLS_Server_Cert", &GP::TLS_Server_Cert},
    {"E_TLS_Client_Cert", &GP::TLS_Client_Cert},
    {"E_TLS_Client_Cert_Key", &GP::TLS_Client_Cert_Key},
    {"E_TLS_Client_Cert_Key_Pass", &GP::TLS_Client_Cert_Key_Pass},
    {"E_NTP_Server_URL", &GP::NTP_Server_URL},
    {"E_NTP_Poll_Time", &GP::NTP_Poll_Time},
};

// The four octet edits of a prefix are named prefix plus 1 to 4 and map to indexes 0 to 3, e.g.
// "E_Ethernet_IP1" to Ethernet_IP[0].
struct OctetBind {
  const char* prefix;
  Octets GP::*field;
};
const OctetBind kOctets[] = {
    {"E_EthConn_Pri_DNS_IP", &GP::EthConn_Pri_DNS}, {"E_EthConn_Sec_DNS_IP", &GP::EthConn_Sec_DNS},
    {"E_Ethernet_IP", &GP::Ethernet_IP},           {"E_Ethernet_SM", &GP::Ethernet_SM},
    {"E_Ethernet_GAT", &GP::Ethernet_GAT},
};

struct FlagBind {
  const char* ctl;
  bool GP::*field;
};
// Check box states that are stored one for one in the bool members.
const FlagBind kFlags[] = {
    {"CB_EthConn_En_DHCP_Cable", &GP::EthConn_En_DHCP_Cable},
    {"CB_EthConn_En_DHCP_WiFi", &GP::EthConn_En_DHCP_WiFi},
    {"CB_EthConn_Enable_DNS", &GP::EthConn_Enable_DNS},
    {"CB_LoRa_Adaptive_DataRate", &GP::LoRa_Adaptive_DataRate},
    {"CB_MQTT_Clean_Session", &GP::MQTT_Clean_Session},
    {"CB_MQTT_WillFlag", &GP::MQTT_WillFlag},
    {"CB_MQTT_Will_Retained", &GP::MQTT_Will_Retained},
    {"CB_MQTT_PublishTopicConnection", &GP::MQTT_PublishTopicConnection},
    {"CB_MQTT_Connection_Retained", &GP::MQTT_Connection_Retained},
    {"CB_Ethernet_En_GAT", &GP::Ethernet_En_GAT},
    {"CB_TLS_Enable", &GP::TLS_Enable},
    {"CB_TLS_En_Server_Auth", &GP::TLS_En_Server_Auth},
    {"CB_TLS_En_Client_Auth", &GP::TLS_En_Client_Auth},
};

// Fixed lists; the band and data-rate lists are handled on their own.
struct ListBind {
  const char* ctl;
  int GP::*field;
};
// These store the list's item index as is, so -1 means no selection.
const ListBind kLists[] = {
    {"CB_LoRa_FrequencySubBand", &GP::LoRa_FrequencySubBand},
    {"CB_LoRa_Network_Type", &GP::LoRa_Network_Type},
    {"CB_LoRa_Transmission_Type", &GP::LoRa_Transmission_Type},
    {"CB_LoRa_Activation_Method", &GP::LoRa_Activation_Method},
    {"CB_LoRa_FPort", &GP::LoRa_FPort},
    {"CB_MQTT_Will_QoS", &GP::MQTT_Will_QoS},
};

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

// A null sender, or one that is not a component, gives an empty name, which matches no handler
// branch.
std::string NameOf(TObject* Sender) {
  auto* c = dynamic_cast<TComponent*>(Sender);
  return c ? c->Name : std::string();
}

}  // namespace

TFParGen::TFParGen(TComponent* AOwner) : TForm(AOwner) {
  FParGen = this;
  Name = "FParGen";
  SetBorderStyle(bsSizeable);
  SetPosition(poScreenCenter);
  SetColor(kFormColor);
  Font().SetName("Tahoma");
  Font().SetHeight(-11);
  // The design size, so that the right-anchored buttons keep their design places.
  SetClientWidth(kParGenClientWidth);
  SetClientHeight(kParGenClientHeight);
  // The inputs' full width, the title, the buttons and a panel header or two.
  Constraints.MinWidth = kParGenClientWidth;
  Constraints.MinHeight = 300;

  // The description label is placed below the code label inside the title panel.
  P_Title = Table_Title_Panel(this, L_SW_Code, L_SW_Desc);
  L_SW_Desc->SetBounds(12, 46, 420, 14);

  P_Button = Table_Panel(this, "P_Button", alBottom, kParGenButtonPanelHeight);
  // The numbers give the horizontal places of OK and Cancel, which the akRight anchors then keep
  // against the window's right edge.
  Btn_OK = Table_Button(P_Button, "Btn_OK", 218);
  Btn_OK->SetAnchors(akTop | akRight);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_Cancel = Table_Button(P_Button, "Btn_Cancel", 336);
  Btn_Cancel->SetAnchors(akTop | akRight);
  // Cancel closes by modal result alone; OK closes only from Btn_OKClick after validation and
  // saving.
  Btn_Cancel->SetModalResult(mrCancel);

  CPG = new TCategoryPanelGroup(this);
  CPG->Name = "CPG";
  CPG->SetAlign(alClient);
  CPG->SetHeaderHeight(kParGenHeaderHeight);
  CPG->HeaderFont().SetName("Verdana");
  CPG->HeaderFont().SetHeight(-15);
  CPG->HeaderFont().SetStyle(fsBold);
  CPG->HeaderFont().SetColor(clGray);
  // Tab walks the panels first, then OK and Cancel.
  CPG->SetTabOrder(0);
  P_Button->SetTabOrder(1);

  // The design exists before any widget, so the accessors can make the widgets from it whenever
  // they are first needed.
  design_ = BuildParGenForm();

  DeferControls([this] { MakeControls(); });
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  Ask_Before_Discarding(this);
  OnResize = [this](TObject* s) { FormResize(s); };
  OnMouseWheel = [this](TObject* s, unsigned shift, int delta, TPoint pos, bool& handled) {
    FormMouseWheel(s, shift, delta, pos, handled);
  };
}

TFParGen::~TFParGen() {
  if (FParGen == this) FParGen = nullptr;
}

// If FormCreate has already run, it skipped the panel order and layout because the controls did
// not exist yet, so those steps are done here. If the controls come first, FormCreate does them
// itself. Either way they run once the controls exist.
void TFParGen::MakeControls() {
  BuildControls();
  if (!created_) return;
  // What FormCreate does to the controls.
  for (auto& [name, cp] : panels_) cp->SetVisible(false);
  for (ParGenPanel& p : design_.panels) p.visible = false;
  Order_TAB_Panels();
  Move_GroupBoxs();
  SetControlTexts();
}

// One category panel per design panel, each owned by the group and hidden, with its controls owned
// by that panel. The design's initial contents, bounds, visibility and enabled state go into every
// widget.
void TFParGen::BuildControls() {
  // Putting the initial contents in runs no handler.
  filling_ = true;
  for (const ParGenPanel& pd : design_.panels) {
    auto* cp = new TCategoryPanel(CPG);
    cp->Name = pd.name;
    cp->SetHeight(pd.height);
    if (!pd.caption.empty()) cp->SetCaption(pd.caption);
    cp->SetVisible(false);
    panels_[pd.name] = cp;
    for (const ParGenCtl& cd : pd.controls) {
      TControl* c = nullptr;
      switch (cd.kind) {
        case ParGenCtlKind::Label: {
          auto* l = new TLabel(cp);
          l->SetAutoSize(false);
          c = l;
          break;
        }
        case ParGenCtlKind::Edit: {
          auto* e = new TEdit(cp);
          if (cd.max_length > 0) e->SetMaxLength(cd.max_length);
          if (cd.upper_case) e->SetCharCase(ecUpperCase);
          if (cd.lower_case) e->SetCharCase(ecLowerCase);
          if (cd.read_only) e->SetReadOnly(true);
          if (!cd.text.empty()) e->SetText(cd.text);
          e->OnChange = [this](TObject* s) { On_Change(s); };
          // Only one OnKeyPress handler remains, because each assignment replaces the one before:
          // digits_only wins over octet, and octet wins over hex_filter.
          if (cd.hex_filter) e->OnKeyPress = [this](TObject* s, TKeyChar& k) { OnKeyPress(s, k); };
          if (cd.octet) e->OnKeyPress = [this](TObject* s, TKeyChar& k) { KeyPress(s, k); };
          if (cd.digits_only)
            e->OnKeyPress = [](TObject*, TKeyChar& k) {
              // Control codes below the blank (Backspace and the like) pass; any other non-digit
              // becomes 0 and is dropped.
              if (k >= u' ' && (k < u'0' || k > u'9')) k = 0;  // editing keys pass
            };
          c = e;
          break;
        }
        case ParGenCtlKind::Combo: {
          auto* cb = new TComboBox(cp, csOwnerDrawFixed);
          for (const std::string& item : cd.items) cb->Items().Add(item);
          // An item_index of -1 leaves the list without a selection.
          if (cd.item_index >= 0) cb->SetItemIndex(cd.item_index);
          cb->OnChange = [this](TObject* s) { On_Change(s); };
          c = cb;
          break;
        }
        case ParGenCtlKind::CheckBox: {
          auto* ch = new TCheckBox(cp);
          ch->SetChecked(cd.checked);
          ch->OnClick = [this](TObject* s) { On_Click(s); };
          c = ch;
          break;
        }
        case ParGenCtlKind::RichEdit: {
          auto* m = new TRichEdit(cp);
          // A certificate shows whole lines and its start after a paste
          // (else the caret rests on an empty last line and it looks empty).
          m->SetWordWrap(cd.multi_line);
          m->SetScrollBars(cd.multi_line ? ssVertical : ssNone);
          m->ShowStartAfterPaste = cd.multi_line;
          m->OnChange = [this](TObject* s) { On_Change(s); };
          c = m;
          break;
        }
      }
      c->Name = cd.name;
      if (!cd.caption.empty()) c->SetCaption(cd.caption);
      c->SetBounds(cd.left, cd.top, cd.width, cd.height);
      c->SetVisible(cd.visible);
      c->SetEnabled(cd.enabled);
      // The hint text itself is set later, in SetControlTexts.
      c->SetShowHint(cd.hint_text >= 0);
      // Maps keyed by name: a second control with the same name would replace the first entry.
      controls_[cd.name] = c;
    }
  }
  filling_ = false;
}

// Makes the widgets on first use; nullptr for a name that is not in the design.
TControl* TFParGen::Control(const std::string& name) const {
  const_cast<TFParGen*>(this)->EnsureControls();
  auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

const ParGenForm& TFParGen::Design() const {
  const_cast<TFParGen*>(this)->EnsureControls();
  return design_;
}

TCategoryPanel* TFParGen::Panel(const std::string& name) const {
  const_cast<TFParGen*>(this)->EnsureControls();
  auto it = panels_.find(name);
  return it == panels_.end() ? nullptr : it->second;
}

// The fixed client size is set again at creation, and created_ tells MakeControls that the panel
// order and layout still need doing.
void TFParGen::FormCreate(TObject*) {
  L_SW_Code->SetCaption(App_State.Program_Code);
  SetClientWidth(kParGenClientWidth);
  SetClientHeight(kParGenClientHeight);
  created_ = true;
  if (ControlsMade()) {
    for (auto& [name, cp] : panels_) cp->SetVisible(false);
    for (ParGenPanel& p : design_.panels) p.visible = false;
    Order_TAB_Panels();
    Move_GroupBoxs();
  }
  Set_Lang();
}

// The model step runs on design_, and only the panels it leaves shown get their caption, top, tab
// order and visibility copied to the widgets.
void TFParGen::Order_TAB_Panels() {
  EnsureControls();
  Order_TAB_Panels_52M18(design_);
  for (const ParGenPanel* pd : design_.ShownPanels()) {
    TCategoryPanel* cp = Panel(pd->name);
    cp->SetCaption(pd->caption);
    cp->SetTop(pd->top);
    cp->SetTabOrder(pd->tab_order);
    cp->SetVisible(true);
  }
}

// The layout is computed from the current widget values, and only the shown panels' controls and
// heights are copied back. Panel tops are not set here.
void TFParGen::Move_GroupBoxs() {
  EnsureControls();
  RePosition_Objects_52M18(design_, Values());
  ApplyLayout();
}

// ReadContents comes first because the family's layout routines read the options from the design
// contents. An unknown model returns false before design_ is touched. Otherwise every panel is
// reset, as at creation, and all of them are copied, so panels of an earlier model get hidden.
bool TFParGen::Order_TAB_Panels_Of(const std::string& model) {
  EnsureControls();
  ReadContents();
  if (!std::count(ParGenModels().begin(), ParGenModels().end(), model)) return false;
  // As at creation: every panel hidden, then the model's shown.
  for (ParGenPanel& p : design_.panels) {
    p.visible = false;
    p.tab_order = -1;
  }
  Order_TAB_Panels_Model(design_, model);
  ApplyAllPanels();
  return true;
}

// It returns false without copying anything to the widgets when RePosition_Objects_Model reports
// failure.
bool TFParGen::RePosition_Objects_Of(const std::string& model) {
  EnsureControls();
  ReadContents();
  if (!RePosition_Objects_Model(design_, Values(), model)) return false;
  ApplyAllPanels();
  return true;
}

// Only list indexes and check states are copied into the design; edit texts stay as they are in
// design_.
void TFParGen::ReadContents() {
  EnsureControls();
  for (ParGenPanel& pd : design_.panels)
    for (ParGenCtl& cd : pd.controls) {
      if (cd.kind == ParGenCtlKind::Combo) cd.item_index = Ctl<TComboBox>(cd.name)->ItemIndex();
      if (cd.kind == ParGenCtlKind::CheckBox) cd.checked = Ctl<TCheckBox>(cd.name)->Checked();
    }
}

// Unlike ApplyLayout, it covers hidden panels too and copies each panel's top and visibility. An
// empty caption or a tab_order of -1 leaves the widget's current one.
void TFParGen::ApplyAllPanels() {
  EnsureControls();
  for (const ParGenPanel& pd : design_.panels) {
    TCategoryPanel* cp = Panel(pd.name);
    for (const ParGenCtl& cd : pd.controls) {
      TControl* c = Control(cd.name);
      c->SetBounds(cd.left, cd.top, cd.width, cd.height);
      c->SetVisible(cd.visible);
      c->SetEnabled(cd.enabled);
    }
    if (!pd.caption.empty()) cp->SetCaption(pd.caption);
    cp->SetTop(pd.top);
    cp->SetHeight(pd.height);
    if (pd.tab_order >= 0) cp->SetTabOrder(pd.tab_order);
    cp->SetVisible(pd.visible);
  }
}

void TFParGen::ApplyLayout() {
  EnsureControls();
  for (const ParGenPanel* pd : design_.ShownPanels()) {
    TCategoryPanel* cp = Panel(pd->name);
    for (const ParGenCtl& cd : pd->controls) {
      TControl* c = Control(cd.name);
      c->SetBounds(cd.left, cd.top, cd.width, cd.height);
      c->SetVisible(cd.visible);
      c->SetEnabled(cd.enabled);
    }
    cp->SetHeight(pd->height);
  }
}

// The data-rate list is rebuilt from the band list's current text and set to its first item, or to
// -1 when the band has no rates, so any earlier data-rate selection is lost.
void TFParGen::Change_LoRa_DataRate() {
  auto* band = Ctl<TComboBox>("CB_LoRa_RF_Band");
  auto* rate = Ctl<TComboBox>("CB_LoRa_DataRate");
  rate->Items().Clear();
  for (const std::string& item : LoRaDataRateItems(band->Text())) rate->Items().Add(item);
  rate->SetItemIndex(rate->Items().Count() > 0 ? 0 : -1);
}

// The maximum comes from the texts shown in the band and data-rate lists, not from their indexes.
int TFParGen::Find_Max_PayLoad() const {
  return LoRaMaxPayload(Ctl<TComboBox>("CB_LoRa_RF_Band")->Text(), Ctl<TComboBox>("CB_LoRa_DataRate")->Text());
}

void TFParGen::Set_Max_Payload_Size() {
  Ctl<TEdit>("E_LoRa_Payload_Size")->SetText(std::to_string(Find_Max_PayLoad()));
}

// Reads every bound control into a fresh GeneralParameters. Members that no table covers keep
// their default values.
GeneralParameters TFParGen::Values() const {
  const_cast<TFParGen*>(this)->EnsureControls();
  GeneralParameters p;
  for (const TextBind& b : kTexts) p.*b.field = Control(b.ctl)->Text();
  for (const OctetBind& b : kOctets)
    for (size_t i = 0; i < 4; ++i) (p.*b.field)[i] = Control(b.prefix + std::to_string(i + 1))->Text();
  for (const FlagBind& b : kFlags) p.*b.field = Ctl<TCheckBox>(b.ctl)->Checked();
  for (const ListBind& b : kLists) p.*b.field = Ctl<TComboBox>(b.ctl)->ItemIndex();
  p.LoRa_RF_Band = Ctl<TComboBox>("CB_LoRa_RF_Band")->ItemIndex();
  // The data-rate list always holds the shown band's items, in table order.
  p.LoRa_DataRate = Ctl<TComboBox>("CB_LoRa_DataRate")->ItemIndex();
  return p;
}

// filling_ is saved and restored rather than cleared, so a call made while filling keeps the
// caller's state. The band must be set before Change_LoRa_DataRate, and the data rate after it,
// because the rebuild clears the list and would drop an index set earlier.
void TFParGen::SetValues(const GeneralParameters& p) {
  EnsureControls();
  const bool was = filling_;
  filling_ = true;
  for (const TextBind& b : kTexts) Control(b.ctl)->SetText(p.*b.field);
  for (const OctetBind& b : kOctets)
    for (size_t i = 0; i < 4; ++i) Control(b.prefix + std::to_string(i + 1))->SetText((p.*b.field)[i]);
  for (const FlagBind& b : kFlags) Ctl<TCheckBox>(b.ctl)->SetChecked(p.*b.field);
  for (const ListBind& b : kLists) Ctl<TComboBox>(b.ctl)->SetItemIndex(p.*b.field);
  Ctl<TComboBox>("CB_LoRa_RF_Band")->SetItemIndex(p.LoRa_RF_Band);
  Change_LoRa_DataRate();
  Ctl<TComboBox>("CB_LoRa_DataRate")->SetItemIndex(p.LoRa_DataRate);
  filling_ = was;
}

// Layout runs after SetValues because it depends on the loaded options. Set_Max_Payload_Size then
// replaces any loaded payload text with the computed maximum. The error message is shown only for
// an unreadable file, after the window has been filled.
void TFParGen::FormShow(TObject*) {
  GeneralParameters p = Values();  // keeps what ParGen.xml does not hold
  std::string error;
  const ParGenLoadResult r = LoadParGen(App_State.Project_File_Paths[kFile_ParGen], p, error);
  SetValues(p);
  Move_GroupBoxs();
  Set_Max_Payload_Size();
  CPG->SetScrollPosition(0);
  Load_Incomplete = r == ParGenLoadResult::Unreadable;
  if (Load_Incomplete) MessageDlg(error, mtError, mbOK);
}

// Only the width is locked; the height may change down to the 300-pixel minimum.
void TFParGen::FormResize(TObject*) {
  if (ClientWidth() != kParGenClientWidth) SetClientWidth(kParGenClientWidth);
}

// Only a wheel over the panel group's client area counts as handled. Each event scrolls
// WheelScrollLines lines, up for a positive delta and down otherwise, and each line is followed by
// EndScroll.
void TFParGen::FormMouseWheel(TObject*, unsigned, int WheelDelta, TPoint MousePos, bool& Handled) {
  const TPoint pt = CPG->ScreenToClient(MousePos);
  Handled = pt.X >= 0 && pt.Y >= 0 && pt.X < CPG->ClientWidth() && pt.Y < CPG->ClientHeight();
  if (!Handled) return;
  const int lines = WheelScrollLines();
  for (int i = 0; i < lines; ++i) {
    if (WheelDelta > 0)
      CPG->ScrollLineUp();
    else
      CPG->ScrollLineDown();
    CPG->EndScroll();
  }
}

// CheckGeneralParameters returns 0 when the values pass; any other result shows its message and
// keeps the window open.
bool TFParGen::Controllo_Dati() {
  std::string message;
  if (CheckGeneralParameters(Values(), message) == 0) return true;
  MessageDlg(message, mtError, mbOK);
  return false;
}

// Order: validate, then ask before writing over a file that could not be read, then save. Only a
// successful save clears Load_Incomplete and closes with mrOk.
void TFParGen::Btn_OKClick(TObject*) {
  if (!Controllo_Dati()) return;
  const std::string& path = App_State.Project_File_Paths[kFile_ParGen];
  if (Load_Incomplete && !Ask_Replace_Unread_File(path)) return;
  std::string error;
  if (!SaveParGen(path, XML1, Values(), error)) {
    // The old file is still whole; the window stays open with the entries.
    MessageDlg(error, mtError, mbOK);
    return;
  }
  Load_Incomplete = false;
  SetModalResult(mrOk);
}

// A band change rebuilds the data rates, recomputes the payload and re-lays out, because the
// sub-band row depends on the band. A data-rate change only recomputes the payload. The listed
// option lists only trigger a re-layout; names of other models' controls are included because the
// layout step serves the whole family.
void TFParGen::On_Change(TObject* Sender) {
  if (filling_) return;
  const std::string name = NameOf(Sender);
  if (name == "CB_LoRa_RF_Band") {
    Change_LoRa_DataRate();
    Set_Max_Payload_Size();
    Move_GroupBoxs();
  } else if (name == "CB_LoRa_DataRate") {
    Set_Max_Payload_Size();
  } else if (IsOneOf(name,
                     {"CB_LoRa_Activation_Method", "CB_MBus_OnWire_Present", "CB_wMBus_Wireless_Present",
                      "CB_WiFi_Type", "CB_WiFi_Secure_Type", "CB_SNMP_Agent_SecurityLevel",
                      "CB_BACnet_Master_Type", "CB_BACnet_Slave_Type"})) {
    Move_GroupBoxs();
  }
}

// Only the listed check boxes change the layout; any other check box click does nothing here.
void TFParGen::On_Click(TObject* Sender) {
  if (filling_) return;
  if (IsOneOf(NameOf(Sender),
              {"CB_SNMP_Agent_Version3", "CB_MQTT_WillFlag", "CB_TLS_Enable", "CB_TLS_En_Server_Auth",
               "CB_TLS_En_Client_Auth", "CB_WiFi_IP_Auto", "CB_WiFi_En_DHCP", "CB_TLS_Server_Enable",
               "CB_MQTT_PublishTopicConnection", "CB_EthConn_En_DHCP_Cable", "CB_EthConn_En_DHCP_WiFi"}))
    Move_GroupBoxs();
}

// A key that the filter maps to 0 is dropped.
void TFParGen::OnKeyPress(TObject*, TKeyChar& Key) { Key = TKeyChar(HexKeyFilter(Key)); }

// Keys other than "." pass unchanged, and a "." is always dropped. Focus moves only when a next
// octet exists and can take focus. With cable DHCP on, for example, the Ethernet octets are
// disabled, so the "." is dropped and focus stays where it is.
void TFParGen::KeyPress(TObject* Sender, TKeyChar& Key) {
  if (Key != u'.') return;
  const std::string next = NextOctetEdit(NameOf(Sender));
  if (!next.empty()) {
    TControl* c = Control(next);
    if (c && c->CanFocus()) {
      c->SetFocus();
      // Typing then replaces the octet's old text.
      if (auto* e = dynamic_cast<TEdit*>(c)) e->SelectAll();
    }
  }
  Key = 0;
}

// The window's own captions and hints are always set; the design controls get their texts only
// once they exist.
void TFParGen::Set_Lang() {
  SetCaption(Lang_Text(ids::Caption));
  L_SW_Desc->SetCaption(Lang_Text(ids::L_SW_Desc));
  Btn_OK->SetCaption(Lang_Text(ids::Btn_OK));
  Btn_Cancel->SetCaption(Lang_Text(ids::Btn_Cancel));
  Btn_OK->SetHint(Lang_Text(ids::Btn_OK_Hint));
  Btn_Cancel->SetHint(Lang_Text(ids::Btn_Cancel_Hint));
  // Controls not made yet get their texts when they are made.
  if (ControlsMade()) SetControlTexts();
}

// Captions and hints come from the text table by index. Each list with item texts is refilled in
// the current language, and its selection goes back to the first item. Only lists get item_texts,
// since the cast result is used unchecked.
void TFParGen::SetControlTexts() {
  const bool was = filling_;
  filling_ = true;  // the lists rebuilt below run no re-layout
  for (const ParGenPanel& pd : design_.panels)
    for (const ParGenCtl& cd : pd.controls) {
      TControl* c = Control(cd.name);
      if (cd.caption_text >= 0) c->SetCaption(Lang_Text(cd.caption_text));
      if (cd.hint_text >= 0) c->SetHint(Lang_Text(cd.hint_text));
      if (!cd.item_texts.empty()) {
        auto* cb = dynamic_cast<TComboBox*>(c);
        cb->Items().Clear();
        for (int t : cd.item_texts) cb->Items().Add(Lang_Text(t));
        cb->SetItemIndex(0);
      }
    }
  filling_ = was;
}
