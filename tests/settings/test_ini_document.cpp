// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/ini_document.h"
#include "settings/ini_escaping.h"
#include "stored_texts.h"
#include "test_files.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks how INI text is escaped, read and changed in memory, from single values and keys up to
// whole documents. The first tests compare the escaping functions with files that QSettings writes
// and reads. The later ones build an IniDocument from bytes, look values up by section and key,
// set values and compare the bytes that come out. Rows come from the method whose name ends in
// _data, which Qt Test runs before the test itself; QFETCH finds a column by its name and type, so
// the two must agree.
const QString optionen = QStringLiteral("Optionen");

} // namespace

class TestIniDocument : public QObject {
    Q_OBJECT

private slots:
    // QSettings is the reference for the file format: our value lines must be its own, byte for
    // byte, and it must read back what we write.
    void values_escaped_as_qsettings_does_data() { add_stored_text_rows(); }
    // Takes one text through three paths: our line against the one QSettings writes, our reader on
    // our own output, and QSettings reading a file that holds our line.
    void values_escaped_as_qsettings_does() {
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("oracle.ini"));
        {
            // The block ends the life of the QSettings object, whose destructor writes pending
            // changes; without it the file could still lack the value when it is read below.
            QSettings oracle(path, QSettings::IniFormat);
            oracle.setValue(QStringLiteral("Optionen/k"), text);
        }
        const QByteArray line = "k=" + escaped_ini_value(text) + '\n';
        // QSettings ends its lines with \r\n on Windows; the value itself is written the same.
        const QByteArray oracle_line = '\n' + line;
        // The line feed in front ties the match to the start of a line and the one at the end to
        // its end, so a longer value that merely begins the same does not pass.
        QVERIFY2(file_bytes(path).replace("\r\n", "\n").contains(oracle_line),
                 file_bytes(path).constData());
        QCOMPARE(unescaped_ini_value(escaped_ini_value(text)), text);

