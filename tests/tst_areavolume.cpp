#include <QTest>

class tst_areavolume : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(tst_areavolume)
#include "tst_areavolume.moc"
