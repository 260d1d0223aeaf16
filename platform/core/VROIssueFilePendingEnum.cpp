#include "VROIssueFilePendingEnum.h"

#include "VRORecordCodec.h"
#include "VRORemoteCall.h"
#include "kolvex/wire/WIREEncodeError.h"

#include "VCMStopWatch.h"
#include "VRMConnection.h"
#include "VRMMethodCallTimeout.h"
#include "VRMServerDisconnected.h"
#include "VRMTimeoutSetting.h"

#include <deque>
#include <fstream>

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueFilePendingEnum, VRM::CMsgTarget);

namespace {

// A text that does not fit the wire is not sent at all.
bool Fits(const VCM::CString& strText)
{
  return CRecordCodec::ToWire(strText).size() <= 0xFFFF;
}

void PutFile(WIRE::CWriter& out, const TIssueFile& file)
{
  out.PutU32(file.nId);
  out.PutU32(file.nIssueId);
  out.PutString(CRecordCodec::ToWire(file.strName));
  out.PutString(CRecordCodec::ToWire(file.strFileType));
}

TIssueFile GetFile(WIRE::CReader& in)
{
  TIssueFile file;
  file.nId = in.GetU32();
  file.nIssueId = in.GetU32();
  file.strName = CRecordCodec::Text(in.GetString());
  file.strFileType = CRecordCodec::Text(in.GetString());
  return file;
}

} // namespace

CIssueFilePendingEnum::CIssueFilePendingEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : VRM::CMsgTarget(pProxy, nHandle)
{
}

uint8_t CIssueFilePendingEnum::BeginPending()
{
  return CRemoteCall::WireStatus(*this, METHOD_BEGIN_PENDING, nullptr, nullptr);
}

bool CIssueFilePendingEnum::GetFirst(uint32_t nOwnerID, TIssueFile& file, unsigned int& nPosition)
{
  m_aListed.clear();
  const uint8_t nStatus = CRemoteCall::WireStatus(
    *this, METHOD_LIST, [&](WIRE::CWriter& out) { out.PutU32(nOwnerID); },
    [&](WIRE::CReader& in) {
      const uint32_t nCount = in.GetU32();
      for (uint32_t i = 0; i < nCount; ++i)
        m_aListed.push_back(GetFile(in));
    });
  if (nStatus != STATUS_OK)
    m_aListed.clear();
  nPosition = 0;
  return GetNext(file, nPosition);
}

bool CIssueFilePendingEnum::GetNext(TIssueFile& file, unsigned int& nPosition)
{
  if (nPosition >= m_aListed.size())
    return false;
  file = m_aListed[nPosition++];
  return true;
}

uint8_t CIssueFilePendingEnum::AddPending(TIssueFile& file)
{
  if (!Fits(file.strName) || !Fits(file.strFileType))
    return STATUS_NOT_SENT;
  uint32_t nId = 0;
  const uint8_t nStatus = CRemoteCall::WireStatus(
    *this, METHOD_ADD_PENDING, [&](WIRE::CWriter& out) { PutFile(out, file); },
    [&](WIRE::CReader& in) { nId = in.GetU32(); });
  if (nStatus == STATUS_OK)
    file.nId = nId;
  return nStatus;
}

uint8_t CIssueFilePendingEnum::UpdatePending(const TIssueFile& file)
{
  if (!Fits(file.strName) || !Fits(file.strFileType))
    return STATUS_NOT_SENT;
  return CRemoteCall::WireStatus(
    *this, METHOD_UPDATE_PENDING, [&](WIRE::CWriter& out) { PutFile(out, file); }, nullptr);
}

