// Runs a fuzz target once over given files and folders of inputs, without
// libFuzzer: the tests replay the seeds and the kept regression inputs with
// it under the sanitizers of the test build. A missing folder is skipped (a
// target may have no regression inputs yet); an input that breaks something
// aborts the run with the sanitizer's report.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void RunFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  std::fprintf(stderr, "input %s (%zu bytes)\n", p.c_str(), bytes.size());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t runs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path arg = argv[i];
    if (std::filesystem::is_directory(arg)) {
      std::vector<std::filesystem::path> files;
      for (const auto& e : std::filesystem::directory_iterator(arg))
        if (e.is_regular_file()) files.push_back(e.path());
      std::sort(files.begin(), files.end());
      for (const auto& f : files) RunFile(f), ++runs;
    } else if (std::filesystem::is_regular_file(arg)) {
      RunFile(arg), ++runs;
    }
  }
  std::fprintf(stderr, "%zu inputs ran\n", runs);
  // No input at all means the seeds were not made: that is a failure too.
  return runs == 0 ? 1 : 0;
}
