#pragma once
// TFParGen: the general-parameters window ("Set Communication"). It binds its
// controls to GeneralParameters and the form description of
// general_parameters_layout.h; reading, checking and writing ParGen.xml are
// done by general_parameters.h.
#include <map>
#include <string>

#include "app/general_parameters_check.h"
#include "editors/gateway/general_parameters_layout.h"
#include "platform/core/xml.h"
#include "platform/ui/form.h"

class TPanel;
class TLabel;
class TFaceButton;
class TCategoryPanelGroup;
class TCategoryPanel;

class TFParGen : public TForm {
 public:
  explicit TFParGen(TComponent* AOwner = nullptr);
  ~TFParGen() override;

  void FormCreate(TObject* Sender);
  // Fills every control from ParGen.xml or from the defaults, re-lays out and
  // sets the maximum payload.
  void FormShow(TObject* Sender);
  void FormResize(TObject* Sender);
  void FormMouseWheel(TObject* Sender, unsigned Shift, int WheelDelta, TPoint MousePos, bool& Handled);
  // Checks, writes ParGen.xml and closes with OK.
  void Btn_OKClick(TObject* Sender);
  void On_Change(TObject* Sender);
  void On_Click(TObject* Sender);
  // Hexadecimal filter of the LoRaWAN edits.
  void OnKeyPress(TObject* Sender, TKeyChar& Key);
  // "." in an octet edit: jump to the next octet, never typed.
  void KeyPress(TObject* Sender, TKeyChar& Key);

  void Set_Lang() override;
  void Order_TAB_Panels();
  void Move_GroupBoxs();
  // The panel order step and the re-layout set of another model of the
  // family ("52M59"); the order step first hides every panel, as creation
  // does. Nothing in this model calls them: Order_TAB_Panels and
  // Move_GroupBoxs always run this model's own.
  bool Order_TAB_Panels_Of(const std::string& model);
  bool RePosition_Objects_Of(const std::string& model);
  void Change_LoRa_DataRate();
  int Find_Max_PayLoad() const;
  void Set_Max_Payload_Size();
  bool Controllo_Dati();
  // The last show could not read the file: OK asks before it replaces it.
  bool Load_Incomplete = false;

  // The values the controls hold, and putting values into the controls
  // (without running the change handlers).
  GeneralParameters Values() const;
  void SetValues(const GeneralParameters& p);

  // A control of the panels by its name (null when unknown). The panels and
  // their controls are made when first needed (at the latest when the window
  // is first shown), in the state that creation gives them.
  TControl* Control(const std::string& name) const;
  template <class T>
  T* Ctl(const std::string& name) const {
    return dynamic_cast<T*>(Control(name));
  }
  TCategoryPanel* Panel(const std::string& name) const;
  const ParGenForm& Design() const;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TPanel* P_Button = nullptr;
  TFaceButton* Btn_OK = nullptr;
  TFaceButton* Btn_Cancel = nullptr;
  TCategoryPanelGroup* CPG = nullptr;

 private:
  // The form's deferred step: makes the panels and their controls, then
  // lays them out and texts them as creation does once it has run.
  void MakeControls();
  void BuildControls();
  void SetControlTexts();
  void ApplyLayout();
  // Every panel of the design onto the window, hidden ones included.
  void ApplyAllPanels();
  // The lists' items and the check boxes' states into the design, which the
  // family's layout routines read.
  void ReadContents();

  ParGenForm design_;
  std::map<std::string, TControl*> controls_;
  std::map<std::string, TCategoryPanel*> panels_;
  plat::XmlDocument XML1;
  bool filling_ = false;
  bool created_ = false;  // FormCreate has run
};

extern TFParGen* FParGen;
