// Morvane: a workshop ready reckoner. Creates the application, the main window and the two
// dialogs, and runs until the main window closes.

#include "forms/unit_about.h"
#include "forms/unit_help.h"
#include "forms/unit_jqm.h"

#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/qtprinter.h"

#include <QDir>
#include <QIcon>
#include <QStandardPaths>

int main(int argc, char *argv[])
{
    morvane::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    QApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/morvane.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Morvane"));

    morvane::QtDialogs dialogs;
    app.setDialogs(&dialogs);

    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    morvane::QtPrinter printer(documents);

    TForm_Morvane Form_Morvane(dialogs, printer);
    TForm_Help Form_Help(&Form_Morvane);
    TForm_About Form_About(&Form_Morvane);
    Form_Morvane.setDialogs(&Form_Help, &Form_About);

    Form_Morvane.show();
    return QApplication::exec();
}
