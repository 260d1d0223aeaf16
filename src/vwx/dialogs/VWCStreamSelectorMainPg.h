#pragma once
// The one page of the stream selector: the stream picker (a stream, a
// folder inside it or, later, a project item) and the state to take, the
// latest changeset or one given by its ID text. The text box edits the
// caller's changeset text in place whenever the page's data is taken from
// the controls.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VROChange.h"
#include "VWXPropertySheetPageBase.h"

class wxButton;
class wxCommandEvent;
class wxRadioButton;
class wxTextCtrl;

namespace KOLVEX {
namespace VWX {
class CReposNodeFactory;
class CStreamSelectionPanel;
} // namespace VWX

namespace VWC {

class CStreamSelectorMainPg : public VWX::CPropertySheetPageBase
{
public:
  CStreamSelectorMainPg(VWX::CPropertySheetBase* pSheet, VWX::CReposNodeFactory* pFactory, bool bProjectItems,
                        VCM::CFilePath& streamPath, VCM::CFilePath& folderPath, VCM::CString& strChangeset);

  void OnCreateControls() override;

  // Latest: the changeset box and its button off.
  void RadioSwitch(bool bLatest);
  // True when the page has no latest-changeset button.
  bool UseLatestChangeset() const;
  // The path a compare side reads: the stream, "`" and the folder, "^" and
  // the changeset text; false (the sheet stays open) without a usable
  // choice, with a box when the changeset does not exist.
  bool GetSelectionString(VCM::CString& strOut);
  bool GetSelectedStreamInfo(unsigned int& nStreamID, unsigned int& nFolderID, VCM::CFilePath& folderPath,
                             bool& bLatest, VCM::CString& strChangeset);

  // The text a list of changesets shows for one.
  static VCM::CString DisplayName(const VRO::TChange& change);
  // The stream's submitted changeset of that ID text; false when it has
  // none or the server cannot be asked.
  static bool FindChangeset(VWX::CReposNodeFactory* pFactory, unsigned int nStreamID, const VCM::CString& strText,
                            VRO::TChange& change);

  VWX::CStreamSelectionPanel* GetPanel() const { return m_pPanel; }

private:
  void InitialiseResources();
  void OnLatestChange(wxCommandEvent& event);
  void OnSelectChange(wxCommandEvent& event);
  void OnSelectChangeButton(wxCommandEvent& event);

  VWX::CReposNodeFactory* m_pFactory;
  bool m_bProjectItems;
  VWX::CStreamSelectionPanel* m_pPanel;
  VCM::CFilePath* m_pStreamPath;
  VCM::CFilePath* m_pFolderPath;
  VCM::CString* m_pChangeset;
  wxRadioButton* m_pLatest;
  wxRadioButton* m_pSelected;
  wxTextCtrl* m_pChangesetBox;
  wxButton* m_pChangesetButton;
};

} // namespace VWC
} // namespace KOLVEX
