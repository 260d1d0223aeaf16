#pragma once
// Remote object of type 15: issue types. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROIssueType.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueTypeEnum : public CEnumBase<TIssueType>
{
  wxDECLARE_ABSTRACT_CLASS(CIssueTypeEnum);

public:
  CIssueTypeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TIssueType& record) override;
  bool ReadRec(TIssueType& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TIssueType& record) override { return record.nId; }
};

} // namespace VRO
} // namespace KOLVEX
