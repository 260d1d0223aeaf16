/*
 * Answers one call on a changeset, the replacement of its description, while listing goes straight
 * to the wrapped source. Call decodes the request and UpdateDescription decides on it, testing the
 * server's version, the user's right, the changeset's number and the stored row in that order. The
 * first test that fails sets the status.
 */
#include "SRVChangeDescriptions.h"

#include <utility>

#include "SRVAdminChange.h"
#include "SRVHub.h"
#include "SRVRights.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVSystemEvent.h"

namespace KOLVEX::SRV {

CChangeDescriptions::CChangeDescriptions(const TObjectContext& context, sqlite3* db, std::uint32_t repositoryId,
                                         std::uint32_t changesetId, std::unique_ptr<IRecordSource> source)
    : m_hub(context.hub),
      m_userId(context.userId),
      m_rights(context.rights),
      m_db(db),
      m_repositoryId(repositoryId),
      m_changesetId(changesetId),
      m_source(std::move(source)) {}

std::optional<std::uint8_t> CChangeDescriptions::Call(std::uint16_t code, WIRE::CReader& in, TBytes&) {
  // No value, unlike a failed status, tells the caller that the method is not one answered here.
  if (code != kUpdateDescription) {
    return std::nullopt;
  }
  const std::uint32_t changesetId = in.GetU32();
  const std::string text = in.GetString();
  if (!in.AtEnd()) {
    return TStatus::kFailed;
  }
  return UpdateDescription(changesetId, text);
}

std::string CChangeDescriptions::UserName() const {
  CStatement user(m_db, "SELECT name FROM user WHERE id = ?1");
  user.Bind(1, static_cast<long long>(m_userId));
  // Without a user row the number stands in for the name, so an event row still tells who asked.
  return user.Step() ? user.Text(0) : std::to_string(m_userId);
}

// The right is the server's to check, whatever the client shows: a client
// that offers the edit only asks.
std::uint8_t CChangeDescriptions::UpdateDescription(std::uint32_t changesetId, const std::string& text) {
  // The null test has to come first, as the lines below dereference the hub.
  if (m_hub == nullptr || !m_hub->Details().AtLeast(2007, 2, 0)) {
    return kTooOld;
  }
  const std::string user = UserName();
  const std::string what = "update the description of changeset " + std::to_string(changesetId);
  CAdminChange change(*m_hub);
  // Tested before the number, so a user without the right gets the denial for other changesets
  // too.
  if ((m_rights & CRights::kChangesets) == 0) {
    change.LogEvent("Refused: " + user + " may not " + what + " (no changesets right)", TSystemEvent::Row(user));
    change.Commit();
    return TStatus::kDenied;
  }
  // The object names one changeset: it changes no other.
  if (changesetId != m_changesetId) {
    return TStatus::kFailed;
  }
  CStatement update(m_db, "UPDATE changeset SET description = ?1 WHERE id = ?2 AND repository_id = ?3");
  update.Bind(1, text).Bind(2, static_cast<long long>(changesetId)).Bind(3, static_cast<long long>(m_repositoryId));
  update.Run();
  // SQLite counts a matched row even if its text stays the same, so 0 means that this repository
  // has no such changeset.
  if (update.Changes() != 1) {
    return TStatus::kFailed;
  }
  change.LogEvent("Changeset " + std::to_string(changesetId) + " description updated by " + user,
                  TSystemEvent::Row(user));
  change.Commit();
  return TStatus::kOk;
}

}  // namespace KOLVEX::SRV
