#pragma once
// The General page of a workspace's sheet: the stream (or project item)
// picker, the local folder or the maps of a multi-path workspace, the name,
// the line ending and the options. It proposes a folder and a name as the
// choice changes, warns of folders in use, and on OK prepares what the
// sheet registers: the stream, the maps and the place of the database.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VROStreamData.h"
#include "VWXPropertySheetPageBase.h"

#include <memory>

class wxCheckBox;
class wxIdleEvent;
class wxTextCtrl;
class wxTreeEvent;
class wxUpdateUIEvent;

namespace KOLVEX {
namespace VWX {

class COldWorkspaceDatabase;
class CStreamSelectionPanel;
class CWorkspacePropSheet;

class CWorkspacePropSheetGenPg : public CPropertySheetPageBase
{
public:
  // The picker's flags: a new workspace, an existing one, and the lock
  // that keeps the stream.
  static const unsigned int FLAGS_NEW = 876;
  static const unsigned int FLAGS_EXISTING = 364;
  static const unsigned int FLAG_LOCKED = 8192;

  explicit CWorkspacePropSheetGenPg(CWorkspacePropSheet* pSheet);
  ~CWorkspacePropSheetGenPg() override;

  void OnCreateControls() override;
  bool OnOk() override;

  // What the sheet registers.
  unsigned int GetStreamID() const { return m_nStreamID; }
  const VCM::CString& GetStreamPath() const { return m_strStreamPath; }
  VCM::CArray<VCM::CFilePath> GetRootPaths() const { return m_aRootPaths; }
  VCM::CArray<VCM::CFilePath> GetMappedPaths() const { return m_aMappedPaths; }
  int GetLineEnding() const;
  VCM::CString GetFriendlyName() const;
  unsigned int GetTaskID() const;
  VRO::TStreamData GetSelectedData() const { return m_tSelectedData; }
  bool IsStoreInHome() const { return m_bStoreInHome; }
  bool IsMultiUser() const { return m_bMultiUser; }
  bool IsDownloadHistoric() const { return m_bDownloadHistoric; }
  bool IsReadOnly() const { return m_bReadOnly; }
  bool IsMonitor() const { return m_bMonitor; }

  // The sheet's steps around its add: the old database set aside before,
  // put back after a refusal; after success it goes, the task starts and
  // the choices become the defaults. False when the task could not start.
  bool SetAsideOldDatabase();
  void RestoreOldDatabase();
  bool CompleteAfterAdd();

  // Proposes a folder and a name for the picker's choice.
  void SetDefaultPath();
  void UpdatePathWarnings();
  void ForceDatabaseInHomeDirectory(bool bForce);
  void ShowHideAdvanced(bool bToggle, bool bShow);
  void ResetMappedPaths(const VCM::CFilePath& streamFolder);

  CStreamSelectionPanel* GetPicker() const { return m_pPicker; }
  wxTextCtrl* GetDirectoryBox() const { return m_pDirectory; }
  wxTextCtrl* GetNameBox() const { return m_pName; }

private:
  bool IsExisting() const;
  void ReadDefaults();
  void ReadWorkspace();
  void CreatePicker();
  void PresetControls();
  void SetText(wxTextCtrl* pBox, const wxString& strText);
  void ShowSingleMapping(const VCM::CFilePath& mapped);
  void ShowMultipleMappings(const wxString& strLabel);
  bool WarnAbout(const wxString& strTip);

  bool ChooseStream(const VCM::CFilePath& folder);
  bool MakeLinkedStream();
  void RereadSelectedData();
  bool CheckDatabaseLocation();
  bool AskToDeleteOldDatabase();
  void SaveDefaults();

  void OnTreeSelChanging(wxTreeEvent& event);
  void OnSelectionEvent(wxEvent& event);
  void OnSelectDir(wxCommandEvent& event);
  void OnMultiPath(wxCommandEvent& event);
  void OnUpdateUIMultiPath(wxUpdateUIEvent& event);
  void OnAdvanced(wxCommandEvent& event);
  void OnEditPath(wxCommandEvent& event);
  void OnEditName(wxCommandEvent& event);
  void OnIdle(wxIdleEvent& event);

  CWorkspacePropSheet* m_pSheet;
  CStreamSelectionPanel* m_pPicker = nullptr;
  unsigned int m_nStreamID = 0;
  VCM::CString m_strStreamPath;
  VRO::TStreamData m_tPresetData;
  VRO::TStreamData m_tSelectedData;
  bool m_bStartTask = false;
  // The linked stream an earlier OK made for the item, so another OK
  // after a later step stopped does not make a second.
  unsigned int m_nCreatedForItem = 0;
  unsigned int m_nCreatedStream = 0;
  VCM::CFilePath m_tFolderToSelect;
  wxTextCtrl* m_pDirectory = nullptr;
  wxTextCtrl* m_pName = nullptr;
  wxWindow* m_pSelectDir = nullptr;
  wxWindow* m_pTextPath = nullptr;
  wxCheckBox* m_pStoreInHome = nullptr;
  bool m_bControlsCreated = false;
  bool m_bDirectoryChosen = false;
  bool m_bNameChosen = false;
  bool m_bSettingText = false;
  VCM::CString m_strLastName;
  bool m_bStoreInHome = false;
  bool m_bMultiUser = false;
  bool m_bDownloadHistoric = false;
  bool m_bReadOnly = true;
  bool m_bMonitor = false;
  int m_nLineEnding = 1;
  VCM::CArray<VCM::CFilePath> m_aRootPaths;
  VCM::CArray<VCM::CFilePath> m_aMappedPaths;
  VCM::CString m_strProposed;
  bool m_bSelecting = false;
  bool m_bSelectionChanged = false;
  std::unique_ptr<COldWorkspaceDatabase> m_pOldDatabase;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
