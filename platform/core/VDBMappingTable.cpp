/*
 * Describes the workspace rows to the table engine in arrays that go together by position: entry n
 * of the record fields is the member holding field definition n, so a field is added, moved or
 * dropped in both at once.
 */
#include "VDBMappingTable.h"

namespace KOLVEX {
namespace VDB {

const TFileDef CMappingTable::s_tFileDef = {L"mapping", 0};

const TFieldDef CMappingTable::s_atFieldDefs[] = {
  {L"MappingID", 3, 0},
  {L"ConnectionID", 3, 0},
  {L"ReposID", 3, 0},
  {L"StreamID", 3, 0},
  {L"StreamPath", 5, 0},
  {L"Name", 4, 0},
  {L"FriendlyName", 4, 0},
  {L"PathMaps", 13, 0},
  {L"StreamLocked", 1, 0},
  {L"DBInHome", 1, 0},
  {L"RecentSubmitTime", 3, 0},
  {L"DBFolder", 5, 0},
  {nullptr, 0, 0},
};

// The inner braces hold field positions: {1, 2, 0} sorts by ConnectionID, then ReposID, then
// MappingID, so moving a field means renumbering here.
const TIndexDef CMappingTable::s_atIndexDefs[] = {
  {0, 1, {0}},
  {0, 3, {1, 2, 0}},
  {0, 0, {0}},
};

const TRecordField CMappingTable::s_atRecordFields[] = {
  TRecordField(&TMappingRecord::MappingID),    TRecordField(&TMappingRecord::ConnectionID),
  TRecordField(&TMappingRecord::ReposID),      TRecordField(&TMappingRecord::StreamID),
  TRecordField(&TMappingRecord::StreamPath),   TRecordField(&TMappingRecord::Name),
  TRecordField(&TMappingRecord::FriendlyName), TRecordField(&TMappingRecord::PathMaps),
  TRecordField(&TMappingRecord::StreamLocked), TRecordField(&TMappingRecord::DBInHome),
  TRecordField(&TMappingRecord::RecentSubmitTime), TRecordField(&TMappingRecord::DBFolder),
};

} // namespace VDB
} // namespace KOLVEX
