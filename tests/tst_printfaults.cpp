#include "support/formfixture.h"

#include <QTest>

class tst_printfaults : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(tst_printfaults)
#include "tst_printfaults.moc"
