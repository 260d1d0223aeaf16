/*
 * Carries a custom action from the client that performs it to the clients listening for events,
 * and one answer back. Perform stores a pending entry under a fresh relay id and publishes the
 * event; OnReply finds the entry by that id, removes it and sends the completion. When no member
 * listens, the entry gets a deadline instead, and OnTimer completes it as not handled once that
 * time has come. Entries hold plain pointers to their performers, so Forget must run before a
 * session object goes away.
 */
#include "SRVCustomActionRelay.h"

#include <algorithm>

#include "SRVHub.h"
#include "SRVStatement.h"
#include "SRVStatus.h"
#include "SRVSystemEvent.h"

namespace KOLVEX::SRV {

namespace {

// Gives the first column of the row with this id, or an empty string when there is no row; Perform
// takes an empty action name as no such action.
std::string NameOf(sqlite3* db, const char* sql, std::uint32_t id) {
  CStatement row(db, sql);
  row.Bind(1, id);
  return row.Step() ? row.Text(0) : std::string();
}

}  // namespace

// Skips 0 and the ids still pending; after 0xFFFF the counter goes on at 1. With 5 next and 5 and
// 6 pending, it returns 7 and leaves 8 as next. The loop ends only because Perform refuses new
// actions once 0xFFFF entries are pending, when each id would be taken.
std::uint16_t CCustomActionRelay::NextRelayId() {
  auto taken = [this](std::uint16_t id) {
    return std::any_of(m_pending.begin(), m_pending.end(), [id](const TPending& p) { return p.relayId == id; });
  };
  while (taken(m_nextRelayId)) {
    m_nextRelayId = m_nextRelayId == 0xFFFF ? 1 : static_cast<std::uint16_t>(m_nextRelayId + 1);
  }
  const std::uint16_t id = m_nextRelayId;
  m_nextRelayId = m_nextRelayId == 0xFFFF ? 1 : static_cast<std::uint16_t>(m_nextRelayId + 1);
  return id;
}

std::uint8_t CCustomActionRelay::Perform(ISessionIo& performer, const std::string& user, std::uint32_t actionId,
                                         std::uint32_t repositoryId, std::uint32_t streamId, std::uint32_t changeId,
                                         TTime now) {
  sqlite3* db = m_hub.Store().Handle();
  // A row with is_action 0 yields no name here, so it cannot be performed.
  const std::string action = NameOf(db, "SELECT name FROM custom_action WHERE id = ?1 AND is_action = 1", actionId);
  if (action.empty() || m_pending.size() >= 0xFFFF) {
    return TStatus::kFailed;
  }
  TPending pending;
  pending.relayId = NextRelayId();
  pending.performer = &performer;
  pending.action = action;

  WIRE::CPropertySet event = TSystemEvent::Of(TSystemEvent::kCustomAction);
  event.SetText(TSystemEvent::kKeyRepository, NameOf(db, "SELECT name FROM repository WHERE id = ?1", repositoryId));
  event.SetText(TSystemEvent::kKeyStream, NameOf(db, "SELECT name FROM stream WHERE id = ?1", streamId));
  event.SetText(TSystemEvent::kKeyChangeId, changeId == 0 ? std::string() : std::to_string(changeId));
  event.SetText(TSystemEvent::kKeyCustomAction, action);
  event.SetText(TSystemEvent::kKeyUser, user);
  event.SetU16(TSystemEvent::kKeyCustomActionId, pending.relayId);
  const auto& members = m_hub.Directory().Members();
  const bool listened = std::any_of(members.begin(), members.end(), [](const auto& m) { return m.events; });
  // With a listener there is no deadline: the entry stays until a reply or Forget removes it.
  if (!listened) {
    pending.deadline = now + std::chrono::milliseconds(m_hub.Options().customActionDelayMs);
  }
  performer.Note("custom action '" + action + "' as relay " + std::to_string(pending.relayId) +
                 (listened ? "" : ", nobody listens"));
  // Stored before publishing, so that a reply finds its entry however soon it comes.
  m_pending.push_back(pending);
  m_hub.Publish(event);
  return TStatus::kOk;
}

void CCustomActionRelay::Complete(const TPending& pending, const std::string& text, bool handled, bool success) {
  WIRE::CMessage msg;
  msg.SetCode(kCompletion);
  WIRE::CWriter w = msg.Writer();
  w.PutString(text);
  w.PutString(pending.action);
  w.PutBool(handled);
  w.PutBool(success);
  pending.performer->Send(msg);
}

void CCustomActionRelay::OnReply(ISessionIo& from, WIRE::CMessage& reply) {
  WIRE::CReader& r = reply.Reader();
  const std::string text = r.GetString();
  const std::uint16_t relayId = r.GetU16();
  const bool handled = r.GetU8() != 0;
  const bool success = r.GetU8() != 0;
  const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                               [relayId](const TPending& p) { return p.relayId == relayId; });
  from.Note("custom action reply for relay " + std::to_string(relayId) + ": handled " + std::to_string(handled) +
            ", success " + std::to_string(success) + (it == m_pending.end() ? ", no such action under way" : ""));
  WIRE::CPropertySet row;
  if (CDirectory::TMember* member = m_hub.Directory().Find(from)) {
    row = TSystemEvent::Row(member->user);
  }
  row.SetText(TSystemEvent::kKeyCustomAction, it == m_pending.end() ? std::string() : it->action);
  row.SetU16(TSystemEvent::kKeyCustomActionId, relayId);
  m_hub.LogEvent(std::string("Custom action reply") + (handled ? (success ? ": done" : ": failed") : ": not handled"),
                 row);
  if (it == m_pending.end()) {
    return;
  }
  // Copied because erase invalidates the iterator. The entry is gone before the completion goes
  // out, so a further reply to it finds nothing and is only logged.
  const TPending pending = *it;
  m_pending.erase(it);
  Complete(pending, text, handled, success);
}

bool CCustomActionRelay::IsWaiting(const ISessionIo& performer) const {
  return std::any_of(m_pending.begin(), m_pending.end(),
                     [&performer](const TPending& p) { return p.performer == &performer; });
}

void CCustomActionRelay::Forget(const ISessionIo& io) {
  m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                 [&io](const TPending& p) { return p.performer == &io; }),
                  m_pending.end());
}

void CCustomActionRelay::OnTimer(TTime now) {
  // Due entries leave m_pending before any is answered, so nothing that sending leads to can
  // disturb this loop's iterator.
  std::vector<TPending> due;
  for (auto it = m_pending.begin(); it != m_pending.end();) {
    if (it->deadline && *it->deadline <= now) {
      due.push_back(*it);
      it = m_pending.erase(it);
    } else {
      ++it;
    }
  }
  for (const TPending& pending : due) {
    pending.performer->Note("custom action relay " + std::to_string(pending.relayId) + ": nobody handled it");
    Complete(pending, std::string(), false, false);
  }
}

std::optional<TTime> CCustomActionRelay::NextDeadline() const {
  std::optional<TTime> next;
  for (const TPending& pending : m_pending) {
    // Entries without a deadline are passed over: with none, 500 and 300 pending the result is
    // 300. It stays empty when no entry has one.
    if (pending.deadline && (!next || *pending.deadline < *next)) {
      next = pending.deadline;
    }
  }
  return next;
}

}  // namespace KOLVEX::SRV
