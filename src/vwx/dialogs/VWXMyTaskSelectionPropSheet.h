#pragma once
// The "Select Tasks" sheet of a workspace: the user names the task to work
// on by its number, the sheet finds it among the repository's project items
// and, on OK, associates it with the workspace, which from then on works on
// it. A number that is no task of the repository, or a server that refuses
// the association, keeps the sheet open and says why.

#include "VWXPropertySheetBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;
class CTaskSelectionPage;

class CMyTaskSelectionPropSheet : public CPropertySheetBase
{
public:
  CMyTaskSelectionPropSheet(wxWindow* pParent, CMappingNodeFactory* pFactory);

  bool OnOk() override;

  CTaskSelectionPage* GetPage() const { return m_pPage; }
  // The task the workspace now works on; 0 before a successful OK.
  uint32_t GetChosenTaskID() const { return m_nChosenTaskID; }

private:
  // The task's name; false when the repository holds no task of that
  // number or the server cannot be asked.
  bool FindTask(uint32_t nTaskID, wxString& strName) const;
  void Tell(const wxString& strText);

  CMappingNodeFactory* m_pFactory;
  CTaskSelectionPage* m_pPage;
  uint32_t m_nChosenTaskID;
};

} // namespace VWX
} // namespace KOLVEX
