#pragma once
// The client's mirror of one enumeration object on the server: the records
// are fetched in one request on first use and then served from memory by a
// position cursor, by count and by record ID. Add, update and delete go to
// the server as synchronous calls and are applied here only when it
// reports success. Holders are counted; the last one tells the server to
// release its object, while the local object stays until the connection
// drops the handle.

#include "VCMArray.h"
#include "VCMBuffer.h"
#include "VCMChunkedArray.h"
#include "VCMDecodeError.h"
#include "VCMString.h"
#include "VDBFilterSet.h"
#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMMsgTarget.h"
#include "VRMServerDisconnected.h"
#include "VRWObjectInvokeRef.h"

#include <cstdint>

namespace KOLVEX {
namespace VRO {

template <class T>
class CEnumBase : public VRM::CMsgTarget
{
public:
  enum : uint16_t
  {
    MSG_FETCH = 0,
    MSG_RELEASE = 200,
    METHOD_ADD = 1,
    METHOD_DELETE = 2,
    METHOD_UPDATE = 3,
    METHOD_DELETE_ALL = 4,
    RX_RECORD = 0,
    RX_END = 1,
    RX_END_FAILED = 2,
    RX_RECORDS = 3,
    RX_ERROR_TEXT = 200
  };
  // The fetch's flags, a byte after its filter set.
  enum : uint8_t
  {
    FETCH_IN_BATCHES = 0x1
  };
  enum : unsigned char
  {
    STATUS_OK = 0,
    STATUS_NOT_SENT = 1,
    STATUS_ACCESS_DENIED = 4
  };
  // Where GetPrevious leaves the cursor when it steps down from the first record.
  static constexpr unsigned int BEFORE_FIRST = 0xFFFFFFFFu;
  // The slices a fetch is waited for in: the first as short as any wait's,
  // then each twice the last while no record comes, up to the longest.
  static constexpr unsigned int FETCH_WAIT_FIRST_MS = 5;
  static constexpr unsigned int FETCH_WAIT_LONGEST_MS = 20;

