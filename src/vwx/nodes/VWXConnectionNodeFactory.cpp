/*
 * Makes, caches and deletes the tree nodes of one server. A request goes through Singleton for a
 * node the server has once, or through Keyed for one node per record ID, so repeated requests meet
 * one node object. Repositories take a longer path: each has its own factory, found by its
 * position in the last walk or else in the map. RemoveNode first takes a node out of its cache and
 * then deletes it. The connection node is the exception: it stays until the destructor, because
 * GetConnection reads the proxy from it.
 */
#include "VWXConnectionNodeFactory.h"

#include "VDBMIMERecord.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VWXConnectingNode.h"
#include "VWXConnectionNode.h"
#include "VWXEventLogNode.h"
#include "VWXEventNode.h"
#include "VWXGroupNode.h"
#include "VWXGroupsNode.h"
#include "VWXIssueAdminActionNode.h"
#include "VWXIssueAdminActionsNode.h"
#include "VWXIssueAdminFieldNode.h"
#include "VWXIssueAdminFieldsNode.h"
#include "VWXIssueAdminFormEditorNode.h"
#include "VWXIssueAdminNode.h"
#include "VWXIssueAdminSTMNode.h"
#include "VWXIssueAdminStateNode.h"
#include "VWXIssueAdminStatesNode.h"
#include "VWXIssueAdminTypeNode.h"
#include "VWXMIMEAdminNode.h"
#include "VWXMIMENode.h"
#include "VWXNavConnectionNode.h"
#include "VWXPluginNode.h"
#include "VWXPluginsNode.h"
#include "VWXPolicySetNode.h"
#include "VWXPolicySetsNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXScriptNode.h"
#include "VWXScriptsNode.h"
#include "VWXUserNode.h"
#include "VWXUsersAndGroupsNode.h"
#include "VWXUsersNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

// Every value of the map, in ascending key order, deleted; the map is left
// holding nothing.
template <class K, class V>
void DeleteValues(VCM::CMap<K, V*>& map)
{
  // The position is moved on by GetNextAssoc before the value is deleted, so the walk never
  // depends on the deleted object. Until RemoveAll runs, the entries still hold pointers to
  // deleted values, so nothing may look them up in between.
  __POSITION* pPosition = map.GetStartPosition();
  while (pPosition != nullptr)
  {
    K key = K();
    V* pValue = nullptr;
    map.GetNextAssoc(pPosition, key, pValue);
    delete pValue;
  }
  map.RemoveAll(true);
}

// An empty slot is fine, since deleting null does nothing. The slot becomes null only after the
// destructor of the node has returned.
template <class T>
void DeleteSlot(T*& pNode)
{
  delete pNode;
  pNode = nullptr;
}

// The slot is filled only once the constructor has returned, so a constructor of T must not ask
// the factory for its own node: it would find the slot still empty and make a second one.
template <class T>
T* Singleton(T*& pNode, CConnectionNodeFactory* pFactory)
{
  if (pNode == nullptr)
    pNode = new T(pFactory);
  return pNode;
}

// The cached node of the key, refreshed from the request on a hit, or one
// made for it on a miss.
template <class K, class T, class FMake, class FHit>
T* Keyed(VCM::CMap<K, T*>& map, const K& key, FMake fnMake, FHit fnHit)
{
  T* pNode = nullptr;
  // A key that holds null counts as a miss, and SetAt below then replaces the null. On a miss
  // fnHit is not called, since fnMake has already built the node from the same record. For
  // example, the first request for user 7 makes a node, and the second passes its record to that
  // node and returns the same pointer.
  if (map.GetAt(key, pNode) && pNode != nullptr)
  {
    fnHit(*pNode);
    return pNode;
  }
  pNode = fnMake();
  map.SetAt(key, pNode);
  return pNode;
}

// The hit step for nodes that take nothing from a later request: the cached node is returned
// unchanged.
auto NoUpdate = [](auto&) {};

