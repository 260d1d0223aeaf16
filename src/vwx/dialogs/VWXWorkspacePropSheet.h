#pragma once
// The sheet that creates a workspace of a repository, or shows and edits
// an existing one ("Workspace Details"). Its one page, the General page,
// holds the controls and the checks; the sheet keeps what its caller
// preset and makes the final calls: the add, the rename, the switch of
// stream and the first update of a new workspace.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VROStreamData.h"
#include "VRWObjectRef.h"
#include "VRWWorkspace.h"
#include "VWXPropertySheetBase.h"

#include <functional>

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace VWX {

class CMappingFolderNode;
class CReposNodeFactory;
class CWorkspacePropSheetGenPg;

class CWorkspacePropSheet : public CPropertySheetBase
{
public:
  // 1: for a project item; bAsync lets the first update run in the
  // background (never under another dialog).
  CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory, const VRO::TStreamData& item, bool bAsync);
  // 2: a fixed folder; 3: a title of the caller's. Both preselect the
  // stream a workspace was last made of.
  CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory, const VCM::CString& strTitle,
                      const VCM::CString& strDirectory);
  CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory, const VCM::CString& strTitle);
  // 4: a stream and a folder in it (0: the last one made of, where the
  // repository has no projects).
  CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory, unsigned int nStreamID,
                      const VCM::CFilePath& folder);
  // 5: "Workspace Details" of an existing workspace.
  CWorkspacePropSheet(wxWindow* pParent, CReposNodeFactory* pFactory, VRW::TObjectRef<VRW::CWorkspace> workspace);
  ~CWorkspacePropSheet() override;

  int RunPropertySheet() override;
  bool OnOk() override;

  // The final step: a new workspace's first update, an existing one's
  // rename and switch. True when done or started.
  bool FinaliseChanges();
  // A new workspace registered by OK is deleted again.
  void CancelChanges();
  void EnableStreamChange(bool bEnable) { m_bStreamChange = bEnable; }
  bool StreamChangeEnabled() const { return m_bStreamChange; }
  void EnableDeferredChanges() { m_bDeferred = true; }
  // The caller switches the stream itself after OK.
  void DisableAutoRebase() { m_bAutoRebase = false; }
  bool IsAutoRebase() const { return m_bAutoRebase; }

  unsigned int GetStreamID() const;
  VRO::TStreamData GetSelectedStreamData() const;
  VRO::CReposViewProxy* GetRepos() const;
  CReposNodeFactory* GetReposFactory() const { return m_pFactory; }
  // The workspace OK registered; 0 before.
  unsigned int GetNewWorkspaceID() const { return m_nNewWorkspaceID; }
  const VRW::TObjectRef<VRW::CWorkspace>& GetWorkspace() const { return m_tWorkspace; }
  bool IsEditingExisting() const { return m_bEditing; }
  bool IsDirectoryEditable() const { return m_bDirectoryEditable; }
  const VCM::CString& GetDirectoryText() const { return m_strDirectory; }
  void SetDirectoryText(const VCM::CString& strText) { m_strDirectory = strText; }
  const VRO::TStreamData& GetPresetData() const { return m_tPresetData; }
  const VCM::CFilePath& GetPresetFolder() const { return m_tPresetFolder; }
  CWorkspacePropSheetGenPg* GetGeneralPage() const { return m_pGeneralPage; }

  // Tests stand in for the first update of a new workspace (true: done);
  // an empty one restores the root folder's own.
  typedef std::function<bool(CMappingFolderNode& root)> TInitialUpdate;
  static void SetInitialUpdateForTests(const TInitialUpdate& fnUpdate);

private:
  void PresetLastStream();
  void LoadProjectItem();
  bool AddNewWorkspace();
  bool FinaliseExisting();
  bool FinaliseNew();

  CReposNodeFactory* m_pFactory;
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
  CWorkspacePropSheetGenPg* m_pGeneralPage = nullptr;
  unsigned int m_nNewWorkspaceID = 0;
  VRO::TStreamData m_tPresetData;
  VCM::CFilePath m_tPresetFolder;
  VCM::CString m_strDirectory;
  bool m_bStreamChange = true;
  bool m_bDirectoryEditable = true;
  bool m_bDeferred = false;
  bool m_bEditing = false;
  bool m_bAsync = false;
  bool m_bAutoRebase = true;
};

} // namespace VWX
} // namespace KOLVEX
