#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SRVObjectContext.h"
#include "SRVServerObject.h"

namespace KOLVEX::SRV {

// A file's annotation (type 39), made by repository-view method 199 and
// kept by the client for its view. Method 1, u32 file, u32 stream, u32
// revision, bool (always true), bool ignore white space, bool ignore case:
// the file's revisions in that stream from the given one down to the one
// that added it, each read once and compared with the next older as the
// client's diff compares lines. The answer is a list of u32 values: per
// entry, newest first, 0, 0, the revision's changeset, the number of runs
// and the runs (newer line, older line, length), the oldest entry without
// runs. The reply is status 0, u32 entries, u32 values in all, u32 values
// in this frame and those values; method 2, u32 offset, answers status 0,
// u32 count and the values from there, as many as a frame holds, until the
// client has them all. Status 1 for an unknown file, a stream of another
// repository, revision 0 or past the file's last, a revision over the
// upload limit, or an offset past the values.
class CAnnotateStateObject : public IServerObject {
public:
  static constexpr std::uint8_t kType = 39;
  static constexpr std::uint16_t kBegin = 199;
  static constexpr std::uint16_t kInitialise = 1;
  static constexpr std::uint16_t kMoreValues = 2;
  // Values a frame holds beside the reply's header.
  static constexpr std::size_t kPageValues = 16000;
  // Revisions read, then split and compared together.
  static constexpr std::size_t kBatch = 32;

  CAnnotateStateObject(TObjectContext context, std::uint32_t repositoryId)
      : m_context(std::move(context)), m_repositoryId(repositoryId) {}
  std::uint8_t Type() const override { return kType; }
  bool IsPerQuery() const override { return true; }
  void OnMessage(ISessionIo& io, WIRE::CMessage& message) override;

  // The repository view's method that makes one; false for another call.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io, WIRE::CMessage& call);

private:
  // False when the request names nothing to annotate; else the values
  // and the entry count.
  bool Annotate(WIRE::CMessage& call);
  // Up to a page of the values from the offset.
  void PutPage(WIRE::CWriter& out, std::size_t offset) const;

  TObjectContext m_context;
  std::uint32_t m_repositoryId;
  std::vector<std::uint32_t> m_values;
  std::uint32_t m_entries = 0;
};

}  // namespace KOLVEX::SRV
