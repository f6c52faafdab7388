/*
 * Turns a stored exception into text by rethrowing it, since an exception_ptr cannot be inspected
 * directly.
 */
#include "engine/core/Task.h"

namespace engine::task_detail {

std::string Describe(const std::exception_ptr& e) {
  if (!e) return "no error";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace engine::task_detail
