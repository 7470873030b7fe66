// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "conversions/failure.h"
#include "failure_of.h"
#include "hand_tips.h"
#include "widgets/hands.h"

#include <QPointF>
#include <QTest>
#include <cmath>

namespace {

// The dial picture where the window's layout puts it; its centre is (1098, 2982).
constexpr ImageRect dial{216, 2100, 1764, 1764};
// Half the side of 1764 is 882, so the centre is 216 + 882 = 1098 across and 2100 + 882 = 2982
// down.
const QPointF dial_centre(1098, 2982);

// The hand turns about (x1, y1); (x2, y2) is the end that moves.
QPointF tip(const HandLine& line) {
    return {line.x2, line.y2};
}
QPointF fixed_end(const HandLine& line) {
    return {line.x1, line.y1};
}

// A tip of a hand `length` twips long, turned by `radians`, as the sine computed at run time puts
// it.
QPointF computed_tip(int length, double radians) {
    // The y axis points down, hence the minus before the cosine. The floor is taken before that
    // sign is applied, so negative products move away from zero: for 595 twips at 96 degrees the
    // cosine part is -62.19, floored to -63 and turned into 63, while at 6 degrees the sine part
    // of 62.19 becomes 62.
    return dial_centre +
           QPointF(std::floor(length * std::sin(radians)), -std::floor(length * std::cos(radians)));
}

bool whole_twips(const HandLine& line) {
    for (const float value : {line.x1, line.y1, line.x2, line.y2}) {
        // A fraction makes the floor differ from the value, and so does NaN, which is unequal even
        // to itself.
        if (std::floor(value) != value)
            return false;
    }
    return true;
}

} // namespace

// Each test hands hand_positions a picture rectangle and a time as text, then compares the ends of
// the lines it returns with the expected points. Tips are checked against fixed numbers and
// against a second calculation by computed_tip, and the centre is checked with pictures of other
// places and sizes.
class TestHands : public QObject {
    Q_OBJECT

private slots:
    // The rows must bring the columns time, hour, minute and second in the types fetched below,
    // since QFETCH finds them by name and type.
    void tips_over_the_dial_data() { add_hand_tip_rows(); }
    void tips_over_the_dial() {
        QFETCH(QString, time);
        QFETCH(QPointF, hour);
        QFETCH(QPointF, minute);
        QFETCH(QPointF, second);
        const Hands hands = hand_positions(dial, time);
        QCOMPARE(tip(hands.hour), hour);
        QCOMPARE(tip(hands.minute), minute);
        QCOMPARE(tip(hands.second), second);
        for (const HandLine& line : {hands.hour, hands.minute, hands.second}) {
            QCOMPARE(fixed_end(line), dial_centre);
            QVERIFY(whole_twips(line));
        }
    }

