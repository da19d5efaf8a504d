#include <QTest>

class tst_fractions : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(tst_fractions)
#include "tst_fractions.moc"
