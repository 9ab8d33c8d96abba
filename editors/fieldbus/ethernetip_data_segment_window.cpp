/*
 * A modal editor for the parameter list of one target configuration, shown as a grid with one row
 * per parameter after the header row. FormShow fills the rows from TC, which the caller sets
 * before showing. Only the value column can be edited. The editor hook gives enumerated parameters
 * a drop-down list, and a pick there is written to the parameter at once. Typed values reach the
 * parameters only when OK passes Check_Value. The global pointer names the live instance for
 * callers such as the scanner window.
 */
#include "editors/fieldbus/ethernetip_data_segment_window.h"

#include "controls/buttons/face_button.h"
#include "controls/grid/ex_string_grid.h"
#include "platform/core/text.h"
#include "platform/ui/dialogs.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace ethernetip_data_seg_ids = txt::ethernetip_data_seg;

// Set by the constructor; the destructor clears it only while it still points to that instance.
TFEtherNetIP_Data_Seg* FEtherNetIP_Data_Seg = nullptr;

namespace {

constexpr int kColumns = 9;
constexpr int kWidths[kColumns] = {45, 100, 60, 60, 200, 60, 60, 60, 60};
// Column 4 is the only column FormShow unlocks; column 8 repeats an enumerated parameter's integer
// value next to its description.
constexpr int kValueCol = 4, kIntCol = 8;
constexpr TColor kValueColor = 0x00FEFAE0;  // light blue

}  // namespace

TFEtherNetIP_Data_Seg::TFEtherNetIP_Data_Seg(TComponent* AOwner) : TDialogFrameForm(AOwner) {
  FEtherNetIP_Data_Seg = this;
  Name = "FEtherNetIP_Data_Seg";
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };

  ESG_DataSeg = new TExStringGrid(this);
  ESG_DataSeg->Name = "ESG_DataSeg";
  ESG_DataSeg->SetAlign(alClient);
  ESG_DataSeg->SetOptions(ESG_DataSeg->Options() + goEditing);
  ESG_DataSeg->OnGetEditorType = [this](TObject* s, int c, int r, TEditorType& e) {
    ESG_DataSegGetEditorType(s, c, r, e);
  };
  ESG_DataSeg->OnComboChange = [this](TObject* s, int c, int r, int i, const std::string& text) {
    ESG_DataSegComboChange(s, c, r, i, text);
  };

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFEtherNetIP_Data_Seg::~TFEtherNetIP_Data_Seg() {
  if (FEtherNetIP_Data_Seg == this) FEtherNetIP_Data_Seg = nullptr;
}

void TFEtherNetIP_Data_Seg::FormCreate(TObject*) {
  SetClientWidth(800);
  SetClientHeight(337);
  Set_Lang();
  Init_Table();
}

void TFEtherNetIP_Data_Seg::Set_Lang() {
  SetDialogTexts(ethernetip_data_seg_ids::Caption);
  for (int c = 0; c < kColumns && c < ESG_DataSeg->ColCount(); ++c)
    ESG_DataSeg->SetCells(c, 0, Lang_Text(ethernetip_data_seg_ids::Headers + c));
}

void TFEtherNetIP_Data_Seg::Init_Table() {
  ESG_DataSeg->SetColCount(kColumns);
  ESG_DataSeg->SetRowCount(2);
  for (int c = 0; c < kColumns; ++c) {
    ESG_DataSeg->SetCells(c, 0, Lang_Text(ethernetip_data_seg_ids::Headers + c));
    ESG_DataSeg->SetColWidths(c, kWidths[c]);
  }
}

TTC_ParamObj* TFEtherNetIP_Data_Seg::Param_Of_Row(int ARow) const {
  // Row 0 is the header, so row r shows element r-1: row 1 is element 0. A null TC, the header row
  // and rows past the list give null.
  if (!TC || ARow < 1 || size_t(ARow) > TC->ListParamObject.size()) return nullptr;
  return &TC->ListParamObject[size_t(ARow - 1)];
}

