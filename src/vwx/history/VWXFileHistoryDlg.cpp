/*
 * Builds the window of a file's history and gives the revision list the operations it needs on the
 * pages. Both public constructors lead to the private one, which creates the panel, then the
 * notebook with its pages, then the stream panel. The list asks which page is in front and fills
 * that one, so turning a page has to reach the stream panel again for the new front page to get
 * its content. m_bDiffsShown tells the first diff from later ones.
 */
#include "VWXFileHistoryDlg.h"

#include "VWXDiff.h"
#include "VWXDiffHeaders.h"
#include "VWXFileHistoryStreamPanel.h"
#include "VWXFrame.h"
#include "VWXFrameBase.h"
#include "VWXListCtrlBase.h"
#include "VWXMainFrame.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXText.h"
#include "VWXWSFileHistoryNode.h"

#include <wx/aui/auibook.h>
#include <wx/bookctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t CONFIG_NAME[] = L"File History";
const int BORDER = 5;

// The integrations' columns and their widths in dialog units.
struct TColumn
{
  const wchar_t* pszHeader;
  int nWidth;
};
const TColumn INTEGRATION_COLUMNS[] = {{L"Stream", 80}, {L"Path", 100}, {L"Revision(s)", 60}};

} // namespace

CFileHistoryDlg::CFileHistoryDlg(wxWindow* pParent, CPerspectivePtr perspective, CStreamFileHistoryNodePtr node)
  : CFileHistoryDlg(pParent, perspective, CNodePtr(node), CPerspectivePtr())
{
}

CFileHistoryDlg::CFileHistoryDlg(wxWindow* pParent, CPerspectivePtr perspective, CWSFileHistoryNodePtr node)
  : CFileHistoryDlg(pParent, perspective, CNodePtr(node), perspective)
{
}

CFileHistoryDlg::CFileHistoryDlg(wxWindow* pParent, CPerspectivePtr perspective, CNodePtr node,
                                 CPerspectivePtr rowsPerspective)
  : IWndDetail(perspective, WND_TYPE_FILE_HISTORY, true),
    m_tRowsPerspective(rowsPerspective),
    m_pNotebook(nullptr),
    m_pIntegrations(nullptr),
    m_pDescription(nullptr),
    m_pDiff(nullptr),
    m_nIntegrationRows(0),
    m_tConfig(CONFIG_NAME, 0, 0),
    m_pStreamPanel(nullptr),
    m_bDiffsShown(false)
{
  // Comes before Create, which then makes the native window hidden; hiding it afterwards could let
  // it flash up at its default place.
  Show(false);
  if (CFrameBase* pFrame = GetMainFrameBase())
    SetBackgroundColour(pFrame->GetThemeBackgroundColour());
  Create(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
  CommonConstruction(node);
  Layout();
}

CFileHistoryDlg::~CFileHistoryDlg() = default;

void CFileHistoryDlg::CommonConstruction(CNodePtr node)
{
  CFrame* pFrame = CFrame::GetMainFrame();
  // Without a main frame the static factory still yields a notebook, so the pages below can rely
  // on having a parent.
  m_pNotebook = pFrame != nullptr
                  ? pFrame->CreateNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, true)
                  : CFrame::CreateNotebookForTheme(0, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, true);
  m_pDescription = new wxTextCtrl(m_pNotebook, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxTE_RICH | wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, L"txtDescription");
  CText::UpdateColours(m_pDescription);
  m_pIntegrations = new CListCtrlBase(m_pNotebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT, true);
  const bool bLargeTools = pFrame != nullptr && pFrame->GetToolbarStatus() == 1;
  m_pDiff = new CDiff(m_pNotebook, bLargeTools);
  m_pNotebook->AddPage(m_pDescription, L"Description", true);
  m_pNotebook->AddPage(m_pDiff, L"Differences", false);
  m_pNotebook->AddPage(m_pIntegrations, L"Integrations", false);
  int nColumn = 0;
  for (const TColumn& column : INTEGRATION_COLUMNS)
    m_pIntegrations->InsertColumn(nColumn++, column.pszHeader, wxLIST_FORMAT_LEFT,
                                  ConvertDialogToPixels(wxSize(column.nWidth, 0)).GetWidth());
  // Bound only once the pages are in: adding them selects the first.
  m_pNotebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CFileHistoryDlg::OnPageChanged, this);
  // Both event types are bound because the notebook's class is chosen elsewhere and known here
  // only as wxBookCtrlBase; a plain and an AUI notebook each send their own.
  m_pNotebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &CFileHistoryDlg::OnPageChanged, this);
  // Made last, when the pages it is to fill exist. Until this assignment m_pStreamPanel is null,
  // which is why OnPageChanged and PopulateDiffs test it.
  m_pStreamPanel = new CFileHistoryStreamPanel(this, this, node);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pStreamPanel, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, BORDER);
  pSizer->Add(m_pNotebook, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, BORDER);
  SetSizer(pSizer);
}

