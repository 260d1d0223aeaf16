// The connection node factory without a server: its caches keyed by the
// records' identities and what a hit does, the getters that wait for the
// connection node, removal by node type, the my-issues filter texts, and
// the order of its teardown.

#include "FakeConnection.h"
#include "VDBMIMERecord.h"
#include "VDBUserReposRecord.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROEvent.h"
#include "VROGroup.h"
#include "VROIssueAction.h"
#include "VROIssueField.h"
#include "VROIssueState.h"
#include "VROIssueType.h"
#include "VROPluginDetails.h"
#include "VROPolicySet.h"
#include "VROReposViewProxy.h"
#include "VROUser.h"
#include "VWXConnectingNode.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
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

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;

// Drives a connection node factory through its getters, removal and destruction, with records
// built in memory. Tests that need users, groups, events or repositories first call
// GetConnectionNode(Registration()), because those getters give null until that node exists.
// Asking twice with one ID shows whether a node is reused and whether its record is replaced.
// CDestructionLog collects the types of nodes as they are deleted, which makes teardown order and
// double deletion visible. The filter test replaces the proxy and the connection with classes of
// its own, to count the requests.
VRM::CServerInfo Registration()
{
  VRM::CServerInfo info;
  info.SetServer(L"127.0.0.1");
  info.SetConnectionID(1);
  info.SetConnectionAccess(CConnectionNodeBase::ACCESS_CREATE_REPOSITORY);
  return info;
}

// Works for any record with nID and strName; fields not set here keep what the record's
// constructor gives them. TIssueType spells its key nId and so has its own helper.
template <class TRecord>
TRecord Named(uint32_t nID, const wchar_t* pszName)
{
  TRecord record;
  record.nID = nID;
  record.strName = pszName;
  return record;
}

VRO::TIssueType IssueType(uint32_t nId, const wchar_t* pszName)
{
  VRO::TIssueType type;
  type.nId = nId;
  type.strName = pszName;
  return type;
}

// The observer is a plain function without user data, so it finds its log through this pointer,
// which is null whenever no CDestructionLog is alive.
std::vector<int>* s_pDestroyed = nullptr;

void NoteDestroyed(const CNode* pNode)
{
  s_pDestroyed->push_back(pNode->GetType());
}

// Records node deletions from its construction to its end. Declare it before the factory it
// watches: locals are destroyed in reverse order, so the log is then still there while the factory
// deletes its nodes. Only one may exist at a time, since pointer and observer are shared, and
// copying is barred because a copy's destructor would switch the observer off early.
class CDestructionLog
{
public:
  CDestructionLog()
  {
    // The pointer is set before the observer and cleared after it, so NoteDestroyed never runs
    // with a null pointer.
    s_pDestroyed = &aTypes;
    CNode::SetDestructionObserver(&NoteDestroyed);
  }
  ~CDestructionLog()
  {
    CNode::SetDestructionObserver(nullptr);
    s_pDestroyed = nullptr;
  }
  CDestructionLog(const CDestructionLog&) = delete;
  CDestructionLog& operator=(const CDestructionLog&) = delete;

  std::vector<int> aTypes;
};

// Gives a node whatever type the test asks for, without the class that normally goes with it.
class CTypedNode : public CNode
{
public:
  CTypedNode(TNodeType nType, CNodeFactory* pFactory)
    : CNode(nType, pFactory, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(L"typed"), 0)
  {
  }
};

// Each call makes a new view object, so two calls with one ID give two objects for the same
// repository, which is how the tests tell a lookup by ID from one by pointer. The caller holds the
// returned reference while it passes the raw GetObject() pointer on.
VRW::TObjectInvokeRef<VRO::CReposViewProxy> View(VRM::IConnectionProxyBase* pProxy, uint32_t nID)
{
  VDB::TUserReposRecord record;
  record.ReposID = nID;
  record.ReposName = L"repos";
  return VRW::TObjectInvokeRef<VRO::CReposViewProxy>(new VRO::CReposViewProxy(pProxy, record));
}

