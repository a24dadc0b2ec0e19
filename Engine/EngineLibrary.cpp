// Anchor of the engine library, so that it always has at least one translation unit.
namespace Engine {
int engineLibraryAnchor = 0;
}
