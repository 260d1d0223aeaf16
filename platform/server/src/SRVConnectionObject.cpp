/*
 * Drives one logged-in client's session on handle 0 and passes the frames for other handles to the
 * objects made for it. Welcome pushes rights, repositories, access tables and two enumerations;
 * after that OnFrame and OnObjectFrame answer what the client sends. A caller id of 0 marks a
 * one-way message, for which no reply is made here. New objects go through the Announce overloads,
 * which end in the one that stores the object in m_objects and sends message 6, so a reply naming
 * a handle follows its announcement. Objects reach back through the callbacks of ObjectContext.
 */
#include "SRVConnectionObject.h"

#include "SRVDroppingIo.h"

#include "kolvex/wire/WIREDecodeError.h"

#include "SRVAccessTable.h"
#include "SRVConnectionList.h"
#include "SRVEnumObject.h"
#include "SRVGroupTable.h"
#include "SRVCustomActionTable.h"
#include "SRVEventTable.h"
#include "SRVFileTypeTable.h"
#include "SRVIssueActionTable.h"
#include "SRVIssueFieldTable.h"
#include "SRVIssueFormTable.h"
#include "SRVIssueStateTable.h"
#include "SRVIssueTypeTable.h"
#include "SRVNotification.h"
#include "SRVPluginTable.h"
#include "SRVReply.h"
#include "SRVReposViewObject.h"
#include "SRVRepositoryTable.h"
#include "SRVRights.h"
#include "SRVStatement.h"
#include "SRVUserTable.h"
#include "SRVSubmitObject.h"

