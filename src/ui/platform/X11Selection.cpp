/*
 * Reads what another program holds in the X11 clipboard or primary selection over a connection of
 * its own, blocking the caller up to m_timeout for each answer. Read asks the owner to convert the
 * selection into a property of a hidden window, waits for the notice, then takes and deletes the
 * property, collecting further parts when the owner sends INCR increments. Targets reads the
 * owner's TARGETS list and turns its atoms into names.
 */
#include "platform/X11Selection.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/xcb.h>

namespace quirel {
namespace {

using Clock = std::chrono::steady_clock;

// xcb hands out replies and events as blocks from malloc, released with free.
struct FreeWithC {
    void operator()(void* block) const { std::free(block); }
};
using Event = std::unique_ptr<xcb_generic_event_t, FreeWithC>;
template <typename T> using Reply = std::unique_ptr<T, FreeWithC>;

// More than this is not set aside ahead on the owner's word alone (its size is only a hint).
constexpr std::size_t kLargestReserve = std::size_t { 256 } << 20;

// The next event the test accepts (this connection asks for no others, so the rest are dropped),
// or null at the deadline or when the connection fails.
template <typename Accept> Event WaitFor(xcb_connection_t* connection, Accept accept, Clock::time_point deadline)
{
    for (;;) {
        // Events already queued are checked before waiting, since poll reports only data not yet
        // read from the socket.
        while (xcb_generic_event_t* next = xcb_poll_for_event(connection)) {
            Event event(next);
            if (accept(*event)) return event;
        }
        if (xcb_connection_has_error(connection)) return nullptr;
        // Rounded up, so 0.3 ms left still waits 1 ms instead of returning at once without
        // waiting.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return nullptr;
        pollfd descriptor { xcb_get_file_descriptor(connection), POLLIN, 0 };
        poll(&descriptor, 1, static_cast<int>(left));
    }
}

int TypeOf(const xcb_generic_event_t& event)
{
    // The top bit marks an event sent by another client, as an owner's selection notice is, so it
    // is masked off before comparing.
    return event.response_type & 0x7f;
}

} // namespace

std::unique_ptr<X11Selection> X11Selection::Connect(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
    // xcb_connect returns a connection object even when it fails, and that object must still be
    // disconnected.
    const xcb_screen_t* screen
        = xcb_connection_has_error(connection) ? nullptr : xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // An unseen window of its own, told of the changes of its properties (the parts of a large
    // transfer arrive as such changes).
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
        XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    return std::unique_ptr<X11Selection>(new X11Selection(connection, window));
}

X11Selection::X11Selection(xcb_connection_t* connection, std::uint32_t window)
    : m_connection(connection)
    , m_window(window)
{
    m_property = Atom("QUIREL_SELECTION");
    m_incr = Atom("INCR");
}

X11Selection::~X11Selection()
{
    xcb_disconnect(m_connection);
}

bool X11Selection::Usable() const
{
    return xcb_connection_has_error(m_connection) == 0;
}

std::uint32_t X11Selection::Atom(std::string_view name)
{
    // Only-if-exists is off, so a name new to the server becomes an atom; a failed reply gives
    // XCB_ATOM_NONE.
    const auto cookie = xcb_intern_atom(m_connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(m_connection, cookie, nullptr));
    return reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
}

std::optional<std::size_t> X11Selection::TakeProperty(std::string& into, std::uint32_t& type)
{
    // Deletes the property as it reads it, which in an INCR transfer tells the owner to send the
    // next part; the length, in 4-byte units, lets the whole value come in one reply.
    const auto cookie
        = xcb_get_property(m_connection, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, UINT32_MAX / 4);
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(m_connection, cookie, nullptr));
    if (!reply) return std::nullopt;
    type = reply->type;
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
    into.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
    return length;
}

std::optional<std::string> X11Selection::Read(Which which, std::string_view target)
{
    if (!Usable()) return std::nullopt;
    const xcb_atom_t selection = which == Which::Clipboard ? Atom("CLIPBOARD") : xcb_atom_t { XCB_ATOM_PRIMARY };
    const xcb_atom_t targetAtom = Atom(target);
    // What an owner too late for an earlier request left there is no answer to this one.
    xcb_delete_property(m_connection, m_window, m_property);
    xcb_convert_selection(m_connection, m_window, selection, targetAtom, m_property, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
    const Event notified = WaitFor(
        m_connection,
        [&](const xcb_generic_event_t& event) {
            if (TypeOf(event) != XCB_SELECTION_NOTIFY) return false;
            const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(event);
            return notify.requestor == m_window && notify.selection == selection && notify.target == targetAtom;
        },
        Clock::now() + m_timeout);
    // None is the owner's refusal, and also the server's answer when nobody owns the selection.
    if (!notified || reinterpret_cast<const xcb_selection_notify_event_t&>(*notified).property == XCB_ATOM_NONE)
        return std::nullopt;

    std::string data;
    std::uint32_t type = 0;
    if (!TakeProperty(data, type)) return std::nullopt;
    if (type != m_incr) return data;
    // In increments: taking the property asked for the first part; each new value is the next
    // part, and an empty one ends the transfer.
    std::uint32_t announced = 0;
    // The INCR value is the size, at least as a lower bound; copied out to avoid an unaligned
    // read, and 0 when shorter than four bytes.
    if (data.size() >= sizeof announced) std::memcpy(&announced, data.data(), sizeof announced);
    data.clear();
    // An owner announcing 1 GB gets 256 MB set aside, and the string grows past that as parts
    // come.
    data.reserve(std::min<std::size_t>(announced, kLargestReserve));
    for (;;) {
        const Event changed = WaitFor(
            m_connection,
            [&](const xcb_generic_event_t& event) {
                if (TypeOf(event) != XCB_PROPERTY_NOTIFY) return false;
                const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                // Only new values count: the deletions TakeProperty itself causes also arrive as
                // property notices.
                return change.window == m_window && change.atom == m_property && change.state == XCB_PROPERTY_NEW_VALUE;
            },
            Clock::now() + m_timeout);
        if (!changed) return std::nullopt;
        const std::optional<std::size_t> part = TakeProperty(data, type);
        if (!part) return std::nullopt;
        if (*part == 0) return data;
    }
}

std::vector<std::string> X11Selection::Targets(Which which)
{
    std::vector<std::string> names;
    // TARGETS comes back as a list of 32-bit atoms.
    const std::optional<std::string> list = Read(which, "TARGETS");
    if (!list) return names;
    std::vector<xcb_get_atom_name_cookie_t> cookies;
    for (std::size_t at = 0; at + sizeof(xcb_atom_t) <= list->size(); at += sizeof(xcb_atom_t)) {
        xcb_atom_t atom = 0;
        std::memcpy(&atom, list->data() + at, sizeof atom);
        // All name requests go out before any reply is awaited, costing one round trip instead of
        // one per atom.
        cookies.push_back(xcb_get_atom_name(m_connection, atom));
    }
    for (const auto& cookie : cookies) {
        const Reply<xcb_get_atom_name_reply_t> reply(xcb_get_atom_name_reply(m_connection, cookie, nullptr));
        // An atom whose name cannot be had is left out, so there may be fewer names than atoms.
        if (reply)
            names.emplace_back(xcb_get_atom_name_name(reply.get()),
                static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())));
    }
    return names;
}

} // namespace quirel
