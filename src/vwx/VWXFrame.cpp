#include "VWXFrame.h"

#include "VWXApplication.h"
#include "VWXStartProbe.h"

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t FRAME_TITLE[] = L"Kolvex";
const wxSize FRAME_SIZE(900, 640);

} // namespace

CFrame::CFrame() : wxFrame(nullptr, wxID_ANY, FRAME_TITLE, wxDefaultPosition, FRAME_SIZE), m_bSessionEnding(false)
{
  CStartProbe::Fault("frame");
}

// The application must not keep a frame that is gone.
CFrame::~CFrame()
{
  if (wxTheApp != nullptr && wxGetApp().GetFrame() == this)
    wxGetApp().SetFrame(nullptr);
}

void CFrame::Initialise() {}

void CFrame::InitialiseRepos()
{
  CStartProbe::Fault("repos");
}

void CFrame::OnQueryEndSession(wxCloseEvent& event)
{
  m_bSessionEnding = true;
  event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