namespace KOLVEX::SRV {

namespace {

WIRE::CMessage Connection(std::uint16_t code) {
  WIRE::CMessage msg;
  msg.SetCode(code);
  return msg;
}

}  // namespace

// m_admin is given the session's own copy m_user, not the parameter; this relies on m_user being
// declared before m_admin in the class.
CConnectionObject::CConnectionObject(CHub& hub, const TUser& user)
    : m_hub(hub), m_store(hub.Store()), m_user(user), m_admin(hub, m_user) {}

// Announce installs a change callback only for a key other than 0: type 15 gets one, type 16 falls
// to the default and gets none.
std::uint32_t CConnectionObject::NotificationKey(std::uint8_t type) {
  switch (type) {
    case kUserEnumType: return TNotification::kUsers;
    case kGroupEnumType: return TNotification::kGroups;
    case 15: return TNotification::kIssueTypes;
    case 24: return TNotification::kEventLog;
    case 28: return TNotification::kFileTypes;
    case 40: return TNotification::kCustomActions;
    default: return 0;
  }
}

// The methods on handle 0 that make an enumeration, the class each makes,
// and the server version that offers it.
const CConnectionObject::TEnumMethod* CConnectionObject::FindEnumMethod(std::uint16_t method) {
  // The columns follow TEnumMethod. Year 0 skips the version check, so method 17 makes type 6 on
  // every server, while method 31 makes type 40 only from 2006/2 on. Method 39 alone makes an
  // object the client may release.
  static const TEnumMethod methods[] = {
      {1, 24, 0, 0, false},     {3, 26, 0, 0, false},     {16, 30, 0, 0, false},    {17, 6, 0, 0, false},
      {22, 15, 2005, 4, false}, {23, 16, 2005, 4, false}, {24, 17, 2005, 4, false}, {25, 19, 2005, 4, false},
      {26, 20, 2005, 4, false}, {27, 18, 2005, 4, false}, {28, 14, 2005, 4, false}, {29, 28, 2006, 2, false},
      {31, 40, 2006, 2, false}, {39, 51, 0, 0, true},
  };
  for (const TEnumMethod& entry : methods) {
    if (entry.method == method) {
      return &entry;
    }
  }
  return nullptr;
}

void CConnectionObject::Welcome(ISessionIo& io) {
  SendUserAccess(io);
  m_hub.SendRepositories(io);
  SendAccessTable(io, m_store, 0);
  SendAccessTable(io, m_store, 1);
  // Announce has sent message 6 by the time 8 names the handle. With no handle left, 8 is skipped
  // and the welcome goes on; the groups below work the same way.
  if (const auto users = Announce(io, kUserEnumType, false)) {
    WIRE::CMessage msg = Connection(kUserEnum);
    msg.Writer().PutU16(*users);
    io.Send(msg);
  }
  if (const auto groups = Announce(io, kGroupEnumType, false)) {
    WIRE::CMessage msg = Connection(kGroupEnum);
    msg.Writer().PutU16(*groups);
    io.Send(msg);
  }
}

void CConnectionObject::SendUserAccess(ISessionIo& io) {
  WIRE::CMessage msg = Connection(kUserAccess);
  WIRE::CWriter w = msg.Writer();
  w.PutU32(m_user.id);
  w.PutU32(m_user.rights);
  w.PutU32(m_hub.Options().connectionAccess);
  io.Send(msg);
}

// Reads the table from the store at every call, so OnSetAccess can use it to send out what it has
// just written. An empty table still goes out, as a count of 0.
void CConnectionObject::SendAccessTable(ISessionIo& io, CStore& store, int kind) {
  const CAccessTable::TEntries entries = CAccessTable(store.Handle(), kind).Read();
  WIRE::CMessage msg = Connection(kind == 0 ? kFileAccess : kStreamAccess);
  WIRE::CWriter w = msg.Writer();
  w.PutU32(static_cast<std::uint32_t>(entries.size()));
  for (const auto& [user, permission] : entries) {
    w.PutU32(user);
    w.PutU32(permission);
  }
  io.Send(msg);
}

std::optional<std::uint16_t> CConnectionObject::Announce(ISessionIo& io, std::uint8_t type, bool perQuery) {
  return Announce(io, type, perQuery, SourceFor(type));
}

std::optional<std::uint16_t> CConnectionObject::Announce(ISessionIo& io, std::uint8_t type, bool perQuery,
                                                         std::unique_ptr<IRecordSource> source) {
  // Stays empty unless the options name this type, so a configured empty text still differs from
  // none.
  std::optional<std::string> failFetch;
  const auto& fails = m_hub.Options().failFetch;
  if (const auto it = fails.find(type); it != fails.end()) {
    failFetch = it->second;
  }
  auto object = std::make_shared<CEnumObject>(type, perQuery, std::move(source), m_user.rights, failFetch);
  if (type == CReposViewObject::kFileHistoryEnumType && m_hub.Options().historyMessage) {
    object->SetFetchMessage(*m_hub.Options().historyMessage);
  }
  if (const std::uint32_t key = NotificationKey(type)) {
    // The callback keeps references to the hub and to this session's io, so both must outlive the
    // object. The local reference spares it from capturing this.
    CHub& hub = m_hub;
    object->SetOnChanged([&hub, &io, key](std::uint32_t bits, std::uint32_t id) { hub.Notify(&io, key, bits, id); });
  }
  return Announce(io, std::move(object));
}

std::optional<std::uint16_t> CConnectionObject::Announce(ISessionIo& io, std::shared_ptr<IServerObject> object) {
  const std::uint8_t type = object->Type();
  // Each submit object may keep an upload: a session holds only so many.
  if (type == CSubmitObject::kType && m_objects.CountOfType(type) >= m_hub.Limits().maxSubmitObjects) {
    io.Note("no room for another submit object (" + std::to_string(m_hub.Limits().maxSubmitObjects) + " open)");
    return std::nullopt;
  }
  // The object is in the table before the client learns its handle, so the first frame for it
  // finds it. The submit limit is checked earlier, so a refused object takes no handle: with a
  // limit of 2, the third is turned away.
  const auto handle = m_objects.Add(std::move(object));
  if (!handle) {
    io.Note("no handle left for an object of type " + std::to_string(type));
    return std::nullopt;
  }
  WIRE::CMessage msg = Connection(kCreateObject);
  WIRE::CWriter w = msg.Writer();
  w.PutU16(*handle);
  w.PutU8(type);
  io.Send(msg);
  return handle;
}

// Never returns null: a type without a table of its own gets an empty source, so its enumeration
// can still be announced and simply holds no records.
std::unique_ptr<IRecordSource> CConnectionObject::SourceFor(std::uint8_t type) {
  sqlite3* db = m_store.Handle();
  switch (type) {
    case kUserEnumType: return std::make_unique<CUserTable>(db);
    case kGroupEnumType: return std::make_unique<CGroupTable>(db);
    case 6: return std::make_unique<CConnectionList>(m_hub.Directory());
    case 51: return std::make_unique<CPluginTable>(db);
    case 15: return std::make_unique<CIssueTypeTable>(db, &m_hub, m_user.name, m_user.rights);
    case 16: return std::make_unique<CIssueStateTable>(db);
    case 17: return std::make_unique<CIssueActionTable>(db);
    // The last argument is true only when both the server's connection access and the user's own
    // rights allow it; either alone is not enough.
    case 18:
      return std::make_unique<CIssueFieldTable>(
          db, &m_hub, m_user.name,
          (m_hub.Options().connectionAccess & CIssueFieldTable::kEditFieldsAccess) != 0 &&
              (m_user.rights & CRights::kIssues) != 0);
    case CIssueFormTable::kFormType: return std::make_unique<CIssueFormTable>(db, false);
    case CIssueFormTable::kControlType: return std::make_unique<CIssueFormTable>(db, true);
    case 24: return std::make_unique<CEventTable>(db);
    case 28: return std::make_unique<CFileTypeTable>(db);
    case 40: return std::make_unique<CCustomActionTable>(db);
    default: return std::make_unique<CEmptySource>();
  }
}

bool CConnectionObject::IsIdentityOf(const std::string& identity, const std::string& user) {
  // The size test comes first, as it keeps identity[user.size()] in range. For the user "ann",
  // "ann@pc" passes; "ann@" has 4 bytes, not more than 3 + 1, and fails; "anna@pc" fails because
  // its byte 3 is 'a', not '@'.
  if (identity.size() > 255 || identity.size() <= user.size() + 1 || identity.compare(0, user.size(), user) != 0 ||
      identity[user.size()] != '@') {
    return false;
  }
  // Unsigned, so that bytes from 0x80 up, as in UTF-8 names, do not turn negative and count as
  // control characters.
  for (unsigned char c : identity) {
    if (c < 0x20 || c == 0x7F) {
      return false;
    }
  }
  return true;
}

// A session that named itself otherwise, or not at all, is the user's on
// an unknown machine.
std::string CConnectionObject::ClientName() const {
  return m_clientName.empty() ? m_user.name + "@unknown" : m_clientName;
}

void CConnectionObject::OnClientIdentity(ISessionIo& io, WIRE::CMessage& message) {
  // Decode errors are caught here, so a malformed identity costs the client a note and not the
  // session. A refused one leaves the name taken earlier in place; bytes left over after the
  // string refuse it too.
  try {
    WIRE::CReader& in = message.Reader();
    const std::string identity = in.GetString();
    if (in.AtEnd() && IsIdentityOf(identity, m_user.name)) {
      m_clientName = identity;
      io.Note("client identity '" + identity + "' taken");
      return;
    }
    io.Note("client identity refused: not '" + m_user.name + "@host'");
  } catch (const WIRE::EDecodeError& e) {
    io.Note(std::string("client identity: ") + e.what());
  }
}

bool CConnectionObject::OnFrame(ISessionIo& io, WIRE::CMessage& message) {
  const std::uint16_t code = message.GetCode();
  // The caller id is looked at before the code, so the one-way codes count only without one: a 30
  // that carries a caller id goes on to the methods below.
  if (message.GetCallerId() == 0) {
    if (code == kEnableNotifications) {
      OnEnableNotifications(io, message);
    } else if (code == kCustomActionReply) {
      m_hub.Relay().OnReply(io, message);
    } else if (code == kClientIdentity) {
      OnClientIdentity(io, message);
    } else {
      return false;
    }
    return true;
  }
  // Runs before any method is looked up, so a rule can answer even a code that nothing below
  // knows.
  if (ForceAnswer(io, message, 0, nullptr)) {
    return true;
  }
  if (const TEnumMethod* method = FindEnumMethod(code)) {
    OnEnumMethod(io, message, *method);
  } else if (code == kSetFileAccess || code == kSetStreamAccess) {
    OnSetAccess(io, message, code == kSetFileAccess ? 0 : 1);
  } else if (code == kOpenReposView) {
    OnOpenReposView(io, message);
  } else if (code == kPerformCustomAction) {
    OnPerformCustomAction(io, message);
  } else {
    // Last in line, so its result decides whether the caller sees the code as unknown.
    return m_admin.OnCall(io, message);
  }
  return true;
}

// Sync or async alike: the view is announced with 6 before the reply.
void CConnectionObject::OnOpenReposView(ISessionIo& io, WIRE::CMessage& call) {
  WIRE::CReader& in = call.Reader();
  std::optional<CRepositoryTable::TRepository> repository;
  try {
    // An id that cannot be read or is not found leaves repository empty, which ends in kFailed
    // below; a repository that was found but got no handle ends in kDenied.
    const std::uint32_t id = in.GetU32();
    in.GetString();  // the client's name for it; the id decides
    repository = CRepositoryTable(m_store.Handle()).Find(id);
  } catch (const std::exception& e) {
    io.Note(std::string("open repository view: ") + e.what());
  }
  // The repositories right opens every repository.
  const bool allowed = repository && ((m_user.rights & CRights::kRepositories) != 0 ||
                                      CRepositoryTable(m_store.Handle()).MayOpen(repository->id, m_user.id));
  std::optional<std::uint16_t> handle;
  if (allowed) {
    // Sends message 6 for the view, so it must run before the reply is sent.
    handle = Announce(io, std::make_shared<CReposViewObject>(repository->id, ObjectContext(io)));
  }
  WIRE::CMessage reply = ReplyTo(call, handle ? TStatus::kOk : repository ? TStatus::kDenied : TStatus::kFailed);
  if (handle) {
    reply.Writer().PutU16(*handle);
  }
  io.Send(reply);
}

// The change id comes from 2016/1 on; status now, 22 once someone answered.
void CConnectionObject::OnPerformCustomAction(ISessionIo& io, WIRE::CMessage& call) {
  // Holds unless Perform gives another status, so a decode error or bytes left over both answer
  // kFailed.
  std::uint8_t status = TStatus::kFailed;
  if (!m_hub.Details().AtLeast(2006, 2, 0)) {
    status = TStatus::kNotSupported;
  } else {
    try {
      WIRE::CReader& in = call.Reader();
      const std::uint32_t action = in.GetU32();
      const std::uint32_t repository = in.GetU32();
      const std::uint32_t stream = in.GetU32();
      // Before 2016/1 the call carries three numbers and the change stays 0. A fourth one sent to
      // such a server fails the AtEnd test, so the action is not performed.
      const std::uint32_t change = m_hub.Details().AtLeast(2016, 1, 0) ? in.GetU32() : 0;
      if (in.AtEnd()) {
        status = m_hub.Relay().Perform(io, m_user.name, action, repository, stream, change, TClock::now());
      }
    } catch (const std::exception& e) {
      io.Note(std::string("custom action: ") + e.what());
    }
  }
  io.Send(ReplyTo(call, status));
}

// 30(1): notifications and events; 30(0): neither.
void CConnectionObject::OnEnableNotifications(ISessionIo& io, WIRE::CMessage& message) {
  // A decode error from this read is not caught here, unlike in OnClientIdentity, and goes up to
  // the caller.
  const bool enable = message.Reader().GetU8() != 0;
  // A session without an entry in the directory has nowhere to keep the switch, so nothing changes
  // for it.
  if (CDirectory::TMember* member = m_hub.Directory().Find(io)) {
    member->notifications = enable;
    member->events = enable;
  }
  io.Note(std::string("notifications and events ") + (enable ? "on" : "off"));
}

void CConnectionObject::OnEnumMethod(ISessionIo& io, WIRE::CMessage& call, const TEnumMethod& method) {
  // Method 22 is listed with 2005/4, so a 2005/3 server answers kNotSupported and makes no object.
  if (method.year != 0 && !m_hub.Details().AtLeast(method.year, method.revision, 0)) {
    io.Note("method " + std::to_string(method.method) + " is newer than this server's version");
    io.Send(ReplyTo(call, TStatus::kNotSupported));
    return;
  }
  // Makes a new object at each call: the same method called twice gives two handles.
  const auto handle = Announce(io, method.type, method.perQuery);
  if (!handle) {
    io.Send(ReplyTo(call, TStatus::kFailed));
    return;
  }
  WIRE::CMessage reply = ReplyTo(call, TStatus::kOk);
  reply.Writer().PutU16(*handle);
  io.Send(reply);
}

// Read pair by pair: the count only says how many to expect.
void CConnectionObject::OnSetAccess(ISessionIo& io, WIRE::CMessage& call, int kind) {
  const char* what = kind == 0 ? "file" : "stream";
  // Checked before anything is read from the message, so a user without the right cannot reach the
  // store.
  if ((m_user.rights & CRights::kPermissions) == 0) {
    io.Note(std::string("global ") + what + " permissions: denied");
    io.Send(ReplyTo(call, TStatus::kDenied));
    return;
  }
  std::uint8_t status = TStatus::kOk;
  CAccessTable::TEntries entries;
  try {
    WIRE::CReader& in = call.Reader();
    const std::uint32_t count = in.GetU32();
    // Tested before the loop, so an oversized count is turned down without reading a single pair.
    if (count > CAccessTable::kMaxEntries) {
      status = TStatus::kFailed;
    } else {
      for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t user = in.GetU32();
        const std::uint32_t permission = in.GetU32();
        entries.emplace_back(user, permission);
      }
      // Runs only once every pair has been read, so a short message changes nothing: with a count
      // of 2 and one pair sent, the second read throws, the status is kFailed and the note reports
      // 1 entry. A count of 0 replaces the table with an empty list.
      CAccessTable(m_store.Handle(), kind).Replace(entries);
    }
  } catch (const std::exception& e) {
    io.Note(std::string("global ") + what + " permissions: " + e.what());
    status = TStatus::kFailed;
  }
  io.Note(std::string("global ") + what + " permissions: " + std::to_string(entries.size()) + " entries, status " +
          std::to_string(status));
  io.Send(ReplyTo(call, status));
  if (status != TStatus::kOk) {
    return;
  }
  // Goes to every member of the directory, whatever its notifications switch says, and after the
  // reply to the caller.
  for (const CDirectory::TMember& member : m_hub.Directory().Members()) {
    SendAccessTable(*member.io, m_store, kind);
  }
  m_hub.Notify(&io, kind == 0 ? TNotification::kFileAccess : TNotification::kStreamAccess, TNotification::kChanged, 0);
}