void CFileHistoryDlg::SetDescription(const VCM::CString& strText)
{
  if (m_pDescription != nullptr)
    m_pDescription->SetValue(strText);
}

// Resets the insert position only and deletes no row. The list must have been emptied before, by
// EnableLists or DisableLists, or new rows would be inserted above the old ones.
void CFileHistoryDlg::ResetIntegrations()
{
  m_nIntegrationRows = 0;
}

void CFileHistoryDlg::AddIntegrations(const VCM::CString& strStream, const VCM::CString& strPath,
                                      const VCM::CString& strRevisions)
{
  const long nRow = m_pIntegrations->InsertItem(static_cast<long>(m_nIntegrationRows), strStream);
  // InsertItem fills column 0 and returns the row's real index, which the other two columns must
  // use.
  m_pIntegrations->SetItem(nRow, 1, strPath);
  m_pIntegrations->SetItem(nRow, 2, strRevisions);
  ++m_nIntegrationRows;
}

void CFileHistoryDlg::EnableLists()
{
  m_pIntegrations->DeleteAllItems();
  m_pIntegrations->Enable(true);
  m_pDescription->Enable(true);
}

void CFileHistoryDlg::DisableLists()
{
  m_pIntegrations->Enable(false);
  m_pIntegrations->DeleteAllItems();
  m_pDescription->Enable(false);
}

bool CFileHistoryDlg::IsPageShown(const wxWindow* pPage) const
{
  // The null test on the page matters: a notebook without pages has a null current page, which
  // would equal a page not yet created.
  return m_pNotebook != nullptr && pPage != nullptr && m_pNotebook->GetCurrentPage() == pPage;
}

bool CFileHistoryDlg::ShowDescription() const
{
  return IsPageShown(m_pDescription);
}

bool CFileHistoryDlg::ShowIntegrations() const
{
  return IsPageShown(m_pIntegrations);
}

bool CFileHistoryDlg::ShowDiffs() const
{
  return IsPageShown(m_pDiff);
}

void CFileHistoryDlg::PopulateDiffs(VRM::IConnectionProxyBase* pProxy, VFH::CReadStream* pStream1,
                                    const VCM::CString& strPath1, VFH::CReadStream* pStream2,
                                    const VCM::CString& strPath2, const VDB::TMIMERecord& type1,
                                    const VDB::TMIMERecord& type2)
{
  if (m_pDiff == nullptr)
    return;
  // Line 0 opens on the first difference.
  const bool bKeepPlace = m_bDiffsShown && m_pStreamPanel != nullptr && !m_pStreamPanel->MoveToFirstDifference();
  const unsigned int nTopLine = bKeepPlace ? m_pDiff->GetTopLine() : 0;
  m_pDiff->Populate(pProxy, pStream1, strPath1, pStream2, strPath2, type1, type2, CDiffHeaders(), nTopLine);
  // The blank pair the list sends to clear the view counts as a fill too.
  m_bDiffsShown = true;
}

void CFileHistoryDlg::OnPageChanged(wxBookCtrlEvent& /*event*/)
{
  if (m_pStreamPanel != nullptr)
    m_pStreamPanel->UpdateFileHistoryCtrls();
}

} // namespace VWX
} // namespace KOLVEX
