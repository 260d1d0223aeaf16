// Every member of the array is generated for the element types the core
// library shares with the client; an element type missing an operation the
// array needs fails this build.

#include "KVXPlatformTypes.h"
#include "VCMArray.h"
#include "VCMDataBuffer.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VCMStringRef.h"
#include "VRMMsgTarget.h"
#include "VRMServerFinder.h"
#include "VRWObjectRef.h"
#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VCM {

template class CArray<int>;
template class CArray<unsigned int>;
template class CArray<short>;
template class CArray<unsigned short>;
template class CArray<unsigned long>;
template class CArray<unsigned long long>;
template class CArray<bool>;
template class CArray<CString>;
template class CArray<CStringRef>;
template class CArray<CFilePath>;
template class CArray<wxString>;
template class CArray<CDataBuffer>;

template class CArray<char*>;
template class CArray<sqlite3*>;
template class CArray<TDB::CLogRecord*>;
template class CArray<TDB::CLogFile*>;
template class CArray<TDB::CDatabase*>;
template class CArray<TDB::CTransaction*>;
template class CArray<TDB::CDataCache*>;
template class CArray<TDB::CCursor*>;
template class CArray<TDB::CTable*>;
template class CArray<VDB::CDatabase*>;
template class CArray<VRO::CReposViewProxy*>;
template class CArray<VRM::CConnection*>;

template class CArray<VRW::TObjectRef<VRW::CWorkspace>>;
template class CArray<VRM::CMsgTarget::TMethodCall>;
template class CArray<VRM::CServerFinder::TServerInfo>;

} // namespace VCM
} // namespace KOLVEX
