#pragma once
// Remote object of type 24: the server's event log. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROEvent.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CEventEnum : public CEnumBase<TEvent>
{
  wxDECLARE_ABSTRACT_CLASS(CEventEnum);

public:
  CEventEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TEvent& record) override;
  bool ReadRec(TEvent& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TEvent& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
