/*
 * Keeps a window of piece requests in flight and hands the replies to the caller in download
 * order, whatever order they arrive in. Run walks the downloads and has WaitFor wait for one piece
 * at a time. WaitFor moves finished replies from mapInFlight to mapArrived, refills the window
 * through IssueOne and pumps the connection until the wanted piece is there. Run then takes the
 * reply out, and ReadPiece decodes it for the size checks and the caller's sink. They share one
 * TState, which lives for a single Run.
 */
#include "VROPieceQueue.h"

#include "KVXBaseException.h"
#include "VCMBuffer.h"
#include "VCMStopWatch.h"
#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMMethodCallTimeout.h"
#include "VRMServerDisconnected.h"
#include "VRMTimeoutSetting.h"
#include "VROReposView.h"
#include "VROWorkspaceCalls.h"
#include "VRWObjectInvokeRef.h"

#include <algorithm>
#include <memory>

namespace KOLVEX {
namespace VRO {

// A TKey is a download's index and a piece's index within it. Requests in flight are found by
// request number, arrived replies by key.
struct CPieceQueue::TState
{
  TState(const std::vector<TDownload>& aList)
    : aDownloads(aList), aPieceSize(aList.size()), aIssued(aList.size()), aFailed(aList.size())
  {
    for (size_t n = 0; n < aList.size(); ++n)
      aPieceSize[n] = aList[n].nPieceSize;
  }

