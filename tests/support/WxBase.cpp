/*
 * Starts and stops the toolkit around the whole test run, and drains posted events in a temporary
 * loop.
 */
#include "WxBase.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>

namespace KOLVEX {
namespace TEST {

CWxBaseEnvironment::CWxBaseEnvironment() {}

CWxBaseEnvironment::~CWxBaseEnvironment() {}

void CWxBaseEnvironment::SetUp()
{
  m_pInitializer.reset(new wxInitializer());
  ASSERT_TRUE(m_pInitializer->IsOk()) << "the toolkit's base did not start";
}

void CWxBaseEnvironment::TearDown()
{
  // Shuts the toolkit down here, not at the environment's later destruction.
  m_pInitializer.reset();
}

void RunPostedEvents(wxEvtHandler& handler)
{
  wxAppConsole* pApp = wxAppConsole::GetInstance();
  ASSERT_NE(pApp, nullptr) << "the toolkit's base was not started";
  std::unique_ptr<wxEventLoopBase> pLoop(pApp->GetTraits()->CreateEventLoop());
  // The raw pointer stays valid: Run returns before pLoop goes.
  wxEventLoopBase* pRunning = pLoop.get();
  // Queued behind everything already posted to the handler, so it runs last.
  handler.CallAfter([pRunning]() { pRunning->Exit(); });
  pLoop->Run();
}

} // namespace TEST
} // namespace KOLVEX
