// Every member of the map and list templates is generated for the key and
// value types of the core and the connection layer; a type missing an
// operation the container needs fails this build.

#include "VCMArray.h"
#include "VCMLinkedList.h"
#include "VCMList.h"
#include "VCMMap.h"
#include "VCMString.h"
#include "VRMMsgTarget.h"
#include "VRWObjectInvokeRef.h"

#include <wx/string.h>

namespace KOLVEX {
namespace VCM {

template class CMap<unsigned int, int>;
template class CMap<unsigned int, unsigned int>;
template class CMap<unsigned int, CString>;
template class CMap<unsigned int, wxString>;
template class CMap<unsigned int, CArray<unsigned int>>;
template class CMap<unsigned short, bool>;
template class CMap<int, int>;
template class CMap<int, unsigned int>;
template class CMap<int, CString>;
template class CMap<int, bool>;
template class CMap<long, int>;
template class CMap<unsigned long long, unsigned int>;
template class CMap<CString, bool>;
template class CMap<CString, unsigned int>;
template class CMap<CString, CString>;
template class CMap<void*, void*>;
template class CMap<VRM::CMsgTarget*, int>;
template class CMap<unsigned short, VRW::TObjectInvokeRef<VRM::CMsgTarget>>;

template class CList<int>;
template class CList<CString*>;

} // namespace VCM
} // namespace KOLVEX
