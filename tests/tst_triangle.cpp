#include <QTest>

class tst_triangle : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(tst_triangle)
#include "tst_triangle.moc"
