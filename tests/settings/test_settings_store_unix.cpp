// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/settings_store.h"
#include "stored_texts.h"
#include "test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tuple>

namespace {

// Checks the store that keeps entries in an INI file on Unix: reading, saving without loss to the
// rest of the file, and what happens when the file or its folder refuses. Tests work in temporary
// folders, plant files byte for byte, run a store through read_setting, write_setting and commit,
// and compare the bytes, modes and messages afterwards. QSettings serves as a second opinion on
// what was written. When a save fails, the entries go to a separate kept file, which the next
// store on the same path reads and a successful commit removes. Many tests therefore open several
// stores in turn, and their order matters.
const QString optionen = QStringLiteral("Optionen");

// Reads with Qt's own INI code, so a text the store writes and reads back alike but in a wrong
// form is still caught. A missing key gives an empty text, which some checks use to show that an
// entry is absent.
QString qsettings_value(const QString& path, const QString& key) {
    return QSettings(path, QSettings::IniFormat)
        .value(QStringLiteral("Optionen/") + key)
        .toString();
}

// The permission bits of a file or folder, as in "ls -l": 0600, 0700...
int mode_of(const QString& path) {
    const QFile::Permissions p = QFileInfo(path).permissions();
    int mode = 0;
    // Qt's flags have values of their own, so each is paired with its octal bit. Owner read and
    // write give 0400 | 0200 = 0600.
    const std::pair<QFile::Permission, int> bits[] = {
        {QFile::ReadOwner, 0400}, {QFile::WriteOwner, 0200}, {QFile::ExeOwner, 0100},
        {QFile::ReadGroup, 0040}, {QFile::WriteGroup, 0020}, {QFile::ExeGroup, 0010},
        {QFile::ReadOther, 0004}, {QFile::WriteOther, 0002}, {QFile::ExeOther, 0001}};
    for (const auto& [permission, bit] : bits) {
        if (p & permission)
            mode |= bit;
    }
    return mode;
}

// Files a user, a crash or a broken disk may leave. Each has a readable break of 30.
void add_damaged_rows() {
    QTest::addColumn<QByteArray>("ini");
    QByteArray garbage;
    // The same bytes in each run, so a failure can be repeated: the row begins 13, 252, ... As
    // 7919 is odd, any 256 bytes in a row contain each value once, line breaks, brackets and NULs
    // among them.
    for (int i = 0; i < 100000; ++i)
        garbage += char((i * 7919 + 13) % 256);
    // Ends the garbage with a line break, so that "[Optionen]" begins a line of its own and can be
    // recognized.
    garbage += '\n';
    QTest::newRow("binary garbage") << garbage + "[Optionen]\nPause_min=30\n" + garbage;
    // The literal has inner NULs, at the first of which a plain QByteArray made from a C string
    // would end.
    QTest::newRow("NUL bytes") << bytes("[Optionen]\n\0\0Kalmor=8\nPause_min=30\n\0");
    // Each line breaks in another way: a key without a value, quotes left open before a name and
    // in a value, a lone equals sign, a bracket never closed. The readable break stands in the
    // middle of them.
    QTest::newRow("broken lines") << QByteArray(
        "[Optionen]\nKalmor\n\"kommt_h=5\nPause_min=30\ngeht_h=\"16\n=\n[\n");
    QTest::newRow("invalid utf-8") << QByteArray("[Optionen]\n\xC3(=1\nPause_min=30\n\xFF\xFE");
    QByteArray large = "[Optionen]\nPause_min=30\n";
    // One line of 10 MB without an equals sign, followed by about as much in short lines: a very
    // long line and a very long list each have to be got through.
    large += QByteArray(10 * 1024 * 1024, 'x') + '\n';
    const QByteArray entry = "txt_woche%281%29=2\n";
    // The entry has 19 bytes, so it is repeated 551882 times to come close to 10 MB. Together with
    // the long line the file stays below the 64 MB at which the store refuses to replace one.
    large += entry.repeated(10 * 1024 * 1024 / entry.size());
    QTest::newRow("20 MB") << large;
}

// Lets no write make the given file larger than limit bytes while it lives (as a full disk
// would), also for root, whom no folder permission stops.
class FileSizeLimit {
public:
    // The limit and the signal handler belong to the whole process, so an object should live just
    // as long as the one save it is meant for.
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // By default this signal ends the process. Ignored, it lets the write fail with an error
        // that the store can report.
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        // Starts from the old values so that the hard limit stays as it is. Lowering that too
        // could not be undone by an ordinary user.
        rlimit lowered = old_;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit goes back before the handler, so there is no moment at which the low limit meets
    // the default action of the signal.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

// Two stores of one user that differ only in $XDG_CONFIG_HOME (two shells), with one state
// folder, as for_current_user() finds them. A store is refused by a file in its folder's place.
struct TwoStores {
    // Removed with everything in it when the object goes; the stores' folders and the state folder
    // all lie below it.
    QTemporaryDir dir;
    // The letter is the folder's name and the one thing in which two stores differ.
    QString config(char name) const { return dir.filePath(QString(QLatin1Char(name))); }
    QString path(char name) const { return config(name) + QStringLiteral("/Velmo/Velmo.ini"); }
    QString state() const { return dir.filePath(QStringLiteral("state")); }

    // The variables are set for this one call and removed again, so that they do not leak into
    // other tests. What the store needs from them has to be settled by the time it is returned.
    SettingsStore open(char name) const {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config(name)));
        qputenv("XDG_STATE_HOME", QFile::encodeName(state()));
        SettingsStore store = SettingsStore::for_current_user();
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_STATE_HOME");
        return store;
    }
    QString unsaved_path(char name) const {
        qputenv("XDG_STATE_HOME", QFile::encodeName(state()));
        // The store's own path goes in, so two stores with the same state folder get two kept
        // files. "this->" is needed because the local name hides the method.
        const QString path = SettingsStore::unsaved_path_for(this->path(name));
        qunsetenv("XDG_STATE_HOME");
        return path;
    }
    // Puts a plain file where the folder "Velmo" should be, which stops root as well, unlike
    // taking away write permission. The folder must not exist yet, or the file cannot be created.
    bool refuse(char name) const {
        return QDir().mkpath(config(name)) &&
               write_file(config(name) + QStringLiteral("/Velmo"), "kein Ordner");
    }
    // Takes the blocking file away; the folder itself is left for the store to create.
    bool allow(char name) const { return QFile::remove(config(name) + QStringLiteral("/Velmo")); }
    // A store whose save of `pause` fails and keeps it.
    bool keep(char name, const QString& pause) const {
        SettingsStore store = open(name);
        store.write_setting(optionen, QStringLiteral("Pause_min"), pause);
        // True only for the case the callers need: the save failed and the entries found a place
        // in the kept file. A save that succeeds, or one that keeps nothing, makes the calling
        // test fail.
        return store.commit().has_value() && !store.entries_kept_nowhere();
    }
};

} // namespace

