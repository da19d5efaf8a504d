#include "support/formfixture.h"

#include <QTest>

class tst_monkey : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(tst_monkey)
#include "tst_monkey.moc"
