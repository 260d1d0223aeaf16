#pragma once
// Remote object of type 26: policy sets. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROPolicySet.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CPolicySetEnum : public CEnumBase<TPolicySet>
{
  wxDECLARE_ABSTRACT_CLASS(CPolicySetEnum);

public:
  CPolicySetEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TPolicySet& record) override;
  bool ReadRec(TPolicySet& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TPolicySet& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
