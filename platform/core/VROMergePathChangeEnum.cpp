#include "VROMergePathChangeEnum.h"

#include "VRORemoteCall.h"

#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CMergePathChangeEnum, CChangeEnum);

CMergePathChangeEnum::CMergePathChangeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : CChangeEnum(pProxy, nHandle)
{
}

unsigned char CMergePathChangeEnum::Move(uint16_t nMethod, const TMergePathChange& change)
{
  WIRE::TMergePathChangeRecord wire;
  wire.refNo = change.nRefNo;
  wire.sourceStreamId = change.nSrcStreamID;
  wire.destStreamId = change.nDstStreamID;
  wire.state = change.nState;
  return CRemoteCall::WireStatus(
      *this, nMethod, [&](WIRE::CWriter& writer) { WIRE::CRecordCodec::Put(writer, wire); }, nullptr);
}

} // namespace VRO
} // namespace KOLVEX
