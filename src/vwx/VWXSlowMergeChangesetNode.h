#pragma once
// The "Merge Changeset" node of a stream: the one interactive merge out of
// the stream that is being prepared or shown. Its factory reuses it for
// every merge, but hands it out only while it is free: from the moment a
// merge is loaded until a window takes the loaded merge over, it is in use.
//
// LoadMerge is the merge's server side and is defined with the merge
// operations: it begins the slow merge on the server, sends the change
// references, starts the merge state, and ends by handing what it loaded
// to KeepLoadedMerge.

#include "VCMArray.h"
#include "VCMString.h"
#include "VROChange.h"
#include "VWXNode.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CSlowMergeChangesetNode : public CNode
{
public:
  // A merge loaded for a window: the stream it goes into, the changesets'
  // references (the last one is this merge's), the changesets to merge
  // after it and the choice passed on to those merges.
  struct TLoadedMerge
  {
    unsigned int nDstStreamID = 0;
    VCM::CArray<VCM::CString> astrChangeIDs;
    VCM::CArray<VRO::TChange> aRemaining;
    bool bAutoMerge = false;
  };

  explicit CSlowMergeChangesetNode(CStreamNodeFactory* pFactory);
  ~CSlowMergeChangesetNode() override;

  bool InUse() const { return m_pLoaded != nullptr; }
  // The next merge: its destination stream and the references of its
  // changesets.
  void Update(const unsigned int& nDstStreamID, const VCM::CArray<VCM::CString>& astrChangeIDs);
  unsigned int GetDstStreamID() const { return m_nDstStreamID; }
  const VCM::CArray<VCM::CString>& GetChangeIDs() const { return m_astrChangeIDs; }
  CStreamNodeFactory* GetStreamFactory() const { return m_pStreamFactory; }

  // True when the merge of the last reference is loaded; the rollback flag
  // of the merge state is !bFirst when the node's stream is its own
  // destination, false otherwise.
  bool LoadMerge(bool bFirst, const VCM::CArray<VRO::TChange>& aRemaining, bool bAutoMerge);

  // The node is in use from here.
  void KeepLoadedMerge(std::unique_ptr<TLoadedMerge> pLoaded);
  // What a window takes over; empty when nothing is loaded. The node is
  // free again.
  std::unique_ptr<TLoadedMerge> TakeLoadedMerge();
  const TLoadedMerge* GetLoadedMerge() const { return m_pLoaded.get(); }

private:
  CStreamNodeFactory* m_pStreamFactory;
  unsigned int m_nDstStreamID;
  VCM::CArray<VCM::CString> m_astrChangeIDs;
  std::unique_ptr<TLoadedMerge> m_pLoaded;
};

} // namespace VWX
} // namespace KOLVEX
