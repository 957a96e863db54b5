/*
 * Reads and writes PNG files through libpng's simplified API, with rows packed top to bottom.
 */
#include "png_image.h"

#include <png.h>

bool ReadPng(const std::string &path, PngImage *img) {
  png_image im{};
  im.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&im, path.c_str())) return false;
  // Set after the header is read, which fills in the file's own format; libpng then converts to
  // three bytes a pixel, and PNG_IMAGE_SIZE counts on that.
  im.format = PNG_FORMAT_RGB;
  img->width = (int)im.width, img->height = (int)im.height;
  img->rgb.resize(PNG_IMAGE_SIZE(im));
  bool ok = png_image_finish_read(&im, nullptr, img->rgb.data(), 0, nullptr) != 0;
  png_image_free(&im);
  return ok;
}

bool WritePng(const std::string &path, const PngImage &img) {
  png_image im{};
  im.version = PNG_IMAGE_VERSION;
  im.width = (png_uint_32)img.width;
  im.height = (png_uint_32)img.height;
  im.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&im, path.c_str(), 0, img.rgb.data(), 0, nullptr) != 0;
}
