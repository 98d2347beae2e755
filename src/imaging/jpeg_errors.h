// libjpeg's error handling for our decoder and encoder (internal to the imaging library).
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the call.
// Warnings are counted; a stream cut short is a failure for us, since libjpeg would fill the rest grey.
// Once the decoder's source has put back a missing end marker (jpeg_decoder.cpp), a scan that then
// still wants data hits that marker: the data stopped inside the scan, and that is cut short too.
struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
  bool end_put_back;
};

inline void OnJpegError(j_common_ptr info) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

inline void OnJpegMessage(j_common_ptr info, int level) {
  auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
  if (level >= 0) return;
  const int code = info->err->msg_code;
  if (code == JWRN_JPEG_EOF || (code == JWRN_HIT_MARKER && manager->end_put_back)) manager->truncated = true;
}

inline void InitJpegErrors(JpegErrorManager& manager) {
  jpeg_std_error(&manager.base);
  manager.base.error_exit = OnJpegError;
  manager.base.emit_message = OnJpegMessage;
  manager.message[0] = 0;
  manager.truncated = false;
  manager.end_put_back = false;
}
