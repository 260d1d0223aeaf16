#pragma once
// The sheet in which the user picks a snapshot: a stream, a folder of it
// or a project item, at its latest state or at one of its changesets. A
// compare side reads the choice as one selection string; the stream
// synchronisation reads it as numbers.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VWXPropertySheetBase.h"

namespace KOLVEX {
namespace VWX {
class CReposNodeFactory;
} // namespace VWX

namespace VWC {

class CStreamSelectorMainPg;

class CStreamSelector : public VWX::CPropertySheetBase
{
public:
  // The stream path, folder and changeset text are the choice the sheet
  // opens with; the page edits strChangeset in place. bProjectItems titles
  // it "Select a Project Item".
  CStreamSelector(wxWindow* pParent, VWX::CReposNodeFactory* pFactory, VCM::CFilePath& streamPath,
                  VCM::CFilePath& folderPath, VCM::CString& strChangeset, bool bProjectItems);

  // The selection string is built here; false keeps the sheet open.
  bool OnOk() override;

  // The chosen stream, the folder inside it (ID 0 and an empty path for all
  // of it), whether the latest state was chosen and the changeset text as
  // typed; false without a choice.
  bool GetSelectedStreamInfo(unsigned int& nStreamID, unsigned int& nFolderID, VCM::CFilePath& folderPath,
                             bool& bLatest, VCM::CString& strChangeset) const;
  // Built at OK, for the caller to read after the run.
  const VCM::CString& GetSelection() const { return m_strSelection; }
  CStreamSelectorMainPg* GetPage() const { return m_pPage; }

private:
  CStreamSelectorMainPg* m_pPage;
  VCM::CString m_strSelection;
};

} // namespace VWC
} // namespace KOLVEX