void TFEtherNetIP_Data_Seg::FormShow(TObject*) {
  TExStringGrid* g = ESG_DataSeg;
  const size_t count = TC ? TC->ListParamObject.size() : 0;
  // With no parameters the grid still keeps the header plus one blank row.
  g->SetRowCount(count ? int(count) + 1 : 2);
  // Every data cell is emptied and locked first, so nothing from an earlier show remains; the loop
  // below unlocks only the value cells of real parameters.
  for (int r = 1; r < g->RowCount(); ++r)
    for (int c = 0; c < kColumns; ++c) {
      g->SetCells(c, r, "");
      g->SetReadOnly(c, r, true);
    }
  for (size_t k = 0; k < count; ++k) {
    const TTC_ParamObj& p = TC->ListParamObject[k];
    const int r = int(k) + 1;
    g->SetCells(0, r, std::to_string(r));
    g->SetCells(1, r, p.Name);
    g->SetCells(2, r, std::to_string(p.DataSizeByte));
    g->SetCells(3, r, std::to_string(p.DataType));
    // An enumerated parameter shows its description here and its number in column 8.
    g->SetCells(kValueCol, r, p.Enum ? p.GetEnumString() : std::to_string(p.Value));
    g->SetReadOnly(kValueCol, r, false);
    g->SetColors(kValueCol, r, kValueColor);
    g->SetCells(5, r, std::to_string(p.Default));
    g->SetCells(6, r, std::to_string(p.Min));
    g->SetCells(7, r, std::to_string(p.Max));
    g->SetCells(kIntCol, r, p.Enum ? std::to_string(p.Value) : "");
  }
}

void TFEtherNetIP_Data_Seg::ESG_DataSegGetEditorType(TObject*, int ACol, int ARow, TEditorType& AEditor) {
  if (ACol != kValueCol) return;  // the grid gives the real index
  const TTC_ParamObj* p = Param_Of_Row(ARow);
  // The drop-down items are cleared on every value-column edit, so an earlier enumeration's items
  // never appear for a plain number.
  ESG_DataSeg->ClearComboString();
  if (p && p->Enum) {
    AEditor = edComboList;
    ESG_DataSeg->SetComboItems(p->EnumString);
  } else {
    AEditor = edNormal;
  }
}

void TFEtherNetIP_Data_Seg::ESG_DataSegComboChange(TObject*, int, int ARow, int,
                                                   const std::string& ASelection) {
  TTC_ParamObj* p = Param_Of_Row(ARow);
  if (!p) return;
  // The picked description becomes the stored value right away, unlike typed values, which wait
  // for Check_Value.
  p->Value = p->SetValueFromEnum(ASelection);
  ESG_DataSeg->SetCells(kIntCol, ARow, std::to_string(p->Value));
}

bool TFEtherNetIP_Data_Seg::Check_Value() {
  if (!TC) return true;
  // Values are gathered first and written only after every row passes, so one bad row leaves all
  // parameters as they were.
  std::vector<int64_t> values(TC->ListParamObject.size());
  for (size_t k = 0; k < TC->ListParamObject.size(); ++k) {
    const TTC_ParamObj& p = TC->ListParamObject[k];
    // Enumerated parameters are skipped; their value was already set by the drop-down.
    if (p.Enum) continue;
    const int r = int(k) + 1;
    int64_t v = 0;
    // A text that is not an integer fails, and so does one outside Min..Max: with Min 0 and Max
    // 100, "150" stops with the row number and range.
    if (!TryStrToInt64(ESG_DataSeg->Cells(kValueCol, r), v) || v < p.Min || v > p.Max) {
      MessageDlg(Lang_Text_Numbers(ethernetip_data_seg_ids::Msg_Value_Range, {r, p.Min, p.Max}), mtError,
                 mbOK);
      return false;
    }
    values[k] = v;
  }
  for (size_t k = 0; k < TC->ListParamObject.size(); ++k)
    if (!TC->ListParamObject[k].Enum) TC->ListParamObject[k].Value = values[k];
  return true;
}

void TFEtherNetIP_Data_Seg::Btn_OKClick(TObject*) {
  // On a failed check no modal result is set, so the dialog stays open for correction.
  if (Check_Value()) SetModalResult(mrOk);
}

std::unique_ptr<TTargetConfig> TFEtherNetIP_Data_Seg::CopyTargetConf(const TTargetConfig& app) {
  return std::make_unique<TTargetConfig>(app);
}
