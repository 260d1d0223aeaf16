#include "VWXActiveIssueSelectionDlg.h"

namespace KOLVEX {
namespace VWX {

namespace {

const int ANSWER_OK = 5100;
const int ANSWER_CANCEL = 5101;

CActiveIssueSelectionDlg::TIssueSource s_pfnSource = nullptr;
int s_nAnswer = ANSWER_CANCEL;
VCM::CArray<unsigned int> s_aSelected;

bool Contains(const VCM::CArray<unsigned int>& aIDs, unsigned int nID)
{
  for (int i = 0; i < aIDs.GetCount(); ++i)
  {
    if (aIDs[i] == nID)
      return true;
  }
  return false;
}

} // namespace

CActiveIssueSelectionDlg::CActiveIssueSelectionDlg(wxWindow*, CReposNodeFactory* pRepos, unsigned int nWorkspaceID,
                                                   bool)
{
  if (s_pfnSource != nullptr)
    s_pfnSource(pRepos, nWorkspaceID, m_aIssueIDs);
}

// Only issues it offered can be selected.
int CActiveIssueSelectionDlg::ShowModal()
{
  m_aSelected.RemoveAll(false);
  if (s_nAnswer != ANSWER_OK)
    return ANSWER_CANCEL;
  for (int i = 0; i < s_aSelected.GetCount(); ++i)
  {
    if (Contains(m_aIssueIDs, s_aSelected[i]))
      m_aSelected.Add(s_aSelected[i]);
  }
  return ANSWER_OK;
}

bool CActiveIssueSelectionDlg::GetSelectedIssueIDs(VCM::CArray<unsigned int>& aIDs) const
{
  aIDs = m_aSelected;
  return m_aSelected.GetCount() > 0;
}

void CActiveIssueSelectionDlg::SetIssueSource(TIssueSource pfnSource)
{
  s_pfnSource = pfnSource;
}

void CActiveIssueSelectionDlg::SetAnswer(int nAnswer, const VCM::CArray<unsigned int>& aSelected)
{
  s_nAnswer = nAnswer;
  s_aSelected = aSelected;
}

} // namespace VWX
} // namespace KOLVEX
