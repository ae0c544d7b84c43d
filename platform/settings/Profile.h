#pragma once
// The application profile: values by section and entry name, kept in an INI file.
//
// File: $VELMO_CONFIG when set, else $XDG_CONFIG_HOME/<registry key>/<application>.conf
// ($XDG_CONFIG_HOME defaults to ~/.config; key "VelmoSoftware", application "VelmoRazoraridoz").
// Section and entry names are kept as written; a read that finds no exact name takes a name
// differing only in case, as the registry would, and a write keeps the stored spelling.
// Missing or unreadable values read as the caller's default. Every write is saved to disk at
// once (unless a burst holds it), atomically (write to a temporary file, then rename); a write
// answers FALSE when the file could not be saved, and the first such failure of the session
// goes to the save-failure handler. The file and the folders the store creates are for the user
// alone (0600, 0700); an existing file loses the group's and others' rights when it is written.
// A damaged file gives the values that can be read of it and never crashes: the first time the
// store meets it, it copies it to "<file>.damaged-<YYYYmmdd-HHMMSS>" and says so in the log and
// to the damage handler, and it never writes over the file until that copy exists. A path that
// is not a regular file (a folder, a FIFO) is never opened: it reads as empty and cannot be
// written.
// All functions may be called from any thread.

#include <functional>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

// The folder name under the configuration folder (the framework's registry key).
void SetProfileRegistryKey(LPCTSTR key);
// The file's base name (the framework's application name).
void SetProfileApplicationName(LPCTSTR name);
// The file that the next call reads or writes.
CString GetProfileFilePath();

// Told once per session (and again after each installation) when a write could not be saved:
// the file and the system's reason. It runs on the writing thread, with no lock held.
using ProfileSaveFailureHandler = std::function<void(const CString& path, const CString& reason)>;
// Installs `handler` (the application shows a message box; tests a fake); empty removes it.
void SetProfileSaveFailureHandler(ProfileSaveFailureHandler handler);

// Told once for each damaged file that the store copied aside before writing over it: the file
// and the copy's name. It runs on the reading or writing thread, with no lock held.
using ProfileDamageHandler = std::function<void(const CString& path, const CString& copy)>;
// Installs `handler` (the application shows a message box; tests a fake); empty removes it.
void SetProfileDamageHandler(ProfileDamageHandler handler);

// Holds every write, from any thread, while it lives and saves them in one go when the last
// open one ends, so that a burst of writes (the first run's defaults, with the version check's
// that come meanwhile) is one save. Writes made meanwhile answer TRUE and read back at once; a
// failure of the final save goes to the save-failure handler.
class CProfileWriteBurst
{
public:
    CProfileWriteBurst();
    ~CProfileWriteBurst();
    CProfileWriteBurst(const CProfileWriteBurst&) = delete;
    CProfileWriteBurst& operator=(const CProfileWriteBurst&) = delete;
};

// The stored integer; `defaultValue` when the value is missing or not a decimal integer.
// As in the framework the result is unsigned: a stored -1 reads as 0xFFFFFFFF.
UINT GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue);
BOOL WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value);

// The stored text; `defaultValue` ("" for nullptr) when missing.
CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR defaultValue = nullptr);
// A null `value` removes the entry; a null `entry` removes the whole section.
BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value);

// On success *data is a new[] block of *bytes bytes that the caller delete[]s; on failure
// *data is nullptr and *bytes 0.
BOOL GetProfileBinary(LPCTSTR section, LPCTSTR entry, BYTE** data, UINT* bytes);
BOOL GetProfileBinary(LPCTSTR section, LPCTSTR entry, std::vector<BYTE>& data);
BOOL WriteProfileBinary(LPCTSTR section, LPCTSTR entry, const BYTE* data, UINT bytes);
