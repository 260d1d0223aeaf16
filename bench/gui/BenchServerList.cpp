/*
 * Starts a local demo server in a bench folder, logs in to it and shows a pooled report list in a
 * frame, ready to be filled from the server's nodes. The constructor gives up at the first step
 * that fails and leaves the list null, so HasList() tells whether the list and the node factory
 * may be used.
 */
#include "BenchServerList.h"

#include "GuiBenchToolkit.h"
#include "ServerProcess.h"
#include "VWXListView.h"
#include "VWXReposNodeFactory.h"

#include <wx/frame.h>

#include <filesystem>

namespace KOLVEX {
namespace BENCH {

std::unique_ptr<SRV::TEST::CServerProcess> ServeDemo(const std::string& strFolder, const std::vector<std::string>& aMore,
                                                     std::chrono::seconds tStartLimit)
{
  // Port 0 has the system pick a free port, read back through Port(), where 0 is taken as a failed
  // start.
  std::vector<std::string> aArgs{"--data", strFolder + "/data", "--port", "0", "--add-user", "ann", "--seed-demo"};
  aArgs.insert(aArgs.end(), aMore.begin(), aMore.end());
  return std::make_unique<SRV::TEST::CServerProcess>(aArgs, strFolder + "/stderr.txt", "secret\n", 0, tStartLimit);
}

CServerListSetting::CServerListSetting(const TSetUp& tSetUp) : m_tFolder(tSetUp.pszFolder)
{
  EnsureGuiToolkit();
  if (m_tFolder.Path().empty())
    return;
  std::vector<std::string> aMore;
  if (tSetUp.fnMore)
    aMore = tSetUp.fnMore(m_tFolder.Path());
  if (tSetUp.bLogFrames)
    aMore.insert(aMore.end(), {"--log", FrameLog()});
  m_pServer = ServeDemo(m_tFolder.Path(), aMore, tSetUp.tStartLimit);
  if (m_pServer->Port() == 0 || !m_tLogin.LogIn(m_pServer->Port()))
    return;
  m_pRepos = std::make_unique<VWX::CReposNodeFactory>(nullptr, m_tLogin.View());
  m_pFrame = new wxFrame(nullptr, wxID_ANY, tSetUp.pszTitle, wxDefaultPosition, wxSize(800, 600));
  m_pList = new VWX::CListView(m_pFrame, VWX::CPerspectivePtr(), VWX::IWndDetail::WND_TYPE_LIST_VIEW, wxID_ANY,
                               wxLC_REPORT, VWX::CListView::OPTION_POOLED);
  if (tSetUp.bCheckBoxes)
  {
    m_pList->m_bCheckBoxes = true;
    m_pList->m_bNodeSelectionMode = false;
  }
  m_pList->Initialise();
  m_pFrame->Show();
}

CServerListSetting::~CServerListSetting()
{
  // The list is the frame's child and goes with it, so it is told first. The members follow in
  // reverse order: node factory, login, server, folder.
  if (m_pList != nullptr)
    m_pList->OnNavigateAway(true);
  if (m_pFrame != nullptr)
    m_pFrame->Destroy();
}

void CServerListSetting::Rest()
{
  HideShown(m_pFrame);
}

void CServerListSetting::Resume()
{
  ShowAndSettle(m_pFrame);
}

std::uintmax_t CServerListSetting::FrameLogSize() const
{
  // With an error_code the call does not throw; a log that is not there counts as 0 bytes.
  std::error_code tError;
  const std::uintmax_t nSize = std::filesystem::file_size(FrameLog(), tError);
  return tError ? 0 : nSize;
}

} // namespace BENCH
} // namespace KOLVEX
