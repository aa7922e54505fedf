#pragma once
// The edition of the forms this system prepares: its tax year, shared by
// the main program's rules and the print module's.

namespace common {

inline constexpr int kEjercicioEdicion = 2005;

}  // namespace common
