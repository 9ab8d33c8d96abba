#pragma once
// TFEtherNetIP_Data_Seg: the data segment editor of the EtherNet/IP scanner.
// It shows the members of one row's target configuration (a copy the caller
// owns) and lets the user change their values, by text or, for members with
// an enumeration, from its list; OK only after every value lies in its range.
#include <memory>
#include <string>

#include "controls/grid/model/grid_types.h"
#include "editors/common/table_form.h"
#include "editors/fieldbus/target_config.h"

class TExStringGrid;

class TFEtherNetIP_Data_Seg : public TDialogFrameForm {
 public:
  explicit TFEtherNetIP_Data_Seg(TComponent* AOwner = nullptr);
  ~TFEtherNetIP_Data_Seg() override;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Btn_OKClick(TObject* Sender);
  void ESG_DataSegGetEditorType(TObject* Sender, int ACol, int ARow, TEditorType& AEditor);
  void ESG_DataSegComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex,
                              const std::string& ASelection);
  void Set_Lang() override;
  void Init_Table();
  bool Check_Value();
  // A new, independent copy of app.
  static std::unique_ptr<TTargetConfig> CopyTargetConf(const TTargetConfig& app);

  TExStringGrid* ESG_DataSeg = nullptr;
  TTargetConfig* TC = nullptr;  // set by the caller before every show

 private:
  // The parameter shown in table row ARow, or null.
  TTC_ParamObj* Param_Of_Row(int ARow) const;
};

extern TFEtherNetIP_Data_Seg* FEtherNetIP_Data_Seg;