        // From here on the file holds our line in place of the one QSettings wrote, so reading it
        // back tests our bytes.
        QVERIFY(write_file(path, "[Optionen]\n" + line));
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Optionen/k")),
                 QVariant(text));
    }

    void keys_escaped_as_qsettings_does_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("escaped");
        QTest::newRow("plain") << QStringLiteral("Pause_min") << QByteArray("Pause_min");
        QTest::newRow("parentheses")
            << QStringLiteral("txt_woche(0)") << QByteArray("txt_woche%280%29");
        // Characters up to U+00FF take two hex digits: Ä is U+00C4, the blank 0x20 and ü U+00FC.
        QTest::newRow("latin-1") << QStringLiteral("Ä ü") << QByteArray("%C4%20%FC");
        // U+20AC does not fit into two hex digits, hence the longer form %U with four.
        QTest::newRow("beyond latin-1") << QStringLiteral("€") << QByteArray("%U20AC");
        // In "Optionen/a/b" the part before the first slash becomes the section; the slash that
        // remains in the key is stored as a backslash.
        QTest::newRow("slash") << QStringLiteral("a/b") << QByteArray("a\\b");
    }
    void keys_escaped_as_qsettings_does() {
        QFETCH(QString, key);
        QFETCH(QByteArray, escaped);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("oracle.ini"));
        {
            QSettings oracle(path, QSettings::IniFormat);
            oracle.setValue(QStringLiteral("Optionen/") + key, 1);
        }
        // The number 1 needs neither quotes nor escapes, so a mismatch here can only come from the
        // section or key side of the line.
        QVERIFY(file_bytes(path).contains("\n" + escaped + "=1"));
        QCOMPARE(escaped_ini_key(key), escaped);
        QCOMPARE(unescaped_ini_key(escaped), key);
    }

    // Hand-written values as they may stand in a file, each followed by a line that must
    // still be read.
    void values_read_by_hand_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QByteArray("30") << QStringLiteral("30");
        QTest::newRow("unquoted comma") << QByteArray("0,5") << QStringLiteral("0,5");
        // Blanks around an unquoted value go, the one after the comma stays. In the quoted row
        // below, the blanks inside the quotes belong to the text.
        QTest::newRow("comma and blanks") << QByteArray("  7, 5  ") << QStringLiteral("7, 5");
        QTest::newRow("quoted comma") << QByteArray("\"7,5\"") << QStringLiteral("7,5");
        QTest::newRow("quoted blanks") << QByteArray(" \" x \" ") << QStringLiteral(" x ");
        QTest::newRow("comment") << QByteArray("30 ; Pause") << QStringLiteral("30");
        QTest::newRow("quoted semicolon") << QByteArray("\"a;b\"") << QStringLiteral("a;b");
        QTest::newRow("escapes") << QByteArray("a\\tb\\\\c\\\"d") << QStringLiteral("a\tb\\c\"d");
        // Hex 41 is 65, the letter A; octal 102 is 64 + 2 = 66, the letter B.
        QTest::newRow("hex and octal") << QByteArray("\\x41\\102") << QStringLiteral("AB");
        QTest::newRow("utf-8") << QByteArray("\xC3\xA4") << QStringLiteral("ä");
        // The literal is split because a hex escape takes every hex digit that follows, and the 7
        // would become part of it. The byte FF never occurs in UTF-8 and is read as the
        // replacement character.
        QTest::newRow("invalid utf-8") << QByteArray("\xFF"
                                                     "7")
                                       << QStringLiteral("\uFFFD7");
        QTest::newRow("doubled at") << QByteArray("@@x") << QStringLiteral("@x");
        // The digits after the NUL are written as \x31 and \x32, since plain ones would continue
        // the octal escape: \012 is a line feed.
        QTest::newRow("at string") << QByteArray("@String(a\\0\\x31\\x32)") << text_with_nul();
        QTest::newRow("at invalid") << QByteArray("@Invalid()") << QString();
        QTest::newRow("other at form") << QByteArray("@Foo") << QStringLiteral("@Foo");
        // An empty value still counts as found: the test expects an optional that holds an empty
        // text, not an empty optional.
        QTest::newRow("empty") << QByteArray() << QString();
        // The open quote ends with its line. Were it to run on, the text would take in "next=1"
        // and the second lookup would fail.
        QTest::newRow("quote left open") << QByteArray("\"7,5") << QStringLiteral("7,5");
        // The backslash stands right before the line break. It is dropped, and it must not join
        // the following line to this one.
        QTest::newRow("backslash at the end") << QByteArray("C:\\") << QStringLiteral("C:");
        // QSettings drops this mark under a UTF-8 locale; Velmo keeps it, as in its own values.
        QTest::newRow("byte order mark after a quote") << QByteArray("\"\xEF\xBB\xBF"
                                                                     "7,5\"")
                                                       << QStringLiteral("\uFEFF7,5");
    }
    void values_read_by_hand() {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        const IniDocument document("[Optionen]\nk=" + value + "\nnext=1\n");
        QCOMPARE(document.value(optionen, QStringLiteral("k")), std::optional<QString>(text));
        QCOMPARE(document.value(optionen, QStringLiteral("next")),
                 std::optional<QString>(QStringLiteral("1")));
    }

    void names_without_letter_case_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text"); // a null string: not found
        QTest::newRow("written Pause_min, read pause_min")
            << QByteArray("[Optionen]\nPause_min=30\n") << optionen << QStringLiteral("pause_min")
            << QStringLiteral("30");
        QTest::newRow("upper case in the file")
            << QByteArray("[Optionen]\nPAUSE_MIN=30\n") << optionen << QStringLiteral("Pause_min")
            << QStringLiteral("30");
        // %50 is the letter P, so the key has to be unescaped before its letter case is
        // disregarded.
        QTest::newRow("escaped letter") << QByteArray("[Optionen]\n%50ause_min=30\n") << optionen
                                        << QStringLiteral("pause_min") << QStringLiteral("30");
        QTest::newRow("escaped parentheses")
            << QByteArray("[Optionen]\ntxt_woche%280%29=2\n") << optionen
            << QStringLiteral("TXT_WOCHE(0)") << QStringLiteral("2");
        QTest::newRow("parentheses written by hand")
            << QByteArray("[Optionen]\ntxt_woche(0)=2\n") << optionen
            << QStringLiteral("txt_woche(0)") << QStringLiteral("2");
        QTest::newRow("section in lower case") << QByteArray("[optionen]\nKalmor=8\n") << optionen
                                               << QStringLiteral("Kalmor") << QStringLiteral("8");
        QTest::newRow("blanks around the key")
            << QByteArray("[Optionen]\n  kalmor  = 8\n") << optionen << QStringLiteral("Kalmor")
            << QStringLiteral("8");
        // Both lines name the same key; the later one wins, hence 2 and not 1.
        QTest::newRow("last spelling counts")
            << QByteArray("[Optionen]\nPause_min=1\npause_min=2\n") << optionen
            << QStringLiteral("pause_min") << QStringLiteral("2");
        // Parts of a section that is opened again are read as one, whatever their spelling. The
        // b=0 under [X] must not be taken for it.
        QTest::newRow("section twice") << QByteArray("[Optionen]\na=1\n[X]\nb=0\n[OPTIONEN]\nb=2\n")
                                       << optionen << QStringLiteral("b") << QStringLiteral("2");
        QTest::newRow("other section") << QByteArray("[Andere]\nKalmor=8\n") << optionen
                                       << QStringLiteral("Kalmor") << QString();
        QTest::newRow("top of the file") << QByteArray("Kalmor=8\n[Optionen]\n") << optionen
                                         << QStringLiteral("Kalmor") << QString();
        // The empty section name stands for the top of the file, and entries under [General] are
        // found there too.
        QTest::newRow("General is the top") << QByteArray("x=1\n[General]\nKalmor=8\n") << QString()
                                            << QStringLiteral("kalmor") << QStringLiteral("8");
        QTest::newRow("key inside a comment") << QByteArray("[Optionen]\n; Kalmor=8\n") << optionen
                                              << QStringLiteral("Kalmor") << QString();
    }
    void names_without_letter_case() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, text);
        // Null and empty differ here: a null text becomes "not found". A row that expects a found
        // but empty value would need a text that is empty and not null.
        const std::optional<QString> expected =
            text.isNull() ? std::nullopt : std::optional<QString>(text);
        QCOMPARE(IniDocument(ini).value(section, key), expected);
    }

    // One value set; everything else must come out as it came in.
    void setting_changes_only_its_key_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("in place") << QByteArray("[Optionen]\nkommt_h=7\ngeht_h=16\n")
                                  << QStringLiteral("kommt_h")
                                  << QByteArray("[Optionen]\nkommt_h=X\ngeht_h=16\n");
        // The first matching line takes the new value and the spelling of the caller, the later
        // PAUSE_MIN line disappears, and Kalmor keeps its place.
        QTest::newRow("every spelling replaced")
            << QByteArray("[Optionen]\npause_min=1\nKalmor=8\nPAUSE_MIN=2\n")
            << QStringLiteral("Pause_min") << QByteArray("[Optionen]\nPause_min=X\nKalmor=8\n");
        QTest::newRow("escaped spelling replaced")
            << QByteArray("[Optionen]\nTXT_WOCHE(0)=1\n") << QStringLiteral("txt_woche(0)")
            << QByteArray("[Optionen]\ntxt_woche%280%29=X\n");
        // The new line goes directly behind a=1, ahead of the comment and the blank line that
        // close the section.
        QTest::newRow("new key after the section's last entry")
            << QByteArray("[Optionen]\na=1\n; end\n\n[Andere]\nb=2\n") << QStringLiteral("c")
            << QByteArray("[Optionen]\na=1\nc=X\n; end\n\n[Andere]\nb=2\n");
        // A blank line sets the new section off from what stands before it; the empty text in the
        // next row gets none.
        QTest::newRow("new section at the end")
            << QByteArray("[Andere]\nb=2\n") << QStringLiteral("a")
            << QByteArray("[Andere]\nb=2\n\n[Optionen]\na=X\n");
        QTest::newRow("empty text")
            << QByteArray() << QStringLiteral("a") << QByteArray("[Optionen]\na=X\n");
        // The last line first needs a break of its own, or the result would be "a=1b=X".
        QTest::newRow("no line break at the end")
            << QByteArray("[Optionen]\na=1") << QStringLiteral("b")
            << QByteArray("[Optionen]\na=1\nb=X\n");
        // Everything from the key up to the semicolon is rewritten, including the blanks around
        // the equals sign and before the comment; the comment itself stays.
        QTest::newRow("comment after the value kept")
            << QByteArray("[Optionen]\na = 1 ; Notiz\n") << QStringLiteral("a")
            << QByteArray("[Optionen]\na=X; Notiz\n");
        QTest::newRow("same key in another section")
            << QByteArray("[Andere]\na=1\n[Optionen]\na=2\n") << QStringLiteral("a")
            << QByteArray("[Andere]\na=1\n[Optionen]\na=X\n");
        QTest::newRow("line breaks and comments kept")
            << QByteArray("; Velmo\r\n[Optionen]\r\na=1\r\n\r\n") << QStringLiteral("a")
            << QByteArray("; Velmo\r\n[Optionen]\r\na=X\r\n\r\n");
        QTest::newRow("new key ends as the lines do: CR LF")
            << QByteArray("[Optionen]\r\na=1\r\n") << QStringLiteral("b")
            << QByteArray("[Optionen]\r\na=1\r\nb=X\r\n");
        QTest::newRow("new key after a last line without break: CR LF")
            << QByteArray("[Optionen]\r\na=1") << QStringLiteral("b")
            << QByteArray("[Optionen]\r\na=1\r\nb=X\r\n");
        QTest::newRow("new section ends as the lines do: CR LF")
            << QByteArray("[Andere]\r\nb=2\r\n") << QStringLiteral("a")
            << QByteArray("[Andere]\r\nb=2\r\n\r\n[Optionen]\r\na=X\r\n");
        // The carriage return and the line feed are apart here, so they do not make the file one
        // with CR LF, and the new line ends in a line feed alone.
        QTest::newRow("line feed after a lone carriage return")
            << QByteArray("[Optionen]\ra=1\nc=3\n") << QStringLiteral("b")
            << QByteArray("[Optionen]\ra=1\nc=3\nb=X\n");
        // The mark stands directly before the bracket. If it hid the section header, a second
        // [Optionen] would be added at the end.
        QTest::newRow("byte order mark kept")
            << QByteArray("\xEF\xBB\xBF[Optionen]\na=1\n") << QStringLiteral("b")
            << QByteArray("\xEF\xBB\xBF[Optionen]\na=1\nb=X\n");
        QTest::newRow("section spelled otherwise")
            << QByteArray("[optionen]\na=1\n") << QStringLiteral("b")
            << QByteArray("[optionen]\na=1\nb=X\n");
        QTest::newRow("section twice, key in the first")
            << QByteArray("[Optionen]\na=1\n[X]\n[Optionen]\nb=2\n") << QStringLiteral("A")
            << QByteArray("[Optionen]\nA=X\n[X]\n[Optionen]\nb=2\n");
        // An existing key is changed where it stands, as in the row above, but a new one goes into
        // the last part of the section.
        QTest::newRow("section twice, new key in the last")
            << QByteArray("[Optionen]\na=1\n[X]\n[Optionen]\nb=2\n") << QStringLiteral("c")
            << QByteArray("[Optionen]\na=1\n[X]\n[Optionen]\nb=2\nc=X\n");
        // The text holds NUL bytes, at the first of which a QByteArray made from a plain literal
        // would end, so it goes through bytes().
        QTest::newRow("lines that make no sense kept")
            << bytes("[Optionen]\n\x01\xFF M\xFCll\n\"offen=1\na=1\n\0\0\n") << QStringLiteral("a")
            << bytes("[Optionen]\n\x01\xFF M\xFCll\n\"offen=1\na=X\n\0\0\n");
    }
    void setting_changes_only_its_key() {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QByteArray, after);
        IniDocument document(before);
        document.set_value(optionen, key, QStringLiteral("X"));
        QCOMPARE(document.to_bytes(), after);
    }

    void values_set_in_order_one_per_key() {
        IniDocument document;
        document.set_value(optionen, QStringLiteral("Pause_min"), QStringLiteral("1"));
        document.set_value(optionen, QStringLiteral("Kalmor"), QStringLiteral("8"));
        document.set_value(QStringLiteral("Andere"), QStringLiteral("x"), QStringLiteral("y"));
        // Meets the entry made by the first call: value and spelling change, while its place ahead
        // of Kalmor remains. Kalmor in turn shows that the order is that of the calls, not of the
        // alphabet.
        document.set_value(optionen, QStringLiteral("pause_min"), QStringLiteral("30"));
        QCOMPARE(document.value(optionen, QStringLiteral("PAUSE_MIN")),
                 std::optional<QString>(QStringLiteral("30")));
        QCOMPARE(document.to_bytes(),
                 QByteArray("[Optionen]\npause_min=30\nKalmor=8\n\n[Andere]\nx=y\n"));
    }

    // Whatever a damaged text holds, the lines that can be read are read, and setting a value
    // leaves every other line as it was.
    void damaged_text_data() {
        QTest::addColumn<QByteArray>("ini");
        QByteArray garbage;
        // 7919 is odd, so any 256 steps in a row give each byte value once, line breaks, brackets
        // and quotes included; 4096 steps make 16 such rounds. The bytes are the same in every
        // run.
        for (int i = 0; i < 4096; ++i)
            garbage += char((i * 7919 + 13) % 256);
        // Closes the last garbage line, so that the section header that follows in the row starts
        // a line of its own.
        garbage += '\n';
        QTest::newRow("binary garbage") << garbage + "[Optionen]\nPause_min=30\n" + garbage;
        QTest::newRow("NUL bytes") << bytes("[Optionen]\n\0\0\0\nPause_min=30\nKalmor=\0x\n");
        QTest::newRow("broken lines") << QByteArray(
            "[Optionen]\nohne Gleichheitszeichen\n=\n\"offen=1\nPause_min=30\nKalmor=\"7\n");
        // C3 opens a two-byte character, but 28 cannot continue it; FF and FE are not valid
        // anywhere in UTF-8.
        QTest::newRow("invalid utf-8")
            << QByteArray("[Optionen]\n\xC3\x28=1\nPause_min=30\nKalmor=\xFF\xFE\n");
        QTest::newRow("old Mac line breaks") << QByteArray("[Optionen]\rPause_min=30\r");
        // The header counts although its closing bracket is missing, as pause_min must be found in
        // Optionen.
        QTest::newRow("section left open") << QByteArray("[Optionen\nPause_min=30\n");
    }
    void damaged_text() {
        QFETCH(QByteArray, ini);
        IniDocument document(ini);
        QCOMPARE(document.value(optionen, QStringLiteral("pause_min")),
                 std::optional<QString>(QStringLiteral("30")));
        document.set_value(optionen, QStringLiteral("geht_h"), QStringLiteral("16"));
        const QByteArray written = document.to_bytes();
        // Taking out the one new line must give back the input byte for byte. replace() works in
        // place, hence the copy, as the bytes are parsed again below. The pattern also fixes the
        // line's ending: a line feed, even in the row with carriage returns.
        QCOMPARE(QByteArray(written).replace("geht_h=16\n", ""), ini);
        // A second document parses the written bytes, so the values must really stand in them and
        // not just in the memory of the first.
        const IniDocument reread(written);
        QCOMPARE(reread.value(optionen, QStringLiteral("pause_min")),
                 std::optional<QString>(QStringLiteral("30")));
        QCOMPARE(reread.value(optionen, QStringLiteral("geht_h")),
                 std::optional<QString>(QStringLiteral("16")));
    }
};

QTEST_GUILESS_MAIN(TestIniDocument)
#include "test_ini_document.moc"
