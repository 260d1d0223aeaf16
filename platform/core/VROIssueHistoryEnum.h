#pragma once
// Remote object of type 21: the history of the issues of one repository
// view. GetFirst asks the server for one issue's entries, oldest first,
// and GetNext walks them; the records are listed in docs/wire-format.md.
// Release tells the server the client is done with it.

#include "VCMArray.h"
#include "VCMString.h"
#include "VRMMsgTarget.h"
#include "VROIssueHistory.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueHistoryEnum : public VRM::CMsgTarget
{
  wxDECLARE_ABSTRACT_CLASS(CIssueHistoryEnum);

public:
  enum : uint16_t
  {
    METHOD_ENTRIES = 10,
    METHOD_ASSOCIATE_CHANGE = 11,
    METHOD_CHANGE_ENTRIES = 12,
    METHOD_REVIEW_ENTRIES = 13
  };

  CIssueHistoryEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // The issue's first entry; false when it has none or the server
  // refuses.
  bool GetFirst(uint32_t nIssueID, TIssueHistory& entry);
  // The first of the entries that name the changeset of that number, or
  // of the entries of the issues reviewing the held review changeset of
  // that number, issue by issue; false when there is none (number 0
  // names none) or the server refuses.
  bool GetFirstChangeIssue(uint32_t nChangeNumber, TIssueHistory& entry);
  bool GetFirstReviewIssue(uint32_t nChangeNumber, TIssueHistory& entry);
  bool GetNext(TIssueHistory& entry);
  // Names the changeset (its ID text) the entry's action belongs to. 0 done;
  // 1 an unknown entry or changeset, or an entry that names one already;
  // 4 neither the entry's operator nor holding the issues right.
  uint8_t AssociateChangeWithPerformedAction(uint32_t nHistoryID, const VCM::CString& strChangeID);
  void Release();

private:
  bool LoadFirst(uint16_t nMethod, uint32_t nNumber, TIssueHistory& entry);

  VCM::CArray<TIssueHistory> m_aEntries;
  int m_nNext = 0;
};

} // namespace VRO
} // namespace KOLVEX
