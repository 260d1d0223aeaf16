#include "SRVFetchAnswer.h"

#include "SRVSessionIo.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREFrame.h"
#include "kolvex/wire/WIREPropertySet.h"

namespace KOLVEX::SRV {

namespace {

constexpr std::size_t kMaxValues = WIRE::CFrame::kMaxLengthField - WIRE::CMessage::kHeaderSize;
constexpr std::size_t kCountSize = sizeof(std::uint16_t);

}  // namespace

CFetchAnswer::CFetchAnswer(ISessionIo& io, std::uint16_t handle, bool inBatches)
    : m_io(io), m_handle(handle), m_inBatches(inBatches) {}

bool CFetchAnswer::ReadFetch(WIRE::CReader& payload, EFilterSet filterSet) {
  if (filterSet == EFilterSet::kOptional && payload.AtEnd()) {
    return false;
  }
  payload.GetProperties();
  return AsksForBatches(payload);
}

bool CFetchAnswer::AsksForBatches(WIRE::CReader& afterFilter) {
  if (afterFilter.AtEnd()) {
    return false;
  }
  const std::uint8_t flags = afterFilter.GetU8();
  if ((flags & ~kInBatches) != 0) {
    throw WIRE::EDecodeError("fetch flags " + std::to_string(flags) + " are not known");
  }
  if (!afterFilter.AtEnd()) {
    throw WIRE::EDecodeError("bytes after the fetch flags");
  }
  return (flags & kInBatches) != 0;
}

void CFetchAnswer::Add(const std::uint8_t* data, std::size_t size) {
  if (!m_inBatches || size + kCountSize > kMaxValues) {
    Flush();
    SendAlone(data, size);
    return;
  }
  if (m_batchValues + kCountSize + size > kMaxValues) {
    Flush();
  }
  if (m_batchValues == 0) {
    m_batch.Reset();
    m_batch.SetHandle(m_handle);
    m_batch.SetCode(kRecords);
  }
  WIRE::CWriter out = m_batch.Writer();
  out.PutU16(static_cast<std::uint16_t>(size));
  out.PutRaw(data, size);
  m_batchValues += kCountSize + size;
}

void CFetchAnswer::Flush() {
  if (m_batchValues == 0) {
    return;
  }
  m_io.Send(m_batch);
  m_batchValues = 0;
}

void CFetchAnswer::SendAlone(const std::uint8_t* data, std::size_t size) {
  WIRE::CMessage record;
  record.SetHandle(m_handle);
  record.SetCode(kRecord);
  record.Writer().PutRaw(data, size);
  m_io.Send(record);
}

}  // namespace KOLVEX::SRV
