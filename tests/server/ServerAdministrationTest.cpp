// The third stage of the running server: the administration methods with
// their rights and event-log rows, repositories created and deleted with 11
// and 16 to the other clients, repository views, events after 30(1), and
// custom actions relayed from one client to another.

#include <string>
#include <vector>

#include "ServerFrames.h"
#include "SessionFixture.h"
#include "kolvex/wire/WIRERecordCodec.h"

namespace KOLVEX::SRV::TEST {
namespace {

TBytes U32(std::uint32_t value) { return CServerFrames::U32(value); }
TBytes Join(std::initializer_list<TBytes> parts) { return CServerFrames::Join(parts); }
TBytes Text(const std::string& text) { return CServerFrames::Text(text); }
TBytes NewRepository(const std::string& name, std::uint32_t firstCount = 2) {
  return CServerFrames::NewRepository(name, firstCount);
}

// Picks the messages on handle 0, the connection itself, that carry the given code. Their order is
// kept, which lets a test rely on which of two notifications came first.
std::vector<WIRE::CMessage> Connection(const std::vector<WIRE::CMessage>& messages, std::uint16_t code) {
  std::vector<WIRE::CMessage> found;
  for (const WIRE::CMessage& msg : messages) {
    if (msg.GetHandle() == 0 && msg.GetCode() == code) {
      found.push_back(msg);
    }
  }
  return found;
}

// The list is a 16-bit count and then, for each repository, a number, the name and another number.
// Both numbers have to be read although they are dropped, because the reader only moves forward
// and the next name would be misread otherwise.
std::vector<std::string> RepositoryNames(WIRE::CMessage list) {
  std::vector<std::string> names;
  WIRE::CReader& r = list.Reader();
  for (std::uint16_t n = r.GetU16(); n > 0; --n) {
    r.GetU32();
    names.push_back(r.GetString());
    r.GetU32();
  }
  return names;
}

class ServerAdministration : public SessionFixture {
protected:
  // Call 1 on the connection hands out a handle after its status byte, and message 0 on that
  // handle fetches the rows. Returns the names of the events in the order they arrived.
  std::vector<std::string> EventLog(CSessionClient& client) {
    WIRE::CMessage reply = client.Call(0, 1);
    reply.Reader().GetU8();
    const std::uint16_t handle = reply.Reader().GetU16();
    client.Take(std::chrono::milliseconds(20));
    client.Send(CSessionClient::Message(handle, 0, {0, 0}));
    std::vector<std::string> names;
    for (const WIRE::CMessage& msg : client.Take()) {
      if (msg.GetHandle() == handle && msg.GetCode() == 0) {
        // Kept in a local because the reader gets only a pointer and a size, so the bytes have to
        // outlive it.
        const TBytes values = CSessionClient::Values(msg);
        WIRE::CReader r(values.data(), values.size());
        WIRE::TEventRecord event;
        WIRE::CRecordCodec::Get(r, event);
        names.push_back(event.name);
      }
    }
    return names;
  }

