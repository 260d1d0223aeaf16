#pragma once
// Asks for a stream of a repository in the tabbed stream picker; a stream
// folder or nothing chosen is explained and keeps the dialog open.

#include "VWXStreamPickerDlg.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CStreamSelectionPanel;

class CStreamSelectionDlg : public CStreamPickerDlg
{
public:
  // nStreamID: preselected when the picker finds it; 0 for none.
  CStreamSelectionDlg(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nStreamID);

  // The chosen stream after wxID_OK.
  unsigned int GetStreamID() const { return m_nStreamID; }
  CStreamSelectionPanel* GetPanel() const { return m_pPanel; }

  void OnPreModal() override;

protected:
  bool OnOk() override;

private:
  CStreamSelectionPanel* m_pPanel = nullptr;
  unsigned int m_nStreamID;
};

} // namespace VWX
} // namespace KOLVEX
