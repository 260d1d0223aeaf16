#pragma once
// The properties of one file or folder: of a workspace file (General: path,
// revision, a file type to choose), of a stream file or folder on the
// server (General, read-only type; Security: who may do what with it), or
// the file type to give a selection of workspace files, which the caller
// reads back with GetMIMEType and applies itself.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VROFile.h"
#include "VROFolder.h"
#include "VROStream.h"
#include "VRWObjectRef.h"
#include "VWXTreeBookPropertySheet.h"

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace VRW {
class CWorkspace;
}
namespace VWX {

class CFilePropSheetGenPg;
class CFilePropSheetSecurityPg;

class CFilePropSheet : public CTreeBookPropertySheet
{
public:
  enum TKind
  {
    kWorkspaceFile,
    kStreamFile,
    kStreamFolder,
    kWorkspaceSelection
  };

  CFilePropSheet(wxWindow* pParent, const VRW::TObjectRef<VRW::CWorkspace>& workspace, const VCM::CFilePath& path,
                 const VRO::TFile& file, bool bReadOnly);
  CFilePropSheet(wxWindow* pParent, VRO::CReposViewProxy* pRepos, const VRO::TStream& stream,
                 const VCM::CFilePath& path, const VRO::TFile& file, bool bReadOnly);
  CFilePropSheet(wxWindow* pParent, VRO::CReposViewProxy* pRepos, const VRO::TStream& stream,
                 const VCM::CFilePath& path, const VRO::TFolder& folder, bool bReadOnly);
  CFilePropSheet(wxWindow* pParent, const VRW::TObjectRef<VRW::CWorkspace>& workspace, const VCM::CString& strPathText,
                 const VCM::CString& strMIMEType);

  // The file type chosen on the General page; valid after OK.
  VCM::CString GetMIMEType() const;
  VRO::CReposViewProxy* GetReposProxy() const { return m_pRepos; }
  // A new reference.
  VRW::TObjectRef<VRW::CWorkspace> GetWorkspace() const { return m_tWorkspace; }
  const VRO::TFile& GetFile() const { return m_tFile; }
  const VRO::TFolder& GetFolder() const { return m_tFolder; }
  const VRO::TStream& GetStream() const { return m_tStream; }
  const VCM::CFilePath& GetPath() const { return m_tPath; }
  TKind GetKind() const { return m_nKind; }
  bool IsReadOnly() const { return m_bReadOnly; }
  const VCM::CString& GetSelectionType() const { return m_strSelectionType; }
  const VCM::CString& GetSelectionPathText() const { return m_strSelectionPath; }

  CFilePropSheetGenPg* GetGeneralPage() const { return m_pGeneral; }
  CFilePropSheetSecurityPg* GetSecurityPage() const { return m_pSecurity; }

  // A workspace file's new type into the workspace database; false keeps
  // the sheet open.
  bool OnOk() override;

private:
  CFilePropSheet(wxWindow* pParent, TKind nKind, const VCM::CString& strTitleItem, bool bReadOnly);
  void AddPages();
  // The type change of a workspace file in one transaction of its
  // database; false, with the transaction aborted, when it failed.
  bool UpdateFileType(const VCM::CString& strType);

  CFilePropSheetGenPg* m_pGeneral;
  CFilePropSheetSecurityPg* m_pSecurity;
  TKind m_nKind;
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
  VRO::CReposViewProxy* m_pRepos;
  VRO::TFile m_tFile;
  VRO::TFolder m_tFolder;
  VRO::TStream m_tStream;
  VCM::CFilePath m_tPath;
  VCM::CString m_strSelectionType;
  VCM::CString m_strSelectionPath;
  bool m_bReadOnly;
};

} // namespace VWX
} // namespace KOLVEX
