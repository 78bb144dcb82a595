#pragma once

// Every shared object of the widget kit, in one place. A panel holds each one it
// needs as a member, declared before the components it styles:
//
//     Shared<QuilSeq_ColorTheme> theme;
//     Shared<ZoCLAF_IconButton> iconLook;
//     AniButton randomise;   // later: randomise.setLookAndFeel (iconLook.get());
//
// The first holder creates the object, all holders share it (also across
// plug-in instances in one process), and the last holder to go destroys it; the
// next request creates it afresh, identical. Components must drop a look (the
// holder declared first is destroyed last) before it goes.
//
// ZoCLAF_MenuBox is the one look a panel holds by value instead.

#include "ComponentProperties.h"
#include "IconButtonLooks.h"
#include "LabelLooks.h"
#include "NoteDispHandler.h"
#include "QuilSeq_ColorTheme.h"
#include "StepCellLooks.h"
#include "ToggleButtonLooks.h"
#include "ValueBoxLooks.h"
#include "ZoCLAF_Base.h"

#include <juce_events/juce_events.h>

template <typename SharedObject>
using Shared = juce::SharedResourcePointer<SharedObject>;
