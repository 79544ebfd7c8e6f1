#include "app/completion.h"

#include <QtTest>

class TestCompletion : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};

QTEST_MAIN(TestCompletion)
#include "tst_completion.moc"