// The entry under the key is forgotten only while it holds this very node:
// another node kept under the key stays cached.
template <class K, class T>
void ForgetKeyed(VCM::CMap<K, T*>& map, const K& key, const CNode* pNode)
{
  // Nodes are compared by GetNodeID, not by address. Only the entry goes here; RemoveNode deletes
  // the node afterwards.
  T* pHeld = nullptr;
  if (map.GetAt(key, pHeld) && pHeld != nullptr && pHeld->GetNodeID() == pNode->GetNodeID())
    map.RemoveAt(key);
}

// Finds the entry without asking the node for its key, at the cost of walking the map. Used for
// users and groups.
template <class K, class T>
void ForgetByScan(VCM::CMap<K, T*>& map, const CNode* pNode)
{
  __POSITION* pPosition = map.GetStartPosition();
  while (pPosition != nullptr)
  {
    K key = K();
    T* pHeld = nullptr;
    map.GetNextAssoc(pPosition, key, pHeld);
    if (pHeld != nullptr && pHeld->GetNodeID() == pNode->GetNodeID())
    {
      // Returning at once matters: the position was taken before the entry went and must not be
      // used after the removal. At most one entry is removed.
      map.RemoveAt(key);
      return;
    }
  }
}

// Empties the slot without deleting, as the caller still needs the node for its own delete. A slot
// that is empty or holds another node is left alone.
template <class T>
void ForgetSlot(T*& pHeld, const CNode* pNode)
{
  if (pHeld != nullptr && pHeld->GetNodeID() == pNode->GetNodeID())
    pHeld = nullptr;
}

} // namespace

// Starts with every slot empty and makes no node. The parent is only pointed at; the destructor
// does not delete it.
CConnectionNodeFactory::CConnectionNodeFactory(CServerNodeFactory* pParent)
  : m_pParent(pParent), m_pUsersNode(nullptr), m_pGroupsNode(nullptr), m_pUsersAndGroupsNode(nullptr),
    m_pEventLogNode(nullptr), m_pPolicySetsNode(nullptr), m_pScriptsNode(nullptr), m_pPluginsNode(nullptr),
    m_pIssueAdminNode(nullptr), m_pMIMEAdminNode(nullptr), m_pNavConnectionNode(nullptr), m_pConnectionNode(nullptr),
    m_pConnectingNode(nullptr)
{
}

CConnectionNodeFactory::~CConnectionNodeFactory()
{
  // The repository factories go first, while the server's own nodes and its connection still
  // exist.
  DeleteValues(m_mapReposFactories);
  // RemoveReposFactory moved these out of the map, so the call above did not reach them and each
  // is deleted once.
  for (int i = 0; i < m_aRemovedReposFactories.GetCount(); ++i)
    delete m_aRemovedReposFactories[i];
  m_aRemovedReposFactories.RemoveAll(false);
  DeleteValues(m_mapUsers);
  DeleteValues(m_mapGroups);
  DeleteValues(m_mapEvents);
  DeleteValues(m_mapPolicySets);
  DeleteValues(m_mapScripts);
  DeleteValues(m_mapPlugins);
  DeleteValues(m_mapIssueTypes);
  DeleteValues(m_mapIssueFieldLists);
  DeleteValues(m_mapIssueStateLists);
  DeleteValues(m_mapIssueActionLists);
  DeleteValues(m_mapIssueSTMs);
  DeleteValues(m_mapIssueFormEditors);
  DeleteValues(m_mapIssueFields);
  DeleteValues(m_mapIssueStates);
  DeleteValues(m_mapIssueActions);
  DeleteValues(m_mapMIMETypes);
  DeleteSlot(m_pUsersNode);
  DeleteSlot(m_pGroupsNode);
  DeleteSlot(m_pUsersAndGroupsNode);
  DeleteSlot(m_pEventLogNode);
  DeleteSlot(m_pPolicySetsNode);
  DeleteSlot(m_pScriptsNode);
  DeleteSlot(m_pPluginsNode);
  DeleteSlot(m_pIssueAdminNode);
  DeleteSlot(m_pMIMEAdminNode);
  DeleteSlot(m_pConnectingNode);
  // Its base reads the connection node's proxy while it goes.
  DeleteSlot(m_pNavConnectionNode);
  // Last: its destructor closes the server's connection, which the nodes
  // above may still have used while they went.
  DeleteSlot(m_pConnectionNode);
}

