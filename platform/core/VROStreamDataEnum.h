#pragma once
// Remote object of type 49: project items (stream data). The repository
// view hands one out for a single item by ID; the records are listed in
// docs/wire-format.md.

#include "VROEnumBase.h"
#include "VROStreamData.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CStreamDataEnum : public CEnumBase<TStreamData>
{
  wxDECLARE_ABSTRACT_CLASS(CStreamDataEnum);

public:
  CStreamDataEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TStreamData& record) override;
  bool ReadRec(TStreamData& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TStreamData& record) override { return record.nId; }
};

} // namespace VRO
} // namespace KOLVEX
