#pragma once

// What the smart-card rig of the tests needs on the machine.
namespace velmo::pcscrig {

inline constexpr const char *kPcscd = "/usr/sbin/pcscd";
inline constexpr const char *kVpcdDriver = "/usr/lib/pcsc/drivers/serial/libifdvpcd.so";
// The first of the two readers of the vpcd driver, and the port its card connects to.
inline constexpr const char *kReader = "Virtual PCD 00 00";
inline constexpr unsigned short kCardPort = 35963;

} // namespace velmo::pcscrig
