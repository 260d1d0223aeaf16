#pragma once
// "My Tasks Options": for each section of the My Work and Workspaces home
// pages, whether it is shown and at most how many rows it lists. Opened
// for the Workspaces page, only the three sections that page shows can be
// changed and are stored.

#include "VWXPropertySheetBase.h"

namespace KOLVEX {
namespace VWX {

class CMyTasksPspOptionsPropSheet : public CPropertySheetBase
{
public:
  CMyTasksPspOptionsPropSheet(wxWindow* pParent, bool bWorkspacesOnly);
  ~CMyTasksPspOptionsPropSheet() override;

  bool IsWorkspacesOnly() const { return m_bWorkspacesOnly; }
  // The user guide's page on these options.
  static VCM::CString HelpLocation();

private:
  bool m_bWorkspacesOnly;
};

} // namespace VWX
} // namespace KOLVEX