// The client name is taken when the context is made; an identity that arrives later shows only in
// contexts made after it.
TObjectContext CConnectionObject::ObjectContext(ISessionIo& io) {
  TObjectContext context;
  context.hub = &m_hub;
  context.userId = m_user.id;
  context.rights = m_user.rights;
  context.clientName = ClientName();
  // The session owns this object and its objects, and both go with it.
  context.announce = [this, &io](std::shared_ptr<IServerObject> object) { return Announce(io, std::move(object)); };
  // Always per query, so that OnRelease lets these objects go, whether the client asks or
  // dropAfterFetch does.
  context.announceEnum = [this, &io](std::uint8_t type, std::unique_ptr<IRecordSource> source) {
    return Announce(io, type, true, std::move(source));
  };
  // The table owns the enumeration, so the session outlives what it is told.
  context.dropAfterFetch = [this, &io](std::uint16_t handle) {
    // Null both for an unknown handle and for an object that is no enumeration; either way the
    // answer is false and nothing will be dropped.
    const std::shared_ptr<CEnumObject> object = std::dynamic_pointer_cast<CEnumObject>(m_objects.Find(handle));
    if (!object) {
      return false;
    }
    object->SetAfterFetch([this, &io, handle]() {
      // The client may have released the handle before the fetch ended, and OnRelease needs one
      // that is still in the table.
      if (m_objects.Find(handle)) {
        OnRelease(io, handle);
      }
    });
    return true;
  };
  return context;
}

