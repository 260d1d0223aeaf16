#pragma once
// Remote object of type 11: a submit in progress, begun by a repository
// view. Without a workspace it offers the clobber of a stream folder: the
// target folder becomes identical to the source's, as one new changeset.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRMMsgTarget.h"
#include "VROIssue.h"
#include "VRWWorkspacePtr.h"
#include "VRWWorkspaceSubmitter.h"

#include <cstdint>
#include <functional>

namespace KOLVEX {
namespace VRO {

class CSubmitState : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CSubmitState);

public:
  enum : uint16_t
  {
    METHOD_CLOBBER_STREAM_FOLDER = 1
  };
  // The results of ClobberStreamFolder.
  enum : uint8_t
  {
    CLOBBER_OK = 0,
    CLOBBER_NO_PERMISSION = 4,
    CLOBBER_IDENTICAL = 5,
    // A feature's stream over its version's, while the version holds a
    // changeset after the feature's base that the feature never took.
    CLOBBER_OUT_OF_DATE = 8
  };

  CSubmitState(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // The source folder at the changeset (0: its latest state) over the
  // target folder; an empty path is the stream's root. nChangesetID is the
  // new changeset of the target on success.
  uint8_t ClobberStreamFolder(unsigned int& nChangesetID, const VCM::CString& strDescription,
                              unsigned int nSourceStreamID, unsigned int nSourceChangesetID,
                              const VCM::CFilePath& sourcePath, unsigned int nTargetStreamID,
                              const VCM::CFilePath& targetPath, bool bFlag, const VCM::CString& strDisplayText,
                              const VCM::CArray<unsigned int>& aNumbers);
  // What one seven-argument SubmitToServer was given, as a test's hook
  // sees it.
  struct TSubmitCall
  {
    VCM::CString strDescription;
    bool bHasItems = false;
    VCM::CArray<unsigned int> aItems;
    bool bHasIssues = false;
    int nIssues = 0;
    bool bHasActions = false;
    bool bHasOwners = false;
    VCM::CString strIssueText;
    VCM::CString strHours;
  };
  // The hook's answer: go on with the real submit, or answer at once; or
  // go on, and then the connection is gone: the state's Release raises
  // VRM::EServerDisconnected.
  enum THookAnswer
  {
    HOOK_GO_ON,
    HOOK_COMPLETED,
    HOOK_REFUSED,
    HOOK_GO_ON_THEN_DROP
  };
  typedef std::function<THookAnswer(const TSubmitCall&)> THook;

  // The workspace whose local changes SubmitToServer sends, and the local
  // changeset's identifier text whose items they are (empty: the items of
  // every local changeset).
  void SetWorkspace(const VRW::CWorkspacePtr& workspace, const VCM::CString& strChange = VCM::CString())
  {
    m_tWorkspace = workspace;
    m_strChange = strChange;
  }
  // Submits items of the local changeset as one changeset with the
  // description: the change items of those identifiers (null: every item).
  // False when it was made; nChangesetID, when given, receives it and
  // nStatus the server's answer (6 a file another user locks, 7 a stale
  // base, 8 a name that is not a plain path). A connection lost on the way
  // raises VRM::EServerDisconnected.
  bool SubmitToServer(const VCM::CString& strDescription, const VCM::CArray<unsigned int>* pItems,
                      bool bKeepCheckedOut = false, unsigned int* pChangesetID = nullptr, uint8_t* pStatus = nullptr);
  // The submit of the changeset window: the same, with the issues the
  // submit acts on, their actions and new owners, the issue text and the
  // hours spent (null and empty without issue tracking). The issues'
  // actions are taken with the changeset or not at all: a refused action
  // refuses the submit (true). Each issue needs its action; a null owner
  // array, or an owner of 0, leaves the issue's owner. Arrays that do not
  // pair up send nothing and answer true.
  bool SubmitToServer(const VCM::CString& strDescription, const VCM::CArray<unsigned int>* pItems,
                      VCM::CArray<TIssue>* pIssues, VCM::CArray<unsigned int>* pActions,
                      VCM::CArray<unsigned int>* pOwners, const VCM::CString& strIssueText,
                      const VCM::CString& strHours);
  // Test seam: every seven-argument SubmitToServer from now on is shown to
  // the hook first (any thread); an empty hook ends it.
  static void SetHook(THook fnHook);
  void Release();

private:
  // The server's status (0 done).
  uint8_t Submit(const VCM::CString& strDescription, const VCM::CArray<unsigned int>* pItems,
                 const VRW::CWorkspaceSubmitter::TIssueActions* pIssues, bool bKeepCheckedOut, uint32_t* pChangesetID);

  VRW::CWorkspacePtr m_tWorkspace;
  VCM::CString m_strChange;
  bool m_bDropOnRelease = false;
};

} // namespace VRO
} // namespace KOLVEX
