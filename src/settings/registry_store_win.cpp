// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/registry_store_win.h"

#include <algorithm>
#include <windows.h>

namespace {

// Reads single values below HKEY_CURRENT_USER and writes a list of entries with a way back, since
// the registry sets values one at a time. A write runs in fixed stages: note which keys are
// missing, read the old type and bytes of each entry, set the new texts in order and, on the first
// refusal, restore the old values and delete the noted keys. The first two stages must come before
// anything is set, because afterwards the old state can no longer be seen. Windows error codes
// travel as LONG and become German text only for a message.
const wchar_t* wide(const QString& text) {
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// An open registry key, closed when it goes out of scope.
class OpenKey {
public:
    OpenKey() = default;
    ~OpenKey() {
        if (handle_)
            RegCloseKey(handle_);
    }
    // A copy would close the same handle a second time.
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    // One object serves one open: a second successful one would overwrite handle_, and the first
    // handle would stay open.
    LONG open(const QString& subkey, REGSAM access) {
        return RegOpenKeyExW(HKEY_CURRENT_USER, wide(subkey), 0, access, &handle_);
    }
    LONG open_or_create(const QString& subkey, REGSAM access) {
        // This also creates missing keys on the way to the subkey, which is why a failed write may
        // have to remove more than the section's own key.
        return RegCreateKeyExW(HKEY_CURRENT_USER, wide(subkey), 0, nullptr, REG_OPTION_NON_VOLATILE,
                               access, nullptr, &handle_, nullptr);
    }
    HKEY handle() const { return handle_; }

private:
    HKEY handle_ = nullptr;
};

bool key_exists(const QString& subkey) {
    return OpenKey().open(subkey, KEY_QUERY_VALUE) == ERROR_SUCCESS;
}

bool lies_within(const QString& subkey, const QString& outer) {
    // The added backslash keeps a mere common beginning from counting: "Software\Ab" lies within
    // "Software" but not within "Software\A".
    return subkey.compare(outer, Qt::CaseInsensitive) == 0 ||
           subkey.startsWith(outer + u'\\', Qt::CaseInsensitive);
}

// The registry's reasons in German; the rare rest with Windows' own text.
QString reason(LONG error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
        return QStringLiteral("Zugriff verweigert");
    case ERROR_CHILD_MUST_BE_VOLATILE:
        return QStringLiteral("der Schlüssel darüber ist flüchtig und kann keinen bleibenden "
                              "aufnehmen");
    case ERROR_KEY_DELETED:
        return QStringLiteral("der Schlüssel wurde inzwischen gelöscht");
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NO_SYSTEM_RESOURCES:
        return QStringLiteral("zu wenig Speicher");
    case ERROR_INVALID_PARAMETER:
    case ERROR_FILENAME_EXCED_RANGE:
        return QStringLiteral("ungültiger oder zu langer Name");
    default:
        break;
    }
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the function stores the address of its own buffer in text, hence the
    // cast; LocalFree must release it. Inserts are ignored because no arguments are passed for
    // them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, DWORD(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString system_text = QString::fromWCharArray(text, int(length)).trimmed();
    LocalFree(text);
    // Where the system has no text for the code, the last trim takes away the space left by the
    // empty %2.
    return QStringLiteral("Windows-Fehler %1 %2").arg(error).arg(system_text).trimmed();
}

// A value as it stands: nothing when there is none, the error when it could not be read.
struct StoredValue {
    std::optional<RegistryValue> value;
    LONG error = ERROR_SUCCESS;
};

StoredValue query_value(HKEY key, const QString& name) {
    DWORD type = 0;
    DWORD size = 0;
    // Without a buffer this call gives only the type and the size in bytes.
    LONG result = RegQueryValueExW(key, wide(name), nullptr, &type, nullptr, &size);
    // A value that grows between the two calls asks for a larger buffer once more.
    for (int attempt = 0; attempt < 4 && result == ERROR_SUCCESS; ++attempt) {
        QByteArray data(qsizetype(size), '\0');
        // got goes in as the room in the buffer and comes out as the bytes the value has, so it is
        // set anew for each attempt.
        DWORD got = size;
        result = RegQueryValueExW(key, wide(name), nullptr, &type,
                                  reinterpret_cast<BYTE*>(data.data()), &got);
        if (result == ERROR_SUCCESS) {
            // The value may have shrunk since its size was asked; the rest of the buffer is no
            // part of it.
            data.truncate(qsizetype(got));
            return {RegistryValue{quint32(type), data}};
        }
        if (result == ERROR_MORE_DATA) {
            // got now holds the size needed, and resetting result lets the loop go on.
            size = got;
            result = ERROR_SUCCESS;
        }
    }
    if (result == ERROR_FILE_NOT_FOUND)
        return {};
    return {std::nullopt, result};
}

StoredValue stored_value(const QString& subkey, const QString& name) {
    OpenKey key;
    const LONG opened = key.open(subkey, KEY_QUERY_VALUE);
    // A missing key counts like a missing value, not as an error; write() relies on this for
    // sections that are yet to be made.
    if (opened == ERROR_FILE_NOT_FOUND)
        return {};
    if (opened != ERROR_SUCCESS)
        return {std::nullopt, opened};
    return query_value(key.handle(), name);
}

LONG set_value(HKEY key, const QString& name, const RegistryValue& value) {
    // The bytes go in as they are, so a text must bring its closing NUL along. This lets
    // put_back() restore values of other types through the same call.
    return RegSetValueExW(key, wide(name), 0, DWORD(value.type),
                          reinterpret_cast<const BYTE*>(value.data.constData()),
                          DWORD(value.data.size()));
}

// An entry's name in a message; a name the registry refused may be far too long to show.
QString shown_name(const QString& key) {
    return QStringLiteral("„%1“").arg(key.left(40));
}

QString names_list(const QStringList& names) {
    // The list must not be empty. Three names a, b, c give "a, b und c".
    if (names.size() == 1)
        return names.first();
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") +
           names.last();
}

// What a refused write did, said in full: the refused entry, whether the ones written before it
// are back as they were, and a key the write made that could not be removed again.
QString refusal_message(const QList<IniEntry>& entries, qsizetype refused, const QString& why,
                        const QStringList& not_put_back, const QStringList& keys_left) {
    // Both texts are filled in by one arg() call, so that a "%2" within an entry's name is not
    // taken for a place to fill.
    QString text = QStringLiteral("die Registrierung hat den Eintrag %1 nicht angenommen (%2); ")
                       .arg(shown_name(entries[refused].key), why);
    const QString first = shown_name(entries.first().key);
    // The entry just before the refused one: with refused = 3 the message speaks of 3 entries,
    // from index 0 to index 2. At 0 there is none, and the index stays at 0 to remain in range.
    const QString last = shown_name(entries[refused - (refused > 0 ? 1 : 0)].key);
    // Even when the first entry is refused, its key may have been made already; if that key could
    // not be removed, the message may not say that nothing was changed.
    if (refused == 0) {
        text += keys_left.isEmpty() ? QStringLiteral("es wurde nichts geändert")
                                    : QStringLiteral("kein Eintrag wurde geändert");
    } else if (not_put_back.isEmpty()) {
        text += refused == 1 ? QStringLiteral("der Eintrag davor, %1, war schon geschrieben und "
                                              "ist zurückgesetzt")
                                   .arg(first)
                             : QStringLiteral("die %1 Einträge davor, %2 bis %3, waren schon "
                                              "geschrieben und sind zurückgesetzt")
                                   .arg(refused)
                                   .arg(first, last);
        text += QStringLiteral(": alle Einträge sind so geblieben, wie sie waren");
    } else {
        text += QStringLiteral("von den Einträgen davor, die schon geschrieben waren, %1 %2")
                    .arg(not_put_back.size() == 1 ? QStringLiteral("ließ sich")
                                                  : QStringLiteral("ließen sich"),
                         names_list(not_put_back));
        text += not_put_back.size() == 1
                    ? QStringLiteral(" nicht zurücksetzen und hält den neuen Text")
                    : QStringLiteral(" nicht zurücksetzen und halten die neuen Texte");
        if (not_put_back.size() < refused)
            text += QStringLiteral(", die übrigen sind so geblieben, wie sie waren");
    }
    if (!keys_left.isEmpty())
        text += QStringLiteral("; der dabei angelegte Schlüssel „%1“ ließ sich nicht wieder "
                               "entfernen")
                    .arg(keys_left.first());
    return text;
}

} // namespace

