#pragma once
// Remote object of type 11: a submit in progress, begun by a repository
// view. Without a workspace it offers the clobber of a stream folder: the
// target folder becomes identical to the source's, as one new changeset.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VRMMsgTarget.h"
#include "VRWWorkspacePtr.h"

#include <cstdint>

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
  // The workspace whose local changes SubmitToServer sends.
  void SetWorkspace(const VRW::CWorkspacePtr& workspace) { m_tWorkspace = workspace; }
  // Submits the items of the workspace's local changesets (their file IDs;
  // null: every item) as one changeset with the description. False when
  // it was made; nChangesetID, when given, receives it and nStatus the
  // server's answer (6 a file another user locks, 7 a stale base, 8 a
  // name that is not a plain path).
  bool SubmitToServer(const VCM::CString& strDescription, const VCM::CArray<unsigned int>* pItems,
                      bool bKeepCheckedOut = false, unsigned int* pChangesetID = nullptr, uint8_t* pStatus = nullptr);
  void Release();

private:
  VRW::CWorkspacePtr m_tWorkspace;
};

} // namespace VRO
} // namespace KOLVEX
