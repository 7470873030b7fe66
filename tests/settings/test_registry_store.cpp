// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The store on Windows: the user's part of the registry. Each test works in a key of its own,
// HKEY_CURRENT_USER\Software\<organization of the test>, and removes it afterwards.
#include "settings/settings_store.h"

#include <QRegularExpression>
#include <QTest>
#include <QUuid>
#include <windows.h>

namespace {

// Runs SettingsStore against the real registry. Before a test, init() picks an organization name
// that no other run uses, and cleanup() deletes the key below it afterwards. The tests write or
// read through store(), while the free functions here reach the same keys directly through the
// Windows API, so that each side can check the other. Writes are queued with write_setting() and
// take effect with commit(), which returns nothing on success and otherwise a message for the
// user.
const QString optionen = QStringLiteral("Optionen");
const QString velmo = QStringLiteral("Velmo");

// The pointer leads into the text's own buffer and is valid only while that text lives unchanged;
// a temporary lasts until the call it is passed to returns. The cast fits because wchar_t has 16
// bits on Windows.
const wchar_t* wide(const QString& text) {
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// A key that exists but cannot be opened for reading also counts as missing.
bool key_exists(const QString& subkey) {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(subkey), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

// The names of the values in a key, as the registry keeps them.
QStringList value_names(const QString& subkey) {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(subkey), 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return {};
    QStringList names;
    // Values are numbered from 0 without an upper bound known here, so the loop runs until the
    // registry reports an error, normally that there are no more items.
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        // Has to be set anew in each round: the call takes the size of the buffer in it and leaves
        // the length of the name, without the closing NUL. After "Kalmor" it would be 6, too small
        // for "Pause_min".
        DWORD length = 512;
        if (RegEnumValueW(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names << QString::fromWCharArray(name, int(length));
    }
    RegCloseKey(handle);
    return names;
}

// The registry promises no order for its values. Sorting without regard to case puts geht_h before
// Pause_min, and the expected lists follow that.
QStringList sorted(QStringList names) {
    names.sort(Qt::CaseInsensitive);
    return names;
}

// A string value as the registry holds it, or nothing when it is missing or no string.
std::optional<QString> string_value(const QString& subkey, const QString& name) {
    wchar_t data[1024];
    // Counts bytes, not characters: 1024 characters of two bytes make 2048. A longer value does
    // not fit and is reported as nothing.
    DWORD size = sizeof data;
    if (RegGetValueW(HKEY_CURRENT_USER, wide(subkey), wide(name), RRF_RT_REG_SZ, nullptr, data,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return QString::fromWCharArray(data);
}

// Creates the missing keys along the path, so a test can put entries in place before any store has
// written.
bool set_string(const QString& subkey, const QString& name, const QString& text) {
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, wide(subkey), 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS)
        return false;
    // The size is in bytes and includes the closing NUL, which utf16() supplies: "33" takes (2 +
    // 1) * 2 = 6.
    const LONG result =
        RegSetValueExW(handle, wide(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.utf16()),
                       DWORD((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    return result == ERROR_SUCCESS;
}

// The registry takes value names of up to 16383 characters; a longer one is refused.
QString refused_key() {
    return QString(20000, u'k');
}

} // namespace

class TestRegistryStore : public QObject {
    Q_OBJECT

    QString organization_;

    // organization_ must be set before this is used, because cleanup() deletes the whole tree
    // under the key it names.
    QString organization_key() const { return QStringLiteral("Software\\") + organization_; }
    QString section_key() const { return organization_key() + QStringLiteral("\\Velmo\\Optionen"); }
    // Each call makes a separate store, so reading through a second one shows what reached the
    // registry and not what the writer still holds.
    SettingsStore store() const { return SettingsStore::in_registry(organization_, velmo); }

private slots:
    // Qt Test calls this before every test and every data row, so no row sees the entries of
    // another. Id128 gives 32 hex digits without braces or hyphens.
    void init() {
        organization_ = QStringLiteral("VelmoTest-") + QUuid::createUuid().toString(QUuid::Id128);
    }
    // Also runs after a failed test. The result is not looked at, since a test may leave no key
    // behind at all.
    void cleanup() { RegDeleteTreeW(HKEY_CURRENT_USER, wide(organization_key())); }

    // The one test that touches the real store of the user; it asks for the path and writes
    // nothing.
    void store_of_the_current_user() {
        QCOMPARE(SettingsStore::for_current_user().file_path(),
                 QStringLiteral("\\HKEY_CURRENT_USER\\Software\\Velmo\\Velmo"));
    }

    // Velmo reads its eleven entries at every start; before the first close nothing may appear.
    void reading_creates_nothing() {
        {
            // The block destroys the store before the key is looked for, so a write made by its
            // destructor would be noticed as well.
            SettingsStore fresh = store();
            QCOMPARE(
                fresh.read_setting(optionen, QStringLiteral("pause_min"), QStringLiteral("49")),
                QStringLiteral("49"));
            QCOMPARE(fresh.commit(), std::nullopt);
        }
        QVERIFY(!key_exists(organization_key()));
    }

    void texts_come_back_exactly_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("decimal comma") << QStringLiteral("7,5");
        QTest::newRow("backslashes") << QStringLiteral("C:\\Velmo\\");
        QTest::newRow("slash") << QStringLiteral("7/5");
        QTest::newRow("blanks") << QStringLiteral("  7 ");
        QTest::newRow("umlaut") << QStringLiteral("Größe");
        // QSettings marks its own types with a leading @, so a text that starts with one must not
        // be mistaken for such a mark on the way back.
        QTest::newRow("at sign") << QStringLiteral("@7");
        QTest::newRow("QSettings' own marker") << QStringLiteral("@Invalid()");
        QTest::newRow("line break") << QStringLiteral("7\r\n5");
        // The NUL is added as a character of its own, since in a literal "\012" would be one octal
        // escape, a line feed.
        QTest::newRow("NUL") << (QStringLiteral("a") + QChar(u'\0') + QStringLiteral("12"));
    }
    void texts_come_back_exactly() {
        QFETCH(QString, text);
        SettingsStore writer = store();
        writer.write_setting(optionen, QStringLiteral("txt_woche(0)"), text);
        QCOMPARE(writer.commit(), std::nullopt);
        // The default "1" equals none of the texts, so a lost entry cannot pass for a stored one,
        // not even in the empty row.
        QCOMPARE(
            store().read_setting(optionen, QStringLiteral("txt_woche(0)"), QStringLiteral("1")),
            text);
    }

    // Where the entries stand, so that other tools (reg, regedit) find them: one string value a
    // key, under the name Velmo writes.
    void layout_in_the_registry() {
        SettingsStore writer = store();
        writer.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("30"));
        writer.write_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("7,5"));
        QCOMPARE(writer.commit(), std::nullopt);
        QCOMPARE(sorted(value_names(section_key())),
                 (QStringList{QStringLiteral("Kalmor"), QStringLiteral("Pause_min")}));
        // string_value() accepts only REG_SZ, so this checks the type of the value along with its
        // text.
        QCOMPARE(string_value(section_key(), QStringLiteral("Kalmor")), QStringLiteral("7,5"));
        QCOMPARE(writer.file_path(), QStringLiteral("\\HKEY_CURRENT_USER\\") + organization_key() +
                                         QStringLiteral("\\Velmo"));
    }

    // The break is read as "pause_min" and written as "Pause_min": one entry, whatever the
    // spelling, also for entries put there from outside.
    void names_without_regard_to_letter_case_data() {
        QTest::addColumn<QString>("section_outside");
        QTest::addColumn<QString>("name_outside");
        QTest::addColumn<QString>("name_read");
        QTest::newRow("as written")
            << optionen << QStringLiteral("Pause_min") << QStringLiteral("pause_min");
        QTest::newRow("capitals") << QStringLiteral("OPTIONEN") << QStringLiteral("PAUSE_MIN")
                                  << QStringLiteral("pause_min");
        QTest::newRow("week cell") << QStringLiteral("optionen") << QStringLiteral("TXT_WOCHE(3)")
                                   << QStringLiteral("txt_woche(3)");
    }
    void names_without_regard_to_letter_case() {
        QFETCH(QString, section_outside);
        QFETCH(QString, name_outside);
        QFETCH(QString, name_read);
        // The application name is in capitals too, so in the second row section, key and
        // application all differ in case from what the store asks for.
        const QString outside = organization_key() + QStringLiteral("\\VELMO\\") + section_outside;
        QVERIFY(set_string(outside, name_outside, QStringLiteral("33")));

        SettingsStore first = store();
        QCOMPARE(first.read_setting(optionen, name_read, QStringLiteral("49")),
                 QStringLiteral("33"));
        // Capitalizes the first letter alone: pause_min becomes Pause_min, txt_woche(3) becomes
        // Txt_woche(3). The write thus uses another spelling than the read.
        first.write_setting(optionen, name_read.left(1).toUpper() + name_read.mid(1),
                            QStringLiteral("30"));
        QCOMPARE(first.commit(), std::nullopt);

        QCOMPARE(store().read_setting(optionen, name_read, QStringLiteral("49")),
                 QStringLiteral("30"));
        // A second value beside the first would mean that the write had added an entry instead of
        // replacing the one from outside.
        QCOMPARE(value_names(section_key()).size(), 1);
    }

    // A write puts the entries into the registry as it is then: entries others wrote meanwhile
    // stay, and so do those of other sections.
    void other_entries_stay() {
        // Must be opened before the outside entries are made: a store that wrote back the state it
        // found at its start would lose them, and the checks below would show it.
        SettingsStore early = store();
        QVERIFY(set_string(section_key(), QStringLiteral("geht_h"), QStringLiteral("16")));
        QVERIFY(set_string(organization_key() + QStringLiteral("\\Velmo\\Fenster"),
                           QStringLiteral("links"), QStringLiteral("100")));
        early.write_setting(optionen, QStringLiteral("kommt_h"), QStringLiteral("7"));
        QCOMPARE(early.commit(), std::nullopt);
        QCOMPARE(string_value(section_key(), QStringLiteral("geht_h")), QStringLiteral("16"));
        QCOMPARE(string_value(organization_key() + QStringLiteral("\\Velmo\\Fenster"),
                              QStringLiteral("links")),
                 QStringLiteral("100"));
        QCOMPARE(string_value(section_key(), QStringLiteral("kommt_h")), QStringLiteral("7"));
    }

    // The registry cannot write several values as one. When it refuses one, the values written
    // before it are put back, and the user is told in German.
    void refused_write_changes_nothing_data() {
        QTest::addColumn<bool>("stored_before");
        QTest::newRow("first close") << false;
        QTest::newRow("entries of an earlier close") << true;
    }
    void refused_write_changes_nothing() {
        QFETCH(bool, stored_before);
        if (stored_before) {
            QVERIFY(set_string(section_key(), QStringLiteral("Pause_min"), QStringLiteral("30")));
            QVERIFY(set_string(section_key(), QStringLiteral("geht_h"), QStringLiteral("16")));
        }
        SettingsStore writer = store();
        writer.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("45"));
        writer.write_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("8"));
        // Queued with ordinary entries on both sides, among them a new key, Kalmor, and two that
        // the second row has stored already.
        writer.write_setting(optionen, refused_key(), QStringLiteral("x"));
        writer.write_setting(optionen, QStringLiteral("geht_h"), QStringLiteral("17"));

        // Has to be announced before commit() sets it off. Qt Test also fails the test if the
        // message does not come, which confirms that the refusal really happened.
        QTest::ignoreMessage(
            QtCriticalMsg, QRegularExpression(QStringLiteral("^QSettings: failed to set subkey")));
        const std::optional<QString> failure = writer.commit();
        QVERIFY(failure.has_value());
        // The compared beginning stops inside the path, as the organization name after it changes
        // from run to run.
        QVERIFY2(failure->startsWith(
                     QStringLiteral("Die Einträge konnten nicht in „\\HKEY_CURRENT_USER\\")),
                 qPrintable(*failure));
        QVERIFY2(failure->contains(QStringLiteral("so geblieben, wie sie waren")),
                 qPrintable(*failure));
        // Kalmor must be gone again, and Pause_min and geht_h must hold 30 and 16, not the queued
        // 45 and 17.
        if (stored_before) {
            QCOMPARE(sorted(value_names(section_key())),
                     (QStringList{QStringLiteral("geht_h"), QStringLiteral("Pause_min")}));
            QCOMPARE(string_value(section_key(), QStringLiteral("Pause_min")),
                     QStringLiteral("30"));
            QCOMPARE(string_value(section_key(), QStringLiteral("geht_h")), QStringLiteral("16"));
        } else {
            // With nothing stored before, putting things back includes the keys: even an empty
            // organization key would fail here.
            QVERIFY(!key_exists(organization_key()));
        }
    }
};

QTEST_GUILESS_MAIN(TestRegistryStore)
#include "test_registry_store.moc"
