/*
 * Fills a changeset list from rows that arrive inside another call's reply, and sends the calls
 * that move one changeset between states. ReadRows decodes the counted records and stops there;
 * TakeRows builds on it and accepts only a buffer that is then used up. A failure in either leaves
 * the list as Reset leaves it.
 */
#include "VROMergePathChangeEnum.h"

#include "VRORemoteCall.h"

#include "KVXBaseException.h"

#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CMergePathChangeEnum, CChangeEnum);

CMergePathChangeEnum::CMergePathChangeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : CChangeEnum(pProxy, nHandle)
{
}

bool CMergePathChangeEnum::TakeRows(VCM::CBuffer& reply)
{
  if (!ReadRows(reply))
    return false;
  if (reply.GetUnreadSize() != 0)
  {
    Reset();
    return false;
  }
  return true;
}

bool CMergePathChangeEnum::ReadRows(VCM::CBuffer& reply)
{
  Reset();
  try
  {
    if (reply.GetUnreadSize() < 4)
      return false;
    uint32_t nCount = 0;
    reply.Get(nCount);
    // Each record takes bytes: a count beyond them is a fault, not a size.
    if (nCount > reply.GetUnreadSize())
      return false;
    for (uint32_t i = 0; i < nCount; ++i)
    {
      TChange change;
      if (!ReadRec(change, reply))
      {
        Reset();
        return false;
      }
      m_atData.Add(change);
    }
  }
  catch (const EBaseException&)
  {
    Reset();
    return false;
  }
  // Reached only when every record has decoded, so a half-read list is never marked local, sorted
  // or counted as a data change.
  SetLocal();
  Sort(m_atData);
  ++m_nDataChanges;
  return true;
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
