#include "VWXMergeChangesetPanel.h"

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t TARGET_FORMAT[] = L"Merge into '%s'";
const wchar_t TARGET_ID_FORMAT[] = L"Merge into stream %u";
const wchar_t REMAINING_FORMAT[] = L"Merged one by one afterwards: %s";
const wchar_t CHANGES_COLUMN[] = L"Changeset";
const int BORDER = 8;

} // namespace

CMergeChangesetPanel::CMergeChangesetPanel(wxWindow* pParent, CPerspectivePtr perspective,
                                           std::unique_ptr<TLoadedMerge> pMerge)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, L"pnlMergeChangeset"),
    IWndDetail(perspective, WND_TYPE_CHANGESET, false), m_pMerge(std::move(pMerge)), m_pTarget(nullptr),
    m_pChanges(nullptr), m_pRemaining(nullptr)
{
  if (!m_pMerge)
    m_pMerge = std::make_unique<TLoadedMerge>();
  m_pTarget = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, L"stcTarget");
  m_pChanges = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_THEME, wxDefaultValidator, L"lstChanges");
  m_pChanges->AppendColumn(CHANGES_COLUMN, wxLIST_FORMAT_LEFT, 200);
  m_pRemaining = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, L"stcRemaining");
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pTarget, 0, wxEXPAND | wxALL, BORDER);
  pSizer->Add(m_pChanges, 1, wxEXPAND | wxLEFT | wxRIGHT, BORDER);
  pSizer->Add(m_pRemaining, 0, wxEXPAND | wxALL, BORDER);
  SetSizer(pSizer);
}

// The loaded merge goes with the window, and its server state with it.
CMergeChangesetPanel::~CMergeChangesetPanel() = default;

VCM::CString CMergeChangesetPanel::GetTargetText(const VRO::TStream& stream)
{
  VCM::CString strText;
  if (!stream.strPath.IsEmpty())
    strText.DoFormatUnicode(TARGET_FORMAT, stream.strPath.wc_str());
  else if (!stream.strName.IsEmpty())
    strText.DoFormatUnicode(TARGET_FORMAT, stream.strName.wc_str());
  else
    strText.DoFormatUnicode(TARGET_ID_FORMAT, static_cast<unsigned int>(stream.nID));
  return strText;
}

VCM::CString CMergeChangesetPanel::GetRemainingText(const VCM::CArray<VRO::TChange>& aRemaining)
{
  if (aRemaining.GetCount() == 0)
    return VCM::CString();
  wxString strList;
  for (int i = 0; i < aRemaining.GetCount(); ++i)
  {
    if (i > 0)
      strList += L", ";
    strList += aRemaining[i].pszID.ToString().wc_str();
  }
  VCM::CString strText;
  strText.DoFormatUnicode(REMAINING_FORMAT, strList.wc_str());
  return strText;
}

void CMergeChangesetPanel::Populate()
{
  m_pTarget->SetLabel(GetTargetText(m_pMerge->tDstStream));
  m_pChanges->DeleteAllItems();
  for (int i = 0; i < m_pMerge->astrChangeIDs.GetCount(); ++i)
    m_pChanges->InsertItem(i, m_pMerge->astrChangeIDs[i].wc_str());
  const VCM::CString strRemaining = GetRemainingText(m_pMerge->aRemaining);
  m_pRemaining->SetLabel(strRemaining);
  m_pRemaining->Show(!strRemaining.IsEmpty());
  Layout();
}

} // namespace VWX
} // namespace KOLVEX