TEST(ConnectionNodeFactory, AUserIDTwiceGivesOneNodeWithTheSecondRecord)
{
  CConnectionNodeFactory tFactory(nullptr);
  tFactory.GetConnectionNode(Registration());
  CUserNode* pFirst = static_cast<CUserNode*>(tFactory.GetUserNode(Named<VRO::TUser>(3, L"ann")));
  CUserNode* pSecond = static_cast<CUserNode*>(tFactory.GetUserNode(Named<VRO::TUser>(3, L"anne")));
  ASSERT_NE(pFirst, nullptr);
  // The key is the ID alone: the second record renames the node already handed out, and its tree
  // text follows.
  EXPECT_EQ(pSecond, pFirst);
  EXPECT_EQ(pFirst->GetUser().strName, VCM::CString(L"anne"));
  EXPECT_EQ(pFirst->GetTreeTxt(), VCM::CString(L"anne"));
  EXPECT_EQ(pFirst->GetType(), NODE_TYPE_USER);
  EXPECT_NE(static_cast<CUserNode*>(tFactory.GetUserNode(Named<VRO::TUser>(4, L"bob"))), pFirst);
}

// The second request for an ID carries a changed record. The node made first is met again, but
// what happens to its content differs: groups, events, policy sets, plugins, types, states,
// actions and MIME records take the new data, while scripts and the per-type lists of fields and
// states keep the old.
TEST(ConnectionNodeFactory, EachKeyedGetterMeetsItsNodeAgainAndUpdatesItAsItsRowSays)
{
  CConnectionNodeFactory tFactory(nullptr);
  tFactory.GetConnectionNode(Registration());

  CGroupNode* pGroup = static_cast<CGroupNode*>(tFactory.GetGroupNode(Named<VRO::TGroup>(2, L"dev")));
  EXPECT_EQ(static_cast<CGroupNode*>(tFactory.GetGroupNode(Named<VRO::TGroup>(2, L"devs"))), pGroup);
  EXPECT_EQ(pGroup->GetGroup().strName, VCM::CString(L"devs")) << "overwritten";

  CEventNode* pEvent = static_cast<CEventNode*>(tFactory.GetEventNode(Named<VRO::TEvent>(9, L"old")));
  EXPECT_EQ(static_cast<CEventNode*>(tFactory.GetEventNode(Named<VRO::TEvent>(9, L"new"))), pEvent);
  EXPECT_EQ(pEvent->GetEvent().strName, VCM::CString(L"new"));

  CPolicySetNode* pPolicy = static_cast<CPolicySetNode*>(tFactory.GetPolicySetNode(Named<VRO::TPolicySet>(5, L"a")));
  EXPECT_EQ(static_cast<CPolicySetNode*>(tFactory.GetPolicySetNode(Named<VRO::TPolicySet>(5, L"b"))), pPolicy);
  EXPECT_EQ(pPolicy->GetPolicySet().strName, VCM::CString(L"b")) << "Update";

  CScriptNode* pScript = static_cast<CScriptNode*>(tFactory.GetScriptNode(7, L"build"));
  EXPECT_EQ(static_cast<CScriptNode*>(tFactory.GetScriptNode(7, L"deploy")), pScript);
  EXPECT_EQ(pScript->GetName(), VCM::CString(L"build")) << "a known script keeps its old name";
  EXPECT_EQ(pScript->GetScriptID(), 7);

  VRO::TPluginDetails plugin = Named<VRO::TPluginDetails>(6, L"p1");
  CPluginNode* pPlugin = static_cast<CPluginNode*>(tFactory.GetPluginNode(plugin));
  plugin.strName = L"p2";
  EXPECT_EQ(static_cast<CPluginNode*>(tFactory.GetPluginNode(plugin)), pPlugin);
  EXPECT_EQ(pPlugin->GetDetails().strName, VCM::CString(L"p2"));
  EXPECT_EQ(pPlugin->GetPluginID(), 6u);

  const VRO::TIssueType bug = IssueType(8, L"Bug");
  const VRO::TIssueType defect = IssueType(8, L"Defect");
  CIssueAdminTypeNode* pType = static_cast<CIssueAdminTypeNode*>(tFactory.GetIssueAdminTypeNode(bug));
  EXPECT_EQ(static_cast<CIssueAdminTypeNode*>(tFactory.GetIssueAdminTypeNode(defect)), pType);
  EXPECT_EQ(pType->GetIssueType().strName, VCM::CString(L"Defect")) << "UpdateType";
  // The type node and the two list nodes share ID 8 but not a cache entry, so renaming the type
  // node above leaves this one alone.
  CIssueAdminFieldsNode* pFields = static_cast<CIssueAdminFieldsNode*>(tFactory.GetIssueAdminFieldsNode(bug));
  EXPECT_EQ(static_cast<CIssueAdminFieldsNode*>(tFactory.GetIssueAdminFieldsNode(defect)), pFields);
  EXPECT_EQ(pFields->GetIssueType().strName, VCM::CString(L"Bug")) << "the lists are never updated";
  // Asked in the other order, the states node keeps Defect: whichever record comes first stays,
  // not a particular name.
  EXPECT_EQ(static_cast<CIssueAdminStatesNode*>(tFactory.GetIssueAdminStatesNode(defect))->GetIssueType().strName,
            VCM::CString(L"Defect"));
  EXPECT_EQ(static_cast<CIssueAdminStatesNode*>(tFactory.GetIssueAdminStatesNode(bug))->GetIssueType().strName,
            VCM::CString(L"Defect"));

  VRO::TIssueState state;
  state.nId = 11;
  state.strName = L"Open";
  CIssueAdminStateNode* pState = static_cast<CIssueAdminStateNode*>(tFactory.GetIssueAdminStateNode(state));
  state.strName = L"Opened";
  EXPECT_EQ(static_cast<CIssueAdminStateNode*>(tFactory.GetIssueAdminStateNode(state)), pState);
  EXPECT_EQ(pState->GetState().strName, VCM::CString(L"Opened"));

  VRO::TIssueAction action;
  action.nId = 12;
  action.strName = L"Close";
  CIssueAdminActionNode* pAction =
    static_cast<CIssueAdminActionNode*>(tFactory.GetIssueAdminActionNode(action, false));
  action.strName = L"Resolve";
  // The flag is refreshed along with the record: made with false, the node reports true after this
  // hit.
  EXPECT_EQ(static_cast<CIssueAdminActionNode*>(tFactory.GetIssueAdminActionNode(action, true)), pAction);
  EXPECT_EQ(pAction->GetAction().strName, VCM::CString(L"Resolve"));
  EXPECT_TRUE(pAction->GetFlag());

  VDB::TMIMERecord text;
  text.Type = L"text/plain";
  text.Description = L"Text";
  CMIMENode* pMIME = static_cast<CMIMENode*>(tFactory.GetMIMENode(text));
  text.Description = L"Plain text";
  EXPECT_EQ(static_cast<CMIMENode*>(tFactory.GetMIMENode(text)), pMIME);
  EXPECT_EQ(pMIME->GetMIMERecord().Description, VCM::CString(L"Plain text"));
}

