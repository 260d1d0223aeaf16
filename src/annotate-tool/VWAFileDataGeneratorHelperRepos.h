#pragma once
// The change details of a repository's submitted changesets, for annotating
// a file on the server: one request per changeset asked for, through the
// repository's live view. Offline, for change ID 0 (nothing on the server)
// and for an answer about another changeset, a default change.

#include "VWAFileDataGeneratorHelper.h"

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VWA {

class CFileDataGeneratorHelperRepos : public IFileDataGeneratorHelper
{
public:
  // The view stays the caller's and must outlive the source.
  explicit CFileDataGeneratorHelperRepos(VRO::CReposViewProxy* pView);
  ~CFileDataGeneratorHelperRepos() override;

  // The revision number is not used: a changeset names itself.
  TChange GetChangeInfo(unsigned int nChangeID, unsigned int nRevision, VCM::CStringPool& pool) override;

private:
  VRO::CReposViewProxy* m_pView;
};

} // namespace VWA
} // namespace KOLVEX
