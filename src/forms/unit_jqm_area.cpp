// The Area / Volume page.

#include "unit_jqm.h"

#include "numericentry.h"

#include "platform/text.h"

#include "core/areavolume.h"

using namespace morvane;

void TForm_Morvane::Area_Draw()
{
    const int shape = RadioGroup_Area->itemIndex();
    drawAreaGuide(Image_Area->canvas(), shape, Image_Area->width(), Image_Area->height());
    const AreaShapeRow *row = areaShapeRow(shape);
    if (!row)
        return;
    Label_Area_A->setText(QString::fromUtf8(row->labelA.data(), qsizetype(row->labelA.size())));
    Label_Area_B->setText(QString::fromUtf8(row->labelB.data(), qsizetype(row->labelB.size())));
    Label_Area_C->setText(QString::fromUtf8(row->labelC.data(), qsizetype(row->labelC.size())));
    Edit_Area_B->setEnabled(row->editBEnabled);
    Edit_Area_C->setEnabled(row->editCEnabled);
    ListBox_Area->clear();
    for (std::string_view line : row->guide)
        ListBox_Area->add(QString::fromUtf8(line.data(), qsizetype(line.size())));
}

void TForm_Morvane::RadioGroup_AreaClick()
{
    Area_Draw();
}

void TForm_Morvane::Btn_Area_CalcClick()
{
    ListBox_Area->clear();
    const int unit = RadioGroup_Area_Units->itemIndex();
    const AreaUnitRow &units = areaUnitRow(unit);
    ListBox_Area->add(QString::fromUtf8(units.suffix.data(), qsizetype(units.suffix.size())));

    // The stored inputs keep the last value read: an emptied box uses it again.
    if (GetEditReal(Edit_Area_A, false, m_areaA, m_dialogs) != 0)
        return;
    const int shape = RadioGroup_Area->itemIndex();
    const AreaShapeRow *row = areaShapeRow(shape);
    if (!row)
        return;
    if (row->fields >= 2 && GetEditReal(Edit_Area_B, false, m_areaB, m_dialogs) != 0)
        return;
    if (row->fields >= 3 && GetEditReal(Edit_Area_C, false, m_areaC, m_dialogs) != 0)
        return;

    const std::vector<std::string> lines = areaResultLines(shape, unit, m_areaA, m_areaB, m_areaC);
    ListBox_Area->clear();
    for (const std::string &line : lines)
        ListBox_Area->add(toQString(line));
    Btn_Area_Print->setEnabled(true);
}

void TForm_Morvane::Btn_Area_ClearClick()
{
    for (QLineEdit *box : {Edit_Area_A, Edit_Area_B, Edit_Area_C})
        box->setText(QStringLiteral("0.000"));
    ListBox_Area->clear();
    Btn_Area_Print->setEnabled(false);
}

void TForm_Morvane::Btn_Area_PrintClick()
{
    Area_Print();
}

void TForm_Morvane::Area_Print()
{
    const auto lines = toStdLines(ListBox_Area->lines());
    print([&](Printer &printer) {
        printArea(printer, RadioGroup_Area->itemIndex(), Image_Area->width(), Image_Area->height(),
                  lines);
    });
}
