#pragma once
// The follow-up of an interactive merge's changeset window once the merged
// changeset was saved: the next of the changesets chosen together goes on
// without asking again, with the same choice between the automatic and the
// interactive merge; after the last one, every list that shows merge state
// is read again.

#include "VCMArray.h"
#include "VROChange.h"
#include "VWXChangesetDlgFunctor.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CChangesetDlgSlowMergeFunctor : public CChangesetDlgFunctor
{
public:
  // The factory is not owned: it outlives the windows of its repository.
  CChangesetDlgSlowMergeFunctor(CReposNodeFactory* pReposFactory, unsigned int nSrcStreamID, unsigned int nDstStreamID,
                                const VCM::CArray<VRO::TChange>& aChanges, bool bAutoMerge);

  void Implement() override;
  bool RunsOnceWindowGone() const override { return true; }

  CReposNodeFactory* GetReposFactory() const { return m_pReposFactory; }
  unsigned int GetSrcStreamID() const { return m_nSrcStreamID; }
  unsigned int GetDstStreamID() const { return m_nDstStreamID; }
  const VCM::CArray<VRO::TChange>& GetChanges() const { return m_aChanges; }
  bool GetAutoMerge() const { return m_bAutoMerge; }

private:
  CReposNodeFactory* m_pReposFactory;
  unsigned int m_nSrcStreamID;
  unsigned int m_nDstStreamID;
  // The changesets still to merge after the saved one.
  VCM::CArray<VRO::TChange> m_aChanges;
  bool m_bAutoMerge;
};

} // namespace VWX
} // namespace KOLVEX
