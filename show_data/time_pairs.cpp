#include "show_data/time_pairs.h"

#include <cstdio>

#include "platform/bytes.h"
#include "show_data/csv_column_table.h"
#include "show_data/lpr_record.h"
#include "show_data/show_header.h"

namespace kelvo {

void TimePairRecord::SetDefaults(std::uint32_t kind, const ShowHeader& header) {
  for (TimePair& p : pairs) p = TimePair{};
  pairs[2].time = KindDefaultTime(header, kind);
}

void TimePairRecord::ReadColumns(std::uint8_t format, const char* line, std::uint32_t kind,
                                 const ShowHeader& header) {
  SetDefaults(kind, header);
  const CCsvColumnTable& t = CsvColumnTable();
  char time[8], delay[8];
  for (std::uint32_t k = 0; k < kPairs; ++k) {
    std::snprintf(time, sizeof time, "Time%u", k);
    std::snprintf(delay, sizeof delay, "Delay%u", k);
    std::int32_t v = 0;
    if (k != 2 || t.FindColumn(format, time) >= 0) {
      t.ReadI32(format, time, v, line, -1);
      pairs[k].time = static_cast<std::uint32_t>(v);
    }
    t.ReadI32(format, delay, v, line, -1);
    pairs[k].delay = static_cast<std::uint32_t>(v);
  }
}

void TimePairRecord::WriteColumns(std::uint8_t format, CsvLine& line) const {
  const CCsvColumnTable& t = CsvColumnTable();
  char time[8], delay[8];
  for (std::uint32_t k = 0; k < kPairs; ++k) {
    std::snprintf(time, sizeof time, "Time%u", k);
    std::snprintf(delay, sizeof delay, "Delay%u", k);
    t.WriteU32(format, time, pairs[k].time, line);
    t.WriteU32(format, delay, pairs[k].delay, line);
  }
}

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
