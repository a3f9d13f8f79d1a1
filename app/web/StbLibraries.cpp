// The stb code the desktop links from Debian's libstb: the font rasterizer and rect packer Dear
// ImGui draws text with, and the PNG writer of the icon and screenshots.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