struct RegistryStore::Refusal {
    qsizetype index = -1; // the entry refused; -1 when all were written
    QString why;
};

RegistryStore::RegistryStore(QString organization, QString application)
    : organization_(std::move(organization))
    , application_(std::move(application)) {}

QString RegistryStore::path_of(const QString& organization, const QString& application) {
    return QStringLiteral("\\HKEY_CURRENT_USER\\Software\\%1\\%2").arg(organization, application);
}

QString RegistryStore::subkey() const {
    // Relative to HKEY_CURRENT_USER and without a leading backslash, as the registry functions
    // take it; path_of() is the form for display.
    return QStringLiteral("Software\\%1\\%2").arg(organization_, application_);
}

QString RegistryStore::section_key(const QString& section) const {
    return subkey() + u'\\' + section;
}

RegistryStore::Read RegistryStore::value(const QString& section, const QString& key) const {
    const StoredValue stored = stored_value(section_key(section), key);
    // Three outcomes are kept apart here: an unreadable value sets denied, a missing one gives an
    // empty Read, and one that is no text gives only its description as the problem.
    if (stored.error != ERROR_SUCCESS)
        return {std::nullopt, QStringLiteral("nicht lesbar: %1").arg(reason(stored.error)), true};
    if (!stored.value)
        return {};
    if (std::optional<QString> text = entry_text(*stored.value))
        return {std::move(text), QString()};
    return {std::nullopt, value_description(*stored.value)};
}

