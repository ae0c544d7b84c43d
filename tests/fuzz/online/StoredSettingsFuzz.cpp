// libFuzzer target for the settings values the program reads: the input is the whole settings
// file, read through CAstroCalc::LoadLocations (the stored places and the selected slot) and the
// protected user-data store (login and sign-up groups). Values of any shape, a damaged file
// included, must give a sane location table and bounded texts.
//
// Build as HttpReadFuzz.cpp says, target online_settings_fuzzer. Runs in a private folder under
// $TMPDIR, removed at exit.

#include "online/UserDataStore.h"
#include "sky/AstroCalc.h"
#include "sky/SkyState.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

QTemporaryDir* g_folder = nullptr;
std::string g_file;

void WriteSettings(const std::uint8_t* data, std::size_t size)
{
    // Qt keeps a parsed file until its size or time changes: every input gets a time of its own.
    static long long s_stamp = 1000000000;
    {
        std::ofstream out(g_file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    const timespec times[2] = {{++s_stamp, 0}, {s_stamp, 0}};
    ::utimensat(AT_FDCWD, g_file.c_str(), times, 0);
}

// The store keeps a copy of every damaged file it meets; the fuzzer does not need them.
void RemoveCopies()
{
    QDir folder(g_folder->path());
    for (const QString& name : folder.entryList({QStringLiteral("*.damaged-*")}, QDir::Files))
        folder.remove(name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_folder = new QTemporaryDir();
    if (!g_folder->isValid())
        __builtin_trap();
    g_file = (g_folder->path() + QStringLiteral("/settings.conf")).toStdString();
    ::setenv("VELMO_CONFIG", g_file.c_str(), 1);
    ::setenv("XDG_DATA_HOME", g_folder->path().toLocal8Bit().constData(), 1);  // no "locdata.dat"
    std::atexit([] { delete g_folder; });
    // The store's notes about damaged files would flood the output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 16384)
        return 0;
    WriteSettings(data, size);

    CSkyState sky;
    CAstroCalc().LoadLocations(sky);
    if (sky.m_nCitySel < 0 || sky.m_nCitySel >= MAX_LOCATIONS)
        __builtin_trap();
    for (int slot = FIRST_ONLINE_SLOT; slot < MAX_LOCATIONS; ++slot)
        if (sky.m_strLocName[slot].IsEmpty())
            __builtin_trap();

    CUserDataStore store;
    CString user = "unset", password = "unset";
    store.ReadLogin(user, password);
    if (password.GetLength() > 15 || user.GetLength() > 40)
        __builtin_trap();
    CString first, last, email, country, city, signUpPassword;
    store.ReadSignUpData(first, last, email, country, city, signUpPassword);
    for (const CString* text : {&first, &last, &email, &country, &city})
        if (text->GetLength() > 40)
            __builtin_trap();
    if (signUpPassword.GetLength() > 15)
        __builtin_trap();
    RemoveCopies();
    return 0;
}
