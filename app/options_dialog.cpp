/*
 * Runs the options dialog, a form with three tabs. The language tab pages through the language
 * files of the language folder six at a time. The connection tab holds the internet and update
 * options and a check that runs on demand. The settings tab holds two table options. The
 * constructor lays out and wires every control. FormCreate sets the texts, and FormShow rebuilds
 * the language list and loads the stored settings into the boxes each time the dialog opens. A
 * confirmed language loads at once, but only OK writes Language_In_Use and the boxes back into
 * App_State, and Cancel writes nothing.
 */
#include "app/options_dialog.h"

#include <sys/stat.h>

#include <algorithm>

#include "app/language.h"
#include "app/main_window.h"
#include "app/version_check.h"
#include "platform/core/files.h"
#include "platform/core/text.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace {

namespace options_ids = txt::options;

const TColor kBackground = RGB(248, 247, 237);

// Every dialog button gets its bounds (110 by 28 unless given) and the shared dialog button look
// here.
TFaceButton* MakeButton(TWinControl* parent, int left, int top, int width = 110, int height = 28) {
  TFaceButton* b = new TFaceButton(parent);
  b->SetBounds(left, top, width, height);
  UseDialogButtonLook(b);
  return b;
}

TCheckBox* MakeCheckBox(TWinControl* parent, int left, int top) {
  TCheckBox* c = new TCheckBox(parent);
  // The width always reaches x = 460 whatever the left edge, so indented and plain boxes end
  // together; a left edge of 36 gives a width of 424.
  c->SetBounds(left, top, 460 - left, 17);
  return c;
}

// The language name of a file name: without its last four characters (".lng").
std::string LanguageOf(const std::string& fileName) {
  // A name shorter than four characters yields an empty string instead of a substr call with a
  // wrapped length.
  return fileName.size() >= 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
}

// Files carrying the read-only mark are not offered, as folders are not.
bool Offered(const std::string& path) {
  struct stat st;
  // Anything stat cannot read, and anything that is not a regular file, is left out.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // At least one write bit (owner, group or others) must be set for the file to be offered.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// Slots 0 to 2 form the left column and 3 to 5 the right one; each label sits 16 pixels below its
// picture's top and 56 pixels to its right, past the 48-pixel flag.
const int kSlotPictureTops[6] = {40, 94, 148, 40, 94, 148};
const int kSlotPictureLefts[6] = {24, 24, 24, 254, 254, 254};  // flags in line
const int kSlotLabelTops[6] = {56, 110, 164, 56, 110, 164};
const int kSlotLabelLefts[6] = {80, 80, 80, 310, 310, 310};

}  // namespace

