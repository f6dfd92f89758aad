#pragma once

#include "FakeCanvas.h"
#include "RecordingPrompts.h"
#include "StandInPorts.h"
#include "TempFolder.h"
#include "editor/Editor.h"

#include <gtest/gtest.h>
#include <string_view>

namespace quirel {

// An editor on a fake canvas, with recording prompts, that tests drive as a writer does: bytes
// typed and commands given.
class TypingEditor : public ::testing::Test {
protected:
    TypingEditor()
        : editor(folder.Path())
    {
        editor.Connect(ports.For(canvas, prompts));
    }

    void Type(std::string_view text)
    {
        for (char c : text)
            editor.Run({ command::TypeByte, static_cast<unsigned char>(c) });
    }
    // Gives id times times, with value.
    void Press(command::Id id, int times = 1, int value = 0)
    {
        for (int i = 0; i < times; ++i)
            editor.Run({ id, value });
    }
    Document& Doc() { return editor.GetDocument(); }
    std::size_t Caret() { return editor.Insertion().Position(Doc().Text().size()); }

    TempFolder folder;
    FakeCanvas canvas;
    RecordingPrompts prompts;
    StandInPorts ports;
    Editor editor;
};

} // namespace quirel
