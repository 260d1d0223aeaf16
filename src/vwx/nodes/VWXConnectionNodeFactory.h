#pragma once
// The nodes of one registered server: its connection node, the
// "Connecting..." placeholder, its administration nodes and one repository
// node factory per repository, each made on first request and kept under
// the object's server-side identity, so that a later request with a fresh
// record meets the same node. It owns all of them, and it is the way every node below the server reaches
// the server's connection proxy.

#include "VCMArray.h"
#include "VCMMap.h"
#include "VCMString.h"
#include "VWXNodeFactory.h"
#include "VWXTypedNodePtr.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace KOLVEX {

namespace VDB {
class TMIMERecord;
} // namespace VDB

namespace VRM {
class CConnectionProxy;
class CServerInfo;
} // namespace VRM

namespace VRO {
class CReposViewProxy;
struct TEvent;
struct TGroup;
struct TIssueAction;
struct TIssueField;
struct TIssueState;
struct TIssueType;
struct TPluginDetails;
struct TPolicySet;
struct TUser;
} // namespace VRO

namespace VWX {

class CReposNodeFactory;
class CServerNodeFactory;

class CConnectionNodeFactory : public CNodeFactory
{
public:
  explicit CConnectionNodeFactory(CServerNodeFactory* pParent);
  CConnectionNodeFactory(const CConnectionNodeFactory&) = delete;
  CConnectionNodeFactory& operator=(const CConnectionNodeFactory&) = delete;
  // Deletes the repository factories, the cached nodes and the singletons,
  // each cache in ascending key order, the connection node last.
  ~CConnectionNodeFactory() override;

  // Forgets the node wherever it is kept and deletes it; the connection
  // node stays until the factory goes.
  void RemoveNode(CNode* pNode) override;
  CConnectionNodeFactory* GetConnectionFactory() override { return this; }

  CServerNodeFactory* GetParent() const { return m_pParent; }
  CConnectionNodePtr GetConnectionNode() const { return CConnectionNodePtr(m_pConnectionNode); }
  // Makes the server's node on the first call; later calls hand the
  // registration to the node.
  CConnectionNodePtr GetConnectionNode(const VRM::CServerInfo& info);
  // The connection node's proxy; null without a connection node.
  virtual VRM::CConnectionProxy* GetConnection() const;
  // The server in the navigation tree, made on first use; the factory
  // deletes it just before the connection node.
  CNavConnectionNodePtr GetNavConnectionNode();
  // As stored, possibly empty.
  CNavConnectionNodePtr GetNavConnectionNodeRaw() const { return CNavConnectionNodePtr(m_pNavConnectionNode); }
  CConnectingNodePtr GetConnectingNode();

  CUsersNodePtr GetUsersNode();
  CGroupsNodePtr GetGroupsNode();
  CUsersAndGroupsNodePtr GetUsersAndGroupsNode();
  CEventLogNodePtr GetEventLogNode();
  CPolicySetsNodePtr GetPolicySetsNode();
  CScriptsNodePtr GetScriptsNode();
  CPluginsNodePtr GetPluginsNode();
  CIssueAdminNodePtr GetIssueAdminNode();
  CMIMEAdminNodePtr GetMIMEAdminNode();

  // The user, group and event nodes are made only while there is a
  // connection node: empty handles before.
  CUserNodePtr GetUserNode(const VRO::TUser& user);
  CGroupNodePtr GetGroupNode(const VRO::TGroup& group);
  CEventNodePtr GetEventNode(const VRO::TEvent& event);
  CPolicySetNodePtr GetPolicySetNode(const VRO::TPolicySet& policySet);
  // A known ID keeps its node as it is, name and all.
  CScriptNodePtr GetScriptNode(unsigned short nID, const wchar_t* pszName);
  CPluginNodePtr GetPluginNode(VRO::TPluginDetails& details);
  CIssueAdminTypeNodePtr GetIssueAdminTypeNode(const VRO::TIssueType& type);
  CIssueAdminFieldsNodePtr GetIssueAdminFieldsNode(const VRO::TIssueType& type);
  CIssueAdminStatesNodePtr GetIssueAdminStatesNode(const VRO::TIssueType& type);
  CIssueAdminActionsNodePtr GetIssueAdminActionsNode(const VRO::TIssueType& type);
  CIssueAdminSTMNodePtr GetIssueAdminSTMNode(const VRO::TIssueType& type);
  CIssueAdminFormEditorNodePtr GetIssueAdminFormEditorNode(const VRO::TIssueType& type);
  CIssueAdminFieldNodePtr GetIssueAdminFieldNode(const VRO::TIssueField& field);
  CIssueAdminStateNodePtr GetIssueAdminStateNode(const VRO::TIssueState& state);
  CIssueAdminActionNodePtr GetIssueAdminActionNode(const VRO::TIssueAction& action, bool bFlag);
  CMIMENodePtr GetMIMENode(const VDB::TMIMERecord& record);