// Each call carries up to PIECES_PER_CALL pieces; the first call starts
// the contents anew, the last one ends them; an empty file is one call
// that is both. Up to CALLS_IN_FLIGHT calls are on their way at once (the
// server answers them in the order they came), so the transfer does not
// stop for a round trip after every call. The last call goes only once
// every earlier one was answered 0: contents that lack a piece are never
// ended, so they never replace what the attachment holds. The first
// failure is the answer, and nothing is read or sent after it.
uint8_t CIssueFilePendingEnum::UpdateFileDataPending(uint32_t nId, const VCM::CString& strPath, int nEncoding)
{
  std::ifstream in(strPath.ToUTF8String(), std::ios::binary);
  if (!in)
    return STATUS_LOCAL_FILE;
  std::vector<uint8_t> aCall(PIECE_BYTES * PIECES_PER_CALL);
  // One call's buffer for all of them: a fresh one for each call would
  // grow and fault in its memory anew every time.
  VCM::CBuffer arguments;
  std::deque<uint32_t> aInFlight;
  uint8_t nResult = STATUS_OK;
  bool bFirst = true;
  bool bSentLast = false;
  // aCall holds the next call's bytes, nRead of them, not sent yet.
  bool bHeld = false;
  bool bLast = false;
  size_t nRead = 0;
  for (;;)
  {
    if (!bHeld && !bSentLast && nResult == STATUS_OK)
    {
      in.read(reinterpret_cast<char*>(aCall.data()), static_cast<std::streamsize>(aCall.size()));
      nRead = static_cast<size_t>(in.gcount());
      bHeld = !in.bad();
      if (!bHeld)
        nResult = STATUS_LOCAL_FILE;
      bLast = bHeld && (in.eof() || in.peek() == std::char_traits<char>::eof());
    }
    if (bHeld && nResult == STATUS_OK && aInFlight.size() < CALLS_IN_FLIGHT && (!bLast || aInFlight.empty()))
    {
      arguments.Reset();
      arguments.AddWire([&](WIRE::CWriter& out) {
        out.PutU32(nId);
        out.PutU8(static_cast<uint8_t>(nEncoding));
        out.PutBool(bFirst);
        out.PutBool(bLast);
        const size_t nPieces = (nRead + PIECE_BYTES - 1) / PIECE_BYTES;
        out.Reserve(2 + nRead + 2 * nPieces);
        out.PutU16(static_cast<uint16_t>(nPieces));
        for (size_t i = 0; i < nPieces; ++i)
          out.PutBinary(aCall.data() + i * PIECE_BYTES, std::min(PIECE_BYTES, nRead - i * PIECE_BYTES));
      });
      aInFlight.push_back(AsyncMethodCall(METHOD_PUT_DATA, arguments));
      bHeld = false;
      bFirst = false;
      bSentLast = bLast;
      continue;
    }
    if (aInFlight.empty())
      return nResult;
    VCM::CBuffer reply;
    WaitForReply(aInFlight.front(), reply);
    aInFlight.pop_front();
    uint8_t nStatus = CRemoteCall::STATUS_NO_REPLY;
    if (reply.GetUnreadSize() >= 1)
      reply.Get(nStatus);
    if (nResult == STATUS_OK)
      nResult = nStatus;
  }
}

// As a synchronous call waits: the connection turned until the reply came,
// the session's end or the time limit ending the wait with their errors.
void CIssueFilePendingEnum::WaitForReply(uint32_t nRequest, VCM::CBuffer& reply)
{
  VRM::CConnection* pConnection = GetConnection();
  if (pConnection == nullptr)
    throw VRM::EServerDisconnected();
  const unsigned int nEnded = pConnection->GetEndedSessions();
  const bool bTimeout = !VRM::CTimeoutSetting::IsSwitchedOff();
  VCM::CStopWatch watch;
  while (!pConnection->AsyncMethodCallFinished(nRequest))
  {
    if (GetConnection() != pConnection || pConnection->GetEndedSessions() != nEnded)
      throw VRM::EServerDisconnected();
    if (bTimeout && watch.Time() > DEFAULT_METHOD_CALL_TIMEOUT_MS)
      throw VRM::EMethodCallTimeout();
    pConnection->ProcessEvents(nullptr, nullptr, 5);
    pConnection->DispatchQueuedMsgs();
  }
  pConnection->GetAsyncMethodCallResult(nRequest, reply);
}

uint8_t CIssueFilePendingEnum::DeletePending(uint32_t nId)
{
  return CRemoteCall::WireStatus(
    *this, METHOD_DELETE_PENDING, [&](WIRE::CWriter& out) { out.PutU32(nId); }, nullptr);
}

// Each reply's pieces go to the file from where the reply holds them.
uint8_t CIssueFilePendingEnum::DownloadFileData(uint32_t nId, const VCM::CString& strPath, int)
{
  std::ofstream out(strPath.ToUTF8String(), std::ios::binary | std::ios::trunc);
  if (!out)
    return STATUS_LOCAL_FILE;
  uint32_t nOffset = 0;
  for (bool bMore = true; bMore;)
  {
    size_t nGot = 0;
    const uint8_t nStatus = CRemoteCall::WireStatus(
      *this, METHOD_GET_DATA,
      [&](WIRE::CWriter& to) {
        to.PutU32(nId);
        to.PutU32(nOffset);
      },
      [&](WIRE::CReader& in) {
        bMore = in.GetBool();
        const uint16_t nPieces = in.GetU16();
        for (uint16_t i = 0; i < nPieces && out; ++i)
        {
          const size_t nSize = in.GetU16();
          out.write(reinterpret_cast<const char*>(in.Take(nSize, "binary data")), static_cast<std::streamsize>(nSize));
          nGot += nSize;
        }
      });
    if (nStatus != STATUS_OK)
      return nStatus;
    if (!out)
      return STATUS_LOCAL_FILE;
    nOffset += static_cast<uint32_t>(nGot);
    if (nGot == 0)
      bMore = false;
  }
  out.close();
  return out ? STATUS_OK : STATUS_LOCAL_FILE;
}

unsigned int CIssueFilePendingEnum::GetPendingCount()
{
  uint32_t nCount = 0;
  CRemoteCall::WireStatus(*this, METHOD_PENDING_COUNT, nullptr, [&](WIRE::CReader& in) { nCount = in.GetU32(); });
  return nCount;
}

uint8_t CIssueFilePendingEnum::CommitPending(uint32_t nOwnerID)
{
  return CRemoteCall::WireStatus(
    *this, METHOD_COMMIT_PENDING, [&](WIRE::CWriter& out) { out.PutU32(nOwnerID); }, nullptr);
}

void CIssueFilePendingEnum::Release()
{
  CRemoteCall::Release(*this);
}

} // namespace VRO
} // namespace KOLVEX
