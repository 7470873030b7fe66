// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "clock/alarm.h"

#include <QList>
#include <QString>

// What is wrong with a shake's 440 window positions from (left, top), in twips, or an empty
// text when nothing is: down, right, up and left by 40 twips, ten cycles of that, then 36 and
// so on, the last forty moves by nothing, so that the window ends where it began. The tests of
// the positions and of the window that the tick shakes both check them so.
inline QString shake_path_fault(const QList<TwipPosition>& moves, float left, float top) {
    if (moves.size() != 440)
        return QStringLiteral("%1 moves instead of 440").arg(moves.size());
    const auto at = [&](qsizetype i, float expected_left, float expected_top) {
        if (moves.at(i) == TwipPosition{expected_left, expected_top})
            return QString();
        return QStringLiteral("move %1 to (%2, %3) instead of (%4, %5)")
            .arg(i)
            .arg(double(moves.at(i).left), 0, 'g', 9)
            .arg(double(moves.at(i).top), 0, 'g', 9)
            .arg(double(expected_left), 0, 'g', 9)
            .arg(double(expected_top), 0, 'g', 9);
    };
    // The first cycle at the widest amplitude, and the first move of the next amplitude.
    for (const QString& fault : {at(0, left, top + 40), at(1, left + 40, top + 40),
                                 at(2, left + 40, top), at(3, left, top), at(40, left, top + 36)}) {
        if (!fault.isEmpty())
            return fault;
    }
    for (qsizetype i = 0; i < moves.size(); ++i) {
        if (moves.at(i).left - left > 40 || moves.at(i).top - top > 40)
            return QStringLiteral("move %1 beyond the widest amplitude").arg(i);
    }
    for (qsizetype i = 400; i < 440; ++i) {
        if (const QString fault = at(i, left, top); !fault.isEmpty())
            return fault;
    }
    return {};
}
