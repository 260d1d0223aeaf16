#pragma once

#include <cstddef>
#include <cstdint>

struct sqlite3;
struct sqlite3_blob;

namespace KOLVEX::SRV {

// Reads one stored attachment's contents piece after piece through a blob
// handle kept open between the pieces. A handle opened anew for every
// piece walks the contents' page chain from its start each time, which
// makes a download quadratic in its size; a kept handle remembers the chain.
// While open it holds a read of the store, so its owner closes it as soon
// as the download ends or anything else is asked.
class CIssueFileReader {
public:
  CIssueFileReader() = default;
  ~CIssueFileReader();
  CIssueFileReader(const CIssueFileReader&) = delete;
  CIssueFileReader& operator=(const CIssueFileReader&) = delete;

  // Opens the attachment's contents unless they are open already; false
  // when the store has no such row.
  bool Open(sqlite3* db, std::uint32_t id);
  std::size_t Size() const { return m_size; }
  // Copies size bytes from offset (both inside Size()) into target; false
  // when the store failed, the handle then closed.
  bool Read(std::size_t offset, std::uint8_t* target, std::size_t size);
  void Close();

private:
  sqlite3* m_db = nullptr;
  sqlite3_blob* m_blob = nullptr;
  std::uint32_t m_id = 0;
  std::size_t m_size = 0;
};

}  // namespace KOLVEX::SRV
