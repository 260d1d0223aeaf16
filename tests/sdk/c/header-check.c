/* The public header as a C program sees it: every record's fields in their
 * order and widths, every enumeration's values, the limits and options, and
 * an export that writes no trace line of its own. Exits non-zero on the
 * first mismatch, naming it. */
#include "kolvex-sdk.h"

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Compares the header, as a C compiler lays it out, with tables of field offsets, constant values
   and sizes. main runs five checks in turn; each reports through Fail, which prints a name and
   raises one shared count, so a run goes on past a mismatch and the count decides the exit status
   at the end. A field or constant that is renamed or removed already stops the compile, which
   leaves moves and changes of value or width to the run. The last check needs KOLVEX_TRACE_FILE to
   name a file that is absent or empty at the start. */
typedef struct
{
  const char* pszName;
  size_t nOffset;
  size_t nSize;
} TField;

/* The null pointer stands only inside sizeof, which does not evaluate it, and offsetof is a
   constant, so an entry can initialise a static table. The strings join into one name:
   FIELD(TKVXUser, nId) gives "TKVXUser.nId". */
#define FIELD(record, field) {#record "." #field, offsetof(record, field), sizeof(((record*)0)->field)}
/* Works on the array itself, not on a pointer to it, which is why CheckOrder is handed its count. */
#define COUNT(array) (sizeof(array) / sizeof((array)[0]))

static int s_nFailures = 0;

/* Returns to the caller, which goes on with its next entry. The message goes to standard error,
   apart from the summary that main prints to standard output. */
static void Fail(const char* pszWhat, const char* pszName)
{
  fprintf(stderr, "header check: %s: %s\n", pszWhat, pszName);
  ++s_nFailures;
}

/* Offsets rise strictly in declaration order and the last field ends
 * inside the record. */
static void CheckOrder(const TField* pFields, size_t nCount, size_t nRecordSize)
{
  size_t i;
  /* Starts at 1 because each entry is compared with the one before it. A table of one entry skips
     the loop and gets only the end test. */
  for (i = 1; i < nCount; ++i)
  {
    /* Equal offsets fail as well, so two listed fields cannot start at the same place as members
       of a union would. Padding between fields passes; widths are compared in s_aWidths instead. */
    if (pFields[i].nOffset <= pFields[i - 1].nOffset)
      Fail("field out of order", pFields[i].pszName);
  }
  /* The table must have at least one entry, or nCount - 1 wraps round. Padding at the end is
     allowed: a last field of 4 bytes at offset 20 ends at 24 and fits a record of 24 bytes as well
     as one of 32. */
  if (pFields[nCount - 1].nOffset + pFields[nCount - 1].nSize > nRecordSize)
    Fail("field beyond its record", pFields[nCount - 1].pszName);
}
/* Here and in the tables that follow, the entries stand in the order in which the header declares
   the fields, because CheckOrder compares neighbours. A new field goes in at its declared place,
   not simply at the end. */
static const TField s_aChangeItemID[] = {
  FIELD(TKVXChangeItemID, nID)};
/* Six entries make five comparisons. If the header exchanged nDay and nHour, a program built
   against the old order would read one for the other; here nHour would then have the lower offset
   and be the field reported. */
static const TField s_aDateTime[] = {
  FIELD(TKVXDateTime, nYear),
  FIELD(TKVXDateTime, nMonth),
  FIELD(TKVXDateTime, nDay),
  FIELD(TKVXDateTime, nHour),
  FIELD(TKVXDateTime, nMinute),
  FIELD(TKVXDateTime, nSecond)};
static const TField s_aConnection[] = {
  FIELD(TKVXConnection, nID),
  FIELD(TKVXConnection, pszServer),
  FIELD(TKVXConnection, pszUsername),
  FIELD(TKVXConnection, nPortNo),
  FIELD(TKVXConnection, tAuthType),
  FIELD(TKVXConnection, bIsDefault)};
static const TField s_aRepository[] = {
  FIELD(TKVXRepository, nId),
  FIELD(TKVXRepository, tHandle),
  FIELD(TKVXRepository, pszReposName),
  FIELD(TKVXRepository, nPermissions)};
static const TField s_aWorkspace[] = {
  FIELD(TKVXWorkspace, nId),
  FIELD(TKVXWorkspace, tHandle),
  FIELD(TKVXWorkspace, pszPath),
  FIELD(TKVXWorkspace, nStreamID),
  FIELD(TKVXWorkspace, pszFriendlyName)};
static const TField s_aEvent[] = {
  FIELD(TKVXEvent, pszEventId),
  FIELD(TKVXEvent, tEventDate),
  FIELD(TKVXEvent, pszEventUser),
  FIELD(TKVXEvent, pszEventTitle),
  FIELD(TKVXEvent, pszEventType),
  FIELD(TKVXEvent, pszEventClient),
  FIELD(TKVXEvent, pszEventDescription),
  FIELD(TKVXEvent, pszEventRepos)};
