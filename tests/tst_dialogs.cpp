#include <QTest>

class tst_dialogs : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(tst_dialogs)
#include "tst_dialogs.moc"
