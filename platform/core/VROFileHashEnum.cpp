/*
 * Asks the server for the hashes of a stream snapshot and gathers the entries it sends back.
 * GenerateFileHashes() points m_pArriving at a local list while the call runs, OnRxMsg() appends
 * each decoded entry to it, and the caller receives the list only if the call and all its entries
 * succeeded.
 */
#include "VROFileHashEnum.h"

#include "KVXBaseException.h"
#include "VCMBuffer.h"
#include "VRORemoteCall.h"
#include "kolvex/wire/WIREReader.h"

#include <algorithm>

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CFileHashEnum, VRM::CMsgTarget);

CFileHashEnum::CFileHashEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

unsigned char CFileHashEnum::GenerateFileHashes(uint32_t nStreamID, uint32_t nFolderID,
                                                const VCM::CString& strChange, VCM::CArray<TFileHashInfo>* pList)
{
  VCM::CArray<TFileHashInfo> aArriving;
  m_pArriving = &aArriving;
  m_bBadEntry = false;
  uint8_t nStatus = STATUS_FAILED;
  try
  {
    nStatus = CRemoteCall::WireStatus(
      *this, METHOD_GENERATE,
      [&](WIRE::CWriter& out) {
        out.PutU32(nStreamID);
        out.PutU32(nFolderID);
        out.PutString(strChange.ToUTF8String());
      },
      nullptr);
  }
  catch (...)
  {
    // The list lives in this stack frame, so the pointer must be cleared before the exception
    // leaves; OnRxMsg() drops entries while it is null.
    m_pArriving = nullptr;
    throw;
  }
  m_pArriving = nullptr;
  // An entry that did not decode makes the whole list unusable: the walk
  // relies on every folder's entries standing in their place.
  if (nStatus == STATUS_OK && m_bBadEntry)
    nStatus = STATUS_FAILED;
  if (nStatus == STATUS_OK && pList != nullptr)
    pList->Swap(aArriving);
  return nStatus;
}

void CFileHashEnum::Release()
{
  CRemoteCall::Release(*this);
}

void CFileHashEnum::OnRxMsg(VCM::CBuffer& msg)
{
  if (msg.GetMsgCode() != RX_ENTRY)
  {
    VRM::CMsgTarget::OnRxMsg(msg);
    return;
  }
  if (m_pArriving == nullptr)
    return;
  TFileHashInfo entry;
  try
  {
    msg.GetWire([&](WIRE::CReader& in) {
      entry.bFolder = in.GetU8();
      entry.nID = in.GetU32();
      entry.nParentID = in.GetU32();
      entry.nRevision = in.GetU32();
      const std::string strName = in.GetString();
      entry.strName = wxString::FromUTF8(strName.data(), strName.size());
      const WIRE::TRaw20 hash = in.GetSHA1();
      std::copy(hash.begin(), hash.end(), entry.aHash);
    });
  }
  catch (const EBaseException&)
  {
    // Only noted, as the call is still waiting for its answer; GenerateFileHashes() then turns
    // STATUS_OK into STATUS_FAILED and discards the entries gathered.
    m_bBadEntry = true;
    return;
  }
  m_pArriving->Add(entry);
}

} // namespace VRO
} // namespace KOLVEX
