#pragma once
#include <memory>
#include <utility>

/// Puts a loaded profile into its process-wide slot. The object in the slot is kept and
/// overwritten, so pointers to the profile taken before a reload stay valid.
template <typename T>
T& InstallProfile(std::unique_ptr<T>& slot, T&& value) {
  if (slot) {
    *slot = std::move(value);
  } else {
    slot = std::make_unique<T>(std::move(value));
  }
  return *slot;
}