// Instead of the call, the answer a --force-answer rule gives it.
// A --close-after rule carries the call of an object out first; the
// connection's own calls are only closed on.
bool CConnectionObject::ForceAnswer(ISessionIo& io, WIRE::CMessage& call, std::uint8_t type, IServerObject* object) {
  // Comes before Take, so one-way messages never reach the rules.
  if (call.GetCallerId() == 0) {
    return false;
  }
  const std::optional<TForcedAnswer> rule = m_hub.ForcedAnswers().Take(type, call.GetCode());
  if (!rule) {
    return false;
  }
  if (rule->afterCall && object != nullptr) {
    // The object gets an io that drops its frames, while the note and the close go to the real
    // one: the work is done, but the client sees only the connection end.
    CDroppingIo dropping(io);
    object->OnMessage(dropping, call);
    io.Note("method " + std::to_string(call.GetCode()) + " of type " + std::to_string(type) +
            " carried out; closing instead of its answer (" + std::to_string(dropping.Dropped()) + " frames dropped)");
    io.Close();
    return true;
  }
  if (rule->close) {
    io.Note("forced answer to method " + std::to_string(call.GetCode()) + " of type " + std::to_string(type) +
            ": closing");
    io.Close();
    return true;
  }
  io.Note("forced answer to method " + std::to_string(call.GetCode()) + " of type " + std::to_string(type) +
          ": status " + std::to_string(rule->status) +
          (rule->values.empty() ? std::string() : " and " + std::to_string(rule->values.size()) + " bytes"));
  // The configured bytes follow the status as they are; without any, the reply is the status
  // alone.
  WIRE::CMessage reply = ReplyTo(call, rule->status);
  reply.Writer().PutRaw(rule->values.data(), rule->values.size());
  io.Send(reply);
  return true;
}

