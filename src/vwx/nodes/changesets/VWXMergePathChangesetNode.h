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

  CMergePathChangesetNode(CStreamNodeFactory* pFactory, const VRO::TMergePath& mergePath, const VRO::TChange& change,
                          VDB::TMergePathChangeState nState);

  const VRO::TMergePath& GetMergePath() const { return m_tMergePath; }
  VDB::TMergePathChangeState GetState() const { return m_nState; }
  // The windows showing the node redraw it when the state changed.
  void SetState(VDB::TMergePathChangeState nState);
  // A stream's path for the columns; empty offline.
  VCM::CString GetStreamName(unsigned int nStreamID) const;

  VCM::CString GetTitle() const override;
  VCM::CString GetListColTxt(int nColumn) override;
  VCM::CString GetTreeTxt() const override;
  EImageId GetTreeImage(bool bState) const override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  int GetListColFormat(int nColumn) const override;
  bool DoRefreshEx(VCM::CArray<CNodePtr>& aChildren) override;

private:
  CStreamNodeFactory* GetStreamFactory() const;

  VRO::TMergePath m_tMergePath;
  VDB::TMergePathChangeState m_nState;
};

} // namespace VWX
} // namespace KOLVEX
