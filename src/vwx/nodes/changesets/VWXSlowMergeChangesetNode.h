#pragma once
// The "Merge Changeset" node of a stream: the one interactive merge out of
// the stream that is being prepared or shown. Its factory reuses it for
// every merge, but hands it out only while it is free: from the moment a
// merge is loaded until a window takes the loaded merge over, it is in use.
//
// LoadMerge is the merge's server side and is defined with the merge
// operations: it begins the slow merge on the server, sends the change
// references, starts the merge state, and ends by handing what it loaded
// to KeepLoadedMerge. It may run on a worker thread; the node's own state
// changes on the GUI thread only.

#include "VCMArray.h"
#include "VCMString.h"
#include "VROChange.h"
#include "VROSlowMergeState.h"
#include "VROStream.h"
#include "VRWObjectInvokeRef.h"
#include "VWXNode.h"

#include <atomic>
#include <memory>

namespace KOLVEX {
namespace VWX {

class CChangesetDlgSlowMergeData;
class CStreamNodeFactory;

class CSlowMergeChangesetNode : public CNode
{
public:
  // A merge loaded for a window: the stream it goes into, the changesets'
  // references (the last one is this merge's), the changesets to merge
  // after it, the choice passed on to those merges, and the server's merge
  // state, which is let go with the loaded merge unless taken out first.
  struct TLoadedMerge
  {
    TLoadedMerge();
    TLoadedMerge(const TLoadedMerge&) = delete;
    TLoadedMerge& operator=(const TLoadedMerge&) = delete;
    ~TLoadedMerge();

    unsigned int nDstStreamID = 0;
    VCM::CArray<VCM::CString> astrChangeIDs;
    VCM::CArray<VRO::TChange> aRemaining;
    bool bAutoMerge = false;
    // The destination's record; only its ID is known when the stream list
    // lacked it.
    VRO::TStream tDstStream;
    VRW::TObjectInvokeRef<VRO::CSlowMergeState> tState;
    // The changeset window's data over the merge's temporary workspace,
    // with its save callback; null for a merge the server began alone,
    // which has no workspace here.
    std::unique_ptr<CChangesetDlgSlowMergeData> pData;
  };

  explicit CSlowMergeChangesetNode(CStreamNodeFactory* pFactory);
  ~CSlowMergeChangesetNode() override;

  // The changeset window of the loaded merge.
  int32_t GetDisplayWndType() override;
  // Takes the loaded merge over into a new window: the changeset window
  // over its data, where it has some; otherwise, and for a node with
  // nothing loaded, the panel of its references.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;

  // Also while a merge handed the node is still loading.
  bool InUse() const { return m_bLoading.load() || m_pLoaded != nullptr; }
  // The node is in use from here until LoadMerge ends: for a merge that
  // takes the node on the GUI thread and loads it on another.
  void MarkLoading() { m_bLoading = true; }
  // The next merge: its destination stream and the references of its
  // changesets.
  void Update(const unsigned int& nDstStreamID, const VCM::CArray<VCM::CString>& astrChangeIDs);
  unsigned int GetDstStreamID() const { return m_nDstStreamID; }
  const VCM::CArray<VCM::CString>& GetChangeIDs() const { return m_astrChangeIDs; }
  CStreamNodeFactory* GetStreamFactory() const { return m_pStreamFactory; }

  // True when the merge of the last reference is loaded. bContinue is set
  // for the merges that go on with changesets chosen together with an
  // earlier one; the server is told so. The rollback flag of the merge
  // state is !bContinue when the node's stream is its own destination,
  // false otherwise. A failure lets the server's merge state go and leaves
  // the node free. Any thread.
  bool LoadMerge(bool bContinue, const VCM::CArray<VRO::TChange>& aRemaining, bool bAutoMerge);

  // The node is in use from here.
  void KeepLoadedMerge(std::unique_ptr<TLoadedMerge> pLoaded);
  // What a window takes over; empty when nothing is loaded. The node is
  // free again.
  std::unique_ptr<TLoadedMerge> TakeLoadedMerge();
  const TLoadedMerge* GetLoadedMerge() const { return m_pLoaded.get(); }

private:
  // The window's data and save callback for a loaded merge; GUI thread.
  void PrepareData(TLoadedMerge& tMerge);

  CStreamNodeFactory* m_pStreamFactory;
  unsigned int m_nDstStreamID;
  VCM::CArray<VCM::CString> m_astrChangeIDs;
  std::unique_ptr<TLoadedMerge> m_pLoaded;
  std::atomic<bool> m_bLoading;
};

} // namespace VWX
} // namespace KOLVEX
