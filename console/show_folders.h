// Where the console keeps its shows.
#pragma once

#include <filesystem>

// An empty root keeps the show in memory only: nothing is loaded at
// start-up and nothing written at shut-down.
struct ConsoleShowFolders {
  std::filesystem::path root;
  std::filesystem::path medium;  // stands for the floppy
};