  // Sent without waiting for a reply. The short Take lets the switch arrive before the test goes
  // on and drops what came in the meantime.
  static void EnableEvents(CSessionClient& client, std::uint8_t on) {
    client.Send(CSessionClient::Message(0, 30, {on}));
    client.Take(std::chrono::milliseconds(50));
  }
};

TEST_F(ServerAdministration, MaintenanceNeedsItsRightAndLeavesARowInTheEventLog) {
  StartWithUsers();
  auto admin = LogIn("admin");
  auto plain = LogIn("plain");
  // The order matters: the first 14 begins a backup and the second finds it running, the first 15
  // ends it and the second finds none. Codes 14 and 15 therefore appear twice with different
  // statuses.
  const struct {
    std::uint16_t code;
    int adminStatus;
  } calls[] = {{13, 0}, {14, 0}, {14, 1}, {15, 0}, {15, 1}, {18, 0}, {41, 0}, {42, 0}};
  for (const auto& call : calls) {
    SCOPED_TRACE(call.code);
    // The plain user asks first each time. If a refused request were carried out after all, the
    // administrator's next one would see it: a 14 let through here would turn the expected 0 into
    // a 1.
    EXPECT_EQ(Status(plain->Call(0, call.code)), 4);
    EXPECT_EQ(Status(admin->Call(0, call.code)), call.adminStatus);
  }
  // Eight calls by the administrator, eight rows, those that failed with 1 included. The exact
  // comparison also shows that the plain user's refused calls left no row.
  EXPECT_EQ(EventLog(*admin),
            (std::vector<std::string>{"Log truncated", "Backup begun", "Backup not begun: one is running",
                                      "Backup ended", "Backup not ended: none is running", "Snapshots made",
                                      "Database statistics written", "Database statistics cleared"}));
  const std::vector<WIRE::CMessage> heard = plain->Take();
  EXPECT_EQ(Connection(heard, 16).size(), 8u) << "each row is notified";
  EXPECT_TRUE(Connection(heard, 19).empty()) << "no events before 30(1)";
}

TEST_F(ServerAdministration, PluginsStartAndStopByTheirId) {
  StartWithUsers();
  auto admin = LogIn("admin");
  auto plain = LogIn("plain");
  // Run in order, as the plug-in is started and then stopped. The values are the plug-in's id and
  // a two-byte switch; the last three cases fail with an unknown id, a switch that is neither 0
  // nor 1, and no switch at all.
  const struct {
    CSessionClient* client;
    TBytes values;
    int status;
  } cases[] = {
      {plain.get(), Join({U32(1), {0, 1}}), 4},
      {admin.get(), Join({U32(1), {0, 1}}), 0},
      {admin.get(), Join({U32(1), {0, 0}}), 0},
      {admin.get(), Join({U32(99), {0, 1}}), 1},
      {admin.get(), Join({U32(1), {0, 2}}), 1},
      {admin.get(), U32(1), 1},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Status(test.client->Call(0, 40, test.values)), test.status);
  }
  const std::vector<std::string> log = EventLog(*admin);
  // Only the two calls that succeeded leave a row; the refused one and the three bad ones leave
  // none.
  EXPECT_EQ(log, (std::vector<std::string>{"Plug-in 'indexer' started", "Plug-in 'indexer' stopped"}));
}

TEST_F(ServerAdministration, RepositoriesComeAndGoWithElevenToAllAndSixteenToTheOthers) {
  StartWithUsers();
  auto admin = LogIn("admin");
  auto plain = LogIn("plain");
  // A second session of the same user, so what it hears differs from the other's only by the event
  // switch set below.
  auto quiet = LogIn("plain");
  EnableEvents(*quiet, 0);
  EnableEvents(*plain, 1);

  // Comes before the successful request on purpose: had it gone through, the single list and the
  // names checked below would not match.
  EXPECT_EQ(Status(plain->Call(0, 5, NewRepository("Side"))), 4);
  ASSERT_EQ(Status(admin->Call(0, 5, NewRepository("Main"))), 0);
  for (CSessionClient* client : {admin.get(), plain.get(), quiet.get()}) {
    const std::vector<WIRE::CMessage> heard = client->Take();
    const std::vector<WIRE::CMessage> lists = Connection(heard, 11);
    // Everyone gets the list once, the session that made the change and the one with events off
    // included.
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(RepositoryNames(lists[0]), (std::vector<std::string>{"demo", "Main"}));
    const std::vector<WIRE::CMessage> notes = Connection(heard, 16);
    if (client == plain.get()) {
      ASSERT_EQ(notes.size(), 2u) << "the event-log row and the repository";
      // The notifications keep their order, so the first is the event-log row and the second the
      // repository.
      WIRE::CMessage added = notes[1];
      EXPECT_EQ(CSessionClient::Values(added), Join({U32(1), U32(1), U32(2)}));
      bool created = false;
      for (WIRE::CMessage event : Connection(heard, 19)) {
        const WIRE::CPropertySet properties = event.Reader().GetProperties();
        // Other events may come along; only one whose property 0 is 2 is checked, for the name of
        // the new repository and the presence of property 6.
        if (properties.GetU16(0) == 2) {
          created = properties.GetText(1) == "Main" && properties.Has(6);
        }
      }
      EXPECT_TRUE(created);
    } else {
      // For the session with events off the second half is false, so it must have heard nothing.
      // The administrator passes either way.
      EXPECT_TRUE(notes.empty() || client == admin.get()) << "30(0) stops them";
      EXPECT_TRUE(Connection(heard, 19).empty());
    }
  }
  // All of these get 1 and not 4: the administrator has the right, and it is the values that are
  // turned down. Id 2 with the name "demo" shows that an existing id and an existing name are not
  // enough if they do not belong together.
  const struct {
    const char* name;
    std::uint16_t code;
    TBytes values;
  } refused[] = {
      {"a taken name", 5, NewRepository("Main")},
      {"an empty name", 5, NewRepository("")},
      {"a list longer than its bytes", 5, NewRepository("Big", 9000)},
      {"a list cut short", 5, NewRepository("Cut", 3)},
      {"another repository's name", 6, Join({U32(2), Text("demo")})},
      {"an unknown id", 6, Join({U32(77), Text("Main")})},
  };
  for (const auto& test : refused) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Status(admin->Call(0, test.code, test.values)), 1);
  }
  // Id 2 and its own name are a valid pair, so the missing right is the only reason left to
  // refuse.
  EXPECT_EQ(Status(plain->Call(0, 6, Join({U32(2), Text("Main")}))), 4);
  ASSERT_EQ(Status(admin->Call(0, 6, Join({U32(2), Text("Main")}))), 0);
  const std::vector<WIRE::CMessage> lists = Connection(plain->Take(), 11);
  ASSERT_FALSE(lists.empty());
  // The last list heard is the state after the deletion, in which only the demo is left.
  EXPECT_EQ(RepositoryNames(lists.back()), (std::vector<std::string>{"demo"}));
}