  // The repository's node, by the view's repository ID; a cached factory
  // takes a different view object of its repository. Empty while there is
  // no connection node and no factory yet.
  CReposNodePtr GetReposNode(VRO::CReposViewProxy* pRepos);
  // The same for the view at that position of a walk of the connection's
  // views: a walk in the order of the last one finds each factory where it
  // was, without a search of the map.
  CReposNodePtr GetReposNodeAt(size_t nPosition, VRO::CReposViewProxy* pRepos);
  // Forgets the first factory kept under any ID that is this one. Nodes may
  // still point at it, so it goes only with this factory, beside the
  // repository factories still kept; one this factory never kept is left
  // to its owner.
  void RemoveReposFactory(CReposNodeFactory* pFactory);
  const VCM::CMap<unsigned int, CReposNodeFactory*>& GetReposFactories() const { return m_mapReposFactories; }

  // Forgets both my-issues filter texts and refreshes the server's subtree.
  virtual void Refresh();
  // Every custom action list of the server is loaded again on its next use.
  void ResetCustomActions();
  // Fetched once from the online connection while it is not empty.
  VCM::CString GetMyIssuesFilter(bool bFlag);

private:
  struct TWalked
  {
    unsigned int nReposID = 0;
    CReposNodeFactory* pFactory = nullptr;
  };
  static const size_t NO_POSITION = SIZE_MAX;

  void ForgetKeyedNode(CNode* pNode);
  // The factory kept for the repository at that position of the last walk;
  // null where the walk held another repository or none.
  CReposNodeFactory* WalkedAt(size_t nPosition, unsigned int nReposID) const;
  void NoteWalked(size_t nPosition, unsigned int nReposID, CReposNodeFactory* pFactory);

  CServerNodeFactory* m_pParent;

  VCM::CMap<unsigned int, CReposNodeFactory*> m_mapReposFactories;
  // The repository factories RemoveReposFactory took out of the map.
  VCM::CArray<CReposNodeFactory*> m_aRemovedReposFactories;
  // What the map held for each position of the last walk of the views;
  // forgotten whenever a factory leaves the map.
  std::vector<TWalked> m_aWalked;
  VCM::CMap<unsigned int, CUserNode*> m_mapUsers;
  VCM::CMap<unsigned int, CGroupNode*> m_mapGroups;
  VCM::CMap<unsigned int, CEventNode*> m_mapEvents;
  VCM::CMap<unsigned int, CPolicySetNode*> m_mapPolicySets;
  VCM::CMap<unsigned short, CScriptNode*> m_mapScripts;
  VCM::CMap<unsigned int, CPluginNode*> m_mapPlugins;
  VCM::CMap<unsigned int, CIssueAdminTypeNode*> m_mapIssueTypes;
  VCM::CMap<unsigned int, CIssueAdminFieldsNode*> m_mapIssueFieldLists;
  VCM::CMap<unsigned int, CIssueAdminStatesNode*> m_mapIssueStateLists;
  VCM::CMap<unsigned int, CIssueAdminActionsNode*> m_mapIssueActionLists;
  VCM::CMap<unsigned int, CIssueAdminSTMNode*> m_mapIssueSTMs;
  VCM::CMap<unsigned int, CIssueAdminFormEditorNode*> m_mapIssueFormEditors;
  VCM::CMap<unsigned int, CIssueAdminFieldNode*> m_mapIssueFields;
  VCM::CMap<unsigned int, CIssueAdminStateNode*> m_mapIssueStates;
  VCM::CMap<unsigned int, CIssueAdminActionNode*> m_mapIssueActions;
  VCM::CMap<VCM::CString, CMIMENode*> m_mapMIMETypes;

  CUsersNode* m_pUsersNode;
  CGroupsNode* m_pGroupsNode;
  CUsersAndGroupsNode* m_pUsersAndGroupsNode;
  CEventLogNode* m_pEventLogNode;
  CPolicySetsNode* m_pPolicySetsNode;
  CScriptsNode* m_pScriptsNode;
  CPluginsNode* m_pPluginsNode;
  CIssueAdminNode* m_pIssueAdminNode;
  CMIMEAdminNode* m_pMIMEAdminNode;
  CNavConnectionNode* m_pNavConnectionNode;
  CConnectionNode* m_pConnectionNode;
  CConnectingNode* m_pConnectingNode;

  VCM::CString m_strMyIssuesFilter;
  VCM::CString m_strMyIssuesFilterFlagged;
};

} // namespace VWX
} // namespace KOLVEX
