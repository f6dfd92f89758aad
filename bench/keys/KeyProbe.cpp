// key-probe: how long a window takes to show a key. Keys are sent through XTEST to the window
// (given by its id) one at a time, and the time until the X server reports the window's first
// damage after each is taken; the keys are spaced so that each is drawn before the next. Prints
// the median, the 90th percentile and the mean in milliseconds, one line (with KEY_PROBE_EACH set,
// each key's time to standard error too).
// Usage: key-probe WINDOW_ID KEYS [PAUSE_MS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

using Clock = std::chrono::steady_clock;

// The next event, or null when none comes before deadline.
xcb_generic_event_t* NextEvent(xcb_connection_t* connection, Clock::time_point deadline)
{
    for (;;) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection)) return event;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return nullptr;
        pollfd fd { xcb_get_file_descriptor(connection), POLLIN, 0 };
        poll(&fd, 1, static_cast<int>(left));
    }
}

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: key-probe WINDOW_ID KEYS [PAUSE_MS]\n");
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const int keys = std::atoi(argv[2]);
    const int pauseMs = argc > 3 ? std::atoi(argv[3]) : 40;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 1;
    const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damageExtension || !damageExtension->present) {
        std::fprintf(stderr, "key-probe: no DAMAGE extension\n");
        return 1;
    }
    free(xcb_damage_query_version_reply(connection, xcb_damage_query_version(connection, 1, 1), nullptr));
    const xcb_damage_damage_t damage = xcb_generate_id(connection);
    xcb_damage_create(connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(connection);
    const int damageNotify = damageExtension->first_event + XCB_DAMAGE_NOTIFY;

    // "casa " over and over: keycodes of c, a, s, a and the space bar in the server's usual map.
    const xcb_keycode_t typed[] = { 54, 38, 39, 38, 65 };
    std::vector<double> times;
    int missed = 0;
    for (int key = -5; key < keys; ++key) { // the first five warm the window up
        // Let what the last key started settle, and forget its damage.
        const auto settle = Clock::now() + std::chrono::milliseconds(pauseMs);
        while (xcb_generic_event_t* event = NextEvent(connection, settle))
            free(event);
        xcb_damage_subtract(connection, damage, XCB_NONE, XCB_NONE);
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); // a round trip
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            free(event);

        const xcb_keycode_t code = typed[(key + 5) % 5];
        const auto start = Clock::now();
        xcb_test_fake_input(connection, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection);
        bool seen = false;
        const auto deadline = start + std::chrono::seconds(1);
        while (xcb_generic_event_t* event = NextEvent(connection, deadline)) {
            const bool isDamage = (event->response_type & 0x7F) == damageNotify;
            free(event);
            if (isDamage) {
                seen = true;
                break;
            }
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (key < 0) continue;
        if (std::getenv("KEY_PROBE_EACH")) std::fprintf(stderr, "%d %.3f\n", key, ms); // each key's time
        if (seen)
            times.push_back(ms);
        else
            ++missed;
    }
    xcb_disconnect(connection);
    if (times.empty()) {
        std::fprintf(stderr, "key-probe: the window showed none of the keys\n");
        return 1;
    }
    double sum = 0;
    for (const double t : times)
        sum += t;
    std::printf("p50 %.3f p90 %.3f mean %.3f keys %zu missed %d\n", Percentile(times, 0.5), Percentile(times, 0.9),
        sum / static_cast<double>(times.size()), times.size(), missed);
    return missed == 0 ? 0 : 1;
}
