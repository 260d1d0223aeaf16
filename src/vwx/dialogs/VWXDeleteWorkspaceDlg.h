#pragma once
// The question before a workspace is deleted: whether its local files go
// too (box 1000, with the caller's question) and then the empty folders
// above them (box 1001, only while 1000 is ticked). Both choices are kept
// in the client options for the next box, once it closes with OK.
// Deleting files is asked a second time when OK is pressed.

#include "VWXMsgBoxBase.h"

namespace KOLVEX {
namespace VWX {

class CDeleteWorkspaceDlg : public CMessageBoxBase
{
public:
  enum
  {
    ID_DELETE_FILES = 1000,
    ID_DELETE_PARENTS = 1001
  };

  CDeleteWorkspaceDlg(wxWindow* pParent, const VCM::CString& strWorkspaceName, const VCM::CString& strFilesQuestion);

  bool Initialise(int& nResult) override;
  void CheckboxClicked(const int& nId, bool bChecked) override;
  bool ValidateOK() override;
  // The files question as the second question ends with it.
  wxString GetSecondQuestion() const;

  bool m_bDeleteFiles;
  bool m_bDeleteParentFolders;
  VCM::CString m_strFilesQuestion;

private:
  bool ConfirmFiles() const;
};

} // namespace VWX
} // namespace KOLVEX
