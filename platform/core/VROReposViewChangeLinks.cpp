// Where the merges took a submitted changeset: the tree of the changesets
// that took it in.

#include "VRORecordCodec.h"
#include "VRORemoteCall.h"
#include "VROReposView.h"

namespace KOLVEX {
namespace VRO {

bool CReposView::GetChangeLinkIntegs(uint32_t nRefNo, VDB::CChangeIntegrations& out)
{
  out.RemoveAll();
  std::vector<WIRE::TChangeIntegrationRecord> aWire;
  const uint8_t nStatus = CRemoteCall::WireStatus(
    *this, METHOD_GET_CHANGE_LINK_INTEGS, [&](WIRE::CWriter& writer) { writer.PutU32(nRefNo); },
    [&](WIRE::CReader& reader) { aWire = WIRE::CRecordCodec::GetIntegrations(reader); });
  if (nStatus != CRemoteCall::STATUS_OK)
    return true;
  CRecordCodec::FromWire(aWire, out);
  return false;
}

} // namespace VRO
} // namespace KOLVEX
