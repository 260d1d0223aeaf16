/*
 * Builds the page on which the user picks a stream, a folder inside it and either the latest state
 * or one changeset, and hands the choice back as IDs, a path and a label. The two boxes run beside
 * arrays: FillStreams keeps the list rows in step with m_aStreamIDs, and FillChangesets keeps the
 * choice entries in step with m_aChanges, shifted by one for the Latest entry. Picking another
 * stream reloads the changesets. If no online view can be had when the page is filled, the stream
 * list stays empty and GetSelection returns false.
 */
#include "VWCStreamSelectorPage.h"

#include "KVXBaseException.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXReposNodeFactory.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWC {

namespace {

const wchar_t LATEST[] = L"Latest";

// The repository's view while it is online; empty otherwise, and when the
// server went away just now.
VRW::TObjectInvokeRef<VRO::CReposView> OnlineView(VWX::CReposNodeFactory* pFactory)
{
  VRO::CReposViewProxy* pProxy = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  if (pProxy == nullptr)
    return VRW::TObjectInvokeRef<VRO::CReposView>();
  try
  {
    return pProxy->GetReposViewOnline();
  }
  catch (const EBaseException&)
  {
    return VRW::TObjectInvokeRef<VRO::CReposView>();
  }
}

} // namespace

// The initial texts are kept as members because the controls that show them exist only after
// OnCreateControls; until then the control pointers are null, which GetSelection tests for.
CStreamSelectorPage::CStreamSelectorPage(VWX::CPropertySheetBase* pSheet, VWX::CReposNodeFactory* pFactory,
                                         const VCM::CString& strStream, const VCM::CString& strFolder,
                                         const VCM::CString& strChangeID)
  : VWX::CPropertySheetPageBase(pSheet), m_pFactory(pFactory), m_strInitialStream(strStream),
    m_strInitialFolder(strFolder), m_strInitialChangeID(strChangeID), m_pStreams(nullptr), m_pFolder(nullptr),
    m_pChangesets(nullptr)
{
}

void CStreamSelectorPage::OnCreateControls(wxSizer* pSizer)
{
  pSizer->Add(new wxStaticText(this, wxID_ANY, L"&Stream:"), 0, wxBOTTOM, 5);
  m_pStreams = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 160), 0, nullptr, wxLB_SINGLE);
  pSizer->Add(m_pStreams, 1, wxEXPAND | wxBOTTOM, 10);
  pSizer->Add(new wxStaticText(this, wxID_ANY, L"&Folder within the stream (empty for all of it):"), 0, wxBOTTOM, 5);
  m_pFolder = new wxTextCtrl(this, wxID_ANY, m_strInitialFolder);
  pSizer->Add(m_pFolder, 0, wxEXPAND | wxBOTTOM, 10);
  pSizer->Add(new wxStaticText(this, wxID_ANY, L"&Changeset:"), 0, wxBOTTOM, 5);
  m_pChangesets = new wxChoice(this, wxID_ANY);
  pSizer->Add(m_pChangesets, 0, wxEXPAND);
  m_pStreams->Bind(wxEVT_LISTBOX, &CStreamSelectorPage::OnStreamSelected, this);
  // The order matters. FillStreams may select the initial stream, but a selection made from code
  // raises no wxEVT_LISTBOX, so FillChangesets is called here by hand; only then does m_aChanges
  // hold what the loop below searches.
  FillStreams();
  FillChangesets();
  for (int i = 0; i < m_aChanges.GetCount(); ++i)
  {
    // Entry 0 is Latest, so m_aChanges[i] sits at entry i + 1: a match at i = 2 selects entry 3.
    // Without a match, or with an empty initial text, Latest stays chosen.
    if (!m_strInitialChangeID.IsEmpty() && m_aChanges[i].pszID == m_strInitialChangeID)
      m_pChangesets->SetSelection(i + 1);
  }
}

