// The Right Angled Triangles page.

#include "unit_jqm.h"

#include "numericentry.h"

#include "platform/text.h"

#include "core/triangle.h"

using namespace morvane;

// The page as the solver sees it.
class FormTrianglePage : public TrianglePage
{
public:
    explicit FormTrianglePage(TForm_Morvane &form)
        : f(form)
    {
    }

    std::string unitsCaption() override
    {
        return toStdString(f.RadioGroup_Trig_Metric->selectedCaption());
    }

    bool readBox(int entry, double &value) override
    {
        // A refused box keeps the entry's previous value rather than the reader's partial one.
        double read = value;
        if (GetEditReal(box(entry), true, read, f.m_dialogs) != 0)
            return false;
        value = read;
        return true;
    }

    void setBoxText(int entry, const std::string &text) override
    {
        box(entry)->setText(toQString(text));
    }

    void showError(const std::string &message) override
    {
        f.m_dialogs.error(&f, toQString(message));
    }

    void clearList() override { f.ListBox_Trig->clear(); }

    void setListFontColor(Color color) override
    {
        QPalette palette = f.ListBox_Trig->palette();
        palette.setColor(QPalette::Text, QColor(color.r, color.g, color.b));
        f.ListBox_Trig->setPalette(palette);
    }

    void addLine(const std::string &line) override { f.ListBox_Trig->add(toQString(line)); }

    void drawTriangle(double hypotenuse, double sideAC, double sideAB) override
    {
        f.DrawTriangle(hypotenuse, sideAC, sideAB);
    }

    void setPrintEnabled(bool enabled) override { f.Btn_Trig_Print->setEnabled(enabled); }

private:
    QLineEdit *box(int entry) const
    {
        switch (entry) {
        case TriangleEntry::AngleB:
            return f.Edit_Angle_B;
        case TriangleEntry::AngleC:
            return f.Edit_Angle_C;
        case TriangleEntry::SideCB:
            return f.Edit_Side_a;
        case TriangleEntry::SideAC:
            return f.Edit_Side_b;
        default:
            return f.Edit_Side_c;
        }
    }

    TForm_Morvane &f;
};

void TForm_Morvane::ResetTriangleTable()
{
    morvane::ResetTriangleTable(*m_triangleTable);
}

void TForm_Morvane::DrawTriangle(double hypotenuse, double legAC, double legAB)
{
    morvane::DrawTriangle(Image_Trig->canvas(), Image_Trig->width(), Image_Trig->height(),
                          activePageIndex(), ShapeList, hypotenuse, legAC, legAB);
}

void TForm_Morvane::Btn_TrigClick()
{
    FormTrianglePage page(*this);
    morvane::Btn_TrigClick(*m_triangleTable, page);
}

void TForm_Morvane::Btn_Trig_ClearClick()
{
    FormTrianglePage page(*this);
    morvane::Btn_Trig_ClearClick(*m_triangleTable, page);
}

void TForm_Morvane::Btn_Trig_PrintClick()
{
    Print_Triangle();
}

void TForm_Morvane::Print_Triangle()
{
    const auto lines = toStdLines(ListBox_Trig->lines());
    print([&](Printer &printer) { morvane::Print_Triangle(printer, ShapeList, lines); });
}
