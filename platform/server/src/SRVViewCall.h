#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "SRVChangeTable.h"
#include "SRVObjectContext.h"

struct sqlite3;

namespace KOLVEX::SRV {

// One call on a repository view's workspace or change methods, with the store
// it works on.
struct TViewCall {
  const TObjectContext& context;
  std::uint32_t repositoryId;
  ISessionIo& io;
  WIRE::CMessage& call;
  sqlite3* db;

  bool StreamIsOurs(std::uint32_t streamId) const {
    const std::optional<std::uint32_t> repository = CChangeTable(db).RepositoryOf(streamId);
    return repository && *repository == repositoryId;
  }
};

using TViewMethod = void (*)(const TViewCall&);

// A new per-query enumeration of that type over the source, announced to
// the client; the call is answered 0 and its handle, or 1 when no handle
// is left.
void HandOutEnum(const TViewCall& c, std::uint8_t type, std::unique_ptr<IRecordSource> source);

// Runs the method on the hub's store. A payload that does not decode or a store
// that fails answers the call with a failure and notes why under `family`
// ("workspace method 66: ..."); without a hub the call fails at once.
void RunViewMethod(TViewMethod method, const char* family, const TObjectContext& context,
                   std::uint32_t repositoryId, ISessionIo& io, WIRE::CMessage& call);

}  // namespace KOLVEX::SRV
