// The Area / Volume page.

#include "unit_jqm.h"

using namespace morvane;

void TForm_Morvane::Area_Draw() {}
void TForm_Morvane::RadioGroup_AreaClick() {}
void TForm_Morvane::Btn_Area_CalcClick() {}
void TForm_Morvane::Btn_Area_ClearClick() {}
void TForm_Morvane::Btn_Area_PrintClick() {}
void TForm_Morvane::Area_Print() {}
