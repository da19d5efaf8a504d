#include "support/formfixture.h"

#include <QTest>

class tst_areapage : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(tst_areapage)
#include "tst_areapage.moc"
