#pragma once
// The client of the window benchmarks logged in to a local server of the
// run on 127.0.0.1, as the tests' user "ann" with the password "secret".

#include <cstdint>

namespace KOLVEX {
namespace VWX {
class CConnectionNode;
}
namespace BENCH {

// Registers the server under the client name and connects its node; null
// when the registration or the login failed.
VWX::CConnectionNode* LogInToLocalServer(uint16_t nPort, const wchar_t* pszClient);

} // namespace BENCH
} // namespace KOLVEX