TEST(ConnectionNodeFactory, BeforeTheConnectionNodeOnlyTheOtherKeyedGettersMakeNodes)
{
  CConnectionNodeFactory tFactory(nullptr);
  EXPECT_EQ(static_cast<CConnectionNode*>(tFactory.GetConnectionNode()), nullptr);
  EXPECT_EQ(tFactory.GetConnection(), nullptr);
  EXPECT_EQ(static_cast<CUserNode*>(tFactory.GetUserNode(Named<VRO::TUser>(1, L"ann"))), nullptr);
  EXPECT_EQ(static_cast<CGroupNode*>(tFactory.GetGroupNode(Named<VRO::TGroup>(1, L"dev"))), nullptr);
  EXPECT_EQ(static_cast<CEventNode*>(tFactory.GetEventNode(Named<VRO::TEvent>(1, L"e"))), nullptr);
  VRO::TPolicySet policy = Named<VRO::TPolicySet>(1, L"p");
  CPolicySetNode* pPolicy = static_cast<CPolicySetNode*>(tFactory.GetPolicySetNode(policy));
  ASSERT_NE(pPolicy, nullptr) << "made in any case";
  EXPECT_EQ(static_cast<CPolicySetNode*>(tFactory.GetPolicySetNode(policy)), pPolicy) << "and cached";

  VRM::CConnectionProxy proxy(Registration(), false);
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> view = View(&proxy, 3);
  EXPECT_EQ(static_cast<CReposNode*>(tFactory.GetReposNode(view.GetObject())), nullptr);
  EXPECT_EQ(tFactory.GetReposFactories().GetCount(), 0);

  tFactory.GetConnectionNode(Registration());
  EXPECT_NE(static_cast<CUserNode*>(tFactory.GetUserNode(Named<VRO::TUser>(1, L"ann"))), nullptr);
  CReposNode* pRepos = static_cast<CReposNode*>(tFactory.GetReposNode(view.GetObject()));
  ASSERT_NE(pRepos, nullptr);
  EXPECT_EQ(pRepos->GetName(), VCM::CString(L"repos"));
  EXPECT_EQ(pRepos->GetTreeImage(false), static_cast<EImageId>(4));

  // A different view object with the same ID 3 leads to the same node; its factory then points at
  // the newer view.
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> again = View(&proxy, 3);
  EXPECT_EQ(static_cast<CReposNode*>(tFactory.GetReposNode(again.GetObject())), pRepos);
  EXPECT_EQ(pRepos->GetFactory()->GetReposView(), again.GetObject()) << "the factory takes the second view";

  // It has this factory as parent but was never entered in the cache, so removal has to look for
  // the object itself.
  CReposNodeFactory tStranger(&tFactory, nullptr);
  tFactory.RemoveReposFactory(&tStranger);
  EXPECT_EQ(tFactory.GetReposFactories().GetCount(), 1) << "not cached: nothing changes";
  CReposNodeFactory* pReposFactory = pRepos->GetFactory();
  tFactory.RemoveReposFactory(pReposFactory);
  EXPECT_EQ(tFactory.GetReposFactories().GetCount(), 0);
}

