#include "VWXHTMLWindow.h"

#include "VRMConnectionProxy.h"
#include "VWXApplication.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <wx/filesys.h>
#include <wx/html/htmlcell.h>
#include <wx/txtstrm.h>

#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t NO_SERVER[] = L"You must connect to the server to perform this operation.";
const wchar_t THE_SERVER[] = L"You must connect to '%s' to perform this operation.";

// The server's connection only while the whole chain from the page's
// repository stands: a deleted repository, or a factory that no longer
// holds its repository, has no server to name.
VRM::CConnectionProxy* ServerOf(CReposNodePtr repository)
{
  CReposNode* pRepos = static_cast<CReposNode*>(repository);
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  if (pFactory == nullptr || pFactory->GetReposView() == nullptr)
    return nullptr;
  CConnectionNodeFactory* pServer = pFactory->GetConnectionFactory();
  return pServer != nullptr ? pServer->GetConnection() : nullptr;
}

} // namespace

CHTMLWindow::CHTMLWindow(wxWindow* pParent, CPerspectivePtr perspective)
  : wxHtmlWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_DEFAULT_STYLE, L"htmlWindow"),
    IWndDetail(perspective, WND_TYPE_HOME_PAGE, false), m_tLinkCursor(wxCURSOR_HAND)
{
}

CHTMLWindow::~CHTMLWindow() = default;

void CHTMLWindow::OnCellMouseHover(wxHtmlCell* pCell, wxCoord, wxCoord)
{
  if (pCell != nullptr && pCell->GetLink(0, 0) != nullptr)
    SetCursor(m_tLinkCursor);
  else
    SetCursor(wxNullCursor);
}

// Read the way the about box reads its page: the entry's full location in
// the archive, so a name the archive lacks never falls back to a file of
// that name elsewhere.
VCM::CString CHTMLWindow::GetTextFromFile(const wchar_t* pszName)
{
  VCM::CString strText;
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr)
    return strText;
  wxFileSystem tFileSystem;
  const wxString strLocation = pApp->GetResourceArchivePath() + wxString(pszName != nullptr ? pszName : L"");
  std::unique_ptr<wxFSFile> pFile(tFileSystem.OpenFile(strLocation, wxFS_READ));
  wxInputStream* pStream = pFile != nullptr ? pFile->GetStream() : nullptr;
  if (pStream == nullptr)
    return strText;
  wxTextInputStream tText(*pStream, wxT(" \t"), wxConvAuto());
  wxString strJoined;
  // Ends at the end of the file and on a read error alike.
  while (pStream->IsOk())
    strJoined += tText.ReadLine();
  strText = strJoined;
  return strText;
}

bool CHTMLWindow::EnsureConnected()
{
  VCM::CString strMessage(NO_SERVER);
  if (VRM::CConnectionProxy* pServer = ServerOf(GetReposNode()))
  {
    strMessage.DoFormatUnicode(THE_SERVER, pServer->GetServerInfo().GetServer().wc_str());
    if (pServer->IsConnected())
      return true;
    if (pServer->ShouldAutoConnect() && pServer->Connect())
      return true;
  }
  wxGetApp().DisplayMessage(strMessage, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
  return false;
}

} // namespace VWX
} // namespace KOLVEX
