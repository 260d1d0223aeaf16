#pragma once
// Remote object of type 18: issue fields. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROIssueField.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CIssueFieldEnum : public CEnumBase<TIssueField>
{
  wxDECLARE_ABSTRACT_CLASS(CIssueFieldEnum);

public:
  CIssueFieldEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TIssueField& record) override;
  bool ReadRec(TIssueField& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TIssueField& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
