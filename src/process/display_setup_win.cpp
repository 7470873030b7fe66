// SPDX-FileCopyrightText: 2026 Velmo-Entwicklerteam
// SPDX-License-Identifier: GPL-3.0-or-later

#include "process/display_setup.h"

#include <QByteArrayView>
#include <QString>
#include <string>
#include <windows.h>

namespace {

// The folder of a loaded module, with its closing backslash; empty when it is not known.
QString module_folder(HMODULE module) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(module, path.data(), DWORD(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            const QString file = QString::fromWCharArray(path.data(), int(length));
            return file.left(file.lastIndexOf(u'\\') + 1);
        }
        path.resize(path.size() * 2);
    }
}

// Why a library did not load, in the user's words for the common cases.
QString load_failure(DWORD error) {
    switch (error) {
    case ERROR_BAD_EXE_FORMAT:
        return QStringLiteral("sie ist beschädigt oder keine Bibliothek für 64-Bit-Windows");
    case ERROR_MOD_NOT_FOUND:
        return QStringLiteral("eine Bibliothek, die sie braucht, fehlt");
    case ERROR_PROC_NOT_FOUND:
        return QStringLiteral("sie passt nicht zu den übrigen Dateien im Ordner");
    default:
        return QStringLiteral("Windows-Fehler %1").arg(error);
    }
}

// What Qt asks of a platform plugin: its metadata names the interface of platform plugins and,
// among its keys, "windows". Another Qt plugin in its place (a style, an image format) loads
// just as well, and Qt would then find no platform at all.
bool is_windows_platform_plugin(HMODULE plugin) {
    struct MetaData {
        const unsigned char* data;
        size_t size;
    };
    using Query = MetaData (*)();
    // Through the generic function pointer type, as GetProcAddress's own type is another.
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void (*)()>(GetProcAddress(plugin, "qt_plugin_query_metadata_v2")));
    if (!query)
        return false;
    const MetaData meta = query();
    if (!meta.data || meta.size == 0)
        return false;
    const QByteArrayView bytes(meta.data, qsizetype(meta.size));
    return bytes.contains("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface") &&
           bytes.contains("windows");
}

QString reinstall(const QString& what) {
    return QStringLiteral("Velmo kann nicht starten: %1. Bitte installieren Sie Velmo neu.")
        .arg(what);
}

} // namespace

// Velmo's folder brings Qt with it, the platform plugin in platforms\ beside the program. A
// build started from its build tree finds Qt elsewhere, and Qt finds its plugins there itself.
QString display_problem() {
    const QString folder = module_folder(nullptr);
    if (folder.isEmpty() ||
        module_folder(GetModuleHandleW(L"Qt6Core.dll")).compare(folder, Qt::CaseInsensitive) != 0)
        return {};
    const QString plugin = folder + QStringLiteral("platforms\\qwindows.dll");
    const auto* path = reinterpret_cast<const wchar_t*>(plugin.utf16());
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
        return reinstall(QStringLiteral("die Datei „%1“ fehlt").arg(plugin));
    // Loaded as Qt would load it, its own imports included, and let go again.
    const UINT earlier_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE loaded = LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    const DWORD error = loaded ? ERROR_SUCCESS : GetLastError();
    SetErrorMode(earlier_mode);
    if (!loaded)
        return reinstall(QStringLiteral("die Datei „%1“ lässt sich nicht laden: %2")
                             .arg(plugin, load_failure(error)));
    const bool platform = is_windows_platform_plugin(loaded);
    FreeLibrary(loaded);
    if (!platform)
        return reinstall(QStringLiteral("die Datei „%1“ ist kein Plattform-Plugin von Qt für "
                                        "Windows")
                             .arg(plugin));
    return {};
}

void prepare_window_system() {}
