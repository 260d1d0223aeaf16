#pragma once
// Remote object of type 19: issue forms. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROIssueForm.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueFormEnum : public CEnumBase<TIssueForm>
{
  wxDECLARE_ABSTRACT_CLASS(CIssueFormEnum);

public:
  CIssueFormEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  using CEnumBase<TIssueForm>::GetFirst;
  using CEnumBase<TIssueForm>::GetNext;
  // The forms of one issue type, in the server's order.
  bool GetFirst(uint32_t nTypeID, TIssueForm& record, unsigned int& nPosition);
  bool GetNext(uint32_t nTypeID, TIssueForm& record, unsigned int& nPosition);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TIssueForm& record) override;
  bool ReadRec(TIssueForm& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TIssueForm& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
