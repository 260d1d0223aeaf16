// What a client gets unasked after a good login, in both configured
// orders: its user access (10), the repositories (11), the global access
// tables (20, 21) and the user and group enumerations (6 + 8, 6 + 9).

#include <string>
#include <vector>

#include "SessionFixture.h"

namespace KOLVEX::SRV::TEST {
namespace {

// Keeps the order of arrival and any repeats, since both are compared. Messages with another
// handle belong to objects and are left out.
std::vector<int> ConnectionCodes(const std::vector<WIRE::CMessage>& messages) {
  std::vector<int> codes;
  for (const WIRE::CMessage& msg : messages) {
    if (msg.GetHandle() == 0) {
      codes.push_back(msg.GetCode());
    }
  }
  return codes;
}

// Gives a copy of the first match, so a code sent twice, such as 6, yields only its first message.
// If there is none, the test is marked as failed but goes on with an empty message.
WIRE::CMessage Find(const std::vector<WIRE::CMessage>& messages, std::uint16_t code) {
  for (const WIRE::CMessage& msg : messages) {
    if (msg.GetHandle() == 0 && msg.GetCode() == code) {
      return msg;
    }
  }
  ADD_FAILURE() << "no message " << code;
  return WIRE::CMessage();
}

using ServerWelcome = SessionFixture;

TEST_F(ServerWelcome, BothOrdersSendTheSameMessagesAroundTheAuthenticatedOne) {
  const struct {
    const char* order;
    std::vector<int> codes;
  } cases[] = {
      {"before", {10, 11, 20, 21, 6, 8, 6, 9, 14}},
      {"after", {14, 10, 11, 20, 21, 6, 8, 6, 9}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.order);
    StartWithUsers({"--post-login", test.order});
    auto client = LogIn("admin");
    // The list belongs to the client, so the client has to live as long as this reference is used.
    const std::vector<WIRE::CMessage>& welcome = client->Welcome();
    EXPECT_EQ(ConnectionCodes(welcome), test.codes);

    WIRE::CMessage access = Find(welcome, 10);
    // Each read moves on by four bytes, so the three checks must stay in the order of the fields.
    EXPECT_EQ(access.Reader().GetU32(), 1u) << "the first user's id";
    EXPECT_EQ(access.Reader().GetU32(), 0x7FFu) << "every right";
    EXPECT_EQ(access.Reader().GetU32(), 0x100u) << "issues";

    WIRE::CMessage repositories = Find(welcome, 11);
    WIRE::CReader& r = repositories.Reader();
    EXPECT_EQ(r.GetU16(), 1);
    EXPECT_EQ(r.GetU32(), 1u);
    EXPECT_EQ(r.GetString(), "demo");
    EXPECT_EQ(r.GetU32(), 2u) << "the demo repository tracks issues";
    EXPECT_TRUE(r.AtEnd());

    for (std::uint16_t code : {20, 21}) {
      WIRE::CMessage table = Find(welcome, code);
      // One entry: the count 1, the id 0 and a mask with all 32 bits set, each four bytes with the
      // highest first.
      EXPECT_EQ(CSessionClient::Values(table), (TBytes{0, 0, 0, 1, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}))
          << "everyone holds every permission until the table is set";
    }

    // The handles come from the two announcements (6), told apart by the types 4 and 5. Messages 8
    // and 9 must then name these same handles, or a client could not tell which enumeration is
    // which.
    const std::uint16_t users = Announced(welcome, 4);
    const std::uint16_t groups = Announced(welcome, 5);
    EXPECT_NE(users, 0);
    EXPECT_NE(groups, 0);
    EXPECT_NE(users, groups);
    EXPECT_EQ(Find(welcome, 8).Reader().GetU16(), users);
    EXPECT_EQ(Find(welcome, 9).Reader().GetU16(), groups);
  }
}

TEST_F(ServerWelcome, EachUserHearsItsOwnIdAndRightsAndTheConfiguredConnectionAccess) {
  StartWithUsers({"--connection-access", "0x300"});
  auto client = LogIn("plain");
  WIRE::CMessage access = Find(client->Welcome(), 10);
  // The second user has the id 2 and no rights, and the option's 0x300 takes the place of the
  // 0x100 seen without it.
  EXPECT_EQ(access.Reader().GetU32(), 2u);
  EXPECT_EQ(access.Reader().GetU32(), 0u);
  EXPECT_EQ(access.Reader().GetU32(), 0x300u);
}

TEST_F(ServerWelcome, NoLoginNoWelcome) {
  StartWithUsers();
  // The client is made by hand because this login is meant to fail.
  CSessionClient client(m_server->Port());
  EXPECT_FALSE(client.Login("admin", "wrong"));
  // The refusal (23) must be the only message on handle 0, so none of the welcome's codes may come
  // with it.
  EXPECT_TRUE(ConnectionCodes(client.Welcome()) == std::vector<int>({23}));
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
