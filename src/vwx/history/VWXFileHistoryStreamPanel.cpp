/*
 * Builds the panel from its XRC resource, or as a bare panel with a sizer when that fails, and
 * puts the revision list in it. The constructor creates the list for the two file history node
 * types only, then CommonConstruct brings the stored settings to the list and the boxes. A later
 * tick goes through OnChecked, which reads the boxes, tells the list and stores the result. For
 * other nodes the list pointer stays null, so each use of it is tested.
 */
#include "VWXFileHistoryStreamPanel.h"

#include "VCMResourcePath.h"
#include "VWXCheckBox.h"
#include "VWXFileHistoryDlg.h"
#include "VWXFileHistoryGenericList.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXWindow.h"

#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t KEY_OPTIONS[] = L"StreamDisplayOptions";
const wchar_t KEY_MOVE[] = L"MoveToFirstDifference";
const unsigned int OPTION_PARENTS = 2;
const unsigned int OPTION_CHILDREN = 4;

} // namespace

const wchar_t CFileHistoryStreamPanel::PSZ_RES_ID[] = L"FileHistoryStreamPanel";

CFileHistoryStreamPanel::CFileHistoryStreamPanel(wxWindow* pParent, CFileHistoryDlg* pDlg, CNodePtr node)
  : m_pList(nullptr), m_pDlg(pDlg), m_bResourceLoaded(false)
{
  wxXmlResource* pResources = wxXmlResource::Get();
  m_bResourceLoaded =
    pResources->Load(VCM::CResourcePath(PSZ_RES_ID)) && pResources->LoadPanel(this, pParent, PSZ_RES_ID);
  if (!m_bResourceLoaded)
  {
    wxLogWarning(L"The resource '%s' could not be loaded.", PSZ_RES_ID);
    // A failed load may or may not have made the window, and Create must run only once on it. The
    // sizer is needed because CommonConstruct adds the list to it.
    if (GetHandle() == nullptr)
      Create(pParent, wxID_ANY);
    SetSizer(new wxBoxSizer(wxVERTICAL));
  }
  if (node.GetType() == NODE_TYPE_STREAM_FILE_HISTORY || node.GetType() == NODE_TYPE_WS_FILE_HISTORY)
    m_pList = new CFileHistoryGenericList(this, pDlg, node);
  CommonConstruct();
}

CFileHistoryStreamPanel::~CFileHistoryStreamPanel()
{
  if (m_bResourceLoaded)
    wxXmlResource::Get()->Unload(VCM::CResourcePath(PSZ_RES_ID));
}

// Null when no window has that name or when it is no check box. The panel without its resource has
// no boxes, so callers test the result.
wxCheckBox* CFileHistoryStreamPanel::Box(const char* pszName) const
{
  return wxDynamicCast(FindWindow(wxXmlResource::GetXRCID(pszName)), wxCheckBox);
}

void CFileHistoryStreamPanel::CommonConstruct()
{
  // Nothing stored reads as 0 and ticks neither box. A stored 6 is 2 + 4 and ticks both, a stored
  // 4 only chkChild.
  const long nOptions = m_pDlg->GetConfig().Read(KEY_OPTIONS, 0L);
  if (m_pList != nullptr)
  {
    m_pList->SetOptions(static_cast<unsigned int>(nOptions));
    if (m_bResourceLoaded)
      CWindow::AttachCtrl(L"lstHistoryItems", m_pList);
    else
      GetSizer()->Add(m_pList, 1, wxEXPAND);
    m_pList->SetId(wxWindow::NewControlId());
  }
  if (wxCheckBox* pParents = Box("chkParent"))
  {
    CCheckBox::UpdateColours(pParents);
    pParents->SetValue((nOptions & OPTION_PARENTS) != 0);
  }
  if (wxCheckBox* pChildren = Box("chkChild"))
  {
    CCheckBox::UpdateColours(pChildren);
    pChildren->SetValue((nOptions & OPTION_CHILDREN) != 0);
  }
  Layout();
  if (wxCheckBox* pMove = Box("chkMoveToFirstDifference"))
  {
    CCheckBox::UpdateColours(pMove);
    // Ticked until the user has stored another choice.
    bool bMove = true;
    m_pDlg->GetConfig().Read(KEY_MOVE, &bMove, true);
    pMove->SetValue(bMove);
  }
  // Bound here: the resource's ids are numbered afresh at each start.
  for (const char* pszName : {"chkParent", "chkChild", "chkMoveToFirstDifference"})
    if (wxCheckBox* pBox = Box(pszName))
      pBox->Bind(wxEVT_CHECKBOX, &CFileHistoryStreamPanel::OnChecked, this);
  // Comes last, because the first call fills the list and selects a revision; the options and the
  // boxes are set by then.
  if (m_pList != nullptr)
    m_pList->SetFocus();
}

void CFileHistoryStreamPanel::UpdateFileHistoryCtrls()
{
  if (m_pList != nullptr)
    m_pList->UpdateFileHistoryCtrls();
}

bool CFileHistoryStreamPanel::MoveToFirstDifference() const
{
  const wxCheckBox* pMove = Box("chkMoveToFirstDifference");
  return pMove == nullptr || pMove->GetValue();
}

void CFileHistoryStreamPanel::OnChecked(wxCommandEvent& /*event*/)
{
  const wxCheckBox* pParents = Box("chkParent");
  const wxCheckBox* pChildren = Box("chkChild");
  // Built from zero each time: a missing box adds no bit, and chkParent alone gives 2.
  unsigned int nOptions = 0;
  if (pParents != nullptr && pParents->GetValue())
    nOptions |= OPTION_PARENTS;
  if (pChildren != nullptr && pChildren->GetValue())
    nOptions |= OPTION_CHILDREN;
  if (const wxCheckBox* pMove = Box("chkMoveToFirstDifference"))
    m_pDlg->GetConfig().Write(KEY_MOVE, pMove->GetValue());
  if (m_pList != nullptr)
    m_pList->SetOptions(nOptions);
  m_pDlg->GetConfig().Write(KEY_OPTIONS, static_cast<long>(nOptions));
}

} // namespace VWX
} // namespace KOLVEX
