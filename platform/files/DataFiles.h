#pragma once
// Where the program's working files live.
//
// Read-only assets ("dsh.dat", "velmorazoraridoz.la") come from the data folder:
//   $VELMO_DATA_DIR when set; otherwise the build folder itself for a
//   program run from inside the build tree, else the installed folder
//   (<prefix>/share/velmorazoraridoz); when the file is missing there, the other of the two.
// Writable files ("locdata.dat") live in $XDG_DATA_HOME/VelmoRazoraridoz
//   ($XDG_DATA_HOME defaults to ~/.local/share); the folder is created when needed.

#include "platform/core/CString.h"

// Full path of the read-only asset `name` (a plain file name). The file may not exist.
CString GetAssetFilePath(const char* name);

// Full path of the writable file `name` (a plain file name), creating its folder (mode 0700)
// if needed. The file may not exist.
CString GetUserFilePath(const char* name);

// The folders themselves, without creating anything.
CString GetAssetFolder();
CString GetUserFolder();
