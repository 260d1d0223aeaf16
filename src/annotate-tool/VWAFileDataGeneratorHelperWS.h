#pragma once
// The change details of the revisions of one workspace file: the edits of
// a checked-out file ("New"), the file's own revisions made here
// ("local/<n>") and the server's changesets of the file, which the
// repository source describes through the workspace's repository view, so
// a changeset reads the same (its client among it) whether the file is
// annotated in a workspace or on the server. Offline, a changeset is a
// default change.

#include "VCMStringPool.h"
#include "VDBFileRevRecord.h"
#include "VDBIterator.h"
#include "VDBWSStreamRecord.h"
#include "VRWObjectRef.h"
#include "VWAFileDataGeneratorHelperRepos.h"

#include <memory>

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
} // namespace VRM
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VRW {
class CWorkspace;
} // namespace VRW
namespace VWA {

class CFileDataGeneratorHelperWS : public CFileDataGeneratorHelperRepos
{
public:
  // The changesets are asked through the view given, else through the
  // workspace's own (a task thread gives a view of its own connection).
  CFileDataGeneratorHelperWS(VRW::TObjectRef<VRW::CWorkspace> workspace, unsigned int nFileID,
                             VRO::CReposViewProxy* pView = nullptr);
  ~CFileDataGeneratorHelperWS() override;

  TChange GetChangeInfo(unsigned int nChangeID, unsigned int nRevision, VCM::CStringPool& pool) override;

private:
  // "user@machine" of the workspace connection's server registration.
  VCM::CString LocalClient() const;

  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
  unsigned int m_nFileID;
  // The connection whose registration names the user's own edits.
  VRM::IConnectionProxyBase* m_pConnection;
  // Stream record 2: the file's own revisions are kept under its key.
  VDB::TWSStreamRecord m_tLocalStream;
  // Over the own revisions, without a transaction; none without a database.
  std::unique_ptr<VDB::CIterator<VDB::TFileRevRecord>> m_pRevisions;
};

} // namespace VWA
} // namespace KOLVEX
