#pragma once
// Where the client keeps its own files, and making sure a directory exists.

#include "VCMString.h"

#include <string>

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

// The home directory as a path without trailing '/': $HOME, else the
// password database's home; empty when neither names one.
std::string GetHomeDir();

// Removes the folder, with its contents when bContents is true (else only
// an empty one). Never follows a symbolic link: a link met, the folder's
// own path included, is removed and its target kept. bQuiet is kept for
// callers that report failures themselves. True when nothing of the folder
// is left (also when there was none).
bool DeleteFolder(const CString& strDir, bool bContents, bool bQuiet);
// Removes the empty parents of the path one after the other, upwards,
// stopping at the first that is not empty, and always before "/", the
// home directory and any folder that holds the home directory.
void DeleteEmptyParentFolders(const CString& strPath);

} // namespace VCM
} // namespace KOLVEX
