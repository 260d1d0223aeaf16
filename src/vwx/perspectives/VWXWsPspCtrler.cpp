/*
 * Builds the splitter that holds the folder tree above the page notebook and keeps the sash and
 * Stream page settings. Populate makes both panes first, since the pages it then asks for go into
 * the notebook. OnInitialize places the sash from the stored position and the present height, and
 * OnSize runs it again when the sash is squeezed. The destructor writes what these two read.
 */
#include "VWXWsPspCtrler.h"

#include "VWXNotebookBase.h"
#include "VWXTreeView.h"
#include "VWXWsPsp.h"
#include "VWXWsPspFoldersTree.h"

#include <wx/aui/auibook.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t SETTINGS_GROUP[] = L"WsPspCtrler";
const wchar_t SHOW_STREAMS_KEY[] = L"ShowStreamsTab";
const wchar_t SELECT_STREAMS_KEY[] = L"SelectStreamsTab";
const wchar_t SASH_KEY[] = L"SplitterSashPos";

const long NOTEBOOK_STYLE = wxAUI_NB_BOTTOM | wxAUI_NB_TAB_SPLIT | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS |
                            wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxBORDER_NONE;

} // namespace

wxBEGIN_EVENT_TABLE(CWsPspCtrler, wxSplitterWindow)
  EVT_AUINOTEBOOK_PAGE_CLOSE(wxID_ANY, CWsPspCtrler::OnPageClose)
  EVT_AUINOTEBOOK_PAGE_CHANGED(wxID_ANY, CWsPspCtrler::OnPageChanged)
  EVT_SIZE(CWsPspCtrler::OnSize)
wxEND_EVENT_TABLE()

CWsPspCtrler::CWsPspCtrler(wxWindow* pParent, CWsPsp* pOwner)
  : wxSplitterWindow(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_3D, L"splitter"),
    CPspCtrler(CPerspectivePtr(pOwner)), m_pOwner(pOwner), m_pFoldersTree(nullptr), m_pNotebook(nullptr),
    m_tSettings(SETTINGS_GROUP, 0, 0)
{
}

CWsPspCtrler::~CWsPspCtrler()
{
  m_tSettings.Write(SHOW_STREAMS_KEY, m_tStream.pTab != nullptr);
  // With the Stream page closed the selection key keeps its old value; Populate reads that key
  // only when the page was stored as open.
  if (m_tStream.pTab != nullptr && m_pNotebook != nullptr)
    m_tSettings.Write(SELECT_STREAMS_KEY, PageAt(m_pNotebook->GetSelection()) == m_tStream.pTab);
  m_tSettings.Write(SASH_KEY, static_cast<long>(GetSashPosition()));
}

CTreeView* CWsPspCtrler::GetTreeView()
{
  return m_pFoldersTree;
}

void CWsPspCtrler::Populate()
{
  m_pFoldersTree = new CWsPspFoldersTree(this, GetPerspective(), m_pOwner->GetWorkspace());
  m_pFoldersTree->PopulateIfNecessary(true);
  m_pNotebook = new CNotebookBase(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, NOTEBOOK_STYLE);
  SplitHorizontally(m_pFoldersTree, m_pNotebook, 0);
  SetMinimumPaneSize(MIN_PANE);
  ShowChangesPage(true);
  if (m_pOwner->HasReposFeature(CWsPsp::REPOS_FLAG_ISSUES))
    ShowIssuesPage(false);
  bool bShowStream = false;
  if (m_tSettings.Read(SHOW_STREAMS_KEY, &bShowStream) && bShowStream)
  {
    bool bSelectStream = false;
    m_tSettings.Read(SELECT_STREAMS_KEY, &bSelectStream, false);
    ShowStreamPage(bSelectStream);
  }
}

// ---- The sash -------------------------------------------------------------------------------

int CWsPspCtrler::ChooseSash(long nStored, int nHeight)
{
  // At a height of 400 a stored 150 is kept, while 390 is past the limit of 380 and gives 200.
  // With nothing stored the 0 passed in also gives half.
  if (nStored >= MIN_PANE && nStored <= nHeight - MIN_PANE)
    return static_cast<int>(nStored);
  return nHeight / 2;
}

void CWsPspCtrler::OnInitialize()
{
  long nStored = 0;
  m_tSettings.Read(SASH_KEY, &nStored);
  const int nPosition = ChooseSash(nStored, GetSize().GetHeight());
  // Half of a height up to 40 is 20 at most, so a splitter that small gets no sash here.
  if (nPosition > MIN_PANE)
    SetSashPosition(nPosition, true);
}

// A sash squeezed to the top is placed again on the next resize.
void CWsPspCtrler::OnSize(wxSizeEvent& event)
{
  if (IsSplit() && GetSashPosition() < SQUEEZED_SASH)
    OnInitialize();
  // Skipping lets the splitter's own size handling run as well.
  event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