// ---- The server's own nodes ------------------------------------------------------------------

CConnectionNodePtr CConnectionNodeFactory::GetConnectionNode(const VRM::CServerInfo& info)
{
  // A known server keeps its node object and only takes the new registration, so pointers to the
  // node stay valid.
  if (m_pConnectionNode == nullptr)
    m_pConnectionNode = new CConnectionNode(this, info);
  else
    m_pConnectionNode->UpdateInfo(info);
  return CConnectionNodePtr(m_pConnectionNode);
}

VRM::CConnectionProxy* CConnectionNodeFactory::GetConnection() const
{
  return m_pConnectionNode != nullptr ? m_pConnectionNode->GetConnection() : nullptr;
}

CConnectingNodePtr CConnectionNodeFactory::GetConnectingNode()
{
  // The singleton getters work alike and need no connection node. Once RemoveNode has emptied a
  // slot, the next call makes a new node.
  return CConnectingNodePtr(Singleton(m_pConnectingNode, this));
}

CNavConnectionNodePtr CConnectionNodeFactory::GetNavConnectionNode()
{
  return CNavConnectionNodePtr(Singleton(m_pNavConnectionNode, this));
}

CUsersNodePtr CConnectionNodeFactory::GetUsersNode()
{
  return CUsersNodePtr(Singleton(m_pUsersNode, this));
}

CGroupsNodePtr CConnectionNodeFactory::GetGroupsNode()
{
  return CGroupsNodePtr(Singleton(m_pGroupsNode, this));
}

CUsersAndGroupsNodePtr CConnectionNodeFactory::GetUsersAndGroupsNode()
{
  return CUsersAndGroupsNodePtr(Singleton(m_pUsersAndGroupsNode, this));
}

CEventLogNodePtr CConnectionNodeFactory::GetEventLogNode()
{
  return CEventLogNodePtr(Singleton(m_pEventLogNode, this));
}

CPolicySetsNodePtr CConnectionNodeFactory::GetPolicySetsNode()
{
  return CPolicySetsNodePtr(Singleton(m_pPolicySetsNode, this));
}

CScriptsNodePtr CConnectionNodeFactory::GetScriptsNode()
{
  return CScriptsNodePtr(Singleton(m_pScriptsNode, this));
}

CPluginsNodePtr CConnectionNodeFactory::GetPluginsNode()
{
  return CPluginsNodePtr(Singleton(m_pPluginsNode, this));
}

CIssueAdminNodePtr CConnectionNodeFactory::GetIssueAdminNode()
{
  return CIssueAdminNodePtr(Singleton(m_pIssueAdminNode, this));
}

CMIMEAdminNodePtr CConnectionNodeFactory::GetMIMEAdminNode()
{
  return CMIMEAdminNodePtr(Singleton(m_pMIMEAdminNode, this));
}

// ---- Keyed nodes -----------------------------------------------------------------------------

CUserNodePtr CConnectionNodeFactory::GetUserNode(const VRO::TUser& user)
{
  // The test comes before the cache lookup, so without a connection node even a cached user is not
  // handed out.
  if (m_pConnectionNode == nullptr)
    return CUserNodePtr();
  // The lambdas capture by reference, which holds because Keyed calls them before it returns and
  // keeps neither. A user whose record changed under the same ID shows the change in the node
  // already in the tree.
  return CUserNodePtr(Keyed(
    m_mapUsers, user.nID, [&] { return new CUserNode(this, user); }, [&](CUserNode& node) { node.SetUser(user); }));
}

CGroupNodePtr CConnectionNodeFactory::GetGroupNode(const VRO::TGroup& group)
{
  if (m_pConnectionNode == nullptr)
    return CGroupNodePtr();
  return CGroupNodePtr(Keyed(
    m_mapGroups, group.nID, [&] { return new CGroupNode(this, group); },
    [&](CGroupNode& node) { node.SetGroup(group); }));
}

CEventNodePtr CConnectionNodeFactory::GetEventNode(const VRO::TEvent& event)
{
  if (m_pConnectionNode == nullptr)
    return CEventNodePtr();
  return CEventNodePtr(Keyed(
    m_mapEvents, event.nID, [&] { return new CEventNode(this, event); },
    [&](CEventNode& node) { node.SetEvent(event); }));
}

