// The Pitch Hole Circle page.

#include "unit_jqm.h"

#include "numericentry.h"

#include "platform/text.h"

#include "core/pitchcircle.h"

using namespace morvane;

void TForm_Morvane::drawPitchCirclePlaceholder()
{
    morvane::drawPitchCirclePlaceholder(Image_EHole->canvas(), Image_EHole->width(),
                                        Image_EHole->height());
}

void TForm_Morvane::Btn_PC_CalcClick()
{
    ListBox_PHC->clear();
    const std::string unitsCaption = toStdString(RadioGroup_PHC_Metric->selectedCaption());
    const PitchUnits units = pitchUnits(unitsCaption);
    const HoleChoice holes = holeChoice(toStdString(RadioGroup_PHC_Holes->selectedCaption()));
    ListBox_PHC->add(toQString(pitchSettingsLine(unitsCaption, holes)));

    // An empty centre box counts as 0; an empty diameter is refused like a zero one, since the
    // drawing's scales divide by it.
    double diameter = 0.0;
    double centreX = 0.0;
    double centreY = 0.0;
    if (GetEditReal(Edit_Dia, false, diameter, m_dialogs) != 0)
        return;
    if (Edit_Dia->text().isEmpty()) {
        refuseBox(Edit_Dia, m_dialogs);
        return;
    }
    if (GetEditReal(Edit_CX, true, centreX, m_dialogs) != 0)
        return;
    if (GetEditReal(Edit_CY, true, centreY, m_dialogs) != 0)
        return;

    PitchCircle circle;
    try {
        circle = calculatePitchCircle(units, holes, diameter, centreX, centreY,
                                      static_cast<std::uint8_t>(activePageIndex()));
    } catch (const PitchRangeError &e) {
        // Too large to draw: refused like a bad entry, leaving picture, records and Print alone.
        QLineEdit *box = e.field() == PitchField::Diameter ? Edit_Dia
            : e.field() == PitchField::CentreX             ? Edit_CX
                                                           : Edit_CY;
        box->setFocus(Qt::OtherFocusReason);
        m_dialogs.error(this, toQString(e.what()));
        return;
    }

    ListBox_PHC->add(toQString(circle.diameterLine));
    ListBox_PHC->add(toQString(circle.centreLine));
    Btn_PHC_Prn->setEnabled(true);
    ShapeList = std::move(circle.records);
    drawPitchCircle(Image_EHole->canvas(), Image_EHole->width(), Image_EHole->height(), diameter,
                    units.factor, ShapeList);
    for (const std::string &line : circle.coordLines)
        ListBox_PHC->add(toQString(line));
}

void TForm_Morvane::Btn_PHC_PrnClick()
{
    Print_PHC();
}

void TForm_Morvane::Print_PHC()
{
    const auto lines = toStdLines(ListBox_PHC->lines());
    print([&](Printer &printer) { printPitchCircle(printer, ShapeList, lines); });
}
