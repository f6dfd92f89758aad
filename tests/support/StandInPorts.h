#pragma once

#include "CountingPump.h"
#include "FakePageView.h"
#include "MemoryClipboard.h"
#include "NoPrinter.h"
#include "QueuedWork.h"
#include "RecordingPrompts.h"
#include "editor/EditorPorts.h"

namespace quirel {

// The ports of an editor under test besides its canvas: prompts that record, a pump with a hook,
// a page view that records, the system's files (or others), no printer, and work beside the
// window done at once.
struct StandInPorts {
    EditorPorts For(Canvas& canvas) { return { canvas, prompts, pump, view, *files, printer, clipboard, background }; }
    // With other prompts, and other file operations.
    EditorPorts For(Canvas& canvas, Prompts& askUser)
    {
        return { canvas, askUser, pump, view, *files, printer, clipboard, background };
    }
    EditorPorts For(Canvas& canvas, Prompts& askUser, FilePort& fileOps)
    {
        return { canvas, askUser, pump, view, fileOps, printer, clipboard, background };
    }

    RecordingPrompts prompts;
    CountingPump pump;
    FakePageView view;
    FilePort* files = &SystemFiles();
    NoPrinter printer;
    MemoryClipboard clipboard;
    QueuedWork background;
};

} // namespace quirel
