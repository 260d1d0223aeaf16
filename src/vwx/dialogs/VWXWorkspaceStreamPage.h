#pragma once
// The stream page of an existing workspace's sheet: the repository's
// streams, the workspace's own chosen when the page opens. Its choice is
// the stream a switch of the workspace goes to.

#include "VCMArray.h"
#include "VWXPropertySheetPageBase.h"

#include <cstdint>

class wxListBox;

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CWorkspaceStreamPage : public CPropertySheetPageBase
{
public:
  CWorkspaceStreamPage(CPropertySheetBase* pSheet, CReposNodeFactory* pFactory, unsigned int nStreamID);

  void OnCreateControls(wxSizer* pSizer) override;
  // 0 while no stream is chosen.
  unsigned int GetChosenStreamID() const;
  wxListBox* GetStreamList() const { return m_pStreams; }

private:
  CReposNodeFactory* m_pFactory;
  unsigned int m_nInitialStreamID;
  wxListBox* m_pStreams;
  VCM::CArray<unsigned int> m_aStreamIDs;
};

} // namespace VWX
} // namespace KOLVEX
