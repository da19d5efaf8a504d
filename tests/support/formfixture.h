#pragma once

// A main window on recording dialogs and a recording printer, shown and active so that focus
// moves as it does for a person.

#include "recordingdialogs.h"
#include "testprinter.h"

#include "forms/unit_about.h"
#include "forms/unit_help.h"
#include "forms/unit_jqm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace morvane::test {

struct FormFixture
{
    RecordingDialogs dialogs;
    TestPrinter printer;
    TForm_Morvane form{dialogs, printer};
    TForm_Help help{&form};
    TForm_About about{&form};

    // The page size decides where a printout lands; the default is 8 x 10.67 in at 600 dpi.
    explicit FormFixture(int pageWidth = 4800, int pageHeight = 6400)
        : printer(pageWidth, pageHeight)
    {
        form.finishStartup();
        form.setDialogs(&help, &about);
        form.show();
    }
    bool active() { return QTest::qWaitForWindowActive(&form); }

    // Every numeric box, result list and Print button of the window, page by page.
    QList<QLineEdit *> boxes() const
    {
        return {form.Edit_Dia,       form.Edit_CX,         form.Edit_CY,     form.Edit_Angle_B,
                form.Edit_Angle_C,   form.Edit_Side_a,     form.Edit_Side_b, form.Edit_Side_c,
                form.Edit_Area_A,    form.Edit_Area_B,     form.Edit_Area_C, form.Edit_Whole,
                form.Edit_Numerator, form.Edit_Denominator};
    }
    QList<ListBox *> lists() const
    {
        return {form.ListBox_PHC, form.ListBox_Trig, form.ListBox_Area, form.ListBox_FractInt};
    }
    QList<QPushButton *> printButtons() const
    {
        return {form.Btn_PHC_Prn, form.Btn_Trig_Print, form.Btn_Area_Print, form.Btn_Frac_Prn};
    }

    // Replaces a box's text as a paste would, without the key filter.
    static void paste(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        box->insert(text);
    }
};

} // namespace morvane::test