TEST_F(ServerAdministration, ARepositoryViewIsAnnouncedBeforeTheReplyAndGoesOnRelease) {
  StartWithUsers();
  auto client = LogIn("plain");
  // One caller id with the top bit set and one without; the reply has to bring back either
  // unchanged.
  for (std::uint32_t caller : {0x80000001u, 100u}) {
    SCOPED_TRACE(caller);
    WIRE::CMessage call = CSessionClient::Message(0, 4, Join({U32(1), Text("demo")}));
    call.SetCallerId(caller);
    client->Send(call);
    // A reply carries the code of its request with the top bit set, here 0x8004. Taking stops at
    // it, so it is the last message and an announcement found in the list came before it.
    const std::vector<WIRE::CMessage> heard = client->TakeUntil(0, 4 | 0x8000);
    ASSERT_FALSE(heard.empty());
    WIRE::CMessage reply = heard.back();
    ASSERT_EQ(reply.GetCallerId(), caller);
    ASSERT_EQ(reply.Reader().GetU8(), 0);
    const std::uint16_t handle = reply.Reader().GetU16();
    EXPECT_EQ(Announced(heard, 1), handle);
    // 200 on the view's handle releases it. The server then sends 7 on the connection with the
    // handle as its value, high byte first: 0x0102 comes as 1, 2.
    client->Send(CSessionClient::Message(handle, 200, {}));
    const std::vector<WIRE::CMessage> withdrawn = client->TakeUntil(0, 7);
    ASSERT_FALSE(withdrawn.empty());
    EXPECT_EQ(CSessionClient::Values(withdrawn.back()), (TBytes{static_cast<std::uint8_t>(handle >> 8),
                                                               static_cast<std::uint8_t>(handle)}));
  }
  EXPECT_EQ(Status(client->Call(0, 4, Join({U32(42), Text("none")}))), 1);
  // A refused view must not be announced either; 0 means that no announcement was found.
  EXPECT_EQ(Announced(client->BeforeReply(), 1), 0);
}

TEST_F(ServerAdministration, ARepositoryOpensToThoseItsFirstListGrants) {
  StartWithUsers();
  auto admin = LogIn("admin");
  auto plain = LogIn("plain");
  // "Main" grants 9 and everyone; "Closed" only user 1.
  ASSERT_EQ(Status(admin->Call(0, 5, NewRepository("Main"))), 0);
  const TBytes closed =
      Join({Text("Closed"), Text(""), {0, 0, 0}, Text(""), U32(1), U32(1), U32(0xFFFFFFFF), U32(0)});
  ASSERT_EQ(Status(admin->Call(0, 5, closed)), 0);
  // Ids follow the order of creation: the demo is 1, "Main" 2 and "Closed" 3. The plain user gets
  // into the first two and is refused the third with 4, which the administrator may open.
  const struct {
    CSessionClient* client;
    std::uint32_t repository;
    int status;
  } cases[] = {{plain.get(), 1, 0}, {plain.get(), 2, 0}, {plain.get(), 3, 4}, {admin.get(), 3, 0}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.repository);
    EXPECT_EQ(Status(test.client->Call(0, 4, Join({U32(test.repository), Text("")}))), test.status);
  }
}

class ServerCustomActions : public ServerAdministration {
protected:
  // A custom action "Build" of the demo repository; its id.
  std::uint32_t AddBuildAction(CSessionClient& admin) {
    // Call 31 hands out the list of custom actions, and call 1 on its handle adds a record to it.
    WIRE::CMessage reply = admin.Call(0, 31);
    reply.Reader().GetU8();
    const std::uint16_t handle = reply.Reader().GetU16();
    TBytes record;
    WIRE::CWriter w(record);
    WIRE::CRecordCodec::Put(w, WIRE::TCustomActionRecord{0, 1, 1, true, "Build", "make", 0});
    WIRE::CMessage added = admin.Call(handle, 1, record);
    // Also moves the reader past the status byte, so that the id can be read below.
    EXPECT_EQ(added.Reader().GetU8(), 0);
    // Clears away what adding the action set off, so that the tests start with a quiet session.
    admin.Take(std::chrono::milliseconds(20));
    return added.Reader().GetU32();
  }
};

