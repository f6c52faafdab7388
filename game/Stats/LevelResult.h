#pragma once
#include <cstdint>

/// A level's outcome.
enum class LevelResult : int32_t { Unknown = 0, Won = 1, Lost = 2 };
