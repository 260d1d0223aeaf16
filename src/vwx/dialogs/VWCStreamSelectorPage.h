#pragma once
// The one page of the stream selector: the repository's streams, a folder
// within the chosen stream, and the state to take, the latest or one of the
// stream's changesets.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VROChange.h"
#include "VWXPropertySheetPageBase.h"

#include <cstdint>

class wxChoice;
class wxCommandEvent;
class wxListBox;
class wxTextCtrl;

namespace KOLVEX {
namespace VWX {
class CReposNodeFactory;
} // namespace VWX

namespace VWC {

class CStreamSelectorPage : public VWX::CPropertySheetPageBase
{
public:
  // The stream whose path is strStream, the folder and the changeset of
  // that ID text are chosen when the page opens, as far as they exist.
  CStreamSelectorPage(VWX::CPropertySheetBase* pSheet, VWX::CReposNodeFactory* pFactory,
                      const VCM::CString& strStream, const VCM::CString& strFolder, const VCM::CString& strChangeID);

  void OnCreateControls(wxSizer* pSizer) override;

  // False without a chosen stream or with a folder that is no path within
  // it.
  bool GetSelection(unsigned int& nStreamID, unsigned int& nChangesetID, VCM::CFilePath& path, bool& bLatest,
                    VCM::CString& strDisplayName) const;
  // The text the changeset choice shows for a changeset.
  static VCM::CString DisplayName(const VRO::TChange& change);

  wxListBox* GetStreamList() const { return m_pStreams; }
  wxTextCtrl* GetFolderCtrl() const { return m_pFolder; }
  wxChoice* GetChangesetChoice() const { return m_pChangesets; }

private:
  void FillStreams();
  // The chosen stream's changesets after the latest entry.
  void FillChangesets();
  void OnStreamSelected(wxCommandEvent& event);

  VWX::CReposNodeFactory* m_pFactory;
  VCM::CString m_strInitialStream;
  VCM::CString m_strInitialFolder;
  VCM::CString m_strInitialChangeID;
  VCM::CArray<uint32_t> m_aStreamIDs;
  VCM::CArray<VRO::TChange> m_aChanges;
  wxListBox* m_pStreams;
  wxTextCtrl* m_pFolder;
  wxChoice* m_pChangesets;
};

} // namespace VWC
} // namespace KOLVEX
