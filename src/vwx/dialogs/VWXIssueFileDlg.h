#pragma once
// "File Attachment": an attachment's name, its file type (one of the
// server's) and the local file whose contents it takes. The new form
// starts with the file browser (cancelled: the dialog ends at once with
// Cancel, never shown) and proposes the name and the type from the chosen
// file; the existing form keeps the attachment's and asks before new
// contents replace its own. The caller reads the three texts after OK.

#include "VCMString.h"
#include "VROIssueFile.h"
#include "VWXDialog.h"

#include <memory>

class wxChoice;

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VWX {

class CResourceFile;

class CIssueFileDlg : public CDialog
{
public:
  static const int WIDTH = 400;
  static const int HEIGHT = 150;

  CIssueFileDlg(wxWindow* pParent, VRO::CReposViewProxy* pReposView, const VRO::TIssueFile& file);
  CIssueFileDlg(wxWindow* pParent, VRO::CReposViewProxy* pReposView);
  ~CIssueFileDlg() override;

  int ShowModal() override;

  const VCM::CString& GetAttachmentName() const { return m_strName; }
  const VCM::CString& GetFileType() const { return m_strFileType; }
  const VCM::CString& GetPath() const { return m_strPath; }
  bool IsLoaded() const { return m_bLoaded; }

  // Asks for the local file; false when the user cancelled.
  bool DoBrowse();

private:
  void CommonConstruct(wxWindow* pParent);
  void PopulateFileTypes(wxChoice* pChoice);
  void DetectFileType();
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnBrowse(wxCommandEvent& event);

  std::unique_ptr<CResourceFile> m_pResource;
  VRO::CReposViewProxy* m_pReposView;
  wxString m_strNameText;
  wxString m_strFileTypeText;
  wxString m_strPathText;
  VCM::CString m_strName;
  VCM::CString m_strFileType;
  VCM::CString m_strPath;
  bool m_bAdd;
  bool m_bLoaded;
};

} // namespace VWX
} // namespace KOLVEX
