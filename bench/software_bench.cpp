// A radio software image read from its .drs file and sent to the simulated radio pacing its
// line at 38400 baud, as a fraction of what the line allows. The 64 KB image runs by default;
// the 1 MB image takes about five minutes and runs with QV_BENCH_LONG=1 in the environment.

#include "BenchLinkStack.h"
#include "radio/link/CommsRequest.h"
#include "radio/software/SoftwareImage.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kBaud = 38400;

// A .drs file of `imageSize` image bytes, written and read back as the download reads it.
software::CSoftwareImage LoadImage(std::size_t imageSize) {
  std::vector<std::uint8_t> file(software::kHeaderSize, 0);
  const std::string text = "Benchmark image\r";
  std::copy(text.begin(), text.end(), file.begin());
  const auto size = static_cast<std::uint32_t>(software::kHeaderSize + imageSize);
  file[160] = 0;
  file[161] = 1;
  file[162] = 'A';
  file[163] = static_cast<std::uint8_t>(size >> 16);
  file[164] = static_cast<std::uint8_t>(size >> 8);
  file[165] = static_cast<std::uint8_t>(size);
  file[166] = 'M';
  const std::vector<std::uint8_t> image = BulkPayload(imageSize);
  file.insert(file.end(), image.begin(), image.end());
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("qv_software_bench_" + std::to_string(::getpid()) + ".drs");
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  software::CSoftwareImage loaded;
  loaded.Load(path.string());
  std::filesystem::remove(path);
  return loaded;
}

void BM_SoftwareImagePaced38400(benchmark::State& state) {
  const software::CSoftwareImage image = LoadImage(static_cast<std::size_t>(state.range(0)));
  const std::vector<std::uint8_t> bytes(image.Image().begin(), image.Image().end());
  RunPacedBulk(state, radio::MSG_DOWNLOAD_SOFTWARE, bytes, kBaud);
}

void Register(std::int64_t imageSize) {
  benchmark::RegisterBenchmark("BM_SoftwareImagePaced38400", BM_SoftwareImagePaced38400)
      ->Arg(imageSize)
      ->Iterations(1)
      ->UseRealTime()
      ->Unit(benchmark::kSecond);
}

const bool kRegistered = [] {
  Register(64 * 1024);
  if (std::getenv("QV_BENCH_LONG")) Register(1024 * 1024);
  return true;
}();

}  // namespace
