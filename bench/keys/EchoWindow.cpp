// echo-window: the floor of a key's way to the screen. A plain X window of the editor's client
// size that, at each key pressed, fills one small cell (a glyph's size) further on, straight on
// the window: what any program must at least do to show a key.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

int main()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] = { screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_EXPOSURE };
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 831, 857, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const char* title = "echo-window";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
        static_cast<std::uint32_t>(std::strlen(title)), title);
    const xcb_gcontext_t ink = xcb_generate_id(connection);
    const std::uint32_t inkValues[] = { screen->black_pixel };
    xcb_create_gc(connection, ink, window, XCB_GC_FOREGROUND, inkValues);
    xcb_map_window(connection, window);
    xcb_flush(connection);
    int cell = 0;
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        if ((event->response_type & 0x7F) == XCB_KEY_PRESS) {
            const xcb_rectangle_t glyph { static_cast<std::int16_t>(10 + (cell % 80) * 9),
                static_cast<std::int16_t>(10 + (cell / 80 % 50) * 16), 7, 12 };
            xcb_poly_fill_rectangle(connection, window, ink, 1, &glyph);
            xcb_flush(connection);
            ++cell;
        }
        std::free(event);
    }
    return 0;
}
