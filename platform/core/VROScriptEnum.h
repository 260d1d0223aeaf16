#pragma once
// Remote object of type 30: server scripts. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROScript.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CScriptEnum : public CEnumBase<TScript>
{
  wxDECLARE_ABSTRACT_CLASS(CScriptEnum);

public:
  CScriptEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TScript& record) override;
  bool ReadRec(TScript& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TScript& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
