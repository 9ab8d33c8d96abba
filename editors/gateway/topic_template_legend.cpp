// The legend table of TFTopicTemplate.
#include "controls/grid/ex_string_grid.h"
#include "editors/common/table_form.h"
#include "editors/gateway/topic_template_window.h"
#include "platform/ui/extctrls.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace topic_template_ids = txt::topic_template;

void TFTopicTemplate::BuildLegend() {
  // Two columns, keyword and description, with one fixed title row and one data row. goEditing
  // lets cells be edited, and Laod_Keywords then makes the description cell read-only cell by
  // cell.
  ESG_Keywords = new TExStringGrid(P_Legend);
  ESG_Keywords->Name = "ESG_Keywords";
  ESG_Keywords->SetAlign(alClient);
  ESG_Keywords->SetColCount(2);
  ESG_Keywords->SetRowCount(2);
  ESG_Keywords->SetFixedRows(1);
  ESG_Keywords->SetFixedCols(0);
  ESG_Keywords->SetDefaultRowHeight(22);
  ESG_Keywords->SetColWidths(0, 200);
  ESG_Keywords->SetColWidths(1, 380);
  ESG_Keywords->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goEditing});
}

void TFTopicTemplate::SetLegendTitles() {
  ESG_Keywords->SetCells(0, 0, Lang_Text(topic_template_ids::Column_Keyword));
  ESG_Keywords->SetCells(1, 0, Lang_Text(topic_template_ids::Column_Description));
}

void TFTopicTemplate::Laod_Keywords() {
  // Each call drops any rows past the first data row and empties that row, leaving its keyword
  // cell editable and its description cell read-only.
  ESG_Keywords->SetRowCount(2);
  ESG_Keywords->SetCells(0, 1, "");
  ESG_Keywords->SetCells(1, 1, "");
  ESG_Keywords->SetReadOnly(0, 1, false);
  ESG_Keywords->SetReadOnly(1, 1, true);
}