CPolicySetNodePtr CConnectionNodeFactory::GetPolicySetNode(const VRO::TPolicySet& policySet)
{
  // Unlike users, groups and events, this and the keyed getters below do not ask for a connection
  // node first.
  return CPolicySetNodePtr(Keyed(
    m_mapPolicySets, policySet.nID, [&] { return new CPolicySetNode(policySet, this); },
    [&](CPolicySetNode& node) { node.Update(policySet); }));
}

CScriptNodePtr CConnectionNodeFactory::GetScriptNode(unsigned short nID, const wchar_t* pszName)
{
  // The name is used only when the node is made. If script 3 is asked for as "A" and later as "B",
  // the node made with "A" comes back; "B" takes effect only after RemoveNode has dropped the old
  // node.
  return CScriptNodePtr(Keyed(m_mapScripts, nID, [&] { return new CScriptNode(this, nID, pszName); }, NoUpdate));
}

CPluginNodePtr CConnectionNodeFactory::GetPluginNode(VRO::TPluginDetails& details)
{
  return CPluginNodePtr(Keyed(
    m_mapPlugins, details.nID, [&] { return new CPluginNode(this, details); },
    [&](CPluginNode& node) { node.UpdatePlugin(details); }));
}

CIssueAdminTypeNodePtr CConnectionNodeFactory::GetIssueAdminTypeNode(const VRO::TIssueType& type)
{
  return CIssueAdminTypeNodePtr(Keyed(
    m_mapIssueTypes, type.nId, [&] { return new CIssueAdminTypeNode(this, type); },
    [&](CIssueAdminTypeNode& node) { node.UpdateType(type); }));
}

CIssueAdminFieldsNodePtr CConnectionNodeFactory::GetIssueAdminFieldsNode(const VRO::TIssueType& type)
{
  // The type's ID is the key in several maps, one for each kind of node, so issue type 4 can have
  // a type node, a fields node and a states node side by side. A shared map would let them
  // overwrite each other.
  return CIssueAdminFieldsNodePtr(
    Keyed(m_mapIssueFieldLists, type.nId, [&] { return new CIssueAdminFieldsNode(this, type); }, NoUpdate));
}

CIssueAdminStatesNodePtr CConnectionNodeFactory::GetIssueAdminStatesNode(const VRO::TIssueType& type)
{
  return CIssueAdminStatesNodePtr(
    Keyed(m_mapIssueStateLists, type.nId, [&] { return new CIssueAdminStatesNode(this, type); }, NoUpdate));
}

CIssueAdminActionsNodePtr CConnectionNodeFactory::GetIssueAdminActionsNode(const VRO::TIssueType& type)
{
  return CIssueAdminActionsNodePtr(
    Keyed(m_mapIssueActionLists, type.nId, [&] { return new CIssueAdminActionsNode(this, type); }, NoUpdate));
}

CIssueAdminSTMNodePtr CConnectionNodeFactory::GetIssueAdminSTMNode(const VRO::TIssueType& type)
{
  return CIssueAdminSTMNodePtr(
    Keyed(m_mapIssueSTMs, type.nId, [&] { return new CIssueAdminSTMNode(this, type); }, NoUpdate));
}

CIssueAdminFormEditorNodePtr CConnectionNodeFactory::GetIssueAdminFormEditorNode(const VRO::TIssueType& type)
{
  return CIssueAdminFormEditorNodePtr(
    Keyed(m_mapIssueFormEditors, type.nId, [&] { return new CIssueAdminFormEditorNode(this, type); }, NoUpdate));
}

CIssueAdminFieldNodePtr CConnectionNodeFactory::GetIssueAdminFieldNode(const VRO::TIssueField& field)
{
  return CIssueAdminFieldNodePtr(Keyed(
    m_mapIssueFields, field.nID, [&] { return new CIssueAdminFieldNode(this, field); },
    [&](CIssueAdminFieldNode& node) { node.SetField(field); }));
}

