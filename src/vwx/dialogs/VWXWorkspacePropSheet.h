#pragma once
// The "New '%s' Workspace" sheet that creates a workspace of a repository
// for a stream and a local folder, and the sheet of an existing workspace,
// which so far offers its stream. The folder and options pages come with
// the workspaces; until then a new workspace's sheet holds one empty page.

#include "VCMFilePath.h"
#include "VRWObjectRef.h"
#include "VRWWorkspace.h"
#include "VWXPropertySheetBase.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CWorkspaceStreamPage;

class CWorkspacePropSheet : public CPropertySheetBase
{
public:
  // Stream 0: none chosen yet; an empty path: no folder chosen yet.
  CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nStreamID,
                      const VCM::CFilePath& localPath);

  // The sheet of an existing workspace: its stream page offers the
  // repository's streams, the workspace's own chosen.
  CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory, VRW::TObjectRef<VRW::CWorkspace> workspace);

  // The sheet only chooses; a switch its caller starts afterwards.
  void DisableAutoRebase() { m_bAutoRebase = false; }
  bool IsAutoRebase() const { return m_bAutoRebase; }
  // Takes the chosen stream; false keeps the sheet open while none is.
  bool OnOk() override;

  CReposNodeFactory* GetReposFactory() const { return m_pFactory; }
  unsigned int GetStreamID() const { return m_nStreamID; }
  const VCM::CFilePath& GetLocalPath() const { return m_tLocalPath; }

private:
  CReposNodeFactory* m_pFactory;
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
  unsigned int m_nStreamID;
  CWorkspaceStreamPage* m_pStreamPage = nullptr;
  bool m_bAutoRebase = true;
  VCM::CFilePath m_tLocalPath;
};

} // namespace VWX
} // namespace KOLVEX
