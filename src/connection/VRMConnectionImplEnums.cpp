// The server lists the connection hands out: asked for by method call,
// kept as counted references of the class each getter promises, and
// forgotten when the server releases or replaces their handle. Also the
// user's local issue types and the my-issues filter.

#include "VRMConnectionImpl.h"

#include "VCEExpressionCondition.h"
#include "VCEExpressionDBField.h"
#include "VCEExpressionInteger.h"
#include "VCMDebugTrace.h"
#include "VRMIConnectionProxyBase.h"
#include "VROCustomActionEnum.h"
#include "VROEventEnum.h"
#include "VROIssueActionEnum.h"
#include "VROIssueFieldEnum.h"
#include "VROIssueFormCtrlEnum.h"
#include "VROIssueFormEnum.h"
#include "VROIssueStateEnum.h"
#include "VROIssueTemplateEnum.h"
#include "VROIssueTypeEnum.h"
#include "VROMIMEEnum.h"
#include "VROOptionsConfig.h"
#include "VROPluginEnum.h"
#include "VROPolicySetEnum.h"
#include "VROScriptEnum.h"
#include "VROUserIssueTypeEnum.h"

#include <memory>

namespace KOLVEX {
namespace VRM {

namespace {

// One row describes how a cached list is fetched: the method to call, the server version that
// gates the call, and the class the returned object must have. GetCachedEnum reads the row and
// passes method and class on to RequestEnum.
struct TCachedEnumInfo
{
  uint16_t nMethod;
  // The oldest server that has the list; year 0: every server.
  int nYear;
  // Counts only together with a non-zero nYear; in a row of year 0 it is not looked at.
  int nRevision;
  // Checked against the object behind the returned handle before the slot is filled, so it must
  // match the class the slot's getter casts to.
  const wxClassInfo* pClass;
};

// In the order of CConnectionImpl::TCachedEnum.
const TCachedEnumInfo& CachedEnumInfo(int nSlot)
{
  // The slot number is the index, so a new list needs its row at the same position as its
  // enumerator, and nSlot must stay below the 13 rows. Example: {22, 2005, 4} means method 22 is
  // called only if the server passes the test for year 2005, revision 4.
  static const TCachedEnumInfo s_aInfo[] = {
    {1, 0, 0, wxCLASSINFO(VRO::CEventEnum)},
    {3, 0, 0, wxCLASSINFO(VRO::CPolicySetEnum)},
    {16, 0, 0, wxCLASSINFO(VRO::CScriptEnum)},
    {17, 0, 0, wxCLASSINFO(VRO::CConnectionEnum)},
    {22, 2005, 4, wxCLASSINFO(VRO::CIssueTypeEnum)},
    {23, 2005, 4, wxCLASSINFO(VRO::CIssueStateEnum)},
    {24, 2005, 4, wxCLASSINFO(VRO::CIssueActionEnum)},
    {25, 2005, 4, wxCLASSINFO(VRO::CIssueFormEnum)},
    {26, 2005, 4, wxCLASSINFO(VRO::CIssueFormCtrlEnum)},
    {27, 2005, 4, wxCLASSINFO(VRO::CIssueFieldEnum)},
    {28, 2005, 4, wxCLASSINFO(VRO::CIssueTemplateEnum)},
    {29, 2006, 2, wxCLASSINFO(VRO::CMIMEEnum)},
    {31, 2006, 2, wxCLASSINFO(VRO::CCustomActionEnum)},
  };
  return s_aInfo[nSlot];
}

// Kept out of the table because the plugin list has no slot; its request also goes out with no
// version test.
const uint16_t METHOD_GET_PLUGIN_ENUM = 39;
// The issue property that holds an issue's owner.
const uint32_t ISSUE_OWNER_FIELD = 0x40000;
const int32_t EXPRESSION_TYPE_INTEGER = 1;

const uint32_t TRACE_CONNECTION = 4;

VCM::CDebugTrace Trace(int nLine)
{
  return VCM::CDebugTrace(TRACE_CONNECTION, __FILE__, nLine);
}

// An empty slot gives a null cast and is skipped, so a reset never causes a list to be fetched.
template <class T>
void ResetEnum(CMsgTarget* pTarget)
{
  if (T* pEnum = dynamic_cast<T*>(pTarget))
    pEnum->Reset();
}

// owner = id
VCE::CExpression* OwnerIs(uint32_t nID)
{
  // The result is a bare pointer that the caller must take over; both uses in MakeMyIssuesFilter
  // put it into a unique_ptr at once.
  return new VCE::CExpressionCondition(nullptr, new VCE::CExpressionDBField(ISSUE_OWNER_FIELD, EXPRESSION_TYPE_INTEGER),
                                       VCE::CExpressionCondition::OPERATOR_EQUAL, new VCE::CExpressionInteger(nID));
}

} // namespace

// Sends no request: the slot is filled when the server announces the list by handle
// (RX_USER_ENUM). Null before that and after the handle is released or replaced. The pointer
// carries no reference, so a caller that lets messages be dispatched must hold its own.
VRO::CUserEnum* CConnectionImpl::GetUserEnum() const
{
  return dynamic_cast<VRO::CUserEnum*>(m_tUserEnum.GetObject());
}

VRO::CGroupEnum* CConnectionImpl::GetGroupEnum() const
{
  return dynamic_cast<VRO::CGroupEnum*>(m_tGroupEnum.GetObject());
}

// The version comes first: a list cached from before a downgrade of the
// server must not be handed out.
CMsgTarget* CConnectionImpl::GetCachedEnum(TCachedEnum nSlot)
{
  const TCachedEnumInfo& info = CachedEnumInfo(nSlot);
  // Without a proxy the version is unknown, so a gated list is refused even when its slot is
  // filled. Rows of year 0 skip this test.
  if (info.nYear != 0 && (m_pProxy == nullptr || !m_pProxy->IsServerVersionAtLeast(info.nYear, info.nRevision, true)))
    return nullptr;
  // What the handle map no longer holds when the reply is read (a release
  // dispatched before it) is not cached.
  if (!m_atCached[nSlot].IsOk())
    m_atCached[nSlot] = RequestEnum(info.nMethod, info.pClass);
  // Borrowed from the slot, which ForgetEnumerationsOf can empty during a later dispatch. A failed
  // request leaves the slot empty, so the next call asks again.
  return m_atCached[nSlot].GetObject();
}

// Calls the method, reads a status byte and a handle from the reply, and turns the handle into an
// object through the handle map. Every failure comes back as an empty reference, which callers see
// as null.
VRW::TObjectInvokeRef<CMsgTarget> CConnectionImpl::RequestEnum(uint16_t nMethod, const wxClassInfo* pClass)
{
  VCM::CBuffer payload;
  VCM::CBuffer reply = MethodCall(nMethod, payload, false);
  uint8_t nStatus = 1;
  uint16_t nHandle = 0;
  // One status byte and two handle bytes make 3; a shorter reply is dropped before anything is
  // read from it.
  if (reply.GetUnreadSize() < 3)
    return VRW::TObjectInvokeRef<CMsgTarget>();
  reply.Get(nStatus);
  reply.Get(nHandle);
  // Status 0 is the only success. The proxy is tested here because year 0 lists and the plugin
  // list arrive without an earlier test.
  if (nStatus != 0 || m_pProxy == nullptr)
    return VRW::TObjectInvokeRef<CMsgTarget>();
  VRW::TObjectInvokeRef<CConnection> online = m_pProxy->GetConnectionOnline();
  if (!online.IsOk())
    return VRW::TObjectInvokeRef<CMsgTarget>();
  VRW::TObjectInvokeRef<CMsgTarget> object = online->ObjectFromHandle(nHandle);
  // An object of the wrong class must not reach a slot: it would count as cached, and the getter's
  // cast would give null on each call instead of asking again.
  if (!object.IsOk() || !object->IsKindOf(pClass))
  {
    Trace(__LINE__).Trace(L"** Method %d gave handle %d, which is no %s\n", int(nMethod), int(nHandle),
                          pClass->GetClassName());
    return VRW::TObjectInvokeRef<CMsgTarget>();
  }
  return object;
}

VRO::CEventEnum* CConnectionImpl::GetEventEnum()
{
  return dynamic_cast<VRO::CEventEnum*>(GetCachedEnum(CACHED_EVENTS));
}

VRO::CPolicySetEnum* CConnectionImpl::GetPolicySetEnum()
{
  return dynamic_cast<VRO::CPolicySetEnum*>(GetCachedEnum(CACHED_POLICY_SETS));
}

VRO::CScriptEnum* CConnectionImpl::GetScriptEnum()
{
  return dynamic_cast<VRO::CScriptEnum*>(GetCachedEnum(CACHED_SCRIPTS));
}

// Hands out a counted reference, unlike the getters beside it, so the list outlives the clearing
// of its slot while the caller holds it.
VRW::TObjectInvokeRef<VRO::CConnectionEnum> CConnectionImpl::GetConnectionEnum()
{
  return VRW::TObjectInvokeRef<VRO::CConnectionEnum>(
    dynamic_cast<VRO::CConnectionEnum*>(GetCachedEnum(CACHED_CONNECTIONS)));
}

VRO::CIssueTypeEnum* CConnectionImpl::GetIssueTypeEnum()
{
  return dynamic_cast<VRO::CIssueTypeEnum*>(GetCachedEnum(CACHED_ISSUE_TYPES));
}

VRO::CIssueStateEnum* CConnectionImpl::GetIssueStateEnum()
{
  return dynamic_cast<VRO::CIssueStateEnum*>(GetCachedEnum(CACHED_ISSUE_STATES));
}

VRO::CIssueActionEnum* CConnectionImpl::GetIssueActionEnum()
{
  return dynamic_cast<VRO::CIssueActionEnum*>(GetCachedEnum(CACHED_ISSUE_ACTIONS));
}

VRO::CIssueFormEnum* CConnectionImpl::GetIssueFormEnum()
{
  return dynamic_cast<VRO::CIssueFormEnum*>(GetCachedEnum(CACHED_ISSUE_FORMS));
}

VRO::CIssueFormCtrlEnum* CConnectionImpl::GetIssueFormCtrlEnum()
{
  return dynamic_cast<VRO::CIssueFormCtrlEnum*>(GetCachedEnum(CACHED_ISSUE_FORM_CTRLS));
}

VRO::CIssueFieldEnum* CConnectionImpl::GetIssueFieldEnum()
{
  return dynamic_cast<VRO::CIssueFieldEnum*>(GetCachedEnum(CACHED_ISSUE_FIELDS));
}

VRO::CIssueTemplateEnum* CConnectionImpl::GetIssueTemplateEnum()
{
  return dynamic_cast<VRO::CIssueTemplateEnum*>(GetCachedEnum(CACHED_ISSUE_TEMPLATES));
}

VRO::CMIMEEnum* CConnectionImpl::GetMIMEEnum()
{
  return dynamic_cast<VRO::CMIMEEnum*>(GetCachedEnum(CACHED_MIME));
}

// All callers share the one cached object, so each call overwrites the details set by the call
// before.
VRO::CCustomActionEnum* CConnectionImpl::GetCustomActionEnum(unsigned int nFirst, unsigned int nSecond, bool bFlag)
{
  VRO::CCustomActionEnum* pActions = dynamic_cast<VRO::CCustomActionEnum*>(GetCachedEnum(CACHED_CUSTOM_ACTIONS));
  if (pActions != nullptr)
    pActions->SetDetails(bFlag, nFirst, nSecond);
  return pActions;
}

// Never cached: the handle map holds each one until the caller releases it.
VRO::CPluginEnum* CConnectionImpl::GetPluginEnum()
{
  VRW::TObjectInvokeRef<CMsgTarget> object = RequestEnum(METHOD_GET_PLUGIN_ENUM, wxCLASSINFO(VRO::CPluginEnum));
  return dynamic_cast<VRO::CPluginEnum*>(object.GetObject());
}

// Built on first use and kept only once Initialise succeeds; after a failure the object is freed,
// null is returned, and the next call tries again.
VRO::CUserIssueTypeEnum* CConnectionImpl::GetUserIssueTypeEnum()
{
  if (m_pUserIssueTypes == nullptr)
  {
    std::unique_ptr<VRO::CUserIssueTypeEnum> pTypes(new VRO::CUserIssueTypeEnum(this));
    if (pTypes->Initialise())
      m_pUserIssueTypes = std::move(pTypes);
  }
  return m_pUserIssueTypes.get();
}

// Scripts and the user's own issue types stay as they are.
void CConnectionImpl::Refresh()
{
  ResetEnum<VRO::CUserEnum>(m_tUserEnum.GetObject());
  ResetEnum<VRO::CGroupEnum>(m_tGroupEnum.GetObject());
  ResetEnum<VRO::CEventEnum>(m_atCached[CACHED_EVENTS].GetObject());
  ResetEnum<VRO::CPolicySetEnum>(m_atCached[CACHED_POLICY_SETS].GetObject());
  ResetEnum<VRO::CIssueTypeEnum>(m_atCached[CACHED_ISSUE_TYPES].GetObject());
  ResetEnum<VRO::CIssueStateEnum>(m_atCached[CACHED_ISSUE_STATES].GetObject());
  ResetEnum<VRO::CIssueActionEnum>(m_atCached[CACHED_ISSUE_ACTIONS].GetObject());
  ResetEnum<VRO::CIssueFormEnum>(m_atCached[CACHED_ISSUE_FORMS].GetObject());
  ResetEnum<VRO::CIssueFormCtrlEnum>(m_atCached[CACHED_ISSUE_FORM_CTRLS].GetObject());
  ResetEnum<VRO::CIssueFieldEnum>(m_atCached[CACHED_ISSUE_FIELDS].GetObject());
  ResetEnum<VRO::CIssueTemplateEnum>(m_atCached[CACHED_ISSUE_TEMPLATES].GetObject());
  ResetEnum<VRO::CMIMEEnum>(m_atCached[CACHED_MIME].GetObject());
  ResetEnum<VRO::CCustomActionEnum>(m_atCached[CACHED_CUSTOM_ACTIONS].GetObject());
  // The connection list is renewed through its own call, not through Reset.
  if (VRO::CConnectionEnum* pConnections =
        dynamic_cast<VRO::CConnectionEnum*>(m_atCached[CACHED_CONNECTIONS].GetObject()))
    pConnections->RefreshConnections();
}

// Makes the local table match the server's list by ID. With local 1 Bug, 2 Task, 3 Old and server
// 1 Bug, 2 Job, 4 New: 1 is left alone, 2 is renamed, 4 is added and 3 is deleted. False means no
// lists to compare or at least one failed change.
bool CConnectionImpl::UpdateUserIssueTypeTbl()
{
  VRW::TObjectInvokeRef<CConnection> online =
    m_pProxy != nullptr ? m_pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<CConnection>();
  if (!online.IsOk())
    return false;
  // GetIssueTypeEnum returns a borrowed pointer; this reference keeps the list alive through both
  // loops even if its slot is cleared meanwhile.
  VRW::TObjectInvokeRef<CMsgTarget> serverTypes(online->GetIssueTypeEnum());
  VRO::CIssueTypeEnum* pServerTypes = dynamic_cast<VRO::CIssueTypeEnum*>(serverTypes.GetObject());
  VRO::CUserIssueTypeEnum* pLocal = GetUserIssueTypeEnum();
  if (pServerTypes == nullptr || pLocal == nullptr)
    return false;
  // A copy of the local types, taken before any change so that the table is not altered while it
  // is being walked. Matched entries are removed below; what remains is unknown to the server.
  VCM::CArray<VRO::TUserIssueType> aLeft(0);
  VRO::TUserIssueType local;
  unsigned int nPosition = 0;
  for (bool bFound = pLocal->GetFirst(local, nPosition); bFound; bFound = pLocal->GetNext(local, nPosition))
    aLeft.Add(local);

  bool bAllDone = true;
  VRO::TIssueType serverType;
  for (bool bFound = pServerTypes->GetFirst(serverType, nPosition); bFound;
       bFound = pServerTypes->GetNext(serverType, nPosition))
  {
    VRO::TUserIssueType wanted;
    wanted.nID = serverType.nId;
    wanted.strName = serverType.strName;
    int nIndex = -1;
    for (int i = 0; i < aLeft.GetCount() && nIndex < 0; ++i)
    {
      if (aLeft[i].nID == serverType.nId)
        nIndex = i;
    }
    if (nIndex < 0)
    {
      // The call stands left of the && so that it still runs after an earlier failure; the other
      // way round, one failure would skip all later changes.
      bAllDone = pLocal->AddType(wanted) && bAllDone;
      continue;
    }
    if (aLeft[nIndex].strName != serverType.strName)
      bAllDone = pLocal->UpdateType(wanted) && bAllDone;
    // Also done when the name was already equal, or the last loop would delete a type the server
    // still has.
    aLeft.RemoveAt(nIndex, 1);
  }
  for (int i = 0; i < aLeft.GetCount(); ++i)
    bAllDone = pLocal->DeleteType(aLeft[i].nID) && bAllDone;
  return bAllDone;
}

VCM::CString CConnectionImpl::GetMyIssuesFilter(bool bIncludeGroups)
{
  std::unique_ptr<VCE::CExpression> pFilter = MakeMyIssuesFilter(bIncludeGroups);
  return pFilter != nullptr ? pFilter->GetText() : VCM::CString();
}

// Builds a chain of owner tests joined by OR. User 7 in groups 3 and 5 gives ((owner = 7 OR owner
// = 3) OR owner = 5). Null if the user list is not there or does not know the user, which
// GetMyIssuesFilter turns into an empty string.
std::unique_ptr<VCE::CExpression> CConnectionImpl::MakeMyIssuesFilter(bool bIncludeGroups)
{
  // Held while it is asked: the fetch pumps the connection, and a release
  // of its handle must not free it under us.
  VRW::TObjectInvokeRef<CMsgTarget> users = m_tUserEnum;
  VRO::CUserEnum* pUsers = dynamic_cast<VRO::CUserEnum*>(users.GetObject());
  VRO::TUser user;
  if (pUsers == nullptr || !pUsers->GetByID(m_nUserID, user))
    return nullptr;
  std::unique_ptr<VCE::CExpression> pFilter(OwnerIs(m_nUserID));
  // True forces the groups in; with false the user's option decides.
  if (bIncludeGroups || VRO::COptionsConfig().ShowGroupsInMyIssues())
  {
    for (int i = 0; i < user.aGroupIDs.GetCount(); ++i)
    {
      std::unique_ptr<VCE::CExpression> pGroup(OwnerIs(user.aGroupIDs[i]));
      // Both operands stay with their unique_ptrs until the condition exists, so a failed
      // allocation frees them and leaks nothing.
      std::unique_ptr<VCE::CExpression> pJoined(new VCE::CExpressionCondition(
        nullptr, pFilter.get(), VCE::CExpressionCondition::OPERATOR_OR, pGroup.get()));
      // The new condition owns both now.
      pFilter.release();
      pGroup.release();
      pFilter = std::move(pJoined);
    }
  }
  return pFilter;
}

} // namespace VRM
} // namespace KOLVEX