CIssueAdminStateNodePtr CConnectionNodeFactory::GetIssueAdminStateNode(const VRO::TIssueState& state)
{
  return CIssueAdminStateNodePtr(Keyed(
    m_mapIssueStates, state.nId, [&] { return new CIssueAdminStateNode(this, state); },
    [&](CIssueAdminStateNode& node) { node.SetState(state); }));
}

CIssueAdminActionNodePtr CConnectionNodeFactory::GetIssueAdminActionNode(const VRO::TIssueAction& action, bool bFlag)
{
  // The flag is not part of the key. Asking for action 5 with true and then with false gives one
  // node, which was last updated with false.
  return CIssueAdminActionNodePtr(Keyed(
    m_mapIssueActions, action.nId, [&] { return new CIssueAdminActionNode(this, action, bFlag); },
    [&](CIssueAdminActionNode& node) { node.UpdateAction(action, bFlag); }));
}

CMIMENodePtr CConnectionNodeFactory::GetMIMENode(const VDB::TMIMERecord& record)
{
  // The key is the record's Type text, not a number. A record with another Type gets its own node,
  // and the earlier node stays cached until it is removed.
  return CMIMENodePtr(Keyed(
    m_mapMIMETypes, record.Type, [&] { return new CMIMENode(this, record); },
    [&](CMIMENode& node) { node.SetMIMERecord(record); }));
}

// ---- Repositories ----------------------------------------------------------------------------

CReposNodePtr CConnectionNodeFactory::GetReposNode(VRO::CReposViewProxy* pRepos)
{
  // NO_POSITION is the largest size_t, so WalkedAt finds nothing for it and NoteWalked records
  // nothing: the lookup goes straight to the map.
  return GetReposNodeAt(NO_POSITION, pRepos);
}

CReposNodePtr CConnectionNodeFactory::GetReposNodeAt(size_t nPosition, VRO::CReposViewProxy* pRepos)
{
  if (pRepos == nullptr)
    return CReposNodePtr();
  const unsigned int nReposID = pRepos->GetReposID();
  CReposNodeFactory* pFactory = WalkedAt(nPosition, nReposID);
  if (pFactory == nullptr)
  {
    // The position did not help, so the map decides. A null kept under the ID counts as no
    // factory.
    if (!m_mapReposFactories.GetAt(nReposID, pFactory) || pFactory == nullptr)
    {
      // Only making a factory needs the connection node; one already in the map is served without
      // it.
      if (m_pConnectionNode == nullptr)
        return CReposNodePtr();
      pFactory = new CReposNodeFactory(this, pRepos);
      m_mapReposFactories.SetAt(nReposID, pFactory);
    }
    // Noted whether the factory was found in the map or just made, so the next walk in the same
    // order takes the short way.
    NoteWalked(nPosition, nReposID, pFactory);
  }
  // The ID matches but the view object may be a new one, so the pointers are compared and the
  // factory is switched over before its node is handed out.
  if (pFactory->GetReposView() != pRepos)
    pFactory->SetRepos(pRepos);
  return pFactory->GetReposNode();
}

CReposNodeFactory* CConnectionNodeFactory::WalkedAt(size_t nPosition, unsigned int nReposID) const
{
  // The ID is checked as well as the position, because the order of the views can change. If the
  // last walk noted 10, 20, 30 and repository 20 is then missing, position 1 is asked for 30 but
  // holds 20: the result is null, the map is searched, and position 1 is noted anew as 30.
  if (nPosition >= m_aWalked.size() || m_aWalked[nPosition].nReposID != nReposID)
    return nullptr;
  return m_aWalked[nPosition].pFactory;
}

void CConnectionNodeFactory::NoteWalked(size_t nPosition, unsigned int nReposID, CReposNodeFactory* pFactory)
{
  // Without this return, NO_POSITION + 1 would wrap to 0, the vector would be emptied and the
  // writes below would land outside it.
  if (nPosition == NO_POSITION)
    return;
  // Skipped positions are filled with ID 0 and a null factory, which WalkedAt reports as a miss.
  // With size 2 and position 4 the vector grows to 5, and positions 2 and 3 stay blank.
  if (nPosition >= m_aWalked.size())
    m_aWalked.resize(nPosition + 1);
  m_aWalked[nPosition].nReposID = nReposID;
  m_aWalked[nPosition].pFactory = pFactory;
}

