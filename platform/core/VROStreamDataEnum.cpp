/*
 * Moves project items to and from the wire buffer and sends the two requests that create something
 * from an item. Both requests go through the view given to SetReposView, which has to be called
 * first; until then they answer STATUS_NOT_SENT. They clear the caller's ID at the start, so that
 * it stays 0 unless the server's answer brings a new one. The search by stream walks the
 * enumeration's own records instead.
 */
#include "VROStreamDataEnum.h"

#include "VRORemoteCall.h"
#include "VROReposView.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CStreamDataEnum, VRM::CMsgTarget);

CStreamDataEnum::CStreamDataEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : CEnumBase<TStreamData>(pProxy, nHandle)
{
}

void CStreamDataEnum::SetReposView(const VRW::TObjectInvokeRef<CReposView>& view)
{
  m_tView = view;
}

unsigned char CStreamDataEnum::CreateLinkedStream(const TStreamData& record, unsigned int& nNewStream,
                                                  unsigned int /*nFlags*/)
{
  nNewStream = 0;
  if (!m_tView.IsOk())
    return STATUS_NOT_SENT;
  VCM::CBuffer arguments;
  // Only the ID is sent; changes the caller made to other fields of the record do not travel with
  // this request.
  arguments.Add(static_cast<uint32_t>(record.nId));
  VCM::CBuffer reply;
  const uint8_t nStatus =
    CRemoteCall::Status(*m_tView.GetObject(), CReposView::METHOD_CREATE_LINKED_STREAM, arguments, reply);
  uint32_t nStream = 0;
  // The ID is read only from an answer with at least four unread bytes. With status 0 and a
  // shorter answer the caller gets 0 as the status and 0 as the ID, so success alone does not
  // prove that an ID came.
  if (nStatus == CRemoteCall::STATUS_OK && reply.GetUnreadSize() >= 4)
    reply.Get(nStream);
  nNewStream = nStream;
  return nStatus;
}

unsigned int CStreamDataEnum::GetLinkedStreamDataID(unsigned int nStreamID)
{
  // Items without a stream hold 0 in nStreamId, so a search for 0 would otherwise match the first
  // of them.
  if (nStreamID == 0)
    return 0;
  TStreamData item;
  unsigned int nPosition = 0;
  for (bool bAt = GetFirst(item, nPosition); bAt; bAt = GetNext(item, nPosition))
  {
    if (item.nStreamId == nStreamID)
      return item.nId;
  }
  return 0;
}

unsigned char CStreamDataEnum::AddLinkedItem(unsigned int nParentID, unsigned int nKind, unsigned int nServerRefNo,
                                             const VCM::CString& strName, unsigned int& nNewItem)
{
  nNewItem = 0;
  if (!m_tView.IsOk())
    return STATUS_NOT_SENT;
  VCM::CBuffer arguments;
  // The server reads the arguments by position: parent, kind, changeset, name.
  arguments.Add(static_cast<uint32_t>(nParentID));
  arguments.Add(static_cast<uint32_t>(nKind));
  arguments.Add(static_cast<uint32_t>(nServerRefNo));
  arguments.Add(strName);
  VCM::CBuffer reply;
  const uint8_t nStatus =
    CRemoteCall::Status(*m_tView.GetObject(), CReposView::METHOD_ADD_LINKED_ITEM, arguments, reply);
  uint32_t nItem = 0;
  if (nStatus == CRemoteCall::STATUS_OK && reply.GetUnreadSize() >= 4)
    reply.Get(nItem);
  nNewItem = nItem;
  return nStatus;
}

bool CStreamDataEnum::WriteRec(VCM::CBuffer& buffer, const TStreamData& record)
{
  // ReadRec takes the fields in this same order. A field added, moved or given another type here
  // needs the same change there, or the fields after it are read from the wrong place.
  buffer.Add(static_cast<uint32_t>(record.nId));
  buffer.Add(static_cast<uint32_t>(record.tType));
  buffer.Add(static_cast<uint32_t>(record.nStreamId));
  buffer.Add(static_cast<uint32_t>(record.nVersionId));
  buffer.Add(record.strName);
  buffer.Add(record.strDescription);
  buffer.Add(static_cast<uint32_t>(record.nStreamParentId));
  buffer.Add(static_cast<uint32_t>(record.nPriority));
  buffer.Add(static_cast<uint32_t>(record.nState));
  buffer.Add(static_cast<uint32_t>(record.nOwnerId));
  buffer.Add(record.strOwner);
  buffer.Add(record.bWorking);
  buffer.Add(record.strWorkingUser);
  buffer.Add(static_cast<uint32_t>(record.nPendingMerges));
  buffer.Add(record.bMergeConflict);
  return true;
}

bool CStreamDataEnum::ReadRec(TStreamData& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nId);
  buffer.Get(record.tType);
  buffer.Get(record.nStreamId);
  buffer.Get(record.nVersionId);
  buffer.Get(record.strName);
  buffer.Get(record.strDescription);
  buffer.Get(record.nStreamParentId);
  buffer.Get(record.nPriority);
  buffer.Get(record.nState);
  buffer.Get(record.nOwnerId);
  buffer.Get(record.strOwner);
  buffer.Get(record.bWorking);
  buffer.Get(record.strWorkingUser);
  buffer.Get(record.nPendingMerges);
  buffer.Get(record.bMergeConflict);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
