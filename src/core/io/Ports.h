#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quirel {

// How the core tells the user something. Texts are Windows-1252 bytes; every message box carries
// the title "Programador". (The editor's port for asking the user, Prompts, adds the questions.)
class Messages {
public:
    virtual ~Messages() = default;

    enum class Urgency { Normal, Topmost };
    // An information message with an OK button.
    virtual void ShowMessage(std::string_view text, Urgency urgency = Urgency::Normal) = 0;
    // A report of a write the program did by itself (the word memory, the settings, the recovery
    // copy) that failed: shown in the main window without taking the keyboard, and the call
    // returns at once. The user closes it when they like.
    virtual void ShowNotice(std::string_view text) = 0;
};

// The "let pending messages run" points of long loops, so the window stays responsive.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void ProcessPendingEvents() = 0;
};

// Work done beside the window's thread, so the window answers while it runs. Run hands work over
// and returns at once; work runs on another thread, one piece after another in the order given,
// and once it has ended done runs on the window's thread, from its event loop. What work reads
// must stay as it is until done runs. When the port goes away it waits for the piece under way
// and drops the rest, their done included.
class BackgroundWork {
public:
    virtual ~BackgroundWork() = default;
    virtual void Run(std::function<void()> work, std::function<void()> done) = 0;
};

} // namespace quirel
