#pragma once
// The node of one repository of a server, named after the repository. Its
// factory owns it and is where it reads everything about the repository:
// the view's name and feature word, and the server's connection. It lists
// the repository's workspaces and branches and carries the repository's
// commands: workspaces, the stream hierarchy, rename, import, properties,
// delete and the repository's custom actions.

#include "VCMArray.h"
#include "VROCustomAction.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VRM {
class CConnectionProxy;
class IConnectionProxyBase;
} // namespace VRM
namespace VRO {
class CReposViewProxy;
} // namespace VRO

namespace VWX {

class CReposNodeFactory;

class CReposNode : public CNode
{
public:
  explicit CReposNode(CReposNodeFactory* pFactory);

  // Null once the repository is deleted: the node then answers as if it
  // had none.
  CReposNodeFactory* GetFactory() const { return m_bReposDeleted ? nullptr : m_pFactory; }
  VCM::CString GetTitle() const override;
  VCM::CString GetTreeTxt() const override;
  // The repository the user worked in last, read afresh at every call.
  bool IsBold() override;
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;
  bool OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective) override;
  bool OnTreeUpdateUI(unsigned int nCommand) override;
  void PopulateTreeMenu(CCommonMenu& menu) override;

  // The repository-level custom actions, fetched once while the server is
  // connected and numbered from 20001; not loaded while it is not.
  void GetCustomActions();
  bool AreCustomActionsLoaded() const { return m_bCustomActionsLoaded; }
  void ResetCustomActions() { m_bCustomActionsLoaded = false; }
  const VCM::CArray<VRO::TCustomAction>& GetCustomActionList() const { return m_aCustomActions; }
  const VCM::CArray<unsigned int>& GetCustomActionIDs() const { return m_aCustomActionIDs; }

  static constexpr EImageId IMAGE = static_cast<EImageId>(4);

  // Feature bits of the repository that list a child or offer a command.
  enum : uint32_t
  {
    FEATURE_ISSUE_VIEWS = 0x2,
    FEATURE_ALL_CHANGESETS = 0x20,
    FEATURE_FILE_TYPES = 0x200,
    FEATURE_SCRIPTS = 0x2000,
    FEATURE_CUSTOM_ACTIONS = 0x20000,
    FEATURE_MERGE_RULES = 0x80000,
    FEATURE_REPORTS = 0x400000
  };
  // The access bit of the server that allows renaming, importing and
  // deleting repositories.
  static const unsigned int ACCESS_REPOSITORIES = 0x8;

  // The commands of the node.
  enum : unsigned int
  {
    CMD_UPDATE_ALL_WORKSPACES = 20102,
    CMD_CREATE_WORKSPACE = 20123,
    CMD_IMPORT_REPOSITORY = 20142,
    CMD_REPOSITORY_PROPERTIES = 20164,
    CMD_RENAME_REPOSITORY = 20165,
    CMD_DELETE_REPOSITORY = 20166,
    CMD_SHOW_STREAM_HIERARCHY = 20212
  };

private:
  VRO::CReposViewProxy* GetView() const;
  // The server's connection; null without a server node.
  VRM::CConnectionProxy* GetServerConnection() const;
  // The connection the repository's view reaches its server through.
  VRM::IConnectionProxyBase* GetReposConnection() const;
  void AppendWorkspaces(CReposNodeFactory* pFactory, VCM::CArray<CNodePtr>& aChildren) const;
  void AppendChildren(CReposNodeFactory* pFactory, uint32_t nFeatures, VCM::CArray<CNodePtr>& aChildren) const;

  void CreateWorkspace();
  void UpdateAllWorkspaces(CPerspectivePtr perspective);
  void ImportRepository();
  void LaunchCustomActions();
  void EditProperties();
  void RenameRepository(CPerspectivePtr perspective);
  void DeleteRepository();
  void ShowStreamHierarchy(CPerspectivePtr perspective);
  // The new name in the view, the frame's title and the windows.
  void TakeNewName(const VCM::CString& strName);

  bool m_bReposDeleted;
  bool m_bCustomActionsLoaded;
  VCM::CArray<VRO::TCustomAction> m_aCustomActions;
  VCM::CArray<unsigned int> m_aCustomActionIDs;
  bool m_bRefreshing;
  CReposNodeFactory* m_pFactory;
};

} // namespace VWX
} // namespace KOLVEX
