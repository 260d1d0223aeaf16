// The server-wide requests on the connection object: repositories, database
// maintenance, plug-ins, custom actions and notifications.

#include "VRMConnectionImpl.h"

#include "VRMIConnectionProxyBase.h"
#include "VRMListener.h"
#include "VROReposView.h"

namespace KOLVEX {
namespace VRM {

namespace {

// These values go out as the method code of MethodCall and AsyncMethodCall, so each has to match
// the number the server knows. A renumbered entry would compile and ask the server for a different
// request.
enum TAdminMethod : uint16_t
{
  METHOD_CREATE_REPOS_VIEW = 4,
  METHOD_ADD_REPOSITORY = 5,
  METHOD_DELETE_REPOSITORY = 6,
  METHOD_TRUNCATE_LOG = 13,
  METHOD_BEGIN_BACKUP = 14,
  METHOD_END_BACKUP = 15,
  METHOD_MAKE_SNAPSHOTS = 18,
  METHOD_PERFORM_CUSTOM_ACTION = 32,
  METHOD_SET_PLUGIN_REQUEST = 40,
  METHOD_WRITE_DB_STATS = 41,
  METHOD_CLEAR_DB_STATS = 42
};

// Goes out through SendMsg instead of MethodCall, so it is a message code and not one of the
// method codes above.
const uint16_t MSG_CUSTOM_ACTION_REPLY = 35;
const unsigned char STATUS_OK = 0;
// DeleteRepository tells this status apart to choose its warning; the other requests hand it to
// their caller like any nonzero status.
const unsigned char STATUS_DENIED = 4;
// What a request answers when the server's reply carries no status.
const unsigned char STATUS_FAILED = 1;

// Everyone: the user id of the one row of the short form of AddRepository.
const unsigned int N_EVERYONE_USER_ID = 0;

// Takes one byte off the reply and leaves the read position behind it, so a caller can go on with
// the fields that follow the status.
unsigned char ReadStatus(VCM::CBuffer& reply)
{
  // Tested before reading, so that an empty reply becomes an ordinary failure status instead of a
  // decode error.
  if (reply.GetUnreadSize() < 1)
    return STATUS_FAILED;
  uint8_t nStatus = STATUS_FAILED;
  reply.Get(nStatus);
  return nStatus;
}

// The count comes from the user list; the permission list's own index check
// stops a shorter one before anything is sent.
void AddAccessTable(VCM::CBuffer& payload, const VCM::CArray<unsigned int>& aUsers,
                    const VCM::CArray<unsigned int>& aPermissions)
{
  // The count precedes the rows as a 32-bit number. Users {0, 7} with permissions {p, q} are sent
  // as 2, 0, p, 7, q.
  payload.Add(static_cast<uint32_t>(aUsers.GetCount()));
  for (int i = 0; i < aUsers.GetCount(); ++i)
  {
    payload.Add(static_cast<uint32_t>(aUsers[i]));
    payload.Add(static_cast<uint32_t>(aPermissions[i]));
  }
}

} // namespace

// --- database maintenance and plug-ins ---------------------------------------------------

unsigned char CConnectionImpl::CallWithoutArguments(uint16_t nMethod, bool bNoTimeout)
{
  VCM::CBuffer payload;
  VCM::CBuffer reply = MethodCall(nMethod, payload, bNoTimeout);
  return ReadStatus(reply);
}

unsigned char CConnectionImpl::TruncateLog()
{
  return CallWithoutArguments(METHOD_TRUNCATE_LOG, false);
}

// Nothing is stored here about a backup being open, so the caller has to pair this with EndBackup,
// also when its own work in between fails.
unsigned char CConnectionImpl::BeginBackup()
{
  return CallWithoutArguments(METHOD_BEGIN_BACKUP, false);
}

unsigned char CConnectionImpl::EndBackup()
{
  return CallWithoutArguments(METHOD_END_BACKUP, false);
}

// Snapshots and statistics may take the server longer than any time-out.
unsigned char CConnectionImpl::MakeSnapshots()
{
  return CallWithoutArguments(METHOD_MAKE_SNAPSHOTS, true);
}

unsigned char CConnectionImpl::WriteDBStats()
{
  return CallWithoutArguments(METHOD_WRITE_DB_STATS, true);
}

unsigned char CConnectionImpl::ClearDBStats()
{
  return CallWithoutArguments(METHOD_CLEAR_DB_STATS, true);
}

unsigned char CConnectionImpl::SetPluginRequest(unsigned int nPluginID, TKVXPluginRequest request)
{
  VCM::CBuffer payload;
  // The widths are part of the request: a 32-bit plug-in ID, then the request narrowed to 16 bits.
  payload.Add(static_cast<uint32_t>(nPluginID));
  payload.Add(static_cast<uint16_t>(request));
  VCM::CBuffer reply = MethodCall(METHOD_SET_PLUGIN_REQUEST, payload, false);
  return ReadStatus(reply);
}

// --- repositories ---------------------------------------------------------------------------

unsigned char CConnectionImpl::AddRepository(const VCM::CString& strName, const VCM::CString& strInitialProjectName,
                                             bool bFirst, bool bSecond, bool bThird,
                                             const VCM::CString& strIssueRefFormat,
                                             const VCM::CArray<unsigned int>& aUsers1,
                                             const VCM::CArray<unsigned int>& aPermissions1,
                                             const VCM::CArray<unsigned int>& aUsers2,
                                             const VCM::CArray<unsigned int>& aPermissions2)
{
  // The fields carry no names, so their order is the format: both names, three flags of one byte
  // each, the issue format, then the two tables.
  VCM::CBuffer payload;
  payload.Add(strName);
  payload.Add(strInitialProjectName);
  payload.Add(static_cast<uint8_t>(bFirst ? 1 : 0));
  payload.Add(static_cast<uint8_t>(bSecond ? 1 : 0));
  payload.Add(static_cast<uint8_t>(bThird ? 1 : 0));
  payload.Add(strIssueRefFormat);
  // Each table brings its own count, which marks where the first ends and the second begins, even
  // when one is empty.
  AddAccessTable(payload, aUsers1, aPermissions1);
  AddAccessTable(payload, aUsers2, aPermissions2);
  VCM::CBuffer reply = MethodCall(METHOD_ADD_REPOSITORY, payload, false);
  return ReadStatus(reply);
}

unsigned char CConnectionImpl::AddRepository(const VCM::CString& strName, const VCM::CString& strInitialProjectName)
{
  VCM::CString strFormat;
  // A repository named Main gets the format "Main/$n"; the $n is no printf conversion and stays in
  // the text as it is.
  strFormat.DoFormatUnicode(L"%s/$n", strName.wc_str());
  VCM::CArray<unsigned int> aUsers(0);
  VCM::CArray<unsigned int> aPermissions(0);
  aUsers.Add(N_EVERYONE_USER_ID);
  // All bits set includes the group bit 0x1, but EntryApplies accepts ID 0 before it looks at that
  // bit, so the row still means everyone and not a group.
  aPermissions.Add(0xFFFFFFFFu);
  return AddRepository(strName, strInitialProjectName, true, true, true, strFormat, aUsers, aPermissions, aUsers,
                       aPermissions);
}

unsigned char CConnectionImpl::DeleteRepository(unsigned int nReposID, const VCM::CString& strName)
{
  VCM::CBuffer payload;
  payload.Add(static_cast<uint32_t>(nReposID));
  payload.Add(strName);
  VCM::CBuffer reply = MethodCall(METHOD_DELETE_REPOSITORY, payload, false);
  unsigned char nStatus = ReadStatus(reply);
  // Without a proxy there is nowhere to show the outcome, but the caller still gets the status.
  if (m_pProxy == nullptr)
    return nStatus;
  if (nStatus == STATUS_OK)
    m_pProxy->DoDisplayInfoMsg(L"Repository '%s' has been deleted", strName.wc_str());
  else if (nStatus == STATUS_DENIED)
    m_pProxy->DoDisplayWarningMsg(L"Failed to delete repository '%s'.  You must enable the 'Repos Admin' policy.",
                                  strName.wc_str());
  else
    m_pProxy->DoDisplayWarningMsg(L"Failed to delete repository '%s'.  Please consult the event log for more details.",
                                  strName.wc_str());
  return nStatus;
}

// --- repository views -------------------------------------------------------------------------

namespace {

// Shared by the waiting and the asynchronous request, so both send the same fields and
// CompleteAsyncCreateReposView can read either reply.
void AddReposViewRequest(VCM::CBuffer& payload, unsigned int nReposID, const VCM::CString& strName)
{
  payload.Add(static_cast<uint32_t>(nReposID));
  payload.Add(strName);
}

} // namespace

// pView is written on success alone; after false it still holds whatever the caller had in it.
bool CConnectionImpl::CreateReposViewOnline(unsigned int nReposID, const VCM::CString& strName,
                                            VRO::CReposView*& pView)
{
  VCM::CBuffer payload;
  AddReposViewRequest(payload, nReposID, strName);
  VCM::CBuffer reply = MethodCall(METHOD_CREATE_REPOS_VIEW, payload, false);
  VRO::CReposView* pFound = CompleteAsyncCreateReposView(reply);
  if (pFound == nullptr)
    return false;
  pView = pFound;
  return true;
}

uint32_t CConnectionImpl::BeginAsyncCreateReposView(unsigned int nReposID, const VCM::CString& strName)
{
  VCM::CBuffer payload;
  AddReposViewRequest(payload, nReposID, strName);
  // The qualifier is needed: this class declares an AsyncMethodCall with three parameters, which
  // hides the two-parameter one of CMsgTarget. The returned ID is what AsyncMethodCallFinished and
  // GetAsyncMethodCallResult ask for; the reply then goes to CompleteAsyncCreateReposView.
  return CMsgTarget::AsyncMethodCall(METHOD_CREATE_REPOS_VIEW, payload);
}

VRO::CReposView* CConnectionImpl::CompleteAsyncCreateReposView(VCM::CBuffer& reply)
{
  // The order matters: ReadStatus takes its byte first, so the size test counts what is left for
  // the 16-bit handle. A status of 0 followed by two bytes passes; a lone 0 gives null.
  if (ReadStatus(reply) != STATUS_OK || reply.GetUnreadSize() < 2)
    return nullptr;
  uint16_t nHandle = 0;
  reply.Get(nHandle);
  if (m_pProxy == nullptr)
    return nullptr;
  // The handle is looked up on the proxy's online connection, and the reference holds that
  // connection during the lookup.
  VRW::TObjectInvokeRef<CConnection> online = m_pProxy->GetConnectionOnline();
  if (!online.IsOk())
    return nullptr;
  VRW::TObjectInvokeRef<CMsgTarget> object = online->ObjectFromHandle(nHandle);
  // A handle of another class must not be handed out as a view; the
  // toolkit's cast would first convert the pointer to a view unchecked.
  return dynamic_cast<VRO::CReposView*>(object.GetObject());
}

// --- custom actions and notifications ---------------------------------------------------------

unsigned char CConnectionImpl::PerformCustomAction(unsigned int nActionID, unsigned int nReposID,
                                                   unsigned int nStreamID, unsigned int nChangeID,
                                                   CListener* pListener)
{
  // Returns before the listener is stored, so on an older server pListener is not called and a
  // listener already waiting keeps its place.
  if (m_pProxy == nullptr || !m_pProxy->IsServerVersionAtLeast(2006, 2, true))
    return STATUS_FAILED;
  // Stored before the request, because MethodCall can dispatch incoming messages while it waits
  // and the action's result may be among them. There is one slot: a second action replaces the
  // listener of the first.
  m_pListener = pListener;
  VCM::CBuffer payload;
  payload.Add(static_cast<uint32_t>(nActionID));
  payload.Add(static_cast<uint32_t>(nReposID));
  payload.Add(static_cast<uint32_t>(nStreamID));
  // Servers before 2016.1 get three IDs, and nChangeID is dropped without notice.
  if (m_pProxy->IsServerVersionAtLeast(2016, 1, true))
    payload.Add(static_cast<uint32_t>(nChangeID));
  VCM::CBuffer reply = MethodCall(METHOD_PERFORM_CUSTOM_ACTION, payload, false);
  return ReadStatus(reply);
}

void CConnectionImpl::CustomActionReply(const VCM::CString& strText, unsigned short nActionID, bool bFirst,
                                        bool bSecond)
{
  // Not the mirror of what OnGetCustomActionReply reads: the second field is a 16-bit number here
  // and a string there.
  VCM::CBuffer msg;
  msg.Add(strText);
  msg.Add(static_cast<uint16_t>(nActionID));
  msg.Add(bFirst);
  msg.Add(bSecond);
  SendMsg(MSG_CUSTOM_ACTION_REPLY, msg);
}

void CConnectionImpl::OnGetCustomActionReply(VCM::CBuffer& msg)
{
  VCM::CString strText;
  VCM::CString strAction;
  bool bHandled = false;
  bool bSuccess = false;
  msg.Get(strText);
  msg.Get(strAction);
  msg.Get(bHandled);
  msg.Get(bSuccess);
  // Replaces the server's text, so the warning below and the listener both get this sentence.
  if (!bHandled)
    strText.DoFormatUnicode(L"Custom Action '%s' was not handled", strAction.wc_str());
  if (m_pProxy != nullptr)
  {
    // The text is passed as an argument and not as the format, so a percent sign in it is shown
    // literally.
    if (!bHandled)
      m_pProxy->DoDisplayWarningMsg(L"%s", strText.wc_str());
    else
    {
      if (bSuccess)
        m_pProxy->DoDisplayInfoMsg(L"Custom Action '%s' completed successfully", strAction.wc_str());
      else
        m_pProxy->DoDisplayWarningMsg(L"Custom Action '%s' failed", strAction.wc_str());
      // Comes on top of the outcome message, so a handled action with a text shows two messages.
      if (!strText.empty())
        m_pProxy->DoDisplayInfoMsg(L"Custom Action returned this message - '%s'", strText.wc_str());
    }
  }
  // Cleared before the call: the listener may start the next action.
  CListener* pListener = m_pListener;
  m_pListener = nullptr;
  // Null when the action was started without a listener or OnCloseListener has cleared it since;
  // the messages above are shown either way.
  if (pListener != nullptr)
    pListener->OnComplete(strText, bHandled, bSuccess);
}

} // namespace VRM
} // namespace KOLVEX
