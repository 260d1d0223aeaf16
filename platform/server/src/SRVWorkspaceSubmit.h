#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SRVObjectContext.h"
#include "SRVShelvesetTable.h"
#include "SRVSubmitIssues.h"
#include "SRVUploadFile.h"
#include "kolvex/wire/WIREChangeRecords.h"
#include "kolvex/wire/WIRERaw20.h"
#include "kolvex/wire/WIREReader.h"

namespace KOLVEX::SRV {

// A workspace's submit: the bytes of new revisions come first, piece by
// piece, then the list of items. Every item is checked before anything is
// written, and the changeset is made in one transaction: a file another
// user locks, a base revision that is no longer the head, a name that is
// not a plain path or bytes that do not match their digest refuse the
// whole submit and make no revision. The pieces wait in a file of the
// data directory (CUploadFile), which goes with the object.
class CWorkspaceSubmit {
public:
  static constexpr std::uint16_t kPutPiece = 2;
  static constexpr std::uint16_t kSubmitItems = 3;
  static constexpr std::uint16_t kSubmitToken = 4;
  static constexpr std::uint16_t kShelveItems = 5;
  static constexpr std::uint8_t kLockedByOther = 6;
  static constexpr std::uint8_t kStaleBase = 7;
  static constexpr std::uint8_t kInvalidName = 8;
  static constexpr std::uint8_t kBadBytes = 9;
  // The stream's issue requirements ask for an issue the submit lacks.
  static constexpr std::uint8_t kIssueRequired = 27;
  // A merge leaves changesets of an issue it carries behind on its source
  // while the stream's requirements ask for fully merged issues.
  static constexpr std::uint8_t kNotFullyMerged = 28;
  // The most bytes one submit uploads.
  static constexpr std::size_t kMaxUpload = 512u << 20;
  static constexpr std::size_t kMaxItems = 200000;

  // Whether the user may submit is settled here, once: a user who may not
  // has every piece refused rather than kept until the submit says so.
  CWorkspaceSubmit(const TObjectContext& context, std::uint32_t repositoryId);

  // False when the call is not one of these.
  bool OnCall(ISessionIo& io, WIRE::CMessage& call);

  // Whether a path from the stream's root may name a file of the stream.
  static bool IsPlainPath(const std::string& path);

private:
  // A move: the positions of its delete and its add among every item of
  // the submit, from 0.
  struct TMove {
    std::uint32_t deleteAt = 0;
    std::uint32_t addAt = 0;
  };

  static WIRE::TSubmitItemRecord GetItem(WIRE::CReader& in);
  // Whether each move pairs a delete with an add, each item in one move
  // at most.
  static bool MovesPair(const std::vector<WIRE::TSubmitItemRecord>& items, const std::vector<TMove>& moves);
  void PutPiece(ISessionIo& io, WIRE::CMessage& call);
  void Submit(ISessionIo& io, WIRE::CMessage& call);
  void PutToken(ISessionIo& io, WIRE::CMessage& call);
  // A shelved changeset of the items (SRVWorkspaceShelve.cpp).
  void Shelve(ISessionIo& io, WIRE::CMessage& call);
  static CShelvesetTable::TItem GetShelvedItem(WIRE::CReader& in, WIRE::TRaw20& sha1, std::uint32_t& size);
  std::uint8_t CheckShelved(std::uint32_t streamId, std::vector<CShelvesetTable::TItem>& items);
  // A refused submit or shelve ("Submit", "Shelve") is a row of the event
  // log; the reply carries the new changeset's number when it was made,
  // and after a refusal the issue action refused, when one was.
  void LogRefusal(const char* action, std::uint32_t streamId, std::uint8_t status);
  void SendResult(ISessionIo& io, WIRE::CMessage& call, const char* action, std::uint32_t streamId, std::uint8_t status,
                  std::uint32_t number, const std::optional<CSubmitIssues::TRefused>& refused = std::nullopt,
                  const std::string& requiredType = std::string());
  // The last call of a submit whose token made a changeset already: that
  // changeset is the answer, and nothing is written.
  bool AnswerRepeated(ISessionIo& io, WIRE::CMessage& call);

  const TObjectContext& m_context;
  std::uint32_t m_repositoryId;
  bool m_mayUpload;
  CUploadFile m_uploads;
  // The items sent so far; the call that says it is the last submits.
  std::vector<WIRE::TSubmitItemRecord> m_items;
  std::vector<TMove> m_moves;
  // The workspace merge whose changeset this is (0: none), from the tail
  // after the moves: its submit writes the merge's links.
  std::uint32_t m_mergeId = 0;
  // The issue actions after the merge number, taken with the changeset.
  CSubmitIssues m_issues;
  // The submit's token (empty: none given); kept with the changeset.
  std::string m_token;
  // The shelve's items so far, each with the digest and size of its bytes.
  struct TShelvedBytes {
    WIRE::TRaw20 sha1{};
    std::uint32_t size = 0;
  };
  std::vector<CShelvesetTable::TItem> m_shelved;
  std::vector<TShelvedBytes> m_shelvedBytes;
};

}  // namespace KOLVEX::SRV
