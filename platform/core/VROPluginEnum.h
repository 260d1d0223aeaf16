#pragma once
// Remote object of type 51: the server's plug-ins. The server creates it on request and
// addresses it by its handle; the records are listed in docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROPluginDetails.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CPluginEnum : public CEnumBase<TPluginDetails>
{
  wxDECLARE_ABSTRACT_CLASS(CPluginEnum);

public:
  CPluginEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TPluginDetails& record) override;
  bool ReadRec(TPluginDetails& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TPluginDetails& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