void CConnectionNodeFactory::RemoveReposFactory(CReposNodeFactory* pFactory)
{
  // The factory outlives its place here while nodes still point at it; the
  // session it keeps must not hold a login open for a repository gone.
  if (pFactory != nullptr)
    pFactory->GetLoaderSession().LetGo();
  // Searched by pointer, since the caller passes no ID.
  __POSITION* pPosition = m_mapReposFactories.GetStartPosition();
  while (pPosition != nullptr)
  {
    unsigned int nID = 0;
    CReposNodeFactory* pHeld = nullptr;
    m_mapReposFactories.GetNextAssoc(pPosition, nID, pHeld);
    if (pHeld == pFactory)
    {
      // The factory passes to the removed list, which the destructor empties, so it still has an
      // owner. If the same repository ID turns up again, GetReposNodeAt makes a new factory while
      // the old one waits there.
      m_aRemovedReposFactories.Add(pFactory);
      m_mapReposFactories.RemoveAt(nID);
      // The walk would find it still where it was: forgotten with it.
      m_aWalked.clear();
      return;
    }
  }
}

// ---- Refreshes, custom actions and filters ---------------------------------------------------

void CConnectionNodeFactory::Refresh()
{
  // Cleared before the refresh, so a filter asked for while the nodes refresh is fetched anew
  // instead of coming from the old text.
  m_strMyIssuesFilter = VCM::CString();
  m_strMyIssuesFilterFlagged = VCM::CString();
  if (m_pConnectionNode != nullptr)
    m_pConnectionNode->Refresh(-1, true, true);
}

void CConnectionNodeFactory::ResetCustomActions()
{
  if (m_pConnectionNode != nullptr)
    m_pConnectionNode->SetCustomActionsLoaded(false);
  // Only factories still in the map are reached; those RemoveReposFactory took out are not reset.
  __POSITION* pPosition = m_mapReposFactories.GetStartPosition();
  while (pPosition != nullptr)
  {
    unsigned int nID = 0;
    CReposNodeFactory* pFactory = nullptr;
    m_mapReposFactories.GetNextAssoc(pPosition, nID, pFactory);
    if (pFactory != nullptr)
      pFactory->ResetCustomActions();
  }
}

VCM::CString CConnectionNodeFactory::GetMyIssuesFilter(bool bFlag)
{
  // A reference, so the assignment below fills the member itself. Each value of the flag has its
  // own text, and fetching one leaves the other alone.
  VCM::CString& strCached = bFlag ? m_strMyIssuesFilterFlagged : m_strMyIssuesFilter;
  // Empty means not fetched yet. An empty answer is therefore not remembered, and the next call
  // asks the connection again.
  if (!strCached.empty())
    return strCached;
  if (VRM::CConnectionProxy* pProxy = GetConnection())
  {
    VRW::TObjectInvokeRef<VRM::CConnection> connection = pProxy->GetConnectionOnline();
    // If the online connection cannot be had, the text stays empty and is returned so; a later
    // call tries again.
    if (connection.IsOk())
      strCached = connection->GetMyIssuesFilter(bFlag);
  }
  return strCached;
}

// ---- Removal ---------------------------------------------------------------------------------

