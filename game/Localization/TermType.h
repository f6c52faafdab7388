#pragma once
#include <cstdint>

/// Which value of a term is used.
enum class TermType : int32_t { Text = 0, Sprite = 1, Font = 2 };
