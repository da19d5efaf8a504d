#include "support/formfixture.h"

#include <QTest>

class tst_hostiletext : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(tst_hostiletext)
#include "tst_hostiletext.moc"
