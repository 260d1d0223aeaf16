#pragma once
// The repository view's requests that work on a workspace's stream as a
// whole: its items at a changeset, the stream lock, removing a file lock,
// and the registry's stream, folder and task of a workspace. Each answers
// the server's status (0 done, 4 denied, 10 the stream locked by another
// user).

#include "kolvex/wire/WIREFileItemRecord.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VRO {

class CReposView;

class CStreamCalls
{
public:
  enum : uint16_t
  {
    METHOD_ITEMS_AT = 110,
    METHOD_LOCK_STREAM = 111,
    METHOD_STREAM_LOCK_STATE = 112,
    METHOD_REMOVE_LOCK = 113,
    METHOD_ASSOCIATE_TASK = 114,
    METHOD_REBASE = 115,
    METHOD_MOVE = 116,
    METHOD_MOVE_STREAM = 118,
    METHOD_DELETE_STREAM = 119,
    METHOD_DELETE_STREAM_FOLDER = 120,
    METHOD_CREATE_STREAM = 121
  };
  enum : uint8_t
  {
    STATUS_OK = 0,
    STATUS_DENIED = 4,
    STATUS_STREAM_LOCKED = 10
  };

  explicit CStreamCalls(CReposView& view) : m_view(view) {}

  // Every item of the stream as it was after the changeset (the head at
  // most, which nTaken receives), named by its path from the root; a file
  // that did not exist then is a deleted file of revision 0.
  uint8_t ItemsAt(uint32_t nStreamID, uint32_t nChangeset, uint32_t& nTaken,
                  std::vector<WIRE::TFileItemRecord>& aItems);
  uint8_t LockStream(uint32_t nStreamID, bool bLock);
  uint8_t StreamLockState(uint32_t nStreamID, bool& bLocked, bool& bMine);
  uint8_t RemoveLock(uint32_t nStreamID, uint32_t nFileID);
  uint8_t AssociateTask(uint32_t nWorkspaceID, uint32_t nTaskID);
  uint8_t Rebase(uint32_t nWorkspaceID, uint32_t nStreamID);
  uint8_t Move(uint32_t nWorkspaceID, const std::string& strFolder);
  // A stream or stream folder into another folder (0 the top level) under
  // the name given, in one step: 0 done, 4 without the Move right, 1 refused.
  uint8_t MoveStream(uint32_t nStreamID, uint32_t nFolderID, const std::string& strName);
  // A stream, or a stream folder with everything it holds, for good: 0
  // done, 4 without the Delete right, 1 refused (another stream was made
  // from it, or the item is not of that kind).
  uint8_t DeleteStream(uint32_t nStreamID);
  uint8_t DeleteStreamFolder(uint32_t nFolderID);

private:
  // A method whose payload is two numbers and whose answer its status.
  uint8_t TwoNumbers(uint16_t nMethod, uint32_t nFirst, uint32_t nSecond);
  uint8_t OneNumber(uint16_t nMethod, uint32_t nNumber);

  CReposView& m_view;
};

} // namespace VRO
} // namespace KOLVEX
