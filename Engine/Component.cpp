// Component helpers that need the node and the application.
#include "Engine/Component.h"

#include "Engine/Application.h"
#include "Engine/Log.h"

namespace Engine {

// Forwards what a component asks for to the application its node lives in, which does the enabling
// and runs the routines. Without a node, nodeRef() and startRoutine() return empty handles and the
// two stop calls do nothing.
NodeRef Component::nodeRef() const { return _node ? _node->ref() : NodeRef{}; }

Application& Component::app() const { return _node->app(); }

void Component::setEnabled(bool enabled) {
    if (_destroyed || _enabled == enabled) {
        _enabled = enabled;
        return;
    }
    _enabled = enabled;
    // On a node that is not live only the flag is stored, and no hook runs from here.
    if (!_node->_live) return;
    if (enabled) _node->app().activateComponent(*this);
    else _node->app().deactivateComponent(*this, false);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (_destroyed || !_node || !_node->_live) {
        Log::warning("A routine was not started because its node '" + (_node ? _node->name() : std::string()) +
                     "' is not active.");
        return {};
    }
    return _node->app().routines().start(this, std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) {
    if (_node) _node->app().routines().stop(handle);
}

void Component::stopAllRoutines() {
    if (_node) _node->app().routines().stopAll(this);
}

}  // namespace Engine