  CEnumBase(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
    : VRM::CMsgTarget(pProxy, nHandle), m_bRequested(false), m_bComplete(false), m_bError(false),
      m_nRefCount(0)
  {
  }
  ~CEnumBase() override {}

  void OnRxMsg(VCM::CBuffer& msg) override
  {
    switch (msg.GetMsgCode())
    {
    case RX_RECORD: OnRecord(msg); break;
    case RX_RECORDS: OnRecords(msg); break;
    // An end that came before the fetch was asked for ends nothing: taken,
    // it would also end the fetch asked for later before its reply came.
    case RX_END:
      if (!m_bRequested)
        break;
      m_bComplete = true;
      m_bError = m_bBatchCutShort;
      break;
    case RX_END_FAILED:
      if (!m_bRequested)
        break;
      m_bError = true;
      m_bComplete = true;
      break;
    case RX_ERROR_TEXT: msg.Get(m_strError); break;
    default: VRM::CMsgTarget::OnRxMsg(msg); break;
    }
  }

  virtual unsigned char Add(T& record)
  {
    THold hold = HoldWhileWaiting();
    VCM::CBuffer reply;
    if (!CallWithRecord(METHOD_ADD, record, reply))
      return STATUS_NOT_SENT;
    unsigned char nStatus = ReadStatus(reply);
    OnNotifyAdd(record, nStatus);
    if (nStatus == STATUS_OK)
    {
      T stored;
      if (ReadRecord(stored, reply))
      {
        // A list not asked for yet gets the record with the rest at its
        // fetch: added here too, it would stand in the list twice.
        if (m_bRequested)
          AddRec(stored);
        record = stored;
      }
    }
    return nStatus;
  }

  virtual unsigned char Update(const T& record)
  {
    THold hold = HoldWhileWaiting();
    VCM::CBuffer reply;
    if (!CallWithRecord(METHOD_UPDATE, record, reply))
      return STATUS_NOT_SENT;
    unsigned char nStatus = ReadStatus(reply);
    OnNotifyUpdate(record, nStatus);
    if (nStatus == STATUS_OK)
      UpdateRec(record);
    return nStatus;
  }

  unsigned char Delete(unsigned int nID)
  {
    THold hold = HoldWhileWaiting();
    VCM::CBuffer buffer;
    buffer.Add(static_cast<uint32_t>(nID));
    VCM::CBuffer reply = MethodCall(METHOD_DELETE, buffer, false);
    unsigned char nStatus = ReadStatus(reply);
    OnNotifyDelete(nID, nStatus);
    if (nStatus == STATUS_OK)
      DeleteRec(nID);
    return nStatus;
  }

  unsigned char DeleteAll()
  {
    THold hold = HoldWhileWaiting();
    VCM::CBuffer buffer;
    VCM::CBuffer reply = MethodCall(METHOD_DELETE_ALL, buffer, false);
    unsigned char nStatus = ReadStatus(reply);
    OnNotifyDeleteAll(nStatus);
    if (nStatus == STATUS_OK)
      Reset();
    return nStatus;
  }

  bool GetDataFromServer()
  {
    if (m_bRequested && !m_bFetchPending)
      return !m_bError;
    THold hold = HoldWhileWaiting();
    if (!m_bRequested)
      SendFetch();
    // A fetch already under way, asked for by a call further up the stack
    // or by one that stopped waiting when the proxy went offline, is waited
    // for here too: the records that came so far are not the list.
    unsigned int nSliceMs = FETCH_WAIT_FIRST_MS;
    int nArrived = m_atData.GetCount();
    while (!IsComplete())
    {
      // Checked before the proxy is asked for its connection, which may
      // open a new session that knows nothing of this fetch.
      if (GetConnection() != m_pFetchSentOn ||
          (m_pFetchSentOn != nullptr && m_pFetchSentOn->GetEndedSessions() != m_nFetchEndedSessions))
      {
        DropFetch();
        throw VRM::EServerDisconnected();
      }
      VRM::IConnectionProxyBase* pProxy = GetProxy();
      if (pProxy == nullptr)
        break;
      VRW::TObjectInvokeRef<VRM::CConnection> connection = pProxy->GetConnectionOnline();
      if (!connection.IsOk())
        return false;
      connection->ProcessEvents(nullptr, nullptr, nSliceMs);
      nSliceMs = NextWaitSlice(nSliceMs, nArrived);
    }
    // Whichever wait saw the end settles the list, once.
    if (m_bFetchPending)
    {
      m_bFetchPending = false;
      OnNotifyGotData();
      Sort(m_atData);
      ++m_nDataChanges;
    }
    return !m_bError;
  }

  // Asks for the records and returns at once: they come with the
  // connection's polls, GetArrivedCount tells how many are in and
  // IsComplete when the last is. A list that waits for them all instead
  // holds its window for as long as a long one takes.
  void RequestData()
  {
    if (!m_bRequested)
      SendFetch();
  }
  // The records of a complete fetch of the same list made over another
  // connection (a worker's clone) stand as this list's own fetch, so that
  // its readers on this connection need not ask the server again. The
  // server's object stays unfetched; Release still lets it go. The records
  // are moved out of aRecords, which ends empty. Refused (false) while a
  // fetch of this list is under way, whose records would come on top.
  bool AdoptFetched(VCM::CArray<T>& aRecords)
  {
    if (m_bRequested && !m_bComplete)
      return false;
    m_atData.TakeFrom(aRecords);
    m_bRequested = true;
    m_bFetchPending = false;
    m_bComplete = true;
    m_bError = false;
    m_bBatchCutShort = false;
    m_strError = VCM::CString();
    Sort(m_atData);
    ++m_nDataChanges;
    return true;
  }
  int GetArrivedCount() const { return m_atData.GetCount(); }
  const T& GetArrived(int nIndex) const { return m_atData[nIndex]; }
  bool HasFailed() const { return m_bError; }

  bool GetFirst(T& record, unsigned int& nPosition)
  {
    THold hold = HoldWhileWaiting();
    if (!GetDataFromServer())
      return false;
    nPosition = 0;
    return GetNext(record, nPosition);
  }

  bool GetNext(T& record, unsigned int& nPosition)
  {
    if (!IsAt(nPosition))
      return false;
    record = m_atData[static_cast<int>(nPosition)];
    ++nPosition;
    return true;
  }

  bool GetLast(T& record, unsigned int& nPosition)
  {
    THold hold = HoldWhileWaiting();
    if (!GetDataFromServer())
      return false;
    nPosition = static_cast<unsigned int>(GetCount()) - 1u;
    return GetPrevious(record, nPosition);
  }

  bool GetPrevious(T& record, unsigned int& nPosition)
  {
    if (!IsAt(nPosition))
      return false;
    record = m_atData[static_cast<int>(nPosition)];
    --nPosition;
    return true;
  }

  int GetCount()
  {
    THold hold = HoldWhileWaiting();
    if (!GetDataFromServer())
      return 0;
    return m_atData.GetCount();
  }

  bool GetByID(unsigned int nID, T& record)
  {
    THold hold = HoldWhileWaiting();
    if (!GetDataFromServer())
      return false;
    int nIndex = IndexOf(nID);
    if (nIndex < 0)
      return false;
    record = m_atData[nIndex];
    return true;
  }

  void AddRec(const T& record)
  {
    m_atData.Add(record);
    Sort(m_atData);
    ++m_nDataChanges;
  }

  void UpdateRec(const T& record)
  {
    int nIndex = IndexOf(GetRecID(record));
    if (nIndex < 0)
      Sort(m_atData);
    else
      m_atData.SetAt(nIndex, record);
    ++m_nDataChanges;
  }

  void DeleteRec(unsigned int nID)
  {
    int nIndex = IndexOf(nID);
    if (nIndex >= 0)
      m_atData.RemoveAt(nIndex, 1);
    ++m_nDataChanges;
  }

  void Reset()
  {
    m_bRequested = false;
    m_bFetchPending = false;
    m_bComplete = false;
    m_bError = false;
    m_bBatchCutShort = false;
    m_strError = VCM::CString();
    m_atData.RemoveAll();
    ++m_nDataChanges;
  }

  void Release()
  {
    // A list made here or sent whole with an answer has no server object,
    // and one the server drops after its fetch is gone once fetched.
    if (GetHandle() == 0 || (m_bDroppedAfterFetch && m_bRequested))
      return;
    VCM::CBuffer buffer;
    SendMsg(MSG_RELEASE, buffer);
  }

  void AddEnumBaseRef() { ++m_nRefCount; }
  void ReleaseEnumBaseRef()
  {
    if (--m_nRefCount < 1)
      Release();
  }

  // The server said it drops its object once the first fetch has ended.
  void SetDroppedAfterFetch() { m_bDroppedAfterFetch = true; }

  bool IsComplete() const { return m_bComplete; }
  bool HasError() const { return !m_strError.IsEmpty(); }
  const VCM::CString& GetError() const { return m_strError; }
  bool IsRequested() const { return m_bRequested; }
  int GetEnumBaseRefCount() const { return m_nRefCount; }

protected:
  virtual bool WriteRec(VCM::CBuffer& buffer, const T& record) = 0;
  virtual bool ReadRec(T& record, VCM::CBuffer& buffer) = 0;
  virtual unsigned int GetRecID(const T& record) = 0;
  virtual void GetFilterSet(VDB::CFilterSet&) {}
  virtual void Sort(VCM::CChunkedArray<T>&) {}
  virtual void OnNotifyAdd(const T&, unsigned char) {}
  virtual void OnNotifyUpdate(const T&, unsigned char) {}
  virtual void OnNotifyDelete(unsigned int, unsigned char) {}
  virtual void OnNotifyDeleteAll(unsigned char) {}
  virtual void OnNotifyGotData() {}

  // In blocks that never move: a long list grows without moving what came
  // before, and its blocks serve the next list once it is freed.
  VCM::CChunkedArray<T> m_atData;
  // Counts every change of m_atData through this class, so that an index a
  // concrete class keeps over the records can tell in one step whether it
  // still holds.
  unsigned int m_nDataChanges = 0;
  VCM::CString m_strError;
  bool m_bRequested;
  bool m_bComplete;
  bool m_bError;

private:
  // Sent and not yet settled (sorted and announced) by a wait.
  bool m_bFetchPending = false;
  // A batch of this fetch ended inside a record: what came is not the
  // list, whatever the server's end says.
  bool m_bBatchCutShort = false;
  bool m_bDroppedAfterFetch = false;
  const VRM::CConnection* m_pFetchSentOn = nullptr;
  unsigned int m_nFetchEndedSessions = 0;

private:
  typedef VRW::TObjectInvokeRef<VRM::CMsgTarget> THold;

  void SendFetch()
  {
    VDB::CFilterSet filter;
    GetFilterSet(filter);
    VCM::CBuffer buffer;
    buffer.Add(static_cast<const VCM::CProperties&>(filter));
    // Records in batches: a message per record cost a routing and a
    // dispatch per record, as much as decoding it.
    buffer.Add(static_cast<uint8_t>(FETCH_IN_BATCHES));
    SendMsg(MSG_FETCH, buffer);
    m_bRequested = true;
    m_bFetchPending = true;
    m_bBatchCutShort = false;
    m_pFetchSentOn = GetConnection();
    m_nFetchEndedSessions = m_pFetchSentOn != nullptr ? m_pFetchSentOn->GetEndedSessions() : 0;
  }

  // The session the fetch went out on has ended: its end will never come,
  // so the next call asks again rather than taking what came as the list.
  void DropFetch()
  {
    m_bRequested = false;
    m_bFetchPending = false;
    m_bComplete = false;
    m_bBatchCutShort = false;
    m_atData.RemoveAll();
    ++m_nDataChanges;
  }

  // A fetch or a method call pumps the connection, and what it dispatches
  // may withdraw this object's handle, the last count of it when the caller
  // holds a plain pointer: it lives until the operation is over. What no
  // reference counts (an object on the stack) is not taken into a count.
  THold HoldWhileWaiting() { return THold(GetRefCount() > 0 ? this : nullptr); }

  bool IsAt(unsigned int nPosition) const
  {
    return m_bComplete && nPosition < static_cast<unsigned int>(m_atData.GetCount());
  }

  int IndexOf(unsigned int nID)
  {
    for (int i = 0; i < m_atData.GetCount(); ++i)
    {
      if (GetRecID(m_atData[i]) == nID)
        return i;
    }
    return -1;
  }

  // False, with nothing sent, when the record cannot be written.
  bool CallWithRecord(uint16_t nMethod, const T& record, VCM::CBuffer& reply)
  {
    VCM::CBuffer buffer;
    if (!WriteRec(buffer, record))
      return false;
    reply = MethodCall(nMethod, buffer, false);
    return true;
  }

  // A reply too short for its status byte is a failure of the server, not
  // a success.
  static unsigned char ReadStatus(VCM::CBuffer& reply)
  {
    if (reply.GetUnreadSize() < 1)
      return STATUS_NOT_SENT;
    uint8_t nStatus = STATUS_NOT_SENT;
    reply.Get(nStatus);
    return nStatus;
  }

  // Decoded in place, in a fresh slot at the end of the list: copying each
  // record into the list cost as much as decoding it. A record refused or
  // cut short gives its slot back.
  void OnRecord(VCM::CBuffer& msg)
  {
    T& record = m_atData.Append();
    bool bRead = false;
    try
    {
      bRead = ReadRecord(record, msg);
    }
    catch (...)
    {
      DropLastSlot();
      throw;
    }
    if (!bRead)
      DropLastSlot();
    else
      ++m_nDataChanges;
  }

  // Each record of a batch is read in place, held to its count as if it had
  // come alone, so that one refused or cut short within its count leaves
  // the next where it starts. The batch is the connection's received
  // message, which the next one overwrites: every record is read before
  // this returns. A count longer than what is left loses every record the
  // batch held after it: the list fails, with a text for its caller,
  // rather than stand as whole without them.
  void OnRecords(VCM::CBuffer& msg)
  {
    while (msg.GetUnreadSize() > 0)
    {
      const VCM::CBuffer::CCountedValue record(msg);
      if (!record.IsWhole())
      {
        OnBatchCutShort();
        return;
      }
      OnRecord(msg);
    }
  }

  void OnBatchCutShort()
  {
    m_bBatchCutShort = true;
    m_bError = true;
    m_strError = L"The server sent a batch of records cut short: the list is incomplete.";
  }

  void DropLastSlot() { m_atData.RemoveLast(); }

  // The next slice of a fetch's wait. A server still working on the list
  // (a search of many rows) sends nothing for tens of milliseconds, and
  // each slice ends in a wake-up of the waiting thread: waking every 5 ms
  // through it cost the client about as much CPU as reading the list. Records
  // end a slice at once, so a longer one delays none of them, and once
  // they come (by this wait or another thread's dispatch) the slices are
  // short again. What a longer slice delays is seen within the longest:
  // another thread's change to the session, and the turn of the waiting
  // thread's event loop.
  unsigned int NextWaitSlice(unsigned int nSliceMs, int& nArrived) const
  {
    if (m_atData.GetCount() != nArrived)
    {
      nArrived = m_atData.GetCount();
      return FETCH_WAIT_FIRST_MS;
    }
    return nSliceMs * 2 < FETCH_WAIT_LONGEST_MS ? nSliceMs * 2 : FETCH_WAIT_LONGEST_MS;
  }

  // A record cut short is dropped like one the concrete class refused.
  bool ReadRecord(T& record, VCM::CBuffer& msg)
  {
    try
    {
      return ReadRec(record, msg);
    }
    catch (const VCM::EDecodeError&)
    {
      return false;
    }
  }

  int32_t m_nRefCount;
};

} // namespace VRO
} // namespace KOLVEX
