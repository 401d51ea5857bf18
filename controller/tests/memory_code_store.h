// A user-code store kept in memory, for tests that log users on.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "controller/user_table.h"

struct MemoryCodeStore : UserCodeStore {
  std::map<std::string, std::string> values;
  bool fail_saves = false;  // every save fails, as on a full disk
  std::optional<std::string> Load(const char* key) override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool Save(const char* key, const std::string& value) override {
    if (fail_saves) return false;
    values[key] = value;
    return true;
  }
};
