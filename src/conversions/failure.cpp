// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "conversions/failure.h"

namespace {

// The most characters of a text a message quotes; a longer one is cut and ends in "…".
constexpr qsizetype longest_quote = 40;

// The text as a message quotes it: on one line, and at most its first characters.
QString quoted(const QString& text) {
    QString start = text;
    bool cut = false;
    if (start.size() > longest_quote) {
        qsizetype end = longest_quote;
        if (start[end - 1].isHighSurrogate())
            --end;
        start.truncate(end);
        cut = true;
    }
    for (QChar& ch : start) {
        if (ch.category() == QChar::Other_Control || ch == QChar::LineSeparator ||
            ch == QChar::ParagraphSeparator)
            ch = u' ';
    }
    return u'„' + start + (cut ? QStringLiteral("…“") : QStringLiteral("“"));
}

} // namespace

QString Failure::user_message() const {
    switch (kind_) {
    case Kind::not_a_number:
        if (field_.isEmpty())
            return QStringLiteral("%1 ist keine Zahl.").arg(quoted(text_));
        return QStringLiteral("%1 in „%2“ ist keine Zahl.").arg(quoted(text_), field_);
    case Kind::too_large:
        if (field_.isEmpty())
            return QStringLiteral("%1 ist als Zahl zu groß.").arg(quoted(text_));
        return QStringLiteral("%1 in „%2“ ist als Zahl zu groß.").arg(quoted(text_), field_);
    case Kind::overflow:
        if (field_.isEmpty())
            return QStringLiteral("Das Ergebnis ist zu groß, um es darzustellen.");
        return QStringLiteral("Das Ergebnis mit „%1“ ist zu groß, um es darzustellen.").arg(field_);
    }
    return {};
}