/* The size recorded for anGroupId covers the whole array. Its 16 slots are checked in s_aWidths,
   because another slot count would move tUserType without disturbing the order. */
static const TField s_aUser[] = {
  FIELD(TKVXUser, nId),
  FIELD(TKVXUser, pszUserName),
  FIELD(TKVXUser, pszUserDesc),
  FIELD(TKVXUser, pszUserEmail),
  FIELD(TKVXUser, pszUserAuth),
  FIELD(TKVXUser, bPasswordAuth),
  FIELD(TKVXUser, pszUserCertCommonName),
  FIELD(TKVXUser, pszUserNTCredentials),
  FIELD(TKVXUser, bLocked),
  FIELD(TKVXUser, anGroupId),
  FIELD(TKVXUser, tUserType)};
static const TField s_aGroup[] = {
  FIELD(TKVXGroup, nId),
  FIELD(TKVXGroup, pszGroupName),
  FIELD(TKVXGroup, pszGroupDesc),
  FIELD(TKVXGroup, tUserType)};
static const TField s_aClientConnection[] = {
  FIELD(TKVXClientConnection, pszConnName),
  FIELD(TKVXClientConnection, pszConnClient),
  FIELD(TKVXClientConnection, pszConnIPAddress),
  FIELD(TKVXClientConnection, tConnDiscTime),
  FIELD(TKVXClientConnection, nConnCount)};
static const TField s_aIssueType[] = {
  FIELD(TKVXIssueType, nId),
  FIELD(TKVXIssueType, pszName),
  FIELD(TKVXIssueType, pszIssueRefFormat),
  FIELD(TKVXIssueType, nCreationAction),
  FIELD(TKVXIssueType, nDisplayField),
  FIELD(TKVXIssueType, nDefaultSubmissionAction)};
static const TField s_aIssueField[] = {
  FIELD(TKVXIssueField, nId),
  FIELD(TKVXIssueField, nType),
  FIELD(TKVXIssueField, pszName),
  FIELD(TKVXIssueField, pszLabel),
  FIELD(TKVXIssueField, pszDefault),
  FIELD(TKVXIssueField, tValueType),
  FIELD(TKVXIssueField, bMultiLine),
  FIELD(TKVXIssueField, nMaxChars),
  FIELD(TKVXIssueField, nMinValue),
  FIELD(TKVXIssueField, nMaxValue),
  FIELD(TKVXIssueField, pszValues)};
/* anValidActions comes last, so the end test adds the size of all its slots, not of one, to its
   offset. */
static const TField s_aIssueState[] = {
  FIELD(TKVXIssueState, nId),
  FIELD(TKVXIssueState, nType),
  FIELD(TKVXIssueState, pszName),
  FIELD(TKVXIssueState, pszLabel),
  FIELD(TKVXIssueState, tImage),
  FIELD(TKVXIssueState, bActive),
  FIELD(TKVXIssueState, bChangeAccept),
  FIELD(TKVXIssueState, nActivationActionId),
  FIELD(TKVXIssueState, anModifiableFields),
  FIELD(TKVXIssueState, anValidActions)};
/* The order test accepts any length for the four arrays, since the later fields would still follow
   them. Their 64 slots each are held by s_aWidths, so the layout rests on both tables together. */
static const TField s_aIssueAction[] = {
  FIELD(TKVXIssueAction, nId),
  FIELD(TKVXIssueAction, nType),
  FIELD(TKVXIssueAction, pszName),
  FIELD(TKVXIssueAction, pszLabel),
  FIELD(TKVXIssueAction, nEndState),
  FIELD(TKVXIssueAction, tEndUserType),
  FIELD(TKVXIssueAction, anValidEndUsers),
  FIELD(TKVXIssueAction, anValidOperators),
  FIELD(TKVXIssueAction, anMandatoryFields),
  FIELD(TKVXIssueAction, anNotifiedUsers),
  FIELD(TKVXIssueAction, bNeedsDescription),
  FIELD(TKVXIssueAction, bRejectChanges),
  FIELD(TKVXIssueAction, bRequiresChange),
  FIELD(TKVXIssueAction, bRequiresTime)};
static const TField s_aIssueView[] = {
  FIELD(TKVXIssueView, nId),
  FIELD(TKVXIssueView, nParentId),
  FIELD(TKVXIssueView, pszName),
  FIELD(TKVXIssueView, tViewType),
  FIELD(TKVXIssueView, anFilterTypes),
  FIELD(TKVXIssueView, nUserAccess)};
static const TField s_aIssue[] = {
  FIELD(TKVXIssue, nId),
  FIELD(TKVXIssue, pszRef),
  FIELD(TKVXIssue, nTypeId),
  FIELD(TKVXIssue, nStateId),
  FIELD(TKVXIssue, nUserId),
  FIELD(TKVXIssue, nReviewChangeId)};
/* nFieldValueId is two bytes wide by s_aWidths. The next field may follow at offset 2 or, after
   padding, at 4 or 8; all of these pass. */
