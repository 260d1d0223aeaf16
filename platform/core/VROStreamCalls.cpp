/*
 * Turns each stream request into one remote call on the view: one lambda writes the arguments, a
 * second, where the answer holds more than a status, reads it, and the call's status goes back to
 * the caller. Requests of one or two plain numbers share OneNumber and TwoNumbers. The view is
 * held by reference, so it must outlive the object.
 */
#include "VROStreamCalls.h"

#include "VROReposView.h"
#include "VRORemoteCall.h"
#include "VROWorkspaceCalls.h"

namespace KOLVEX {
namespace VRO {

uint8_t CStreamCalls::ItemsAt(uint32_t nStreamID, uint32_t nChangeset, uint32_t& nTaken,
                              std::vector<WIRE::TFileItemRecord>& aItems)
{
  // ChangedItems fills both outputs; only the method number and these two arguments are particular
  // to this request.
  return CWorkspaceCalls::ChangedItems(
    m_view, METHOD_ITEMS_AT,
    [&](WIRE::CWriter& out) {
      out.PutU32(nStreamID);
      out.PutU32(nChangeset);
    },
    nTaken, aItems);
}

uint8_t CStreamCalls::TwoNumbers(uint16_t nMethod, uint32_t nFirst, uint32_t nSecond)
{
  // The null reader stands for an answer with nothing to read beyond its status.
  return CRemoteCall::WireStatus(
    m_view, nMethod,
    [&](WIRE::CWriter& out) {
      out.PutU32(nFirst);
      out.PutU32(nSecond);
    },
    nullptr);
}

uint8_t CStreamCalls::OneNumber(uint16_t nMethod, uint32_t nNumber)
{
  return CRemoteCall::WireStatus(m_view, nMethod, [&](WIRE::CWriter& out) { out.PutU32(nNumber); }, nullptr);
}

uint8_t CStreamCalls::LockStream(uint32_t nStreamID, bool bLock)
{
  return CRemoteCall::WireStatus(
    m_view, METHOD_LOCK_STREAM,
    [&](WIRE::CWriter& out) {
      out.PutU32(nStreamID);
      out.PutBool(bLock);
    },
    nullptr);
}

uint8_t CStreamCalls::StreamLockState(uint32_t nStreamID, bool& bLocked, bool& bMine)
{
  // Both outputs are written only in the reader, so the status has to be looked at first. The
  // flags have the same type, so reading them in the other order would go unnoticed.
  return CRemoteCall::WireStatus(
    m_view, METHOD_STREAM_LOCK_STATE, [&](WIRE::CWriter& out) { out.PutU32(nStreamID); },
    [&](WIRE::CReader& in) {
      bLocked = in.GetBool();
      bMine = in.GetBool();
    });
}

uint8_t CStreamCalls::RemoveLock(uint32_t nStreamID, uint32_t nFileID)
{
  // Stream first, then file: both are plain numbers, so the compiler would not notice a swap.
  return TwoNumbers(METHOD_REMOVE_LOCK, nStreamID, nFileID);
}

uint8_t CStreamCalls::AssociateTask(uint32_t nWorkspaceID, uint32_t nTaskID)
{
  return TwoNumbers(METHOD_ASSOCIATE_TASK, nWorkspaceID, nTaskID);
}

uint8_t CStreamCalls::Rebase(uint32_t nWorkspaceID, uint32_t nStreamID)
{
  return TwoNumbers(METHOD_REBASE, nWorkspaceID, nStreamID);
}

uint8_t CStreamCalls::Move(uint32_t nWorkspaceID, const std::string& strFolder)
{
  return CRemoteCall::WireStatus(
    m_view, METHOD_MOVE,
    [&](WIRE::CWriter& out) {
      out.PutU32(nWorkspaceID);
      out.PutString(strFolder);
    },
    nullptr);
}

uint8_t CStreamCalls::MoveStream(uint32_t nStreamID, uint32_t nFolderID, const std::string& strName)
{
  return CRemoteCall::WireStatus(
    m_view, METHOD_MOVE_STREAM,
    [&](WIRE::CWriter& out) {
      out.PutU32(nStreamID);
      out.PutU32(nFolderID);
      out.PutString(strName);
    },
    nullptr);
}

uint8_t CStreamCalls::DeleteStream(uint32_t nStreamID)
{
  return OneNumber(METHOD_DELETE_STREAM, nStreamID);
}

uint8_t CStreamCalls::DeleteStreamFolder(uint32_t nFolderID)
{
  return OneNumber(METHOD_DELETE_STREAM_FOLDER, nFolderID);
}

} // namespace VRO
} // namespace KOLVEX
