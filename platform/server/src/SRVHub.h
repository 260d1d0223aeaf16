#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "SRVClock.h"
#include "SRVCustomActionRelay.h"
#include "SRVDirectory.h"
#include "SRVForcedAnswer.h"
#include "SRVLimits.h"
#include "SRVLoginBrake.h"
#include "SRVLoginOptions.h"
#include "SRVServerDetails.h"
#include "SRVStore.h"
#include "kolvex/wire/WIREPropertySet.h"

namespace KOLVEX::SRV {

// What the sessions of one server share: the store, the logged-in
// clients, the custom actions under way, the backup state, and the ways
// to tell the clients about changes (16), events (19) and the repositories
// (11).
class CHub {
public:
  CHub(CStore& store, const TLoginOptions& options, const TServerDetails& details, const TLimits& limits = TLimits());

  CStore& Store() { return m_store; }
  CDirectory& Directory() { return m_directory; }
  CCustomActionRelay& Relay() { return m_relay; }
  const TLoginOptions& Options() const { return m_options; }
  const TServerDetails& Details() const { return m_details; }
  const TLimits& Limits() const { return m_limits; }
  CLoginBrake& Brake() { return m_brake; }
  CForcedAnswers& ForcedAnswers() { return m_forcedAnswers; }
  CForcedAnswers& DelayedAnswers() { return m_delayedAnswers; }

  // The client joins the logged-in ones, or leaves them; subscribers hear
  // it as events 0 and 1.
  void Join(ISessionIo& io, const std::string& user, const std::string& host);
  void Leave(const ISessionIo& io);

  // 16 to every client that takes notifications, but the one that made
  // the change.
  void Notify(const ISessionIo* origin, std::uint32_t key1, std::uint32_t bits, std::uint32_t key2);
  // 19 to every client that asked for events.
  void Publish(const WIRE::CPropertySet& event);
  // A row of the event log; clients hear of it as notification and event.
  std::uint32_t LogEvent(const std::string& name, const WIRE::CPropertySet& properties);
  // The two halves of LogEvent, for a row written in a transaction that the
  // clients may hear of only once it is committed (CAdminChange).
  std::uint32_t WriteEvent(const std::string& name, const WIRE::CPropertySet& properties);
  void AnnounceEvent(std::uint32_t id);

  // 11 to one client, or to every logged-in one.
  void SendRepositories(ISessionIo& io);
  void BroadcastRepositories();

  bool IsBackupRunning() const { return m_backupRunning; }
  void SetBackupRunning(bool running) { m_backupRunning = running; }

  void OnTimer(TTime now) { m_relay.OnTimer(now); }
  std::optional<TTime> NextDeadline() const { return m_relay.NextDeadline(); }

private:
  CStore& m_store;
  const TLoginOptions& m_options;
  const TServerDetails& m_details;
  const TLimits m_limits;
  CLoginBrake m_brake;
  CDirectory m_directory;
  CCustomActionRelay m_relay;
  CForcedAnswers m_forcedAnswers;
  CForcedAnswers m_delayedAnswers;
  bool m_backupRunning = false;
};

}  // namespace KOLVEX::SRV
