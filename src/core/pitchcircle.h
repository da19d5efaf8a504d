#pragma once

namespace morvane {
} // namespace morvane
