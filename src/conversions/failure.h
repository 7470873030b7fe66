// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <exception>

// A step that cannot go on: a text that is no number, a result too large to hold.
// The handler in progress stops at that step; what it wrote before stays, and the user
// is told in German what went wrong (user_message()).
class Failure : public std::exception {
public:
    enum class Kind { not_a_number, too_large, overflow };

    static Failure not_a_number(const QString& text, const QString& field = {}) {
        return Failure(Kind::not_a_number, text, field);
    }
    // A number written out, but beyond what a double holds (400 digits, 1E999).
    static Failure too_large(const QString& text, const QString& field = {}) {
        return Failure(Kind::too_large, text, field);
    }
    static Failure overflow(const QString& field = {}) {
        return Failure(Kind::overflow, {}, field);
    }

    Kind kind() const { return kind_; }
    // The text that failed to convert (empty for an overflow).
    const QString& text() const { return text_; }
    // The field the text came from, as the user sees it labelled ("Pause [min]"); may be empty.
    const QString& field() const { return field_; }

    // The same failure, now naming the field it happened in (kept when one is named already).
    Failure in_field(const QString& field) const {
        return Failure(kind_, text_, field_.isEmpty() ? field : field_);
    }

    // A German sentence for the user, naming the text and the field. A long text is quoted by
    // its start, so that the message fits on any screen.
    QString user_message() const;

    const char* what() const noexcept override { return "Velmo failure"; }

private:
    Failure(Kind kind, QString text, QString field)
        : kind_(kind)
        , text_(std::move(text))
        , field_(std::move(field)) {}

    Kind kind_;
    QString text_;
    QString field_;
};
