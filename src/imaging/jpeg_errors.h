// libjpeg's error handling for our decoder and encoder (internal to the imaging library).
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the call.
// Warnings are counted; a stream cut short is a failure for us, since libjpeg would fill the rest grey.
// So is a scan whose data stops at the end marker while it still wants data (its file cut short and
// the marker put after the cut, by a tool or by our decoder's source, jpeg_decoder.cpp); a scan that
// stops at a restart marker or another scan's is damaged but goes on as libjpeg mends it. Where our
// source put back a missing end marker, data left over before it is cut short too: a picture's data
// ends where the picture does, and a copy broken off often leaves the rest of its file filled in
// (zeros decode as flat blocks, a few to a byte, so they can stand in for the rest of a scan).
struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool truncated;
  bool end_put_back;
  bool stopped;  // the decode's stop was called (jpeg_decoder.cpp)
  bool damaged;  // a scan's data that its decoder could not take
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
  const bool at_end_marker = code == JWRN_HIT_MARKER && info->is_decompressor &&
                             reinterpret_cast<j_decompress_ptr>(info)->unread_marker == JPEG_EOI;
  const bool left_over = code == JWRN_EXTRANEOUS_DATA && manager->end_put_back;
  if (code == JWRN_JPEG_EOF || at_end_marker || left_over) manager->truncated = true;
  // Bytes before a restart marker are a scan's data that its decoder could not take (it decodes to
  // streaks), and so is a restart marker out of its order; bytes before any other marker are left by
  // many cameras' writers in whole files.
  const int before = info->err->msg_parm.i[1];
  const bool before_restart = code == JWRN_EXTRANEOUS_DATA && before >= JPEG_RST0 && before <= JPEG_RST0 + 7;
  if (before_restart || code == JWRN_MUST_RESYNC) manager->damaged = true;
}

inline void InitJpegErrors(JpegErrorManager& manager) {
  jpeg_std_error(&manager.base);
  manager.base.error_exit = OnJpegError;
  manager.base.emit_message = OnJpegMessage;
  manager.message[0] = 0;
  manager.truncated = false;
  manager.end_put_back = false;
  manager.stopped = false;
  manager.damaged = false;
}