    // The hands turn by tables the compiler works out; at every minute of the day, and with times
    // beyond the tables, the tips lie where the sine computed at run time puts them.
    void tips_at_every_turn_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("hour_degrees");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("seconds");
        for (int hours = 0; hours < 24; ++hours) {
            for (int minutes = 0; minutes < 60; ++minutes) {
                // 7 and 60 share no factor, so each hour runs through every second once: minute 9
                // is paired with second 63 % 60 = 3.
                const int seconds = (minutes * 7) % 60;
                // The hour hand moves in whole degrees: 07:31 gives 210 + 31 / 2 = 225. The angle
                // runs on to 719 at 23:59 instead of starting again at noon.
                QTest::addRow("%02d:%02d:%02d", hours, minutes, seconds)
                    << QStringLiteral("%1:%2:%3")
                           .arg(hours, 2, 10, QLatin1Char('0'))
                           .arg(minutes, 2, 10, QLatin1Char('0'))
                           .arg(seconds, 2, 10, QLatin1Char('0'))
                    << hours * 30 + minutes / 2 << minutes << seconds;
            }
        }
        QTest::newRow("beyond the day") << QStringLiteral("25:00:00") << 750 << 0 << 0;
        QTest::newRow("beyond the hour") << QStringLiteral("07:75:99") << 247 << 75 << 99;
        // The division truncates towards zero: -30 + (-5 / 2) is -32, where rounding down would
        // give -33.
        QTest::newRow("below zero") << QStringLiteral("-1:-5:-9") << -32 << -5 << -9;
    }
    void tips_at_every_turn() {
        QFETCH(QString, time);
        QFETCH(int, hour_degrees);
        QFETCH(int, minutes);
        QFETCH(int, seconds);
        // Pi is cut off slightly below its true value, and the floor makes that visible. At 270
        // degrees the cosine falls just under zero and is floored to -1, which puts the tip 1 twip
        // below the centre, as the row for 45 expects.
        constexpr double degree = 3.14159265358979 / 180;
        const Hands hands = hand_positions(dial, time);
        QCOMPARE(tip(hands.hour), computed_tip(hand_length::hour, degree * hour_degrees));
        // Another grouping of these factors could change the last bit of the product, enough to
        // tip a floor over to the next twip.
        QCOMPARE(tip(hands.minute), computed_tip(hand_length::minute, (degree * 6) * minutes));
        QCOMPARE(tip(hands.second), computed_tip(hand_length::second, (degree * 6) * seconds));
    }

    void minute_and_second_offsets_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QPointF>("offset");
        QTest::newRow("0") << 0 << QPointF(0, -595);
        QTest::newRow("1") << 1 << QPointF(62, -591);
        QTest::newRow("14") << 14 << QPointF(591, -62);
        QTest::newRow("15") << 15 << QPointF(595, 0);
        QTest::newRow("16") << 16 << QPointF(591, 63);
        QTest::newRow("30") << 30 << QPointF(0, 595);
        QTest::newRow("45") << 45 << QPointF(-595, 1);
        QTest::newRow("59") << 59 << QPointF(-63, -591);
    }
    void minute_and_second_offsets() {
        QFETCH(int, value);
        QFETCH(QPointF, offset);
        const QString field = QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
        // One field moves at a time, and both hands must give the same offset for the same value.
        const Hands minute_moves = hand_positions(dial, QStringLiteral("08:%1:00").arg(field));
        const Hands second_moves = hand_positions(dial, QStringLiteral("08:00:%1").arg(field));
        QCOMPARE(tip(minute_moves.minute) - dial_centre, offset);
        QCOMPARE(tip(second_moves.second) - dial_centre, offset);
    }

    void hour_offsets_at_whole_hours_data() {
        QTest::addColumn<int>("hours");
        QTest::addColumn<QPointF>("offset");
        // At one o'clock 430 times the sine lands just under 215 and is floored to 214; at two the
        // cosine lands just above, and 215 stays.
        const QPointF offsets[] = {{0, -430},   {214, -372}, {372, -215},  {430, 0},
                                   {372, 215},  {215, 373},  {0, 430},     {-215, 373},
                                   {-373, 216}, {-430, 1},   {-373, -214}, {-216, -372}};
        for (int hours = 0; hours < 24; ++hours) {
            // A = 360 is the one angle whose tip differs from that of A − 360.
            const QPointF offset = hours == 12 ? QPointF(-1, -430) : offsets[hours % 12];
            QTest::addRow("%02d", hours) << hours << offset;
        }
    }
    void hour_offsets_at_whole_hours() {
        QFETCH(int, hours);
        QFETCH(QPointF, offset);
        const QString time = QStringLiteral("%1:00:00").arg(hours, 2, 10, QLatin1Char('0'));
        QCOMPARE(tip(hand_positions(dial, time).hour) - dial_centre, offset);
        // The hour hand waits for the second minute before it moves on.
        const QString one_minute_on =
            QStringLiteral("%1:01:00").arg(hours, 2, 10, QLatin1Char('0'));
        // 1 / 2 is 0 in whole numbers, so the angle is still that of the full hour.
        QCOMPARE(tip(hand_positions(dial, one_minute_on).hour) - dial_centre, offset);
    }

    void centre_follows_the_image_data() {
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::addColumn<float>("width");
        QTest::addColumn<float>("height");
        QTest::addColumn<QPointF>("centre");
        QTest::newRow("layout") << 216.0f << 2100.0f << 1764.0f << 1764.0f << QPointF(1098, 2982);
        QTest::newRow("moved") << 1000.0f << 0.0f << 1764.0f << 1764.0f << QPointF(1882, 882);
        // Halves go to the even neighbour: 1098.5 to 1098, 2983.5 to 2984.
        QTest::newRow("half down")
            << 216.0f << 2100.0f << 1765.0f << 1767.0f << QPointF(1098, 2984);
        // The centre goes to the nearest twip, not down: 2100.6 + 882 = 2982.6 becomes 2983.
        QTest::newRow("fractions")
            << 216.4f << 2100.6f << 1764.0f << 1764.0f << QPointF(1098, 2983);
        // -2000 + 500.5 is -1499.5, whose even neighbour is -1500.
        QTest::newRow("negative") << -2000.0f << -100.0f << 1001.0f << 100.0f
                                  << QPointF(-1500, -50);
    }
    void centre_follows_the_image() {
        QFETCH(float, left);
        QFETCH(float, top);
        QFETCH(float, width);
        QFETCH(float, height);
        QFETCH(QPointF, centre);
        const Hands hands = hand_positions({left, top, width, height}, QStringLiteral("03:00:00"));
        for (const HandLine& line : {hands.hour, hands.minute, hands.second})
            QCOMPARE(fixed_end(line), centre);
        // The hands keep their lengths whatever the size of the picture, even in the row only 100
        // twips high.
        QCOMPARE(tip(hands.hour), centre + QPointF(430, 0));
        QCOMPARE(tip(hands.minute), centre + QPointF(0, -595));
    }

    void centre_beyond_16_bits_overflows_data() {
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        // 32000 + 882 = 32882 is above 32767, the highest 16-bit value; in the row "left", -34000
        // + 882 = -33118 is below -32768.
        QTest::newRow("right") << 32000.0f << 0.0f;
        QTest::newRow("below") << 0.0f << 32000.0f;
        QTest::newRow("left") << -34000.0f << 0.0f;
    }
    void centre_beyond_16_bits_overflows() {
        QFETCH(float, left);
        QFETCH(float, top);
        const std::optional<Failure> failure = failure_of([&] {
            hand_positions({left, top, 1764, 1764}, QStringLiteral("03:00:00"));
        });
        // QVERIFY2 leaves the test when it fails, so the empty optional is not dereferenced below.
        QVERIFY2(failure.has_value(), "no failure");
        QCOMPARE(failure->kind(), Failure::Kind::overflow);
    }
};

QTEST_GUILESS_MAIN(TestHands)
#include "test_hands.moc"
