/*
 * Builds the table editor for the IEC 61850 variables. The constructor describes the grid's
 * thirteen columns, their combo lists and check-box values, and the row rules that check each row,
 * then hands the whole description to Build. ECG is bound to the table, and its combo changes are
 * routed to ComboChange, only inside the deferred callback. The position rule is a lambda over
 * this, so it reads the member NByte_IN rather than a copy taken at construction.
 * FIEC61850_Variables points at the live window and is cleared only by the instance it points at.
 */
#include "editors/iec_opcua_snmp/iec61850_variables_window.h"

#include "app/address_routines.h"
#include "controls/grid/column_grid.h"
#include "platform/core/text.h"
#include "services/globals.h"
#include "services/text_table.h"
#include "services/texts/text_ids.h"

namespace iec61850_variables_ids = txt::iec61850_variables;

// Set by the constructor and cleared by the destructor only while it still points at that
// instance, so destroying an older window leaves a newer one's pointer in place.
TFIEC61850_Variables* FIEC61850_Variables = nullptr;

namespace {

// Column colours are grouped by what a column holds (key, name, data, read-only flag, place in the
// data array, conversion); several columns share each colour.
constexpr TColor kKey = TColor(11589887), kName = TColor(16710368), kData = TColor(11075496),
                 kReadOnly = TColor(11075583), kPlace = TColor(16045820), kConvert = TColor(16766421);

// Every column built here has a non-null missing text, because a null from Editor_Column is
// replaced by "". The number column calls Editor_Column directly and keeps whatever it returns.
TEditorColumn Column(int title, int hint, const char* attr, int width, TColor color,
                     TEditorType editor = edNormal, const char* missing = nullptr) {
  TEditorColumn c = Editor_Column(title, hint, attr, width, color, editor, missing);
  if (!c.missing) c.missing = "";
  return c;
}

// Turns a plain predicate into a row rule: a passing row gives true, and a failing row puts the
// language text `text` into message and gives false. The function pointer and the text id are
// captured by value.
TRowRule Message_Unless(bool (*pass)(const TRowCells&), int text) {
  return [=](const TRowCells& row, std::string& message) {
    if (pass(row)) return true;
    message = Lang_Text(text);
    return false;
  };
}

}  // namespace