static const TField s_aIssueValue[] = {
  FIELD(TKVXIssueValue, nFieldValueId),
  FIELD(TKVXIssueValue, pszFieldValue)};
static const TField s_aStream[] = {
  FIELD(TKVXStream, nId),
  FIELD(TKVXStream, nParentId),
  FIELD(TKVXStream, pszName),
  FIELD(TKVXStream, pszDescription),
  FIELD(TKVXStream, nRootFolderId),
  FIELD(TKVXStream, bIsFolder),
  FIELD(TKVXStream, nLastParentRefNo),
  FIELD(TKVXStream, nLockUserId),
  FIELD(TKVXStream, pszStreamPath)};
static const TField s_aStreamFolder[] = {
  FIELD(TKVXStreamFolder, nId),
  FIELD(TKVXStreamFolder, pszName)};
/* Field names are checked by the compile, so xxxnConflictRev has to be spelled as the header
   spells it. Its four bytes and the two of nState are held in s_aWidths. */
static const TField s_aStreamFile[] = {
  FIELD(TKVXStreamFile, nId),
  FIELD(TKVXStreamFile, pszName),
  FIELD(TKVXStreamFile, nHeadRev),
  FIELD(TKVXStreamFile, nRevision),
  FIELD(TKVXStreamFile, tModTime),
  FIELD(TKVXStreamFile, nState),
  FIELD(TKVXStreamFile, strLockedBy),
  FIELD(TKVXStreamFile, xxxnConflictRev),
  FIELD(TKVXStreamFile, strMIMEType)};
/* s_aWidths expects two bytes for tChangeItemType but the size of an int for the enumeration
   TKVXItemType, so declaring the field with that enumeration would fail there wherever an int is
   wider than two bytes. */
static const TField s_aStreamFileRev[] = {
  FIELD(TKVXStreamFileRev, pszChangeID),
  FIELD(TKVXStreamFileRev, nFileID),
  FIELD(TKVXStreamFileRev, nRevision),
  FIELD(TKVXStreamFileRev, tModTime),
  FIELD(TKVXStreamFileRev, pszFileType),
  FIELD(TKVXStreamFileRev, pszClient),
  FIELD(TKVXStreamFileRev, tChangeItemType)};
static const TField s_aChangeset[] = {
  FIELD(TKVXChangeset, nID),
  FIELD(TKVXChangeset, pszID),
  FIELD(TKVXChangeset, nClientId),
  FIELD(TKVXChangeset, nRefNo),
  FIELD(TKVXChangeset, nServerRefNo),
  FIELD(TKVXChangeset, nStreamID),
  FIELD(TKVXChangeset, nMappingID),
  FIELD(TKVXChangeset, oTimestamp),
  FIELD(TKVXChangeset, pszDescription),
  FIELD(TKVXChangeset, pszBriefDescription),
  FIELD(TKVXChangeset, pszClientName),
  FIELD(TKVXChangeset, nItemCount),
  FIELD(TKVXChangeset, bDirtyChangeIntegs),
  FIELD(TKVXChangeset, bPending),
  FIELD(TKVXChangeset, bHasConflicts),
  FIELD(TKVXChangeset, bIsOurChange),
  FIELD(TKVXChangeset, bIsMergeChange),
  FIELD(TKVXChangeset, bIsDefault)};
static const TField s_aChangeItem[] = {
  FIELD(TKVXChangeItem, nChangeID),
  FIELD(TKVXChangeItem, pszChangeID),
  FIELD(TKVXChangeItem, nItem),
  FIELD(TKVXChangeItem, nType),
  FIELD(TKVXChangeItem, tFolderID),
  FIELD(TKVXChangeItem, tFileID),
  FIELD(TKVXChangeItem, pszPath),
  FIELD(TKVXChangeItem, pszRenamePath),
  FIELD(TKVXChangeItem, nServerBaseRevision),
  FIELD(TKVXChangeItem, nServerNewRevision),
  FIELD(TKVXChangeItem, nLocalBaseRevision),
  FIELD(TKVXChangeItem, nLocalNewRevision),
  FIELD(TKVXChangeItem, oTimestamp),
  FIELD(TKVXChangeItem, pszMIMEType),
  FIELD(TKVXChangeItem, bReinstate),
  FIELD(TKVXChangeItem, bMerge),
  FIELD(TKVXChangeItem, dwLockFlags),
  FIELD(TKVXChangeItem, bFileType)};
/* A single moved field is reported once, though not always under its own name. Moved to the front,
   nEventID would be named itself; moved to the end, its old successor pszCustomAction would be, as
   that is the entry whose offset is then lower than the one before. */
