// A scene node: placement in a hierarchy, an active flag, a name and tag, and the components it carries.
#pragma once

#include "Engine/Component.h"
#include "Engine/NodeClass.h"
