#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct xcb_connection_t;

namespace quirel {

// Reads another program's X11 selections (the clipboard and the primary selection) over a
// connection of its own, byte for byte as the owner sends them, large transfers in increments
// included. Qt's clipboard hands every text over as UTF-16 and back; a text of tens of megabytes
// then takes seconds, and this takes the time of the transfer.
// The window's own selections are not read here: the program would wait for its own answer.
class X11Selection {
public:
    enum class Which { Clipboard, Primary };

    // A connection to the display named (empty: $DISPLAY); null when there is none.
    static std::unique_ptr<X11Selection> Connect(const std::string& display = {});
    ~X11Selection();
    X11Selection(const X11Selection&) = delete;
    X11Selection& operator=(const X11Selection&) = delete;

    // The target (type) names the selection's owner offers; empty when no program owns it or the
    // owner does not answer.
    std::vector<std::string> Targets(Which which);
    // The selection in the target named, as the owner sent it; nothing when no program owns it, the owner refuses the
    // target or stops answering for the timeout (each part of a large transfer renews it).
    std::optional<std::string> Read(Which which, std::string_view target);

    // False once the connection has failed (the display closed); a new one is then needed.
    bool Usable() const;
    void SetTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    X11Selection(xcb_connection_t* connection, std::uint32_t window);
    std::uint32_t Atom(std::string_view name);
    // Appends the transfer property's value to into and deletes the property (which asks an owner
    // sending in increments for the next part); the bytes appended, its type in type.
    std::optional<std::size_t> TakeProperty(std::string& into, std::uint32_t& type);

    xcb_connection_t* m_connection;
    std::uint32_t m_window;
    std::uint32_t m_property = 0;
    std::uint32_t m_incr = 0;
    std::chrono::milliseconds m_timeout { 5000 };
};

} // namespace quirel
