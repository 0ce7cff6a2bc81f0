// Quillstack against plain file and memory work, measured in the same run:
//   Load of a data file (1,000 entries, 64 MiB of raw data) vs reading the
//   same file into memory; Find over 1,000 records vs a plain scan of the
//   same names; Save of that data file vs writing its bytes to a file (both
//   flushed to disk). Then Load of the real files the programs read (the
//   game's gamedata.dts from this build and a config.dts the settings tool
//   wrote) vs reading each into memory. Prints the ratios at the end; the
//   aim for Load is 1.5.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quillstack/quillstack.h"

namespace {

namespace fs = std::filesystem;
using pp::qs::TQuillstack;

constexpr std::size_t kEntries = 1000;
constexpr std::size_t kRawBytes = std::size_t{64} << 20;

fs::path WorkDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("quillstack-bench-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

std::string EntryName(std::size_t i) { return "asset" + std::to_string(i * 7919 % 100000); }

// The data file, written once: 1,000 records whose raw data add up to 64 MiB.
const std::string& DataFile() {
  static const std::string path = [] {
    std::vector<std::uint8_t> raw(kRawBytes);
    std::uint32_t state = 12345;
    for (auto& b : raw) b = static_cast<std::uint8_t>((state = state * 1664525 + 1013904223) >> 24);
    TQuillstack db;
    pp::qs::TQuillstackTable* t = db.CreateTable("Assets");
    t->AddField("FileName(255)", pp::qs::qftText);
    t->AddField("FileData", pp::qs::qftRawData);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < kEntries; ++i) {
      const std::size_t size = kRawBytes / kEntries + (i < kRawBytes % kEntries ? 1 : 0);
      t->New();
      t->SetField("FileName", EntryName(i));
      t->SetFieldRawData("FileData", raw.data() + offset, false, static_cast<std::int32_t>(size));
      t->Post();
      offset += size;
    }
    const std::string file = (WorkDir() / "gamedata.dts").string();
    db.Save(file);
    return file;
  }();
  return path;
}

// The real files, as "name=path" pairs from the build.
std::vector<std::pair<std::string, std::string>> RealFiles() {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* file : {PP_REAL_FILES}) {
    const std::string pair = file;
    const std::size_t equals = pair.find('=');
    if (fs::exists(pair.substr(equals + 1))) files.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
  }
  return files;
}

// The baseline: the file read whole into an uninitialised buffer.
void PlainRead(benchmark::State& state, const std::string& path) {
  const auto size = static_cast<std::size_t>(fs::file_size(path));
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = ::read(fd, bytes.get() + got, size - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    benchmark::DoNotOptimize(bytes.get());
    if (got != size) state.SkipWithError("short read");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
void Load(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    TQuillstack db;
    db.Load(path);
    if (!db.LastError().empty()) state.SkipWithError(db.LastError().c_str());
    benchmark::DoNotOptimize(db.Tables().data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(path)));
}

void PlainScan(benchmark::State& state) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < kEntries; ++i) names.push_back(EntryName(i));
  std::sort(names.begin(), names.end());
  const std::string wanted = "ASSET" + names.back().substr(5);
  for (auto _ : state) {
    std::size_t found = names.size();
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (strcasecmp(names[i].c_str(), wanted.c_str()) == 0) {
        found = i;
        break;
      }
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(PlainScan)->Unit(benchmark::kMicrosecond);

// The last record in order: Find walks all 1,000.
void Find(benchmark::State& state) {
  TQuillstack db;
  db.Load(DataFile());
  pp::qs::TQuillstackTable& table = *db.Tables()[0];
  table.MasterWarn(true);
  table.Point(kEntries - 1);
  pp::qs::TQSValue last;
  table.GetField("FileName", last);
  const std::string wanted = "ASSET" + last.AsText().substr(5);
  table.First();
  for (auto _ : state) {
    const std::uint32_t index = table.Find("FileName", wanted, 0);
    if (index != kEntries - 1) state.SkipWithError("not found");
    benchmark::DoNotOptimize(index);
  }
}
BENCHMARK(Find)->Unit(benchmark::kMicrosecond);

void PlainWrite(benchmark::State& state) {
  const std::string& path = DataFile();
  std::FILE* in = std::fopen(path.c_str(), "rb");
  std::vector<std::uint8_t> bytes(fs::file_size(path));
  const bool read = std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
  std::fclose(in);
  if (!read) state.SkipWithError("short read");
  const std::string out = (WorkDir() / "plain.out").string();
  for (auto _ : state) {
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::fsync(fd);
    ::close(fd);
    if (!written) state.SkipWithError("short write");
  }
}
BENCHMARK(PlainWrite)->Unit(benchmark::kMillisecond);

void Save(benchmark::State& state) {
  TQuillstack db;
  db.Load(DataFile());
  const std::string out = (WorkDir() / "saved.dts").string();
  for (auto _ : state) {
    db.Save(out);
    if (!db.LastError().empty()) state.SkipWithError(db.LastError().c_str());
  }
}
BENCHMARK(Save)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's real time per iteration for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the median stands for the benchmark.
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Ratio(const std::string& a, const std::string& b) const {
    const auto x = times.find(a);
    const auto y = times.find(b);
    return x == times.end() || y == times.end() || y->second == 0 ? 0 : x->second / y->second;
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  pp::qs::ScrambleOn = true;
  benchmark::RegisterBenchmark("PlainRead", PlainRead, DataFile())->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Load", Load, DataFile())->Unit(benchmark::kMillisecond);
  const auto realFiles = RealFiles();
  for (const auto& [name, path] : realFiles) {
    benchmark::RegisterBenchmark(("PlainRead/" + name).c_str(), PlainRead, path)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("Load/" + name).c_str(), Load, path)->Unit(benchmark::kMicrosecond);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("Load/plain-read ratio: %.2f (aim: 1.5 or below)\n", reporter.Ratio("Load", "PlainRead"));
  for (const auto& [name, path] : realFiles) {
    std::printf("Load/plain-read ratio, %s (%.0f KiB): %.2f\n", name.c_str(),
                static_cast<double>(fs::file_size(path)) / 1024, reporter.Ratio("Load/" + name, "PlainRead/" + name));
  }
  std::printf("Find/plain-scan ratio: %.2f\n", reporter.Ratio("Find", "PlainScan"));
  std::printf("Save/plain-write ratio: %.2f\n", reporter.Ratio("Save", "PlainWrite"));
  benchmark::Shutdown();
  fs::remove_all(WorkDir());
  return 0;
}
