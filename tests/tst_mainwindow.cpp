#include <QTest>

class tst_mainwindow : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
