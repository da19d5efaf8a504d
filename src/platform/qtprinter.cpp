#include "qtprinter.h"

#include "qtcanvas.h"

#include "core/errors.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace morvane {

namespace {
// A high-resolution printer: the printouts' fixed offsets and font sizes were laid out for it.
constexpr int kDotsPerInch = 600;
} // namespace

struct QtPrinter::Private
{
    QPrinter printer{QPrinter::HighResolution};
    QtCanvas canvas;
    QPainter painter;
    QString pdfFolder;
    bool userFile = false; // the user (or a test) chose the PDF file: every job goes there
    QString currentFile;
    QString lastFile;

    QString newPdfName() const
    {
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
        const QDir folder(pdfFolder);
        QString name = folder.filePath(QStringLiteral("Morvane printout %1.pdf").arg(stamp));
        for (int n = 2; QFile::exists(name); ++n)
            name = folder.filePath(QStringLiteral("Morvane printout %1 (%2).pdf").arg(stamp).arg(n));
        return name;
    }
};

QtPrinter::QtPrinter(QString pdfFolder)
    : d(new Private)
{
    d->pdfFolder = std::move(pdfFolder);
    d->printer.setResolution(kDotsPerInch);
    d->printer.setDocName(QStringLiteral("Morvane"));
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        // No printer installed: printouts become PDF files, and the user is told where.
        d->printer.setOutputFormat(QPrinter::PdfFormat);
        d->printer.setPageSize(QPageSize(QPageSize::A4));
    } else if (d->printer.printerName().isEmpty()) {
        d->printer.setPrinterName(QPrinterInfo::availablePrinters().constFirst().printerName());
    }
}

QtPrinter::~QtPrinter()
{
    if (d->painter.isActive())
        abort();
    delete d;
}

int QtPrinter::pageWidth() const
{
    return d->printer.width();
}

int QtPrinter::pageHeight() const
{
    return d->printer.height();
}

void QtPrinter::beginDoc()
{
    d->currentFile.clear();
    if (d->printer.outputFormat() == QPrinter::PdfFormat) {
        if (!d->userFile) {
            QDir().mkpath(d->pdfFolder);
            d->printer.setOutputFileName(d->newPdfName());
        }
        d->currentFile = d->printer.outputFileName();
    }
    if (!d->painter.begin(&d->printer)) {
        const QString where = d->currentFile.isEmpty()
                                  ? QStringLiteral("the printer \"%1\"").arg(d->printer.printerName())
                                  : QStringLiteral("the file \"%1\"").arg(d->currentFile);
        throw Error(QStringLiteral("The printout could not be started on %1.").arg(where).toStdString());
    }
    d->canvas.setPainter(&d->painter);
}

void QtPrinter::endDoc()
{
    d->canvas.setPainter(nullptr);
    if (!d->painter.end())
        throw Error("The printout could not be finished.");
    d->lastFile = d->currentFile;
}

void QtPrinter::abort()
{
    d->canvas.setPainter(nullptr);
    d->printer.abort();
    if (d->painter.isActive())
        d->painter.end();
    // An aborted job leaves no half-written file behind.
    if (!d->currentFile.isEmpty())
        QFile::remove(d->currentFile);
    d->lastFile.clear();
}

Canvas &QtPrinter::canvas()
{
    return d->canvas;
}

void QtPrinter::setup(QWidget *parent)
{
    QPrintDialog dialog(&d->printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    dialog.setOption(QAbstractPrintDialog::PrintShowPageSize, true);
    // The dialog only chooses; nothing is printed from here.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("&OK"));
    }
    if (dialog.exec() == QDialog::Accepted)
        d->userFile = d->printer.outputFormat() == QPrinter::PdfFormat;
}

QString QtPrinter::outputFile() const
{
    return d->lastFile;
}

void QtPrinter::setPdfFile(const QString &fileName)
{
    d->printer.setOutputFormat(QPrinter::PdfFormat);
    d->printer.setOutputFileName(fileName);
    d->userFile = true;
}

} // namespace morvane
