#pragma once

#include <cstdint>

namespace corvane::detail {

/// A count that rises each time any object is shown, hidden or given another parent, the only changes
/// that can turn an object shown in its hierarchy into a hidden one or back. While it reads the same,
/// whatever was found shown is shown still, and need not be looked at again.
std::uint64_t ActivityChanges();

}  // namespace corvane::detail
