/*
 * Fills, reads and writes the six time/delay pairs of a record. SetDefaults resets every half to
 * none and seeds pair 2's time from the header, ReadColumns lays CSV values over those defaults,
 * WriteColumns writes all twelve columns back, and Put/Get move the pairs to and from a 48-byte
 * image.
 */
#include "show_data/time_pairs.h"

#include "platform/bytes.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/lpr_record.h"
#include "show_data/show_header.h"

namespace kelvo {

void TimePairRecord::SetDefaults(std::uint32_t kind, const ShowHeader& header) {
  for (TimePair& p : pairs) p = TimePair{};
  // Only pair 2's time gets a kind-dependent default, so ReadColumns must call this first and can
  // then leave that value when Time2 is absent.
  pairs[2].time = KindDefaultTime(header, kind);
}

void TimePairRecord::ReadColumns(std::uint8_t format, const char* line, std::uint32_t kind,
                                 const ShowHeader& header) {
  SetDefaults(kind, header);
  const CCsvColumnTable& t = CsvColumnTable();
  for (std::uint32_t k = 0; k < kPairs; ++k) {
    std::int32_t v = 0;
    // Time2 is read only when the format has that column, so the default from SetDefaults
    // survives; every other column is read as it stands, and a -1 left in v becomes 0xFFFFFFFF,
    // the none value, through the cast.
    if (k != 2 || t.FindColumn(format, csv_col::TimeN[k]) >= 0) {
      t.ReadI32(format, csv_col::TimeN[k], v, line, -1);
      pairs[k].time = static_cast<std::uint32_t>(v);
    }
    t.ReadI32(format, csv_col::DelayN[k], v, line, -1);
    pairs[k].delay = static_cast<std::uint32_t>(v);
  }
}

void TimePairRecord::WriteColumns(std::uint8_t format, CsvLine& line) const {
  const CCsvColumnTable& t = CsvColumnTable();
  for (std::uint32_t k = 0; k < kPairs; ++k) {
    t.WriteU32(format, csv_col::TimeN[k], pairs[k].time, line);
    t.WriteU32(format, csv_col::DelayN[k], pairs[k].delay, line);
  }
}

// Pair k sits at byte 8k, time first and delay at 8k+4, so pair 5 ends at byte 48, which is
// kBytes; Get reads the same offsets back.
void TimePairRecord::Put(std::uint8_t* p) const {
  for (std::uint32_t k = 0; k < kPairs; ++k) {
    PutU32(p + 8 * k, pairs[k].time);
    PutU32(p + 8 * k + 4, pairs[k].delay);
  }
}

void TimePairRecord::Get(const std::uint8_t* p) {
  for (std::uint32_t k = 0; k < kPairs; ++k) pairs[k] = {GetU32(p + 8 * k), GetU32(p + 8 * k + 4)};
}

}  // namespace kelvo
