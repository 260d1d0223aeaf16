#pragma once
// What drives a changeset window: everything that differs between the
// uses of the one window (viewing, amending, submitting, shelving a
// changeset of a workspace or of a stream) is answered here, by a variant
// derived for each use. The base keeps what all share: the action, a copy
// of the changeset's record, a private temporary directory for the item
// windows' files, the save follow-up, and the item windows made on demand.

#include "VCMArray.h"
#include "VCMString.h"
#include "VCMTempDir.h"
#include "VROChange.h"
#include "VROChangeItem.h"
#include "VROIssueHistory.h"
#include "VWXChangesetDlgAction.h"
#include "VWXNodePtr.h"
#include "VWXTypedNodePtr.h"

#include <wx/accel.h>
#include <wx/object.h>

#include <functional>

class wxEvent;
class wxToolBar;
class wxWindow;

namespace KOLVEX {
namespace VRM {
class IConnectionProxyBase;
}
namespace VRO {
class CIssueHistoryEnum;
}
namespace VWX {

class CChangesetDlg;
class CChangesetDlgFunctor;
class CDiff;
class CEditor;
class CReposNodeFactory;

class CChangesetDlgData : public wxObject
{
public:
  // The title's verb of an action; empty outside 0 to 8.
  static VCM::CString GetActionPrefix(TChangesetDlgAction nAction);
  // Actions 2, 7 and 8 make a new changeset: their titles name none.
  static bool IsNewChangesetAction(TChangesetDlgAction nAction);
  // Actions 1, 2, 7 and 8 need a description.
  static bool NeedsDescription(TChangesetDlgAction nAction);

  CChangesetDlgData(const TChangesetDlgAction& nAction, const VRO::TChange& change);
  CChangesetDlgData(const CChangesetDlgData&) = delete;
  CChangesetDlgData& operator=(const CChangesetDlgData&) = delete;

  // The window's first construction step: the temporary directory, then
  // the variant's own start.
  void Initialise();
  // The window's destructor: the directory goes, then the variant's end.
  void Finalise();
  // The functor held so far goes; null leaves none.
  void SetSaveFunctor(CChangesetDlgFunctor* pFunctor);
  // False for an action that needs a description while the record has
  // none; otherwise the record's description (an empty one too).
  bool GetDescription(VCM::CString& strOut);
  void EnsureDiffWndExists();
  void EnsureEditorExists();
  // The window shown when there is nothing to show: Escape closes the
  // changeset window.
  wxWindow* ConstructNullWnd();
  wxToolBar* CreateToolbar();
  // What the merges that made the changeset took in, as its record holds
  // it; false when there is none, or while the record marks its
  // integrations as not yet known.
  bool GetMergedFromIntegrations(VDB::CChangeIntegrations& out);
  // What took the viewed changeset in, asked of the server; false when it
  // went nowhere, for any other use, or when there is no connection to
  // ask on.
  bool GetMergedToIntegrations(VDB::CChangeIntegrations& out);

