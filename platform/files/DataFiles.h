#pragma once
// Where the program's working files live.
//
// Read-only assets ("dsh.dat", "velmorazoraridoz.la") are looked for, first to last, in:
//   $VELMO_DATA_DIR alone, when it is set;
//   the build folder, for a program run from inside the build tree;
//   <the program's folder>/../share/velmorazoraridoz: an installed copy finds its data wherever
//   its prefix is, staged or moved;
//   velmorazoraridoz under $XDG_DATA_HOME (default ~/.local/share), then under each folder of
//   $XDG_DATA_DIRS (default /usr/local/share:/usr/share).
// An installed copy never reads the build folder.
// Writable files ("locdata.dat") live in $XDG_DATA_HOME/VelmoRazoraridoz
//   ($XDG_DATA_HOME defaults to ~/.local/share); the folder is created when needed.

#include <vector>

#include "platform/core/CString.h"

// The folders searched for read-only assets, first to last.
std::vector<CString> GetAssetSearchFolders();

// Full path of the read-only asset `name` (a plain file name) in the first folder that holds
// it; when none does, its path in the first folder.
CString GetAssetFilePath(const char* name);

// As GetAssetFilePath; when no folder holds the file, the first call for `name` says so on
// standard error with the folders searched and `without`, what the program does without it.
CString FindAssetFile(const char* name, const char* without);

// Full path of the writable file `name` (a plain file name), creating its folder (mode 0700)
// if needed. The file may not exist.
CString GetUserFilePath(const char* name);

// The folder of the writable files, without creating anything.
CString GetUserFolder();
