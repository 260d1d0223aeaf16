#include "ControlsFixture.h"

#include "VWXApplication.h"
#include "VWXLogMessageEvent.h"
#include "VWXMainFrame.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

namespace KOLVEX {
namespace TEST {

CFrameMessages::CFrameMessages() : m_bPushed(false)
{
  if (wxWindow* pFrame = VWX::GetMainFrameWindow())
  {
    pFrame->PushEventHandler(this);
    m_bPushed = true;
  }
}

CFrameMessages::~CFrameMessages()
{
  if (m_bPushed)
    if (wxWindow* pFrame = VWX::GetMainFrameWindow())
      pFrame->RemoveEventHandler(this);
}

const std::vector<std::string>& CFrameMessages::Warnings()
{
  wxTheApp->ProcessPendingEvents();
  return m_aWarnings;
}

const std::vector<std::string>& CFrameMessages::Infos()
{
  wxTheApp->ProcessPendingEvents();
  return m_aInfos;
}

const std::vector<std::string>& CFrameMessages::Errors()
{
  wxTheApp->ProcessPendingEvents();
  return m_aErrors;
}

bool CFrameMessages::ProcessEvent(wxEvent& event)
{
  if (event.GetEventType() == VWX::wxEVT_LOG_MESSAGE)
  {
    const VWX::CLogMessageEvent& tMessage = static_cast<const VWX::CLogMessageEvent&>(event);
    if (tMessage.GetKind() == VWX::CLogMessageEvent::KIND_WARNING)
      m_aWarnings.push_back(tMessage.GetText().ToUTF8String());
    else if (tMessage.GetKind() == VWX::CLogMessageEvent::KIND_INFORMATION)
      m_aInfos.push_back(tMessage.GetText().ToUTF8String());
    else if (tMessage.GetKind() == VWX::CLogMessageEvent::KIND_ERROR)
      m_aErrors.push_back(tMessage.GetText().ToUTF8String());
    return true;
  }
  return wxEvtHandler::ProcessEvent(event);
}

void CControlsFixture::SetUp()
{
  // The frame takes the theme when it is made; the options file is
  // written the way the client keeps it, before the toolkit is up.
  if (m_nTheme != 0)
    WriteGuiTheme(HomePath(), m_nTheme);
  CKitFixture::SetUp();
  if (HasFatalFailure())
    return;
  ASSERT_NE(VWX::GetMainFrameBase(), nullptr);
  m_pMessages = std::make_unique<CFrameMessages>();
  m_pHost = new wxFrame(nullptr, wxID_ANY, "Controls", wxPoint(0, 0), wxSize(480, 320));
  m_pHost->Show();
}

void CControlsFixture::TearDown()
{
  // The controls go at once, while the test's HOME is there: they keep
  // their settings in it as they go. Left to the frame's destruction at the
  // next idle pass, they would go in a later test of the process, whose
  // application is this one still. The empty frame keeps nothing.
  if (m_pHost != nullptr)
  {
    m_pHost->DestroyChildren();
    m_pHost->Destroy();
  }
  m_pHost = nullptr;
  m_pMessages.reset();
  VWX::CApplication* pApp = VWX::CApplication::GetInstance();
  if (pApp != nullptr && pApp->IsBusyCursorShown())
    pApp->EndBusyCursor();
  CKitFixture::TearDown();
}

void CControlsFixture::Settle()
{
  for (int i = 0; i < 20; ++i)
  {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
}

} // namespace TEST
} // namespace KOLVEX
