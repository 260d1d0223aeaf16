/*
 * Describes the connection table to CTable through CDefinedTable: one row per registered server,
 * found by its ConnectionID. The column list and the member list run in parallel, and the index
 * refers to columns by position.
 */
#include "VDBConnectionTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CConnectionTable::s_tFileDef = {L"connection", 0};

// Seventeen fields, then the null name that ends the list. A new field goes before that entry,
// with its member at the same place in s_atRecordFields.
const TFieldDef CConnectionTable::s_atFieldDefs[] = {
  {L"ConnectionID", 3, 0},
  {L"Server", 4, 0},
  {L"UserName", 4, 0},
  {L"ClientName", 4, 0},
  {L"DisplayName", 4, 0},
  {L"Domain", 4, 0},
  {L"Certificate", 4, 0},
  {L"Comment", 5, 0},
  {L"Properties", 13, 0},
  {L"ConnectionAccess", 3, 0},
  {L"Port", 2, 0},
  {L"UseSecure", 1, 0},
  {L"AutoConnect", 1, 0},
  {L"AutoConnectAfterFailure", 1, 0},
  {L"LocalServer", 1, 0},
  {L"DefaultServer", 1, 0},
  {L"ClientHostName", 4, 0},
  {nullptr, 0, 0},
};

// Only ConnectionID, position 0, is indexed; Server and the other columns have no index here.
const TIndexDef CConnectionTable::s_atIndexDefs[] = {
  {0, 1, {0}},
  {0, 0, {0}},
};

// The bound of 17 in the header must match this list, or the definition does not compile.
const TRecordField CConnectionTable::s_atRecordFields[] = {
  TRecordField(&TConnectionRecord::ConnectionID),
  TRecordField(&TConnectionRecord::Server),
  TRecordField(&TConnectionRecord::UserName),
  TRecordField(&TConnectionRecord::ClientName),
  TRecordField(&TConnectionRecord::DisplayName),
  TRecordField(&TConnectionRecord::Domain),
  TRecordField(&TConnectionRecord::Certificate),
  TRecordField(&TConnectionRecord::Comment),
  TRecordField(&TConnectionRecord::Properties),
  TRecordField(&TConnectionRecord::ConnectionAccess),
  TRecordField(&TConnectionRecord::Port),
  TRecordField(&TConnectionRecord::UseSecure),
  TRecordField(&TConnectionRecord::AutoConnect),
  TRecordField(&TConnectionRecord::AutoConnectAfterFailure),
  TRecordField(&TConnectionRecord::LocalServer),
  TRecordField(&TConnectionRecord::DefaultServer),
  TRecordField(&TConnectionRecord::ClientHostName),
};

} // namespace VDB
} // namespace KOLVEX