TFSoftOptions::TFSoftOptions() : Title(this) {
  Name = "FSoftOptions";
  SetColor(kBackground);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  SetPosition(poScreenCenter);
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetClientWidth(509);
  SetClientHeight(373);

  // The button bar takes the bottom 40 pixels, and the page control, aligned to the client area,
  // fills the rest.
  P_Button = new TPanel(this);
  P_Button->SetAlign(alBottom);
  P_Button->SetHeight(40);
  P_Button->SetBevelOuter(bvNone);
  Btn_OK = MakeButton(P_Button, 16, 6);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_Cancel = MakeButton(P_Button, 134, 6);
  // Cancel only closes the dialog with mrCancel; no setting is written back.
  Btn_Cancel->SetModalResult(mrCancel);

  PC_Options = new TPageControl(this);
  PC_Options->SetAlign(alClient);
  TS_Language = new TTabSheet(PC_Options);
  TS_Con_Options = new TTabSheet(PC_Options);
  TS_Soft_Settings = new TTabSheet(PC_Options);

  L_Sel_Lang = new TLabel(TS_Language);
  L_Sel_Lang->SetBounds(12, 11, 300, 13);
  L_Sel_Lang->SetShowAccelChar(false);  // names a language file
  L_Lang_Note = new TLabel(TS_Language);
  L_Lang_Note->SetBounds(12, 25, 480, 13);
  L_Lang_Note->SetShowAccelChar(false);
  L_Lang_Note->SetShowHint(true);
  L_Lang_Note->Font().SetColor(clMaroon);
  // Stays hidden until Create_Lang_List finds that the English file cannot be written.
  L_Lang_Note->SetVisible(false);
  for (int k = 0; k < 6; ++k) {
    I_L[k] = new TImage(TS_Language);
    I_L[k]->SetBounds(kSlotPictureLefts[k], kSlotPictureTops[k], 48, 48);
    I_L[k]->SetStretch(true);
    I_L[k]->SetCursor(crHandPoint);
    I_L[k]->Name = "I_L" + std::to_string(k + 1);
    // The picture and the label of a slot share one handler, which finds the slot by comparing
    // Sender with both arrays.
    I_L[k]->OnClick = [this](TObject* s) { LangClick(s); };
    L_L[k] = new TLabel(TS_Language);
    L_L[k]->SetBounds(kSlotLabelLefts[k], kSlotLabelTops[k], 150, 13);
    L_L[k]->SetCursor(crHandPoint);
    L_L[k]->SetShowAccelChar(false);
    L_L[k]->Name = "L_L" + std::to_string(k + 1);
    L_L[k]->OnClick = [this](TObject* s) { LangClick(s); };
  }
  L_Page_Lang = new TLabel(TS_Language);
  L_Page_Lang->SetBounds(220, 212, 60, 13);
  Btn_Prev = MakeButton(TS_Language, 12, 204, 100, 25);
  // Both paging buttons share Btn_NextClick, which tells them apart by Sender.
  Btn_Prev->OnClick = [this](TObject* s) { Btn_NextClick(s); };
  Btn_Next = MakeButton(TS_Language, 379, 205, 100, 25);
  Btn_Next->OnClick = [this](TObject* s) { Btn_NextClick(s); };

  CB_En_Con = MakeCheckBox(TS_Con_Options, 12, 16);
  CB_Update = MakeCheckBox(TS_Con_Options, 36, 47);
  Btn_Check_Update = MakeButton(TS_Con_Options, 36, 78, 204, 28);
  Btn_Check_Update->OnClick = [this](TObject* s) { Btn_Check_UpdateClick(s); };
  LL_Check_Update = new TLinkLabel(TS_Con_Options);
  LL_Check_Update->SetBounds(40, 120, 400, 16);
  LL_Check_Update->OnLinkClick = [this](TObject* s, const std::string& l, TSysLinkType t) {
    LL_Check_UpdateLinkClick(s, l, t);
  };

  CB_Soft_Set_Jump_Table = MakeCheckBox(TS_Soft_Settings, 12, 16);
  CB_DoubleClick_Auto_Size = MakeCheckBox(TS_Soft_Settings, 12, 39);
  // Every check box reruns Update_CheckBox, although only CB_En_Con and CB_Update change what it
  // enables.
  for (TCheckBox* c : {CB_En_Con, CB_Update, CB_Soft_Set_Jump_Table, CB_DoubleClick_Auto_Size})
    c->OnClick = [this](TObject* s) { CB_En_ConClick(s); };

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

void TFSoftOptions::FormCreate(TObject*) {
  SL_Languages.clear();
  Title.L_SW_Code->SetCaption(App_State.Program_Code);
  TS_Con_Options->SetTabVisible(true);
  // The main window's timer runs the check through this dialog.
  TFVitraneFirmWare::Check_Version = [] { return Check_Version_Online(); };
  // Runs after the check-version hook is set and after all controls exist, since it captions each
  // of them.
  Set_Lang();
}

void TFSoftOptions::Set_Lang() {
  SetCaption(Lang_Text(options_ids::Caption));
  Title.L_SW_Desc->SetCaption(Lang_Text(options_ids::L_SW_Desc));
  TS_Language->SetCaption(Lang_Text(options_ids::TS_Language));
  TS_Con_Options->SetCaption(Lang_Text(options_ids::TS_Con_Options));
  TS_Soft_Settings->SetCaption(Lang_Text(options_ids::TS_Soft_Settings));
  L_Sel_Lang->SetCaption(Lang_Text(options_ids::Selected_Language) + Language_In_Use);
  // This page label is provisional; Update_Lang_Page rewrites it with the current page and the
  // real page count.
  L_Page_Lang->SetCaption(Lang_Text(options_ids::Page) + "1" + Lang_Text(options_ids::Page_Separator) + "1");
  Btn_Prev->SetCaption(Lang_Text(options_ids::Btn_Prev));
  Btn_Next->SetCaption(Lang_Text(options_ids::Btn_Next));
  CB_En_Con->SetCaption(Lang_Text(options_ids::CB_En_Con));
  CB_Update->SetCaption(Lang_Text(options_ids::CB_Update));
  Btn_Check_Update->SetCaption(Lang_Text(options_ids::Btn_Check_Update));
  Btn_OK->SetCaption(Lang_Text(options_ids::Btn_OK));
  Btn_Cancel->SetCaption(Lang_Text(options_ids::Btn_Cancel));
  CB_Soft_Set_Jump_Table->SetCaption(Lang_Text(options_ids::CB_Soft_Set_Jump_Table));
  CB_DoubleClick_Auto_Size->SetCaption(Lang_Text(options_ids::CB_DoubleClick_Auto_Size));
  L_Lang_Note->SetCaption(Lang_Text(options_ids::L_Lang_Note));
}

void TFSoftOptions::FormShow(TObject*) {
  // Set first, because Update_Lang_Page, reached through Create_Lang_List, shows this name in
  // L_Sel_Lang.
  Language_In_Use = App_State.Language_Name;
  Create_Lang_List();
  Update_CheckBox();
  // The result of an earlier check is hidden each time the dialog opens.
  LL_Check_Update->SetVisible(false);
  PC_Options->SetActivePage(TS_Language);
  CB_En_Con->SetChecked(App_State.enable_internet);
  CB_Update->SetChecked(App_State.enable_update);
  CB_Soft_Set_Jump_Table->SetChecked(App_State.enable_jump_field_tables);
  CB_DoubleClick_Auto_Size->SetChecked(App_State.Double_Click_Auto_Size);
}

void TFSoftOptions::Create_Lang_List() {
  // The file of the built-in texts is written here too, where the user looks
  // for it; a folder that takes no file is told on the page, not at each start.
  std::string error;
  const bool englishFile = Ensure_English_Language_File(error);
  L_Lang_Note->SetHint(error);
  // The note shows only when the English file could not be ensured; its hint then carries the
  // error text.
  L_Lang_Note->SetVisible(!englishFile);
  SL_Languages.clear();
  for (const std::string& f : plat::FindFiles(App_State.Language_Dir, "*.lng"))
    if (Offered(Path_Join(App_State.Language_Dir, f))) SL_Languages.push_back(f);
  // FindFiles gives them sorted without regard to case. English is offered
  // from the built-in texts even without its file.
  const std::string english = "English.lng";
  // lower_bound relies on the list's case-blind order; with Deutsch.lng and Italiano.lng, at
  // points to index 1, so English.lng lands between them.
  auto at = std::lower_bound(SL_Languages.begin(), SL_Languages.end(), english,
                             [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  // The test compares the name without its extension, so an English.lng already found is not added
  // twice.
  if (std::none_of(SL_Languages.begin(), SL_Languages.end(),
                   [](const std::string& f) { return LanguageOf(f) == "English"; }))
    SL_Languages.insert(at, english);
  // Each rebuild of the list starts again on page 1.
  Show_Page = 1;
  Update_Lang_Page(1);
}

// An empty list is one empty page, so the page label never reads "1 / 0".
int TFSoftOptions::Page_Count() const { return std::max(1, (int(SL_Languages.size()) + 5) / 6); }

void TFSoftOptions::Update_Lang_Page(int Num_Page) {
  const int pages = Page_Count();
  L_Sel_Lang->SetCaption(Lang_Text(options_ids::Selected_Language) + Language_In_Use);
  L_Page_Lang->SetCaption(Lang_Text(options_ids::Page) + std::to_string(Num_Page) +
                          Lang_Text(options_ids::Page_Separator) + std::to_string(pages));
  // With a single page, both paging buttons are hidden.
  Btn_Prev->SetVisible(Num_Page != 1);
  Btn_Next->SetVisible(Num_Page != pages);
  // This is the number of entries left for this page, at most six; with 8 languages Page_Count
  // gives (8 + 5) / 6 = 2, and page 2 shows 8 - 6 = 2 slots.
  int n = std::min(6, int(SL_Languages.size()) - 6 * (Num_Page - 1));
  for (int k = 0; k < 6; ++k) {
    I_L[k]->SetVisible(k < n);
    L_L[k]->SetVisible(k < n);
  }
  const std::string defaultFlag = Path_Join(App_State.Language_Dir, "DefaultFlag.bmp");
  for (int k = 0; k < n; ++k) {
    // Page p, slot k reads entry 6 * (p - 1) + k; the same formula is used by LangClick.
    const std::string lang = LanguageOf(SL_Languages[size_t(6 * (Num_Page - 1) + k)]);
    L_L[k]->SetCaption(lang);
    // A flag that is missing or cannot be read falls back to the default one.
    const std::string flag = Path_Join(App_State.Language_Dir, lang + ".bmp");
    // The flag of the language is tried first, and the default flag only when that fails.
    bool shown = (plat::FileExists(flag) && I_L[k]->LoadFromFile(flag)) ||
                 (plat::FileExists(defaultFlag) && I_L[k]->LoadFromFile(defaultFlag));
    // A slot with neither picture keeps its label, which still answers clicks.
    if (!shown) {
      I_L[k]->ClearPicture();
      I_L[k]->SetVisible(false);
    }
  }
}

void TFSoftOptions::Btn_NextClick(TObject* Sender) {
  if (Sender == Btn_Next) {
    // Show_Page stays within 1 to Page_Count; a click at either end just redraws the same page.
    if (Show_Page + 1 <= Page_Count()) ++Show_Page;
  } else if (Sender == Btn_Prev) {
    if (Show_Page > 1) --Show_Page;
  }
  Update_Lang_Page(Show_Page);
}

void TFSoftOptions::LangClick(TObject* Sender) {
  int slot = -1;
  for (int k = 0; k < 6; ++k)
    if (Sender == I_L[k] || Sender == L_L[k]) slot = k;
  size_t entry = size_t(6 * (Show_Page - 1) + slot);
  // A click from a control that is not a slot, or on a slot past the end of the list, does
  // nothing; entry is used only after this test.
  if (slot < 0 || entry >= SL_Languages.size()) return;
  const std::string lang = LanguageOf(SL_Languages[entry]);
  const std::string question = Lang_Text(options_ids::Ask_Language_From) + Language_In_Use +
                               Lang_Text(options_ids::Ask_Language_To) + lang +
                               Lang_Text(options_ids::Ask_Language_End);
  // Anything but Yes leaves the language untouched.
  if (MessageDlg(question, mtConfirmation, mbYesNo) != mrYes) return;
  // The stored name is the one OK keeps; it stays as it was until then.
  const std::string kept = App_State.Language_Name;
  App_State.Language_Name = lang;
  std::string error;
  const bool loaded = Load_Language(error);
  if (loaded) {
    Language_In_Use = App_State.Language_Name;  // English when its file went meanwhile
  } else {
    // A file that cannot be read is not chosen: the language in use comes back.
    App_State.Language_Name = Language_In_Use;
    std::string ignored;
    // Errors while reloading the previous language are ignored; only the first error is reported.
    Load_Language(ignored);
  }
  App_State.Language_Name = kept;
  // When the main window exists, its Change_Language refreshes the texts; without it only this
  // dialog's texts are redone.
  if (FVitraneFirmWare) FVitraneFirmWare->Change_Language();
  else Set_Lang();
  // Set_Lang resets the page label to one of one, so the page is redrawn with the real numbers and
  // the new texts.
  Update_Lang_Page(Show_Page);
  // The error box appears after the refresh, over a dialog already back in the language in use.
  if (!loaded && !error.empty()) MessageDlg(error, mtError, mbOK);
}

void TFSoftOptions::Update_CheckBox() {
  // Updates are offered only with internet on, and the check button further needs the update box
  // checked.
  CB_Update->SetEnabled(CB_En_Con->Checked());
  Btn_Check_Update->SetEnabled(CB_Update->Enabled() && CB_Update->Checked());
}

void TFSoftOptions::CB_En_ConClick(TObject*) { Update_CheckBox(); }

void TFSoftOptions::Btn_Check_UpdateClick(TObject*) {
  // A newer version turns the label into a link to the download page, which
  // LL_Check_UpdateLinkClick opens when clicked.
  if (Check_Version())
    LL_Check_Update->SetCaption("<a href=\"" + Download_Page_Url() + "\">" +
                                Lang_Text(options_ids::New_Version_Link) + "</a>");
  else LL_Check_Update->SetCaption(Lang_Text(options_ids::No_Update));
  LL_Check_Update->SetVisible(true);
}

void TFSoftOptions::LL_Check_UpdateLinkClick(TObject*, const std::string& Link, TSysLinkType) {
  plat::ShellOpen(Link);
}

void TFSoftOptions::Btn_OKClick(TObject*) {
  App_State.Language_Name = Language_In_Use;
  App_State.enable_internet = CB_En_Con->Checked();
  App_State.enable_update = CB_Update->Checked();
  if (FVitraneFirmWare)
    FVitraneFirmWare->Timer_Update->SetEnabled(App_State.enable_internet && App_State.enable_update);
  App_State.enable_jump_field_tables = CB_Soft_Set_Jump_Table->Checked();
  App_State.Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->Checked();
  // Setting mrOk ends the modal dialog after all settings above are stored.
  SetModalResult(mrOk);
}

// Forwards to Check_Version_Online; Btn_Check_UpdateClick calls it when the user asks for a check.
bool TFSoftOptions::Check_Version() { return Check_Version_Online(); }