static const TField s_aSysEvent[] = {
  FIELD(TKVXSysEvent, tType),
  FIELD(TKVXSysEvent, pszRepos),
  FIELD(TKVXSysEvent, pszStream),
  FIELD(TKVXSysEvent, pszUser),
  FIELD(TKVXSysEvent, pszClient),
  FIELD(TKVXSysEvent, pszAddress),
  FIELD(TKVXSysEvent, oTimestamp),
  FIELD(TKVXSysEvent, pszChangeID),
  FIELD(TKVXSysEvent, pszPreChangeID),
  FIELD(TKVXSysEvent, pszIssueRef),
  FIELD(TKVXSysEvent, pszIssueType),
  FIELD(TKVXSysEvent, pszIssueAction),
  FIELD(TKVXSysEvent, nEventID),
  FIELD(TKVXSysEvent, pszCustomAction),
  FIELD(TKVXSysEvent, nCustomActionID),
  FIELD(TKVXSysEvent, pszMergeStream),
  FIELD(TKVXSysEvent, nProjectID),
  FIELD(TKVXSysEvent, nVersionID),
  FIELD(TKVXSysEvent, nProjectItemID),
  FIELD(TKVXSysEvent, nOldID),
  FIELD(TKVXSysEvent, nNewID)};
static const TField s_aIssueXRC[] = {
  FIELD(TKVXIssueXRC, pszXRC)};
static const TField s_aExceptionInfo[] = {
  FIELD(TKVXExceptionInfo, tType),
  FIELD(TKVXExceptionInfo, pszMessage)};
static const TField s_aCustomProperty[] = {
  FIELD(TKVXCustomProperty, pszName),
  FIELD(TKVXCustomProperty, pszValue)};
static const TField s_aFileType[] = {
  FIELD(TKVXFileType, pszType),
  FIELD(TKVXFileType, pszDescription),
  FIELD(TKVXFileType, pszFilters),
  FIELD(TKVXFileType, pszFlags)};
static const TField s_aPolicy[] = {
  FIELD(TKVXPolicy, pszName),
  FIELD(TKVXPolicy, pszDescription),
  FIELD(TKVXPolicy, pszDefault),
  FIELD(TKVXPolicy, bDefault)};
static const TField s_aPolicySet[] = {
  FIELD(TKVXPolicySet, nID),
  FIELD(TKVXPolicySet, nReposID),
  FIELD(TKVXPolicySet, nStreamID),
  FIELD(TKVXPolicySet, nUserID),
  FIELD(TKVXPolicySet, pszPath),
  FIELD(TKVXPolicySet, pszName),
  FIELD(TKVXPolicySet, pszDescription)};
static const TField s_aWSFileInfo[] = {
  FIELD(TKVXWSFileInfo, ptHandle),
  FIELD(TKVXWSFileInfo, nHeadRev),
  FIELD(TKVXWSFileInfo, nStatus)};
/* The size of ptHandle is compared with that of KVX_FileHandle in s_aWidths, and CheckHandleTypes
   assigns a void pointer to it. */
static const TField s_aWSFolderInfo[] = {
  FIELD(TKVXWSFolderInfo, ptHandle)};
static const TField s_aClientMessage[] = {
  FIELD(TKVXClientMessage, tType),
  FIELD(TKVXClientMessage, pszMessage)};
static const TField s_aStreamType[] = {
  FIELD(TKVXStreamType, nId),
  FIELD(TKVXStreamType, nParentId),
  FIELD(TKVXStreamType, nProjectId),
  FIELD(TKVXStreamType, nVersionId),
  FIELD(TKVXStreamType, tType),
  FIELD(TKVXStreamType, tState),
  FIELD(TKVXStreamType, pszName),
  FIELD(TKVXStreamType, pszDescription),
  FIELD(TKVXStreamType, bInheritOwnerFromParent),
  FIELD(TKVXStreamType, nOwnerId),
  FIELD(TKVXStreamType, nStreamId),
  FIELD(TKVXStreamType, bCreateNewStream),
  FIELD(TKVXStreamType, nStreamParentId),
  FIELD(TKVXStreamType, nUnits),
  FIELD(TKVXStreamType, nPrority),
  FIELD(TKVXStreamType, bIsActive),
  FIELD(TKVXStreamType, pszUrl)};
/* Each call must pair a table with its own record's size, since a larger size would let a field
   beyond the end pass. main prints the number of these calls, 33, as a literal, so a new record
   needs a table, a call here and a change to that number. */
