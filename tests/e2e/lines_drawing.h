// Big test drawings written straight to a file, fast enough for a million elements.
#pragma once

#include <string>

// A drawing file of `count` short lines in "MAIN" and an empty "FONT" table.
void WriteLinesDrawing(const std::string& path, int count);
