#pragma once
// The per-process temporary directory: a private directory made under a
// prefix with a name from the time of day, and its removal at exit. A
// process ended by a signal cannot remove its own, so each directory names
// its process in an owner file, and the next process to make one removes
// those whose process has gone. The clock, the prefix and the removal call
// are replaceable so that name choice and removal failures can be tested.

#include "VCMRemoveTree.h"

#include <wx/string.h>

#include <ctime>

namespace KOLVEX {
namespace VWX {

class CTempDirectory
{
public:
  typedef time_t (*TClock)();
  // Removes one file, link or empty directory; 0 on success, as unlink and
  // rmdir answer.
  typedef VCM::TRemoveCall TRemoveCall;

  // The candidate name for n: "<prefix>Kolvex-<n in lower-case hex>".
  static wxString CandidateName(const wxString& strPrefix, unsigned long n);

  // The file in the directory that holds its process's ID.
  static const char* const OWNER_FILE;

  // Makes the directory, trying n = seconds mod 3600 and then n + 1 while
  // the name is taken, after removing the stale ones under the prefix. The
  // new directory must be a real directory owned by this user with no
  // group or other bits; it gets the owner file. On failure logs "Failed to
  // create temporary directory %s" and answers false.
  static bool Create(wxString& strPath);

  // Removes each directory under the prefix that bears a candidate name,
  // is a private directory of this user (not a link) and holds nothing
  // but an owner file of this user naming a process that no longer runs.
  // Anything else is left as it is: a directory still in use, one with
  // files in it, one of another user or another program.
  static void RemoveStale();

  // Removes everything inside the directory without following links, then
  // the directory. Each top-level entry that cannot be removed is logged
  // with "Failed to remove temporary file %s" and its name, the directory
  // with "Failed to remove directory %s"; removal goes on either way.
  static void Remove(const wxString& strDir);

  // Null restores the defaults ("/tmp/", the system clock, unlink/rmdir).
  static void SetPrefix(const wxString& strPrefix);
  static void SetClock(TClock pfnClock);
  static void SetRemoveCall(TRemoveCall pfnRemove);

private:
  static bool RemoveTree(const wxString& strPath);
};

} // namespace VWX
} // namespace KOLVEX
