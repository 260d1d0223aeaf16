#pragma once
// What every node of a workspace item shares: its workspace's node
// factory, the stream the workspace maps, whether the item exists on the
// server and on the local disk, the one context menu of all workspace items,
// and the paths of the files at and below a folder for the bulk file
// commands.

#include "VCMArray.h"
#include "VDBMIMERecord.h"
#include "VRWWorkspacePtr.h"
#include "VWXFolderItemNode.h"
#include "VWXKeyState.h"

#include <cstdint>

namespace KOLVEX {
namespace VRM {
class CConnectionProxyBase;
enum TEditorType : int32_t;
} // namespace VRM
namespace VWX {

class CMappingNodeFactory;

class CMappingFolderItemNode : public CFolderItemNode
{
public:
  // Which controlled files GetFiles takes.
  enum TGetState
  {
    GET_CHECKED_OUT = 0,
    GET_NOT_CHECKED_OUT = 1
  };

  // In the stream of the factory's workspace (0 without one); not on the
  // client until a subclass finds it there.
  CMappingFolderItemNode(TNodeType nType, CMappingNodeFactory* pFactory, const VCM::CFilePath& path,
                         EImageId nFirstImage, EImageId nTreeImage, unsigned int nStyle);
  ~CMappingFolderItemNode() override;

  CMappingNodeFactory* GetMappingFactory() const { return m_pMappingFactory; }
  virtual bool ExistsOnServer() const;
  virtual bool ExistsOnClient() const;
  // The factory's menu of workspace items.
  void PopulateTreeMenu(CCommonMenu& menu) override;
  // Appends the paths of the selected controlled files of this folder,
  // then those of its controlled sub-folders, depth first; populates
  // children that never were.
  void GetFiles(int nState, VCM::CArray<VCM::CFilePath>& aPaths);
  // The item's path on the local disk; empty without a workspace or for a
  // path the workspace refuses.
  VCM::CString GetLocalPathText() const;

  // The repository feature bit of the workspace changes: check-outs,
  // check-ins, adds, deletes, renames and the local changesets.
  static const unsigned int REPOS_FLAG_WORKSPACE_CHANGES = 0x80;

protected:
  // A file node learns it while it is shown.
  void SetExistsOnClient(bool bExists) const { m_bExistsOnClient = bExists; }

  // The commands that open a file, in the workspace item menu; the first
  // is also the double-click.
  enum : unsigned int
  {
    ID_OPEN = 20126,
    ID_OPEN_USING = 20129,
    ID_OPEN_DEFAULT_EDITOR = 20130,
    ID_OPEN_OWN_EDITOR = 20159
  };
  static bool IsOpenCommand(unsigned int nCommand);

  // The factory's workspace; an empty reference once it is gone.
  VRW::CWorkspacePtr GetWorkspace() const;
  // Whether the repository has that feature bit; false without a
  // repository.
  bool HasReposFeature(unsigned int nFlag) const;
  bool HasWorkspaceChanges() const { return HasReposFeature(REPOS_FLAG_WORKSPACE_CHANGES); }
  // Whether the repository's server connection is up.
  bool IsServerConnected() const;
  // The first (or next) child of this node's own type, for a folder whose
  // tree shows only its sub-folders.
  bool NextChildOfOwnType(bool bFirst, CNodePtr& child, unsigned int& nCursor);
  // The workspace's ignore rules for this item, asked once after each
  // update (bKnown cleared); a changed answer marks the node for redrawing.
  // A database that cannot be opened covers nothing.
  bool AskIgnoreRules(bool bFolder, bool& bKnown, bool& bIgnored) const;
  // The path of the child of that name: one more item, as it stands.
  VCM::CFilePath ChildPathOf(const VCM::CString& strName) const;

public:
  // Whether the path is the one a child of that plain name has here, told
  // without making it: a refresh then keeps a known child's path as it is.
  bool IsPathOfChild(const VCM::CFilePath& path, const VCM::CString& strName) const;

  // --- opening a file (VWXMappingFolderItemNodeOpen.cpp) ---
  // Opens the node's file with that kind of editor.
  virtual void OnOpen(CPerspectivePtr perspective, VRM::TEditorType nKind);
  // Whether a modifier key is held; the toolkit's answer unless a test
  // gives its own (null: the toolkit's again), as tests share one display.
  typedef CKeyState::TSource TKeyState;
  static void SetKeyStateSource(TKeyState pfnKeyState);
  static bool IsKeyHeld(int nKeyCode);

protected:
  // The open rows of the file nodes: 20126 opens with the desktop's default
  // application while Control is held, else with the built-in editor while
  // Shift is, else with the preferred editor; 20129 lets the user pick the
  // editor; 20130 and 20159 the default application and the built-in
  // editor, after the question of AskAlwaysOpenWith. False for any other
  // command.
  bool HandleOpenCommand(unsigned int nCommand, CPerspectivePtr perspective);
  // Hands the file to the desktop's default application: the local file.
  virtual void OpenWithDefaultApp(CPerspectivePtr perspective);
  // Offers to make the built-in editor (true) or the default application
  // the preferred one of the file's type; only a controlled file asks.
  virtual void AskAlwaysOpenWith(CPerspectivePtr perspective, bool bOwnEditor);
  // The desktop's default application on the repository's server
  // connection; nothing without one.
  void RunDefaultApp(const VCM::CString& strPath) const;
  // The workspace's connection, which starts editors and comparisons.
  VRM::CConnectionProxyBase* GetLaunchProxy() const;
  // The last item of the path; empty for the root.
  VCM::CString GetFileName() const;
  // The record of that file type in the workspace database; an empty one
  // without a database.
  VDB::TMIMERecord GetTypeRecord(const VCM::CString& strType) const;
  // Whether the main frame shows the large toolbar.
  static bool HasLargeToolbar();

private:
  CMappingNodeFactory* m_pMappingFactory;
  mutable bool m_bExistsOnClient;
};

} // namespace VWX
} // namespace KOLVEX
