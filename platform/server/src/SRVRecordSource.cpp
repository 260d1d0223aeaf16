/*
 * Default listing into one buffer, copying each record List() returns.
 */
#include "SRVRecordSource.h"

#include "SRVRecordList.h"

namespace KOLVEX::SRV {

void IRecordSource::ListInto(CRecordList& list) {
  for (const TBytes& values : List()) {
    list.AddBytes(values);
  }
}

}  // namespace KOLVEX::SRV
