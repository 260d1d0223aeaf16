#pragma once
// The repository view's requests for workspaces: the server's registry of
// this user's workspaces, a stream folder's listing, the stream's head,
// the items changed since a changeset and what a revision is. Each
// answers the server's status (0 done); a reply that does not decode
// counts as a failure of the server (1).

#include "kolvex/wire/WIREFileItemRecord.h"
#include "kolvex/wire/WIREWorkspaceRecord.h"
#include "kolvex/wire/WIREWriter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VDB {
class TMappingRecord;
}
namespace VRM {
class CMsgTarget;
}
namespace VRO {

class CReposView;

class CWorkspaceCalls
{
public:
  enum : uint16_t
  {
    METHOD_ADD_WORKSPACE = 60,
    METHOD_UPDATE_WORKSPACE = 61,
    METHOD_DELETE_WORKSPACE = 62,
    METHOD_LIST_WORKSPACES = 63,
    METHOD_LIST_FOLDER = 64,
    METHOD_HEAD = 65,
    METHOD_CHANGES_SINCE = 66,
    METHOD_REVISION = 67,
    METHOD_PIECE = 68
  };
  enum : uint8_t
  {
    STATUS_OK = 0,
    STATUS_FAILED = 1
  };

  struct TRevisionInfo
  {
    uint32_t nChangesetID = 0;
    uint32_t nSize = 0;
    WIRE::TRaw20 sha1{};
    uint32_t nPieceSize = 0;
  };

  explicit CWorkspaceCalls(CReposView& view) : m_view(view) {}

  // The server's record of a workspace the mapping row describes. Flags
  // the client keeps for itself alone are left out.
  static WIRE::TWorkspaceRecord Record(const VDB::TMappingRecord& row, uint32_t nFlags);

  uint8_t Add(const WIRE::TWorkspaceRecord& record, uint32_t& nID);
  uint8_t Update(const WIRE::TWorkspaceRecord& record);
  uint8_t Delete(uint32_t nID);
  uint8_t List(std::vector<WIRE::TWorkspaceRecord>& aRecords);
  // The folder's own ID and its items; the folder's path from the stream's
  // root without a leading '/', "" for the root.
  uint8_t ListFolder(uint32_t nStreamID, const std::string& strFolder, uint32_t& nFolderID,
                     std::vector<WIRE::TFileItemRecord>& aItems);
  uint8_t Head(uint32_t nStreamID, uint32_t& nHead);
  // Every folder of the stream and the files changed after the changeset,
  // named by their paths from the stream's root. With bAnyName a name that
  // is not UTF-8 comes as its bytes instead of failing the whole answer.
  uint8_t ChangesSince(uint32_t nStreamID, uint32_t nSince, uint32_t& nHead,
                       std::vector<WIRE::TFileItemRecord>& aItems, bool bAnyName = false);
  // The same pages from any object whose method answers them: the head,
  // the count of items, then as many as fit; the arguments are followed by
  // the index of the first item wanted.
  static uint8_t ChangedItems(VRM::CMsgTarget& target, uint16_t nMethod,
                              const std::function<void(WIRE::CWriter&)>& fnArguments, uint32_t& nHead,
                              std::vector<WIRE::TFileItemRecord>& aItems, bool bAnyName = false);
  // A revision's size, digest and piece size; its pieces come through
  // CPieceQueue.
  uint8_t Revision(uint32_t nStreamID, uint32_t nFileID, uint32_t nRevision, TRevisionInfo& info);

private:
  CReposView& m_view;
};

} // namespace VRO
} // namespace KOLVEX
