#pragma once
// Asks for a folder inside one stream in the stream's folder tree, read
// from the server when the dialog opens. OK takes whatever is selected:
// the root means the stream's top, an empty path.

#include "VWXStreamPickerDlg.h"

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace VWX {

class CStreamFolderTreeCtrl;

class CStreamFolderSelectionDlg : public CStreamPickerDlg
{
public:
  // strFolder: preselected when the stream has it, matched ignoring case.
  CStreamFolderSelectionDlg(wxWindow* pParent, VRO::CReposViewProxy* pRepos, unsigned int nStreamID,
                            VCM::CString strRootLabel, VCM::CString strFolder);

  VCM::CString GetStreamFolderPath() const;
  CStreamFolderTreeCtrl* GetTree() const { return m_pTree; }

  void OnPreModal() override;

protected:
  bool OnOk() override { return true; }

private:
  CStreamFolderTreeCtrl* m_pTree = nullptr;
  unsigned int m_nStreamID;
  VCM::CString m_strRootLabel;
  VCM::CString m_strFolder;
};

} // namespace VWX
} // namespace KOLVEX
