#pragma once
// Remote object of type 17: issue actions. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROIssueAction.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueActionEnum : public CEnumBase<TIssueAction>
{
  wxDECLARE_ABSTRACT_CLASS(CIssueActionEnum);

public:
  CIssueActionEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  using CEnumBase<TIssueAction>::GetFirst;
  using CEnumBase<TIssueAction>::GetNext;
  // The records of one issue type, in the server's order.
  bool GetFirst(uint32_t nTypeID, TIssueAction& record, unsigned int& nPosition);
  bool GetNext(uint32_t nTypeID, TIssueAction& record, unsigned int& nPosition);
  // The action of that ID, counted for the test seam below.
  bool GetByID(unsigned int nID, TIssueAction& record);

  // Test seam: how many GetByID any action enumeration answered so far.
  static int GetLookupCount();

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TIssueAction& record) override;
  bool ReadRec(TIssueAction& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TIssueAction& record) override { return record.nId; }
};

} // namespace VRO
} // namespace KOLVEX
