// The sheet reader against decoding alone: a folder of scanned sheets at
// 200 dpi (flatbed scans, slightly turned, as JPEG and as PNG files) read
// into raw deck lines on a pool of workers, beside the same files only
// decoded on a pool of the same size in the same run. The ratio of the
// two is the reader's cost over what any program that opens the files
// pays. Sheets per second are items per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/parallel/worker_pool.h"
#include "talscan/scan_pages.h"
#include "talscan/scan_run.h"
#include "talscan/sheet_reading.h"
#include "tests/scans/scan_distortion.h"
#include "tests/scans/scan_files.h"
#include "tests/scans/synthetic_scan.h"

namespace {

namespace fs = std::filesystem;
using namespace tal::talscan;

constexpr int kSheets = 48;
constexpr double kDpi = 200;

enum Format { kJpeg = 0, kPng = 1 };

// The folder of scans of one format, made once for the whole run.
const std::vector<fs::path>& scan_folder(Format format) {
  static std::map<int, std::vector<fs::path>> folders;
  auto found = folders.find(format);
  if (found != folders.end()) return found->second;
  const fs::path folder = fs::temp_directory_path() / ("talscan-bench-" + std::to_string(format));
  fs::create_directories(folder);
  std::mt19937 random(2027);
  const SheetCode code{kLayoutVersion, 60, Paper::kA4};
  const cv::Mat blank = testing::blank_sheet(code, kDpi);
  testing::Distortion flatbed;
  flatbed.rotation = 2;
  flatbed.shift = {3, 3};
  flatbed.noise = 3;
  flatbed.blur = 0.5;
  std::vector<fs::path> files;
  for (int i = 0; i < kSheets; ++i) {
    cv::Mat page = blank.clone();
    testing::draw_pencil(page, kDpi, testing::random_sheet(code, random));
    const cv::Mat scan = testing::distorted(page, kDpi, testing::varied(flatbed, random), random);
    const fs::path file = folder / ("sheet" + std::to_string(100 + i) + (format == kJpeg ? ".jpg" : ".png"));
    std::ofstream(file, std::ios::binary) << (format == kJpeg ? testing::jpeg_bytes(scan, 85) : testing::png_bytes(scan));
    files.push_back(file);
  }
  return folders[format] = files;
}

void ScanDecodeOnly(benchmark::State& state) {
  const std::vector<fs::path>& files = scan_folder(static_cast<Format>(state.range(0)));
  tal::WorkerPool pool(static_cast<int>(state.range(1)));
  image_work_on_calling_threads();  // as the reading does
  for (auto _ : state) {
    std::vector<int> rows(files.size());
    pool.for_each(static_cast<std::int64_t>(files.size()),
                  [&](std::int64_t i, int) { rows[static_cast<std::size_t>(i)] = decode_page(files[static_cast<std::size_t>(i)], 0).rows; });
    benchmark::DoNotOptimize(rows.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
}

void ScanReadSheets(benchmark::State& state) {
  const std::vector<fs::path>& files = scan_folder(static_cast<Format>(state.range(0)));
  tal::WorkerPool pool(static_cast<int>(state.range(1)));
  std::int64_t flagged = 0;
  for (auto _ : state) {
    const std::vector<ScannedSheet> sheets = read_scans(files, read_sheet, pool);
    flagged = 0;
    for (const ScannedSheet& sheet : sheets) flagged += static_cast<std::int64_t>(sheet.reading.flagged.size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(files.size()));
  state.counters["flagged"] = static_cast<double>(flagged);
}

BENCHMARK(ScanDecodeOnly)->ArgsProduct({{kJpeg, kPng}, {1, 4}})->ArgNames({"png", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ScanReadSheets)->ArgsProduct({{kJpeg, kPng}, {1, 4}})->ArgNames({"png", "threads"})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