// The outermost keys that do not exist yet and that writing the entries makes.
QStringList RegistryStore::keys_to_create(const QList<IniEntry>& entries) const {
    // Outer keys come before inner ones, so that a missing outer key is already in the list when
    // those inside it are looked at. "Software" itself is left out and so never comes up for
    // deletion.
    QStringList wanted{QStringLiteral("Software\\") + organization_, subkey()};
    for (const IniEntry& entry : entries)
        wanted << section_key(entry.section);
    QStringList missing;
    for (const QString& key : wanted) {
        const bool inside_missing =
            std::any_of(missing.cbegin(), missing.cend(),
                        [&](const QString& m) { return lies_within(key, m); });
        // If the application's key is missing, it alone is listed and its sections are skipped; if
        // it exists, each missing section is listed once, however many entries name it.
        if (!inside_missing && !key_exists(key))
            missing << key;
    }
    return missing;
}

std::optional<QString> RegistryStore::write(const QList<IniEntry>& entries) const {
    if (entries.isEmpty())
        return std::nullopt;
    // This must be asked before set_values(), which makes the missing keys.
    const QStringList created = keys_to_create(entries);
    // What stands there now, type and bytes, to be put back should a later value be refused.
    QList<std::optional<RegistryValue>> before;
    for (const IniEntry& entry : entries) {
        // All old values are read before the first is set, so a read that fails here can end the
        // write with nothing to undo.
        const StoredValue stored = stored_value(section_key(entry.section), entry.key);
        if (stored.error != ERROR_SUCCESS)
            return QStringLiteral("der Eintrag %1 ließ sich vorher nicht lesen (%2) und also "
                                  "nicht sicher ersetzen; es wurde nichts geändert")
                .arg(shown_name(entry.key), reason(stored.error));
        before << stored.value;
    }
    const Refusal refusal = set_values(entries);
    if (refusal.index < 0)
        return std::nullopt;
    // Values go back before the keys are deleted: put_back() opens keys without creating them and
    // would report each entry of a deleted key as failed.
    const QStringList not_put_back = put_back(entries, refusal.index, before);
    QStringList keys_left;
    for (const QString& key : created) {
        const LONG removed = RegDeleteTreeW(HKEY_CURRENT_USER, wide(key));
        // A key not found is no failure: the write may have stopped before it came to that
        // section.
        if (removed != ERROR_SUCCESS && removed != ERROR_FILE_NOT_FOUND)
            keys_left << QStringLiteral("HKEY_CURRENT_USER\\") + key;
    }
    return refusal_message(entries, refusal.index, refusal.why, not_put_back, keys_left);
}

// Sets each entry as a REG_SZ value holding its text. Gives the first one refused and why.
RegistryStore::Refusal RegistryStore::set_values(const QList<IniEntry>& entries) const {
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // The key is opened anew for each entry, as neighbouring entries may belong to different
        // sections.
        const QString subkey = section_key(entries[i].section);
        OpenKey key;
        const LONG opened = key.open_or_create(subkey, KEY_SET_VALUE);
        if (opened != ERROR_SUCCESS)
            return {i, QStringLiteral("der Schlüssel „HKEY_CURRENT_USER\\%1“ ließ sich nicht "
                                      "zum Schreiben öffnen oder anlegen: %2")
                           .arg(subkey, reason(opened))};
        const LONG set = set_value(key.handle(), entries[i].key,
                                   {registry_type::string, string_value_data(entries[i].text)});
        if (set != ERROR_SUCCESS)
            return {i, reason(set)};
    }
    // The default index of -1 tells write() that all entries were set.
    return {};
}

// Puts back, type and bytes, what the first `count` entries held before, or removes them where
// there was nothing. Gives the names of those that could not be put back.
QStringList RegistryStore::put_back(const QList<IniEntry>& entries, qsizetype count,
                                    const QList<std::optional<RegistryValue>>& before) const {
    QStringList failed;
    // The refused entry itself, at index count, is left out because its value was never set.
    for (qsizetype i = 0; i < count; ++i) {
        OpenKey key;
        LONG result = key.open(section_key(entries[i].section), KEY_SET_VALUE);
        if (result == ERROR_SUCCESS)
            result = before[i] ? set_value(key.handle(), entries[i].key, *before[i])
                               : RegDeleteValueW(key.handle(), wide(entries[i].key));
        // A failure does not end the loop, so the entries after it still get their old values
        // back.
        if (result != ERROR_SUCCESS)
            failed << shown_name(entries[i].key);
    }
    return failed;
}