// A removed repository's factory stays while nodes may still point at it,
// and goes with the connection factory, once, before the connection node.
TEST(ConnectionNodeFactory, ARemovedRepositoryFactoryGoesWithTheConnectionFactory)
{
  // Outside the inner block, so the expectations after it can read what the factory's destructor
  // deleted.
  CDestructionLog tLog;
  {
    CConnectionNodeFactory tFactory(nullptr);
    CConnectionNode* pServer = static_cast<CConnectionNode*>(tFactory.GetConnectionNode(Registration()));
    VRW::TObjectInvokeRef<VRO::CReposViewProxy> removed = View(pServer->GetConnection(), 3);
    VRW::TObjectInvokeRef<VRO::CReposViewProxy> kept = View(pServer->GetConnection(), 9);
    CReposNode* pRemoved = static_cast<CReposNode*>(tFactory.GetReposNode(removed.GetObject()));
    ASSERT_NE(pRemoved, nullptr);
    ASSERT_NE(static_cast<CReposNode*>(tFactory.GetReposNode(kept.GetObject())), nullptr);
    CReposNodeFactory* pRemovedFactory = pRemoved->GetFactory();
    tFactory.RemoveReposFactory(pRemovedFactory);
    // Removing it again must change nothing; a factory set aside twice would be deleted twice at
    // the end.
    tFactory.RemoveReposFactory(pRemovedFactory);
    EXPECT_EQ(tFactory.GetReposFactories().GetCount(), 1);
    EXPECT_TRUE(tLog.aTypes.empty()) << "nodes may still point at it";
    EXPECT_EQ(pRemoved->GetFactory(), pRemovedFactory);
    EXPECT_EQ(pRemoved->GetName(), VCM::CString(L"repos")) << "its node still reads";

    // ID 3 is no longer in the cache, so a second factory and node are made for it beside the pair
    // set aside.
    CReposNode* pAgain = static_cast<CReposNode*>(tFactory.GetReposNode(removed.GetObject()));
    ASSERT_NE(pAgain, nullptr);
    EXPECT_NE(pAgain->GetFactory(), pRemovedFactory) << "the repository asked for again gets a factory of its own";
  }
  // Three repository nodes: ID 3 as first made, ID 9, and ID 3 made anew. A second deletion of any
  // would add an entry.
  const std::vector<int> aExpected = {NODE_TYPE_REPOSITORY, NODE_TYPE_REPOSITORY, NODE_TYPE_REPOSITORY,
                                      NODE_TYPE_CONNECTION};
  EXPECT_EQ(tLog.aTypes, aExpected) << "the kept, the new and the removed repositories' nodes once each, then the server";
}

