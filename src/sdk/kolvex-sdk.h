/* The C interface of the client SDK: the types every export shares and the
 * exports libkolvex-sdk and libkolvex-ui define. Plain C; docs/c-sdk.md
 * tells how texts, dates and handles cross it. */
#ifndef KOLVEX_SDK_H
#define KOLVEX_SDK_H

#ifdef __cplusplus
extern "C" {
#endif

/* Handles: opaque to the caller. */
typedef void* KVX_Position;
/* Every handle type is the same void*, so the compiler accepts a workspace handle where a
   repository handle is wanted, and a mix-up shows only at run time. A connection handle is checked
   against the set of live records, not against the handle table. */
typedef void* KVX_ConnHandle;
typedef void* KVX_ReposHandle;
typedef void* KVX_WorkspaceHandle;
typedef void* KVX_WSTxnHandle;
typedef void* KVX_IssueQueryHandle;
typedef void* KVX_ChangesetsQueryHandle;
typedef void* KVX_ChangeQueryHandle;
/* Stream queries are handed out as their own addresses, which the handle table keeps in a separate
   map, instead of as small numbers from 1 to 65535. */
typedef void* KVX_StreamFolderQueryHandle;
typedef void* KVX_StreamFileQueryHandle;
typedef void* KVX_StreamFileRevQueryHandle;
typedef void* KVX_FileStreamHandle;

/* Texts are multibyte in the caller's C locale and zero-terminated; every
 * text the library hands out is a block of its own for the caller to free. */
typedef char KVXChar;
typedef unsigned char KVXByte;
/* Unsigned int is 32 bits on 64-bit Linux, where unsigned long would be 64 and change the layout
   of every record below that uses it. */
typedef unsigned int KVXUInt32;
typedef int KVXInt32;
typedef unsigned short KVXUInt16;
/* An int, not the C++ bool, so a record has the same layout in C and in C++. Each flag takes four
   bytes there. */
typedef int KVXBOOL;

typedef void* KVX_FolderHandle;
typedef void* KVX_FileHandle;
typedef void* KVX_StreamTypesHandle;

/* Slots of the fixed id lists of the records. */
#define MAX_GROUP_ARRAY 16
/* The slot counts are part of the record layout. Changing one moves the fields behind the array
   and the size of the record, so library and callers must be rebuilt together. */
#define MAX_MODIFIABLE_FIELDS 64
#define MAX_VALID_ACTIONS 16
#define MAX_VALID_END_USERS 64
#define MAX_VALID_OPERATORS 64
#define MAX_MANDATORY_FIELDS 64
#define MAX_NOTIFIED_USERS 64
#define MAX_FILTER_TYPES 32
/* Marks the unused slots of some id lists. */
#define NO_MORE_ITEMS 2000

/* Options of a new connection. */
#define KVX_CONNOPT_ALLOC_USING_COM ((KVXUInt32)1)
/* The options are single bits and combine with |: both together give 3. */
#define KVX_CONNOPT_USE_USERDB ((KVXUInt32)2)

/* The numbers of this and the following enums are compiled into callers. A new name may take an
   unused number, but an existing name must keep its own. */
typedef enum
{
  kvxauthPassword = 0,
  kvxauthWindowsDomain = 1,
  kvxauthCertificate = 2,
  kvxauthUnixPassword = 3
} TKVXAuthType;

typedef enum
{
  kvxuserReal = 0,
  kvxuserEveryone = 1,
  kvxuserSelf = 2,
  kvxuserOwner = 3,
  kvxuserNoone = 4,
  kvxuserCreation = 5
} TKVXUserType;

/* Only full success is zero, so a plain non-zero test also catches kvxNoMore and
   kvxSuccessButArrayTooSmall. CExportShell::Run answers kvxFailure for a caught exception and for
   a connection handle that is not live, and its exit line then reads "returns 2". */
typedef enum
{
  kvxSuccess = 0,
  kvxNoMore = 1,
  kvxFailure = 2,
  kvxSuccessButArrayTooSmall = 3,
  kvxFailedToConnect = 4,
  kvxAlreadyCheckedOut = 5,
  kvxCheckedOutExclusive = 6,
  kvxNotControlled = 7,
  kvxUnderReview = 8,
  kvxAccessDenied = 9,
  kvxInvalidPath = 10,
  kvxHasConflicts = 11,
  kvxEmptyChangeset = 12
} TKVXReturnCode;

typedef enum
{
  kvxItemtypeAdd = 0,
  kvxItemtypeEdit = 1,
  kvxItemtypeAddFolder = 2,
  kvxItemtypeDelete = 3,
  kvxItemtypeDeleteFolder = 4
} TKVXItemType;

typedef enum
{
  /* The values are single bits, so one integer can hold several: exclusive and checked out
     together are 1 + 4 = 5. Test them with &, not with ==. */
  kvxLockExclusive = 1,
  kvxLockBeingChanged = 2,
  kvxLockCheckedOut = 4,
  kvxLockPendingReview = 8,
  kvxLockShelved = 16,
  kvxLockCurrentChange = 32,
  kvxLockOutOfDate = 64
} TKVXLockType;

typedef enum
{
  kvxIssuevalueString = 0,
  kvxIssuevalueInteger = 1,
  kvxIssuevalueBool = 2,
  kvxIssuevalueEnum = 3,
  kvxIssuevalueDate = 4,
  kvxIssuevalueUsers = 5,
  /* The last number, not zero: a zeroed field record reads as kvxIssuevalueString, so this value
     must be set explicitly. */
  kvxIssuevalueNone = 6
} TKVXIssueValueType;

/* Four groups of four in the order inactive, active, cleared, rejected. The number is 4 times the
   suffix less one, plus the place in the group: kvxIssueimgCleared3 is 4 * 2 + 2 = 10. */
typedef enum
{
  kvxIssueimgInactive1 = 0,
  kvxIssueimgActive1 = 1,
  kvxIssueimgCleared1 = 2,
  kvxIssueimgRejected1 = 3,
  kvxIssueimgInactive2 = 4,
  kvxIssueimgActive2 = 5,
  kvxIssueimgCleared2 = 6,
  kvxIssueimgRejected2 = 7,
  kvxIssueimgInactive3 = 8,
  kvxIssueimgActive3 = 9,
  kvxIssueimgCleared3 = 10,
  kvxIssueimgRejected3 = 11,
  kvxIssueimgInactive4 = 12,
  kvxIssueimgActive4 = 13,
  kvxIssueimgCleared4 = 14,
  kvxIssueimgRejected4 = 15
} TKVXIssueImage;

typedef enum
{
  kvxEnduserAll = 0,
  kvxEnduserGroup = 1,
  kvxEnduserUser = 2
} TKVXIssueActionEndUserType;

typedef enum
{
  kvxIssueviewFolder = 0,
  kvxIssueviewView = 1
} TKVXIssueViewType;

typedef enum
{
  /* Zero is a real event, so a zeroed TKVXSysEvent cannot be told from this one by its type. */
  kvxEventUserConnected = 0,
  kvxEventUserDisconnected = 1,
  kvxEventReposCreated = 2,
  kvxEventReposDeleted = 3,
  kvxEventStreamCreated = 4,
  kvxEventStreamDeleted = 5,
  kvxEventChangeSubmitted = 6,
  kvxEventReviewAssigned = 7,
  kvxEventReviewAccepted = 8,
  kvxEventReviewRejected = 9,
  kvxEventReviewFailed = 10,
  kvxEventIssueAction = 11,
  kvxEventEventCreated = 12,
  kvxEventCustomAction = 13,
  kvxEventMergeFailed = 14,
  kvxEventProjectItemCreated = 15,
  kvxEventProjectItemAssigned = 16,
  kvxEventProjectItemChangedState = 17,
  kvxEventProjectItemMoved = 18,
  kvxEventProjectItemUpdated = 19
} TKVXSysEventType;

typedef enum
{
  /* A new connection record starts with this value; StoreError replaces it with one of the two
     below. */
  kvxExceptNone = 0,
  kvxExceptDisconnected = 1,
  kvxExceptOther = 2
} TKVXExceptionType;

typedef enum
{
  kvxWSLocalChanges = 0,
  kvxWSIntegChanges = 1
} TKVXWSChangesType;

typedef enum
{
  /* The numbers rise with severity, so tType >= kvxMsgError picks out errors and fatal messages. */
  kvxMsgInfo = 0,
  kvxMsgWarning = 1,
  kvxMsgError = 2,
  kvxMsgFatal = 3
} TKVXMessageType;

/* Status bits of a workspace file; 4 and 8 are not used. */
typedef enum
{
  kvxFileCheckedOut = 1,
  kvxFileLockedByOthers = 2,
  kvxFileAdding = 16,
  kvxFileBeingChanged = 32,
  kvxFileLockedByMe = 64,
  kvxFileOutOfDate = 128,
  /* A checked-out, modified file is 1 + 256 = 257, so a set of these bits needs more than one
     byte. */
  kvxFileModified = 256
} TKVXFileStates;

typedef enum
{
  /* Numbering starts at 1, so a zeroed variable names neither path type. */
  kvxPathTypeFolderOnly = 1,
  kvxPathTypeFullPath = 2
} TKVXWSPathType;

typedef enum
{
  kvxStreamTypeProject = 0,
  kvxStreamTypeVersion = 1,
  kvxStreamTypeFeature = 2,
  kvxStreamTypeTask = 3,
  kvxStreamTypeRelease = 4
} TKVXStreamDataType;

typedef enum
{
  kvxProjectItemStateOpen = 0,
  kvxProjectItemStateCompleted = 1,
  kvxProjectItemStateClosed = 2,
  kvxProjectItemStateRejected = 3
} TKVXStreamDataState;

/* A connection's messages: the kind, the text (the caller's to free) and
 * the data given with the callback. It runs on the thread that raised the
 * message, inside the call that raised it. */
typedef void (*TKVXMessageCB)(TKVXMessageType tType, const KVXChar* pszText, void* pvUserData);

/* A struct around one number makes this a type of its own: the compiler refuses a plain KVXUInt32
   in its place. */
typedef struct
{
  KVXUInt32 nID;
} TKVXChangeItemID;

/* Local time. */
typedef struct
{
  /* The fields are full ints, but the conversion to a time stamp takes only 0 to 65535: a year of
     65536 gives an unset stamp, not year 0. Months count from 1, and six zeros stand for no date. */
  int nYear;
  int nMonth;
  int nDay;
  int nHour;
  int nMinute;
  int nSecond;
} TKVXDateTime;

typedef struct
{
  KVXUInt32 nID;
  /* Text fields are pointers, so copying the record copies no text: both copies then share one
     block, which may be freed once only. C++ callers must cast the const away to pass it to free. */
  const KVXChar* pszServer;
  const KVXChar* pszUsername;
  KVXUInt32 nPortNo;
  TKVXAuthType tAuthType;
  KVXBOOL bIsDefault;
} TKVXConnection;

typedef struct
{
  KVXUInt32 nId;
  KVX_ReposHandle tHandle;
  const KVXChar* pszReposName;
  KVXUInt32 nPermissions;
} TKVXRepository;

typedef struct
{
  KVXUInt32 nId;
  KVX_WorkspaceHandle tHandle;
  const KVXChar* pszPath;
  KVXUInt32 nStreamID;
  const KVXChar* pszFriendlyName;
} TKVXWorkspace;

typedef struct
{
  const KVXChar* pszEventId;
  TKVXDateTime tEventDate;
  const KVXChar* pszEventUser;
  const KVXChar* pszEventTitle;
  const KVXChar* pszEventType;
  const KVXChar* pszEventClient;
  const KVXChar* pszEventDescription;
  const KVXChar* pszEventRepos;
} TKVXEvent;

typedef struct
{
  KVXUInt32 nId;
  const KVXChar* pszUserName;
  const KVXChar* pszUserDesc;
  const KVXChar* pszUserEmail;
  const KVXChar* pszUserAuth;
  KVXBOOL bPasswordAuth;
  const KVXChar* pszUserCertCommonName;
  const KVXChar* pszUserNTCredentials;
  KVXBOOL bLocked;
  /* The ids lie inside the record, and no field counts the used slots. A seventeenth group has no
     place here. */
  KVXUInt32 anGroupId[MAX_GROUP_ARRAY];
  TKVXUserType tUserType;
} TKVXUser;

typedef struct
{
  KVXUInt32 nId;
  const KVXChar* pszGroupName;
  const KVXChar* pszGroupDesc;
  TKVXUserType tUserType;
} TKVXGroup;

typedef struct
{
  const KVXChar* pszConnName;
  const KVXChar* pszConnClient;
  const KVXChar* pszConnIPAddress;
  TKVXDateTime tConnDiscTime;
  int nConnCount;
} TKVXClientConnection;

typedef struct
{
  KVXUInt32 nId;
  const KVXChar* pszName;
  const KVXChar* pszIssueRefFormat;
  KVXUInt32 nCreationAction;
  KVXUInt32 nDisplayField;
  KVXUInt32 nDefaultSubmissionAction;
} TKVXIssueType;

typedef struct
{
  KVXUInt32 nId;
  KVXUInt32 nType;
  const KVXChar* pszName;
  const KVXChar* pszLabel;
  const KVXChar* pszDefault;
  TKVXIssueValueType tValueType;
  KVXBOOL bMultiLine;
  KVXUInt32 nMaxChars;
  /* Both bounds are signed, unlike the ids and nMaxChars, so a range such as -10 to 10 can be
     expressed. */
  KVXInt32 nMinValue;
  KVXInt32 nMaxValue;
  const KVXChar* pszValues;
} TKVXIssueField;

typedef struct
{
  KVXUInt32 nId;
  KVXUInt32 nType;
  const KVXChar* pszName;
  const KVXChar* pszLabel;
  TKVXIssueImage tImage;
  KVXBOOL bActive;
  KVXBOOL bChangeAccept;
  KVXUInt32 nActivationActionId;
  /* A reader must stop at the end of the array even where a list marks its unused slots with
     NO_MORE_ITEMS, because a full list has no slot left for the mark. */
  KVXUInt32 anModifiableFields[MAX_MODIFIABLE_FIELDS];
  KVXUInt32 anValidActions[MAX_VALID_ACTIONS];
} TKVXIssueState;

typedef struct
{
  KVXUInt32 nId;
  KVXUInt32 nType;
  const KVXChar* pszName;
  const KVXChar* pszLabel;
  KVXUInt32 nEndState;
  TKVXIssueActionEndUserType tEndUserType;
  /* These four lists of 64 four-byte ids take 1024 bytes in each action record, which counts when
     many are held on a stack. */
  KVXUInt32 anValidEndUsers[MAX_VALID_END_USERS];
  KVXUInt32 anValidOperators[MAX_VALID_OPERATORS];
  KVXUInt32 anMandatoryFields[MAX_MANDATORY_FIELDS];
  KVXUInt32 anNotifiedUsers[MAX_NOTIFIED_USERS];
  KVXBOOL bNeedsDescription;
  KVXBOOL bRejectChanges;
  KVXBOOL bRequiresChange;
  KVXBOOL bRequiresTime;
} TKVXIssueAction;

typedef struct
{
  KVXUInt32 nId;
  KVXUInt32 nParentId;
  const KVXChar* pszName;
  TKVXIssueViewType tViewType;
  KVXUInt32 anFilterTypes[MAX_FILTER_TYPES];
  KVXUInt32 nUserAccess;
} TKVXIssueView;

typedef struct
{
  KVXUInt32 nId;
  const KVXChar* pszRef;
  KVXUInt32 nTypeId;
  KVXUInt32 nStateId;
  KVXUInt32 nUserId;
  KVXUInt32 nReviewChangeId;
} TKVXIssue;

typedef struct
{
  /* Only 16 bits wide, unlike the 32-bit ids of the other issue records: 65537 assigned here would
     be stored as 1. */
  KVXUInt16 nFieldValueId;
  const KVXChar* pszFieldValue;
} TKVXIssueValue;

typedef struct
{
  KVXUInt32 nId;
  KVXUInt32 nParentId;
  const KVXChar* pszName;
  const KVXChar* pszDescription;
  KVXUInt32 nRootFolderId;
  KVXBOOL bIsFolder;
  KVXUInt32 nLastParentRefNo;
  KVXUInt32 nLockUserId;
  const KVXChar* pszStreamPath;
} TKVXStream;

typedef struct
{
  KVXUInt32 nId;
  const KVXChar* pszName;
} TKVXStreamFolder;

typedef struct
{
  KVXUInt32 nId;
  const KVXChar* pszName;
  KVXUInt32 nHeadRev;
  KVXUInt32 nRevision;
  TKVXDateTime tModTime;
  KVXUInt16 nState;
  const KVXChar* strLockedBy;
  /* The name is part of the interface: changing it keeps the layout but stops callers that use the
     field from compiling. */
  KVXUInt32 xxxnConflictRev;
  const KVXChar* strMIMEType;
} TKVXStreamFile;

typedef struct
{
  const KVXChar* pszChangeID;
  KVXUInt32 nFileID;
  KVXUInt32 nRevision;
  TKVXDateTime tModTime;
  const KVXChar* pszFileType;
  const KVXChar* pszClient;
  KVXUInt16 tChangeItemType;
} TKVXStreamFileRev;

typedef struct
{
  KVXUInt32 nID;
  const KVXChar* pszID;
  KVXUInt32 nClientId;
  KVXUInt32 nRefNo;
  KVXUInt32 nServerRefNo;
  KVXUInt32 nStreamID;
  KVXUInt32 nMappingID;
  TKVXDateTime oTimestamp;
  const KVXChar* pszDescription;
  const KVXChar* pszBriefDescription;
  const KVXChar* pszClientName;
  KVXUInt32 nItemCount;
  KVXBOOL bDirtyChangeIntegs;
  KVXBOOL bPending;
  KVXBOOL bHasConflicts;
  KVXBOOL bIsOurChange;
  KVXBOOL bIsMergeChange;
  KVXBOOL bIsDefault;
} TKVXChangeset;

typedef struct
{
  KVXUInt32 nChangeID;
  const KVXChar* pszChangeID;
  KVXUInt32 nItem;
  TKVXItemType nType;
  KVXUInt32 tFolderID;
  KVXUInt32 tFileID;
  const KVXChar* pszPath;
  const KVXChar* pszRenamePath;
  KVXUInt32 nServerBaseRevision;
  KVXUInt32 nServerNewRevision;
  KVXUInt32 nLocalBaseRevision;
  KVXUInt32 nLocalNewRevision;
  TKVXDateTime oTimestamp;
  const KVXChar* pszMIMEType;
  KVXBOOL bReinstate;
  KVXBOOL bMerge;
  KVXUInt32 dwLockFlags;
  KVXBOOL bFileType;
} TKVXChangeItem;

/* Fields an event type does not carry are zero. */
typedef struct
{
  TKVXSysEventType tType;
  /* One record serves all event types, so read tType first. A text that does not belong to the
     event is a null pointer, not an empty string, and must be tested before use. */
  const KVXChar* pszRepos;
  const KVXChar* pszStream;
  const KVXChar* pszUser;
  const KVXChar* pszClient;
  const KVXChar* pszAddress;
  TKVXDateTime oTimestamp;
  const KVXChar* pszChangeID;
  const KVXChar* pszPreChangeID;
  const KVXChar* pszIssueRef;
  const KVXChar* pszIssueType;
  const KVXChar* pszIssueAction;
  KVXUInt32 nEventID;
  const KVXChar* pszCustomAction;
  KVXUInt16 nCustomActionID;
  const KVXChar* pszMergeStream;
  KVXUInt32 nProjectID;
  KVXUInt32 nVersionID;
  KVXUInt32 nProjectItemID;
  KVXUInt32 nOldID;
  KVXUInt32 nNewID;
} TKVXSysEvent;

typedef struct
{
  const KVXChar* pszXRC;
} TKVXIssueXRC;

/* The same pair that StoreError keeps on the connection record, with the text as multibyte
   characters instead of a CString. */
typedef struct
{
  TKVXExceptionType tType;
  const KVXChar* pszMessage;
} TKVXExceptionInfo;

typedef struct
{
  const KVXChar* pszName;
  const KVXChar* pszValue;
} TKVXCustomProperty;

typedef struct
{
  const KVXChar* pszType;
  const KVXChar* pszDescription;
  const KVXChar* pszFilters;
  const KVXChar* pszFlags;
} TKVXFileType;

typedef struct
{
  const KVXChar* pszName;
  const KVXChar* pszDescription;
  const KVXChar* pszDefault;
  KVXBOOL bDefault;
} TKVXPolicy;

typedef struct
{
  KVXUInt32 nID;
  KVXUInt32 nReposID;
  KVXUInt32 nStreamID;
  KVXUInt32 nUserID;
  const KVXChar* pszPath;
  const KVXChar* pszName;
  const KVXChar* pszDescription;
} TKVXPolicySet;

typedef struct
{
  KVX_FileHandle ptHandle;
  KVXUInt32 nHeadRev;
  KVXUInt32 nStatus;
} TKVXWSFileInfo;

/* The handle is a folder's, declared with the file handle's type. */
typedef struct
{
  /* Both handle types are void*, so the value passes as a KVX_FolderHandle without a cast. */
  KVX_FileHandle ptHandle;
} TKVXWSFolderInfo;

/* Carries the kind and text that TKVXMessageCB receives as arguments, without the user data. */
typedef struct
{
  TKVXMessageType tType;
  const KVXChar* pszMessage;
} TKVXClientMessage;

/* A project item. bInheritOwnerFromParent and nUnits are carried but
 * neither filled nor read by the library. */
typedef struct
{
  KVXUInt32 nId;
  KVXUInt32 nParentId;
  KVXUInt32 nProjectId;
  KVXUInt32 nVersionId;
  /* Zero is a real value in this enum and the next: a zeroed record describes an open project. */
  TKVXStreamDataType tType;
  TKVXStreamDataState tState;
  const KVXChar* pszName;
  const KVXChar* pszDescription;
  /* Taking this field out would shift every field behind it for callers already built. */
  KVXBOOL bInheritOwnerFromParent;
  KVXUInt32 nOwnerId;
  KVXUInt32 nStreamId;
  KVXBOOL bCreateNewStream;
  KVXUInt32 nStreamParentId;
  KVXUInt16 nUnits;
  /* Together with nUnits it fills four bytes, so bIsActive follows without padding. The spelling
     is part of the interface. */
  KVXUInt16 nPrority;
  KVXBOOL bIsActive;
  const KVXChar* pszUrl;
} TKVXStreamType;

/* Which trace types the process writes (the SDK's lines are type 2); the
 * lines go to the file named by KOLVEX_TRACE_FILE, else standard error. */
void KVX_SetTraceMask(KVXUInt32 nMask);

#ifdef __cplusplus
}
#endif

#endif /* KOLVEX_SDK_H */
