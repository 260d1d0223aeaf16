// The enumeration objects of the running server: the methods on handle 0
// that make them and their version gates, fresh handles that are never 0
// and never come back while held, release of per-query objects only, the
// record stream, the changes with the users' rights, the SQLite tables
// across a restart, and the global access tables.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV::TEST {
namespace {

struct TMethodClass {
  std::uint16_t method;
  std::uint8_t type;
};

const std::vector<TMethodClass>& MethodClasses() {
  static const std::vector<TMethodClass> table = {{1, 24},  {3, 26},  {16, 30}, {17, 6},  {22, 15},
                                                  {23, 16}, {24, 17}, {25, 19}, {26, 20}, {27, 18},
                                                  {28, 14}, {29, 28}, {31, 40}, {39, 51}};
  return table;
}

TBytes Encoded(const WIRE::TGroupRecord& group) {
  TBytes bytes;
  WIRE::CWriter w(bytes);
  EXPECT_TRUE(WIRE::CRecordCodec::Put(w, group));
  return bytes;
}

TBytes U32(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

class ServerEnumeration : public SessionFixture {
protected:
  // The handle the method's reply carries after a 0 status, checked
  // against the 6 that came before it; 0 when the method failed.
  std::uint16_t Make(CSessionClient& client, std::uint16_t method, std::uint8_t type) {
    WIRE::CMessage reply = client.Call(0, method);
    const std::vector<WIRE::CMessage> before = client.BeforeReply();
    client.Take(std::chrono::milliseconds(20));
    if (Status(reply) != 0) {
      EXPECT_EQ(Announced(before, type), 0) << "no object for a failed method " << method;
      return 0;
    }
    reply.Reader().GetU8();
    const std::uint16_t handle = reply.Reader().GetU16();
    EXPECT_EQ(Announced(before, type), handle) << "method " << method << ": 6 before the reply";
    return handle;
  }

  // Fetch: the records' values, or the error text after 200.
  std::vector<TBytes> Fetch(CSessionClient& client, std::uint16_t handle, std::string* error = nullptr) {
    client.Send(CSessionClient::Message(handle, 0, {0, 0}));
    std::vector<TBytes> records;
    for (WIRE::CMessage msg : client.Take()) {
      if (msg.GetHandle() != handle) {
        continue;
      }
      if (msg.GetCode() == 0) {
        records.push_back(CSessionClient::Values(msg));
      } else if (msg.GetCode() == 200 && error != nullptr) {
        *error = msg.Reader().GetString();
      } else if (msg.GetCode() == 2 && error != nullptr) {
        *error += " (2)";
      } else {
        EXPECT_EQ(msg.GetCode(), 1) << "the stream ends with 1";
      }
    }
    return records;
  }

  template <class TRecord>
  static TRecord Decode(const TBytes& values) {
    WIRE::CReader r(values.data(), values.size());
    TRecord record;
    WIRE::CRecordCodec::Get(r, record);
    return record;
  }
};

TEST_F(ServerEnumeration, EachMethodAnnouncesANewObjectOfItsClassBeforeItsReply) {
  StartWithUsers();
  auto client = LogIn("admin");
  std::set<std::uint16_t> handles = {Announced(client->Welcome(), 4), Announced(client->Welcome(), 5)};
  for (int round = 0; round < 2; ++round) {
    for (const TMethodClass& entry : MethodClasses()) {
      SCOPED_TRACE(entry.method);
      const std::uint16_t handle = Make(*client, entry.method, entry.type);
      EXPECT_NE(handle, 0);
      EXPECT_TRUE(handles.insert(handle).second) << "handle " << handle << " given twice";
    }
  }
}

TEST_F(ServerEnumeration, OlderProfilesAnswerNewerMethodsWithAFailure) {
  const struct {
    const char* profile;
    std::set<std::uint16_t> refused;
  } cases[] = {
      {"2005/3", {22, 23, 24, 25, 26, 27, 28, 29, 31}},
      {"2005/4", {29, 31}},
      {"2006/1", {29, 31}},
      {"2006/2", {}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.profile);
    StartWithUsers({"--profile", test.profile});
    auto client = LogIn("admin");
    for (const TMethodClass& entry : MethodClasses()) {
      SCOPED_TRACE(entry.method);
      EXPECT_EQ(Make(*client, entry.method, entry.type) == 0, test.refused.count(entry.method) == 1);
    }
  }
}

TEST_F(ServerEnumeration, OnlyPerQueryObjectsAreWithdrawnWhenReleased) {
  StartWithUsers();
  auto client = LogIn("admin");
  const std::uint16_t users = Announced(client->Welcome(), 4);
  const std::uint16_t issueTypes = Make(*client, 22, 15);
  const std::uint16_t events = Make(*client, 1, 24);
  for (std::uint16_t handle : {users, issueTypes, events}) {
    client->Send(CSessionClient::Message(handle, 200, {}));
  }
  for (const WIRE::CMessage& msg : client->Take()) {
    EXPECT_FALSE(msg.GetHandle() == 0 && msg.GetCode() == 7) << "a connection-wide object was withdrawn";
  }
  EXPECT_FALSE(Fetch(*client, users).empty()) << "still served after its release";

  std::set<std::uint16_t> released;
  for (int i = 0; i < 50; ++i) {
    const std::uint16_t plugins = Make(*client, 39, 51);
    ASSERT_NE(plugins, 0);
    EXPECT_TRUE(released.insert(plugins).second) << "handle " << plugins << " came back";
    EXPECT_NE(plugins, users);
    client->Send(CSessionClient::Message(plugins, 200, {}));
    const std::vector<WIRE::CMessage> after = client->TakeUntil(0, 7);
    ASSERT_FALSE(after.empty());
    WIRE::CMessage withdrawn = after.back();
    ASSERT_EQ(withdrawn.GetCode(), 7);
    EXPECT_EQ(withdrawn.Reader().GetU16(), plugins);
  }
}

TEST_F(ServerEnumeration, AFetchStreamsEveryRecordThenEndsOrFailsWithItsText) {
  StartWithUsers({"--fail-fetch", "24:the event log is being rebuilt"});
  auto client = LogIn("admin");
  const std::vector<TBytes> users = Fetch(*client, Announced(client->Welcome(), 4));
  ASSERT_GE(users.size(), 2u) << "the two users, then the demo's own";
  EXPECT_EQ(Decode<WIRE::TUserRecord>(users[0]).name, "admin");
  EXPECT_EQ(Decode<WIRE::TUserRecord>(users[1]).name, "plain");
  EXPECT_TRUE(Fetch(*client, Announced(client->Welcome(), 5)).empty());
  const std::vector<TBytes> types = Fetch(*client, Make(*client, 22, 15));
  ASSERT_EQ(types.size(), 1u);
  EXPECT_EQ(Decode<WIRE::TIssueTypeRecord>(types[0]).name, "Bug");

  std::string error;
  EXPECT_TRUE(Fetch(*client, Make(*client, 1, 24), &error).empty());
  EXPECT_EQ(error, "the event log is being rebuilt (2)");

  // A filter set that is none fails the fetch, not the connection.
  const std::uint16_t userList = Announced(client->Welcome(), 4);
  client->Send(CSessionClient::Message(userList, 0, {0x00, 0x05}));
  const std::vector<WIRE::CMessage> failed = client->TakeUntil(userList, 2);
  ASSERT_FALSE(failed.empty());
  EXPECT_EQ(failed.back().GetCode(), 2);
  EXPECT_EQ(Fetch(*client, userList).size(), users.size()) << "the list serves on";
}

TEST_F(ServerEnumeration, ChangesNeedTheirRightAndAreKeptInTheStore) {
  StartWithUsers();
  auto admin = LogIn("admin");
  auto plain = LogIn("plain");
  const std::uint16_t adminGroups = Announced(admin->Welcome(), 5);
  const std::uint16_t plainGroups = Announced(plain->Welcome(), 5);
  WIRE::TGroupRecord dev{0, "dev", "developers", {2}};
  // One id space for users and groups: a new group takes the id after the
  // highest user's, the demo's users included.
  std::uint32_t after = 0;
  for (const TBytes& user : Fetch(*admin, Announced(admin->Welcome(), 4))) {
    after = std::max(after, Decode<WIRE::TUserRecord>(user).id + 1);
  }

  EXPECT_EQ(Status(plain->Call(plainGroups, 1, Encoded(dev))), 4);
  WIRE::CMessage added = admin->Call(adminGroups, 1, Encoded(dev));
  ASSERT_EQ(added.Reader().GetU8(), 0);
  WIRE::TGroupRecord stored;
  WIRE::CRecordCodec::Get(added.Reader(), stored);
  EXPECT_EQ(stored.id, after) << "one id space for users and groups";
  EXPECT_EQ(stored.name, "dev");
  EXPECT_EQ(stored.memberIds, std::vector<std::uint32_t>({2}));
  EXPECT_EQ(Decode<WIRE::TUserRecord>(Fetch(*admin, Announced(admin->Welcome(), 4))[1]).groupIds,
            std::vector<std::uint32_t>({after}));

  WIRE::TGroupRecord renamed = stored;
  renamed.name = "devs";
  WIRE::TGroupRecord unknown = stored;
  unknown.id = 99;
  const std::uint16_t connections = Make(*admin, 17, 6);
  const std::uint16_t events = Make(*admin, 1, 24);
  const std::uint16_t plainEvents = Make(*plain, 1, 24);
  const struct {
    const char* name;
    CSessionClient* client;
    std::uint16_t handle;
    std::uint16_t method;
    TBytes values;
    int status;
  } cases[] = {
      {"a taken name", admin.get(), adminGroups, 1, Encoded(dev), 1},
      {"an update of an unknown id", admin.get(), adminGroups, 3, Encoded(unknown), 1},
      {"a rename", admin.get(), adminGroups, 3, Encoded(renamed), 0},
      {"a payload that is no record", admin.get(), adminGroups, 1, {0x01}, 1},
      {"a delete without the right", plain.get(), plainGroups, 2, U32(after), 4},
      {"a delete of an unknown id", admin.get(), adminGroups, 2, U32(99), 1},
      {"a read-only list", admin.get(), connections, 1, Encoded(dev), 2},
      {"clearing the event log without the right", plain.get(), plainEvents, 4, {}, 4},
      {"clearing the event log", admin.get(), events, 4, {}, 0},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Status(test.client->Call(test.handle, test.method, test.values)), test.status);
  }

  StartWithUsers();
  auto again = LogIn("admin");
  const std::vector<TBytes> groups = Fetch(*again, Announced(again->Welcome(), 5));
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(Decode<WIRE::TGroupRecord>(groups[0]).name, "devs");
  EXPECT_EQ(Status(again->Call(Announced(again->Welcome(), 5), 2, U32(after))), 0);
  EXPECT_TRUE(Fetch(*again, Announced(again->Welcome(), 5)).empty());
}

TEST_F(ServerEnumeration, SettingAnAccessTableStoresItAndSendsItToEveryClientAgain) {
  StartWithUsers();
  auto admin = LogIn("admin");
  auto plain = LogIn("plain");
  TBytes table = U32(2);
  for (std::uint32_t value : {0u, 4u, 7u, 1u}) {
    const TBytes b = U32(value);
    table.insert(table.end(), b.begin(), b.end());
  }
  EXPECT_EQ(Status(plain->Call(0, 34, table)), 4);
  EXPECT_EQ(Status(admin->Call(0, 34, U32(8190))), 1) << "more than fits one 21";
  ASSERT_EQ(Status(admin->Call(0, 34, table)), 0);
  for (CSessionClient* client : {admin.get(), plain.get()}) {
    const std::vector<WIRE::CMessage> sent = client->TakeUntil(0, 21);
    ASSERT_FALSE(sent.empty());
    ASSERT_EQ(sent.back().GetCode(), 21);
    EXPECT_EQ(CSessionClient::Values(sent.back()), table);
  }

  StartWithUsers();
  auto again = LogIn("plain");
  for (const WIRE::CMessage& msg : again->Welcome()) {
    if (msg.GetHandle() == 0 && msg.GetCode() == 21) {
      EXPECT_EQ(CSessionClient::Values(msg), table);
    } else if (msg.GetHandle() == 0 && msg.GetCode() == 20) {
      EXPECT_EQ(CSessionClient::Values(msg), (TBytes{0, 0, 0, 1, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}));
    }
  }
}

// The largest table a client may set still reaches every client as one
// message: the frame's length field holds it with room to spare.
TEST_F(ServerEnumeration, AnAccessTableAtItsCapReachesTheClientsWhole) {
  StartWithUsers();
  auto admin = LogIn("admin");
  const std::uint32_t cap = 8189;
  TBytes table = U32(cap);
  for (std::uint32_t i = 0; i < cap; ++i) {
    for (std::uint32_t value : {i, 0x4u}) {
      const TBytes b = U32(value);
      table.insert(table.end(), b.begin(), b.end());
    }
  }
  ASSERT_EQ(Status(admin->Call(0, 33, table)), 0);
  const std::vector<WIRE::CMessage> sent = admin->TakeUntil(0, 20);
  ASSERT_FALSE(sent.empty());
  ASSERT_EQ(sent.back().GetCode(), 20);
  EXPECT_EQ(CSessionClient::Values(sent.back()), table);
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