TEST(ConnectionNodeFactory, RemoveNodeKeepsTheConnectionNodeAndForgetsTheRest)
{
  CDestructionLog tLog;
  CConnectionNodeFactory tFactory(nullptr);
  CConnectionNode* pServer = static_cast<CConnectionNode*>(tFactory.GetConnectionNode(Registration()));
  // For the connection node RemoveNode does nothing, as the empty log and the unchanged slot show.
  tFactory.RemoveNode(pServer);
  EXPECT_TRUE(tLog.aTypes.empty());
  EXPECT_EQ(static_cast<CConnectionNode*>(tFactory.GetConnectionNode()), pServer) << "kept alive and in its slot";

  CGroupNode* pGroup = static_cast<CGroupNode*>(tFactory.GetGroupNode(Named<VRO::TGroup>(2, L"dev")));
  tFactory.RemoveNode(pGroup);
  // Pointers aren't compared here, as a new node may get the address of the deleted one.
  EXPECT_NE(static_cast<CGroupNode*>(tFactory.GetGroupNode(Named<VRO::TGroup>(2, L"dev"))), nullptr);
  // Shares ID 2 with the cached group, so removal by ID alone would drop the wrong node.
  // RemoveNode deletes what it is given, hence the allocation with new and no delete here.
  CGroupNode* pStray = new CGroupNode(&tFactory, Named<VRO::TGroup>(2, L"stray"));
  tFactory.RemoveNode(pStray);
  EXPECT_EQ(tLog.aTypes, (std::vector<int>{NODE_TYPE_GROUP, NODE_TYPE_GROUP})) << "an uncached group is deleted too";
  CGroupNode* pCached = static_cast<CGroupNode*>(tFactory.GetGroupNode(Named<VRO::TGroup>(2, L"dev")));
  EXPECT_EQ(pCached->GetGroup().strName, VCM::CString(L"dev")) << "and the cached one stays";

  CUsersNode* pUsers = static_cast<CUsersNode*>(tFactory.GetUsersNode());
  // The node ID is kept instead of the pointer: the node is deleted next and its address could be
  // used again.
  const uint32_t nUsers = pUsers->GetNodeID();
  tFactory.RemoveNode(pUsers);
  EXPECT_NE(tFactory.GetUsersNode()->GetNodeID(), nUsers) << "the slot was cleared";

  CScriptNode* pScript = static_cast<CScriptNode*>(tFactory.GetScriptNode(7, L"build"));
  tFactory.RemoveNode(pScript);
  // A script still cached would have kept the name build, so deploy proves a new node.
  EXPECT_EQ(tFactory.GetScriptNode(7, L"deploy")->GetName(), VCM::CString(L"deploy"));

  tLog.aTypes.clear();
  // None of these tests gets a stream node from this factory, yet a node of such a type is deleted
  // as well.
  tFactory.RemoveNode(new CTypedNode(NODE_TYPE_STREAM, &tFactory));
  EXPECT_EQ(tLog.aTypes, std::vector<int>{NODE_TYPE_STREAM});
}

// A proxy whose online connection answers the filter texts and counts how
// often it is asked.
class CFilterConnection : public TEST::CFakeConnection
{
public:
  VCM::CString GetMyIssuesFilter(bool bGroups) override
  {
    // Counted before the answer is looked at, so requests that give an empty text count too.
    ++nAsked;
    return strAnswer.empty() ? VCM::CString() : strAnswer + (bGroups ? L" groups" : L" own");
  }
  int nAsked = 0;
  VCM::CString strAnswer = L"filter";
};

