#pragma once
// What a workspace operation on many files asks before each write at a
// path below the workspace, and how it tells the user that one failed.
// Paths come from server records, the workspace database and the local
// disk: an item that breaks the path rules, or a folder whose real path
// leads out of the workspace's maps, is refused before anything is
// written.

#include "VCMFilePath.h"
#include "VCMString.h"

#include <wx/string.h>

namespace KOLVEX {
namespace VRW {
class CWorkspace;
} // namespace VRW
namespace VWX {

class CWorkspaceFileOp
{
public:
  explicit CWorkspaceFileOp(VRW::CWorkspace& workspace);

  // Whether something may be written at the path; strLocal receives the
  // local path the messages name (the path itself when it cannot have
  // one). An operation's paths come folder by folder, so the answer of the
  // last folder is kept.
  bool CheckTarget(const VCM::CFilePath& path, VCM::CString& strLocal);
  // The same answer without the local path, for an operation that names
  // it only when something goes wrong (LocalText then).
  bool CheckTarget(const VCM::CFilePath& path);
  // The local path the messages name for the path.
  VCM::CString LocalText(const VCM::CFilePath& path) const;

private:
  static bool HasSafeItems(const VCM::CFilePath& path);

  VRW::CWorkspace& m_workspace;
  VCM::CFilePath m_tFolder;
  bool m_bFolderKnown = false;
  bool m_bFolderInside = false;
};

// A warning row in the main frame's log pane.
void WarnOfFileOp(const wxString& strText);

} // namespace VWX
} // namespace KOLVEX
