/*
 * Gives each server test a temporary directory and one server process working in it. StartServer
 * must run before Connect, which takes the port from m_server.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RawClient.h"
#include "ServerProcess.h"
#include "TempDir.h"

namespace KOLVEX::SRV::TEST {

// A fresh data directory and a server started on it with --port 0.
class ServerFixture : public ::testing::Test {
protected:
  void StartServer(std::vector<std::string> args) {
    args.insert(args.begin(), {"--data", m_dir.File("data"), "--port", "0"});
    m_server = std::make_unique<CServerProcess>(args, m_dir.File("stderr.txt"));
    // On failure ASSERT_NE leaves the function with a plain return, so StartServer has to stay
    // void.
    ASSERT_NE(m_server->Port(), 0) << "first line: '" << m_server->FirstLine() << "', stderr: "
                                   << m_dir.Read("stderr.txt");
  }

  std::unique_ptr<CRawClient> Connect() {
    auto client = std::make_unique<CRawClient>(m_server->Port());
    EXPECT_TRUE(client->IsConnected());
    return client;
  }

  // Polls a text file (the frame log, stderr) until it holds needle.
  bool WaitForText(const std::string& file, const std::string& needle,
                   std::chrono::seconds bound = std::chrono::seconds(5)) {
    // The steady clock keeps the bound true even if the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < deadline) {
      if (m_dir.Read(file).find(needle) != std::string::npos) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Members are destroyed in reverse order, so the server goes before the directory it works in;
  // keep m_dir declared first.
  CTempDir m_dir;
  std::unique_ptr<CServerProcess> m_server;
};

}  // namespace KOLVEX::SRV::TEST
