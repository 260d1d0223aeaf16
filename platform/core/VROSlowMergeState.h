#pragma once
// Remote object of type 46: an interactive merge in progress, begun by a
// repository view. The client sends the change references (servers from
// 2009.2), starts it, and works on it in its temporary directory until the
// user submits it.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VROChange.h"
#include "VRMMsgTarget.h"
#include "VRWObjectRef.h"

#include <cstdint>
#include <string>

namespace KOLVEX {
namespace VRW {
class CWorkspace;
}
namespace VRO {

class CReposViewProxy;

class CSlowMergeState : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CSlowMergeState);

public:
  enum : uint16_t
  {
    METHOD_SET_REFERENCES = 1,
    METHOD_START = 2
  };

  CSlowMergeState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // The ID texts of the changesets the merge brings over.
  bool SetChangeReferences(const VCM::CArray<VCM::CString>& aReferences);
  // True when the server started the merge of the change from the source
  // into the destination and the temporary workspace holds it: a workspace
  // of the destination at its head, in a new folder inside tempDir, whose
  // merge changeset holds the change as its pending changeset, integrated
  // (a file changed on both sides a conflict to resolve). bRollback takes
  // the change back out of its own stream (the change applied in reverse),
  // bContinue goes on with a merge begun earlier. A change merged into its
  // own stream without bRollback brings nothing: the workspace holds no
  // pending changeset. False leaves no temporary workspace. A view that no
  // repository view proxy opened knows no workspaces of this machine: the
  // merge then starts on the server alone, refWorkspace empty.
  bool Start(const VCM::CFilePath& tempDir, unsigned int nSourceStreamID, const VCM::CString& strChangeID,
             unsigned int nDestStreamID, bool bRollback, bool bContinue);
  // Where the merge keeps its files on this machine, from its start on.
  const VCM::CFilePath& GetTempDir() const { return m_oTempDir; }
  const VCM::CArray<VCM::CString>& GetChangeReferences() const { return m_aReferences; }
  // The change the merge brings over, as the server described it at the
  // start; an empty record before.
  const TChange& GetChange() const { return m_tChange; }
  void Release();
  // Release for whoever is done with the merge and may outlive its line:
  // nothing is sent once the connection went (the server then ended the
  // merge with the session), nor when the line fails as it leaves.
  void LetGo();

  // The proxy of the view that began the merge; the temporary workspace is
  // one of its workspaces.
  void SetViewProxy(CReposViewProxy* pProxy) { m_pViewProxy = pProxy; }
  // The temporary workspace and its folder, and whether the start took
  // the change back out.
  const std::string& GetWorkspaceFolder() const { return m_strFolder; }
  bool IsRollback() const { return m_bRollback; }
  // Deletes the temporary workspace: the server's row, the folder with
  // its database.
  void RemoveWorkspace();

  // The temporary workspace from the start on; empty before and after
  // RemoveWorkspace.
  VRW::TObjectRef<VRW::CWorkspace> refWorkspace;

private:
  bool MakeWorkspace(unsigned int nSourceStreamID, const VCM::CString& strChangeID, unsigned int nDestStreamID);
  bool MergeIntoWorkspace(unsigned int nSourceStreamID, const VCM::CString& strChangeID);

  VCM::CFilePath m_oTempDir;
  VCM::CArray<VCM::CString> m_aReferences;
  TChange m_tChange;
  CReposViewProxy* m_pViewProxy = nullptr;
  std::string m_strFolder;
  bool m_bRollback = false;
};

} // namespace VRO
} // namespace KOLVEX
