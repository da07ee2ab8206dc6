#pragma once

#include "platform/host.h"
#include "resources/own_texts.h"

namespace resources {

// The platform layer's own texts, from the own-text table.
inline platform::LayerTexts layerTexts()
{
    const auto text = [](OwnText id) { return ownString(id); };
    return {text(OwnText::ButtonOk),   text(OwnText::ButtonCancel), text(OwnText::ButtonYes),
            text(OwnText::ButtonNo),   text(OwnText::HelpTitle),    text(OwnText::HelpContents),
            text(OwnText::HelpBack),   text(OwnText::HelpClose)};
}

}  // namespace resources