class CFilterProxy : public VRM::CConnectionProxy
{
public:
  CFilterProxy() : VRM::CConnectionProxy(Registration(), false) {}
  // Returns the member as it stands: empty until a test fills it, which plays a proxy without an
  // online connection.
  VRW::TObjectInvokeRef<VRM::CConnection> GetConnectionOnline() override { return connection; }
  VRW::TObjectInvokeRef<VRM::CConnection> connection;
};

// Overriding GetConnection() lets the test supply the proxy without making a connection node.
// pProxy does not own it; the test's own reference has to keep it alive.
class CFilterFactory : public CConnectionNodeFactory
{
public:
  CFilterFactory() : CConnectionNodeFactory(nullptr) {}
  VRM::CConnectionProxy* GetConnection() const override { return pProxy; }
  VRM::CConnectionProxy* pProxy = nullptr;
};

TEST(ConnectionNodeFactory, TheFilterTextsAreCachedApartAndRefreshForgetsBoth)
{
  CFilterFactory tFactory;
  EXPECT_TRUE(tFactory.GetMyIssuesFilter(false).empty()) << "no proxy";
  VRW::TObjectInvokeRef<CFilterProxy> proxy(new CFilterProxy);
  tFactory.pProxy = proxy.GetObject();
  EXPECT_TRUE(tFactory.GetMyIssuesFilter(false).empty()) << "no online connection";
  // Kept as a raw pointer to read the counter; the reference stored in the proxy holds the object.
  CFilterConnection* pConnection = new CFilterConnection;
  proxy->connection = VRW::TObjectInvokeRef<VRM::CConnection>(pConnection);

  EXPECT_EQ(tFactory.GetMyIssuesFilter(false), VCM::CString(L"filter own"));
  EXPECT_EQ(tFactory.GetMyIssuesFilter(true), VCM::CString(L"filter groups"));
  EXPECT_EQ(tFactory.GetMyIssuesFilter(false), VCM::CString(L"filter own"));
  EXPECT_EQ(pConnection->nAsked, 2) << "each flag fetched once";

  pConnection->strAnswer = L"changed";
  // Refresh only forgets: the new texts are fetched by the two calls after it, which take the
  // count from 2 to 4.
  tFactory.Refresh();
  EXPECT_EQ(tFactory.GetMyIssuesFilter(true), VCM::CString(L"changed groups"));
  EXPECT_EQ(tFactory.GetMyIssuesFilter(false), VCM::CString(L"changed own"));
  EXPECT_EQ(pConnection->nAsked, 4);

  pConnection->strAnswer = VCM::CString();
  tFactory.Refresh();
  // An empty text can't be told from one not fetched yet, so both calls reach the connection: 4
  // becomes 6.
  EXPECT_TRUE(tFactory.GetMyIssuesFilter(false).empty());
  EXPECT_TRUE(tFactory.GetMyIssuesFilter(false).empty());
  EXPECT_EQ(pConnection->nAsked, 6) << "an empty answer is asked again";
  // Ends the proxy's hold on the connection, so the counter must be read before this.
  proxy->connection = VRW::TObjectInvokeRef<VRM::CConnection>();
}