// There is no shared set-up: each test makes its own temporary folder, which is deleted when the
// test ends, also after a failed check.
class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    // First, before any QSettings object fixes its user folder for this process.
    void store_of_the_current_user() {
        QTemporaryDir dir;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        SettingsStore store = SettingsStore::for_current_user();
        const QString expected = dir.filePath(QStringLiteral("Velmo/Velmo.ini"));
        QCOMPARE(store.file_path(), expected);
        // The store works out the path itself; the comparison with QSettings makes sure both mean
        // the same file.
        QCOMPARE(store.file_path(), QSettings(QSettings::IniFormat, QSettings::UserScope,
                                              QStringLiteral("Velmo"), QStringLiteral("Velmo"))
                                        .fileName());
        store.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("30"));
        QCOMPARE(store.commit(), std::nullopt);
        QCOMPARE(qsettings_value(expected, QStringLiteral("Pause_min")), QStringLiteral("30"));
        qunsetenv("XDG_CONFIG_HOME");
    }

    // A store that cannot be read at the start is never waited for and never overwritten; the
    // user learns of it at once, with the file and the reason.
    void unreadable_store_data() {
        // Each kind fails in its own way: a folder opens but is no file, a FIFO would wait for a
        // writer, a device never ends, and a file may deny reading.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder") << QStringLiteral("folder")
                                  << QStringLiteral("das ist ein Ordner, keine Datei");
        QTest::newRow("a FIFO") << QStringLiteral("fifo")
                                << QStringLiteral("das ist keine gewöhnliche Datei");
        QTest::newRow("a link to a device")
            << QStringLiteral("device") << QStringLiteral("das ist keine gewöhnliche Datei");
        QTest::newRow("no permission")
            << QStringLiteral("no permission")
            << QStringLiteral("die vorhandene Datei lässt sich nicht lesen (keine Berechtigung)");
    }
    void unreadable_store() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        // The POSIX calls take the name as bytes in the encoding of the file system.
        const QByteArray name = QFile::encodeName(path);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QLatin1String("device")) {
            // Follows to an endless stream of NULs: a store that looked at the link alone, or
            // simply read on to the end, would not come back.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else {
            QVERIFY(write_file(path, "[Optionen]\nPause_min=30\n"));
            // Write permission alone, so it is the reading that fails.
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
            // Root may read regardless of the mode, and then the case cannot be produced; trying
            // to open the file finds that out directly.
            if (QFile(path).open(QIODevice::ReadOnly))
                QSKIP("Root reads it all the same; CTest runs this as an ordinary user.");
        }
        struct stat before {};
        // lstat looks at the link and not at what it points to, so a link replaced by a file would
        // show as another inode.
        QCOMPARE(::lstat(name.constData(), &before), 0);

        // A FIFO would block here if it were opened to wait.
        const QString unsaved = dir.filePath(QStringLiteral("state/nicht-gespeichert.ini"));
        SettingsStore store(path, unsaved);
        QCOMPARE(store.read_failure(),
                 std::optional<QString>(QStringLiteral("Die gespeicherten Einträge in „") + path +
                                        QStringLiteral("“ ließen sich nicht lesen: ") + reason +
                                        QStringLiteral(". Velmo lässt die Datei, wie sie ist, und "
                                                       "speichert die Einträge dieser Sitzung "
                                                       "nicht.")));
        // With nothing readable the default shows; the program can go on in spite of the failure.
        QCOMPARE(store.read_setting(optionen, QStringLiteral("pause_min"), QStringLiteral("49")),
                 QStringLiteral("49"));

        store.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("45"));
        const std::optional<QString> message = store.commit();
        QVERIFY(message.has_value());
        // The commit gives the same reason as the start, followed by what is done about it.
        QVERIFY2(message->endsWith(QStringLiteral(": ") + reason +
                                   QStringLiteral("; Velmo lässt sie deshalb, wie sie ist.")),
                 qPrintable(*message));
        struct stat after {};
        QCOMPARE(::lstat(name.constData(), &after), 0);
        // The same inode, mode and size: the file was neither replaced by a new one nor changed in
        // place. The mode also contains the kind, so a folder or FIFO is still one.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_size, before.st_size);
        // The session's entries are not kept elsewhere either: the user was told at the start.
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden),
            QStringList{QStringLiteral("Velmo.ini")});
    }

    // The current user's store is found without reading it, so a FIFO in its place blocks
    // nothing there either.
    void current_user_store_never_waits() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("Velmo"))));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("Velmo/Velmo.ini"))), 0600),
                 0);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
        // The check is that this call returns at all: a blocking open would hang the test here.
        const SettingsStore store = SettingsStore::for_current_user();
        qunsetenv("XDG_CONFIG_HOME");
        QVERIFY(store.read_failure().has_value());
    }

    // A file edited by hand is read in its encoding and written back in it, its line breaks
    // kept: Windows-1252 byte for byte, UTF-8 as UTF-8 even with a byte that is none, UTF-16 and
    // UTF-32 by their byte order mark.
    void file_encoding_kept_data() {
        // Each row has the file before and after, the text read from it and the text written to
        // it. The added line must have the file's own encoding and line ending and stand behind
        // the last entry of its section.
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("kalmor_read");
        QTest::addColumn<QString>("pause_written");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("qsettings_reads"); // whether QSettings reads the file's UTF-8
        // The bytes FC, DF and 80 in this order are no UTF-8, so the file is read as Windows-1252,
        // where 80 is the euro sign. The new line goes before the comment and ends in CR LF.
        QTest::newRow("Windows-1252 with CR LF")
            << QByteArray("[Optionen]\r\nKalmor=Gr\xFC\xDF\x80\r\n; \xC4nderung\r\n")
            << QStringLiteral("Grüß€") << QStringLiteral("Müller")
            << QByteArray("[Optionen]\r\nKalmor=Gr\xFC\xDF\x80\r\nPause_min=M\xFCller\r\n; "
                          "\xC4nderung\r\n")
            << false;
        // The arrow is not in Windows-1252 and becomes the escape \x2192. The "1" and "a" behind
        // it are hexadecimal digits that would be read as part of that escape, so they are escaped
        // as well. The ";" would begin a comment, hence the quotes.
        QTest::newRow("Windows-1252, a character it has not")
            << QByteArray("[Optionen]\nKalmor=\xE4\n") << QStringLiteral("ä")
            << QStringLiteral("→1a;")
            << QByteArray("[Optionen]\nKalmor=\xE4\nPause_min=\"\\x2192\\x31\\x61;\"\n") << false;
        // Windows-1252 gives these five bytes no character. They are read as the control
        // characters of the same numbers, so nothing is lost and they can be written back.
        QTest::newRow("the bytes Windows-1252 leaves free")
            << QByteArray("[Optionen]\nKalmor=\x81\x8D\x8F\x90\x9D\n")
            << QStringLiteral("\u0081\u008D\u008F\u0090\u009D") << QStringLiteral("ö")
            << QByteArray("[Optionen]\nKalmor=\x81\x8D\x8F\x90\x9D\nPause_min=\xF6\n") << false;
        QTest::newRow("UTF-8 stays UTF-8")
            << QByteArray("[Optionen]\nKalmor=Gr\xC3\xBC\xC3\x9F\n") << QStringLiteral("Grüß")
            << QStringLiteral("Müller")
            << QByteArray("[Optionen]\nKalmor=Gr\xC3\xBC\xC3\x9F\nPause_min=M\xC3\xBCller\n")
            << true;
        // One byte that is no UTF-8 does not turn the file into Windows-1252, as its umlauts are
        // valid UTF-8. The new text is written in UTF-8 while the stray byte in the comment stays
        // as it is.
        QTest::newRow("UTF-8 with a stray byte")
            << QByteArray("[Optionen]\nKalmor=Gr\xC3\xBC\xC3\x9F\n; M\xFCll\n")
            << QStringLiteral("Grüß") << QStringLiteral("Müller")
            << QByteArray("[Optionen]\nKalmor=Gr\xC3\xBC\xC3\x9F\nPause_min=M\xC3\xBCller\n; "
                          "M\xFCll\n")
            << true;
        // Here the text has no other sign of UTF-8; the mark at the start decides, against the
        // stray byte.
        QTest::newRow("UTF-8 mark and a stray byte")
            << QByteArray("\xEF\xBB\xBF[Optionen]\nKalmor=8\n; M\xFCll\n") << QStringLiteral("8")
            << QStringLiteral("Müller")
            << QByteArray("\xEF\xBB\xBF[Optionen]\nKalmor=8\nPause_min=M\xC3\xBCller\n; M\xFCll\n")
            << true;
        const QString wide_before = QStringLiteral("[Optionen]\r\nKalmor=Grüß €\r\n");
        const QString wide_after =
            QStringLiteral("[Optionen]\r\nKalmor=Grüß €\r\nPause_min=Müller\r\n");
        // The marks of UTF-32 contain NULs and so go through bytes(). The little-endian one begins
        // with the mark of UTF-16, so a reader has to test for the longer one first.
        const std::tuple<const char*, QByteArray, QStringConverter::Encoding> wide[] = {
            {"UTF-16 LE", QByteArray("\xFF\xFE"), QStringConverter::Utf16LE},
            {"UTF-16 BE", QByteArray("\xFE\xFF"), QStringConverter::Utf16BE},
            {"UTF-32 LE", bytes("\xFF\xFE\0\0"), QStringConverter::Utf32LE},
            {"UTF-32 BE", bytes("\0\0\xFE\xFF"), QStringConverter::Utf32BE},
        };
        for (const auto& [name, mark, encoding] : wide) {
            QStringEncoder encode(encoding);
            // The encoder writes no mark unless told to, so the mark is put in front by hand.
            QTest::newRow(name) << mark + QByteArray(encode(wide_before))
                                << QStringLiteral("Grüß €") << QStringLiteral("Müller")
                                << mark + QByteArray(encode(wide_after)) << false;
        }
    }
    void file_encoding_kept() {
        QFETCH(QByteArray, before);
        QFETCH(QString, kalmor_read);
        QFETCH(QString, pause_written);
        QFETCH(QByteArray, after);
        QFETCH(bool, qsettings_reads);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        QVERIFY(write_file(path, before));
        SettingsStore store(path);
        QCOMPARE(store.read_failure(), std::nullopt);
        QCOMPARE(store.read_setting(optionen, QStringLiteral("Kalmor"), {}), kalmor_read);
        store.write_setting(optionen, QStringLiteral("Pause_min"), pause_written);
        QCOMPARE(store.commit(), std::nullopt);
        // Compares the whole file, so a changed line break, a lost mark or a converted comment
        // fails here even if the entries read well.
        QCOMPARE(file_bytes(path), after);
        const SettingsStore reread(path);
        QCOMPARE(reread.read_setting(optionen, QStringLiteral("pause_min"), {}), pause_written);
        QCOMPARE(reread.read_setting(optionen, QStringLiteral("Kalmor"), {}), kalmor_read);
        // QSettings takes an INI file for UTF-8, so the comparison makes sense only for the rows
        // in that encoding.
        if (qsettings_reads)
            QCOMPARE(qsettings_value(path, QStringLiteral("Pause_min")), pause_written);
    }

    // A save may replace the very lines that made the file read as Windows-1252 or as UTF-8;
    // every other entry must still read as before.
    void other_entries_read_alike_after_a_save_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QByteArray>("after");
        // The bytes C3 9F are "ÃŸ" in Windows-1252 but "ß" in UTF-8. Once the umlauts of Kalmor
        // are gone, the file would pass as UTF-8 and the title would turn into "Maß". The save
        // therefore writes the two characters as UTF-8, C3 83 C5 B8.
        QTest::newRow("Windows-1252, its umlauts saved over")
            << QByteArray("[Optionen]\nKalmor=M\xFCll\xE4r\n[Fenster]\nTitel=Ma\xC3\x9F\n")
            << QStringLiteral("MaÃŸ")
            << QByteArray("[Optionen]\nKalmor=8\n[Fenster]\nTitel=Ma\xC3\x83\xC5\xB8\n");
        // The other way round: beside valid UTF-8 the lone FC reads as the replacement character.
        // Without those umlauts the file would count as Windows-1252 and show "ü", so the save
        // writes the replacement character itself, EF BF BD.
        QTest::newRow("UTF-8, its umlauts saved over")
            << QByteArray("[Optionen]\nKalmor=Gr\xC3\xBC\xC3\x9F\n[Fenster]\nTitel=\xFC\n")
            << QStringLiteral("\uFFFD")
            << QByteArray("[Optionen]\nKalmor=8\n[Fenster]\nTitel=\xEF\xBF\xBD\n");
    }
    void other_entries_read_alike_after_a_save() {
        QFETCH(QByteArray, before);
        QFETCH(QString, titel);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        QVERIFY(write_file(path, before));
        SettingsStore store(path);
        // Notes how the other entry reads before the save; the last check asks a new store for the
        // same text.
        QCOMPARE(store.read_setting(QStringLiteral("Fenster"), QStringLiteral("Titel"), {}), titel);
        store.write_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("8"));
        QCOMPARE(store.commit(), std::nullopt);
        QCOMPARE(file_bytes(path), after);
        QCOMPARE(SettingsStore(path).read_setting(QStringLiteral("Fenster"),
                                                  QStringLiteral("Titel"), {}),
                 titel);
    }

    // A value with a byte that is no UTF-8 comes back as it stands when it is saved unchanged.
    void stray_byte_in_a_value_kept() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        const QByteArray before = "[Optionen]\nKalmor=Gr\xC3\xBC\xC3\x9F\npause_min=3\xFF\n";
        QVERIFY(write_file(path, before));
        SettingsStore store(path);
        const QString pause = store.read_setting(optionen, QStringLiteral("pause_min"), {});
        // The byte FF appears as the replacement character, so the text alone no longer tells
        // which byte it was.
        QCOMPARE(pause, QStringLiteral("3\uFFFD"));
        // Writes back exactly what was read. The store has to notice that and keep the byte FF;
        // encoding the text would put EF BF BD in its place.
        store.write_setting(optionen, QStringLiteral("Pause_min"), pause);
        store.write_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("Grüß"));
        QCOMPARE(store.commit(), std::nullopt);
        // The value kept its byte, while the name took the spelling of the write, "Pause_min" for
        // "pause_min".
        QCOMPARE(file_bytes(path),
                 QByteArray("[Optionen]\nKalmor=Gr\xC3\xBC\xC3\x9F\nPause_min=3\xFF\n"));
    }

    // A file that cannot be written back as it is, though read whole, is left as it is, and the
    // user is told why: it would lose bytes, or get a second section of a name it has.
    void file_left_alone_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("reason");
        const QString not_utf16 =
            QStringLiteral("die Datei ist als UTF-16 gekennzeichnet, enthält aber Bytes, die kein "
                           "UTF-16 sind");
        const QString hidden = QStringLiteral("in Zeile %1 steht vor „[Optionen]“ ein "
                                              "unsichtbares Zeichen (Byte-Order-Mark), das den "
                                              "Abschnitt unkenntlich macht");
        // The single "x" behind the last line break is half a unit.
        QTest::newRow("UTF-16, an odd byte at the end")
            << bytes("\xFF\xFE[\0O\0p\0t\0i\0o\0n\0e\0n\0]\0\n\0x") << not_utf16;
        // D8 00 is the first half of a surrogate pair and is followed by a line break instead of
        // the second half.
        QTest::newRow("UTF-16, a lone surrogate")
            << bytes("\xFE\xFF\0[\0O\0p\0t\0i\0o\0n\0e\0n\0]\0\n\0a\0=\xD8\0\0\n") << not_utf16;
        // The last four bytes give 0x110000, one more than the highest code point, 0x10FFFF.
        QTest::newRow("UTF-32, beyond Unicode")
            << bytes("\xFF\xFE\0\0[\0\0\0\x30\0\0\0]\0\0\0\0\0\x11\0")
            << QStringLiteral(
                   "die Datei ist als UTF-32 gekennzeichnet, enthält aber Bytes, die kein UTF-32 "
                   "sind");
        // The first mark belongs to the file; the second then stands before the bracket, so the
        // line does not begin with it and the section would be missed.
        QTest::newRow("mark twice")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF[Optionen]\nKalmor=8\n") << hidden.arg(1);
        // These six bytes are the three of the mark, taken for Windows-1252 characters and then
        // saved as UTF-8: "ï»¿".
        QTest::newRow("mark read as Windows-1252")
            << QByteArray("\xC3\xAF\xC2\xBB\xC2\xBF[Optionen]\nKalmor=8\n") << hidden.arg(1);
        // Two files put together, with the mark of the second in the middle. The reason names the
        // line, here the third.
        QTest::newRow("files joined")
            << QByteArray("[Andere]\na=1\n\xEF\xBB\xBF[Optionen]\nKalmor=8\n") << hidden.arg(3);
    }
    void file_left_alone() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        QVERIFY(write_file(path, ini));
        SettingsStore store(path);
        QCOMPARE(store.read_failure(),
                 std::optional<QString>(QStringLiteral("Die gespeicherten Einträge in „") + path +
                                        QStringLiteral("“ ließen sich nicht lesen: ") + reason +
                                        QStringLiteral(". Velmo lässt die Datei, wie sie ist, und "
                                                       "speichert die Einträge dieser Sitzung "
                                                       "nicht.")));
        store.write_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("7"));
        const std::optional<QString> message = store.commit();
        QVERIFY(message.has_value());
        QVERIFY2(message->endsWith(QStringLiteral(": ") + reason +
                                   QStringLiteral("; Velmo lässt sie deshalb, wie sie ist.")),
                 qPrintable(*message));
        // The commit was refused before anything was written, so the file has the same bytes.
        QCOMPARE(file_bytes(path), ini);
    }

    // The file may become one to leave alone after the start, by another program's hand.
    void file_turned_unwritable_left_alone() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        // At this point there is no file, so the start finds nothing wrong. The file planted next
        // has to be discovered by the commit, which must look at it again before it replaces it.
        SettingsStore store(path);
        const QByteArray joined = "\xEF\xBB\xBF\xEF\xBB\xBF[Optionen]\nKalmor=8\n";
        QVERIFY(write_file(path, joined));
        store.write_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("7"));
        const std::optional<QString> message = store.commit();
        QVERIFY(message.has_value());
        QVERIFY2(message->contains(QStringLiteral("Byte-Order-Mark")), qPrintable(*message));
        QCOMPARE(file_bytes(path), joined);
    }

    // The same rows serve here and in the test with QSettings as the writer, so both directions
    // cover the same texts.
    void texts_come_back_exactly_data() { add_stored_text_rows(); }
    void texts_come_back_exactly() {
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        SettingsStore store(path);
        store.write_setting(optionen, QStringLiteral("Kalmor"), text);
        // A written text can be read back from the same store before the commit.
        QCOMPARE(store.read_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("7")), text);
        QCOMPARE(store.commit(), std::nullopt);

        // A new store reads from the file, in another spelling of the key.
        QCOMPARE(SettingsStore(path).read_setting(optionen, QStringLiteral("kalmor"),
                                                  QStringLiteral("7")),
                 text);
        // Makes sure the text was written by QSettings' rules and not in a form that only this
        // store understands.
        QCOMPARE(qsettings_value(path, QStringLiteral("Kalmor")), text);
    }

    void texts_written_by_qsettings_data() { add_stored_text_rows(); }
    void texts_written_by_qsettings() {
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        // The QSettings object lives for this one statement; its destructor writes the file, so
        // the store on the next line finds it complete.
        QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("Optionen/Kalmor"), text);
        QCOMPARE(SettingsStore(path).read_setting(optionen, QStringLiteral("Kalmor"),
                                                  QStringLiteral("7")),
                 text);
    }

    // QSettings itself tells letter cases apart; the store must not.
    void keys_without_letter_case_data() {
        QTest::addColumn<QStringList>("stored_keys");
        QTest::addColumn<QString>("read_key");
        QTest::addColumn<QString>("written_key");
        QTest::newRow("break") << QStringList{QStringLiteral("Pause_min")}
                               << QStringLiteral("pause_min") << QStringLiteral("Pause_min");
        // Two keys that QSettings keeps apart are one entry to the store, and both have to give
        // way to the one that is written.
        QTest::newRow("two spellings stored")
            << QStringList{QStringLiteral("pause_min"), QStringLiteral("PAUSE_MIN")}
            << QStringLiteral("Pause_min") << QStringLiteral("Pause_min");
        QTest::newRow("week cell")
            << QStringList{QStringLiteral("TXT_WOCHE(0)")} << QStringLiteral("txt_woche(0)")
            << QStringLiteral("txt_woche(0)");
    }
    void keys_without_letter_case() {
        QFETCH(QStringList, stored_keys);
        QFETCH(QString, read_key);
        QFETCH(QString, written_key);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        {
            // The block makes QSettings write its file before the store opens it.
            QSettings oracle(path, QSettings::IniFormat);
            for (const QString& key : stored_keys)
                oracle.setValue(QStringLiteral("Optionen/") + key, QStringLiteral("30"));
        }
        SettingsStore store(path);
        QCOMPARE(store.read_setting(optionen, read_key, QStringLiteral("49")),
                 QStringLiteral("30"));
        store.write_setting(optionen, written_key, QStringLiteral("120"));
        QCOMPARE(store.commit(), std::nullopt);

        QSettings oracle(path, QSettings::IniFormat);
        oracle.beginGroup(optionen);
        // One key is left, in the spelling of the write. A stored variant that stayed behind would
        // appear in this list.
        QCOMPARE(oracle.childKeys(), QStringList{written_key});
        QCOMPARE(oracle.value(written_key).toString(), QStringLiteral("120"));
    }

    // Unquoted, a comma makes QSettings read a list of two. The store has to take the line as the
    // one text "7,5", and a save that concerns another key must not add quotes to it.
    void hand_edited_comma_stays() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        QVERIFY(write_file(path, "[Optionen]\nKalmor=7,5\nPause_min=49\n"));
        SettingsStore store(path);
        QCOMPARE(store.read_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("7")),
                 QStringLiteral("7,5"));
        store.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("30"));
        QCOMPARE(store.commit(), std::nullopt);
        QCOMPARE(file_bytes(path), QByteArray("[Optionen]\nKalmor=7,5\nPause_min=30\n"));
    }

    void other_entries_stay() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        // A comment, blank lines, a quoted value and two other sections, each of which a save that
        // builds the file anew could lose or reformat.
        const QByteArray before = "; von Hand\n"
                                  "[General]\nsprache=de\n\n"
                                  "[Optionen]\nKalmor=8\nFarbe=\"rot, blau\"\n\n"
                                  "[Fenster]\nlinks=100\n";
        QVERIFY(write_file(path, before));
        SettingsStore store(path);
        store.write_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("7,5"));
        store.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("30"));
        QCOMPARE(store.commit(), std::nullopt);

        // Kalmor is replaced where it stands and quoted because of its comma. The new key follows
        // the section's last entry, before the blank line that separates the next section.
        QCOMPARE(file_bytes(path), QByteArray("; von Hand\n"
                                              "[General]\nsprache=de\n\n"
                                              "[Optionen]\nKalmor=\"7,5\"\nFarbe=\"rot, blau\"\n"
                                              "Pause_min=30\n\n"
                                              "[Fenster]\nlinks=100\n"));
        const QSettings oracle(path, QSettings::IniFormat);
        // QSettings reads the section "[General]" as keys without a group, hence no prefix.
        QCOMPARE(oracle.value(QStringLiteral("sprache")).toString(), QStringLiteral("de"));
        QCOMPARE(oracle.value(QStringLiteral("Fenster/links")).toString(), QStringLiteral("100"));
    }

    // What another program wrote into the file after the store read it is kept, too.
    void later_changes_by_others_stay() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        SettingsStore store(path);
        // Written after the store had looked at the missing file. The commit must work on the file
        // as it is then, or this section would be gone.
        QSettings(path, QSettings::IniFormat).setValue(QStringLiteral("Fenster/links"), 100);
        store.write_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("8"));
        QCOMPARE(store.commit(), std::nullopt);
        // An INI file holds no types, so the number 100 comes back as a text.
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Fenster/links")),
                 QVariant(QStringLiteral("100")));
        QCOMPARE(qsettings_value(path, QStringLiteral("Kalmor")), QStringLiteral("8"));
    }

    void defaults_when_missing_data() {
        QTest::addColumn<QByteArray>("ini"); // a null array: no file at all
        QTest::addColumn<QString>("expected");
        QTest::newRow("no file") << QByteArray() << QStringLiteral("49");
        QTest::newRow("no section")
            << QByteArray("[Andere]\nPause_min=30\n") << QStringLiteral("49");
        QTest::newRow("no key") << QByteArray("[Optionen]\nKalmor=8\n") << QStringLiteral("49");
        // An entry with an empty text is not a missing one: the result is the empty text and not
        // "49".
        QTest::newRow("empty stored text") << QByteArray("[Optionen]\nPause_min=\n") << QString();
    }
    void defaults_when_missing() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo/Velmo.ini"));
        // A null array means no file and no folder either, so the store also has to cope with a
        // missing folder.
        if (!ini.isNull()) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Velmo")));
            QVERIFY(write_file(path, ini));
        }
        const SettingsStore store(path);
        QCOMPARE(store.read_setting(optionen, QStringLiteral("pause_min"), QStringLiteral("49")),
                 expected);
        // Reading creates nothing.
        QCOMPARE(QFileInfo::exists(path), !ini.isNull());
        QCOMPARE(file_bytes(path), ini.isNull() ? QByteArray() : ini);
    }

    // An existing file must lose the read permission of others when it is saved, and a new one
    // must not get it.
    void file_for_the_user_only_data() {
        QTest::addColumn<bool>("exists_before");
        QTest::newRow("new file in a new folder") << false;
        QTest::newRow("file readable by all before") << true;
    }
    void file_for_the_user_only() {
        QFETCH(bool, exists_before);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("config/Velmo"));
        const QString path = folder + QStringLiteral("/Velmo.ini");
        if (exists_before) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(write_file(path, "[Optionen]\nKalmor=8\n"));
            // Mode 0644, what a file made by an editor often has.
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                                    QFile::ReadGroup | QFile::ReadOther));
        }
        SettingsStore store(path);
        store.write_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("7"));
        QCOMPARE(store.commit(), std::nullopt);
        QCOMPARE(mode_of(path), 0600);
        // Checked only for a folder the store made itself. The one made by the test follows the
        // umask of the process.
        if (!exists_before)
            QCOMPARE(mode_of(folder), 0700);
        QCOMPARE(qsettings_value(path, QStringLiteral("Kalmor")), QStringLiteral("7"));
    }

    void failed_write_data() {
        // The reason as the message ends, in German.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("reason");
        // The reasons are compared as the end of the message, so each row also shows that no
        // further sentence follows it. The store in this test is given no path for a kept file.
        QTest::newRow("read-only folder")
            << QStringLiteral("read-only folder") << QStringLiteral("“ ist schreibgeschützt.");
        QTest::newRow("full disk") << QStringLiteral("full disk")
                                   << QStringLiteral(": Schreibfehler (die Datei würde zu groß).");
        QTest::newRow("file is a folder")
            << QStringLiteral("file is a folder")
            << QStringLiteral(
                   ": das ist ein Ordner, keine Datei; Velmo lässt sie deshalb, wie sie ist.");
        QTest::newRow("folder is a file")
            << QStringLiteral("folder is a file") << QStringLiteral("“ lässt sich nicht anlegen.");
    }
    void failed_write() {
        QFETCH(QString, cause);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString folder = dir.filePath(QStringLiteral("Velmo"));
        QVERIFY(QDir().mkpath(folder));
        QString path = folder + QStringLiteral("/Velmo.ini");
        // A small file that must survive a failed save unchanged; 1000 bytes leave room for it but
        // not for the new text.
        const QByteArray old_bytes = "[Optionen]\nKalmor=8\n";
        QVERIFY(write_file(path, old_bytes));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        if (cause == QLatin1String("file is a folder")) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir(folder).mkdir(QStringLiteral("Velmo.ini")));
        } else if (cause == QLatin1String("folder is a file")) {
            // The path goes through "Velmo.ini" as if it were a folder. A file stands there, so
            // the folder "sub" cannot be made, by root either.
            path = dir.filePath(QStringLiteral("Velmo/Velmo.ini/sub/Velmo.ini"));
            folder = dir.filePath(QStringLiteral("Velmo/Velmo.ini/sub"));
        }
        SettingsStore store(path);
        // 5000 characters are well above the limit of 1000 bytes in the row for the full disk. The
        // other rows fail before the size matters.
        store.write_setting(optionen, QStringLiteral("Kalmor"), QString(5000, u'7'));

        std::optional<QString> message;
        if (cause == QLatin1String("read-only folder")) {
            // A folder without write permission takes no new file and lets none be replaced,
            // although the file itself is writable.
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
            // Root writes there anyway. The permissions are given back before the skip so that the
            // temporary folder can be deleted.
            if (QFileInfo(folder).isWritable()) {
                QFile::setPermissions(folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                QSKIP("Root may write there; CTest runs this as an ordinary user.");
            }
            message = store.commit();
            // Given back right after the commit, since the checks that follow may leave the
            // function.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else if (cause == QLatin1String("full disk")) {
            // Lives to the end of this branch, so the commit runs under the limit and the checks
            // and the test's own output do not.
            const FileSizeLimit limit(1000);
            message = store.commit();
        } else {
            message = store.commit();
        }

        QVERIFY(message.has_value());
        QVERIFY2(message->startsWith(QStringLiteral("Die Einträge konnten nicht in „") + path +
                                     QStringLiteral("“ gespeichert werden: ")),
                 qPrintable(*message));
        QVERIFY2(message->endsWith(reason), qPrintable(*message));
        // In these two rows a good file was there before. It must have its old bytes, and no
        // half-written helper file may lie beside it, hidden ones included.
        if (cause == QLatin1String("read-only folder") || cause == QLatin1String("full disk")) {
            QCOMPARE(file_bytes(path), old_bytes);
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("Velmo.ini")});
        }
    }

    // A save the store refuses keeps the entries in a file of the user's own; the next start
    // reads them from there, tells of them, and once a save succeeds the file goes.
    void entries_kept_when_a_save_fails_data() {
        // The reason has "%1" for the folder, whose path is known only when the test runs.
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only folder") << QStringLiteral("read-only folder")
                                          << QStringLiteral("der Ordner „%1“ ist schreibgeschützt");
        QTest::newRow("a file in the folder's place")
            << QStringLiteral("file in place")
            << QStringLiteral("der Ordner „%1“ lässt sich nicht anlegen");
    }
    void entries_kept_when_a_save_fails() {
        QFETCH(QString, cause);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("config/Velmo"));
        const QString path = folder + QStringLiteral("/Velmo.ini");
        const QString unsaved = dir.filePath(QStringLiteral("state/Velmo/nicht-gespeichert.ini"));
        const QByteArray old_bytes = "[Optionen]\nPause_min=49\n";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(write_file(path, old_bytes));
        // Makes the store refuse in one of two ways and returns whether that worked. The second
        // way deletes the folder with its file, so nothing of the old entries is left there.
        const auto refuse = [&] {
            if (cause == QLatin1String("read-only folder"))
                return QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            return QDir(folder).removeRecursively() && write_file(folder, "kein Ordner");
        };
        // Undoes refuse: either the permission comes back, or the file makes room for an empty
        // folder.
        const auto allow = [&] {
            if (cause == QLatin1String("read-only folder"))
                return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ExeOwner);
            return QFile::remove(folder) && QDir().mkpath(folder);
        };

        SettingsStore store(path, unsaved);
        store.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("30"));
        store.write_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("7,5"));
        // After the store has read its file, so that the start succeeds and the save is the first
        // to meet the obstacle.
        QVERIFY(refuse());
        // Asks whether the obstacle works for this user. A file in the folder's place is no
        // folder, so that row never skips.
        if (QFileInfo(folder).isDir() && QFileInfo(folder).isWritable()) {
            QVERIFY(allow());
            QSKIP("The folder stays writable for this user (root); CTest runs this as nobody.");
        }
        // Compares the full message: the user has to learn where the entries are now and that they
        // will come back.
        QCOMPARE(store.commit(), std::optional<QString>(
                                     QStringLiteral("Die Einträge konnten nicht in „") + path +
                                     QStringLiteral("“ gespeichert werden: ") + reason.arg(folder) +
                                     QStringLiteral(". Velmo hat sie in „") + unsaved +
                                     QStringLiteral("“ aufbewahrt und zeigt sie beim nächsten "
                                                    "Start wieder.")));
        // The kept file holds the user's entries, so it and its new folder are closed to others
        // just as the store's own are.
        QCOMPARE(mode_of(unsaved), 0600);
        QCOMPARE(mode_of(QFileInfo(unsaved).path()), 0700);
        QCOMPARE(qsettings_value(unsaved, QStringLiteral("Pause_min")), QStringLiteral("30"));
        QCOMPARE(qsettings_value(unsaved, QStringLiteral("Kalmor")), QStringLiteral("7,5"));

        // The next start shows them and tells of them; while the store still refuses, they
        // stay kept.
        const QString told = QStringLiteral("Beim letzten Speichern ließen sich diese Einträge "
                                            "nicht in „") +
                             path +
                             QStringLiteral("“ speichern: Pause_min „30“, Kalmor „7,5“. Velmo hat "
                                            "sie in „") +
                             unsaved +
                             QStringLiteral("“ aufbewahrt und zeigt sie wieder; sobald sie "
                                            "gespeichert sind, wird die Datei entfernt.");
        {
            SettingsStore next(path, unsaved);
            QCOMPARE(next.kept_from_before(), std::optional<QString>(told));
            // The default is empty here, so "30" can only come from the kept file.
            QCOMPARE(next.read_setting(optionen, QStringLiteral("pause_min"), {}),
                     QStringLiteral("30"));
            // Nothing was written in this session, yet the commit fails: it tries to save the kept
            // entries, and after the failure they must still be in their file.
            QVERIFY(next.commit().has_value());
            QCOMPARE(qsettings_value(unsaved, QStringLiteral("Kalmor")), QStringLiteral("7,5"));
        }

        QVERIFY(allow());
        SettingsStore fixed(path, unsaved);
        QCOMPARE(fixed.kept_from_before(), std::optional<QString>(told));
        // Again without a write: the entries read from the kept file are enough for the commit to
        // bring them into the store.
        QCOMPARE(fixed.commit(), std::nullopt);
        QCOMPARE(qsettings_value(path, QStringLiteral("Pause_min")), QStringLiteral("30"));
        QCOMPARE(qsettings_value(path, QStringLiteral("Kalmor")), QStringLiteral("7,5"));
        QVERIFY(!QFileInfo::exists(unsaved));
        // A further start has nothing to tell, as the kept file went with the successful save.
        QCOMPARE(SettingsStore(path, unsaved).kept_from_before(), std::nullopt);
    }

    // When the entries cannot be kept either, the message says so, and nothing is left behind.
    void entries_kept_nowhere() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo/Velmo.ini"));
        const QString state = dir.filePath(QStringLiteral("state"));
        const QString unsaved = state + QStringLiteral("/Velmo/nicht-gespeichert.ini");
        // A file in place of each folder: refused to root as well.
        QVERIFY(write_file(dir.filePath(QStringLiteral("Velmo")), "kein Ordner"));
        // Blocks the second place as well, so neither the store's folder nor the one for the kept
        // file can be made.
        QVERIFY(write_file(state, "kein Ordner"));
        SettingsStore store(path, unsaved);
        store.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("30"));
        const std::optional<QString> message = store.commit();
        QVERIFY(message.has_value());
        // The end of the message names the second failure and its reason, after the first one.
        QVERIFY2(message->endsWith(QStringLiteral(" Auch in „") + unsaved +
                                   QStringLiteral("“ ließen sie sich nicht aufbewahren: der "
                                                  "Ordner „") +
                                   state + QStringLiteral("/Velmo“ lässt sich nicht anlegen.")),
                 qPrintable(*message));
        // The two blocking files and nothing else. Letter case is ignored in the sort, so "state"
        // comes before "Velmo".
        QCOMPARE(QDir(dir.path())
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                QDir::Name | QDir::IgnoreCase),
                 (QStringList{QStringLiteral("state"), QStringLiteral("Velmo")}));
    }

    // Kept entries belong to the one store that could not take them: another store's save, start
    // or failure neither removes, shows nor overwrites them, and they stay until their store
    // has them.
    void kept_entries_stay_with_their_store_data() {
        QTest::addColumn<QString>("other");
        QTest::newRow("another store saves") << QStringLiteral("saves");
        QTest::newRow("another store starts") << QStringLiteral("starts");
        QTest::newRow("both fail") << QStringLiteral("fails");
    }
    void kept_entries_stay_with_their_store() {
        QFETCH(QString, other);
        const TwoStores stores;
        QVERIFY(stores.refuse('a'));
        // The file with "30" now exists for store a; the rest of the test tries to disturb it
        // through store b.
        QVERIFY(stores.keep('a', QStringLiteral("30")));
        QVERIFY(QFileInfo::exists(stores.unsaved_path('a')));
        // Both stores have the same state folder, so this difference alone keeps their entries
        // apart.
        QVERIFY(stores.unsaved_path('a') != stores.unsaved_path('b'));

        if (other == QLatin1String("fails")) {
            QVERIFY(stores.refuse('b'));
            QVERIFY(stores.keep('b', QStringLiteral("20")));
        } else {
            // Store b finds no kept entries of its own and shows the default, not the "30" that
            // waits for store a.
            SettingsStore b = stores.open('b');
            QCOMPARE(b.kept_from_before(), std::nullopt);
            QCOMPARE(b.read_setting(optionen, QStringLiteral("pause_min"), QStringLiteral("49")),
                     QStringLiteral("49"));
            if (other == QLatin1String("saves")) {
                b.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("45"));
                // A successful save removes a kept file; this one must not remove the file of
                // store a, which is looked at below.
                QCOMPARE(b.commit(), std::nullopt);
            }
        }

        QVERIFY(stores.allow('a'));
        SettingsStore a = stores.open('a');
        QVERIFY(a.kept_from_before().has_value());
        // The message has to name the path of store a, for which the entries were kept.
        QVERIFY2(a.kept_from_before()->contains(stores.path('a')),
                 qPrintable(*a.kept_from_before()));
        QCOMPARE(a.read_setting(optionen, QStringLiteral("pause_min"), {}), QStringLiteral("30"));
        QCOMPARE(a.commit(), std::nullopt);
        QCOMPARE(qsettings_value(stores.path('a'), QStringLiteral("Pause_min")),
                 QStringLiteral("30"));
        QVERIFY(!QFileInfo::exists(stores.unsaved_path('a')));
        // Depending on the row, store b holds "45" or nothing at all, but not the entry of store
        // a.
        QVERIFY(qsettings_value(stores.path('b'), QStringLiteral("Pause_min")) !=
                QStringLiteral("30"));
        // The success of store a must leave the kept file of store b alone; its "20" comes up once
        // b is free again.
        if (other == QLatin1String("fails")) {
            QVERIFY(stores.allow('b'));
            SettingsStore b = stores.open('b');
            QCOMPARE(b.read_setting(optionen, QStringLiteral("pause_min"), {}),
                     QStringLiteral("20"));
        }
    }

    // A file in the kept file's place that Velmo cannot use is read for nothing, never removed
    // or replaced, and told of at the start; a link is not followed.
    void unusable_kept_file_left_alone_data() {
        // The problem is the part of the sentence that has to appear twice: in the message at the
        // start and in that of a failed save.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no permission")
            << QStringLiteral("no permission")
            << QStringLiteral("die vorhandene Datei lässt sich nicht lesen (keine Berechtigung)");
        QTest::newRow("a FIFO") << QStringLiteral("fifo")
                                << QStringLiteral("das ist keine gewöhnliche Datei");
        QTest::newRow("a planted link")
            << QStringLiteral("link") << QStringLiteral("an ihrer Stelle steht ein Verweis auf");
        QTest::newRow("100 MB") << QStringLiteral("large")
                                << QStringLiteral("die vorhandene Datei ist größer als 4 MB");
        QTest::newRow("another store's")
            << QStringLiteral("other") << QStringLiteral("sie hält die Einträge von „");
    }
    void unusable_kept_file_left_alone() {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        const TwoStores stores;
        const QString unsaved = stores.unsaved_path('a');
        const QByteArray name = QFile::encodeName(unsaved);
        const QString target = stores.dir.filePath(QStringLiteral("target"));
        // The form of a usable kept file: a note naming the store it belongs to, then the entries.
        // Several rows use it as it is, so what makes the file unusable is its permission, size or
        // kind and not its content.
        const QByteArray kept = "[Velmo]\nSpeicher=" + QFile::encodeName(stores.path('a')) +
                                "\n[Optionen]\nPause_min=30\n";
        QVERIFY(QDir().mkpath(QFileInfo(unsaved).path()));
        if (kind == QLatin1String("no permission")) {
            QVERIFY(write_file(unsaved, kept));
            QVERIFY(QFile::setPermissions(unsaved, QFile::WriteOwner));
            if (QFile(unsaved).open(QIODevice::ReadOnly))
                QSKIP("Root reads it all the same; CTest runs this as an ordinary user.");
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        } else if (kind == QLatin1String("link")) {
            // The target would be accepted if it stood there itself, so the row shows that the
            // link alone is the reason.
            QVERIFY(write_file(target, kept));
            // Mode 0644, so that a store which closed the file through the link to 0600 would be
            // found out.
            QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ReadGroup | QFile::ReadOther));
            QVERIFY(QFile::link(target, unsaved));
        } else if (kind == QLatin1String("large")) {
            QVERIFY(write_file(unsaved, kept));
            QVERIFY(QFile::resize(unsaved, 100 * 1024 * 1024)); // sparse: costs no disk space
        } else {
            // A readable file of the right form whose note names another store.
            QVERIFY(write_file(unsaved, "[Velmo]\nSpeicher=/anderswo/Velmo.ini\n[Optionen]\n"
                                        "Pause_min=30\n"));
        }
        struct stat before {};
        QCOMPARE(::lstat(name.constData(), &before), 0);
        const QByteArray target_before = file_bytes(target);
        // Used twice, after a save that works and after one that fails. In rows without a link the
        // target does not exist, and the comparison of its bytes finds nothing on both sides.
        const auto left_as_it_was = [&] {
            struct stat after {};
            return ::lstat(name.constData(), &after) == 0 && after.st_ino == before.st_ino &&
                   after.st_mode == before.st_mode && after.st_size == before.st_size &&
                   file_bytes(target) == target_before &&
                   (kind != QLatin1String("link") || mode_of(target) == 0644);
        };

        {
            SettingsStore store = stores.open('a');
            const std::optional<QString> told = store.kept_from_before();
            QVERIFY(told.has_value());
            QVERIFY2(told->contains(QStringLiteral("diese Datei lässt sich nicht verwenden: ") +
                                    problem),
                     qPrintable(*told));
            QCOMPARE(
                store.read_setting(optionen, QStringLiteral("pause_min"), QStringLiteral("49")),
                QStringLiteral("49"));
            // An unusable file does not stop the store itself from saving. This success must not
            // lead to the removal of that file, as it would with a kept file of the store's own.
            store.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("45"));
            QCOMPARE(store.commit(), std::nullopt);
        }
        QVERIFY(left_as_it_was());
        QCOMPARE(qsettings_value(stores.path('a'), QStringLiteral("Pause_min")),
                 QStringLiteral("45"));

        // A failing save does not put its entries there either: they are kept nowhere.
        QVERIFY(QFile::remove(stores.path('a')) &&
                QDir().rmdir(QFileInfo(stores.path('a')).path()));
        QVERIFY(stores.refuse('a'));
        SettingsStore store = stores.open('a');
        store.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("20"));
        const std::optional<QString> message = store.commit();
        QVERIFY(message.has_value());
        QVERIFY2(message->contains(QStringLiteral("die Datei dort bleibt, wie sie ist, denn ") +
                                   problem),
                 qPrintable(*message));
        // The store's folder refuses and the place of the kept file is taken, so the caller has to
        // learn that the entries exist nowhere.
        QVERIFY(store.entries_kept_nowhere());
        QVERIFY(left_as_it_was());
    }

    // Of a kept file with thousands of keys, only Velmo's own entries come back and reach the
    // store.
    void only_velmo_entries_taken_from_a_kept_file() {
        const TwoStores stores;
        const QString unsaved = stores.unsaved_path('a');
        QVERIFY(QDir().mkpath(QFileInfo(unsaved).path()));
        QByteArray kept =
            "[Velmo]\nSpeicher=" + QFile::encodeName(stores.path('a')) + "\n[Optionen]\n";
        // Keys the program does not know, enough of them to fill a message or the store if they
        // were taken over.
        for (int i = 0; i < 20000; ++i)
            kept += "Schrott" + QByteArray::number(i) + "=x\n";
        // The known name "Kalmor" stands in another section, so it must not be taken for an entry
        // either.
        kept += "Pause_min=30\n[Anderes]\nKalmor=9\n";
        QVERIFY(write_file(unsaved, kept));
        SettingsStore store = stores.open('a');
        QCOMPARE(store.read_setting(optionen, QStringLiteral("pause_min"), {}),
                 QStringLiteral("30"));
        QVERIFY2(!store.kept_from_before()->contains(QStringLiteral("Schrott")),
                 qPrintable(*store.kept_from_before()));
        QCOMPARE(store.commit(), std::nullopt);
        // The commit wrote one entry: neither the unknown keys nor the one from the other section
        // came along.
        QCOMPARE(file_bytes(stores.path('a')), QByteArray("[Optionen]\nPause_min=30\n"));
        QVERIFY(!QFileInfo::exists(unsaved));
    }

    // The one file earlier versions kept for every store: when its note names this store, its
    // entries come back and move into this store's own file; any other file there, and a link,
    // stay as they are and bring nothing; one that cannot be read whole is told of.
    void single_kept_file_of_earlier_versions_data() {
        // "taken" says whether the entries come back, "told" what the start says. They are
        // separate because a file that is too large is told of but not taken.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("told"); // a part of the start's message; empty: none
        QTest::newRow("naming this store")
            << QStringLiteral("this") << true << QStringLiteral("Pause_min „30“");
        QTest::newRow("naming another store") << QStringLiteral("other") << false << QString();
        QTest::newRow("naming no store") << QStringLiteral("unnamed") << false << QString();
        QTest::newRow("a link") << QStringLiteral("link") << false << QString();
        QTest::newRow("5 MB") << QStringLiteral("large") << false
                              << QStringLiteral("nicht-gespeichert.ini“ auf; diese Datei lässt "
                                                "sich nicht verwenden: die vorhandene Datei ist "
                                                "größer als 4 MB");
        QTest::newRow("none") << QStringLiteral("none") << false << QString();
    }
    void single_kept_file_of_earlier_versions() {
        QFETCH(QString, kind);
        QFETCH(bool, taken);
        QFETCH(QString, told);
        const TwoStores stores;
        QVERIFY(QDir().mkpath(QFileInfo(stores.path('a')).path()));
        // The name without any sign of a store, in the state folder that both stores have in
        // common.
        const QString single = stores.state() + QStringLiteral("/Velmo/nicht-gespeichert.ini");
        const QString target = stores.dir.filePath(QStringLiteral("target"));
        QVERIFY(QDir().mkpath(QFileInfo(single).path()));
        // Writes the note as comment lines with the store's path in quotation marks; that path is
        // what the file is judged by. "Schrott" is an unknown key that must not be taken over.
        const auto kept_for = [](const QString& store) {
            return "; Velmo konnte diese Einträge nicht in „" + QFile::encodeName(store) +
                   "“ speichern: der Datenträger ist voll.\n; Beim nächsten Start zeigt Velmo "
                   "sie wieder; sobald sie gespeichert sind, wird diese Datei entfernt.\n\n"
                   "[Optionen]\nPause_min=30\nSchrott=1\n";
        };
        if (kind == QLatin1String("this")) {
            QVERIFY(write_file(single, kept_for(stores.path('a'))));
        } else if (kind == QLatin1String("other")) {
            QVERIFY(write_file(single, kept_for(stores.path('b'))));
        } else if (kind == QLatin1String("unnamed")) {
            QVERIFY(write_file(single, "[Optionen]\nPause_min=30\n"));
        } else if (kind == QLatin1String("link")) {
            QVERIFY(write_file(target, kept_for(stores.path('a'))));
            QVERIFY(QFile::link(target, single));
        } else if (kind == QLatin1String("large")) {
            QVERIFY(write_file(single, kept_for(stores.path('a'))));
            // The beginning still names this store, but at 5 MB the file is above the 4 MB limit
            // and cannot be read whole.
            QVERIFY(QFile::resize(single, 5 * 1024 * 1024));
        }
        // Taken before the store is opened, as its start alone may move the file.
        const QByteArray single_before = file_bytes(single);
        const QByteArray target_before = file_bytes(target);

        {
            SettingsStore store = stores.open('a');
            QCOMPARE(
                store.read_setting(optionen, QStringLiteral("pause_min"), QStringLiteral("49")),
                taken ? QStringLiteral("30") : QStringLiteral("49"));
            const std::optional<QString> message = store.kept_from_before();
            QCOMPARE(message.has_value(), !told.isEmpty());
            if (message)
                QVERIFY2(message->contains(told), qPrintable(*message));
            if (taken) {
                QVERIFY2(!message->contains(QStringLiteral("Schrott")), qPrintable(*message));
                // Moved at once, so that a later failed save cannot leave two files behind.
                QVERIFY(!QFileInfo::exists(single));
                QCOMPARE(mode_of(stores.unsaved_path('a')), 0600);
                QCOMPARE(qsettings_value(stores.unsaved_path('a'), QStringLiteral("Pause_min")),
                         QStringLiteral("30"));
            }
            // Only Kalmor is written, so the "30" found in the store afterwards must have come
            // from the kept file.
            store.write_setting(optionen, QStringLiteral("Kalmor"), QStringLiteral("7,5"));
            QCOMPARE(store.commit(), std::nullopt);
        }
        QCOMPARE(qsettings_value(stores.path('a'), QStringLiteral("Pause_min")),
                 taken ? QStringLiteral("30") : QString());
        QVERIFY(qsettings_value(stores.path('a'), QStringLiteral("Schrott")).isEmpty());
        // No kept file is left after the save, whether entries had been moved into it or there
        // never was one.
        QVERIFY(!QFileInfo::exists(stores.unsaved_path('a')));
        if (taken || kind == QLatin1String("none")) {
            // exists() follows links and gives false for one that leads nowhere, so the link
            // itself is asked for too.
            QVERIFY(!QFileInfo::exists(single) && !QFileInfo(single).isSymLink());
        } else {
            QCOMPARE(file_bytes(single), single_before);
            QCOMPARE(QFileInfo(single).isSymLink(), kind == QLatin1String("link"));
        }
        QCOMPARE(file_bytes(target), target_before);
        // On the next start only the oversized file is told of again: it still lies there, and the
        // entries that were taken are already saved.
        QCOMPARE(stores.open('a').kept_from_before().has_value(), kind == QLatin1String("large"));
    }

    // The folder of the kept files is the user's alone: one that others may write into is
    // closed to them before anything is kept there, one of another user is not used.
    void kept_file_folder_private_data() {
        // The mode the folder has before anything is kept in it.
        QTest::addColumn<int>("mode");
        QTest::newRow("written by all") << 0777;
        QTest::newRow("written by the group") << 0770;
        QTest::newRow("private") << 0700;
    }
    void kept_file_folder_private() {
        QFETCH(int, mode);
        const TwoStores stores;
        const QString folder = QFileInfo(stores.unsaved_path('a')).path();
        QVERIFY(QDir().mkpath(folder));
        // Set with chmod because mkpath is subject to the umask, which could take away the very
        // bits the row is about.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)), 0);
        QVERIFY(stores.refuse('a'));
        QVERIFY(stores.keep('a', QStringLiteral("30")));
        // Write permission for the group and others is taken away and the rest stays: 0777 becomes
        // 0755, 0770 becomes 0750, and 0700 is left as it is.
        QCOMPARE(mode_of(folder), mode & 0755);
        QCOMPARE(mode_of(stores.unsaved_path('a')), 0600);
    }

    // The rows differ in their damage but share what the test relies on: "Pause_min=30" is
    // readable, and "kommt_h" is not an entry.
    void damaged_files_data() { add_damaged_rows(); }
    void damaged_files() {
        QFETCH(QByteArray, ini);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        QVERIFY(write_file(path, ini));
        SettingsStore store(path);
        QCOMPARE(store.read_setting(optionen, QStringLiteral("pause_min"), QStringLiteral("49")),
                 QStringLiteral("30"));
        // The row with broken lines has "kommt_h=5" behind an open quote, which makes it another
        // name, so the default is right there too.
        QCOMPARE(store.read_setting(optionen, QStringLiteral("kommt_h"), QStringLiteral("7")),
                 QStringLiteral("7"));

        // Adds an entry instead of changing one. The last check can then cut this one line out and
        // compare all the rest with the file as it was.
        store.write_setting(optionen, QStringLiteral("kommt_h"), QStringLiteral("8"));
        QCOMPARE(store.commit(), std::nullopt);
        // The damage is still in the file, so a new store has to find both entries through it.
        const SettingsStore reread(path);
        QCOMPARE(reread.read_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("49")),
                 QStringLiteral("30"));
        QCOMPARE(reread.read_setting(optionen, QStringLiteral("kommt_h"), QStringLiteral("7")),
                 QStringLiteral("8"));
        // Every other byte of the damaged file is still there.
        QCOMPARE(file_bytes(path).replace("kommt_h=8\n", ""), ini);
    }

    // Of a file far too large for settings the beginning is read; it is never replaced, since
    // what lies beyond would be lost.
    void oversized_file_left_alone() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Velmo.ini"));
        QVERIFY(write_file(path, "[Optionen]\nPause_min=30\n"));
        // One megabyte above the limit that the message names.
        const qint64 size = 65 * 1024 * 1024;
        QVERIFY(QFile::resize(path, size)); // sparse: costs no disk space
        SettingsStore store(path);
        // The entry stands in the first bytes, so reading the beginning is enough to show it.
        QCOMPARE(store.read_setting(optionen, QStringLiteral("pause_min"), QStringLiteral("49")),
                 QStringLiteral("30"));
        store.write_setting(optionen, QStringLiteral("Pause_min"), QStringLiteral("45"));
        const std::optional<QString> message = store.commit();
        QVERIFY(message.has_value());
        QVERIFY2(message->contains(QStringLiteral("größer als 64 MB")), qPrintable(*message));
        // A replaced file would hold little more than the one section; the full size shows that
        // nothing was cut off.
        QCOMPARE(QFileInfo(path).size(), size);
        // The refused "45" did not reach the file either.
        QCOMPARE(SettingsStore(path).read_setting(optionen, QStringLiteral("pause_min"), {}),
                 QStringLiteral("30"));
    }
};

// Builds main() without a GUI, so the tests also run without a display. The moc file follows
// because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store_unix.moc"
