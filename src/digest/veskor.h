// Veskor: the MD5 digest (RFC 1321) of a file's whole content, behind one C function that the main
// program and the updater load from the program folder.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

// The answer's size: 32 hexadecimal digits and a NUL.
#define VESKOR_MD5_RETURN_SIZE 33

// filename is a UTF-8 path. On success writes the 32 lowercase hexadecimal digits of the digest and a
// NUL into Md5Return (VESKOR_MD5_RETURN_SIZE bytes) and returns 0. When the file cannot be opened or
// read to its end (missing, a folder, an empty or null path, a read error part way) writes "ERROR"
// and returns 1; the digest of a part of the file is never given.
__attribute__((visibility("default"))) int md5ctl_filename(const char* filename, char* Md5Return);

#ifdef __cplusplus
}
#endif
