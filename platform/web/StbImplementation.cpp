// The image reader and writer the renderer uses: on the desktop Debian's libstb holds them; the
// page compiles them from the same headers.

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
