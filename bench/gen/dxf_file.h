// The benchmark entities as an ASCII DXF drawing that other drafting programs read.
#pragma once

#include <vector>

#include "bench/gen/entity_mix.h"

namespace bench_gen {

// 1 written, 0 when the file could not be created or written (errno tells why).
int WriteDxfFile(const char* path, const std::vector<Entity>& entities);

} // namespace bench_gen
