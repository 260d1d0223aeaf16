#pragma once
// The local folders of every workspace this computer records (all
// registrations, all repositories), read from the mapping table once, so
// that one proposal of a new workspace's folder compares against them all
// without reading the table again per candidate.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace KOLVEX {
namespace VWX {

class CRecordedWorkspaces
{
public:
  // Reads the table now; an unreadable table records nothing.
  CRecordedWorkspaces();
  // For tests and benchmarks: the folders given.
  explicit CRecordedWorkspaces(std::vector<VCM::CFilePath> aFolders);

  // No recorded workspace has exactly that folder.
  bool IsPathUnique(const VCM::CFilePath& path) const;
  // Makes the path unique: the name in place of the last item when they
  // differ, else "<last>-1", "<last>-2" ...; the name takes the same
  // suffix in the second case.
  void CheckPathIsUnique(VCM::CFilePath& path, VCM::CString& strName) const;
  // A recorded folder that is the directory, lies above it or below it,
  // compared item by item; false when none.
  bool FindOverlapping(const VCM::CFilePath& directory, VCM::CFilePath& found) const;

  // A stream folder below a base: every name one path item ("_" for
  // characters no item may hold, and for "." and ".."), so the result
  // never leaves the base.
  static VCM::CFilePath Below(const VCM::CFilePath& base, const VCM::CFilePath& folder);
  static VCM::CFilePath WithLastItem(const VCM::CFilePath& path, const VCM::CString& strItem);

private:
  static std::wstring Key(const VCM::CFilePath& path);
  void Index();

  std::vector<VCM::CFilePath> m_aFolders;
  // The folders as texts, for the many candidates of one proposal.
  std::unordered_set<std::wstring> m_setFolders;
};

} // namespace VWX
} // namespace KOLVEX
