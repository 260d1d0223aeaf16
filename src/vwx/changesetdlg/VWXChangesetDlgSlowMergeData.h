#pragma once
// The data behind the changeset window of an interactive merge of changes
// from one stream into another: the resolve data over the merge's
// workspace, with the two streams' records. Only what labels the diff and
// merge windows, the accept commands and the stream whose lists the save
// refreshes differ from resolving a pending changeset.

#include "VROStream.h"
#include "VWXChangesetDlgResolveData.h"

namespace KOLVEX {
namespace VWX {

class CChangesetDlgSlowMergeData : public CChangesetDlgResolveData
{
public:
  // The state may be null (a read-only window); it is owned from here on.
  CChangesetDlgSlowMergeData(const VRO::TChange& change, CMappingNodeFactory* pFactory, VRO::CIntegState* pState,
                             const VRO::TStream& source, const VRO::TStream& destination);
  ~CChangesetDlgSlowMergeData() override;

  void GetMenuAcceptTexts(VCM::CString& strLeft, VCM::CString& strRight) override;
  // The merge window's left side is the source stream's, its right side
  // the destination's.
  VCM::CString GetMergeLeftTitle(const VRO::TChangeItem& item) const override;
  VCM::CString GetMergeRightTitle(const VRO::TChangeItem& item) const override;
  unsigned int GetDstStreamID() const override { return m_tDestination.nID; }
  // The merge's temporary workspace is removed when its window closes.
  bool WorkspaceGoesWithWindow() const override { return true; }
  // The merge's versions come over the slow merge object's own connection,
  // which no clone can stand in for, and it holds its conflicts alone.
  bool PreparesOnWorker() const override { return false; }
  const VRO::TStream& GetSource() const { return m_tSource; }
  const VRO::TStream& GetDestination() const { return m_tDestination; }
  CDiffHeaders GetDiffHeaders(const VRO::TChangeItem& item) const override;

  // The headers of an item merged from one stream into the other: the
  // title and the destination's side name the file as the item stands
  // after a move, the source's side as it stood.
  static CDiffHeaders MakeHeaders(const VRO::TChangeItem& item, const VRO::TStream& source,
                                  const VRO::TStream& destination);

private:
  VRO::TStream m_tSource;
  VRO::TStream m_tDestination;
};

} // namespace VWX
} // namespace KOLVEX
