/*
 * Assign copies the stored look values field by field and keeps this object's own OnChange
 * handler.
 */
#include "controls/grid/painting/progress_appearance.h"

void TGridProgressAppearance::Assign(const TGridProgressAppearance& Source) {
  if (&Source == this) return;
  FValues = Source.FValues;
  FCompleteColor = Source.FCompleteColor;
  FUnCompleteFontColor = Source.FUnCompleteFontColor;
  FStyle = Source.FStyle;
  Changed();
}
