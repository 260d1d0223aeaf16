#pragma once
// The issues of one repository that the last search found, as the rows of
// the search dialog's list. The search runs away from the GUI thread and
// hands its records over; the node turns them into the repository's issue
// nodes, in the server's order. One per repository, which the repository
// node factory makes and owns: every search dialog of it shows this node.

#include "VCMArray.h"
#include "VCMString.h"
#include "VROIssue.h"
#include "VWXKeyedSort.h"
#include "VWXNode.h"

#include <vector>

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CIssueFindResultNode : public CNode, public IKeyedSort
{
public:
  static const int N_COL_REF = 0;
  static const int N_COL_DISPLAY = 1;
  static const int N_COL_STATE = 2;
  static const int N_COL_OWNER = 3;
  static const int N_COL_MAPPING = 4;

  explicit CIssueFindResultNode(CReposNodeFactory* pFactory);
  ~CIssueFindResultNode() override;

  // What the next search asks; the types array is copied (empty: every
  // type).
  void SetParams(const VCM::CString& strText, bool bMatchCase, const VCM::CArray<unsigned int>& aIssueTypes);
  const VCM::CString& GetFindText() const { return m_strFindText; }
  bool GetMatchCase() const { return m_bMatchCase; }
  const VCM::CArray<unsigned int>& GetIssueTypes() const { return m_aIssueTypeIDs; }

  // The matches of a search, in the server's order, listed from the next
  // refresh on; bOffline when the server could not be asked, which lists
  // none and flags the node offline.
  void SetFound(std::vector<VRO::TIssue> aFound, bool bOffline);

  // Reference: by issue type, then by issue ID; other columns by text.
  int Sort(CNodePtr a, CNodePtr b, char nColumn) override;
  bool GetSortKey(CNodePtr child, char nColumn, uint64_t& nKey) const override;
  int GetListColCount() const override;
  VCM::CString GetListColHeader(int nColumn) const override;
  // The matches go too: a later refresh lists nothing until a search.
  void Empty() override;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;

private:
  CReposNodeFactory* GetReposFactory() const;

  VCM::CString m_strFindText;
  bool m_bMatchCase = false;
  VCM::CArray<unsigned int> m_aIssueTypeIDs;
  std::vector<VRO::TIssue> m_aFound;
  bool m_bFoundOffline = false;
};

} // namespace VWX
} // namespace KOLVEX
