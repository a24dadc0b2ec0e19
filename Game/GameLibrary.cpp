// Anchor of the game library, so that it always has at least one translation unit.
namespace Game {
int gameLibraryAnchor = 0;
}
