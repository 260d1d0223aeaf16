#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SRVIssueFileContents.h"
#include "SRVIssueFileReader.h"
#include "SRVIssueFileTable.h"
#include "SRVObjectContext.h"
#include "SRVServerObject.h"

namespace KOLVEX::SRV {

// The attachments of issues or of stream-type items with one pending edit
// (type 36), made by the repository view's call 188 (bool: stream-type
// items). Additions, changes, new contents and deletions wait in the edit
// until a commit for one owner applies them in one transaction; the edit
// goes with the object (docs/wire-format.md).
class CIssueFileObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 36;
  static constexpr std::uint16_t kGetIssueFileEnum = 188;
  static constexpr std::uint16_t kBegin = 10;
  static constexpr std::uint16_t kList = 11;
  static constexpr std::uint16_t kAdd = 12;
  static constexpr std::uint16_t kUpdate = 13;
  static constexpr std::uint16_t kPutData = 14;
  static constexpr std::uint16_t kDelete = 15;
  static constexpr std::uint16_t kGetData = 16;
  static constexpr std::uint16_t kCount = 17;
  static constexpr std::uint16_t kCommit = 18;
  static constexpr std::uint8_t kDenied = 4;
  // Contents travel in pieces of at most kPieceBytes, up to
  // kPiecesPerCall of them in one call or reply.
  // Contents up to kInlineBytes are kept in the row; larger ones in a file.
  static constexpr std::size_t kInlineBytes = std::size_t{1} << 20;
  static constexpr std::size_t kPieceBytes = 60000;
  static constexpr std::size_t kPiecesPerCall = 16;

  CIssueFileObject(const TObjectContext& context, std::uint32_t repositoryId, bool streamType)
      : m_context(context), m_repositoryId(repositoryId), m_streamType(streamType) {}

  // False when the call is not the view's call for this object.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io, WIRE::CMessage& call);

  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

private:
  struct TEntry {
    CIssueFileTable::TRow row;
    bool added = false;
    bool deleted = false;
    bool hasData = false;
    // The new contents once their last piece came; null for empty ones.
    std::shared_ptr<CIssueFileContents> data;
    // Contents arriving in pieces, taken when the last one came; null when
    // none are on their way (a later piece without a first is refused).
    std::shared_ptr<CIssueFileContents> upload;
  };

  std::uint8_t Call(WIRE::CReader& in, std::uint16_t code, WIRE::CWriter& out);
  std::vector<CIssueFileTable::TRow> Listed(std::uint32_t owner) const;
  std::uint8_t Add(WIRE::CReader& in, WIRE::CWriter& out);
  std::uint8_t Update(WIRE::CReader& in);
  std::uint8_t PutData(WIRE::CReader& in);
  std::uint8_t Delete(WIRE::CReader& in);
  std::uint8_t GetData(WIRE::CReader& in, WIRE::CWriter& out);
  bool PutStoredPieces(WIRE::CWriter& out, std::size_t offset);
  // The reply's pieces from the offset, read by fnRead into the reply itself.
  static bool PutReadPieces(WIRE::CWriter& out, std::vector<std::uint8_t>& result, std::size_t total,
                            std::size_t offset,
                            const std::function<bool(std::size_t, std::uint8_t*, std::size_t)>& fnRead);
  const std::string& DataDir() const;
  std::uint8_t Commit(std::uint32_t owner);
  // The entry of a pending addition or of a stored attachment (made).
  TEntry* Find(std::uint32_t id);
  bool MayChange(std::uint32_t owner) const;
  std::uint8_t Refuse(std::uint8_t status, std::uint32_t owner, const std::string& why);

  TObjectContext m_context;
  std::uint32_t m_repositoryId;
  bool m_streamType;
  std::map<std::uint32_t, TEntry> m_pending;
  CIssueFileReader m_reader;
  std::vector<std::uint8_t> m_result;
};

}  // namespace KOLVEX::SRV
