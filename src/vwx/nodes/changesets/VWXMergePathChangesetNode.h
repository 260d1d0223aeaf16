#pragma once
// A changeset on one merge rule out of a stream: it keeps the rule, the
// changeset and where the changeset stands on the rule. Its row shows both
// streams and the changeset; its own list the changeset's items.

#include "VDBMergePathChangeState.h"
#include "VROMergePath.h"
#include "VWXChangeRecordNode.h"

namespace KOLVEX {
namespace VWX {

class CStreamNodeFactory;

class CMergePathChangesetNode : public CChangeRecordNode
{
public:
  // The columns of the change-state lists.
  static const int N_SRCSTREAM_COL = 0;
  static const int N_DSTSTREAM_COL = 1;
  static const int N_REFNO_COL = 2;
  static const int N_DESC_COL = 3;
  static const int N_CLIENT_COL = 4;
  static const int N_DATE_COL = 5;

  enum : unsigned int
  {
    ID_OPEN = 20164,
    ID_MERGE_FIRST_PENDING = 20177,
    ID_MERGE = 20193,
    ID_MOVE_TO_EXCLUDED = 20195,
    ID_MOVE_TO_UNMERGED = 20196,
    ID_MOVE_TO_PENDING = 20197,
    ID_MOVE_TO_IN_PROGRESS = 20198
  };

  CMergePathChangesetNode(CStreamNodeFactory* pFactory, const VRO::TMergePath& mergePath, const VRO::TChange& change,
                          VDB::TMergePathChangeState nState);

  const VRO::TMergePath& GetMergePath() const { return m_tMergePath; }
  VDB::TMergePathChangeState GetState() const { return m_nState; }
  // The windows showing the node redraw it when the state changed.
  void SetState(VDB::TMergePathChangeState nState);
  // A stream's path for the columns; empty offline.
  VCM::CString GetStreamName(unsigned int nStreamID) const;

  // Merges the rule changesets among the rows, in their order, along this
  // node's rule; the user is asked how.
  void MergeChanges(const VCM::CArray<CNodePtr>& aRows);
  // Moves the rule changesets among the rows to the state on the server; a
  // row the server refuses keeps its state and is named in the log pane.
  // The rule's lists are read again after.
  void UpdateChangeStates(const VCM::CArray<CNodePtr>& aRows, VDB::TMergePathChangeState nState);

  // The changeset's interactive merge into the rule's destination; the
  // plain changeset while the stream's interactive merge is in use.
  int32_t GetDisplayWndType() override;
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
  VCM::CString GetTitle() const override;
  VCM::CString GetListColTxt(int nColumn) override;
  VCM::CString GetTreeTxt() const override;
  EImageId GetTreeImage(bool bState) const override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  int GetListColFormat(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeActivateItem(CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;

private:
  void Open(CPerspectivePtr perspective);

  CStreamNodeFactory* GetStreamFactory() const;

  VRO::TMergePath m_tMergePath;
  VDB::TMergePathChangeState m_nState;
};

} // namespace VWX
} // namespace KOLVEX