void CStreamSelectorPage::FillStreams()
{
  m_aStreamIDs.RemoveAll(false);
  m_pStreams->Clear();
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(m_pFactory);
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return;
  VRO::TStream stream;
  unsigned int nPosition = 0;
  for (bool bMore = pStreams->GetFirst(stream, nPosition); bMore; bMore = pStreams->GetNext(stream, nPosition))
  {
    // A stream folder only groups streams: it holds no files to take.
    if (stream.bFolder)
      continue;
    const VCM::CString strPath = pStreams->GetPathFromID(stream.nID, false);
    // Text and ID are added as a pair to an unsorted box, so row n belongs to m_aStreamIDs[n]. If
    // the enumeration gives a folder, then streams 12 and 15, row 0 is 12 and row 1 is 15. Sorting
    // the box would break this.
    m_pStreams->Append(strPath);
    m_aStreamIDs.Add(stream.nID);
    if (strPath == m_strInitialStream)
      m_pStreams->SetSelection(m_pStreams->GetCount() - 1);
  }
}

void CStreamSelectorPage::FillChangesets()
{
  m_aChanges.RemoveAll(false);
  m_pChangesets->Clear();
  // Added and selected before the early returns, so the choice has a valid entry even with no
  // stream chosen or no server.
  m_pChangesets->Append(LATEST);
  m_pChangesets->SetSelection(0);
  const int nStream = m_pStreams->GetSelection();
  if (nStream == wxNOT_FOUND)
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(m_pFactory);
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes;
  if (view.IsOk())
    changes = view->GetStreamChangeEnum(m_aStreamIDs[nStream]);
  if (!changes.IsOk())
    return;
  VRO::TChange change;
  unsigned int nPosition = 0;
  for (bool bMore = changes->GetFirst(change, nPosition); bMore; bMore = changes->GetNext(change, nPosition))
  {
    m_aChanges.Add(change);
    m_pChangesets->Append(DisplayName(change));
  }
}

void CStreamSelectorPage::OnStreamSelected(wxCommandEvent&)
{
  FillChangesets();
}

// A changeset without a display ID is named by its ID text: "57" gives "Changeset 57".
VCM::CString CStreamSelectorPage::DisplayName(const VRO::TChange& change)
{
  if (!change.strDisplayID.IsEmpty())
    return change.strDisplayID;
  return VCM::CString(L"Changeset ") + change.pszID;
}

// The outputs are written only after the last check, so a false return leaves the caller's
// variables as they were.
bool CStreamSelectorPage::GetSelection(unsigned int& nStreamID, unsigned int& nChangesetID, VCM::CFilePath& path,
                                       bool& bLatest, VCM::CString& strDisplayName) const
{
  if (m_pStreams == nullptr)
    return false;
  const int nStream = m_pStreams->GetSelection();
  if (nStream == wxNOT_FOUND || nStream >= m_aStreamIDs.GetCount())
    return false;
  VCM::CFilePath folder;
  // Blanks at both ends are cut first, so a box holding only spaces counts as empty and yields an
  // empty path instead of a parse failure.
  const wxString strFolder = m_pFolder->GetValue().Strip(wxString::both);
  if (!strFolder.IsEmpty() && !folder.Parse(strFolder, -1, false))
    return false;
  // Undoes the shift for the Latest entry: entry 3 gives m_aChanges[2], while entry 0 gives -1 and
  // no selection gives -2, both of which read as latest below.
  const int nChange = m_pChangesets->GetSelection() - 1;
  nStreamID = m_aStreamIDs[nStream];
  path = folder;
  bLatest = nChange < 0 || nChange >= m_aChanges.GetCount();
  nChangesetID = bLatest ? 0 : m_aChanges[nChange].nID;
  strDisplayName = bLatest ? VCM::CString() : DisplayName(m_aChanges[nChange]);
  return true;
}

} // namespace VWC
} // namespace KOLVEX
