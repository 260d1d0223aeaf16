#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "SessionClient.h"
#include "kolvex/wire/WIREFrame.h"

namespace KOLVEX::SRV::TEST {

// A server with the demo repository and two users: "admin" with every
// right and "plain" with none; clients that log in as either.
class SessionFixture : public ServerFixture {
protected:
  void StartWithUsers(std::vector<std::string> args = {}) {
    const std::vector<std::string> users = {"--seed-demo", "--add-user", "admin", "--add-user", "plain",
                                            "--user-rights", "none"};
    args.insert(args.begin(), users.begin(), users.end());
    args.insert(args.begin(), {"--data", m_dir.File("data"), "--port", "0", "--log", m_dir.File("frames.log")});
    m_server = std::make_unique<CServerProcess>(args, m_dir.File("stderr.txt"), "pw\npw\n");
    ASSERT_NE(m_server->Port(), 0) << m_dir.Read("stderr.txt");
  }

  std::unique_ptr<CSessionClient> LogIn(const std::string& user) {
    auto client = std::make_unique<CSessionClient>(m_server->Port());
    EXPECT_TRUE(client->Login(user, "pw")) << m_dir.Read("frames.log");
    return client;
  }

  // The handle a 6 of this type announced in these messages; 0 when none.
  static std::uint16_t Announced(const std::vector<WIRE::CMessage>& messages, std::uint8_t type) {
    for (WIRE::CMessage msg : messages) {
      if (msg.GetHandle() == 0 && msg.GetCode() == 6) {
        const std::uint16_t handle = msg.Reader().GetU16();
        if (msg.Reader().GetU8() == type) {
          return handle;
        }
      }
    }
    return 0;
  }

  static bool IsReply(const WIRE::CMessage& msg) { return (msg.GetCode() & WIRE::CFrame::kReplyBit) != 0; }

  static std::uint8_t Status(WIRE::CMessage reply) {
    return reply.Size() > WIRE::CMessage::kHeaderSize ? reply.Reader().GetU8() : 0xFF;
  }
};

}  // namespace KOLVEX::SRV::TEST
