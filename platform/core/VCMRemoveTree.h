#pragma once
// Removing what lies below a directory without ever following a link: a
// link is removed as the entry it is, so nothing outside the directory is
// reached. The process's temporary directory and the changeset windows'
// directories share this one walk.

#include <string>
#include <vector>

namespace KOLVEX {
namespace VCM {

// Removes one file, link or empty directory; 0 on success, as unlink and
// rmdir answer.
typedef int (*TRemoveCall)(const char* pszPath, bool bDirectory);

// The system's unlink and rmdir.
int SystemRemove(const char* pszPath, bool bDirectory);

// Entry names of a directory, hidden ones included, "." and ".." left out;
// empty when it cannot be read.
std::vector<std::string> ListDirEntries(const std::string& strDir);

// Removes the path: a file or link itself, a directory with everything
// below it first. True when all of it went.
bool RemoveTree(const std::string& strPath, TRemoveCall pfnRemove);

} // namespace VCM
} // namespace KOLVEX
