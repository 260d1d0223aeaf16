#pragma once
// Remote object of type 13: issues of one repository view, as the view's
// call selected them. The records are listed in docs/wire-format.md; the
// changes go to the server, which checks every right itself, and are taken
// here only when it reports success. Release tells the server the client
// is done with it.

#include "VCMArray.h"
#include "VCMString.h"
#include "VROEnumBase.h"
#include "VROIssue.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueEnum : public CEnumBase<TIssue>
{
  wxDECLARE_ABSTRACT_CLASS(CIssueEnum);

public:
  enum : uint16_t
  {
    METHOD_DO_ACTION = 10,
    METHOD_MODIFY_FIELD_VALUES = 11,
    METHOD_ADD_CHILDREN = 12,
    METHOD_DELETE_CHILDREN = 13
  };

  CIssueEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  // The issue of that reference among the listed ones.
  bool GetByRef(const VCM::CString& strRef, TIssue& issue);
  // Performs the action (an issue of ID 0: creates it with the type's
  // creation action). 0 done, the record then as stored (a new issue's
  // ID and reference too); 1 refused, 4 no right.
  uint8_t DoAction(TIssue& issue, uint32_t nActionID, uint32_t nEndUserID, const VCM::CString& strDescription,
                   const VCM::CString& strHours);
  // The values the record holds go over the issue's; those it does not
  // hold keep theirs. 0 done, 1 refused, 4 no right.
  uint8_t ModifyIssueFieldValues(const TIssue& issue);
  // 0 done; 4 a child of a type the parent's does not list, 5 the parent
  // itself or an ancestor of it.
  uint8_t AddIssueChildren(uint32_t nParentID, const VCM::CArray<unsigned int>& aChildIDs);
  // 0 done, 1 when one is not a child of the parent.
  uint8_t DeleteIssueChildren(uint32_t nParentID, const VCM::CArray<unsigned int>& aChildIDs);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TIssue& record) override;
  bool ReadRec(TIssue& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TIssue& record) override { return record.nId; }

private:
  uint8_t Links(uint16_t nMethod, uint32_t nParentID, const VCM::CArray<unsigned int>& aChildIDs);
  // The stored copy of a record the server changed.
  void Take(const TIssue& issue);
};

} // namespace VRO
} // namespace KOLVEX