TFIEC61850_Variables::TFIEC61850_Variables(TComponent* AOwner) : TTableEditorWindow(AOwner) {
  FIEC61850_Variables = this;
  TEditorTable t;
  t.grid = "ECG";
  t.rows = 50;
  t.keyColumn = ivName;
  t.enableColumn = ivEnable;
  t.enableTest = TEnableTest::Trim;
  TEditorColumn number = Editor_Column(iec61850_variables_ids::Headers, -1, nullptr, 40, kKey);
  number.look.centred = true;
  TEditorColumn enable = Column(iec61850_variables_ids::Headers + 1, iec61850_variables_ids::Hints, "Enable",
                                50, kKey, edDataCheckBox, "Y");
  // The value shown by default matches the "Y" given as the missing value above.
  enable.showDefault = "Y";
  TEditorColumn type = Column(iec61850_variables_ids::Headers + 3, iec61850_variables_ids::Hints + 2, "Type",
                              80, kData, edComboList);
  // The start-bit rule compares the cell's text with "Digital (Bit)" literally, so that item's
  // text and the rule's text must stay identical.
  type.look.items = {"Int", "Float", "Digital (Bit)"};
  TEditorColumn startBit =
      Column(iec61850_variables_ids::Header_Start_Bit, iec61850_variables_ids::Hint_Start_Bit, "StartBit", 60,
             kPlace, edComboList);
  startBit.look.items = {"0", "1", "2", "3", "4", "5", "6", "7"};
  TEditorColumn conversion =
      Column(iec61850_variables_ids::Header_Conversion, iec61850_variables_ids::Hint_Conversion, "Conversion",
             75, kConvert, edComboList);
  conversion.look.items = {"None", "Int to Float", "Float to Int"};
  // Because this is an editable combo, the user may type a number instead of choosing "None"; the
  // last rule accepts either.
  TEditorColumn factor = Column(iec61850_variables_ids::Header_Factor, iec61850_variables_ids::Hint_Factor,
                                "MultiplicationFactor", 75, kConvert, edComboEdit);
  factor.look.items = {"None"};
  // The order of these columns must follow TIec61850VarCol, because the rules read cells through
  // those enum values, for example ivLength and ivPosition.
  t.columns = {
      number,
      enable,
      Column(iec61850_variables_ids::Headers + 2, iec61850_variables_ids::Hints + 1, "Name", 250, kName),
      type,
      Column(iec61850_variables_ids::Headers + 4, iec61850_variables_ids::Hints + 3, "Length", 65, kData),
      Column(iec61850_variables_ids::Headers + 5, iec61850_variables_ids::Hints + 4, "ReadOnly", 65,
             kReadOnly, edDataCheckBox, "N"),
      Column(iec61850_variables_ids::Headers + 6, iec61850_variables_ids::Hints + 5, "Position", 80, kPlace),
      startBit,
      conversion,
      factor,
      Column(iec61850_variables_ids::Header_Swap, iec61850_variables_ids::Hint_Swap, "Swap", 45, kConvert,
             edDataCheckBox, "N"),
      Column(iec61850_variables_ids::Header_Swap_Word, iec61850_variables_ids::Hint_Swap_Word, "SwapWord", 80,
             kConvert, edDataCheckBox, "N"),
      Column(iec61850_variables_ids::Header_Mnemonic, iec61850_variables_ids::Hint_Mnemonic, "Mnemonic", 128,
             clWhite)};

  // Length must be 1 to 4, and Position must be 0 to NByte_IN - 1. With NByte_IN at 1438, that
  // range is 0 to 1437.
  t.rules = {
      Range_Rule(ivLength, 1, 4, iec61850_variables_ids::Msg_Length),
      Limit_Rule(
          ivPosition, 0, [this] { return int64_t(NByte_IN) - 1; }, iec61850_variables_ids::Msg_Position),
      Message_Unless(
          [](const TRowCells& r) {
            // A row of any other type passes whatever its start bit is; only a "Digital (Bit)" row
            // needs Is_Start_Bit to accept the text.
            return r.Text(ivType) != "Digital (Bit)" || Is_Start_Bit(r.Text(ivStartBit));
          },
          iec61850_variables_ids::Msg_Start_Bit),
      Message_Unless([](const TRowCells& r) { return !Trim(r.Text(ivConversion)).empty(); },
                     iec61850_variables_ids::Msg_Conversion),
      [](const TRowCells& r, std::string& message) {
        const std::string factor = r.Text(ivFactor);
        float value = 0;
        // "None" is matched after trimming and upper-casing, so " none " passes. Any other text
        // must parse as a float with the current decimal separator; the parsed value is then
        // discarded.
        if (UpperCase(Trim(factor)) == "NONE" || Text_To_Float(factor, Get_Decimal_Separator(), value))
          return true;
        message = Lang_Text(iec61850_variables_ids::Msg_Factor);
        return false;
      }};

  TEditorDef def;
  def.name = "FIEC61850_Variables";
  def.clientWidth = 1155;
  def.clientHeight = 337;
  def.textBlock = iec61850_variables_ids::Caption;
  def.buttonHints = iec61850_variables_ids::Button_Hints;
  def.errorRow = iec61850_variables_ids::Msg_Error_Row;
  def.deleteQuestion = iec61850_variables_ids::Ask_Delete_Row;
  def.projectFile = kFile_IEC61850_Variables;
  def.root = "IEC61850_Variables";
  def.focusAtShow = false;
  def.tables.push_back(std::move(t));
  Select_Row_On_Click = true;
  Build(std::move(def));
  // ECG is taken as the first table, the one described by t, and its combo event is forwarded to
  // ComboChange with all five arguments.
  DeferControls([this] {
    ECG = Table(0);
    ECG->OnComboChange = [this](TObject* s, int c, int r, int i, const std::string& text) {
      ComboChange(s, c, r, i, text);
    };
  });
}

TFIEC61850_Variables::~TFIEC61850_Variables() {
  if (FIEC61850_Variables == this) FIEC61850_Variables = nullptr;
}

void TFIEC61850_Variables::ComboChange(TObject*, int, int, int, const std::string&) {}

// Resets NByte_IN to its initial value of 1438, which gives the position rule its upper bound of
// 1437.
void TFIEC61850_Variables::Show_Values() { NByte_IN = 1438; }
