#include <QTest>

class tst_numericentry : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(tst_numericentry)
#include "tst_numericentry.moc"
