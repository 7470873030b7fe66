#pragma once

#include "runtime/platform.h"

#include <QList>

// A computer whose clock, uptime, keys and screen a test sets.
class FakePlatform : public Platform {
public:
    QDateTime now_ = QDateTime(QDate(2026, 12, 23), QTime(7, 58, 12)); // a Wednesday morning
    qint64 uptime_ms_ = 0;
    QSize screen_ = QSize(2400, 1600); // 28800 × 19200 twips
    // The answers of the next key queries, in order; 0 (up) when none is left.
    QList<qint16> key_answers_;
    int key_queries_ = 0;

    QDateTime now() const override { return now_; }
    qint64 uptime_ms() const override { return uptime_ms_; }
    qint16 key_state(int) override {
        ++key_queries_;
        return key_answers_.isEmpty() ? qint16(0) : key_answers_.takeFirst();
    }
    QSize screen_size() const override { return screen_; }
};
