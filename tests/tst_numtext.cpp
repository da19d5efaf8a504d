#include <QTest>

class tst_numtext : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(tst_numtext)
#include "tst_numtext.moc"
