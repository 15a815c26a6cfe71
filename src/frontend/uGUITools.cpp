/*
 * Registers the component with no fields, handlers or sequences.
 */
#include "frontend/uGUITools.h"

#include "platform/core/GameObject.h"

REFLECT(uGUITools, Behaviour) {}
