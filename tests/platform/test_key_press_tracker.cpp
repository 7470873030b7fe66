#include "platform/key_press_tracker.h"

#include <QList>
#include <QTest>

namespace {

// One thing the tracker is told: a press event, or a query with the key map's answer.
struct Step {
    enum Kind { press, query } kind;
    quint32 sequence;
    bool down = false;    // queries: the key map shows the key down
    quint16 expected = 0; // queries: the state they give
};

Step press(quint32 sequence) {
    return {Step::press, sequence};
}
Step query(bool down, quint32 sequence, quint16 expected) {
    return {Step::query, sequence, down, expected};
}

constexpr bool up = false;
constexpr bool down = true;

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestKeyPressTracker : public QObject {
    Q_OBJECT

private slots:
    void states_data() {
        QTest::addColumn<QList<Step>>("steps");
        QTest::newRow("up stays up") << QList{query(up, 10, 0), query(up, 20, 0)};
        QTest::newRow("held over one query")
            << QList{query(up, 10, 0), press(15), query(down, 20, 0x8001)};
        QTest::newRow("held over two queries")
            << QList{query(up, 10, 0), press(15), query(down, 20, 0x8001), query(down, 30, 0x8000),
                     query(up, 40, 0)};
        QTest::newRow("pressed and released between queries")
            << QList{query(up, 10, 0), press(15), query(up, 20, 0x0001), query(up, 30, 0)};
        QTest::newRow("pressed before the first query") << QList{press(5), query(down, 10, 0x8001)};
        // The key map saw the press first; its event, handled after the query, is no new press.
        QTest::newRow("late event counts once")
            << QList{query(up, 10, 0), query(down, 20, 0x8001), press(19), query(down, 30, 0x8000)};
        QTest::newRow("without events the key map tells")
            << QList{query(up, 10, 0), query(down, 20, 0x8001), query(down, 30, 0x8000),
                     query(up, 40, 0), query(down, 50, 0x8001)};
        QTest::newRow("released and pressed again between queries")
            << QList{query(down, 10, 0x8001), press(15), query(down, 20, 0x8001)};
        QTest::newRow("event numbers wrap at 16 bits")
            << QList{query(up, 65530, 0), press(3), query(down, 65545, 0x8001), press(65535),
                     query(down, 65560, 0x8000)};
    }
    void states() {
        QFETCH(QList<Step>, steps);
        KeyPressTracker tracker;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const Step& step = steps.at(i);
            if (step.kind == Step::press) {
                tracker.press_seen(quint16(step.sequence));
                continue;
            }
            const quint16 state = quint16(tracker.query(step.down, step.sequence));
            QVERIFY2(state == step.expected,
                     qPrintable(QStringLiteral("step %1: 0x%2, expected 0x%3")
                                    .arg(i)
                                    .arg(state, 4, 16, QLatin1Char('0'))
                                    .arg(step.expected, 4, 16, QLatin1Char('0'))));
        }
    }
};

QTEST_GUILESS_MAIN(TestKeyPressTracker)
#include "test_key_press_tracker.moc"
