/*
 * Fills a list box with the repository's streams and reports the ID of the selected one. The list
 * box and m_aStreamIDs are filled in step, so a list position is also the index of its ID.
 */
#include "VWXWorkspaceStreamPage.h"

#include "KVXBaseException.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXReposNodeFactory.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

CWorkspaceStreamPage::CWorkspaceStreamPage(CPropertySheetBase* pSheet, CReposNodeFactory* pFactory,
                                           unsigned int nStreamID)
  : CPropertySheetPageBase(pSheet), m_pFactory(pFactory), m_nInitialStreamID(nStreamID), m_pStreams(nullptr)
{
}

void CWorkspaceStreamPage::OnCreateControls(wxSizer* pSizer)
{
  pSizer->Add(new wxStaticText(this, wxID_ANY, L"&Stream:"), 0, wxBOTTOM, 5);
  m_pStreams = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 160), 0, nullptr, wxLB_SINGLE);
  pSizer->Add(m_pStreams, 1, wxEXPAND);
  VRO::CReposViewProxy* pProxy = m_pFactory != nullptr ? m_pFactory->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view;
  // A failed online request leaves view empty, and the page then opens with an empty list instead
  // of failing.
  try
  {
    if (pProxy != nullptr)
      view = pProxy->GetReposViewOnline();
  }
  catch (const EBaseException&)
  {
    // Offline: no stream to offer.
  }
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return;
  VRO::TStream stream;
  unsigned int nPosition = 0;
  // nPosition is the cursor that GetFirst and GetNext share, so it must not be changed inside the
  // loop.
  for (bool bMore = pStreams->GetFirst(stream, nPosition); bMore; bMore = pStreams->GetNext(stream, nPosition))
  {
    m_pStreams->Append(pStreams->GetPathFromID(stream.nID, false));
    m_aStreamIDs.Add(stream.nID);
    // The item just appended is the last one, hence the count minus one.
    if (stream.nID == m_nInitialStreamID)
      m_pStreams->SetSelection(m_pStreams->GetCount() - 1);
  }
}

unsigned int CWorkspaceStreamPage::GetChosenStreamID() const
{
  // The list box is null until OnCreateControls has run, which counts as no choice.
  const int nChosen = m_pStreams != nullptr ? m_pStreams->GetSelection() : wxNOT_FOUND;
  return nChosen == wxNOT_FOUND ? 0 : m_aStreamIDs[nChosen];
}

} // namespace VWX
} // namespace KOLVEX
