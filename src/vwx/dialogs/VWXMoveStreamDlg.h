#pragma once
// Moves a stream or stream folder into another stream folder, renames it,
// or both in one server call, after checking the choice and asking. The
// destination is picked in the stream folder picker, the name typed below
// it. The dialog ends with OK only when the server made the move; every
// refusal keeps it open with the choice as it was.

#include "VCMString.h"
#include "VROStream.h"
#include "VWXDialog.h"

#include <memory>

class wxTextCtrl;

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
class CStreamEnum;
} // namespace VRO

namespace VWX {

class CResourceFile;
class CStreamTreeCtrl;

class CMoveStreamDlg : public CDialog
{
public:
  // The resource file and the dialog object in it.
  static const wchar_t PSZ_RES_ID[];
  // The name the question's answer is remembered under.
  static const wchar_t PSZ_MSG_NAME[];

  CMoveStreamDlg(wxWindow* pParent, VRO::CReposViewProxy* pRepos, const VRO::TStream& stream);
  ~CMoveStreamDlg() override;

  // wxID_OK after the move, wxID_CANCEL after Cancel, or at once when the
  // resource could not be loaded.
  int ShowModal() override;

  // True when the candidate is the stream itself or one of the folders
  // that hold it. A chain longer than the enumeration has records is a
  // cycle in the server's data: the walk stops there and answers false.
  static bool IsParentFolder(unsigned int nID, unsigned int nCandidate, VRO::CStreamEnum* pStreams);

  void OnBtnOK(wxCommandEvent& event);
  void OnBtnCancel(wxCommandEvent& event);

  CStreamTreeCtrl* GetStreamTree() const { return m_pTree; }
  wxTextCtrl* GetNameField() const { return m_pName; }

private:
  VCM::CString BuildQuestion(const VCM::CString& strNewName, unsigned int nDestID,
                             const VCM::CString& strDestName) const;
  // Yes to the question; a remembered No does not stand for good, as
  // OK would then do nothing ever again: the question is asked anew.
  bool Confirm(const VCM::CString& strQuestion) const;
  static void Refuse(const wchar_t* pszText);
  void ReportFailure(uint8_t nStatus) const;

  std::unique_ptr<CResourceFile> m_pResource;
  CStreamTreeCtrl* m_pTree = nullptr;
  VRO::TStream m_tStream;
  VRO::CReposViewProxy* m_pRepos;
  wxTextCtrl* m_pName = nullptr;
};

} // namespace VWX
} // namespace KOLVEX
