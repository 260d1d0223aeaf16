#pragma once
// Remote object of type 4: the server's users. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROUser.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CUserEnum : public CEnumBase<TUser>
{
  wxDECLARE_ABSTRACT_CLASS(CUserEnum);

public:
  CUserEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TUser& record) override;
  bool ReadRec(TUser& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TUser& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
