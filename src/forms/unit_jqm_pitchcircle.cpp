// The Pitch Hole Circle page.

#include "unit_jqm.h"

using namespace morvane;

void TForm_Morvane::drawPitchCirclePlaceholder() {}
void TForm_Morvane::Btn_PC_CalcClick() {}
void TForm_Morvane::Btn_PHC_PrnClick() {}
void TForm_Morvane::Print_PHC() {}