static void CheckRecords(void)
{
  CheckOrder(s_aChangeItemID, COUNT(s_aChangeItemID), sizeof(TKVXChangeItemID));
  CheckOrder(s_aDateTime, COUNT(s_aDateTime), sizeof(TKVXDateTime));
  CheckOrder(s_aConnection, COUNT(s_aConnection), sizeof(TKVXConnection));
  CheckOrder(s_aRepository, COUNT(s_aRepository), sizeof(TKVXRepository));
  CheckOrder(s_aWorkspace, COUNT(s_aWorkspace), sizeof(TKVXWorkspace));
  CheckOrder(s_aEvent, COUNT(s_aEvent), sizeof(TKVXEvent));
  CheckOrder(s_aUser, COUNT(s_aUser), sizeof(TKVXUser));
  CheckOrder(s_aGroup, COUNT(s_aGroup), sizeof(TKVXGroup));
  CheckOrder(s_aClientConnection, COUNT(s_aClientConnection), sizeof(TKVXClientConnection));
  CheckOrder(s_aIssueType, COUNT(s_aIssueType), sizeof(TKVXIssueType));
  CheckOrder(s_aIssueField, COUNT(s_aIssueField), sizeof(TKVXIssueField));
  CheckOrder(s_aIssueState, COUNT(s_aIssueState), sizeof(TKVXIssueState));
  CheckOrder(s_aIssueAction, COUNT(s_aIssueAction), sizeof(TKVXIssueAction));
  CheckOrder(s_aIssueView, COUNT(s_aIssueView), sizeof(TKVXIssueView));
  CheckOrder(s_aIssue, COUNT(s_aIssue), sizeof(TKVXIssue));
  CheckOrder(s_aIssueValue, COUNT(s_aIssueValue), sizeof(TKVXIssueValue));
  CheckOrder(s_aStream, COUNT(s_aStream), sizeof(TKVXStream));
  CheckOrder(s_aStreamFolder, COUNT(s_aStreamFolder), sizeof(TKVXStreamFolder));
  CheckOrder(s_aStreamFile, COUNT(s_aStreamFile), sizeof(TKVXStreamFile));
  CheckOrder(s_aStreamFileRev, COUNT(s_aStreamFileRev), sizeof(TKVXStreamFileRev));
  CheckOrder(s_aChangeset, COUNT(s_aChangeset), sizeof(TKVXChangeset));
  CheckOrder(s_aChangeItem, COUNT(s_aChangeItem), sizeof(TKVXChangeItem));
  CheckOrder(s_aSysEvent, COUNT(s_aSysEvent), sizeof(TKVXSysEvent));
  CheckOrder(s_aIssueXRC, COUNT(s_aIssueXRC), sizeof(TKVXIssueXRC));
  CheckOrder(s_aExceptionInfo, COUNT(s_aExceptionInfo), sizeof(TKVXExceptionInfo));
  CheckOrder(s_aCustomProperty, COUNT(s_aCustomProperty), sizeof(TKVXCustomProperty));
  CheckOrder(s_aFileType, COUNT(s_aFileType), sizeof(TKVXFileType));
  CheckOrder(s_aPolicy, COUNT(s_aPolicy), sizeof(TKVXPolicy));
  CheckOrder(s_aPolicySet, COUNT(s_aPolicySet), sizeof(TKVXPolicySet));
  CheckOrder(s_aWSFileInfo, COUNT(s_aWSFileInfo), sizeof(TKVXWSFileInfo));
  CheckOrder(s_aWSFolderInfo, COUNT(s_aWSFolderInfo), sizeof(TKVXWSFolderInfo));
  CheckOrder(s_aClientMessage, COUNT(s_aClientMessage), sizeof(TKVXClientMessage));
  CheckOrder(s_aStreamType, COUNT(s_aStreamType), sizeof(TKVXStreamType));
}

/* Both values are held as long, so enumerators of different types and plain numbers share one
   table and one comparison. */
typedef struct
{
  const char* pszName;
  long nValue;
  long nExpected;
} TConstant;

/* The # operator takes the name before any macro expansion, so a constant defined as a macro is
   still reported by its name. The expected number is typed out in the table; taking it from the
   header would compare the header with itself. */
#define CONSTANT(name, expected) {#name, (long)(name), expected}

/* Callers carry these numbers in their compiled code, so a value must not shift when an enumerator
   is added. The kvxLock values are single bits and can share one number, as 1 and 4 do in 5; the
   kvxFile values are single bits too, with 4 and 8 not among them. */
