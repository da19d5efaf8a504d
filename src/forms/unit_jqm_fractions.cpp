// The Fractions page.

#include "unit_jqm.h"

#include "numericentry.h"

#include "platform/text.h"

#include "core/fractions.h"

using namespace morvane;

void TForm_Morvane::Frac_CalculateClick()
{
    // An empty box is accepted without a value, so it counts as 0.
    std::int32_t whole = 0;
    std::int32_t numerator = 0;
    std::int32_t denominator = 0;
    if (GetEditInteger(Edit_Whole, true, whole, m_dialogs) != 0)
        return;
    if (GetEditInteger(Edit_Numerator, false, numerator, m_dialogs) != 0)
        return;
    if (GetEditInteger(Edit_Denominator, false, denominator, m_dialogs) != 0)
        return;
    Btn_Frac_Prn->setEnabled(true);
    ListBox_FractInt->add(toQString(fractionLine(whole, numerator, denominator)));
}

void TForm_Morvane::Btn_Frac_PrnClick()
{
    Print_Frac();
}

void TForm_Morvane::Print_Frac()
{
    const auto lines = toStdLines(ListBox_FractInt->lines());
    print([&](Printer &printer) { printFractions(printer, lines); });
}

void TForm_Morvane::Btn_Frac_ClrClick()
{
    ListBox_FractInt->clear();
    Btn_Frac_Prn->setEnabled(false);
}
