#pragma once
// JpegErrorManager: how the JPEG codec and encoder take libjpeg's errors and warnings.
// libjpeg reports fatal errors through error_exit, which must not return: it longjmps back to
// the setjmp of the caller, whose function creates no object with a destructor after it.

#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>

#include <csetjmp>

namespace plat {

struct JpegErrorManager {
  jpeg_error_mgr base;  // first member: libjpeg hands us a pointer to it
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};
  char firstWarning[JMSG_LENGTH_MAX] = {};
  int warnings = 0;

  // Sets the handlers on `base`.
  void Install() {
    jpeg_std_error(&base);
    base.error_exit = [](j_common_ptr cinfo) {
      auto* errors = reinterpret_cast<JpegErrorManager*>(cinfo->err);
      (*cinfo->err->format_message)(cinfo, errors->message);
      std::longjmp(errors->jump, 1);
    };
    base.emit_message = [](j_common_ptr cinfo, int level) {
      if (level >= 0) return;  // trace messages
      auto* errors = reinterpret_cast<JpegErrorManager*>(cinfo->err);
      if (errors->warnings++ == 0) (*cinfo->err->format_message)(cinfo, errors->firstWarning);
    };
  }
};

}  // namespace plat
