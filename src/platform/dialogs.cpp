#include "dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace morvane {

namespace {
void showBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}
} // namespace

void QtDialogs::error(QWidget *parent, const QString &text)
{
    showBox(parent, QMessageBox::Critical, QStringLiteral("Error"), text);
}

void QtDialogs::report(QWidget *parent, const QString &text)
{
    showBox(parent, QMessageBox::Critical, QApplication::applicationName(), text);
}

void QtDialogs::information(QWidget *parent, const QString &title, const QString &text)
{
    showBox(parent, QMessageBox::Information, title, text);
}

void QtDialogs::beep()
{
    QApplication::beep();
}

void QtDialogs::showModal(QDialog *dialog)
{
    dialog->exec();
}

} // namespace morvane
