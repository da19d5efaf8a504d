#include <QTest>

class tst_pitchcircle : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(tst_pitchcircle)
#include "tst_pitchcircle.moc"
