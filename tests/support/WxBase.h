#pragma once
// The toolkit's base started for a test program, without a display: the main
// thread becomes known and posted events can run in a console event loop.

#include <gtest/gtest.h>

#include <memory>

class wxEvtHandler;
class wxInitializer;

namespace KOLVEX {
namespace TEST {

class CWxBaseEnvironment : public ::testing::Environment
{
public:
  CWxBaseEnvironment();
  ~CWxBaseEnvironment() override;
  void SetUp() override;
  void TearDown() override;

private:
  std::unique_ptr<wxInitializer> m_pInitializer;
};

// Runs an event loop until every event posted to the handler so far has
// been processed, then leaves it.
void RunPostedEvents(wxEvtHandler& handler);

} // namespace TEST
} // namespace KOLVEX
