// A user-code store kept in memory, for tests that log users on.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "screens/user_table.h"

struct MemoryCodeStore : UserCodeStore {
  std::map<std::string, std::string> values;
  std::optional<std::string> Load(const char* key) override {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  bool Save(const char* key, const std::string& value) override {
    values[key] = value;
    return true;
  }
};