  // A reference to the caller's list, which must stay unchanged until Run returns.
  const std::vector<TDownload>& aDownloads;
  // Known once the download's first piece came, unless given.
  std::vector<uint32_t> aPieceSize;
  // Pieces asked for so far, which is also the index of the next one to ask for.
  std::vector<uint32_t> aIssued;
  // A failed download gets no further requests, and its late replies are dropped.
  std::vector<bool> aFailed;
  // The download being handed out; the next one whose first piece is not
  // asked for yet.
  size_t nProcessing = 0;
  size_t nCursor = 0;
  std::map<uint32_t, TKey> mapInFlight;
  std::map<TKey, VCM::CBuffer> mapArrived;
  bool bTimeout = true;
};

CPieceQueue::CPieceQueue(CReposView& view, size_t nWindow) : m_view(view), m_nWindow(std::max<size_t>(nWindow, 1)) {}

uint32_t CPieceQueue::PieceCount(const TDownload& download, uint32_t nPieceSize)
{
  if (download.nSize == 0)
    return 0;
  // With the piece size unknown, only the first piece can be asked for.
  if (nPieceSize == 0)
    return 1;
  // Rounds up, in 64 bits so that the sum cannot overflow: 100,000 bytes in pieces of 65,525 make
  // 165,524 / 65,525 = 2 pieces.
  return static_cast<uint32_t>((static_cast<uint64_t>(download.nSize) + nPieceSize - 1) / nPieceSize);
}

bool CPieceQueue::IssueOne(TState& state)
{
  if (state.mapInFlight.size() >= m_nWindow)
    return false;
  // The earliest download that knows its pieces comes first: it is the one
  // the caller waits for.
  TKey key(state.aDownloads.size(), 0);
  // An index equal to the number of downloads means that nothing is chosen yet. Downloads whose
  // piece size is still unknown are passed over here until their first piece has been read.
  for (size_t n = state.nProcessing; n < state.nCursor && key.first == state.aDownloads.size(); ++n)
  {
    if (!state.aFailed[n] && state.aPieceSize[n] != 0 &&
        state.aIssued[n] < PieceCount(state.aDownloads[n], state.aPieceSize[n]))
      key = TKey(n, state.aIssued[n]);
  }
  // No started download has a piece left to ask for, so the next one is started with its piece 0.
  // Empty downloads are skipped, as they need no request.
  while (key.first == state.aDownloads.size() && state.nCursor < state.aDownloads.size())
  {
    const size_t n = state.nCursor++;
    if (state.aDownloads[n].nSize > 0)
      key = TKey(n, 0);
  }
  if (key.first == state.aDownloads.size())
    return false;
  VCM::CBuffer arguments;
  arguments.AddWire([&](WIRE::CWriter& out) {
    out.PutSHA1(state.aDownloads[key.first].sha1);
    out.PutU32(key.second);
  });
  const uint32_t nRequest = m_view.AsyncMethodCall(CWorkspaceCalls::METHOD_PIECE, arguments);
  state.mapInFlight[nRequest] = key;
  ++state.aIssued[key.first];
  return true;
}

void CPieceQueue::WaitFor(TState& state, const TKey& key)
{
  VRM::CConnection* pConnection = m_view.GetConnection();
  VCM::CStopWatch watch;
  for (;;)
  {
    if (pConnection == nullptr)
      throw VRM::EServerDisconnected();
    bool bProgress = false;
    for (auto it = state.mapInFlight.begin(); it != state.mapInFlight.end();)
    {
      if (!pConnection->AsyncMethodCallFinished(it->first))
      {
        ++it;
        continue;
      }
      VCM::CBuffer reply;
      // The result is collected for a failed download too, and erasing the entry below frees its
      // place in the window.
      pConnection->GetAsyncMethodCallResult(it->first, reply);
      // What a failed download still had on its way is of no use.
      if (!state.aFailed[it->second.first])
        state.mapArrived[it->second] = std::move(reply);
      it = state.mapInFlight.erase(it);
      bProgress = true;
    }
    // Refilling comes before the return below, so that new requests travel while the caller
    // handles this piece.
    while (IssueOne(state))
      bProgress = true;
    // A key past the last download stands for no piece: it waits until nothing is in flight.
    if (state.mapArrived.count(key) != 0 || (key.first >= state.aDownloads.size() && state.mapInFlight.empty()))
      return;
    // The limit is on time without progress, not on the whole wait: a reply taken or a request
    // sent starts the watch again.
    if (bProgress)
      watch.Start();
    else if (state.bTimeout && watch.Time() > VRM::CMsgTarget::DEFAULT_METHOD_CALL_TIMEOUT_MS)
      throw VRM::EMethodCallTimeout();
    pConnection->ProcessEvents(nullptr, nullptr, 5);
    pConnection->DispatchQueuedMsgs();
    // Dispatching may have lost the connection, so the pointer is fetched anew and tested at the
    // top of the loop.
    pConnection = m_view.GetConnection();
  }
}

// The reply is a status byte, then a u16 length and that many bytes. A reply that is empty or does
// not decode counts as STATUS_FAILED, and fnBytes sees only pieces that decoded.
uint8_t CPieceQueue::ReadPiece(VCM::CBuffer& reply, const std::function<uint8_t(const uint8_t*, size_t)>& fnBytes)
{
  if (reply.GetUnreadSize() < 1)
    return CWorkspaceCalls::STATUS_FAILED;
  uint8_t nStatus = CWorkspaceCalls::STATUS_FAILED;
  reply.Get(nStatus);
  if (nStatus != CWorkspaceCalls::STATUS_OK)
    return nStatus;
  const uint8_t* pData = nullptr;
  size_t nSize = 0;
  try
  {
    reply.GetWire([&](WIRE::CReader& in) {
      nSize = in.GetU16();
      pData = in.Take(nSize, "piece");
    });
  }
  catch (const EBaseException&)
  {
    return CWorkspaceCalls::STATUS_FAILED;
  }
  return fnBytes(pData, nSize);
}

void CPieceQueue::Run(const std::vector<TDownload>& aDownloads, const TPieceSink& fnPiece, const TDoneSink& fnDone)
{
  if (m_view.GetConnection() == nullptr)
    throw VRM::EServerDisconnected();
  // Like a method call's wait, this one keeps the view and the connection
  // alive through what it dispatches, and shows the proxy busy.
  VRW::TObjectInvokeRef<VRM::CMsgTarget> holdView(m_view.GetRefCount() > 0 ? &m_view : nullptr);
  VRW::TObjectInvokeRef<VRM::CConnection> holdConnection(
    m_view.GetConnection()->GetRefCount() > 0 ? m_view.GetConnection() : nullptr);
  VRM::IConnectionProxyBase* pProxy = m_view.GetProxy();
  if (pProxy != nullptr)
    pProxy->BeginMethodCall();
  TState state(aDownloads);
  state.bTimeout = !VRM::CTimeoutSetting::IsSwitchedOff();
  auto drain = [&]() { WaitFor(state, TKey(aDownloads.size(), 0)); };
  try
  {
    for (size_t n = 0; n < aDownloads.size(); ++n)
    {
      state.nProcessing = n;
      const TDownload& download = aDownloads[n];
      uint64_t nDone = 0;
      uint8_t nStatus = CWorkspaceCalls::STATUS_OK;
      // The loop counts bytes rather than pieces, so an empty download gets no piece and goes
      // straight to fnDone with STATUS_OK.
      for (uint32_t nPiece = 0; nDone < download.nSize && nStatus == CWorkspaceCalls::STATUS_OK; ++nPiece)
      {
        const TKey key(n, nPiece);
        WaitFor(state, key);
        const auto found = state.mapArrived.find(key);
        // The reply is shared because the sink may keep it, and the bytes inside it, beyond this
        // round.
        auto pReply = std::make_shared<VCM::CBuffer>(std::move(found->second));
        state.mapArrived.erase(found);
        nStatus = ReadPiece(*pReply, [&](const uint8_t* pData, size_t nSize) {
          // A first piece shorter than the file sets the size of the others. For 100,000 bytes and
          // a first piece of 65,525, the second must hold min(65,525, 34,475) = 34,475. An empty
          // piece never matches the expected size, so the loop cannot go on without gaining bytes.
          if (nPiece == 0 && state.aPieceSize[n] == 0 && nSize > 0 && nSize < download.nSize)
            state.aPieceSize[n] = static_cast<uint32_t>(nSize);
          const uint64_t nPieceSize = state.aPieceSize[n] != 0 ? state.aPieceSize[n] : download.nSize;
          const uint64_t nExpected = std::min<uint64_t>(nPieceSize, download.nSize - nDone);
          if (nSize != nExpected || nSize > MAX_PIECE || !fnPiece(n, pData, nSize, pReply))
            return uint8_t(CWorkspaceCalls::STATUS_FAILED);
          nDone += nSize;
          return uint8_t(CWorkspaceCalls::STATUS_OK);
        });
      }
      if (nStatus != CWorkspaceCalls::STATUS_OK)
      {
        // The mark stops IssueOne and makes WaitFor drop what is still in flight; pieces that
        // already arrived are removed here.
        state.aFailed[n] = true;
        for (auto it = state.mapArrived.begin(); it != state.mapArrived.end();)
          it = it->first.first == n ? state.mapArrived.erase(it) : std::next(it);
      }
      fnDone(n, nStatus);
    }
    // Replies of failed downloads may still be on their way after the last download ended.
    drain();
  }
  catch (...)
  {
    // The replies still on their way are taken, so that none waits in the
    // connection for good; a lost connection ends that too.
    std::fill(state.aFailed.begin(), state.aFailed.end(), true);
    // With every download marked failed and the cursor at the end, IssueOne finds nothing to send,
    // so the drain only empties the window.
    state.nCursor = aDownloads.size();
    try
    {
      drain();
    }
    catch (...)
    {
    }
    if (pProxy != nullptr)
      pProxy->EndMethodCall();
    // Passes on the first exception; one thrown by the drain was swallowed above.
    throw;
  }
  if (pProxy != nullptr)
    pProxy->EndMethodCall();
}

} // namespace VRO
} // namespace KOLVEX
