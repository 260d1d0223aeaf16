#pragma once
// Remote object of type 16: issue states. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROIssueState.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueStateEnum : public CEnumBase<TIssueState>
{
  wxDECLARE_ABSTRACT_CLASS(CIssueStateEnum);

public:
  CIssueStateEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

  using CEnumBase<TIssueState>::GetFirst;
  using CEnumBase<TIssueState>::GetNext;
  // The records of one issue type, in the server's order.
  bool GetFirst(uint32_t nTypeID, TIssueState& record, unsigned int& nPosition);
  bool GetNext(uint32_t nTypeID, TIssueState& record, unsigned int& nPosition);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TIssueState& record) override;
  bool ReadRec(TIssueState& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TIssueState& record) override { return record.nId; }
};

} // namespace VRO
} // namespace KOLVEX