TEST(ConnectionNodeFactory, TeardownDeletesEachNodeOnceInOrderAndTheConnectionNodeLast)
{
  CDestructionLog tLog;
  {
    CConnectionNodeFactory tFactory(nullptr);
    CConnectionNode* pServer = static_cast<CConnectionNode*>(tFactory.GetConnectionNode(Registration()));
    // Made in another order than the one they go in.
    tFactory.GetConnectingNode();
    tFactory.GetMIMEAdminNode();
    tFactory.GetIssueAdminNode();
    tFactory.GetPluginsNode();
    tFactory.GetScriptsNode();
    tFactory.GetPolicySetsNode();
    tFactory.GetEventLogNode();
    tFactory.GetUsersAndGroupsNode();
    tFactory.GetGroupsNode();
    tFactory.GetUsersNode();
    VDB::TMIMERecord text;
    text.Type = L"text/plain";
    tFactory.GetMIMENode(text);
    VRO::TIssueAction action;
    action.nId = 1;
    tFactory.GetIssueAdminActionNode(action, false);
    VRO::TIssueState state;
    state.nId = 1;
    tFactory.GetIssueAdminStateNode(state);
    VRO::TIssueField field;
    field.nID = 1;
    tFactory.GetIssueAdminFieldNode(field);
    const VRO::TIssueType type = IssueType(1, L"Bug");
    tFactory.GetIssueAdminFormEditorNode(type);
    tFactory.GetIssueAdminSTMNode(type);
    tFactory.GetIssueAdminActionsNode(type);
    tFactory.GetIssueAdminStatesNode(type);
    tFactory.GetIssueAdminFieldsNode(type);
    tFactory.GetIssueAdminTypeNode(type);
    VRO::TPluginDetails plugin = Named<VRO::TPluginDetails>(1, L"p");
    tFactory.GetPluginNode(plugin);
    tFactory.GetScriptNode(1, L"s");
    tFactory.GetPolicySetNode(Named<VRO::TPolicySet>(1, L"p"));
    tFactory.GetEventNode(Named<VRO::TEvent>(1, L"e"));
    // Group 2 is made before group 1 and repository 9 before 3, but the log holds types only and
    // doesn't show the order within a type.
    tFactory.GetGroupNode(Named<VRO::TGroup>(2, L"g2"));
    tFactory.GetGroupNode(Named<VRO::TGroup>(1, L"g1"));
    tFactory.GetUserNode(Named<VRO::TUser>(1, L"u"));
    VRW::TObjectInvokeRef<VRO::CReposViewProxy> second = View(pServer->GetConnection(), 9);
    VRW::TObjectInvokeRef<VRO::CReposViewProxy> first = View(pServer->GetConnection(), 3);
    tFactory.GetReposNode(second.GetObject());
    tFactory.GetReposNode(first.GetObject());
  }
  // Thirty entries for the thirty nodes made above. Nodes found by a key go first, led by the
  // repositories, then those the factory holds one of, and the connection node ends the list. A
  // node deleted twice or left over changes the length, and a changed order fails too, so a new
  // kind of node made above needs its place here.
  const std::vector<int> aExpected = {
    NODE_TYPE_REPOSITORY,        NODE_TYPE_REPOSITORY,          NODE_TYPE_USER,
    NODE_TYPE_GROUP,             NODE_TYPE_GROUP,               NODE_TYPE_EVENT,
    NODE_TYPE_POLICY_SET,        NODE_TYPE_SCRIPT,              NODE_TYPE_PLUGIN,
    NODE_TYPE_ISSUE_ADMIN_TYPE,  NODE_TYPE_ISSUE_ADMIN_FIELDS,  NODE_TYPE_ISSUE_ADMIN_STATES,
    NODE_TYPE_ISSUE_ADMIN_ACTIONS, NODE_TYPE_ISSUE_ADMIN_STM,   NODE_TYPE_ISSUE_ADMIN_FORM_EDITOR,
    NODE_TYPE_ISSUE_ADMIN_FIELD, NODE_TYPE_ISSUE_ADMIN_STATE,   NODE_TYPE_ISSUE_ADMIN_ACTION,
    NODE_TYPE_MIME,              NODE_TYPE_USERS,               NODE_TYPE_GROUPS,
    NODE_TYPE_USERS_AND_GROUPS,  NODE_TYPE_EVENT_LOG,           NODE_TYPE_POLICY_SETS,
    NODE_TYPE_SCRIPTS,           NODE_TYPE_PLUGINS,             NODE_TYPE_ISSUE_ADMIN,
    NODE_TYPE_MIME_ADMIN,        NODE_TYPE_CONNECTING,          NODE_TYPE_CONNECTION};
  EXPECT_EQ(tLog.aTypes, aExpected);
}

} // namespace
} // namespace KOLVEX
