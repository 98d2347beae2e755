// A stand-in for the digest library that reads no digest from any file: it answers what
// VESKOR_STAND_IN_ANSWER says, as the real library answers "ERROR" for a file it cannot read, so that
// the programs can be shown to refuse an answer that is no digest.
#include "digest/veskor.h"

#include <cstring>

extern "C" int md5ctl_filename(const char*, char* Md5Return) {
  constexpr char kAnswer[] = VESKOR_STAND_IN_ANSWER;
  static_assert(sizeof kAnswer <= VESKOR_MD5_RETURN_SIZE, "the answer fits the caller's buffer");
  std::memcpy(Md5Return, kAnswer, sizeof kAnswer);
  return 1;
}