static const TConstant s_aConstants[] = {
  CONSTANT(kvxauthPassword, 0),
  CONSTANT(kvxauthWindowsDomain, 1),
  CONSTANT(kvxauthCertificate, 2),
  CONSTANT(kvxauthUnixPassword, 3),
  CONSTANT(kvxuserReal, 0),
  CONSTANT(kvxuserEveryone, 1),
  CONSTANT(kvxuserSelf, 2),
  CONSTANT(kvxuserOwner, 3),
  CONSTANT(kvxuserNoone, 4),
  CONSTANT(kvxuserCreation, 5),
  CONSTANT(kvxSuccess, 0),
  CONSTANT(kvxNoMore, 1),
  CONSTANT(kvxFailure, 2),
  CONSTANT(kvxSuccessButArrayTooSmall, 3),
  CONSTANT(kvxFailedToConnect, 4),
  CONSTANT(kvxAlreadyCheckedOut, 5),
  CONSTANT(kvxCheckedOutExclusive, 6),
  CONSTANT(kvxNotControlled, 7),
  CONSTANT(kvxUnderReview, 8),
  CONSTANT(kvxAccessDenied, 9),
  CONSTANT(kvxInvalidPath, 10),
  CONSTANT(kvxHasConflicts, 11),
  CONSTANT(kvxEmptyChangeset, 12),
  CONSTANT(kvxItemtypeAdd, 0),
  CONSTANT(kvxItemtypeEdit, 1),
  CONSTANT(kvxItemtypeAddFolder, 2),
  CONSTANT(kvxItemtypeDelete, 3),
  CONSTANT(kvxItemtypeDeleteFolder, 4),
  CONSTANT(kvxLockExclusive, 1),
  CONSTANT(kvxLockBeingChanged, 2),
  CONSTANT(kvxLockCheckedOut, 4),
  CONSTANT(kvxLockPendingReview, 8),
  CONSTANT(kvxLockShelved, 16),
  CONSTANT(kvxLockCurrentChange, 32),
  CONSTANT(kvxLockOutOfDate, 64),
  CONSTANT(kvxIssuevalueString, 0),
  CONSTANT(kvxIssuevalueInteger, 1),
  CONSTANT(kvxIssuevalueBool, 2),
  CONSTANT(kvxIssuevalueEnum, 3),
  CONSTANT(kvxIssuevalueDate, 4),
  CONSTANT(kvxIssuevalueUsers, 5),
  CONSTANT(kvxIssuevalueNone, 6),
  CONSTANT(kvxIssueimgInactive1, 0),
  CONSTANT(kvxIssueimgActive1, 1),
  CONSTANT(kvxIssueimgCleared1, 2),
  CONSTANT(kvxIssueimgRejected1, 3),
  CONSTANT(kvxIssueimgInactive2, 4),
  CONSTANT(kvxIssueimgActive2, 5),
  CONSTANT(kvxIssueimgCleared2, 6),
  CONSTANT(kvxIssueimgRejected2, 7),
  CONSTANT(kvxIssueimgInactive3, 8),
  CONSTANT(kvxIssueimgActive3, 9),
  CONSTANT(kvxIssueimgCleared3, 10),
  CONSTANT(kvxIssueimgRejected3, 11),
  CONSTANT(kvxIssueimgInactive4, 12),
  CONSTANT(kvxIssueimgActive4, 13),
  CONSTANT(kvxIssueimgCleared4, 14),
  CONSTANT(kvxIssueimgRejected4, 15),
  CONSTANT(kvxEnduserAll, 0),
  CONSTANT(kvxEnduserGroup, 1),
  CONSTANT(kvxEnduserUser, 2),
  CONSTANT(kvxIssueviewFolder, 0),
  CONSTANT(kvxIssueviewView, 1),
  CONSTANT(kvxEventUserConnected, 0),
  CONSTANT(kvxEventUserDisconnected, 1),
  CONSTANT(kvxEventReposCreated, 2),
  CONSTANT(kvxEventReposDeleted, 3),
  CONSTANT(kvxEventStreamCreated, 4),
  CONSTANT(kvxEventStreamDeleted, 5),
  CONSTANT(kvxEventChangeSubmitted, 6),
  CONSTANT(kvxEventReviewAssigned, 7),
  CONSTANT(kvxEventReviewAccepted, 8),
  CONSTANT(kvxEventReviewRejected, 9),
  CONSTANT(kvxEventReviewFailed, 10),
  CONSTANT(kvxEventIssueAction, 11),
  CONSTANT(kvxEventEventCreated, 12),
  CONSTANT(kvxEventCustomAction, 13),
  CONSTANT(kvxEventMergeFailed, 14),
  CONSTANT(kvxEventProjectItemCreated, 15),
  CONSTANT(kvxEventProjectItemAssigned, 16),
  CONSTANT(kvxEventProjectItemChangedState, 17),
  CONSTANT(kvxEventProjectItemMoved, 18),
  CONSTANT(kvxEventProjectItemUpdated, 19),
  CONSTANT(kvxExceptNone, 0),
  CONSTANT(kvxExceptDisconnected, 1),
  CONSTANT(kvxExceptOther, 2),
  CONSTANT(kvxWSLocalChanges, 0),
  CONSTANT(kvxWSIntegChanges, 1),
  CONSTANT(kvxMsgInfo, 0),
  CONSTANT(kvxMsgWarning, 1),
  CONSTANT(kvxMsgError, 2),
  CONSTANT(kvxMsgFatal, 3),
  CONSTANT(kvxFileCheckedOut, 1),
  CONSTANT(kvxFileLockedByOthers, 2),
  CONSTANT(kvxFileAdding, 16),
  CONSTANT(kvxFileBeingChanged, 32),
  CONSTANT(kvxFileLockedByMe, 64),
  CONSTANT(kvxFileOutOfDate, 128),
  CONSTANT(kvxFileModified, 256),
  CONSTANT(kvxPathTypeFolderOnly, 1),
  CONSTANT(kvxPathTypeFullPath, 2),
  CONSTANT(kvxStreamTypeProject, 0),
  CONSTANT(kvxStreamTypeVersion, 1),
  CONSTANT(kvxStreamTypeFeature, 2),
  CONSTANT(kvxStreamTypeTask, 3),
  CONSTANT(kvxStreamTypeRelease, 4),
  CONSTANT(kvxProjectItemStateOpen, 0),
  CONSTANT(kvxProjectItemStateCompleted, 1),
  CONSTANT(kvxProjectItemStateClosed, 2),
  CONSTANT(kvxProjectItemStateRejected, 3),
  CONSTANT(MAX_GROUP_ARRAY, 16),
  CONSTANT(MAX_MODIFIABLE_FIELDS, 64),
  CONSTANT(MAX_VALID_ACTIONS, 16),
  CONSTANT(MAX_VALID_END_USERS, 64),
  CONSTANT(MAX_VALID_OPERATORS, 64),
  CONSTANT(MAX_MANDATORY_FIELDS, 64),
  CONSTANT(MAX_NOTIFIED_USERS, 64),
  CONSTANT(MAX_FILTER_TYPES, 32),
  CONSTANT(NO_MORE_ITEMS, 2000),
  CONSTANT(KVX_CONNOPT_ALLOC_USING_COM, 1),
  CONSTANT(KVX_CONNOPT_USE_USERDB, 2)};

