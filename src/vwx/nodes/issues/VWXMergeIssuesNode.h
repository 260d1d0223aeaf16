#pragma once
// The issues a merge into a stream can take, as the server offers them
// for the stream, narrowed by an issue view: the repository factory's own
// issue nodes, in the server's order, with the issue lists' "Ref",
// "Description" and "Status". The merge issues wizard shows it in a
// check-box list; the repository's node factory keeps one.

#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CIssueNode;
class CReposNodeFactory;

class CMergeIssuesNode : public CNode
{
public:
  explicit CMergeIssuesNode(CReposNodeFactory* pFactory);

  // Drops the rows at once; the next refresh lists the issues offered for
  // the stream (view 0: every one).
  void SetParams(uint32_t nStreamID, uint32_t nViewID);

  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  VCM::CString GetChildListColTxt(CNodePtr child, int nColumn) override;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;

  uint32_t GetStreamID() const { return m_nStreamID; }
  uint32_t GetViewID() const { return m_nViewID; }
  // The row's issue node; null for any other row.
  static CIssueNode* AsIssue(CNodePtr node);

private:
  uint32_t m_nStreamID;
  uint32_t m_nViewID;
};

} // namespace VWX
} // namespace KOLVEX
