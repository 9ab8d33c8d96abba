#pragma once
// The frame of the table editor windows (the LoRaWAN rules, the MQTT topics
// and the family's editors): title panel, bottom panel with six row buttons,
// and tab sheets that each hold one table.
// Declared apart from the table code so that window code and tests that use
// the standard controls need not see the grid's headers.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/form.h"

class TPanel;
class TLabel;
class TFaceButton;
class TPageControl;
class TTabSheet;
class TExColumnGrid;
class TGridClipboard;

// The parts the gateway windows share: the form's look, the title panel
// (height 69) with the program code and the description, a plain panel of the
// form's colour aligned as asked, and a dialog-look push button of 110 x 28
// at (left, 6).
void Table_Form_Look(TForm* form);
TPanel* Table_Title_Panel(TForm* form, TLabel*& code, TLabel*& desc);
TPanel* Table_Title_Panel(TForm* form, TFormPart<TLabel>& code, TFormPart<TLabel>& desc);
TPanel* Table_Panel(TWinControl* parent, const char* name, TAlign align, int height);
TFaceButton* Table_Button(TPanel* panel, const char* name, int left);
// The least client size of a table editor that keeps its six row buttons and
// a few rows of its table in view.
constexpr int kTableEditorMinWidth = 16 + 118 * 5 + 110 + 16;
constexpr int kTableEditorMinHeight = 240;

// The frame of the family's small dialogs: the title panel and a bottom
// panel with Btn_OK and Btn_Cancel, both showing their hints; Cancel closes
// with Cancel, OK does what the dialog binds to it. Made at first need.
class TDialogFrameForm : public TForm {
 public:
  explicit TDialogFrameForm(TComponent* AOwner);

  TFormPart<TPanel> P_Title{this};
  TFormPart<TLabel> L_SW_Code{this};
  TFormPart<TLabel> L_SW_Desc{this};
  TFormPart<TPanel> P_Button{this};
  TFormPart<TFaceButton> Btn_OK{this};
  TFormPart<TFaceButton> Btn_Cancel{this};

 protected:
  // The caption, L_SW_Desc, the two button captions and their hints from
  // texts first .. first + 5 in that order; L_SW_Code the program code.
  void SetDialogTexts(int first);
};

// Its controls are made at first need (most of these windows are built at
// start and never shown in this product).
class TTableEditorForm : public TForm {
 public:
  explicit TTableEditorForm(TComponent* AOwner);

  TFormPart<TPanel> P_Title{this};
  TFormPart<TLabel> L_SW_Code{this};
  TFormPart<TLabel> L_SW_Desc{this};
  TFormPart<TPanel> P_Button{this};
  TFormPart<TFaceButton> Btn_OK{this};
  TFormPart<TFaceButton> Btn_Cancel{this};
  TFormPart<TFaceButton> Btn_DelRow{this};
  TFormPart<TFaceButton> Btn_InsRow{this};
  TFormPart<TFaceButton> Btn_CopyRow{this};
  TFormPart<TFaceButton> Btn_PasteRow{this};

  // The row buttons' handlers, bound to the buttons here.
  virtual void Btn_OKClick(TObject* Sender) = 0;
  virtual void Btn_DelRowClick(TObject* Sender) = 0;
  virtual void Btn_InsRowClick(TObject* Sender) = 0;
  virtual void Btn_CopyRowClick(TObject* Sender) = 0;
  virtual void Btn_PasteRowClick(TObject* Sender) = 0;
  // The table of the active tab.
  virtual TExColumnGrid* ActiveTable() const = 0;
  // Whether column `col` of table `g` holds several lines (a template), so its
  // open editor takes a pasted text with line breaks; in every other column
  // such a text is pasted into the cells.
  virtual bool Column_Holds_Lines(const TExColumnGrid* /*g*/, int /*col*/) const { return false; }

 protected:
  // A tab sheet of `pc` holding a new table that fills it, with the
  // clipboard keys (TakeClipboardKeys).
  TExColumnGrid* AddTableSheet(TPageControl* pc, TTabSheet*& sheet, const std::string& sheetName,
                               const std::string& gridName);
  // Ctrl+C, Ctrl+X and Ctrl+V (and Ctrl+Insert, Shift+Delete, Shift+Insert)
  // copy, cut and paste the table's selected cells as text, as the Copy Row
  // and Paste Row buttons beside the tables lead a user to expect. The table
  // never grows from a paste: a text wider or longer than the table from the
  // selected cell on, or with a value a check box does not take, pastes
  // nothing and an error box says why. The same Ctrl+V in an open cell
  // editor, of a text holding a tab or a line break, closes the editor and
  // pastes into the cells (unless Column_Holds_Lines). A window without those
  // buttons switches the keys off again (Navigation().SetAllowClipboardShortCuts(false)).
  void TakeClipboardKeys(TExColumnGrid* g);
  // The window caption and L_SW_Desc from the text table, L_SW_Code the
  // program code.
  void SetTitleTexts(int caption, int desc);
  // Captions first .. first + 5 and hints first + 6 .. first + 11 of the six
  // buttons.
  void SetButtonTexts(int first);
  // Captions captions .. captions + 5 and hints hints .. hints + 5 (none
  // when hints is negative).
  void SetButtonTexts(int captions, int hints);
  // Shows `message` as an error unless `ok`; gives `ok`.
  bool ErrorUnless(bool ok, const std::string& message);
  // Copy and paste of the active table's rows between the two tables;
  // the flags note which table's rows were copied.
  void CopyActiveRows(TExColumnGrid* first, bool& firstCopied, TExColumnGrid* second, bool& secondCopied);
  void PasteActiveRows(TExColumnGrid* first, bool firstCopied, bool secondCopied);

 private:
  // Gone before the tables, which the form's controls free later.
  std::vector<std::shared_ptr<TGridClipboard>> clipboards_;
};
