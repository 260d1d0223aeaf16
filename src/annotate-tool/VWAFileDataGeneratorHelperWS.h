#pragma once
// The change details of the revisions of one workspace file: the edits of
// a checked-out file ("New"), the workspace's local revisions
// ("local/<n>") and the server's changesets of the file, which the
// repository source describes through the workspace's repository view, so
// a changeset reads the same (its client among it) whether the file is
// annotated in a workspace or on the server. Offline, a changeset is a
// default change.

#include "VCMStringPool.h"
#include "VRWObjectRef.h"
#include "VWAFileDataGeneratorHelperRepos.h"

namespace KOLVEX {
namespace VRW {
class CWorkspace;
} // namespace VRW
namespace VWA {

class CFileDataGeneratorHelperWS : public CFileDataGeneratorHelperRepos
{
public:
  CFileDataGeneratorHelperWS(VRW::TObjectRef<VRW::CWorkspace> workspace, unsigned int nFileID);
  ~CFileDataGeneratorHelperWS() override;

  TChange GetChangeInfo(unsigned int nChangeID, unsigned int nRevision, VCM::CStringPool& pool) override;

private:
  VCM::CString LocalClient() const;

  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
  unsigned int m_nFileID;
};

} // namespace VWA
} // namespace KOLVEX
