#pragma once
// Where the client keeps its own files, and making sure a directory exists.

#include "VCMString.h"

namespace KOLVEX {
namespace VCM {

// The application data directory: $HOME/.kolvex, or the password
// database's home of the user when HOME is unset or empty. False when
// neither names a home; nothing is created.
bool GetAppDataDir(CString& strDir);

// True when the directory exists afterwards. With bCreateParents missing
// parents are made too. Every directory made here gets exactly nMode, so the
// caller's umask cannot widen or narrow a private directory. A path that
// exists but is not a directory answers false.
bool EnsureDirectoryExists(const CString& strDir, bool bCreateParents, int nMode);

} // namespace VCM
} // namespace KOLVEX
