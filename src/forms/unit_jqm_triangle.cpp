// The Right Angled Triangles page.

#include "unit_jqm.h"

using namespace morvane;

void TForm_Morvane::ResetTriangleTable() {}
void TForm_Morvane::DrawTriangle(double, double, double) {}
void TForm_Morvane::Btn_TrigClick() {}
void TForm_Morvane::Btn_Trig_ClearClick() {}
void TForm_Morvane::Btn_Trig_PrintClick() {}
void TForm_Morvane::Print_Triangle() {}
