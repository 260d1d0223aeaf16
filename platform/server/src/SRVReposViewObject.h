#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "SRVObjectContext.h"
#include "SRVRecordSource.h"
#include "SRVServerObject.h"

namespace KOLVEX::SRV {

// A repository view (type 1) opened by method 4. It hands out, each for
// one query, the repository's streams (method 1: a stream enumeration,
// type 10) and one project item by id (method 2, u32 id and a bool: a
// stream data enumeration, type 49), a stream's changesets (method 4,
// u32 stream: a changeset enumeration, type 7), the items of one
// changeset (method 5, its ID text: type 8), the revisions of one
// file (69, type 9) and its history (71, type 43); the reply is the status and the new
// object's handle, announced before it. It begins merges and submits
// (CMergeBegin) and workspace updates (CUpdateStateObject, 70), renames
// the repository (3); other calls get status
// 2. It goes when the client releases it.
class CReposViewObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 1;
  static constexpr std::uint16_t kGetStreamEnum = 1;
  static constexpr std::uint16_t kRename = 3;
  static constexpr std::uint16_t kGetStreamChangesetEnum = 4;
  // string the changeset's ID text: its items (type 8).
  static constexpr std::uint16_t kGetChangeItemEnum = 5;
  static constexpr std::uint8_t kChangesetEnumType = 7;
  static constexpr std::uint8_t kChangeItemEnumType = 8;
  static constexpr std::uint8_t kStreamEnumType = 10;
  // u32 stream, u32 file, bool: the file's revisions (type 9).
  static constexpr std::uint16_t kGetFileRevnEnum = 69;
  static constexpr std::uint8_t kFileRevnEnumType = 9;
  // u32 stream, u32 file, u32 options: the file's history (type 43).
  static constexpr std::uint16_t kGetFileHistoryEnum = 71;
  static constexpr std::uint8_t kFileHistoryEnumType = 43;

  CReposViewObject(std::uint32_t repositoryId, TObjectContext context)
      : m_repositoryId(repositoryId), m_context(std::move(context)) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

private:
  bool OnEnumCall(ISessionIo& io, WIRE::CMessage& message);
  // A file's revisions (69) or history (71); false for any other method.
  bool OnFileEnumCall(ISessionIo& io, WIRE::CMessage& message, const std::string& what);
  void HandOut(ISessionIo& io, WIRE::CMessage& call, std::uint8_t type, std::unique_ptr<IRecordSource> source);
  // The repositories right renames; a name another repository bears,
  // whatever its case, or an empty one fails. Every client hears 11 again.
  std::uint8_t Rename(ISessionIo& io, WIRE::CMessage& message);

  std::uint32_t m_repositoryId;
  TObjectContext m_context;
};

}  // namespace KOLVEX::SRV
