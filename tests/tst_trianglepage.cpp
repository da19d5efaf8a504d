#include "support/formfixture.h"

#include <QTest>

class tst_trianglepage : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(tst_trianglepage)
#include "tst_trianglepage.moc"
