#pragma once
// The PKWARE Data Compression Library functions that libstorm exports (its
// own headers do not declare them). Sizes in and out of the callbacks are in
// bytes; the work areas are ours, see clsCompresorPkware.cpp.

extern "C" {

// Compression type and dictionary size of implode.
inline constexpr unsigned int CMP_BINARY = 0;
inline constexpr unsigned int CMP_ASCII = 1;

// Results of implode and explode.
inline constexpr unsigned int CMP_NO_ERROR = 0;
inline constexpr unsigned int CMP_INVALID_DICTSIZE = 1;
inline constexpr unsigned int CMP_INVALID_MODE = 2;
inline constexpr unsigned int CMP_BAD_DATA = 3;
inline constexpr unsigned int CMP_ABORT = 4;

using PkReadBuf = unsigned int (*)(char *buf, unsigned int *size, void *param);
using PkWriteBuf = void (*)(char *buf, unsigned int *size, void *param);

unsigned int implode(PkReadBuf read_buf, PkWriteBuf write_buf, char *work_buf, void *param, unsigned int *type,
                     unsigned int *dsize);
unsigned int explode(PkReadBuf read_buf, PkWriteBuf write_buf, char *work_buf, void *param);
}
