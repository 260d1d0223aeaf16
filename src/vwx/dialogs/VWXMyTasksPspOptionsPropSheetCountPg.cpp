#include "VWXMyTasksPspOptionsPropSheetCountPg.h"

#include "VROOptionsConfig.h"
#include "VWXMyTasksPspOptionsPropSheet.h"

#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

namespace KOLVEX {
namespace VWX {

namespace {

typedef bool (VRO::COptionsConfig::*TGetter)(int&, bool) const;
typedef void (VRO::COptionsConfig::*TSetter)(bool, int);

struct TSection
{
  const wchar_t* pszKey;
  TGetter pfnGet;
  TSetter pfnSet;
};

// In the order the page holds, loads and tests them.
const TSection SECTION_TABLE[CMyTasksPspOptionsPropSheetCountPg::SECTIONS] = {
  {L"WorkingTasks", &VRO::COptionsConfig::GetMyTasksWorkingTasks, &VRO::COptionsConfig::SetMyTasksWorkingTasks},
  {L"AssignedTasks", &VRO::COptionsConfig::GetMyTasksAssignedTasks, &VRO::COptionsConfig::SetMyTasksAssignedTasks},
  {L"GroupTasks", &VRO::COptionsConfig::GetMyTasksGroupTasks, &VRO::COptionsConfig::SetMyTasksGroupTasks},
  {L"UpdateConflicts", &VRO::COptionsConfig::GetMyTasksUpdateConflicts,
   &VRO::COptionsConfig::SetMyTasksUpdateConflicts},
  {L"PendingFeatures", &VRO::COptionsConfig::GetMyTasksPendingFeatures,
   &VRO::COptionsConfig::SetMyTasksPendingFeatures},
  {L"PendingChanges", &VRO::COptionsConfig::GetMyTasksPendingChanges, &VRO::COptionsConfig::SetMyTasksPendingChanges},
};

// The workspace sections are bound and stored first.
const int WORKSPACE_ORDER[] = {5, 3, 4};
const int TASK_ORDER[] = {0, 1, 2};

const int DEFAULT_COUNT = 5;

} // namespace

wxBEGIN_EVENT_TABLE(CMyTasksPspOptionsPropSheetCountPg, CPropertySheetPageBase)
  EVT_RADIOBUTTON(wxID_ANY, CMyTasksPspOptionsPropSheetCountPg::OnRadioButton)
wxEND_EVENT_TABLE()

CMyTasksPspOptionsPropSheetCountPg::CMyTasksPspOptionsPropSheetCountPg(CMyTasksPspOptionsPropSheet* pSheet)
  : CPropertySheetPageBase(pSheet, L"MyTasksOptionsCountPg"), m_pSheet(pSheet)
{
  for (bool& bShow : m_abShow)
    bShow = false;
}

CMyTasksPspOptionsPropSheetCountPg::~CMyTasksPspOptionsPropSheetCountPg() = default;

bool CMyTasksPspOptionsPropSheetCountPg::GetHelpLocation(VCM::CString& strLocation)
{
  strLocation = CMyTasksPspOptionsPropSheet::HelpLocation();
  return true;
}

bool CMyTasksPspOptionsPropSheetCountPg::FindControls()
{
  TControls aFound[SECTIONS];
  for (int i = 0; i < SECTIONS; ++i)
  {
    const wxString strKey(SECTION_TABLE[i].pszKey);
    aFound[i].pShow = dynamic_cast<wxRadioButton*>(FindWindow(L"rbShow" + strKey));
    aFound[i].pHide = dynamic_cast<wxRadioButton*>(FindWindow(L"rbNo" + strKey));
    aFound[i].pCount = dynamic_cast<wxTextCtrl*>(FindWindow(L"txt" + strKey + L"Count"));
    if (aFound[i].pShow == nullptr || aFound[i].pHide == nullptr || aFound[i].pCount == nullptr)
      return false;
  }
  for (int i = 0; i < SECTIONS; ++i)
    m_aControls[i] = aFound[i];
  return true;
}

// The toolkit cannot clear a radio button of a group, only select one: a
// hidden section selects its hide button, which the show button's
// validator never does.
void CMyTasksPspOptionsPropSheetCountPg::Bind(int nSection)
{
  TControls& tControls = m_aControls[nSection];
  tControls.pShow->SetValidator(wxGenericValidator(&m_abShow[nSection]));
  tControls.pCount->SetValidator(wxTextValidator(wxFILTER_NUMERIC, &m_astrCount[nSection]));
  tControls.pCount->Enable(m_abShow[nSection]);
  if (!m_abShow[nSection])
    tControls.pHide->SetValue(true);
}

void CMyTasksPspOptionsPropSheetCountPg::OnCreateControls()
{
  const VRO::COptionsConfig options;
  for (int i = 0; i < SECTIONS; ++i)
  {
    int nCount = DEFAULT_COUNT;
    m_abShow[i] = (options.*SECTION_TABLE[i].pfnGet)(nCount, false);
    m_astrCount[i] = wxString::Format(L"%d", nCount);
  }
  if (!FindControls())
    return;
  for (int nSection : WORKSPACE_ORDER)
    Bind(nSection);
  for (int nSection : TASK_ORDER)
  {
    if (!m_pSheet->IsWorkspacesOnly())
    {
      Bind(nSection);
      continue;
    }
    m_aControls[nSection].pShow->Disable();
    m_aControls[nSection].pHide->Disable();
    m_aControls[nSection].pCount->Disable();
  }
}

void CMyTasksPspOptionsPropSheetCountPg::OnRadioButton(wxCommandEvent& event)
{
  TransferDataFromWindow();
  for (const TControls& tControls : m_aControls)
  {
    if (tControls.pShow == nullptr)
      return;
    if (event.GetId() == tControls.pShow->GetId() || event.GetId() == tControls.pHide->GetId())
    {
      tControls.pCount->Enable(event.GetId() == tControls.pShow->GetId());
      return;
    }
  }
}

void CMyTasksPspOptionsPropSheetCountPg::Store(VRO::COptionsConfig& options, int nSection)
{
  const TSection& tSection = SECTION_TABLE[nSection];
  const bool bShow = m_abShow[nSection];
  const int nCount = wxAtoi(m_astrCount[nSection]);
  (options.*tSection.pfnSet)(bShow, nCount);
}

void CMyTasksPspOptionsPropSheetCountPg::DoOk()
{
  TransferDataFromWindow();
  VRO::COptionsConfig options;
  for (int nSection : WORKSPACE_ORDER)
    Store(options, nSection);
  if (m_pSheet->IsWorkspacesOnly())
    return;
  for (int nSection : TASK_ORDER)
    Store(options, nSection);
}

} // namespace VWX
} // namespace KOLVEX
