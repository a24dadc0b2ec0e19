// The emitter's clock: it plays until the last particle it emitted has died.
#include "Engine/ParticleEmitter.h"

#include "Engine/Application.h"

namespace Engine {

void ParticleEmitter::update() {
    if (!_playing) return;
    _elapsed += app().time().deltaTime;
    if (_elapsed >= _duration + _lifetime) stop();
}

}  // namespace Engine
