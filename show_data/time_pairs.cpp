#include "show_data/time_pairs.h"

#include "platform/bytes.h"
#include "show_data/csv_column_table.h"
#include "show_data/lpr_record.h"
#include "show_data/show_header.h"

namespace kelvo {

namespace {

// The columns of pair k.
constexpr const char* kTimeColumns[TimePairRecord::kPairs] = {"Time0", "Time1", "Time2",
                                                              "Time3", "Time4", "Time5"};
constexpr const char* kDelayColumns[TimePairRecord::kPairs] = {"Delay0", "Delay1", "Delay2",
                                                               "Delay3", "Delay4", "Delay5"};

}  // namespace

void TimePairRecord::SetDefaults(std::uint32_t kind, const ShowHeader& header) {
  for (TimePair& p : pairs) p = TimePair{};
  pairs[2].time = KindDefaultTime(header, kind);
}

void TimePairRecord::ReadColumns(std::uint8_t format, const char* line, std::uint32_t kind,
                                 const ShowHeader& header) {
  SetDefaults(kind, header);
  const CCsvColumnTable& t = CsvColumnTable();
  for (std::uint32_t k = 0; k < kPairs; ++k) {
    std::int32_t v = 0;
    if (k != 2 || t.FindColumn(format, kTimeColumns[k]) >= 0) {
      t.ReadI32(format, kTimeColumns[k], v, line, -1);
      pairs[k].time = static_cast<std::uint32_t>(v);
    }
    t.ReadI32(format, kDelayColumns[k], v, line, -1);
    pairs[k].delay = static_cast<std::uint32_t>(v);
  }
}

void TimePairRecord::WriteColumns(std::uint8_t format, CsvLine& line) const {
  const CCsvColumnTable& t = CsvColumnTable();
  for (std::uint32_t k = 0; k < kPairs; ++k) {
    t.WriteU32(format, kTimeColumns[k], pairs[k].time, line);
    t.WriteU32(format, kDelayColumns[k], pairs[k].delay, line);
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
