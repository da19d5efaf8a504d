#include "support/formfixture.h"

#include <QTest>

class tst_pitchcirclepage : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(tst_pitchcirclepage)
#include "tst_pitchcirclepage.moc"
