#pragma once
// Remote object of type 14: issue templates. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROIssueTemplate.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueTemplateEnum : public CEnumBase<TIssueTemplate>
{
  wxDECLARE_ABSTRACT_CLASS(CIssueTemplateEnum);

public:
  CIssueTemplateEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TIssueTemplate& record) override;
  bool ReadRec(TIssueTemplate& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TIssueTemplate& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
