/*
 * Tells the logged-in clients of one server what happens on it. Join and Leave keep the directory
 * in step with the sessions and publish the matching event. Notify and Publish each build one
 * message and send it to the members whose flag asks for that kind, while the repository list goes
 * out regardless of flags. Logged events are written to the store first and announced afterwards
 * by id.
 */
#include "SRVHub.h"

#include "SRVEventTable.h"
#include "SRVNotification.h"
#include "SRVRepositoryTable.h"
#include "SRVSystemEvent.h"

namespace KOLVEX::SRV {

namespace {

constexpr std::uint16_t kNotification = 16;
constexpr std::uint16_t kSystemEvent = 19;
constexpr std::uint16_t kUserRepositories = 11;
// Loopback only: every client comes from here.
constexpr const char* kClientAddress = "127.0.0.1";

}  // namespace

// m_limits is a copy because the default argument is a temporary that ends with the call, and it
// is declared before m_brake, which is built from it. The store, options and details are held by
// reference and must outlive the hub.
CHub::CHub(CStore& store, const TLoginOptions& options, const TServerDetails& details, const TLimits& limits)
    : m_store(store), m_options(options), m_details(details), m_limits(limits), m_brake(m_limits), m_relay(*this),
      m_forcedAnswers(options.forcedAnswers),
      m_delayedAnswers(options.delayedAnswers) {}

void CHub::Join(ISessionIo& io, const std::string& user, const std::string& host) {
  // Joining comes before publishing, so the newcomer is already among the members the event is
  // offered to.
  m_directory.Join(io, user, host);
  WIRE::CPropertySet event = TSystemEvent::Of(TSystemEvent::kUserConnected);
  event.SetText(TSystemEvent::kKeyUser, user);
  event.SetText(TSystemEvent::kKeyClient, host);
  event.SetText(TSystemEvent::kKeyAddress, kClientAddress);
  Publish(event);
}

void CHub::Leave(const ISessionIo& io) {
  CDirectory::TMember* member = m_directory.Find(io);
  // A connection that is not in the directory leaves silently, with no event.
  if (member == nullptr) {
    return;
  }
  WIRE::CPropertySet event = TSystemEvent::Of(TSystemEvent::kUserDisconnected);
  // Read before m_directory.Leave, since member points to the directory's entry. Publishing waits
  // until after it, so the event is not sent to the connection that is going.
  event.SetText(TSystemEvent::kKeyUser, member->user);
  event.SetText(TSystemEvent::kKeyClient, member->host);
  event.SetText(TSystemEvent::kKeyAddress, kClientAddress);
  m_relay.Forget(io);
  m_directory.Leave(io);
  Publish(event);
}

void CHub::Notify(const ISessionIo* origin, std::uint32_t key1, std::uint32_t bits, std::uint32_t key2) {
  WIRE::CMessage msg;
  msg.SetCode(kNotification);
  WIRE::CWriter w = msg.Writer();
  w.PutU32(key1);
  w.PutU32(bits);
  w.PutU32(key2);
  for (const CDirectory::TMember& member : m_directory.Members()) {
    // A null origin matches no member, so then every subscriber is told.
    if (member.notifications && member.io != origin) {
      member.io->Send(msg);
    }
  }
}

void CHub::Publish(const WIRE::CPropertySet& event) {
  WIRE::CMessage msg;
  msg.SetCode(kSystemEvent);
  msg.Writer().PutProperties(event);
  for (const CDirectory::TMember& member : m_directory.Members()) {
    if (member.events) {
      member.io->Send(msg);
    }
  }
}

// Announces right after writing; inside an open transaction use the two halves, or clients may
// hear of a row that is later rolled back.
std::uint32_t CHub::LogEvent(const std::string& name, const WIRE::CPropertySet& properties) {
  const std::uint32_t id = WriteEvent(name, properties);
  AnnounceEvent(id);
  return id;
}

std::uint32_t CHub::WriteEvent(const std::string& name, const WIRE::CPropertySet& properties) {
  return CEventTable(m_store.Handle()).Append(name, properties);
}

void CHub::AnnounceEvent(std::uint32_t id) {
  // Subscribers to both kinds get the id twice, as the notification's second key and in the event.
  Notify(nullptr, TNotification::kEventLog, TNotification::kAdded, id);
  WIRE::CPropertySet created;
  created.SetU16(TSystemEvent::kKeyType, TSystemEvent::kEventCreated);
  created.SetInt(TSystemEvent::kKeyEventId, static_cast<std::int32_t>(id));
  Publish(created);
}

void CHub::SendRepositories(ISessionIo& io) {
  const auto repositories = CRepositoryTable(m_store.Handle()).All();
  WIRE::CMessage msg;
  msg.SetCode(kUserRepositories);
  WIRE::CWriter w = msg.Writer();
  // The count goes first, to tell the reader how many groups of id, name and flags follow.
  w.PutU16(static_cast<std::uint16_t>(repositories.size()));
  for (const auto& repository : repositories) {
    w.PutU32(repository.id);
    w.PutString(repository.name);
    w.PutU32(repository.flags);
  }
  io.Send(msg);
}

void CHub::BroadcastRepositories() {
  for (const CDirectory::TMember& member : m_directory.Members()) {
    // The table is read afresh for each member.
    SendRepositories(*member.io);
  }
}

}  // namespace KOLVEX::SRV