  // --- the virtual slots, in order ---
  ~CChangesetDlgData() override;
  virtual VCM::CString GetTitle() const;
  virtual bool EnableChecks() const { return false; }
  virtual bool SetFocusDescription() const { return false; }
  virtual bool SaveDescription(const VCM::CString& strDescription) = 0;
  virtual wxWindow* CreateWindowFromChangeItem(const VRO::TChangeItem& item);
  virtual bool CanSave() const { return CanEditDescription(); }
  virtual bool CanSubmit() const = 0;
  virtual bool CanShelve() const = 0;
  virtual bool CanAddItems() const = 0;
  virtual bool CanCheckConsistency() const { return CanAddItems(); }
  virtual bool CanEditDescription() const = 0;
  // Stores the description when the window's is edited; the edited mark
  // is cleared only when the store answered true.
  virtual void Save(const VCM::CString& strDescription);
  virtual void Submit() {}
  virtual void Shelve(const VCM::CString& /*strDescription*/) {}
  virtual void AddItems() {}
  virtual void CheckConsistency() {}
  virtual void ItemSelected() {}
  virtual void ViewOriginalChange(const VRO::TChangeItem& /*item*/) {}
  virtual void OnViewOriginalChange() {}
  virtual void ViewIssues() {}
  // Whether ViewIssues shows anything: the View Issues tool is enabled
  // only where it does.
  virtual bool CanViewIssues() const { return false; }
  virtual void ResolveItem(const VRO::TChangeItem& /*item*/) {}
  // Hands a command or update-UI event to the editor or the diff window
  // when that is the bottom window; false for any other.
  virtual bool ProcessEvent(wxWindow* pBottomWnd, wxEvent& event);
  virtual bool GetBottomAccEntries(wxWindow* pBottomWnd, VCM::CArray<wxAcceleratorEntry>& aEntries);
  virtual bool VetoClose() { return false; }
  virtual VCM::CString GetDisplayChange() const = 0;
  virtual VCM::CString GetDisplayClient() const;
  virtual VCM::CString GetDisplayStream() const = 0;
  virtual VCM::CString GetDisplayDate() const;
  virtual VCM::CString GetDisplayStatus() const;
  // The user's tasks as the changeset's check list; empty where the
  // changeset has none. The top pane shows a "Tasks" page for a node.
  virtual CNodePtr GetMyTasksNode() { return CNodePtr(); }
  // The tasks linked to the changeset on the server; empty where it has
  // none. The top pane shows a "Tasks" page when the node lists any.
  virtual CChangesetLinkedTasksNodePtr GetLinkedTasksNode() { return CChangesetLinkedTasksNodePtr(); }
  // Appends the issue-history entries that link issues to the changeset
  // (viewed or resolved, with a server reference, in a repository that
  // tracks issues, online); true when aOut holds any, its earlier entries
  // counted. The top pane shows the "Issues" page for true.
  virtual bool GetIssueHistories(VCM::CArray<VRO::TIssueHistory>& aOut) const;
  // The node whose children the item list shows; may turn the check boxes
  // off through bEnableChecks.
  virtual CNodePtr GetNode(bool& bEnableChecks) = 0;
  // When GetNode left the node's listing to a worker: starts it and runs
  // fnListed on the GUI thread once the children are in, unless the
  // window is gone by then; false when the node needs no listing.
  virtual bool ListNodeLater(CNodePtr /*node*/, std::function<void()> /*fnListed*/) { return false; }
  // The node itself when it may be selected first; an empty handle else.
  virtual CNodePtr ValidateChildNode(CNodePtr& node) const;
  virtual bool SetFocusOnDescription() const { return false; }
  virtual CReposNodeFactory* GetReposFactory() const = 0;
  virtual VRM::IConnectionProxyBase* GetConnectionProxy() const = 0;
  virtual void GetMenuAcceptTexts(VCM::CString& strLeft, VCM::CString& strRight);
  virtual void DoInitialise() {}
  virtual void DoFinalise() {}
  // True: the variant put its own tools up, and Submit, Shelve, Add items
  // and Check Consistency stay off the toolbar.
  virtual bool AddReviewTools(wxToolBar* /*pToolbar*/, int /*nToolbarState*/) { return false; }
  // False: no item window.
  virtual bool GetFileOptions(unsigned short& nOptions) const = 0;
  virtual wxWindow* CreateWindowFromAddChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) = 0;
  virtual wxWindow* CreateWindowFromEditChangeItem(const VRO::TChangeItem& item, const unsigned short& nOptions) = 0;
  virtual wxWindow* CreateWindowFromDeleteChangeItem(const VRO::TChangeItem& item,
                                                     const unsigned short& nOptions) = 0;
  // Turns the verb in the title into the whole title.
  virtual void FormatTitle(VCM::CString& strTitle) const = 0;
  virtual void AddSaveTBButton(wxToolBar* pToolbar);

  // --- the rest ---
  // Whether the toolbar gets the Save tool; the tool's state follows
  // CanSave.
  virtual bool HasSaveTool() const { return CanSave(); }
  TChangesetDlgAction GetAction() const { return m_eAction; }
  const VRO::TChange& GetChange() const { return m_tChange; }
  const VCM::CTempDir& GetTempDir() const { return m_oTempDir; }
  CChangesetDlgFunctor* GetSaveFunctor() const { return m_pSaveFunctor; }
  // The save's follow-up runs once this window has gone, posted from its
  // end: a follow-up that opens the next window of a merge chain would
  // otherwise open it inside this window's save (and its modal loop),
  // which then keeps this one on screen until the next is done with.
  void RunSaveFunctorOnceGone() { m_bSaveFunctorDue = true; }
  wxWindow* GetNullWnd() const { return m_pNullWnd; }
  const VCM::CArray<unsigned int>& GetItemIDs() const { return m_arrItemIDs; }

  // The owning window; set by its constructor.
  CChangesetDlg* m_pDlg;

protected:
  // A tool of the window's tool bar, its label beside it.
  static void AddToolbarTool(wxToolBar* pToolbar, int nCommand, int nImage, const wchar_t* pszTip,
                             const wchar_t* pszHelp, const wchar_t* pszLabel);
  // Whether the repository of the variant's factory tracks issues.
  bool HasIssueTracking() const;
  // The repository factory's linked-tasks node of the submitted changeset
  // of that number; empty without the factory, for 0, or from a server
  // older than 2009/2, which links no tasks to changesets.
  CChangesetLinkedTasksNodePtr LinkedTasksNodeFor(uint32_t nNumber) const;
  // Appends what fnFirst starts and the enumeration's GetNext goes on with,
  // from the online view's issue history; nothing offline.
  void AppendIssueHistories(VCM::CArray<VRO::TIssueHistory>& aOut,
                            bool (*fnFirst)(VRO::CIssueHistoryEnum&, uint32_t, VRO::TIssueHistory&),
                            uint32_t nNumber) const;
  bool IsLargeToolbar() const;

  TChangesetDlgAction m_eAction;
  VRO::TChange m_tChange;
  VCM::CTempDir m_oTempDir;
  CChangesetDlgFunctor* m_pSaveFunctor;
  bool m_bSaveFunctorDue = false;
  CEditor* m_pEditor;
  CDiff* m_pDiff;
  wxWindow* m_pNullWnd;
  // The file identifiers of the items that start checked.
  VCM::CArray<unsigned int> m_arrItemIDs;
};

} // namespace VWX
} // namespace KOLVEX
