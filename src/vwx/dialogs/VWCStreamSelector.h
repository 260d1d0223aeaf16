#pragma once
// The sheet in which the user picks a stream, a folder of it or a project
// item, at its latest state or at one of its changesets: the source of a
// stream synchronisation and of the comparisons between streams.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VWXPropertySheetBase.h"

namespace KOLVEX {
namespace VWX {
class CReposNodeFactory;
} // namespace VWX

namespace VWC {

class CStreamSelectorPage;

class CStreamSelector : public VWX::CPropertySheetBase
{
public:
  // The stream path, folder and changeset ID text are the choice the sheet
  // opens with; bProjectItems titles it "Select a Project Item".
  CStreamSelector(wxWindow* pParent, VWX::CReposNodeFactory* pFactory, VCM::CFilePath& streamPath,
                  VCM::CFilePath& folderPath, VCM::CString& strChangeID, bool bProjectItems);

  // The chosen stream, changeset (0 with the latest state), folder within
  // the stream (empty for all of it), whether the latest state was chosen,
  // and the changeset's text as the sheet shows it (empty with the latest
  // state); false when the choice is not usable.
  bool GetSelectedStreamInfo(unsigned int& nStreamID, unsigned int& nChangesetID, VCM::CFilePath& path,
                             bool& bLatest, VCM::CString& strDisplayName) const;
  CStreamSelectorPage* GetPage() const { return m_pPage; }

private:
  CStreamSelectorPage* m_pPage;
};

} // namespace VWC
} // namespace KOLVEX
