#include <QTest>

class tst_platform : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(tst_platform)
#include "tst_platform.moc"
