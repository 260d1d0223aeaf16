#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "SRVObjectContext.h"
#include "SRVRecordSource.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The one submitted changeset a repository view hands out by its number
// (kind 5), listed by the source it wraps, whose description a holder of
// the changesets right may replace: method 5, u32 changeset number and
// string text, answers 0 done, 4 without the right, 7 from a server posing
// as older than 2007/2, 1 for another changeset or one that is gone. Each
// update and each refusal writes an event-log row.
class CChangeDescriptions : public IRecordSource {
public:
  static constexpr std::uint16_t kUpdateDescription = 5;
  static constexpr std::uint8_t kTooOld = 7;

  CChangeDescriptions(const TObjectContext& context, sqlite3* db, std::uint32_t repositoryId,
                      std::uint32_t changesetId, std::unique_ptr<IRecordSource> source);

  std::vector<TBytes> List() override { return m_source->List(); }
  void ListInto(CRecordList& list) override { m_source->ListInto(list); }
  std::optional<std::uint8_t> Call(std::uint16_t code, WIRE::CReader& in, TBytes& reply) override;

private:
  std::uint8_t UpdateDescription(std::uint32_t changesetId, const std::string& text);
  std::string UserName() const;

  CHub* m_hub;
  std::uint32_t m_userId;
  std::uint32_t m_rights;
  sqlite3* m_db;
  std::uint32_t m_repositoryId;
  std::uint32_t m_changesetId;
  std::unique_ptr<IRecordSource> m_source;
};

}  // namespace KOLVEX::SRV