void CConnectionNodeFactory::RemoveNode(CNode* pNode)
{
  if (pNode == nullptr)
    return;
  // The type reported by the node decides which cache is searched.
  switch (pNode->GetType())
  {
  case NODE_TYPE_CONNECTION:
    // Returns instead of breaking, so the delete at the end is not reached.
    return;
  case NODE_TYPE_CONNECTING:
    ForgetSlot(m_pConnectingNode, pNode);
    break;
  case NODE_TYPE_NAV_CONNECTION:
    ForgetSlot(m_pNavConnectionNode, pNode);
    break;
  case NODE_TYPE_GROUPS:
    ForgetSlot(m_pGroupsNode, pNode);
    break;
  case NODE_TYPE_USERS:
    ForgetSlot(m_pUsersNode, pNode);
    break;
  case NODE_TYPE_USERS_AND_GROUPS:
    ForgetSlot(m_pUsersAndGroupsNode, pNode);
    break;
  case NODE_TYPE_ISSUE_ADMIN:
    ForgetSlot(m_pIssueAdminNode, pNode);
    break;
  case NODE_TYPE_EVENT_LOG:
    ForgetSlot(m_pEventLogNode, pNode);
    break;
  case NODE_TYPE_POLICY_SETS:
    ForgetSlot(m_pPolicySetsNode, pNode);
    break;
  case NODE_TYPE_MIME_ADMIN:
    ForgetSlot(m_pMIMEAdminNode, pNode);
    break;
  case NODE_TYPE_SCRIPTS:
    ForgetSlot(m_pScriptsNode, pNode);
    break;
  case NODE_TYPE_PLUGINS:
    ForgetSlot(m_pPluginsNode, pNode);
    break;
  case NODE_TYPE_GROUP:
    ForgetByScan(m_mapGroups, pNode);
    break;
  case NODE_TYPE_USER:
    ForgetByScan(m_mapUsers, pNode);
    break;
  default:
    // Handles the types whose nodes can name their own key. A type known to neither switch has no
    // entry to forget and is still deleted below.
    ForgetKeyedNode(pNode);
    break;
  }
  // Comes after the cache entry is gone, so no later request can be handed the deleted node. It
  // also runs when the node was in no cache, so the caller must not use or delete pNode
  // afterwards.
  delete pNode;
}

// The nodes kept under their own record's key.
void CConnectionNodeFactory::ForgetKeyedNode(CNode* pNode)
{
  // Each cast relies on the reported type matching the real class, so a new case must pair the
  // type, the class and the map correctly.
  switch (pNode->GetType())
  {
  case NODE_TYPE_ISSUE_ADMIN_TYPE:
    // The key a node reports must be the one it was cached under. Otherwise the lookup would miss,
    // and the entry would outlive the node that RemoveNode deletes.
    ForgetKeyed(m_mapIssueTypes, static_cast<CIssueAdminTypeNode*>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_ISSUE_ADMIN_FIELDS:
    ForgetKeyed(m_mapIssueFieldLists, static_cast<CIssueAdminFieldsNode*>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_ISSUE_ADMIN_STATES:
    ForgetKeyed(m_mapIssueStateLists, static_cast<CIssueAdminStatesNode*>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_ISSUE_ADMIN_ACTIONS:
    ForgetKeyed(m_mapIssueActionLists, static_cast<CIssueAdminActionsNode*>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_ISSUE_ADMIN_STM:
    ForgetKeyed(m_mapIssueSTMs, static_cast<CIssueAdminSTMNode*>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_ISSUE_ADMIN_FORM_EDITOR:
    ForgetKeyed(m_mapIssueFormEditors, static_cast<CIssueAdminFormEditorNode*>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_ISSUE_ADMIN_FIELD:
    ForgetKeyed(m_mapIssueFields, static_cast<CIssueAdminFieldNode*>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_ISSUE_ADMIN_STATE:
    ForgetKeyed(m_mapIssueStates, static_cast<CIssueAdminStateNode*>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_ISSUE_ADMIN_ACTION:
    ForgetKeyed(m_mapIssueActions, static_cast<CIssueAdminActionNode*>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_EVENT:
    ForgetKeyed(m_mapEvents, static_cast<CEventNode*>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_POLICY_SET:
    ForgetKeyed(m_mapPolicySets, static_cast<CPolicySetNode*>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_MIME:
    ForgetKeyed(m_mapMIMETypes, static_cast<CMIMENode*>(pNode)->GetKey(), pNode);
    break;
  case NODE_TYPE_SCRIPT:
    ForgetKeyed(m_mapScripts, static_cast<CScriptNode*>(pNode)->GetScriptID(), pNode);
    break;
  case NODE_TYPE_PLUGIN:
    ForgetKeyed(m_mapPlugins, static_cast<CPluginNode*>(pNode)->GetPluginID(), pNode);
    break;
  default:
    break;
  }
}

} // namespace VWX
} // namespace KOLVEX
