#pragma once
// Remote object of type 5: the server's groups. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROGroup.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CGroupEnum : public CEnumBase<TGroup>
{
  wxDECLARE_ABSTRACT_CLASS(CGroupEnum);

public:
  CGroupEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TGroup& record) override;
  bool ReadRec(TGroup& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TGroup& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
