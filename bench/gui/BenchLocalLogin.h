#pragma once
// What the window benchmarks over a local server of their own share: the
// user "ann" (password "secret") registered on the server's port on
// 127.0.0.1 and logged in, through a connection node of a factory the
// benchmark owns (so that a node another benchmark left under the same
// registration number does not speak for it) or the application's own.

#include <cstdint>
#include <memory>
#include <string>

namespace KOLVEX {
namespace VWX {
class CConnectionNode;
class CConnectionNodeFactory;
} // namespace VWX

namespace BENCH {

// The connected node, or null; the factory is made into pNodes.
VWX::CConnectionNode* LogInLocal(uint16_t nPort, std::unique_ptr<VWX::CConnectionNodeFactory>& pNodes);
// Registers the server under the client name and connects the
// application's node for it; null when the registration or the login
// failed.
VWX::CConnectionNode* LogInToLocalServer(uint16_t nPort, const wchar_t* pszClient);

} // namespace BENCH
} // namespace KOLVEX
