// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

// The store on Windows: the user's part of the registry. Each test works in a key of its own,
// HKEY_CURRENT_USER\Software\<organization of the test>, and removes it afterwards.
#include "settings/settings_in_registry_win.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <windows.h>
// After windows.h, which it needs.
#include <sddl.h>

namespace {

// Checks how entries are written to and read from the Windows registry, preparing and inspecting
// the keys through the Win32 API so that the store is not judged by its own code. The helpers
// plant values of chosen types, bytes and access rights and read them back raw. The tests run a
// store through read_setting, write_setting and commit between such a set-up and a look at the
// registry, and often open a second store to show that a text came from there. All of them work
// below one key name, which init makes anew and cleanup deletes.
const QString optionen = QStringLiteral("Optionen");
const QString velmo = QStringLiteral("Velmo");

// The pointer belongs to the QString: it holds while that string lives unchanged, so the callers
// here pass it straight into a call and do not keep it. The cast fits because wchar_t has 16 bits
// on Windows, and utf16() ends the text with the NUL the API needs.
const wchar_t* wide(const QString& text) {
    return reinterpret_cast<const wchar_t*>(text.utf16());
}

// Any failure to open counts as "not there", so a key that exists but denies KEY_READ also gives
// false.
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
    // There is no count to ask for first: the index goes up until the call reports something other
    // than success, which it does past the last value.
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        // In and out: the call takes the room in characters, with the NUL, and returns the length
        // without it. It must be set anew in each round, or a short name would leave too little
        // room for the next one.
        DWORD length = 512;
        if (RegEnumValueW(handle, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names << QString::fromWCharArray(name, int(length));
    }
    RegCloseKey(handle);
    return names;
}

// The registry promises no order when values are enumerated, so lists are sorted before they are
// compared. Letter case is ignored: "geht_h" comes before "Pause_min", where a plain sort would
// put the capital first.
QStringList sorted(QStringList names) {
    names.sort(Qt::CaseInsensitive);
    return names;
}

// A string value as the registry holds it, or nothing when it is missing or no string.
std::optional<QString> string_value(const QString& subkey, const QString& name) {
    wchar_t data[1024];
    // In bytes, not characters: 2048 for the 1024 units of the buffer.
    DWORD size = sizeof data;
    // RRF_RT_REG_SZ makes the call fail for any other type, and RegGetValueW ends the text with a
    // NUL even if the stored bytes have none. The conversion below relies on that, as it stops at
    // the first NUL.
    if (RegGetValueW(HKEY_CURRENT_USER, wide(subkey), wide(name), RRF_RT_REG_SZ, nullptr, data,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return QString::fromWCharArray(data);
}

// Plants a text as another program would. The key is opened if it exists and otherwise created
// with every missing key above it, so a test needs no preparation for a deep path.
bool set_string(const QString& subkey, const QString& name, const QString& text) {
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, wide(subkey), 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS)
        return false;
    // The size counts bytes and includes the closing NUL: "7,5" has three characters and is stored
    // as (3 + 1) * 2 = 8 bytes.
    const LONG result =
        RegSetValueExW(handle, wide(name), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.utf16()),
                       DWORD((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(handle);
    return result == ERROR_SUCCESS;
}

// A value as the registry holds it: its type and bytes, or nothing when it is missing.
struct RawValue {
    DWORD type;
    QByteArray data;
    // Compares type and bytes together, so the same digits stored under another type count as a
    // different value.
    bool operator==(const RawValue&) const = default;
};

// Asks twice: first without a buffer for the size, then for the bytes themselves. Nothing is
// interpreted, so a missing NUL, an odd size or an unknown type shows up in the result as it is
// stored.
std::optional<RawValue> raw_value(const QString& subkey, const QString& name) {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(subkey), 0, KEY_QUERY_VALUE, &handle) !=
        ERROR_SUCCESS)
        return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    // Stays empty unless both queries succeed; the key is closed on either way out.
    std::optional<RawValue> value;
    if (RegQueryValueExW(handle, wide(name), nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        QByteArray data(qsizetype(size), '\0');
        if (RegQueryValueExW(handle, wide(name), nullptr, &type,
                             reinterpret_cast<BYTE*>(data.data()), &size) == ERROR_SUCCESS)
            value = RawValue{type, data.left(qsizetype(size))};
    }
    RegCloseKey(handle);
    return value;
}

// Unlike set_string, this adds no closing NUL and lets the caller choose the type, so values can
// be planted whose size does not fit their type.
bool set_raw(const QString& subkey, const QString& name, const RawValue& value) {
    HKEY handle = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, wide(subkey), 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const LONG result = RegSetValueExW(handle, wide(name), 0, value.type,
                                       reinterpret_cast<const BYTE*>(value.data.constData()),
                                       DWORD(value.data.size()));
    RegCloseKey(handle);
    return result == ERROR_SUCCESS;
}

// UTF-16 as the registry keeps texts, with or without the closing NUL.
QByteArray utf16(const QString& text, bool closing_nul = true) {
    // One unit past the text may be read because utf16() ends with a NUL. "45" thus gives 6 bytes
    // with it and 4 without, the sizes the rows further down count on.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()),
                      (text.size() + (closing_nul ? 1 : 0)) * 2);
}

// Lowest byte first, as REG_DWORD and REG_QWORD are stored: 6 in four bytes becomes 06 00 00 00.
// Bits above the given number of bytes are dropped.
QByteArray little_endian(quint64 number, int bytes) {
    QByteArray data;
    for (int i = 0; i < bytes; ++i)
        data.append(char((number >> (8 * i)) & 0xff));
    return data;
}

// A text QSettings would take for a stored object: "@Variant(" and a list nested 5000 deep, each
// byte as one UTF-16 unit, as QSettings reads a REG_BINARY. Decoding it overflows the stack.
QByteArray nested_variant() {
    QByteArray stream;
    const QByteArray list_of_one = QByteArray::fromHex("0000000900000001");
    for (int i = 0; i < 5000; ++i)
        stream += list_of_one;
    stream += QByteArray::fromHex("0000000900000000");
    QString text = QStringLiteral("@Variant(");
    // The step through uchar keeps bytes from 0x80 up from being sign-extended into units such as
    // 0xFFxx.
    for (const char byte : stream)
        text += QChar(char16_t(uchar(byte)));
    // The size can be worked out: 9 characters of "@Variant(", 5000 * 8 + 8 stream bytes and the
    // bracket make 40018 units, or 80036 bytes without a NUL. One of the notices below names that
    // number.
    return utf16(text + u')', false);
}

// Gives the key the access rights an SDDL text names (KR: read only, KA: all), for everyone.
bool set_access(const QString& subkey, const QString& sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    // The conversion allocates the descriptor, which is why each path after its success has to
    // reach LocalFree.
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(wide(sddl), SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return false;
    HKEY handle = nullptr;
    // WRITE_DAC is the one right asked for. Windows grants it to the owner of a key even when the
    // access list allows nothing, so the tests can lock a key and open it up again.
    LONG result = RegOpenKeyExW(HKEY_CURRENT_USER, wide(subkey), 0, WRITE_DAC, &handle);
    if (result == ERROR_SUCCESS) {
        result = RegSetKeySecurity(handle, DACL_SECURITY_INFORMATION, descriptor);
        RegCloseKey(handle);
    }
    LocalFree(descriptor);
    return result == ERROR_SUCCESS;
}

// A key that lives only until the system stops: the registry makes no lasting key below it.
bool create_volatile(const QString& subkey) {
    HKEY handle = nullptr;
    // The option counts only when the key is created; on a key that already exists it has no
    // effect. A test must therefore call this before anything is written below the same name.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, wide(subkey), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE,
                        nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(handle);
    return true;
}

// The registry takes value names of up to 16383 characters; a longer one is refused.
QString refused_key() {
    return QString(20000, u'k');
}

} // namespace

// Each test, and each data row, runs between init and cleanup with an organization name of its
// own, so no entry passes from one to the next and the user's real entries are not used.
class TestRegistryStore : public QObject {
    Q_OBJECT

    QString organization_;

    QString organization_key() const { return QStringLiteral("Software\\") + organization_; }
    // The path is built from the organization, the application and the section, so a store's
    // entries in "Optionen" are values of this one key.
    QString section_key() const { return organization_key() + QStringLiteral("\\Velmo\\Optionen"); }
    // Each call opens a new store on the same key. Tests use a second one to read what the first
    // one committed, which rules out an answer from the first store's memory.
    SettingsStore store() const { return settings_in_registry(organization_, velmo); }

private slots:
    void init() {
        // The Id128 form is 32 hexadecimal digits without braces or hyphens. A fresh one each time
        // keeps parallel runs, and leftovers of a run that was stopped, apart.
        organization_ = QStringLiteral("VelmoTest-") + QUuid::createUuid().toString(QUuid::Id128);
    }
    void cleanup() {
        // Must come before the deletion: a test that fails while the section is locked returns
        // early, and the locked key could not be deleted. Where the key does not exist the call
        // fails, which does no harm, so the result is not looked at.
        set_access(section_key(), QStringLiteral("D:P(A;;KA;;;WD)"));
        RegDeleteTreeW(HKEY_CURRENT_USER, wide(organization_key()));
    }

    void store_of_the_current_user() {
        // Only the path is asked for. This is the one test that names the real key, and it makes
        // no write to it.
        QCOMPARE(SettingsStore::for_current_user().file_path(),
                 QStringLiteral("\\HKEY_CURRENT_USER\\Software\\Velmo\\Velmo"));
    }

    // Velmo reads its eleven entries at every start; before the first close nothing may appear.
    void reading_creates_nothing() {
        {
            SettingsStore fresh = store();
            QCOMPARE(
                fresh.read_setting(optionen, QStringLiteral("pause_min"), QStringLiteral("49")),
                QStringLiteral("49"));
            // A commit without any write before it counts as a success. The block then ends the
            // store's life, so the check after it also covers what the destructor might do.
            QCOMPARE(fresh.commit(), std::nullopt);
        }
        QVERIFY(!key_exists(organization_key()));
    }

    // The rows pick texts that a settings format is likely to change: escapes, separators, outer
    // blanks and control characters.
    void texts_come_back_exactly_data() {
        QTest::addColumn<QString>("text");
        // Still an entry: the registry then holds a lone NUL, two bytes, and the reader must
        // return the empty text and not the default "1".
        QTest::newRow("empty") << QString();
        QTest::newRow("decimal comma") << QStringLiteral("7,5");
        QTest::newRow("backslashes") << QStringLiteral("C:\\Velmo\\");
        QTest::newRow("slash") << QStringLiteral("7/5");
        QTest::newRow("blanks") << QStringLiteral("  7 ");
        QTest::newRow("umlaut") << QStringLiteral("Größe");
        // QSettings treats a leading "@" as special and doubles it when it writes. The byte
        // comparison in the test shows that these rows reach the registry without such an escape.
        QTest::newRow("at sign") << QStringLiteral("@7");
        QTest::newRow("QSettings' own marker") << QStringLiteral("@Invalid()");
        QTest::newRow("doubled at sign") << QStringLiteral("@@abc");
        QTest::newRow("stored object") << QStringLiteral("@Rect(1 2 3 4)");
        QTest::newRow("as long as a field holds") << QString(32767, u'9');
        QTest::newRow("line break") << QStringLiteral("7\r\n5");
        // Built in pieces because the NUL belongs to the text: 4 characters, 10 bytes with the
        // closing NUL. Code that stops at the first NUL would return just "a".
        QTest::newRow("NUL") << (QStringLiteral("a") + QChar(u'\0') + QStringLiteral("12"));
    }
    // Stored as REG_SZ exactly as the control holds it: regedit and scripts see the same text.
    void texts_come_back_exactly() {
        QFETCH(QString, text);
        SettingsStore writer = store();
        writer.write_setting(optionen, QStringLiteral("txt_woche(0)"), text);
        QCOMPARE(writer.commit(), std::nullopt);
        // Compares type and bytes before any store reads the value, so an error in writing cannot
        // be hidden by a matching error in reading.
        QCOMPARE(raw_value(section_key(), QStringLiteral("txt_woche(0)")),
                 (RawValue{REG_SZ, utf16(text)}));
        SettingsStore reader = store();
        QCOMPARE(reader.read_setting(optionen, QStringLiteral("txt_woche(0)"), QStringLiteral("1")),
                 text);
        QCOMPARE(reader.read_notice(), std::nullopt);
    }

    // Values put there from outside: a text, unexpanded, or a number of its proper size is read
    // as it stands; any other value is no entry: the default shows, the user is told which value
    // it was, and only the close replaces it, with the control's text as REG_SZ.
    void values_read_as_they_stand_data() {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("read"); // empty: no entry, the default "7" shows
        QTest::addColumn<QString>("described");

        // Reads up to the first NUL of the literal, so a text with inner NULs has to be put
        // together by hand, as in the row for them.
        const auto text = [](const char16_t* t) { return QString::fromUtf16(t); };
        QTest::newRow("REG_SZ stored object") << quint32(REG_SZ) << utf16(text(u"@Rect(1 2 3 4)"))
                                              << text(u"@Rect(1 2 3 4)") << QString();
        QTest::newRow("REG_SZ invalid marker")
            << quint32(REG_SZ) << utf16(text(u"@Invalid()")) << text(u"@Invalid()") << QString();
        QTest::newRow("REG_SZ byte array") << quint32(REG_SZ) << utf16(text(u"@ByteArray(3)"))
                                           << text(u"@ByteArray(3)") << QString();
        QTest::newRow("REG_SZ doubled at sign")
            << quint32(REG_SZ) << utf16(text(u"@@2")) << text(u"@@2") << QString();
        const QString nuls = text(u"8") + QChar(u'\0') + QChar(u'\0') + text(u"9");
        QTest::newRow("REG_SZ inner NULs") << quint32(REG_SZ) << utf16(nuls) << nuls << QString();
        // No bytes at all, not even a NUL, is still a stored empty text. Both text columns are
        // empty here; the test decides by "described", so it expects the empty text and not the
        // default.
        QTest::newRow("REG_SZ empty") << quint32(REG_SZ) << QByteArray() << QString() << QString();
        QTest::newRow("REG_EXPAND_SZ unexpanded")
            << quint32(REG_EXPAND_SZ) << utf16(text(u"%USERPROFILE%")) << text(u"%USERPROFILE%")
            << QString();
        QTest::newRow("REG_DWORD")
            << quint32(REG_DWORD) << little_endian(6, 4) << text(u"6") << QString();
        // Read without a sign: all bits set gives 4294967295, not -1.
        QTest::newRow("REG_DWORD highest") << quint32(REG_DWORD) << little_endian(0xffffffff, 4)
                                           << text(u"4294967295") << QString();
        // Larger than 32 bits can hold, so a value cut to its lower half would show.
        QTest::newRow("REG_QWORD") << quint32(REG_QWORD) << little_endian(12345678901, 8)
                                   << text(u"12345678901") << QString();

        QTest::newRow("REG_BINARY stored object") << quint32(REG_BINARY) << nested_variant()
                                                  << QString() << text(u"REG_BINARY, 80036 Bytes");
        // 4 bytes for each one-digit text with its NUL and 2 for the closing empty one make the 10
        // of the notice.
        QTest::newRow("REG_MULTI_SZ")
            << quint32(REG_MULTI_SZ)
            << QByteArray(utf16(text(u"2")) + utf16(text(u"4")) + utf16({})) << QString()
            << text(u"REG_MULTI_SZ, 10 Bytes");
        QTest::newRow("REG_NONE") << quint32(REG_NONE) << utf16(text(u"45")) << QString()
                                  << text(u"REG_NONE, 6 Bytes");
        // A type with no name is told by its decimal number: 0x4711 is 18193.
        QTest::newRow("unknown type")
            << quint32(0x4711) << utf16(text(u"45")) << QString() << text(u"Typ 18193, 6 Bytes");
        // Four bytes would be the right size for a number, but this byte order is not among the
        // types that are read.
        QTest::newRow("REG_DWORD_BIG_ENDIAN")
            << quint32(REG_DWORD_BIG_ENDIAN) << QByteArray::fromHex("00000006") << QString()
            << text(u"REG_DWORD_BIG_ENDIAN, 4 Bytes");
        QTest::newRow("REG_DWORD of one byte") << quint32(REG_DWORD) << QByteArray(1, '\x06')
                                               << QString() << text(u"REG_DWORD, 1 Bytes");
        QTest::newRow("REG_QWORD of four bytes") << quint32(REG_QWORD) << little_endian(6, 4)
                                                 << QString() << text(u"REG_QWORD, 4 Bytes");
        // Half a UTF-16 unit is left over, so the bytes are no text, although the type says so.
        QTest::newRow("REG_SZ of an odd size") << quint32(REG_SZ) << QByteArray("\x37\x00\x35", 3)
                                               << QString() << text(u"REG_SZ, 3 Bytes");
        // 1 << 20 is 1048576 characters. Here the notice gives characters and the limit, where the
        // other rows give type and bytes.
        QTest::newRow("REG_SZ longer than a field holds")
            << quint32(REG_SZ) << utf16(QString(1 << 20, u'1')) << QString()
            << text(u"REG_SZ mit 1048576 Zeichen, mehr als ein Feld fasst");
    }
    void values_read_as_they_stand() {
        QFETCH(quint32, type);
        QFETCH(QByteArray, data);
        QFETCH(QString, read);
        QFETCH(QString, described);
        const RawValue outside{DWORD(type), data};
        // Stored in capitals and read as "Kalmor" below, so each row also shows that the spelling
        // does not matter.
        QVERIFY(set_raw(section_key(), QStringLiteral("KALMOR"), outside));

        SettingsStore velmo_store = store();
        const QString shown =
            velmo_store.read_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("7"));
        const std::optional<QString> notice = velmo_store.read_notice();
        // "described" decides the case: empty means the value was readable, otherwise the default
        // must show and a notice must name the type and size.
        if (described.isEmpty()) {
            QCOMPARE(shown, read);
            QCOMPARE(notice, std::nullopt);
        } else {
            QCOMPARE(shown, QStringLiteral("7"));
            QVERIFY(notice.has_value());
            // The notice names the entry as the program asked for it, "Kalmor", not in the
            // capitals it is stored in.
            QVERIFY2(notice->startsWith(QStringLiteral("Der Wert „Optionen\\Kalmor“ (") +
                                        described + QStringLiteral(") in „\\HKEY_CURRENT_USER\\")),
                     qPrintable(*notice));
        }
        // Reading changed nothing; the close writes the control's text, as REG_SZ.
        QCOMPARE(raw_value(section_key(), QStringLiteral("Kalmor")), outside);
        velmo_store.write_setting(optionen, QStringLiteral("Kalmor"), shown);
        QCOMPARE(velmo_store.commit(), std::nullopt);
        QCOMPARE(raw_value(section_key(), QStringLiteral("Kalmor")),
                 (RawValue{REG_SZ, utf16(shown)}));
        // The value keeps the spelling it was created with, and there is still one: the write
        // replaced it and added no second.
        QCOMPARE(value_names(section_key()), QStringList{QStringLiteral("KALMOR")});
    }

    // Velmo reads its own section and nothing else: a value elsewhere in its key that QSettings
    // would decode into a stored object, deep enough to overflow the stack, is never looked at.
    void other_sections_are_never_read() {
        const QString application_key = organization_key() + QStringLiteral("\\Velmo");
        const RawValue crafted{REG_BINARY, nested_variant()};
        // The crafted value is placed twice, in a neighbouring section and directly in the
        // application's key, where a reader that loads the whole tree would meet it.
        QVERIFY(set_raw(application_key + QStringLiteral("\\Fenster"), QStringLiteral("Kalmor"),
                        crafted));
        QVERIFY(set_raw(application_key, QStringLiteral("Kalmor"), crafted));
        QVERIFY(set_string(section_key(), QStringLiteral("Kalmor"), QStringLiteral("7,5")));

        SettingsStore velmo_store = store();
        QCOMPARE(velmo_store.read_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("7")),
                 QStringLiteral("7,5"));
        QCOMPARE(velmo_store.read_notice(), std::nullopt);
        velmo_store.write_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("8"));
        QCOMPARE(velmo_store.commit(), std::nullopt);
        // The commit must leave both crafted values byte for byte, so neither reading nor writing
        // touches what lies outside the section.
        QCOMPARE(raw_value(application_key + QStringLiteral("\\Fenster"), QStringLiteral("Kalmor")),
                 crafted);
        QCOMPARE(raw_value(application_key, QStringLiteral("Kalmor")), crafted);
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
        QCOMPARE(string_value(section_key(), QStringLiteral("Kalmor")), QStringLiteral("7,5"));
        // The path ends at the application's key and leaves out the section.
        QCOMPARE(writer.file_path(), QStringLiteral("\\HKEY_CURRENT_USER\\") + organization_key() +
                                         QStringLiteral("\\Velmo"));
    }

    // The break is read as "pause_min" and written as "Pause_min": one entry, whatever the
    // spelling, also for entries put there from outside.
    void names_without_regard_to_letter_case_data() {
        // Each row gives the spelling of the section and name planted from outside, and the
        // spelling the program reads with.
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
        // The application's key is in capitals too, so all three parts that follow the
        // organization may differ from the spelling the store uses.
        const QString outside = organization_key() + QStringLiteral("\\VELMO\\") + section_outside;
        QVERIFY(set_string(outside, name_outside, QStringLiteral("33")));

        SettingsStore first = store();
        QCOMPARE(first.read_setting(optionen, name_read, QStringLiteral("49")),
                 QStringLiteral("33"));
        // Raises the first letter, so "pause_min" is written as "Pause_min" and "txt_woche(3)" as
        // "Txt_woche(3)": a third spelling beside the stored one and the one read.
        first.write_setting(optionen, name_read.left(1).toUpper() + name_read.mid(1),
                            QStringLiteral("30"));
        QCOMPARE(first.commit(), std::nullopt);

        QCOMPARE(store().read_setting(optionen, name_read, QStringLiteral("49")),
                 QStringLiteral("30"));
        // One value is left: read, write and outside spelling all met the same entry.
        QCOMPARE(value_names(section_key()).size(), 1);
    }

    // A write puts the entries into the registry as it is then: entries others wrote meanwhile
    // stay, and so do those of other sections.
    void other_entries_stay() {
        // Opened before the others write, so a store that wrote back its own picture of the
        // section would lose their entries.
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

    // A section the user may not read shows the defaults; what was not typed over them is
    // neither written nor kept, so the next session, with the section readable again, still
    // has the stored entries, and only what was typed comes back from the kept file.
    void denied_section_over_two_sessions_data() {
        QTest::addColumn<bool>("typed");
        QTest::newRow("nothing typed") << false;
        QTest::newRow("one entry typed") << true;
    }
    void denied_section_over_two_sessions() {
        QFETCH(bool, typed);
        QTemporaryDir dir;
        const QString unsaved = dir.filePath(QStringLiteral("nicht-gespeichert.ini"));
        QVERIFY(set_string(section_key(), QStringLiteral("Pause_min"), QStringLiteral("30")));
        QVERIFY(set_string(section_key(), QStringLiteral("Kalmor"), QStringLiteral("8")));
        // A protected access list without a single entry: it grants nobody anything and inherits
        // nothing from the key above.
        QVERIFY(set_access(section_key(), QStringLiteral("D:P")));
        {
            SettingsStore denied = settings_in_registry(organization_, velmo, unsaved);
            QCOMPARE(
                denied.read_setting(optionen, QStringLiteral("pause_min"), QStringLiteral("49")),
                QStringLiteral("49"));
            QCOMPARE(denied.read_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("7")),
                     QStringLiteral("7"));
            QVERIFY(denied.read_notice().has_value());
            QVERIFY2(denied.read_notice()->contains(QStringLiteral("Zugriff verweigert")),
                     qPrintable(*denied.read_notice()));
            // Writes the default just as it was shown, which does not count as typed. If it did,
            // the stored "30" would be replaced by "49" in the next session.
            denied.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("49"));
            denied.write_setting(optionen, QStringLiteral("Kalmor"),
                                 typed ? QStringLiteral("7,5") : QStringLiteral("7"));
            const std::optional<QString> failure = denied.commit();
            // With nothing typed there is nothing to save, so the commit succeeds although the
            // section is still locked, and no file is kept.
            QCOMPARE(failure.has_value(), typed);
            QCOMPARE(QFileInfo::exists(unsaved), typed);
        }
        QVERIFY(set_access(section_key(), QStringLiteral("D:P(A;;KA;;;WD)")));
        {
            SettingsStore next = settings_in_registry(organization_, velmo, unsaved);
            QCOMPARE(next.kept_from_before().has_value(), typed);
            QCOMPARE(next.read_setting(optionen, QStringLiteral("pause_min"), QStringLiteral("49")),
                     QStringLiteral("30"));
            // The kept "7,5" goes before the stored "8"; without a kept file the stored entry
            // shows again.
            QCOMPARE(next.read_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("7")),
                     typed ? QStringLiteral("7,5") : QStringLiteral("8"));
            next.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("30"));
            // Kalmor is not written in this session. When it was typed before, this commit carries
            // it from the kept file into the registry, and the file is then removed.
            QCOMPARE(next.commit(), std::nullopt);
        }
        QCOMPARE(string_value(section_key(), QStringLiteral("Pause_min")), QStringLiteral("30"));
        QCOMPARE(string_value(section_key(), QStringLiteral("Kalmor")),
                 typed ? QStringLiteral("7,5") : QStringLiteral("8"));
        QVERIFY(!QFileInfo::exists(unsaved));
    }

    // The registry cannot write several values as one. When it refuses one, the values written
    // before it are put back, and the user is told in German exactly what happened: which entry
    // was refused, and whether any before it had been changed and put back.
    void refused_write_says_what_happened_data() {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<bool>("stored_before");
        QTest::addColumn<QString>("said");
        // The count follows the order of the writes in the test: "Pause_min" and "Kalmor" come
        // before the refused name, "geht_h" after it, so two entries had been changed.
        const QString put_back = QStringLiteral(
            "; die 2 Einträge davor, „Pause_min“ bis „Kalmor“, waren schon geschrieben und sind "
            "zurückgesetzt: alle Einträge sind so geblieben, wie sie waren.");
        const QString nothing_before = QStringLiteral(
            "die Registrierung hat den Eintrag „Pause_min“ nicht angenommen (der Schlüssel "
            "„HKEY_CURRENT_USER\\%1\\Velmo\\Optionen“ ließ sich nicht zum Schreiben öffnen "
            "oder anlegen: %2); es wurde nichts geändert.");
        QTest::newRow("first close, third name refused")
            << QStringLiteral("long name") << false << put_back;
        QTest::newRow("earlier close, third name refused")
            << QStringLiteral("long name") << true << put_back;
        // The organization is not known while rows are built, since init runs later, for each row.
        // Putting "%1" in for itself fills the reason now and leaves the place for the key open.
        QTest::newRow("key read-only")
            << QStringLiteral("read-only") << true
            << nothing_before.arg(QStringLiteral("%1"), QStringLiteral("Zugriff verweigert"));
        QTest::newRow("parent key volatile")
            << QStringLiteral("volatile") << false
            << nothing_before.arg(QStringLiteral("%1"),
                                  QStringLiteral("der Schlüssel darüber ist flüchtig und kann "
                                                 "keinen bleibenden aufnehmen"));
    }
    void refused_write_says_what_happened() {
        QFETCH(QString, obstacle);
        QFETCH(bool, stored_before);
        QFETCH(QString, said);
        // Asked first, because arg() on a text without a place to fill prints a warning; the rows
        // about the refused name have none.
        if (said.contains(QStringLiteral("%1")))
            said = said.arg(organization_key());
        // Kalmor is left out on purpose: putting things back must then restore the old text of
        // "Pause_min" and delete "Kalmor", which was not there before.
        if (stored_before) {
            QVERIFY(set_string(section_key(), QStringLiteral("Pause_min"), QStringLiteral("30")));
            QVERIFY(set_string(section_key(), QStringLiteral("geht_h"), QStringLiteral("16")));
        }
        // Comes after the values are planted, as the key takes none once it is read-only.
        if (obstacle == QStringLiteral("read-only"))
            QVERIFY(set_access(section_key(), QStringLiteral("D:P(A;;KR;;;WD)")));
        if (obstacle == QStringLiteral("volatile"))
            QVERIFY(create_volatile(organization_key()));
        SettingsStore writer = store();
        writer.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("45"));
        writer.write_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("8"));
        // Placed third, so the refusal comes after two successful writes and before "geht_h",
        // which must keep its old text.
        if (obstacle == QStringLiteral("long name"))
            writer.write_setting(optionen, refused_key(), QStringLiteral("x"));
        writer.write_setting(optionen, QStringLiteral("geht_h"), QStringLiteral("17"));

        const std::optional<QString> failure = writer.commit();
        if (obstacle == QStringLiteral("read-only"))
            QVERIFY(set_access(section_key(), QStringLiteral("D:P(A;;KA;;;WD)")));
        QVERIFY(failure.has_value());
        QVERIFY2(failure->startsWith(
                     QStringLiteral("Die Einträge konnten nicht in „\\HKEY_CURRENT_USER\\")),
                 qPrintable(*failure));
        QVERIFY2(failure->endsWith(said), qPrintable(*failure));
        if (stored_before) {
            // No "Kalmor" and no overlong name: the section has the two names it began with, and
            // the checks below find their old texts.
            QCOMPARE(sorted(value_names(section_key())),
                     (QStringList{QStringLiteral("geht_h"), QStringLiteral("Pause_min")}));
            QCOMPARE(string_value(section_key(), QStringLiteral("Pause_min")),
                     QStringLiteral("30"));
            QCOMPARE(string_value(section_key(), QStringLiteral("geht_h")), QStringLiteral("16"));
        } else if (obstacle == QStringLiteral("volatile")) {
            // The volatile key was made by the test and stays; what must be absent is a key of the
            // store's below it.
            QVERIFY(!key_exists(organization_key() + QStringLiteral("\\Velmo")));
        } else {
            // On a first close the commit had to create the keys itself, so undoing it includes
            // them, up to the organization's.
            QVERIFY(!key_exists(organization_key()));
        }
    }
};

// Creates main() with a QCoreApplication, so the test needs no desktop. The moc file has to be
// included below because the class with Q_OBJECT stands in this source file and not in a header.
QTEST_GUILESS_MAIN(TestRegistryStore)
#include "test_registry_store_win.moc"