static void CheckConstants(void)
{
  size_t i;
  /* Runs to the end of the table even after a mismatch, so a shifted enumeration shows up as a run
     of names. */
  for (i = 0; i < COUNT(s_aConstants); ++i)
  {
    if (s_aConstants[i].nValue != s_aConstants[i].nExpected)
      Fail("wrong value", s_aConstants[i].pszName);
  }
}

typedef struct
{
  const char* pszName;
  /* Counts bytes in entries made by WIDTH and TYPE_SIZE, but array slots in those made by SLOTS;
     nExpected uses the same unit. */
  size_t nSize;
  size_t nExpected;
} TWidth;

#define WIDTH(record, field, expected) {#record "." #field, sizeof(((record*)0)->field), expected}
/* Divides the size of the whole array by that of its first slot: 64 slots of 4 bytes give 256 / 4
   = 64. The count does not depend on the slot's width. */
#define SLOTS(record, field, expected) \
  {#record "." #field, sizeof(((record*)0)->field) / sizeof(((record*)0)->field[0]), expected}
#define TYPE_SIZE(type, expected) {#type, sizeof(type), expected}

/* Sizes that the interface fixes are given as numbers, and those that follow the platform as
   sizeof expressions: a handle may take 8 bytes on a 64-bit build and 4 on a 32-bit one, and its
   entry holds on both. C leaves the size of an enumeration to the compiler, so a build option for
   short enumerations would show here. TKVXMessageCB is compared with a function pointer because C
   does not promise that one is as wide as a pointer to void. */
static const TWidth s_aWidths[] = {
  WIDTH(TKVXIssueValue, nFieldValueId, 2),
  WIDTH(TKVXStreamFile, nState, 2),
  WIDTH(TKVXStreamFileRev, tChangeItemType, 2),
  WIDTH(TKVXSysEvent, nCustomActionID, 2),
  WIDTH(TKVXStreamType, nUnits, 2),
  WIDTH(TKVXStreamType, nPrority, 2),
  WIDTH(TKVXStreamFile, xxxnConflictRev, 4),
  WIDTH(TKVXWSFolderInfo, ptHandle, sizeof(KVX_FileHandle)),
  SLOTS(TKVXUser, anGroupId, 16),
  SLOTS(TKVXIssueState, anModifiableFields, 64),
  SLOTS(TKVXIssueState, anValidActions, 16),
  SLOTS(TKVXIssueAction, anValidEndUsers, 64),
  SLOTS(TKVXIssueAction, anValidOperators, 64),
  SLOTS(TKVXIssueAction, anMandatoryFields, 64),
  SLOTS(TKVXIssueAction, anNotifiedUsers, 64),
  SLOTS(TKVXIssueView, anFilterTypes, 32),
  TYPE_SIZE(KVXChar, 1),
  TYPE_SIZE(KVXByte, 1),
  TYPE_SIZE(KVXUInt32, 4),
  TYPE_SIZE(KVXInt32, 4),
  TYPE_SIZE(KVXUInt16, 2),
  TYPE_SIZE(KVXBOOL, sizeof(int)),
  TYPE_SIZE(KVX_Position, sizeof(void*)),
  TYPE_SIZE(KVX_ConnHandle, sizeof(void*)),
  TYPE_SIZE(KVX_ReposHandle, sizeof(void*)),
  TYPE_SIZE(KVX_WorkspaceHandle, sizeof(void*)),
  TYPE_SIZE(KVX_WSTxnHandle, sizeof(void*)),
  TYPE_SIZE(KVX_IssueQueryHandle, sizeof(void*)),
  TYPE_SIZE(KVX_ChangesetsQueryHandle, sizeof(void*)),
  TYPE_SIZE(KVX_ChangeQueryHandle, sizeof(void*)),
  TYPE_SIZE(KVX_StreamFolderQueryHandle, sizeof(void*)),
  TYPE_SIZE(KVX_StreamFileQueryHandle, sizeof(void*)),
  TYPE_SIZE(KVX_StreamFileRevQueryHandle, sizeof(void*)),
  TYPE_SIZE(KVX_FileStreamHandle, sizeof(void*)),
  TYPE_SIZE(KVX_FolderHandle, sizeof(void*)),
  TYPE_SIZE(KVX_FileHandle, sizeof(void*)),
  TYPE_SIZE(KVX_StreamTypesHandle, sizeof(void*)),
  TYPE_SIZE(TKVXMessageCB, sizeof(void (*)(void))),
  TYPE_SIZE(TKVXAuthType, sizeof(int)),
  TYPE_SIZE(TKVXUserType, sizeof(int)),
  TYPE_SIZE(TKVXReturnCode, sizeof(int)),
  TYPE_SIZE(TKVXItemType, sizeof(int)),
  TYPE_SIZE(TKVXLockType, sizeof(int)),
  TYPE_SIZE(TKVXIssueValueType, sizeof(int)),
  TYPE_SIZE(TKVXIssueImage, sizeof(int)),
  TYPE_SIZE(TKVXIssueActionEndUserType, sizeof(int)),
  TYPE_SIZE(TKVXIssueViewType, sizeof(int)),
  TYPE_SIZE(TKVXSysEventType, sizeof(int)),
  TYPE_SIZE(TKVXExceptionType, sizeof(int)),
  TYPE_SIZE(TKVXWSChangesType, sizeof(int)),
  TYPE_SIZE(TKVXMessageType, sizeof(int)),
  TYPE_SIZE(TKVXFileStates, sizeof(int)),
  TYPE_SIZE(TKVXWSPathType, sizeof(int)),
  TYPE_SIZE(TKVXStreamDataType, sizeof(int)),
  TYPE_SIZE(TKVXStreamDataState, sizeof(int))};

static void CheckWidths(void)
{
  size_t i;
  for (i = 0; i < COUNT(s_aWidths); ++i)
  {
    /* A wrong slot count is reported under this text too, as the entry does not tell which macro
       made it. */
    if (s_aWidths[i].nSize != s_aWidths[i].nExpected)
      Fail("wrong width", s_aWidths[i].pszName);
  }
}

/* The caller-held cursor and the handles are pointers; a pointer to void
 * must convert to each without a cast. */
static void CheckHandleTypes(void)
{
  int nAnything = 0;
  void* pAnything = &nAnything;
  /* The compiler does the main part of this check: C converts a pointer to void to any object
     pointer without a cast, but a handle turned into an integer would draw a diagnostic at these
     assignments. */
  KVX_Position tPosition = pAnything;
  KVX_WSTxnHandle hTxn = pAnything;
  TKVXWSFolderInfo tFolder;
  tFolder.ptHandle = pAnything;
  if (tPosition != hTxn || tFolder.ptHandle != pAnything)
    Fail("handle types", "KVX_Position");
}

/* Is never called; taking its address as a TKVXMessageCB below lets the compiler compare the
   result and parameter types with the header's callback type. */
static void OnMessage(TKVXMessageType tType, const KVXChar* pszText, void* pvUserData)
{
  (void)tType;
  (void)pszText;
  (void)pvUserData;
}

/* Setting the mask writes nothing itself, even with every type enabled. */
static void CheckSetTraceMaskIsSilent(void)
{
  const char* pszTraceFile = getenv("KOLVEX_TRACE_FILE");
  FILE* pFile;
  TKVXMessageCB pfnCallback = &OnMessage;
  (void)pfnCallback;
  /* All types are enabled and then none. The file is read only after both calls, so a line written
     by either would be found. */
  KVX_SetTraceMask(0xFFFFFFFFu);
  KVX_SetTraceMask(0u);
  /* An unset variable counts as a failure and not as a skipped check, since without a path there
     is no file to inspect. */
  if (pszTraceFile == NULL)
  {
    Fail("KOLVEX_TRACE_FILE is not set", "KVX_SetTraceMask");
    return;
  }
  pFile = fopen(pszTraceFile, "rb");
  /* A file that cannot be opened counts as no line written, because a silent trace need not have
     created it. If it does open, a single byte is enough to fail. */
  if (pFile != NULL)
  {
    if (fgetc(pFile) != EOF)
      Fail("wrote a trace line", "KVX_SetTraceMask");
    fclose(pFile);
  }
}

int main(void)
{
  CheckRecords();
  CheckConstants();
  CheckWidths();
  CheckHandleTypes();
  CheckSetTraceMaskIsSilent();
  /* The status is 1 for any number of failures; returning the count itself could come out as 0
     where only its low eight bits are kept. */
  if (s_nFailures != 0)
    return 1;
  printf("header check: %u records, %u constants, %u widths\n", (unsigned)33, (unsigned)COUNT(s_aConstants),
         (unsigned)COUNT(s_aWidths));
  return 0;
}
