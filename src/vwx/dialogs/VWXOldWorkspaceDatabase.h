#pragma once
// The files of a workspace database found where a new workspace is to
// keep its own. They are set aside (renamed in their folder) before the
// new workspace is added, put back when the add fails, and removed only
// once it succeeded, so a refused workspace costs the old one nothing.

#include "VCMString.h"

#include <functional>
#include <vector>

namespace KOLVEX {
namespace VWX {

class COldWorkspaceDatabase
{
public:
  // Renames a file; false when it could not. Tests put a failing one in.
  typedef std::function<bool(const wxString& strFrom, const wxString& strTo)> TRename;

  // The database path without its suffix: its five files.
  explicit COldWorkspaceDatabase(const VCM::CString& strDBPath);

  const std::vector<wxString>& GetFiles() const { return m_aFiles; }
  bool Exists() const;
  // Every file that exists renamed aside; on a failure those already set
  // aside are put back and the failed file is named.
  bool SetAside(wxString& strFailed);
  void PutBack();
  // The files set aside are removed.
  void Remove();

  // The seam every instance uses; an empty one restores wxRenameFile.
  static void SetRenameForTests(const TRename& fnRename);
  static wxString AsideName(const wxString& strFile);

private:
  std::vector<wxString> m_aFiles;
  std::vector<wxString> m_aAside;
};

} // namespace VWX
} // namespace KOLVEX
