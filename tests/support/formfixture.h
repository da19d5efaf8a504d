#pragma once

// A main window on recording dialogs and a recording printer, shown and active so that focus
// moves as it does for a person.

#include "recordingdialogs.h"
#include "testprinter.h"

#include "forms/unit_about.h"
#include "forms/unit_help.h"
#include "forms/unit_jqm.h"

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

    FormFixture()
    {
        form.setDialogs(&help, &about);
        form.show();
    }
    bool active() { return QTest::qWaitForWindowActive(&form); }

    // Replaces a box's text as a paste would, without the key filter.
    static void paste(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        box->insert(text);
    }
};

} // namespace morvane::test
