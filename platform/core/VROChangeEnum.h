#pragma once
// Remote object of type 7: changesets. A repository view hands one out for
// the submitted changesets of a stream, newest first; the records are
// listed in docs/wire-format.md.

#include "VROChange.h"
#include "VROEnumBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

class CChangeEnum : public CEnumBase<TChange>
{
  wxDECLARE_ABSTRACT_CLASS(CChangeEnum);

public:
  CChangeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle);

protected:
  bool WriteRec(VCM::CBuffer& buffer, const TChange& record) override;
  bool ReadRec(TChange& record, VCM::CBuffer& buffer) override;
  unsigned int GetRecID(const TChange& record) override { return record.nID; }
};

} // namespace VRO
} // namespace KOLVEX