TEST_F(ServerCustomActions, ARequestGoesToTheListenersAndTheFirstAnswerBackToThePerformer) {
  StartWithUsers();
  auto admin = LogIn("admin");
  auto listener = LogIn("plain");
  const std::uint32_t build = AddBuildAction(*admin);
  EnableEvents(*listener, 1);

  EXPECT_EQ(Status(admin->Call(0, 32, Join({U32(99), U32(1), U32(1), U32(7)}))), 1) << "no such action";
  ASSERT_EQ(Status(admin->Call(0, 32, Join({U32(build), U32(1), U32(1), U32(7)}))), 0);
  // The number the server gave this request, taken from property 14 of the event. The listener has
  // to send it back in its answer.
  std::uint16_t relay = 0;
  bool heard = false;
  for (WIRE::CMessage event : Connection(listener->Take(), 19)) {
    const WIRE::CPropertySet p = event.Reader().GetProperties();
    if (p.GetU16(0) != 13) {
      continue;
    }
    heard = true;
    EXPECT_EQ(p.GetText(1), "demo");
    EXPECT_EQ(p.GetText(2), "demo");
    EXPECT_EQ(p.GetText(7), "7");
    EXPECT_EQ(p.GetText(13), "Build");
    EXPECT_EQ(p.GetText(3), "admin");
    EXPECT_TRUE(p.Has(6));
    relay = p.GetU16(14);
  }
  // Stops here if no request was heard, since relay would still be 0 and the answer below would
  // mean nothing.
  ASSERT_TRUE(heard);
  // The answer is a text, the relay number with its high byte first, and two flags, handled and
  // success. Relay 258 goes out as 1, 2.
  listener->Send(CSessionClient::Message(0, 35, Join({Text("done"), {static_cast<std::uint8_t>(relay >> 8),
                                                                     static_cast<std::uint8_t>(relay)},
                                                      {1, 1}})));
  const std::vector<WIRE::CMessage> done = admin->TakeUntil(0, 22);
  ASSERT_FALSE(done.empty());
  WIRE::CMessage completion = done.back();
  ASSERT_EQ(completion.GetCode(), 22);
  WIRE::CReader& r = completion.Reader();
  EXPECT_EQ(r.GetString(), "done");
  EXPECT_EQ(r.GetString(), "Build");
  EXPECT_TRUE(r.GetBool());
  EXPECT_TRUE(r.GetBool());

  // A second answer to the same request, with another text and success 0. The log line awaited
  // below shows that the server did receive it, so the silence is not just a lost message.
  listener->Send(CSessionClient::Message(0, 35, Join({Text("again"), {static_cast<std::uint8_t>(relay >> 8),
                                                                      static_cast<std::uint8_t>(relay)},
                                                       {1, 0}})));
  EXPECT_TRUE(Connection(admin->Take(), 22).empty()) << "only the first answer counts";
  EXPECT_TRUE(WaitForText("frames.log", "custom action reply for relay " + std::to_string(relay) +
                                            ": handled 1, success 0, no such action under way"));
}

TEST_F(ServerCustomActions, WithNobodyListeningThePerformerHearsItWasNotHandled) {
  StartWithUsers({"--custom-action-delay", "200"});
  auto admin = LogIn("admin");
  const std::uint32_t build = AddBuildAction(*admin);
  ASSERT_EQ(Status(admin->Call(0, 32, Join({U32(build), U32(0), U32(0), U32(0)}))), 0);
  const std::vector<WIRE::CMessage> done = admin->TakeUntil(0, 22);
  ASSERT_FALSE(done.empty());
  WIRE::CMessage completion = done.back();
  ASSERT_EQ(completion.GetCode(), 22);
  // No session has turned events on, so nobody can answer. The completion has an empty text, the
  // action's name, and both flags 0.
  EXPECT_EQ(CSessionClient::Values(completion), Join({Text(""), Text("Build"), {0, 0}}));
}

TEST_F(ServerCustomActions, ThePayloadFollowsTheProfile) {
  // Each row gives the status expected for a payload of three numbers and for one of four.
  // "2006/2" accepts only three, "2016/1" only four, and "2006/1" refuses both with 2.
  const struct {
    const char* profile;
    int threeIds;
    int fourIds;
  } cases[] = {{"2006/1", 2, 2}, {"2006/2", 0, 1}, {"2016/1", 1, 0}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.profile);
    StartWithUsers({"--profile", test.profile});
    auto admin = LogIn("admin");
    // Where both forms are refused, no action is added first and a fixed id stands in for it.
    const std::uint32_t build = test.threeIds == 2 ? 1 : AddBuildAction(*admin);
    EXPECT_EQ(Status(admin->Call(0, 32, Join({U32(build), U32(1), U32(1)}))), test.threeIds);
    EXPECT_EQ(Status(admin->Call(0, 32, Join({U32(build), U32(1), U32(1), U32(3)}))), test.fourIds);
  }
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
