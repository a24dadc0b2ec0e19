// Anchor of the platform library, so that it always has at least one translation unit.
namespace Platform {
int platformLibraryAnchor = 0;
}
