// bench: prints what frames and saves cost, as a table. It takes Google Benchmark's options.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"

int main(int count, char** given) try {
  std::string asTable = "--benchmark_counters_tabular=true";
  std::vector<char*> arguments(given, given + count);
  arguments.insert(arguments.begin() + 1, asTable.data());
  ++count;
  benchmark::Initialize(&count, arguments.data());
  if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return engine::LoggedErrorCount() == 0 ? 0 : 1;
} catch (const std::exception& failure) {
  std::fprintf(stderr, "bench: %s\n", failure.what());
  return 1;
}
