#pragma once

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <memory>

#include "platform/host.h"

namespace platform::qt {

// The help window: one top-level, non-modal window titled "ZARVELLO - Hilfe" that shows the
// topics of our help file (platform/help_file.h). Created on first use, so a viewer may be
// constructed before anyone asks for help; needs a QApplication by then.
class HelpViewer {
public:
    // The window opens centred over `anchor` (the main window; may be null); its title and
    // buttons are the given texts.
    HelpViewer(QWidget* anchor, LayerTexts texts);
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // Both read the file anew (it may have changed) and raise the window. false when the file
    // is missing, unreadable or not a help file; the window is then left as it was and the
    // caller shows its message.
    bool showContents(const std::filesystem::path& helpFile);
    // A context the file lacks shows the contents page.
    bool showContext(const std::filesystem::path& helpFile, int context);
    // Closes the window and forgets its history; a later show call opens it again.
    void quit();

private:
    class Window;
    // Reads the file and makes sure a window holds it; nullptr when the file is no help file.
    Window* open(const std::filesystem::path& helpFile);

    QPointer<QWidget> m_anchor;
    LayerTexts m_texts;
    std::unique_ptr<Window> m_window;
};

}  // namespace platform::qt