// Ask once per frame, as each Take counts the call. The delay rules are apart from the forced
// answers, so one call can be held back first and then get a forced answer.
unsigned CConnectionObject::HeldBackMs(const WIRE::CMessage& message) {
  if (message.GetCallerId() == 0) {
    return 0;
  }
  const std::shared_ptr<IServerObject> object = m_objects.Find(message.GetHandle());
  if (!object) {
    return 0;
  }
  const std::optional<TForcedAnswer> rule = m_hub.DelayedAnswers().Take(object->Type(), message.GetCode());
  return rule ? rule->delayMs : 0;
}

void CConnectionObject::OnObjectFrame(ISessionIo& io, WIRE::CMessage& message) {
  const std::uint16_t handle = message.GetHandle();
  // This shared pointer keeps the object alive through OnMessage even if its handle is removed
  // from the table meanwhile.
  const std::shared_ptr<IServerObject> object = m_objects.Find(handle);
  if (!object) {
    io.NoteUnhandled(ISessionIo::EUnhandled::kHandle, "frame for unknown handle " + std::to_string(handle));
    // A call gets kFailed so that its caller is not left waiting; a one-way message gets only the
    // note.
    if (message.GetCallerId() != 0) {
      io.Send(ReplyTo(message, TStatus::kFailed));
    }
    return;
  }
  // Taken here and not by the object, since only the table's owner can remove it. With a caller
  // id, the same code goes on to the object as an ordinary call.
  if (message.GetCode() == kRelease && message.GetCallerId() == 0) {
    OnRelease(io, handle);
    return;
  }
  if (ForceAnswer(io, message, object->Type(), object.get())) {
    return;
  }
  object->OnMessage(io, message);
}

// Only objects of one query go; the connection-wide ones stay whatever the
// client says, as it may ask for them again and get the same list.
void CConnectionObject::OnRelease(ISessionIo& io, std::uint16_t handle) {
  // The handle must be in the table, as the result of Find is used unchecked; both callers look it
  // up first.
  if (!m_objects.Find(handle)->IsPerQuery()) {
    io.NoteUnhandled(ISessionIo::EUnhandled::kIgnored,
                     "release of connection-wide handle " + std::to_string(handle) + " ignored");
    return;
  }
  // Message 7 follows the removal, also when the server drops the object by itself after a fetch,
  // so the client learns that the handle is gone.
  m_objects.Remove(handle);
  WIRE::CMessage msg = Connection(kReleaseObject);
  msg.Writer().PutU16(handle);
  io.Send(msg);
}

}  // namespace KOLVEX::SRV
